// Keys typed in the product list, through the real window: where the focus goes and what the
// first search field holds afterwards.
#include "catalogue/resource_source.h"
#include "shell/session.h"
#include "shell/settings_store.h"
#include "ui/main/main_window.h"
#include "window_start.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace partscope;

// Test class whose slots all share one main window, built once in initTestCase, so each test sets
// its own focus and selection before acting instead of relying on what an earlier row or slot left
// behind.
class TestProductListView final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void keyInTheList_data();
    void keyInTheList();
    void arrowFromSearchField_data();
    void arrowFromSearchField();
    void gestureShowsOnce_data();
    void gestureShowsOnce();
    // QTest runs private slots in the order they are declared, so this one runs after every other
    // slot.
    void copyWithCtrlC();

private:
    std::unique_ptr<EmbeddedResources> m_resources;
    // Declared before m_store, so the store is destroyed before the temporary directory holding
    // its file is removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<MainWindow> m_window;
};

void TestProductListView::initTestCase()
{
    // Test mode redirects the writable standard locations to test-only folders, so the run does
    // not touch a user's real files.
    QStandardPaths::setTestModeEnabled(true);
    m_resources = std::make_unique<EmbeddedResources>();
    m_dir = std::make_unique<QTemporaryDir>();
    // createWindow fills the three out-pointers; the settings file lies in a fresh temporary
    // directory, so no stored settings exist at the start.
    QVERIFY(createWindow(*m_resources, m_dir->filePath(QStringLiteral("Partscope.ini")), m_store, m_session, m_window));
    QVERIFY(showUntilReady(*m_window));
}

void TestProductListView::cleanupTestCase()
{
    // The window is reset before the session; m_store, m_dir and m_resources are left to the
    // member destructors.
    m_window.reset();
    m_session.reset();
}

void TestProductListView::keyInTheList_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    // Number of whole rows selected before the key is sent: 0, 1 or 2.
    QTest::addColumn<int>("selectedRows");
    QTest::addColumn<QString>("searchText"); // "=" : the field keeps its text
    // Object name of the widget that must hold the focus afterwards.
    QTest::addColumn<QString>("focus");

    // Modifiers travel as int in the data table and are turned back with fromInt when the event is
    // built.
    const int none = Qt::NoModifier;
    // With exactly one row selected, a printable character with no Ctrl, Alt or Meta moves the
    // focus to the first search field and becomes its whole text: a digit, a Shift capital or a
    // symbol.
    QTest::newRow("digit, one row") << int(Qt::Key_9) << none << "9" << 1 << "9"
                                    << "EditID1";
    QTest::newRow("capital, one row") << int(Qt::Key_G) << int(Qt::ShiftModifier) << "G" << 1 << "G"
                                      << "EditID1";
    QTest::newRow("tilde, one row") << int(Qt::Key_AsciiTilde) << none << "~" << 1 << "~"
                                    << "EditID1";
    // The same letter with two rows or no row selected stays in the list and leaves the field as
    // it was.
    QTest::newRow("letter, two rows") << int(Qt::Key_G) << none << "g" << 2 << "="
                                      << "ProductList";
    QTest::newRow("letter, no row") << int(Qt::Key_G) << none << "g" << 0 << "="
                                    << "ProductList";
    // Alt, Ctrl and Meta combinations stay in the list even with one row; the text column holds
    // what a keyboard would send, so Ctrl+G carries the control character "\a".
    QTest::newRow("Alt+letter") << int(Qt::Key_G) << int(Qt::AltModifier) << "g" << 1 << "="
                                << "ProductList";
    QTest::newRow("Ctrl+letter") << int(Qt::Key_G) << int(Qt::ControlModifier) << "\a" << 1 << "="
                                 << "ProductList";
    QTest::newRow("Meta+letter") << int(Qt::Key_G) << int(Qt::MetaModifier) << "g" << 1 << "="
                                 << "ProductList";
    // Tab reaches the field whatever the selection, keeps its text and must leave all of it
    // selected.
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t" << 1 << "="
                         << "EditID1";
    QTest::newRow("Tab, two rows") << int(Qt::Key_Tab) << none << "\t" << 2 << "="
                                   << "EditID1";
    // Ctrl+A stays in the list and must select every row.
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01" << 1 << "="
                            << "ProductList";
}

