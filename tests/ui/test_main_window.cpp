/*
 * Drives the main window through its widgets, looked up by object name, and checks what it shows,
 * what the session stores and what lands on the clipboard. Each test gets a fresh temporary
 * directory and, through start(), a settings store, session and shown window built over the
 * resources created once in initTestCase; cleanup drops them window first. Several tests close the
 * window and call start() again over the same settings file to see what a restart restores. The
 * data-driven test feeds "verb:argument" steps to runStep, which turns each into typing, clicks,
 * model edits or session calls before the window's labels, search field and list are compared.
 */
#include "catalogue/document_archive.h"
#include "catalogue/resource_source.h"
#include "shell/command_line.h"
#include "shell/installation_settings.h"
#include "shell/session.h"
#include "shell/settings_store.h"
#include "support/local_http_server.h"
#include "support/test_archives.h"
#include "ui/main/archive_commands.h"
#include "ui/main/context_menu.h"
#include "ui/main/main_window.h"
#include "ui/partslist/parts_list_window.h"
#include "window_start.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

using namespace partscope;

// Every slot runs between init and cleanup, so each test starts from the last product a fresh
// store shows, except where it restarts the window itself.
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
    void whatTheWindowShows_data();
    void whatTheWindowShows();
    void layoutKeepsItsPlace();
    void sortIndicatorFollowsANewList();
    void keysMoveBetweenSearchAndList();
    void treeShowsTheNodeThatFiltersTheList();
    void settingsOfARunAreRestored();
    void languageChangeKeepsProductAndOpenNodes();
    void commandLineSwitches_data();
    void commandLineSwitches();
    void pictureArchiveDownloadedAndRestarted();
    void partsListWindow();
    void partsListCopies();
    void clipboardShowsACopiedProduct();
    void clipboardActionsRunOncePerBurst();
    void bringToFrontOptionsExcludeEachOther();
    void enterRunsTheChosenActions();
    void functionKeyCopiesThePartNumber();
    void historyRecordsAndRestoresProducts();

private:
    void start();
    void type(const QString &text);
    void runStep(const QString &step);
    // Looks up a widget of type T by object name anywhere below the window; findChild yields null
    // when no such widget carries the name.
    template <typename T> T *child(const char *name) const
    {
        return m_window->findChild<T *>(QString::fromLatin1(name));
    }
    // Returns the first menu with that object name that is visible, or null when none is open.
    QMenu *openMenu(const char *name) const;
    // A right click as the window system delivers it: the press first, then the menu event.
    void rightClick(QWidget *widget, QPoint at);

    // Built once and shared; every session created by start() or by a test is constructed over it.
    std::unique_ptr<EmbeddedResources> m_resources;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Session> m_session;
    // Filled, like the store and session, by createWindow in start().
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindow::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so nothing the session writes lands in
    // the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    m_resources = std::make_unique<EmbeddedResources>();
}

void TestMainWindow::init()
{
    // A new directory per test, so each window starts over a settings file no earlier test wrote.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    start();
}

// A window over a fresh workspace and the settings file of this test.
void TestMainWindow::start()
{
    // createWindow fills the store, session and window pointers; the settings file lies in this
    // test's directory.
    QVERIFY(createWindow(*m_resources, m_dir->filePath(QStringLiteral("Partscope.ini")), m_store, m_session, m_window));
    // Before the window is shown only the creation group of tables must be loaded, not the
    // activation group.
    QVERIFY(m_session->workspace().tables().creationGroupLoaded());
    QVERIFY(!m_session->workspace().tables().activationGroupLoaded());
    QVERIFY(showUntilReady(*m_window));
}

void TestMainWindow::cleanup()
{
    // Window before session, session before store, and the directory holding the settings file
    // last.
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
    // The point is mapped from the widget into the main window, because the click is sent to the
    // window handle and Qt dispatches it from there.
    QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {}, widget->mapTo(m_window.get(), at));
}

namespace {

// The action of a command anywhere in a menu or its submenus.
QAction *findCommand(const QMenu *menu, MenuCommand command)
{
    // Depth first: a submenu is searched before the actions after it, the first match wins, and an
    // action that opens a submenu is never matched itself.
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

// The field is focused and cleared first, and each character arrives as a key event, unlike the
// paste step of runStep, which sets the text without keys.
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
    // The label reads visible rows, a slash, then all rows; with no filter on both equal the EMEA
    // article count.
    QCOMPARE(child<QLabel>("NoOfItemsInProductList")->text(), emea + QLatin1Char('/') + emea);
    QVERIFY(m_window->windowTitle().startsWith(QStringLiteral("8100554 - RMKW-GF-10-10-P-A")));
}

void TestMainWindow::typingSelectsAndFillsTheDetail()
{
    // A short part number must select its own product before a longer one is typed.
    type(QStringLiteral("9997"));
    QCOMPARE(child<QLabel>("LabelPartNo")->text(), QStringLiteral("9997"));
    type(QStringLiteral("8100554"));
    QCOMPARE(child<QLabel>("LabelPartNo")->text(), QStringLiteral("8100554"));
    QCOMPARE(child<QLabel>("LabelTypeCode")->text(), QStringLiteral("RMKW-GF-10-10-P-A"));
    auto *list = child<QTreeView>("ProductList");
    const QModelIndex current = list->currentIndex();
    // Column 2 of the product list holds the part number, column 1 the type code; later checks use
    // the same columns.
    QCOMPARE(current.sibling(current.row(), 2).data().toString(), QStringLiteral("8100554"));
    QVERIFY(!child<QLabel>("LabelDESCRIPTION")->text().isEmpty());
    // Nothing found: the detail panel is empty.
    type(QStringLiteral("NO-SUCH-TYPE"));
    QVERIFY(child<QLabel>("LabelPartNo")->text().isEmpty());
}

void TestMainWindow::letterTypedInTheListStartsASearch()
{
    // A digit typed while the list has focus goes to the search field, which takes the focus and
    // shows a product starting with that digit.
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
    // The star stands between the two parts of the type code that every remaining row must
    // contain.
    filter->setText(QStringLiteral("GRIF*PPV"));
    // The filter is not applied at once, so the count label is polled for up to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>("NoOfItemsInProductList")->text() != before, 5000);
    auto *list = child<QTreeView>("ProductList");
    bool found = false;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QString type = list->model()->index(row, 1).data().toString();
        QVERIFY2(type.contains(QStringLiteral("GRIF")) && type.contains(QStringLiteral("PPV")), qPrintable(type));
        // The padded code, with blanks where the length goes, must be among the rows the filter
        // keeps.
        found = found || type == QLatin1String("GRIF-25-    -PPV-A");
    }
    QVERIFY(found);

