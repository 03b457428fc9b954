// The settings dialog in the window: its groups by user, and its choices taken over however it
// is closed, applied to the windows and kept for the next start.
#include "catalogue/resource_source.h"
#include "output/archive_versions.h"
#include "shell/session.h"
#include "shell/settings_store.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/main/main_window.h"
#include "ui/partslist/parts_list_window.h"
#include "window_start.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace partscope;

namespace {

// findChild searches all descendants and yields null when no object has that name or the type does
// not match.
template <typename T> T *child(const QObject &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromLatin1(name));
}

// The three ways closingAppliesTheChoices shuts the dialog; every one of them must apply the
// choices.
enum class CloseBy
{
    OkButton,
    TitleBarBox,
    Escape,
};

} // namespace

// Registers CloseBy with the meta-type system so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(CloseBy)

class TestSettingsDialog final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void basketTargetTakesNoRoomOutsideStaff();
    void languageListFollowsTheOverride();
    void regionButtonShowsTheRestartHint();
    void offlineButtonsCheckTheirArchives();
    void closingAppliesTheChoices_data();
    void closingAppliesTheChoices();

private:
    // Builds and creates a session in the given mode, or returns null when create fails, so
    // callers QVERIFY the result.
    std::unique_ptr<Session> createdSession(bool staff) const;
    // Opens the dialog through the window's settings button and finds it by object name; null if
    // the button or the dialog is absent.
    SettingsDialog *openDialog(MainWindow &window) const;

    // Shared by every slot; each test builds its own sessions and windows.
    std::unique_ptr<EmbeddedResources> m_resources;
};

void TestSettingsDialog::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    m_resources = std::make_unique<EmbeddedResources>();
}

std::unique_ptr<Session> TestSettingsDialog::createdSession(bool staff) const
{
    auto session = std::make_unique<Session>(*m_resources);
    // Set before create() so that the created session already carries the mode.
    session->setStaffMode(staff);
    return session->create(StartChoices{}) ? std::move(session) : nullptr;
}

SettingsDialog *TestSettingsDialog::openDialog(MainWindow &window) const
{
    auto *button = child<QToolButton>(window, "BtnSettings");
    if (!button) {
        return nullptr;
    }
    // click() returns while the dialog is still open, so it must already be a child of the window
    // here.
    button->click();
    return window.findChild<SettingsDialog *>(QStringLiteral("TSettings"));
}

void TestSettingsDialog::basketTargetTakesNoRoomOutsideStaff()
{
    const std::unique_ptr<Session> userSession = createdSession(false);
    const std::unique_ptr<Session> staffSession = createdSession(true);
    QVERIFY(userSession && staffSession);
    // The bool argument is true for both dialogs, so only staff mode differs between them.
    SettingsDialog user(*userSession, true, nullptr);
    SettingsDialog staff(*staffSession, true, nullptr);
    user.show();
    staff.show();
    // Visibility and geometry are checked only once both dialogs are exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&user) && QTest::qWaitForWindowExposed(&staff));

    QVERIFY(child<QGroupBox>(staff, "GroupBox_ShopLink")->isVisible());
    QVERIFY(child<QCheckBox>(staff, "CheckBox_TRS_Copy")->isVisible());
    QVERIFY(!child<QGroupBox>(user, "GroupBox_ShopLink")->isVisible());
    QVERIFY(!child<QCheckBox>(user, "CheckBox_TRS_Copy")->isVisible());
    // The placement group moves up into the basket group's place, and the dialog is that much
    // shorter.
    const int basketTop = child<QGroupBox>(staff, "GroupBox_ShopLink")->y();
    // The user dialog's placement group must stand at the y where the staff dialog has its basket
    // group.
    QCOMPARE(child<QGroupBox>(user, "GroupBox_PL_Alignment")->y(), basketTop);
    // Strictly more than the group's own height is saved: with a staff dialog 500 high and a group
    // 80 high, the user dialog must be under 420.
    QVERIFY(user.height() < staff.height() - child<QGroupBox>(staff, "GroupBox_ShopLink")->height());

    // Staff without the basket button see no basket group either.
    SettingsDialog staffWithoutBasket(*staffSession, false, nullptr);
    staffWithoutBasket.show();
    QVERIFY(QTest::qWaitForWindowExposed(&staffWithoutBasket));
    QVERIFY(!child<QGroupBox>(staffWithoutBasket, "GroupBox_ShopLink")->isVisible());
}

void TestSettingsDialog::languageListFollowsTheOverride()
{
    const std::unique_ptr<Session> session = createdSession(false);
    QVERIFY(session);
    SettingsDialog dialog(*session, true, nullptr);
    auto *override = child<QCheckBox>(dialog, "OverwriteLanguage");
    auto *list = child<QComboBox>(dialog, "LanguageCB_Settings");
    // One entry per language pack.
    QCOMPARE(list->count(), session->packs().count());
    QVERIFY(!override->isChecked());
    QVERIFY(!list->isEnabled());
    // Two clicks return the box to unchecked, so the list must follow the override in both
    // directions.
    override->click();
    QVERIFY(list->isEnabled());
    override->click();
    QVERIFY(!list->isEnabled());
}

void TestSettingsDialog::regionButtonShowsTheRestartHint()
{
    const std::unique_ptr<Session> session = createdSession(false);
    QVERIFY(session);
    SettingsDialog dialog(*session, true, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *hint = child<QLabel>(dialog, "LabelHint");
    // Hidden until the region changes.
    QVERIFY(!hint->isVisible());
    auto *dach = child<QRadioButton>(dialog, "PR_DACH");
    QCOMPARE(dach->toolTip(), QStringLiteral("AT, CH, DE"));
    dach->click();
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("Please restart to apply changes."));
    // The dialog's choices report productRange 3 once this button is chosen.
    QCOMPARE(dialog.choices().productRange, 3);
}