void TestProductListView::keyInTheList()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, selectedRows);
    QFETCH(QString, searchText);
    QFETCH(QString, focus);

    auto *list = m_window->findChild<QTreeView *>(QStringLiteral("ProductList"));
    auto *edit = m_window->findChild<QLineEdit *>(QStringLiteral("EditID1"));
    QVERIFY(list && edit);
    QAbstractItemModel *model = list->model();
    // At least three rows, so rows 0 and 1 exist and a full Ctrl+A selection differs from the one
    // or two rows selected beforehand.
    QVERIFY(model->rowCount() > 2);
    list->setFocus();
    // Clears whatever the previous data row left selected in the shared window.
    list->selectionModel()->clear();
    if (selectedRows > 0) {
        // Row 0 becomes both the current index and the only selected row.
        list->selectionModel()->setCurrentIndex(model->index(0, 1),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    if (selectedRows > 1) {
        // Adds rows 1 to selectedRows - 1 without moving the current index; for 2 this adds row 1
        // only.
        list->selectionModel()->select(QItemSelection(model->index(1, 0), model->index(selectedRows - 1, 0)),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QCOMPARE(list->selectionModel()->selectedRows().size(), selectedRows);
    // Kept so that "=" rows can require the field to be unchanged.
    const QString before = edit->text();

    // The press goes straight to the list with the row's text, so the view's own key handling sees
    // it.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers::fromInt(modifiers), text);
    QApplication::sendEvent(list, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers::fromInt(modifiers), text);
    // The release goes to whichever widget holds the focus after the press, so when the press
    // moved the focus, the field gets the release, as with a real keyboard.
    QApplication::sendEvent(QApplication::focusWidget(), &release);
    // Lets any posted events, such as focus changes, run before the checks.
    QCoreApplication::processEvents();

    QCOMPARE(edit->text(), searchText == QLatin1String("=") ? before : searchText);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    if (key == Qt::Key_Tab) {
        QCOMPARE(edit->selectedText(), edit->text());
    }
    if (key == Qt::Key_A && modifiers == Qt::ControlModifier) {
        QCOMPARE(list->selectionModel()->selectedRows().size(), model->rowCount());
    }
}

void TestProductListView::arrowFromSearchField_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Down") << int(Qt::Key_Down);
    QTest::newRow("Up") << int(Qt::Key_Up);
}

// The arrow pressed in the search field moves the focus to the list, where it is released: the
// typed text stays, the release counts for nothing.
void TestProductListView::arrowFromSearchField()
{
    QFETCH(int, key);
    auto *edit = m_window->findChild<QLineEdit *>(QStringLiteral("EditID1"));
    auto *list = m_window->findChild<QTreeView *>(QStringLiteral("ProductList"));
    edit->setFocus();
    // Cleared because the shared field may still hold text typed by keyInTheList rows.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("8100554"));
    QCOMPARE(edit->text(), QStringLiteral("8100554"));
    // Only the press here; the release is sent to the list below, where the press has moved the
    // focus.
    QTest::keyPress(edit, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), list);
    QTest::keyRelease(list, Qt::Key(key));
    QCOMPARE(edit->text(), QStringLiteral("8100554"));
}

// Ctrl+C copies the products, not the text of the current cell, and an X-length product with its
// length gives its completed type code.
void TestProductListView::copyWithCtrlC()
{
    auto *list = m_window->findChild<QTreeView *>(QStringLiteral("ProductList"));
    // The found flag must be set, or the clipboard check below would test the wrong row.
    QVERIFY(m_session->selectProduct(QStringLiteral("GRIF-25-80-PPV-A"), true).found);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    // Number, type code and description, separated by tabs; the exact comparison also rules out a
    // trailing line break for a single product.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("8057748\tGRIF-25-80-PPV-A\tStandard cylinder"));
    // Two products: a line each.
    const int shown = m_session->list().focusedId();
    QVERIFY(m_session->selectProduct(QStringLiteral("8100554"), true).found);
    m_session->clickList(std::vector<int>{shown, m_session->list().focusedId()}, shown);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    // Lines are split on CRLF; exactly two pieces also means no separator follows the last line.
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 2);
    // In the two-line copy the same product's type code carries four spaces where the single copy
    // had 80.
    QVERIFY(lines[0].startsWith(QStringLiteral("8057748\tGRIF-25-    -PPV-A\t")));
}

void TestProductListView::gestureShowsOnce_data()
{
    QTest::addColumn<QString>("gesture");
    // Expected count of detailChanged emissions for the gesture.
    QTest::addColumn<int>("details");
    // Expected count of multiSelectionChanged emissions.
    QTest::addColumn<int>("multiSelections");
    QTest::newRow("Down") << "Down" << 1 << 0;
    QTest::newRow("click on another row") << "click" << 1 << 0;
    // Clicking the row that is already current refreshes nothing.
    QTest::newRow("click on the shown row") << "click shown" << 0 << 0;
    // The view moves the focus before it extends the selection: the new row shows, then the lines.
    QTest::newRow("Shift+Down") << "Shift+Down" << 1 << 1;
}

// One gesture refreshes the panel once, and the session's focused row is the view's current row.
void TestProductListView::gestureShowsOnce()
{
    QFETCH(QString, gesture);
    QFETCH(int, details);
    QFETCH(int, multiSelections);
    auto *list = m_window->findChild<QTreeView *>(QStringLiteral("ProductList"));
    QAbstractItemModel *model = list->model();
    list->setFocus();
    // Row 3 is made current before the spies exist, so this setup's emissions are not counted.
    list->selectionModel()->setCurrentIndex(model->index(3, 1),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QSignalSpy detail(m_session.get(), &Session::detailChanged);
    QSignalSpy multi(m_session.get(), &Session::multiSelectionChanged);
    // Clicks the centre of the row's column 1 cell; visualRect gives viewport coordinates, so the
    // click goes to the viewport.
    const auto clickRow = [&](int row) {
        const QRect rect = list->visualRect(model->index(row, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
    if (gesture == QLatin1String("Down")) {
        QTest::keyClick(list, Qt::Key_Down);
    } else if (gesture == QLatin1String("Shift+Down")) {
        QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    } else if (gesture == QLatin1String("click")) {
        // Row 4, next to the current row 3.
        clickRow(4);
    } else {
        clickRow(3);
    }
    QCOMPARE(detail.count(), details);
    QCOMPARE(multi.count(), multiSelections);
    const QModelIndex current = list->currentIndex();
    const int focused = m_session->list().focusedId();
    // A negative id would mean the session has no focused row.
    QVERIFY(focused >= 0);
    // Column 2 of the view's current row must match the part number of the session's focused
    // record.
    QCOMPARE(m_session->list().record(focused).partNo, current.sibling(current.row(), 2).data().toString());
}

QTEST_MAIN(TestProductListView)
#include "test_product_list_view.moc"
