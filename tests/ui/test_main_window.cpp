#include "catalogue/resource_source.h"
#include "shell/command_line.h"
#include "shell/session.h"
#include "shell/settings_store.h"
#include "ui/main/context_menu.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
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
    void filterTextWaitsThroughAnotherToggle();
    void outdatedProductShowsBanner();
    void quickDeliveryProductShowsStopwatchText();
    void outdatedNodeEmptyWhenOff();
    void reactivationLoadsNothing();
    void multiSelectionListsNineteenLines();
    void treeSearchKeepsMatchingBranches();
    void legendOnMarkColumnHeader();
    void rowMenuOffersWhatComesLaterDisabled();
    void treeMenuOpensAndClosesBranches();
    void aboutNamesCatalogueAndLicences();
    void lengthFieldCompletesTheTypeCode();
    void settingsOfARunAreRestored();
    void languageChangeKeepsProductAndOpenNodes();
    void commandLineSwitches_data();
    void commandLineSwitches();

private:
    void start();
    void type(const QString &text);
    template <typename T> T *child(const char *name) const
    {
        return m_window->findChild<T *>(QString::fromLatin1(name));
    }
    QMenu *openMenu(const char *name) const;
    // A right click as the window system delivers it: the press first, then the menu event.
    void rightClick(QWidget *widget, QPoint at);

    std::unique_ptr<EmbeddedResources> m_resources;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    m_resources = std::make_unique<EmbeddedResources>();
}

void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    start();
}

// A window over a fresh workspace and the settings file of this test.
void TestMainWindow::start()
{
    m_window.reset();
    m_store = std::make_unique<SettingsStore>(m_dir->filePath(QStringLiteral("Partscope.ini")));
    m_session = std::make_unique<Session>(*m_resources);
    QVERIFY(m_session->create(*m_store, QStringLiteral("ENG")));
    m_window = std::make_unique<MainWindow>(*m_session);
    QSignalSpy ready(m_window.get(), &MainWindow::startupFinished);
    QVERIFY(m_session->workspace().tables().creationGroupLoaded());
    QVERIFY(!m_session->workspace().tables().activationGroupLoaded());
    m_window->show();
    QVERIFY(ready.wait(20000));
}

void TestMainWindow::cleanup()
{
    m_window.reset();
    m_session.reset();
    m_store.reset();
    m_dir.reset();
}

QMenu *TestMainWindow::openMenu(const char *name) const
{
    for (QMenu *menu : m_window->findChildren<QMenu *>(QString::fromLatin1(name))) {
        if (menu->isVisible()) {
            return menu;
        }
    }
    return nullptr;
}

void TestMainWindow::rightClick(QWidget *widget, QPoint at)
{
    QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {}, widget->mapTo(m_window.get(), at));
}

namespace {

// The action of a command anywhere in a menu or its submenus.
QAction *findCommand(const QMenu *menu, MenuCommand command)
{
    for (QAction *action : menu->actions()) {
        if (action->menu()) {
            if (QAction *inner = findCommand(action->menu(), command)) {
                return inner;
            }
        } else if (menuCommandOf(action) == command) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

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
    // A fresh store lists the region of the system language: EMEA for English (United Kingdom).
    const QString emea = QString::number(m_session->workspace().tables().articles(SalesRegion::EMEA).count());
    QCOMPARE(child<QLabel>("NoOfItemsInProductList")->text(), emea + QLatin1Char('/') + emea);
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
    const QString before = child<QLabel>("NoOfItemsInProductList")->text();
    child<QToolButton>("ImageFilterType")->setChecked(true);
    QVERIFY(filter->isVisible());
    filter->setText(QStringLiteral("GRIF*PPV"));
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>("NoOfItemsInProductList")->text() != before, 5000);
    auto *list = child<QTreeView>("ProductList");
    bool found = false;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QString type = list->model()->index(row, 1).data().toString();
        QVERIFY2(type.contains(QStringLiteral("GRIF")) && type.contains(QStringLiteral("PPV")), qPrintable(type));
        found = found || type == QLatin1String("GRIF-25-    -PPV-A");
    }
    QVERIFY(found);

