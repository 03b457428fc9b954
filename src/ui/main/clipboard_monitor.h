#pragma once

#include "search/search_fields.h"

#include <QObject>

class QMenu;
class QTimer;
class QToolButton;
class QWidget;

namespace partscope {

class ProductCommands;
class Session;

// Clipboard monitoring and the action on Enter. A part number, type code, configuration code or
// order ID that another program copies is shown at once, the window draws attention as chosen and
// the chosen actions run, at most once a second however many copies arrive. Enter in a search field
// runs the Enter menu's actions. Both menus hang on tool buttons whose check marks are kept.
class ClipboardMonitor final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClipboardMonitor)

public:
    ClipboardMonitor(Session &session, QWidget &window, ProductCommands &commands);

    // ClipboardMonitoringOnOff and RET_Enabled, with their menus.
    QToolButton *clipboardButton() const { return m_clipboardButton; }
    QToolButton *enterButton() const { return m_enterButton; }
    // A change of the clipboard's text, as the listener hands it on (tests call it directly).
    void clipboardChanged();
    void enterPressed(const SearchFields &typed);

private:
    QMenu *buildClipboardMenu();
    QMenu *buildEnterMenu();
    void refreshButtons();

    Session &m_session;
    QWidget &m_window;
    ProductCommands &m_commands;
    QToolButton *m_clipboardButton = nullptr;
    QToolButton *m_enterButton = nullptr;
    bool m_armed = true;
    QTimer *m_rearm = nullptr;
};

} // namespace partscope