    // A search shows every row again and switches the filter off; its text stays for next time.
    type(QStringLiteral("8100554"));
    QVERIFY(!child<QToolButton>("ImageFilterType")->isChecked());
    QVERIFY(!filter->isVisible());
    QCOMPARE(filter->text(), QStringLiteral("GRIF*PPV"));
    QVERIFY(!m_session->filters().type.on);
    // Every row again: the view shows as many rows as the session's list holds.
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
    // Some rows but not all: the designation filter really narrowed the list.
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
    // The loop keeps the last top-level row that carries a check state, the only kind of node with
    // a check box.
    for (int row = 0; row < tree->model()->rowCount(); ++row) {
        const QModelIndex i = tree->model()->index(row, 0);
        if (i.data(Qt::CheckStateRole).isValid()) {
            node = i;
        }
    }
    QVERIFY(node.isValid());
    // Checking the box through the model switches the session's outdated-products setting on.
    QVERIFY(tree->model()->setData(node, Qt::Checked, Qt::CheckStateRole));
    QVERIFY(m_session->workspace().outdatedProducts());
    QCOMPARE(node.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The part number of the first outdated product is the field before the first semicolon of its
    // table line.
    const QString outdated = m_session->workspace().tables().outdatedProducts.at(0).section(QLatin1Char(';'), 0, 0);
    type(outdated);
    QCOMPARE(child<QLabel>("LabelPartNo")->text(), outdated);
    auto *banner = child<QLabel>("PanelOutdatedProducts");
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->text().trimmed(), m_session->text(TextId::PhasedOutBanner));
    // The copy-all action is disabled for a phased-out product and enabled again once a current
    // one is shown.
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
    // Stops at the first row with range mark A and no marker, the kind of product that shows the
    // stopwatch text.
    for (int pos = 0; pos < list.rowCount() && partNo.isEmpty(); ++pos) {
        const ProductRecord &r = list.record(list.idAt(pos));
        if (r.rangeMark == QLatin1String("A") && r.marker.isEmpty()) {
            partNo = r.partNo;
        }
    }
    QVERIFY(!partNo.isEmpty());
    type(partNo);
    // Compared with the pack's own line rather than a literal, so the check holds whatever the
    // wording is.
    const QString quicklyAvailable = m_session->packs().line(10, 277);
    auto *star = child<QLabel>("LabelStar");
    QVERIFY(star->isVisible());
    QCOMPARE(star->text(), quicklyAvailable);
    // The button's tooltip is the same text after a stopwatch symbol and a space.
    QCOMPARE(child<QToolButton>("BtnFilterCoreRange")->toolTip(), QStringLiteral("⏱ ") + quicklyAvailable);
}

void TestMainWindow::outdatedNodeEmptyWhenOff()
{
    // With outdated products switched off, selecting their node still applies but leaves no
    // visible row.
    const TreeSelection selection = m_session->selectTreeNode(TreeNodeId::Outdated);
    QVERIFY(selection.applied);
    QCOMPARE(selection.visibleRows, 0);
}

void TestMainWindow::reactivationLoadsNothing()
{
    // The number of table reads before the window is hidden and shown again; the short wait lets
    // the activation handling run.
    const qsizetype reads = m_session->workspace().tables().loadLog().size();
    m_window->hide();
    m_window->show();
    QTest::qWait(50);
    QCOMPARE(m_session->workspace().tables().loadLog().size(), reads);
    // No price users are loaded by the reactivation either.
    QCOMPARE(m_session->workspace().tables().priceUsers.count(), 0);
}

void TestMainWindow::multiSelectionListsNineteenLines()
{
    auto *list = child<QTreeView>("ProductList");
    // Rows 0 to 19 are twenty rows; the memo shows nineteen of them and a last line of three dots,
    // twenty lines in all.
    QItemSelection selection(list->model()->index(0, 0), list->model()->index(19, 0));
    list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    auto *lines = child<QPlainTextEdit>("MemoMultiSelect");
    QVERIFY(child<QWidget>("PanelMultiSelect")->isVisible());
    const QStringList shown = lines->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(shown.size(), 20);
    QCOMPARE(shown.last(), QStringLiteral("..."));
    // The label leads with the full count of selected rows, twenty.
    QVERIFY(child<QLabel>("LabelMultiSelect")->text().startsWith(QStringLiteral("20 ")));
}