    // A search shows every row again and switches the filter off; its text stays for next time.
    type(QStringLiteral("8100554"));
    QVERIFY(!child<QToolButton>("ImageFilterType")->isChecked());
    QVERIFY(!filter->isVisible());
    QCOMPARE(filter->text(), QStringLiteral("GRIF*PPV"));
    QVERIFY(!m_session->filters().type.on);
    QCOMPARE(list->model()->rowCount(), m_session->list().rowCount());
}

void TestMainWindow::filterTextWaitsThroughAnotherToggle()
{
    // Text typed into the designation filter is applied after a second, even when the type
    // filter is switched on (still empty) meanwhile.
    const QString before = child<QLabel>("NoOfItemsInProductList")->text();
    child<QToolButton>("ImageFilterDesignation")->setChecked(true);
    child<QLineEdit>("EditFilterByDesignation")->setText(QStringLiteral("GRIPPER"));
    child<QToolButton>("ImageFilterType")->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>("NoOfItemsInProductList")->text() != before, 5000);
    const int visible = m_session->list().visibleRowCount();
    QVERIFY(visible > 0 && visible < m_session->list().rowCount());
    QCOMPARE(child<QLabel>("NoOfItemsInProductList")->text(),
             QString::number(visible) + QLatin1Char('/') + QString::number(m_session->list().rowCount()));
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
    QVERIFY(m_session->workspace().outdatedProducts());
    QCOMPARE(node.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    const QString outdated = m_session->workspace().tables().outdatedProducts.at(0).section(QLatin1Char(';'), 0, 0);
    type(outdated);
    QCOMPARE(child<QLabel>("LabelPartNo")->text(), outdated);
    auto *banner = child<QLabel>("PanelOutdatedProducts");
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->text().trimmed(), m_session->text(TextId::PhasedOutBanner));
    auto *copy = m_window->findChild<QAction *>(QStringLiteral("BtnCopyAll"));
    QVERIFY(copy && !copy->isEnabled());
    type(QStringLiteral("8100554"));
    QVERIFY(copy->isEnabled());
    QVERIFY(!banner->isVisible());
}

void TestMainWindow::quickDeliveryProductShowsStopwatchText()
{
    // English (United Kingdom) is no American pack: label and hint read text 277.
    const ProductList &list = m_session->list();
    QString partNo;
    for (int pos = 0; pos < list.rowCount() && partNo.isEmpty(); ++pos) {
        const ProductRecord &r = list.record(list.idAt(pos));
        if (r.rangeMark == QLatin1String("A") && r.marker.isEmpty()) {
            partNo = r.partNo;
        }
    }
    QVERIFY(!partNo.isEmpty());
    type(partNo);
    const QString quicklyAvailable = m_session->packs().line(10, 277);
    auto *star = child<QLabel>("LabelStar");
    QVERIFY(star->isVisible());
    QCOMPARE(star->text(), quicklyAvailable);
    QCOMPARE(child<QToolButton>("BtnFilterCoreRange")->toolTip(), QStringLiteral("⏱ ") + quicklyAvailable);
}

void TestMainWindow::outdatedNodeEmptyWhenOff()
{
    const TreeSelection selection = m_session->selectTreeNode(TreeNodeId::Outdated);
    QVERIFY(selection.applied);
    QCOMPARE(selection.visibleRows, 0);
}

void TestMainWindow::reactivationLoadsNothing()
{
    const qsizetype reads = m_session->workspace().tables().loadLog().size();
    m_window->hide();
    m_window->show();
    QTest::qWait(50);
    QCOMPARE(m_session->workspace().tables().loadLog().size(), reads);
    QCOMPARE(m_session->workspace().tables().priceUsers.count(), 0);
}

