#pragma once

#include "presentation/function_keys.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

class QActionGroup;
class QMenu;

namespace partscope {

class Session;

// The function-key menu of the main tool bar ("PopupMenuActionOnF") and the keys themselves: each
// of F1 … F12 gets the entries of every action it can be bound to, the choice is kept in the
// session, and releasing a bound key in any window of the program runs its action.
class FunctionKeyMenu final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FunctionKeyMenu)

public:
    // Whether this build carries out the action of a tag; the others are shown disabled and their
    // keys do nothing. Without one, every action is.
    using Available = std::function<bool(int tag)>;
    // Carries out the action of a tag. Language tags (100 + pack) come only for another pack than
    // the current one.
    using Run = std::function<void(int tag)>;

    FunctionKeyMenu(Session &session, Available available, Run run, QObject *parent = nullptr);
    ~FunctionKeyMenu() override;

    // The drop-down menu, for a tool button; it holds F1 … F12 from the start and their entries
    // once built.
    QMenu *menu() const { return m_menu.get(); }
    // The entries of every key in the texts of the current language, checked as the session keeps
    // the keys. Later calls change nothing: the entries stay as first built, like the captions of
    // the items they copy at that moment.
    void build(const FunctionKeyCaptions &captions);
    bool built() const { return m_built; }
    const FunctionKeyBindings &bindings() const { return m_bindings; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool available(int tag) const;
    void choose(int key, int tag);
    void showChoices();
    void keyReleased(int key);

    Session &m_session;
    Available m_available;
    Run m_run;
    std::unique_ptr<QMenu> m_menu;
    std::array<QMenu *, kFunctionKeyCount> m_keyMenus{};
    std::array<QActionGroup *, kFunctionKeyCount> m_keyEntries{};
    FunctionKeyBindings m_bindings;
    bool m_built = false;
};

} // namespace partscope