void TestMainWindow::treeSearchKeepsMatchingBranches()
{
    auto *box = child<QLineEdit>("EditTreeSearch");
    auto *tree = child<QTreeView>("ProductTree");
    box->setText(QStringLiteral("gripper"));
    // Categories: only those with a gripper family below them stay.
    const QModelIndex top = tree->model()->index(0, 0);
    // The box is read after a delay, so the first category's hiding is polled for up to three
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(tree->isRowHidden(0, top), 3000); // "Pneumatic drives"
    int shown = 0;
    for (int row = 0; row < tree->model()->rowCount(top); ++row) {
        if (!tree->isRowHidden(row, top)) {
            ++shown;
            const QModelIndex category = tree->model()->index(row, 0, top);
            bool any = false;
            // An iterative depth-first walk of the category's subtree, stopped at the first node
            // whose upper-cased name contains GRIPPER, so the match is case-blind.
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
    // Some categories stay and some go: the search did narrow the tree.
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
    // The signal is emitted directly: a click on section 0, the mark column, shows the legend; one
    // on section 2 hides it.
    Q_EMIT list->header()->sectionClicked(0);
    QVERIFY(legend->isVisible());
    const QList<QLabel *> labels = legend->findChildren<QLabel *>();
    // At least five labels, one of them the quickly-available text, escaped because the labels
    // hold rich text.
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
    // Three rows below the current one, in the type-code column; the right click must make that
    // row current.
    const QModelIndex other = list->currentIndex().sibling(list->currentIndex().row() + 3, 1);
    rightClick(list->viewport(), list->visualRect(other).center());
    QCOMPARE(list->currentIndex().row(), other.row());
    QMenu *menu = openMenu("ProductListMenu");
    QVERIFY(menu);
    // Tooltips are on, so the disabled entries show why they are disabled.
    QVERIFY(menu->toolTipsVisible());
    QAction *circuit = findCommand(menu, MenuCommand::InsertInCircuitPad);
    QVERIFY(circuit);
    QVERIFY(!circuit->isEnabled());
    QCOMPARE(circuit->toolTip(), m_session->text(AppText::LaterVersion));
    // Without a picture archive the product has no photo to copy: the entry is there, disabled.
    QAction *photo = findCommand(menu, MenuCommand::CopyPhoto);
    QVERIFY(photo && !photo->isEnabled());
    // A text copy works: the row's part number and type code on the clipboard.
    QAction *copy = findCommand(menu, MenuCommand::CopyPartNoType);
    QVERIFY(copy && copy->isEnabled());
    copy->trigger();
    const int id = m_session->list().focusedId();
    // The copy puts the focused row's part number, a tab and the type code on the clipboard.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             m_session->list().partNoOf(id) + QLatin1Char('\t') + m_session->copySource()->typeCode);
    QVERIFY(findCommand(menu, MenuCommand::AddToPartsList));
    QAction *showLegend = findCommand(menu, MenuCommand::ShowLegend);
    QVERIFY(showLegend->isEnabled());
    showLegend->trigger();
    QVERIFY(legend->isVisible());
    // Hidden before the next opening, so openMenu finds the freshly opened menu.
    menu->hide();

    // The menu key opens the menu of the focused row, at that row.
    list->setFocus();
    // A keyboard menu event with no widget position; contextMenuPosition places it, and it must
    // fall inside the current row.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), list->mapToGlobal(QPoint()));
    const QPoint at = list->viewport()->mapFromGlobal(contextMenuPosition(*list, key));
    QVERIFY(list->visualRect(list->currentIndex()).contains(at));
    QApplication::sendEvent(list, &key);
    menu = openMenu("ProductListMenu");
    QVERIFY(menu);
    findCommand(menu, MenuCommand::SelectAll)->trigger();
    menu->hide();
    const int rows = list->model()->rowCount();
    // Select All from the menu selects every row of the view.
    QCOMPARE(static_cast<int>(list->selectionModel()->selectedRows().size()), rows);

    // With every row selected the menu names the count and offers what works on a selection.
    QApplication::sendEvent(list, &key);
    menu = openMenu("ProductListMenu");
    QVERIFY(menu);
    // The first entry names the count, for example "35 products selected" for thirty-five rows; a
    // single-row copy of the part number is no longer offered.
    QCOMPARE(menu->actions().first()->text(), QString::number(rows) + QStringLiteral(" products selected"));
    QVERIFY(findCommand(menu, MenuCommand::CompareProducts));
    QVERIFY(!findCommand(menu, MenuCommand::CopyPartNo));
    menu->hide();
}

void TestMainWindow::treeMenuOpensAndClosesBranches()
{
    auto *tree = child<QTreeView>("ProductTree");
    const QModelIndex top = tree->model()->index(0, 0);
    // The top node starts expanded; the right click also selects it, so the web-page entry is
    // enabled.
    QVERIFY(tree->isExpanded(top));
    rightClick(tree->viewport(), tree->visualRect(top).center());
    QMenu *menu = openMenu("ProductTreeMenu");
    QVERIFY(menu);
    // The click selected the top node, whose page is in the shop.
    QVERIFY(findCommand(menu, MenuCommand::TreeNodeWebPage)->isEnabled());
    findCommand(menu, MenuCommand::CollapseAll)->trigger();
    QVERIFY(!tree->isExpanded(top));
    findCommand(menu, MenuCommand::ExpandAll)->trigger();
    // Expand All opens branches below the top node too, not only the top node.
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
    // The version label carries the build's version macro.
    QVERIFY(version.contains(QStringLiteral(PARTSCOPE_VERSION)));
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("LabelAboutCatalogue"))->text(),
             QStringLiteral("Catalogue: 35913 products, 67 language packs"));
    QStringList texts;
    for (const QLabel *label : about->findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    // One label names the Qt version in use, and exactly one mentions LGPL-3.0.
    QVERIFY(texts.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
    QVERIFY(texts.filter(QStringLiteral("LGPL-3.0")).size() == 1);
    about->close();
}

void TestMainWindow::lengthFieldCompletesTheTypeCode()
{
    // The four blanks in the code are the length slot; Edit_X appears for it.
    type(QStringLiteral("GRIF-25-    -PPV-A"));
    auto *length = child<QLineEdit>("Edit_X");
    QVERIFY(length->isVisible());
    length->setFocus();
    QTest::keyClicks(length, QStringLiteral("80"));
    // Typing 80 into the length field rewrites the blanks, so the search field and the type label
    // both read GRIF-25-80-PPV-A.
    QCOMPARE(child<QLineEdit>("EditID1")->text(), QStringLiteral("GRIF-25-80-PPV-A"));
    QCOMPARE(child<QLabel>("LabelTypeCode")->text(), QStringLiteral("GRIF-25-80-PPV-A"));
    QVERIFY(!child<QLabel>("LabelX2")->text().isEmpty());
}

// Steps through the real window, then what it shows. Steps are "verb:argument":
// type (search field), paste (into the search field, no key), key (into the focused field), length
// (typed into Edit_X), outdated (the tree's check box), stopwatch, typeFilter (text + Enter),
// language, sort (header click), matchcode (setting on).
void TestMainWindow::whatTheWindowShows_data()
{
    // Each row lists the steps, then what must show afterwards; an empty expectation skips that
    // check.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("partNo");    // LabelPartNo; "*" any product, "" none
    QTest::addColumn<QString>("typeLabel"); // LabelTypeCode; "" not checked
    QTest::addColumn<QString>("editId1");   // "=" the shown row's type code; "" not checked
    QTest::addColumn<QString>("editX");     // "" not checked

    // The four blanks are the length slot Edit_X fills; typing 80 turns the code into
    // GRIF-25-80-PPV-A.
    const QString grif = QStringLiteral("GRIF-25-    -PPV-A");
    QTest::newRow("part number") << QStringList{QStringLiteral("type:8100554")} << QStringLiteral("8100554")
                                 << QStringLiteral("RMKW-GF-10-10-P-A") << QStringLiteral("8100554") << QString();
    QTest::newRow("completed X-length code typed")
        << QStringList{QStringLiteral("type:GRIF-25-80-PPV-A")} << QStringLiteral("*")
        << QStringLiteral("GRIF-25-80-PPV-A") << QStringLiteral("GRIF-25-80-PPV-A") << QStringLiteral("80");
    QTest::newRow("code written by the length field, Enter there")
        << QStringList{QStringLiteral("type:") + grif, QStringLiteral("length:80"), QStringLiteral("key:Enter")}
        << QStringLiteral("*") << QStringLiteral("GRIF-25-80-PPV-A") << QStringLiteral("GRIF-25-80-PPV-A")
        << QStringLiteral("80");
    // End puts the cursor at 16, six Lefts at 10, just after "80"; Backspace drops the 0 and 5
    // makes GRIF-25-85-PPV-A, which the length field follows.
    QTest::newRow("written code edited by one character")
        << QStringList{QStringLiteral("type:") + grif, QStringLiteral("length:80"),  QStringLiteral("focus:EditID1"),
                       QStringLiteral("key:End"),      QStringLiteral("key:Left*6"), QStringLiteral("key:Backspace"),
                       QStringLiteral("key:5")}
        << QStringLiteral("*") << QStringLiteral("GRIF-25-85-PPV-A") << QStringLiteral("GRIF-25-85-PPV-A")
        << QStringLiteral("85");
    // 8080 is not accepted as a length: the code keeps its blanks while the field keeps the typed
    // 8080.
    QTest::newRow("out-of-range length completes nothing")
        << QStringList{QStringLiteral("type:") + grif, QStringLiteral("length:8080")} << QStringLiteral("*") << grif
        << grif << QStringLiteral("8080");
    QTest::newRow("phased-out products listed with a product shown")
        << QStringList{QStringLiteral("type:8100554"), QStringLiteral("outdated:on")} << QStringLiteral("8100554")
        << QStringLiteral("RMKW-GF-10-10-P-A") << QString() << QString();
    QTest::newRow("phased-out products off again")
        << QStringList{QStringLiteral("type:8100554"), QStringLiteral("outdated:on"), QStringLiteral("outdated:off")}
        << QStringLiteral("8100554") << QString() << QString() << QString();
    // The "=" expects the search field to show the type code of whatever row the list moved to.
    QTest::newRow("stopwatch hides the shown product")
        << QStringList{QStringLiteral("type:8100554"), QStringLiteral("stopwatch")} << QStringLiteral("*") << QString()
        << QStringLiteral("=") << QString();
    QTest::newRow("type filter hides the shown product")
        << QStringList{QStringLiteral("type:8100554"), QStringLiteral("typeFilter:GRIF*PPV")} << QStringLiteral("*")
        << QString() << QString() << QString();
    QTest::newRow("nothing found") << QStringList{QStringLiteral("type:NO-SUCH-TYPE")} << QString() << QString()
                                   << QStringLiteral("NO-SUCH-TYPE") << QString();
    QTest::newRow("second pass without separators")
        << QStringList{QStringLiteral("matchcode"), QStringLiteral("type:RMKW GF-10-10")} << QStringLiteral("8100554")
        << QString() << QString() << QString();
    // Text put into the field without a key (pasted with the mouse) is searched on Enter.
    QTest::newRow("Enter searches a pasted text")
        << QStringList{QStringLiteral("paste:9997"), QStringLiteral("key:Enter")} << QStringLiteral("9997") << QString()
        << QStringLiteral("9997") << QString();
    QTest::newRow("Escape twice clears the search")
        << QStringList{QStringLiteral("type:8100554"), QStringLiteral("key:Escape"), QStringLiteral("key:Escape")}
        << QStringLiteral("8100554") << QString() << QStringLiteral("") << QString();
}

void TestMainWindow::runStep(const QString &step)
{
    // The verb is the text before the first colon; the argument is all the rest, later colons
    // included.
    const QString verb = step.section(QLatin1Char(':'), 0, 0);
    const QString arg = step.section(QLatin1Char(':'), 1);
    auto *list = child<QTreeView>("ProductList");
    if (verb == QLatin1String("type")) {
        type(arg);
    } else if (verb == QLatin1String("paste")) {
        auto *edit = child<QLineEdit>("EditID1");
        edit->setFocus();
        edit->setText(arg);
    } else if (verb == QLatin1String("focus")) {
        // Focuses any widget below the window by object name, for example EditID1.
        m_window->findChild<QWidget *>(arg)->setFocus();
    } else if (verb == QLatin1String("key")) {
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        // "Left*6" sends Left six times; with no star the key is sent once.
        const QString name = arg.section(QLatin1Char('*'), 0, 0);
        const int times = arg.contains(QLatin1Char('*')) ? arg.section(QLatin1Char('*'), 1).toInt() : 1;
        const QKeySequence key(name);
        for (int i = 0; i < times; ++i) {
            // One-character names such as "5" are sent as that character; longer names such as
            // "End" or "Backspace" go through QKeySequence to a key code.
            if (name.size() == 1) {
                QTest::keyClick(target, name.at(0).toLatin1());
            } else {
                QTest::keyClick(target, static_cast<Qt::Key>(key[0].key()));
            }
        }
    } else if (verb == QLatin1String("length")) {
        auto *length = child<QLineEdit>("Edit_X");
        QVERIFY(length->isVisible());
        length->setFocus();
        // Cleared first, so the argument replaces the whole length.
        length->clear();
        QTest::keyClicks(length, arg);
    } else if (verb == QLatin1String("outdated")) {
        auto *tree = child<QTreeView>("ProductTree");
        QModelIndex box;
        for (int row = 0; row < tree->model()->rowCount(); ++row) {
            const QModelIndex i = tree->model()->index(row, 0);
            if (i.data(Qt::CheckStateRole).isValid()) {
                box = i;
            }
        }
        QVERIFY(box.isValid());
        // The same search for the check-box node as in outdatedProductShowsBanner, then the check
        // state set through the model.
        tree->model()->setData(box, arg == QLatin1String("on") ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    } else if (verb == QLatin1String("stopwatch")) {
        child<QToolButton>("BtnFilterCoreRange")->click();
    } else if (verb == QLatin1String("typeFilter")) {
        // The click switches the type filter on from off; Return applies the text at once rather
        // than after the delay.
        child<QToolButton>("ImageFilterType")->click();
        auto *filter = child<QLineEdit>("EditFilterByType");
        filter->setText(arg);
        QTest::keyClick(filter, Qt::Key_Return);
    } else if (verb == QLatin1String("language")) {
        auto *languages = child<QComboBox>("LanguageCB");
        languages->setCurrentIndex(arg.toInt());
        // setCurrentIndex does not emit activated, which Qt emits only for user choices, so it is
        // emitted by hand.
        Q_EMIT languages->activated(arg.toInt());
    } else if (verb == QLatin1String("sort")) {
        list->header()->setSortIndicator(arg.toInt(), Qt::DescendingOrder);
    } else if (verb == QLatin1String("matchcode")) {
        // A fresh SearchSettings with only matchcode switched on; its other fields keep their
        // defaults.
        SearchSettings search;
        search.matchcode = true;
        m_session->setSearchSettings(search);
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

void TestMainWindow::whatTheWindowShows()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, partNo);
    QFETCH(QString, typeLabel);
    QFETCH(QString, editId1);
    QFETCH(QString, editX);
    for (const QString &step : steps) {
        runStep(step);
        // QVERIFY and QFAIL inside runStep return only from runStep, so the failure is checked
        // here before the next step runs.
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    const QString shown = child<QLabel>("LabelPartNo")->text();
    auto *list = child<QTreeView>("ProductList");
    const QModelIndex current = list->currentIndex();
    // An empty expected part number means no product may be shown.
    if (partNo.isEmpty()) {
        // Nothing shown: the list selects nothing, the panel says why, the title names nothing.
        QVERIFY(shown.isEmpty());
        QVERIFY(list->selectionModel()->selectedRows().isEmpty());
        QCOMPARE(child<QLabel>("LabelDESCRIPTION")->text(),
                 QStringLiteral("No product found for “%1”").arg(child<QLineEdit>("EditID1")->text()));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Partscope"));
        return;
    }
    QVERIFY(!shown.isEmpty());
    if (partNo != QLatin1String("*")) {
        QCOMPARE(shown, partNo);
    }
    // The panel shows the row the list shows as focused, and that row is visible.
    QVERIFY(current.isValid());
    QCOMPARE(current.sibling(current.row(), 2).data().toString(), shown);
    QVERIFY(!list->isRowHidden(current.row(), current.parent()));
    QVERIFY(m_window->windowTitle().startsWith(shown + QStringLiteral(" - ")));
    if (!typeLabel.isEmpty()) {
        QCOMPARE(child<QLabel>("LabelTypeCode")->text(), typeLabel);
    }
    // Column 1 of the shown row holds its type code.
    const QString typeCode = current.sibling(current.row(), 1).data().toString();
    if (editId1 == QLatin1String("=")) {
        QCOMPARE(child<QLineEdit>("EditID1")->text(), typeCode);
    } else if (!editId1.isNull()) {
        QCOMPARE(child<QLineEdit>("EditID1")->text(), editId1);
    }
    if (!editX.isEmpty()) {
        QCOMPARE(child<QLineEdit>("Edit_X")->text(), editX);
    }
}

void TestMainWindow::layoutKeepsItsPlace()
{
    auto *list = child<QTreeView>("ProductList");
    // The list's top edge in window coordinates; a panel shown or hidden above it would move it.
    const auto listTop = [&] { return list->mapTo(m_window.get(), QPoint(0, 0)).y(); };
    type(QStringLiteral("8100554"));
    const int top = listTop();
    // Several rows, no product, a phased-out product: the list stays where it is.
    QItemSelection rows(list->model()->index(0, 0), list->model()->index(3, 0));
    list->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QVERIFY(child<QWidget>("PanelMultiSelect")->isVisible());
    QCOMPARE(listTop(), top);
    type(QStringLiteral("NO-SUCH-TYPE"));
    QCOMPARE(listTop(), top);
    // With outdated products listed, the last row is expected to be a phased-out product, as the
    // banner check shows.
    m_session->setOutdatedProducts(true);
    type(m_session->list().record(m_session->list().idAt(m_session->list().rowCount() - 1)).partNo);
    QVERIFY(child<QWidget>("PanelOutdatedProducts")->isVisible());
    QCOMPARE(listTop(), top);
}

void TestMainWindow::sortIndicatorFollowsANewList()
{
    auto *header = child<QTreeView>("ProductList")->header();
    type(QStringLiteral("8100554"));
    // Sorting descending on the part-number column moves the indicator to section 2.
    runStep(QStringLiteral("sort:2"));
    QCOMPARE(header->sortIndicatorSection(), 2);
    // The rebuilt list comes in catalogue order, and the header says so.
    runStep(QStringLiteral("language:4"));
    // After the language change the indicator is back on section 1, ascending, and the sort keys
    // never decrease down the list.
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    const ProductList &rows = m_session->list();
    for (int p = 1; p < rows.rowCount(); ++p) {
        QVERIFY(rows.record(rows.idAt(p - 1)).sortKey <= rows.record(rows.idAt(p)).sortKey);
    }
}

void TestMainWindow::keysMoveBetweenSearchAndList()
{
    // Window shortcuts such as Ctrl+F and Ctrl+Q act only in the active window.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto *search = child<QLineEdit>("EditID1");
    auto *list = child<QTreeView>("ProductList");
    type(QStringLiteral("8100554"));
    // Down in the search field moves the focus to the list; Ctrl+F brings it back with the whole
    // text selected.
    QTest::keyClick(search, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), search);
    QCOMPARE(search->selectedText(), search->text());
    // Ctrl+Q closes the window, which keeps the settings of the run.
    QTest::keyClick(search, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!m_window->isVisible());
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("Partscope.ini"))));
}

