#pragma once

#include <QToolBar>

namespace partscope {

class Session;
struct QuickStartPlan;

// The quick-start buttons of "AdditionalSettings.txt": each runs its command with the shown
// product's values; a button appears only with a command (or hint) and its image beside the program.
// In staff mode the bar also holds the staff tools, whose menu enciphers extension files.
class QuickStartBar final : public QToolBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickStartBar)

public:
    explicit QuickStartBar(Session &session, QWidget *parent = nullptr);
    bool hasButtons() const { return m_buttons > 0 || m_staffTools; }

Q_SIGNALS:
    // A button asked for the program to close after it started its command.
    void closeRequested();

private:
    void run(int index);
    bool start(const QuickStartPlan &plan);
    void addStaffTools();
    void encipher(int command, const QString &caption);

    Session &m_session;
    int m_buttons = 0;
    bool m_staffTools = false;
};

} // namespace partscope
