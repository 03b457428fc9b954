// The function keys as the window system delivers them: a release reaches the window first and
// then every widget from the focus widget up, and a held key sends a release per repeat.
#include "catalogue/resource_source.h"
#include "shell/session.h"
#include "shell/settings_store.h"
#include "ui/main/function_key_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include <memory>

using namespace partscope;

// Each test gets a fresh settings file, session, shown window and menu from init, and cleanup
// drops them again, so a key bound in one test is never seen by the next.
class TestFunctionKeyMenu final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void boundKeyRunsOncePerRelease_data();
    void boundKeyRunsOncePerRelease();
    void freshSettingsBindNoKey();
    void nothingRunsBehindADialogOrMenu_data();
    void nothingRunsBehindADialogOrMenu();
    void choosingEntriesKeepsTheChoice();

private:
    // The menu over the session's stored keys, built as the window builds it.
    void buildMenu();
    // A press, the given number of auto-repeats (a release and a press each) and the release.
    void hold(QWindow *window, int key, int repeats = 0);
    // Returns the checkable entry whose data is the tag, from the submenu named "F" plus the key
    // number, or null when either the submenu or the entry is missing.
    QAction *entry(int key, int tag) const;

    // Built once in initTestCase and shared by every test; each session made in init is
    // constructed over it.
    std::unique_ptr<EmbeddedResources> m_resources;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<QMainWindow> m_window;
    // Owned by m_window as its central widget; it holds the focus, so a key event always has a
    // focus widget to travel up from.
    QTreeView *m_view = nullptr;
    std::unique_ptr<FunctionKeyMenu> m_menu;
    // The tags the menu's run callback reported, in the order they ran; tests compare it as a
    // whole list.
    QList<int> m_runs;
};

void TestFunctionKeyMenu::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so nothing the session writes lands in
    // the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    m_resources = std::make_unique<EmbeddedResources>();
}

void TestFunctionKeyMenu::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The settings file lives in this test's temporary directory, so every test starts from
    // settings that bind no key.
    m_store = std::make_unique<SettingsStore>(m_dir->filePath(QStringLiteral("Partscope.ini")));
    m_session = std::make_unique<Session>(*m_resources);
    QVERIFY(m_session->create(*m_store, QStringLiteral("ENG")));
    QVERIFY(m_session->activate());

    m_window = std::make_unique<QMainWindow>();
    m_view = new QTreeView(m_window.get());
    m_window->setCentralWidget(m_view);
    m_window->show();
    // Key events are sent to the window handle, so the window must be active and the view focused
    // before any test holds a key.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_view->setFocus();
    QCOMPARE(QApplication::focusWidget(), m_view);

    m_runs.clear();
    // The first callback answers false only for tag 51, the tag of the row "an action this build
    // lacks"; the second records every tag the menu runs.
    m_menu = std::make_unique<FunctionKeyMenu>(
        *m_session, [](int tag) { return tag != 51; }, [this](int tag) { m_runs.append(tag); });
}

void TestFunctionKeyMenu::cleanup()
{
    // Reverse of init: the menu, built over the session, goes first, then the session, its store,
    // and last the directory holding the settings file.
    m_menu.reset();
    m_window.reset();
    m_session.reset();
    m_store.reset();
    m_dir.reset();
}

void TestFunctionKeyMenu::buildMenu()
{
    FunctionKeyCaptions captions;
    captions.copy = QStringLiteral("Copy");
    captions.noAction = QStringLiteral("No action");
    captions.entries.insert(81, QStringLiteral("Part no."));
    captions.entries.insert(82, QStringLiteral("Part no. + Type"));
    // One title per language pack of the session, in pack order, for the language entries.
    for (int p = 0; p < m_session->packs().count(); ++p) {
        captions.packTitles.append(m_session->packs().title(p));
    }
    m_menu->build(captions);
}

void TestFunctionKeyMenu::hold(QWindow *window, int key, int repeats)
{
    // Qt numbers F1 onwards consecutively, so key 12 becomes Qt::Key_F12.
    const auto send = [window, key](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, Qt::Key_F1 + key - 1, Qt::NoModifier, QString(), autoRepeat);
        QGuiApplication::sendEvent(window, &event);
    };
    send(QEvent::KeyPress, false);
    // Each repeat is an auto-repeat release followed by an auto-repeat press; with three repeats
    // the key sends four releases in all, the last one not auto-repeated.
    for (int r = 0; r < repeats; ++r) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
    // Actions run from the event loop, after the key event.
    QCoreApplication::processEvents();
}

QAction *TestFunctionKeyMenu::entry(int key, int tag) const
{
    const auto *keyMenu = m_menu->menu()->findChild<QMenu *>(QStringLiteral("F%1").arg(key));
    if (keyMenu == nullptr) {
        return nullptr;
    }
    for (QAction *action : keyMenu->findChildren<QAction *>()) {
        if (action->isCheckable() && action->data().toInt() == tag) {
            return action;
        }
    }
    return nullptr;
}

void TestFunctionKeyMenu::boundKeyRunsOncePerRelease_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("tag"); // -1: the language entry of the current pack
    QTest::addColumn<int>("repeats");
    // How many times the bound tag is expected to run for the whole hold.
    QTest::addColumn<int>("runs");

    QTest::newRow("F1 copy, one release") << 1 << 81 << 0 << 1;
    // Three repeats give four releases, and the menu runs on each of them, so four runs of 82.
    QTest::newRow("F12 copy, held for three repeats") << 12 << 82 << 3 << 4;
    QTest::newRow("F5 another language") << 5 << kLanguageEntryTagBase + 4 << 0 << 1;
    // Choosing the language already in use runs nothing, even over two repeats.
    QTest::newRow("F5 the current language") << 5 << -1 << 2 << 0;
    // Tag 51 is the one the availability callback of init rejects: it stays bound but never runs.
    QTest::newRow("F6 an action this build lacks") << 6 << 51 << 0 << 0;
}

