#pragma once

#include <QToolBar>

class QAction;

namespace partscope {

class Session;

// The main window's parts-list buttons: add the selected products to the active list (captioned
// with its name), and show or hide the parts-list window (the list's name and count).
class PartsListBar final : public QToolBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartsListBar)

public:
    explicit PartsListBar(Session &session, QWidget *parent = nullptr);

    void showLists();
    void setWindowShown(bool shown);

Q_SIGNALS:
    void windowToggled(bool shown);

private:
    Session &m_session;
    QAction *m_add = nullptr;
    QAction *m_show = nullptr;
};

} // namespace partscope