void TestMainWindow::treeShowsTheNodeThatFiltersTheList()
{
    auto *tree = child<QTreeView>("ProductTree");
    auto *box = child<QLineEdit>("EditTreeSearch");
    // A family deep in the tree filters the list.
    const QModelIndex drives = tree->model()->index(0, 0, tree->model()->index(0, 0));
    const QModelIndex family = tree->model()->index(0, 0, tree->model()->index(0, 0, drives));
    QVERIFY(family.isValid());
    tree->setCurrentIndex(family);
    QVERIFY(m_session->treeNode().nodeId != TreeNodeId::None);
    // A search that matches nothing keeps the node (and the phased-out check box) in sight ...
    box->setText(QStringLiteral("no such family"));
    // Row 1 under the top node hidden means the search has taken effect; the family and the last
    // top-level row, the check-box node, stay in sight.
    QTRY_VERIFY_WITH_TIMEOUT(tree->isRowHidden(1, tree->model()->index(0, 0)), 3000);
    QVERIFY(!tree->isRowHidden(family.row(), family.parent()));
    QVERIFY(!tree->isRowHidden(tree->model()->rowCount() - 1, QModelIndex()));
    // ... and clearing it leaves the node open and selected.
    box->clear();
    QTRY_VERIFY_WITH_TIMEOUT(!tree->isRowHidden(1, tree->model()->index(0, 0)), 3000);
    QVERIFY(tree->isExpanded(family.parent()));
    QCOMPARE(tree->currentIndex(), family);
    // A search from the first field shows every row again: no node is selected any more.
    type(QStringLiteral("8100554"));
    QVERIFY(!tree->currentIndex().isValid());
    // So does a product handed over from elsewhere (commit mode).
    tree->setCurrentIndex(family);
    QVERIFY(m_session->treeNode().nodeId != TreeNodeId::None);
    QVERIFY(m_session->selectProduct(QStringLiteral("8100554"), true).found);
    QCOMPARE(m_session->treeNode().nodeId, TreeNodeId::None);
    QVERIFY(!tree->currentIndex().isValid());

    // A name the narrow tree cuts off comes as a tooltip; one that fits does not.
    const QModelIndex outdated = tree->model()->index(tree->model()->rowCount() - 1, 0);
    const QModelIndex top = tree->model()->index(0, 0);
    // Hides any tooltip, sends a tooltip help event at the row's centre and returns the tooltip
    // text, or an empty string when none appeared.
    const auto tipAt = [&](const QModelIndex &index) {
        QToolTip::hideText();
        const QPoint at = tree->visualRect(index).center();
        QHelpEvent help(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(tree->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // At 150 pixels the outdated node's name is cut off while the top node's fits.
    tree->setFixedWidth(150);
    QApplication::processEvents();
    QCOMPARE(tipAt(top), QString());
    QCOMPARE(tipAt(outdated), outdated.data().toString());
}

void TestMainWindow::settingsOfARunAreRestored()
{
    // The designation column dragged in front of the type column stays there.
    auto *header = child<QTreeView>("ProductList")->header();
    // The designation column, logical 3, moves to the visual place of the type column, logical 1;
    // its new visual index is what the restart must restore.
    header->moveSection(header->visualIndex(3), header->visualIndex(1));
    const int designationAt = header->visualIndex(3);
    type(QStringLiteral("GRIF-25"));
    const QString partNo = child<QLabel>("LabelPartNo")->text();
    QVERIFY(!partNo.isEmpty());
    // The size and the shown product are saved when the window closes, and start() builds a new
    // window over the same settings file.
    m_window->resize(900, 650);
    m_window->close();
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("Partscope.ini"))));

    start();
    QCOMPARE(child<QLabel>("LabelPartNo")->text(), partNo);
    QCOMPARE(child<QTreeView>("ProductList")->header()->visualIndex(3), designationAt);
    // The mark column stays first after the move and the restart.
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
    // setCurrentIndex does not emit activated, so the choice is signalled by hand as a user pick
    // would be.
    Q_EMIT languages->activated(4);

    // The list and tree are rebuilt for the German pack; the product and the open branch stay.
    QCOMPARE(child<QLabel>("LabelPartNo")->text(), QStringLiteral("8100554"));
    QCOMPARE(child<QLabel>("LabelDESCRIPTION")->text(), QStringLiteral("Kompaktzylinder"));
    QCOMPARE(m_window->findChild<QAction *>(QStringLiteral("BtnDocumentation"))->text(),
             QStringLiteral("Dokumentation"));
    const QModelIndex germanDrives = tree->model()->index(0, 0, tree->model()->index(0, 0));
    // The branch opened in English is open again in the rebuilt tree, now under another name.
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
    // Switches are taken with / or -, in either case: /N and -n both skip all extension
    // information.
    QTest::newRow("/N") << QStringList{QStringLiteral("/N")} << true << 0 << true;
    QTest::newRow("-n lower case") << QStringList{QStringLiteral("-n")} << true << 0 << true;
    // A digit switch skips only that information file, here file 3.
    QTest::newRow("/3") << QStringList{QStringLiteral("/3")} << false << 3 << true;
    // -s among other arguments turns staff mode off; the file name is not a switch.
    QTest::newRow("/S with others") << QStringList{QStringLiteral("file.pzl"), QStringLiteral("-s")} << false << 0
                                    << false;
    // /NN and a bare 3 are not switches, so nothing is skipped and staff mode stays on.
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
        // Files 1 to 9 sit at indexes 0 to 8.
        QCOMPARE(s.skipInformationFile[static_cast<std::size_t>(k - 1)], k == skippedFile);
    }
    QCOMPARE(staffModeFor(QStringLiteral("VARNOK"), s), staff);
    // Only the upper-case name gives staff mode, whatever the switches.
    QVERIFY(!staffModeFor(QStringLiteral("varnok"), s));
}