void TestMainWindow::multiSelectionListsNineteenLines()
{
    auto *list = child<QTreeView>("ProductList");
    QItemSelection selection(list->model()->index(0, 0), list->model()->index(19, 0));
    list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    auto *lines = child<QLabel>("MemoMultiSelect");
    QVERIFY(child<QWidget>("PanelMultiSelect")->isVisible());
    const QStringList shown = lines->text().split(QLatin1Char('\n'));
    QCOMPARE(shown.size(), 20);
    QCOMPARE(shown.last(), QStringLiteral("..."));
    QVERIFY(child<QLabel>("LabelMultiSelect")->text().startsWith(QStringLiteral("20 ")));
}

void TestMainWindow::treeSearchKeepsMatchingBranches()
{
    auto *box = child<QLineEdit>("EditTreeSearch");
    auto *tree = child<QTreeView>("ProductTree");
    box->setText(QStringLiteral("gripper"));
    // Categories: only those with a gripper family below them stay.
    const QModelIndex top = tree->model()->index(0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(tree->isRowHidden(0, top), 3000); // "Pneumatic drives"
    int shown = 0;
    for (int row = 0; row < tree->model()->rowCount(top); ++row) {
        if (!tree->isRowHidden(row, top)) {
            ++shown;
            const QModelIndex category = tree->model()->index(row, 0, top);
            bool any = false;
            std::vector<QModelIndex> stack{category};
            while (!stack.empty() && !any) {
                const QModelIndex i = stack.back();
                stack.pop_back();
                any = i.data().toString().toUpper().contains(QStringLiteral("GRIPPER"));
                for (int r = 0; r < tree->model()->rowCount(i); ++r) {
                    stack.push_back(tree->model()->index(r, 0, i));
                }
            }
            QVERIFY2(any, qPrintable(category.data().toString()));
        }
    }
    QVERIFY(shown > 0 && shown < tree->model()->rowCount(top));
    // A search from the first field clears the box again.
    type(QStringLiteral("8100554"));
    QVERIFY(box->text().isEmpty());
}

void TestMainWindow::legendOnMarkColumnHeader()
{
    auto *list = child<QTreeView>("ProductList");
    auto *legend = m_window->findChild<QWidget *>(QStringLiteral("PanelHintColorCodes"));
    QVERIFY(legend);
    Q_EMIT list->header()->sectionClicked(0);
    QVERIFY(legend->isVisible());
    const QList<QLabel *> labels = legend->findChildren<QLabel *>();
    QVERIFY(labels.size() >= 5);
    bool stopwatch = false;
    for (const QLabel *l : labels) {
        stopwatch = stopwatch || l->text().contains(m_session->text(TextId::QuicklyAvailable).toHtmlEscaped());
    }
    QVERIFY(stopwatch);
    // The tree's looks, too.
    bool quickFamily = false;
    for (const QLabel *l : labels) {
        quickFamily = quickFamily || l->text() == m_session->text(AppText::LegendTreeQuickFamily);
    }
    QVERIFY(quickFamily);
    Q_EMIT list->header()->sectionClicked(2);
    QVERIFY(!legend->isVisible());
}

void TestMainWindow::rowMenuOffersWhatComesLaterDisabled()
{
    auto *list = child<QTreeView>("ProductList");
    auto *legend = m_window->findChild<QWidget *>(QStringLiteral("PanelHintColorCodes"));
    const QModelIndex other = list->currentIndex().sibling(list->currentIndex().row() + 3, 1);
    rightClick(list->viewport(), list->visualRect(other).center());
    QCOMPARE(list->currentIndex().row(), other.row());
    QMenu *menu = openMenu("ProductListMenu");
    QVERIFY(menu);
    QVERIFY(menu->toolTipsVisible());
    QAction *copy = findCommand(menu, MenuCommand::CopyPartNo);
    QVERIFY(copy);
    QVERIFY(!copy->isEnabled());
    QCOMPARE(copy->toolTip(), m_session->text(AppText::LaterVersion));
    QVERIFY(findCommand(menu, MenuCommand::AddToPartsList));
    QAction *showLegend = findCommand(menu, MenuCommand::ShowLegend);
    QVERIFY(showLegend->isEnabled());
    showLegend->trigger();
    QVERIFY(legend->isVisible());
    menu->hide();

    // The menu key opens the menu of the focused row, at that row.
    list->setFocus();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), list->mapToGlobal(QPoint()));
    const QPoint at = list->viewport()->mapFromGlobal(contextMenuPosition(*list, key));
    QVERIFY(list->visualRect(list->currentIndex()).contains(at));
    QApplication::sendEvent(list, &key);
    menu = openMenu("ProductListMenu");
    QVERIFY(menu);
    findCommand(menu, MenuCommand::SelectAll)->trigger();
    menu->hide();
    const int rows = list->model()->rowCount();
    QCOMPARE(static_cast<int>(list->selectionModel()->selectedRows().size()), rows);

    // With every row selected the menu names the count and offers what works on a selection.
    QApplication::sendEvent(list, &key);
    menu = openMenu("ProductListMenu");
    QVERIFY(menu);
    QCOMPARE(menu->actions().first()->text(), QString::number(rows) + QStringLiteral(" products selected"));
    QVERIFY(findCommand(menu, MenuCommand::CompareProducts));
    QVERIFY(!findCommand(menu, MenuCommand::CopyPartNo));
    menu->hide();
}

