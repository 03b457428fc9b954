#pragma once

#include <QToolBar>

#include <vector>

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
    // The rows chosen in the active list: inserting before or after one and exchanging it need
    // exactly one.
    void setChosenItems(const std::vector<int> &rows);

Q_SIGNALS:
    void windowToggled(bool shown);

private:
    Session &m_session;
    QAction *m_add = nullptr;
    QAction *m_show = nullptr;
    QAction *m_before = nullptr;
    QAction *m_after = nullptr;
    QAction *m_exchange = nullptr;
    int m_chosen = -1; // the one chosen item, -1 for none or several
};

} // namespace partscope
