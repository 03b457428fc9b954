/*
 * Owns the settings tool button and carries the settings dialog's outcome into the windows.
 * Clicking the button opens the dialog. When it closes, the reported change decides which of
 * stay-on-top, the tool-button captions and the parts-list placement are applied again; the photos
 * are redrawn every time. applyAtStart applies the stored stay-on-top and caption choices once,
 * without a dialog.
 */
#include "window_options.h"

#include "shell/session.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/icons.h"
#include "ui/main/archive_commands.h"
#include "ui/main/parts_list_dock.h"
#include "ui/main/product_actions.h"
#include "ui/main/product_pictures.h"

#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

namespace partscope {

WindowOptions::WindowOptions(Session &session, QMainWindow &window, ProductActions &actions, ProductPictures &pictures,
                             PartsListDock &partsList, ArchiveCommands &archives)
    : QObject(&window), m_session(session), m_window(window), m_actions(actions), m_pictures(pictures),
      m_partsList(partsList), m_archives(archives)
{
    // The button has the main window as its parent, so the window deletes it.
    m_button = new QToolButton(&window);
    m_button->setObjectName(QStringLiteral("BtnSettings"));
    m_button->setIcon(toolIcon("settings"));
    m_button->setAutoRaise(true);
    connect(m_button, &QToolButton::clicked, this, &WindowOptions::openDialog);
}

void WindowOptions::applyTexts()
{
    m_button->setToolTip(m_session.text(TextId::Options));
}

void WindowOptions::applyAtStart()
{
    applyStayOnTop();
    showButtonCaptions();
}

SettingsDialog *WindowOptions::openDialog()
{
    auto *dialog = new SettingsDialog(m_session, m_actions.basketButtonShown(), &m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    // The dialog's archive check goes straight to the archive commands, and its closing change
    // comes back to apply.
    connect(dialog, &SettingsDialog::archiveCheckRequested, &m_archives, &ArchiveCommands::checkVersion);
    connect(dialog, &SettingsDialog::closedWith, this, &WindowOptions::apply);
    dialog->show();
    return dialog;
}

void WindowOptions::apply(const SettingsChange &change)
{
    // The photos are drawn again at the width now allowed.
    m_pictures.show();
    if (change.stayOnTop) {
        applyStayOnTop();
    }
    if (change.buttonsWithText) {
        showButtonCaptions();
    }
    if (change.placement) {
        m_partsList.place();
    }
}

void WindowOptions::applyStayOnTop()
{
    // The main window and the parts-list dock follow the same stored setting, so one change
    // reaches both.
    setStaysOnTop(m_window, m_session.mainWindowSettings().stayOnTop);
    m_partsList.applyStayOnTop();
}

void WindowOptions::showButtonCaptions()
{
    const bool withText = m_session.mainWindowSettings().buttonsWithText;
    // The tool bars are found at call time, so every bar under the main window that exists when
    // this runs is included.
    for (QToolBar *bar : m_window.findChildren<QToolBar *>()) {
        showToolBarCaptions(*bar, withText);
    }
    m_partsList.showButtonCaptions(withText);
}

} // namespace partscope