void TestFunctionKeyMenu::boundKeyRunsOncePerRelease()
{
    QFETCH(int, key);
    QFETCH(int, tag);
    QFETCH(int, repeats);
    QFETCH(int, runs);

    // Resolved here, because the current pack is known only once init has built the session.
    if (tag < 0) {
        tag = kLanguageEntryTagBase + m_session->language().pack;
    }
    m_session->setFunctionKeyTag(key, tag);
    buildMenu();
    // The binding holds the stored tag whatever it later runs, including the rejected tag 51.
    QCOMPARE(actionOf(m_menu->bindings(), key), tag);

    hold(m_window->windowHandle(), key, repeats);
    // QList(runs, tag) holds runs copies of the tag, an empty list for zero.
    QCOMPARE(m_runs, QList<int>(runs, tag));
}

void TestFunctionKeyMenu::freshSettingsBindNoKey()
{
    buildMenu();
    // Every key starts unbound with its no-action entry checked, and holding it with one repeat,
    // two releases, runs nothing.
    for (int key = 1; key <= kFunctionKeyCount; ++key) {
        QCOMPARE(m_session->functionKeyTag(key), kNoFunctionKeyAction);
        const QAction *none = entry(key, kNoActionEntryTag);
        QVERIFY(none != nullptr && none->isChecked());
        hold(m_window->windowHandle(), key, 1);
    }
    QCOMPARE(m_runs, QList<int>());
}

void TestFunctionKeyMenu::nothingRunsBehindADialogOrMenu_data()
{
    QTest::addColumn<bool>("dialog");

    QTest::newRow("modal dialog") << true;
    QTest::newRow("pop-up menu") << false;
}

void TestFunctionKeyMenu::nothingRunsBehindADialogOrMenu()
{
    QFETCH(bool, dialog);

    m_session->setFunctionKeyTag(2, 81);
    buildMenu();
    std::unique_ptr<QWidget> blocker;
    if (dialog) {
        auto *modal = new QDialog(m_window.get());
        modal->setModal(true);
        blocker.reset(modal);
    } else {
        auto *popup = new QMenu(m_window.get());
        popup->addAction(QStringLiteral("Entry"));
        blocker.reset(popup);
    }
    blocker->show();
    QVERIFY(QTest::qWaitForWindowExposed(blocker.get()));
    // Either kind must be what Qt reports as the active modal or popup widget, or the blocked case
    // would not be tested.
    QVERIFY(QApplication::activeModalWidget() == blocker.get() || QApplication::activePopupWidget() == blocker.get());

    // Keys sent to the blocker's own window run nothing; once it closes, the same key at the main
    // window runs the binding once.
    hold(blocker->windowHandle(), 2);
    QCOMPARE(m_runs, QList<int>());

    blocker->close();
    hold(m_window->windowHandle(), 2);
    QCOMPARE(m_runs, QList<int>{81});
}

void TestFunctionKeyMenu::choosingEntriesKeepsTheChoice()
{
    m_session->setFunctionKeyTag(3, 81);
    buildMenu();
    // A second build must not duplicate entries: F3 still has seven actions and exactly one
    // checked choice.
    buildMenu(); // the window's later activations
    const auto *keyMenu = m_menu->menu()->findChild<QMenu *>(QStringLiteral("F3"));
    QVERIFY(keyMenu != nullptr);
    QCOMPARE(keyMenu->actions().size(), 7);
    // The submenu title joins the copy caption and the chosen entry's caption; with no action it
    // falls back to the key name, as the end of the test shows.
    QCOMPARE(keyMenu->menuAction()->text(), QStringLiteral("Copy > Part no."));

    QAction *partNo = entry(3, 81);
    QAction *partNoType = entry(3, 82);
    QAction *none = entry(3, kNoActionEntryTag);
    QVERIFY(partNo != nullptr && partNoType != nullptr && none != nullptr);
    QVERIFY(partNo->isChecked());

    // Triggering stands for the user's click: it stores the tag in the session, retitles the
    // submenu and moves the check exclusively.
    partNoType->trigger();
    QCOMPARE(m_session->functionKeyTag(3), 82);
    QCOMPARE(keyMenu->menuAction()->text(), QStringLiteral("Copy > Part no. + Type"));
    QVERIFY(partNoType->isChecked());
    QVERIFY(!partNo->isChecked());
    hold(m_window->windowHandle(), 3);
    QCOMPARE(m_runs, QList<int>{82});

    none->trigger();
    QCOMPARE(m_session->functionKeyTag(3), kNoFunctionKeyAction);
    QCOMPARE(keyMenu->menuAction()->text(), QStringLiteral("F3"));
    QVERIFY(none->isChecked());
    QVERIFY(!partNoType->isChecked());
    hold(m_window->windowHandle(), 3);
    // Still only the earlier run of 82: with no action chosen the release runs nothing.
    QCOMPARE(m_runs, QList<int>{82});
}

QTEST_MAIN(TestFunctionKeyMenu)
#include "test_function_keys.moc"
