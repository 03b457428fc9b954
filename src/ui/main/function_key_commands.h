#pragma once

#include <QObject>

class QToolButton;
class QWidget;

namespace partscope {

class FunctionKeyMenu;
class ProductCommands;
class Session;

// F1 … F12 for the main window: the menu of their bindings on a tool button, its captions from the
// window's commands, and what each bound entry runs. Entries of features still to come are greyed.
class FunctionKeyCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FunctionKeyCommands)

public:
    FunctionKeyCommands(Session &session, QWidget &window, ProductCommands &commands);
    ~FunctionKeyCommands() override;

    QToolButton *button() const { return m_button; }
    // Once, at the end of the first activation: the entries in the language of that moment.
    void build();

    static bool available(int tag);
    void run(int tag);

private:
    Session &m_session;
    QWidget &m_window;
    ProductCommands &m_commands;
    FunctionKeyMenu *m_menu = nullptr;
    QToolButton *m_button = nullptr;
};

} // namespace partscope