// Without a picture archive the window offers to download it: the button fetches it from the
// file server, says so and restarts the program, which then opens the new working copy.
void TestMainWindow::pictureArchiveDownloadedAndRestarted()
{
    test::LocalHttpServer server;
    // A small archive with two entries, served as the picture archive's bytes on the path the
    // window will request.
    const QString served = test::makeArchive(
        m_dir->path(), QStringLiteral("served.zip"),
        {{QStringLiteral("Version.txt"), "2026-12-01"}, {QStringLiteral("PARTNO_.TXT"), "8100554\r\n"}});
    QFile archive(served);
    QVERIFY(archive.open(QIODevice::ReadOnly));
    server.answers.insert("/files/Partscope/Pictures.PIC", {200, archive.readAll()});
    QFile ini(m_dir->filePath(QStringLiteral("Partscope.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The server base points at the local server's /files/ path, so the download resolves to
    // /files/Partscope/Pictures.PIC.
    ini.write("[Hosts]\r\nSupportFileServerBase=" + server.url("/files/").toEncoded() + "\r\n");
    ini.close();

    QTemporaryDir program; // no archive beside the program
    // The window built on the old session goes first; assigning the new session then drops the old
    // one, and m_store from init is reused.
    m_window.reset();
    m_session = std::make_unique<Session>(*m_resources);
    m_session->setInstallation(InstallationSettings::fromFile(ini.fileName()));
    m_session->setProgramFolder(program.path());
    // Any earlier working copy is removed, so the window must offer the download.
    QFile::remove(m_session->pictureArchiveCopyPath());
    QVERIFY(m_session->create(*m_store, QStringLiteral("ENG")));
    m_window = std::make_unique<MainWindow>(*m_session);
    QVERIFY(showUntilReady(*m_window));
    auto *button = child<QToolButton>("ButtonGetLocalPIC");
    QVERIFY(button);
    // Polled, as the button may show only after the window is ready.
    QTRY_VERIFY(button->isVisible());
    QCOMPARE(button->text(), m_session->text(TextId::DownloadPicturesNow));

    bool restarted = false;
    // The real restart is replaced by a flag, so the test process keeps running.
    m_window->findChild<ArchiveCommands *>()->setRestart([&restarted] { restarted = true; });
    QString said;
    // The success message is modal; it is read and closed as the user would.
    QTimer reader;
    connect(&reader, &QTimer::timeout, this, [&said] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            said = box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        }
    });
    reader.start(20);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(restarted);
    QCOMPARE(said,
             m_session->text(TextId::DownloadSuccessful) + QLatin1Char('|') + m_session->text(TextId::WillRestart));
    // The first request the server saw asks for the archive's path over HTTP/1.1.
    QVERIFY(server.requests.value(0).startsWith("GET /files/Partscope/Pictures.PIC HTTP/1.1\r\n"));
    QVERIFY(isValidArchiveFile(m_session->pictureArchiveCopyPath()));
    // Removed again, so later tests find no picture archive.
    QVERIFY(QFile::remove(m_session->pictureArchiveCopyPath()));
}

// The parts lists in the window: the main window adds the shown product, the parts-list window
// shows it in its table and tab, Del deletes it, a dropped .PZL loads under its name, and the
// placement menu gives the window a place of its own.
void TestMainWindow::partsListWindow()
{
    type(QStringLiteral("8100554"));
    auto *add = m_window->findChild<QAction *>(QStringLiteral("BtnAdd2PartsList"));
    auto *show = m_window->findChild<QAction *>(QStringLiteral("BtnShowPartsList"));
    QVERIFY(add && show);
    // The action names the active list; after two adds the show action counts its items in
    // brackets.
    QCOMPARE(add->text(), QStringLiteral("+ Parts list 1"));
    add->trigger();
    add->trigger();
    QCOMPARE(show->text(), QStringLiteral("Parts list 1[2]"));
    show->trigger();
    auto *window = m_window->findChild<QWidget *>(QStringLiteral("PartListForm"));
    QVERIFY(window && window->isVisible());
    QVERIFY(!window->isWindow()); // inside the main window until placed elsewhere
    auto *tabs = window->findChild<QTabBar *>(QStringLiteral("SmartTabs"));
    // One tab per parts list, ten in all, each titled like the show action.
    QCOMPARE(tabs->count(), 10);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Parts list 1[2]"));
    auto *table = window->findChild<QTableView *>(QStringLiteral("ListView1"));
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("8100554"));
    QCOMPARE(table->model()->index(1, 20).data().toString(), QStringLiteral("2"));

    // One item chosen: the main window shows its product; the other product shown, the item can be
    // exchanged for it or get it inserted before it.
    type(QStringLiteral("GRIF-25-80-PPV-A"));
    table->selectRow(0);
    QCOMPARE(m_session->list().partNoOf(m_session->list().focusedId()), QStringLiteral("8100554"));
    // With another product shown than the chosen item, exchange and insert-before are offered.
    type(QStringLiteral("GRIF-25-80-PPV-A"));
    auto *exchange = m_window->findChild<QAction *>(QStringLiteral("BtnExchange"));
    QVERIFY(exchange->isVisible());
    m_window->findChild<QAction *>(QStringLiteral("BtnInsertBefore"))->trigger();
    QCOMPARE(m_session->partsLists()[0].items.size(), 3);
    // Inserted before the chosen item, the shown product becomes item 0.
    QCOMPARE(m_session->partsLists()[0].items[0][PartsListColumn::PartNo], QStringLiteral("8057748"));
    table->selectRow(2);
    type(QStringLiteral("GRIF-25-80-PPV-A"));
    exchange->trigger();
    QCOMPARE(m_session->partsLists()[0].items[2][PartsListColumn::PartNo], QStringLiteral("8057748"));
    // The exchanged item carries an arrow in its remarks.
    QVERIFY(m_session->partsLists()[0].items[2][PartsListColumn::Remarks].contains(QStringLiteral("➡")));
    m_session->deletePartsListItems(0, {0, 2});

    // A cell edited in place goes into the list.
    QVERIFY(table->model()->setData(table->model()->index(0, 7), QStringLiteral("Halle 7")));
    QCOMPARE(m_session->partsLists()[0].items[0][PartsListColumn::Remarks], QStringLiteral("Halle 7"));

    // Del deletes the selected item.
    table->setFocus();
    table->selectRow(1);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(m_session->partsLists()[0].items.size(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Parts list 1[1]"));

    // A dropped .PZL loads into the active list under its name; other files are left alone.
    QString error;
    const QString file = m_dir->filePath(QStringLiteral("Halle 7.PZL"));
    QVERIFY(m_session->savePartsListFile(0, file, error));
    tabs->setCurrentIndex(3);
    QCOMPARE(m_session->activePartsList(), 3);
    // The missing other.pzl is skipped; the .PZL loads into the active list 3, whose tab then
    // takes the file's base name.
    qobject_cast<PartsListWindow *>(window)->loadDroppedFiles(
        {QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("other.pzl"))), QUrl::fromLocalFile(file)});
    QCOMPARE(tabs->tabText(3), QStringLiteral("Halle 7[1]"));

    // Undocked: a window of its own.
    auto *placement = window->findChild<QMenu *>(QStringLiteral("PopupMenuPlacement"));
    QVERIFY(placement);
    // Choosing the entry whose data is None gives the parts-list window a top-level window of its
    // own.
    for (QAction *a : placement->actions()) {
        if (a->data().toInt() == static_cast<int>(PartsListPlacement::None)) {
            a->trigger();
        }
    }
    QVERIFY(window->isWindow() && window->isVisible());
    QCOMPARE(m_session->partsListPlacement(), PartsListPlacement::None);
}