void TestMainWindow::treeMenuOpensAndClosesBranches()
{
    auto *tree = child<QTreeView>("ProductTree");
    const QModelIndex top = tree->model()->index(0, 0);
    QVERIFY(tree->isExpanded(top));
    rightClick(tree->viewport(), tree->visualRect(top).center());
    QMenu *menu = openMenu("ProductTreeMenu");
    QVERIFY(menu);
    // The click selected the top node, whose page is in the shop.
    QVERIFY(findCommand(menu, MenuCommand::TreeNodeWebPage)->isEnabled());
    findCommand(menu, MenuCommand::CollapseAll)->trigger();
    QVERIFY(!tree->isExpanded(top));
    findCommand(menu, MenuCommand::ExpandAll)->trigger();
    QVERIFY(tree->isExpanded(tree->model()->index(0, 0, top)));
    menu->hide();
}

void TestMainWindow::aboutNamesCatalogueAndLicences()
{
    child<QToolButton>("BtnAbout")->click();
    auto *about = m_window->findChild<QDialog *>(QStringLiteral("AboutDialog"));
    QVERIFY(about);
    QVERIFY(about->isVisible());
    const QString version = about->findChild<QLabel *>(QStringLiteral("LabelAboutVersion"))->text();
    QVERIFY(version.contains(QStringLiteral(PARTSCOPE_VERSION)));
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("LabelAboutCatalogue"))->text(),
             QStringLiteral("Catalogue: 35913 products, 67 language packs"));
    QStringList texts;
    for (const QLabel *label : about->findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    QVERIFY(texts.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
    QVERIFY(texts.filter(QStringLiteral("LGPL-3.0")).size() == 1);
    about->close();
}

void TestMainWindow::lengthFieldCompletesTheTypeCode()
{
    type(QStringLiteral("GRIF-25-    -PPV-A"));
    auto *length = child<QLineEdit>("Edit_X");
    QVERIFY(length->isVisible());
    length->setFocus();
    QTest::keyClicks(length, QStringLiteral("80"));
    QCOMPARE(child<QLineEdit>("EditID1")->text(), QStringLiteral("GRIF-25-80-PPV-A"));
    QCOMPARE(child<QLabel>("LabelTypeCode")->text(), QStringLiteral("GRIF-25-80-PPV-A"));
    QVERIFY(!child<QLabel>("LabelX2")->text().isEmpty());
}

void TestMainWindow::settingsOfARunAreRestored()
{
    // The designation column dragged in front of the type column stays there.
    auto *header = child<QTreeView>("ProductList")->header();
    header->moveSection(header->visualIndex(3), header->visualIndex(1));
    const int designationAt = header->visualIndex(3);
    type(QStringLiteral("GRIF-25"));
    const QString partNo = child<QLabel>("LabelPartNo")->text();
    QVERIFY(!partNo.isEmpty());
    m_window->resize(900, 650);
    m_window->close();
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("Partscope.ini"))));

    start();
    QCOMPARE(child<QLabel>("LabelPartNo")->text(), partNo);
    QCOMPARE(child<QTreeView>("ProductList")->header()->visualIndex(3), designationAt);
    QCOMPARE(child<QTreeView>("ProductList")->header()->visualIndex(0), 0);
    QCOMPARE(m_window->size(), QSize(900, 650));
}

