#include "catalogue/resource_source.h"
#include "shell/workspace.h"
#include "ui/main/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

using namespace partscope;

class TestMainWindow final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startShowsTheLastProduct();
    void typingSelectsAndFillsTheDetail();
    void letterTypedInTheListStartsASearch();
    void typeFilterShowsMatchingRows();
    void outdatedProductShowsBanner();
    void outdatedNodeEmptyWhenOff();
    void reactivationLoadsNothing();

private:
    void type(const QString &text);
    template <typename T> T *child(const char *name) const
    {
        return m_window->findChild<T *>(QString::fromLatin1(name));
    }

    std::unique_ptr<EmbeddedResources> m_resources;
    std::unique_ptr<Workspace> m_workspace;
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindow::initTestCase()
{
    m_resources = std::make_unique<EmbeddedResources>();
}

void TestMainWindow::init()
{
    m_workspace = std::make_unique<Workspace>(*m_resources);
    m_window = std::make_unique<MainWindow>(*m_workspace, MainWindowOptions{});
    QSignalSpy ready(m_window.get(), &MainWindow::startupFinished);
    QVERIFY(m_workspace->tables().creationGroupLoaded());
    QVERIFY(!m_workspace->tables().activationGroupLoaded());
    m_window->show();
    QVERIFY(ready.wait(20000));
}

void TestMainWindow::cleanup()
{
    m_window.reset();
    m_workspace.reset();
}

void TestMainWindow::type(const QString &text)
{
    auto *edit = child<QLineEdit>("EditID1");
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
}

void TestMainWindow::startShowsTheLastProduct()
{
    QCOMPARE(child<QLabel>("LabelPartNo")->text(), QStringLiteral("8100554"));
    QCOMPARE(child<QLineEdit>("EditID1")->text(), QStringLiteral("RMKW-GF-10-10-P-A"));
    QCOMPARE(child<QLabel>("NoOfItemsInProductList")->text(), QStringLiteral("35913/35913"));
    QVERIFY(m_window->windowTitle().startsWith(QStringLiteral("8100554 - RMKW-GF-10-10-P-A")));
}

void TestMainWindow::typingSelectsAndFillsTheDetail()
{
    type(QStringLiteral("9997"));
    QCOMPARE(child<QLabel>("LabelPartNo")->text(), QStringLiteral("9997"));
    type(QStringLiteral("8100554"));
    QCOMPARE(child<QLabel>("LabelPartNo")->text(), QStringLiteral("8100554"));
    QCOMPARE(child<QLabel>("LabelTypeCode")->text(), QStringLiteral("RMKW-GF-10-10-P-A"));
    auto *list = child<QTreeView>("ProductList");
    const QModelIndex current = list->currentIndex();
    QCOMPARE(current.sibling(current.row(), 2).data().toString(), QStringLiteral("8100554"));
    QVERIFY(!child<QLabel>("LabelDESCRIPTION")->text().isEmpty());
    // Nothing found: the detail panel is empty.
    type(QStringLiteral("NO-SUCH-TYPE"));
    QVERIFY(child<QLabel>("LabelPartNo")->text().isEmpty());
}

void TestMainWindow::letterTypedInTheListStartsASearch()
{
    auto *list = child<QTreeView>("ProductList");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_9);
    auto *edit = child<QLineEdit>("EditID1");
    QCOMPARE(edit->text(), QStringLiteral("9"));
    QVERIFY(edit->hasFocus());
    QVERIFY(child<QLabel>("LabelPartNo")->text().startsWith(QLatin1Char('9')));
}

void TestMainWindow::typeFilterShowsMatchingRows()
{
    auto *filter = child<QLineEdit>("EditFilterByType");
    filter->setText(QStringLiteral("GRIF*PPV"));
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>("NoOfItemsInProductList")->text() != QStringLiteral("35913/35913"), 5000);
    auto *list = child<QTreeView>("ProductList");
    bool found = false;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QString type = list->model()->index(row, 1).data().toString();
        QVERIFY2(type.contains(QStringLiteral("GRIF")) && type.contains(QStringLiteral("PPV")), qPrintable(type));
        found = found || type == QLatin1String("GRIF-25-    -PPV-A");
    }
    QVERIFY(found);
}

void TestMainWindow::outdatedProductShowsBanner()
{
    // The check box of the outdated-products node lists them.
    auto *tree = child<QTreeView>("ProductTree");
    QModelIndex node;
    for (int row = 0; row < tree->model()->rowCount(); ++row) {
        const QModelIndex i = tree->model()->index(row, 0);
        if (i.data(Qt::CheckStateRole).isValid()) {
            node = i;
        }
    }
    QVERIFY(node.isValid());
    QVERIFY(tree->model()->setData(node, Qt::Checked, Qt::CheckStateRole));
    QVERIFY(m_workspace->outdatedProducts());
    QCOMPARE(node.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    const QString outdated = m_workspace->tables().outdatedProducts.at(0).section(QLatin1Char(';'), 0, 0);
    type(outdated);
    QCOMPARE(child<QLabel>("LabelPartNo")->text(), outdated);
    auto *banner = child<QLabel>("PanelOutdatedProducts");
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->text().trimmed(), m_workspace->text(176));
}

void TestMainWindow::outdatedNodeEmptyWhenOff()
{
    const TreeSelection selection = m_workspace->selectTreeNode(9999);
    QVERIFY(selection.applied);
    QCOMPARE(selection.visibleRows, 0);
}

void TestMainWindow::reactivationLoadsNothing()
{
    const qsizetype reads = m_workspace->tables().loadLog().size();
    m_window->hide();
    m_window->show();
    QTest::qWait(50);
    QCOMPARE(m_workspace->tables().loadLog().size(), reads);
    QCOMPARE(m_workspace->tables().priceUsers.count(), 0);
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