// The parts-list window's copies: part numbers and quantities for order entry from the copy
// button's menu, and the table (HTML with its text) after the export options dialog.
void TestMainWindow::partsListCopies()
{
    // List 0 emptied and made active, so the two adds below are its only items.
    m_session->clearPartsLists({0}, false);
    m_session->setActivePartsList(0);
    type(QStringLiteral("8100554"));
    auto *add = m_window->findChild<QAction *>(QStringLiteral("BtnAdd2PartsList"));
    add->trigger();
    type(QStringLiteral("GRIF-25-80-PPV-A"));
    add->trigger();
    m_window->findChild<QAction *>(QStringLiteral("BtnShowPartsList"))->trigger();
    auto *window = m_window->findChild<QWidget *>(QStringLiteral("PartListForm"));
    QVERIFY(window);
    auto *special = window->findChild<QMenu *>(QStringLiteral("PopupMenuCopySpecial"));
    QVERIFY(special);
    QAction *tabs = special->findChild<QAction *>(QStringLiteral("PartListCopyForSAP"));
    QVERIFY(tabs);
    QCOMPARE(tabs->text(), QStringLiteral("Copy: Part no.<TAB>Quantity"));
    tabs->trigger();
    // One line per item, part number, a tab and the quantity, each line ending in CR LF.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("8100554\t1\r\n8057748\t1\r\n"));
    special->findChild<QAction *>(QStringLiteral("PartListCopyForOSP"))->trigger();
    // The other order-entry format separates part number and quantity by a comma and a space.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("8100554, 1\r\n8057748, 1\r\n"));

    // The table copy asks for its columns first; OK copies.
    QTimer::singleShot(0, this, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("TExportForm") && w->isVisible()) {
                w->findChild<QAbstractButton *>(QStringLiteral("ButtonExportOK"))->click();
            }
        }
    });
    window->findChild<QToolButton *>(QStringLiteral("Copy_Image"))->click();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    // The table copy carries HTML with table cells and plain text with the part numbers.
    QVERIFY(copied->hasHtml());
    QVERIFY(copied->html().contains(QStringLiteral("<td")));
    QVERIFY(copied->text().contains(QStringLiteral("8057748")));
}