void TestSettingsDialog::offlineButtonsCheckTheirArchives()
{
    const std::unique_ptr<Session> session = createdSession(false);
    QVERIFY(session);
    SettingsDialog dialog(*session, true, nullptr);
    // One emission is expected per click, in click order.
    QSignalSpy checks(&dialog, &SettingsDialog::archiveCheckRequested);
    for (const char *name : {"ButtonOfflinePictures", "ButtonOfflineDocumentation", "ButtonOfflineDatasheets",
                             "ButtonOfflineOperatingInstructions"}) {
        child<QPushButton>(dialog, name)->click();
    }
    QCOMPARE(checks.size(), 4);
    // The documentation button asks for the Catalogue archive.
    const ArchiveKind expected[] = {ArchiveKind::Pictures, ArchiveKind::Catalogue, ArchiveKind::Datasheets,
                                    ArchiveKind::OperatingInstructions};
    for (int i = 0; i < 4; ++i) {
        // The first signal argument carries the archive kind.
        QCOMPARE(checks.at(i).at(0).value<ArchiveKind>(), expected[i]);
    }
}

void TestSettingsDialog::closingAppliesTheChoices_data()
{
    QTest::addColumn<CloseBy>("closeBy");
    QTest::newRow("OK") << CloseBy::OkButton;
    QTest::newRow("title-bar box") << CloseBy::TitleBarBox;
    QTest::newRow("Escape") << CloseBy::Escape;
}

void TestSettingsDialog::closingAppliesTheChoices()
{
    QFETCH(const CloseBy, closeBy);
    // Each data row gets its own directory, so it starts with no stored settings and the restart
    // at the end reads only this row's file.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Partscope.ini"));
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<Session> session;
    std::unique_ptr<MainWindow> window;
    QVERIFY(createWindow(*m_resources, file, store, session, window));
    QVERIFY(showUntilReady(*window));
    auto *toolBar = child<QToolBar>(*window, "ToolBarMain");
    // Starting state, checked so that the changes below are visible.
    QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // The parts-list window stands inside the main window.
    child<QAction>(*window, "BtnShowPartsList")->trigger();
    auto *partsList = window->findChild<PartsListWindow *>();
    QVERIFY(partsList && !partsList->isWindow());

    SettingsDialog *dialog = openDialog(*window);
    QVERIFY(dialog);
    QVERIFY(dialog->isModal());
    child<QCheckBox>(*dialog, "CheckBoxStayOnTop")->setChecked(true);
    child<QCheckBox>(*dialog, "CheckBoxButtonsWithText")->setChecked(true);
    child<QCheckBox>(*dialog, "CheckBoxMatchcode")->setChecked(true);
    child<QSpinBox>(*dialog, "SpinEditMaxHistoryItems")->setValue(5);
    child<QSpinBox>(*dialog, "SpinEditMaxPhotoWidth")->setValue(450);
    child<QComboBox>(*dialog, "CBBrowser")->setCurrentIndex(2);
    child<QRadioButton>(*dialog, "PL_NONE")->setChecked(true);
    // Every path must end in the same applied and stored choices.
    switch (closeBy) {
    case CloseBy::OkButton:
        child<QPushButton>(*dialog, "ButtonOK")->click();
        break;
    case CloseBy::TitleBarBox:
        dialog->close();
        break;
    case CloseBy::Escape:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    }
    // Polls, processing events, until no SettingsDialog child remains, since the dialog may go
    // away only after queued events.
    QTRY_VERIFY(!window->findChild<SettingsDialog *>());

    const MainWindowSettings &s = session->mainWindowSettings();
    QVERIFY(s.stayOnTop);
    QVERIFY(s.buttonsWithText);
    QCOMPARE(s.maxPhotoWidth, 450);
    QCOMPARE(s.browser, 2);
    QCOMPARE(session->settingsChoices().maxHistoryItems, 5);
    QVERIFY(session->workspace().searchSettings().matchcode);
    QCOMPARE(session->partsListPlacement(), PartsListPlacement::None);
    // Applied to the windows at once.
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window->isVisible());
    QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // The delivery-date button keeps its own style, text beside the icon, while the rest of the
    // toolbar puts text under the icon.
    auto *delivery = qobject_cast<QToolButton *>(toolBar->widgetForAction(child<QAction>(*window, "BtnDeliveryDate")));
    QVERIFY(delivery);
    QCOMPARE(delivery->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // Undocked: a window of its own, on top like the main window, its buttons with captions.
    QVERIFY(partsList->isWindow());
    QVERIFY(partsList->isVisible());
    QVERIFY(partsList->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(child<QToolButton>(*partsList, "ButtonLoad")->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);

    // Kept for the next start, and applied as the window is made.
    window->close();
    // Same file, so the values must come back from what was stored when the dialog closed.
    QVERIFY(createWindow(*m_resources, file, store, session, window));
    QVERIFY(session->mainWindowSettings().stayOnTop);
    QCOMPARE(session->settingsChoices().maxHistoryItems, 5);
    QCOMPARE(session->mainWindowSettings().maxPhotoWidth, 450);
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(child<QToolBar>(*window, "ToolBarMain")->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

QTEST_MAIN(TestSettingsDialog)
#include "test_settings_dialog.moc"