void TestMainWindow::languageChangeKeepsProductAndOpenNodes()
{
    type(QStringLiteral("8100554"));
    auto *tree = child<QTreeView>("ProductTree");
    const QModelIndex drives = tree->model()->index(0, 0, tree->model()->index(0, 0));
    const QString englishName = drives.data().toString();
    tree->expand(drives);
    auto *languages = child<QComboBox>("LanguageCB");
    languages->setCurrentIndex(4);
    Q_EMIT languages->activated(4);

    // The list and tree are rebuilt for the German pack; the product and the open branch stay.
    QCOMPARE(child<QLabel>("LabelPartNo")->text(), QStringLiteral("8100554"));
    QCOMPARE(child<QLabel>("LabelDESCRIPTION")->text(), QStringLiteral("Kompaktzylinder"));
    QCOMPARE(m_window->findChild<QAction *>(QStringLiteral("BtnDocumentation"))->text(),
             QStringLiteral("Dokumentation"));
    const QModelIndex germanDrives = tree->model()->index(0, 0, tree->model()->index(0, 0));
    QVERIFY(tree->isExpanded(germanDrives));
    QVERIFY(germanDrives.data().toString() != englishName);
    const QModelIndex current = child<QTreeView>("ProductList")->currentIndex();
    QCOMPARE(current.sibling(current.row(), 2).data().toString(), QStringLiteral("8100554"));
}

void TestMainWindow::commandLineSwitches_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("skipAll");
    QTest::addColumn<int>("skippedFile"); // 0: none
    QTest::addColumn<bool>("staff");
    QTest::newRow("/N") << QStringList{QStringLiteral("/N")} << true << 0 << true;
    QTest::newRow("-n lower case") << QStringList{QStringLiteral("-n")} << true << 0 << true;
    QTest::newRow("/3") << QStringList{QStringLiteral("/3")} << false << 3 << true;
    QTest::newRow("/S with others") << QStringList{QStringLiteral("file.pzl"), QStringLiteral("-s")} << false << 0
                                    << false;
    QTest::newRow("not a switch") << QStringList{QStringLiteral("/NN"), QStringLiteral("3")} << false << 0 << true;
}

void TestMainWindow::commandLineSwitches()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, skipAll);
    QFETCH(int, skippedFile);
    QFETCH(bool, staff);
    const CommandLineSwitches s = parseCommandLineSwitches(arguments);
    QCOMPARE(s.skipExtensionInformation, skipAll);
    for (int k = 1; k <= 9; ++k) {
        QCOMPARE(s.skipInformationFile[static_cast<std::size_t>(k - 1)], k == skippedFile);
    }
    QCOMPARE(staffModeFor(QStringLiteral("VARNOK"), s), staff);
    QVERIFY(!staffModeFor(QStringLiteral("varnok"), s));
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