// Another program's copy: a spreadsheet row finds its part number; a type code with "*" where the
// length goes is searched again with "X"; nothing happens while a dialog waits for an answer or
// for the program's own copy back.
void TestMainWindow::clipboardShowsACopiedProduct()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const auto shown = [this] { return m_session->list().partNoOf(m_session->list().focusedId()); };
    // The copy back is the program's own: it is not searched again.
    m_session->setMenuCheck(QStringLiteral("CB_TypePartNo"), true);
    clipboard->setText(QStringLiteral("8057748"));
    QCOMPARE(shown(), QStringLiteral("8057748"));
    QVERIFY(clipboard->text().startsWith(QStringLiteral("GRIF-25-")));
    QCOMPARE(shown(), QStringLiteral("8057748"));
    m_session->setMenuCheck(QStringLiteral("CB_TypePartNo"), false);
    // A tab-separated row is searched by its part-number cell.
    clipboard->setText(QStringLiteral("1\t8100554"));
    QCOMPARE(shown(), QStringLiteral("8100554"));
    // The star in the length slot is searched as X and finds 8057748.
    clipboard->setText(QStringLiteral("GRIF-25-*-PPV-A"));
    QCOMPARE(shown(), QStringLiteral("8057748"));

    // While a dialog waits for an answer, a copy finds nothing new.
    QDialog dialog(m_window.get());
    dialog.open();
    clipboard->setText(QStringLiteral("8021164"));
    QCOMPARE(shown(), QStringLiteral("8057748"));
    dialog.reject();

    // An order ID the service cannot resolve (there is none here) finds nothing: the product stays.
    clipboard->setText(QStringLiteral("C1234567"));
    QCOMPARE(shown(), QStringLiteral("8057748"));

    // With monitoring switched off, no copy is searched at all.
    m_session->setMenuCheck(QStringLiteral("ClipboardMonitoring"), false);
    clipboard->setText(QStringLiteral("8021164 "));
    QCOMPARE(shown(), QStringLiteral("8057748"));
}

