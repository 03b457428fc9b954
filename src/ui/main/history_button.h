#pragma once

#include <QToolButton>

class QAction;
class QMenu;

namespace partscope {

class Session;

// The search history on the search row ("ButtonHistory"): its drop-down menu offers the recorded
// products newest first, and its right-click menu deletes them all.
class HistoryButton final : public QToolButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryButton)

public:
    explicit HistoryButton(Session &session, QWidget *parent = nullptr);
    ~HistoryButton() override;

    QMenu *historyMenu() const { return m_historyMenu; }
    QMenu *deleteMenu() const { return m_deleteMenu; }
    // Narrow windows squeeze the button rather than grow for its caption.

private:
    void applyTexts();
    void rebuildMenu();

    Session &m_session;
    QMenu *m_historyMenu = nullptr;
    QMenu *m_deleteMenu = nullptr;
    QAction *m_deleteAll = nullptr;
};

} // namespace partscope