// A burst of copies runs the chosen actions once: the parts list gets one item, not three.
void TestMainWindow::clipboardActionsRunOncePerBurst()
{
    m_session->clearPartsLists({0}, false);
    m_session->setActivePartsList(0);
    m_session->setMenuCheck(QStringLiteral("AT_PartsList"), true);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Three copies in quick succession: the list ends on the last product, but the parts list gets
    // one item, the first copy's product.
    clipboard->setText(QStringLiteral("8100554"));
    clipboard->setText(QStringLiteral("GRIF-25-80-PPV-A"));
    clipboard->setText(QStringLiteral("8021164"));
    QCOMPARE(m_session->list().partNoOf(m_session->list().focusedId()), QStringLiteral("8021164"));
    QCOMPARE(m_session->partsLists()[0].items.size(), 1);
    QCOMPARE(m_session->partsLists()[0].items[0][PartsListColumn::PartNo], QStringLiteral("8100554"));
}

void TestMainWindow::bringToFrontOptionsExcludeEachOther()
{
    auto *menu = m_window->findChild<QMenu *>(QStringLiteral("PopupMenuActionOnClipboard"));
    QVERIFY(menu);
    QAction *front = menu->findChild<QAction *>(QStringLiteral("MNU_BringToFront"));
    QAction *quiet = menu->findChild<QAction *>(QStringLiteral("MNU_BringToFrontNotFocused"));
    QVERIFY(front && quiet);
    // The two options act like a radio pair: triggering one unchecks the other, and the session
    // stores the same state.
    front->trigger();
    quiet->trigger();
    QVERIFY(quiet->isChecked() && !front->isChecked());
    front->trigger();
    QVERIFY(front->isChecked() && !quiet->isChecked());
    QVERIFY(m_session->menuCheck(QStringLiteral("MNU_BringToFront")));
    QVERIFY(!m_session->menuCheck(QStringLiteral("MNU_BringToFrontNotFocused")));
    // Features still to come are offered, greyed.
    QVERIFY(!menu->findChild<QAction *>(QStringLiteral("DO_LocalCAD"))->isEnabled());
}

// Enter in the search field runs the Enter menu's actions in their order: the search, then the
// product into the parts list, then the copy of its part number.
void TestMainWindow::enterRunsTheChosenActions()
{
    m_session->clearPartsLists({0}, false);
    m_session->setActivePartsList(0);
    // Enter adds the product to the parts list and copies its part number, after the search
    // itself.
    m_session->setMenuCheck(QStringLiteral("RET_PL"), true);
    m_session->setMenuCheck(QStringLiteral("RET_PartNo"), true);
    auto *edit = child<QLineEdit>("EditID1");
    QVERIFY(edit);
    edit->setFocus();
    // The text is set without keys, so only Enter starts the search.
    edit->setText(QStringLiteral("8021164"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(m_session->list().partNoOf(m_session->list().focusedId()), QStringLiteral("8021164"));
    QCOMPARE(m_session->partsLists()[0].items.size(), 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("8021164"));
    // Switched off, Enter does nothing.
    m_session->setMenuCheck(QStringLiteral("ActionOnReturn"), false);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(m_session->partsLists()[0].items.size(), 1);
}

// F5 bound to "part number" in the window's function-key menu copies the shown product's part
// number when released, with the tree focused; a greyed entry of a feature still to come is there.
void TestMainWindow::functionKeyCopiesThePartNumber()
{
    type(QStringLiteral("8021164"));
    auto *button = child<QToolButton>("BtnFunctionKeys");
    QVERIFY(button && button->menu());
    auto *keyMenu = button->menu()->findChild<QMenu *>(QStringLiteral("F5"));
    QVERIFY(keyMenu);
    QAction *partNo = nullptr;
    QAction *localCad = nullptr;
    // The loop keeps the last action whose data is 81 and the last whose data is 56.
    for (QAction *a : keyMenu->findChildren<QAction *>()) {
        partNo = a->data().toInt() == 81 ? a : partNo;
        localCad = a->data().toInt() == 56 ? a : localCad;
    }
    QVERIFY(partNo && localCad);
    QVERIFY(!localCad->isEnabled());
    partNo->trigger();
    QCOMPARE(m_session->functionKeyTag(5), 81);
    // Cleared, so only the key's copy can put the part number there.
    QGuiApplication::clipboard()->clear();
    child<QWidget>("ProductTree")->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
    // Press and release are sent to the window handle, with the tree focused rather than the
    // search field.
    QGuiApplication::sendEvent(m_window->windowHandle(), &press);
    QGuiApplication::sendEvent(m_window->windowHandle(), &release);
    // Polled, because the bound action runs from the event loop after the key event.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("8021164"));
}

// A product that stayed is recorded when the history timer fires (fired here by hand), the same
// product and text only once; choosing the entry shows it again; the entries survive a restart.
void TestMainWindow::historyRecordsAndRestoresProducts()
{
    m_session->deleteHistory();
    type(QStringLiteral("GRIF-25-80-PPV-A"));
    QVERIFY(m_session->historyTimerActive());
    // Fired twice for the same product and text, yet only one entry is recorded.
    m_session->historyTimerFired();
    m_session->historyTimerFired();
    QCOMPARE(m_session->history().items().size(), 1);
    QCOMPARE(m_session->history().items()[0].partNo, QStringLiteral("8057748"));
    type(QStringLiteral("8021164"));
    m_session->historyTimerFired();
    QCOMPARE(m_session->history().items().size(), 2);
    // Entry 0, the first product recorded, is shown again when chosen.
    QVERIFY(m_session->chooseHistoryEntry(0));
    QCOMPARE(m_session->list().partNoOf(m_session->list().focusedId()), QStringLiteral("8057748"));

    m_window->close(); // the settings are written at close
    m_window.reset();
    m_session.reset();
    // Window, session and store go; the directory and its settings file stay for start().
    m_store.reset();
    start();
    QCOMPARE(m_session->history().items().size(), 2);
    // Entries keep their order across the restart: the later product is still second.
    QCOMPARE(m_session->history().items()[1].partNo, QStringLiteral("8021164"));
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
