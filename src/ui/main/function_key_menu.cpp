#include "function_key_menu.h"

#include "shell/session.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace partscope {

namespace {

// A key cap with the key's name: a bound key's caption names its action, not its key.
QIcon keyCapIcon(int key, const QPalette &palette)
{
    constexpr int side = 32;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.color(QPalette::WindowText), 1.5));
    painter.setBrush(palette.color(QPalette::Base));
    painter.drawRoundedRect(QRectF(1.5, 1.5, side - 3, side - 3), 5, 5);
    QFont font = painter.font();
    font.setPixelSize(key < 10 ? 14 : 12);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("F%1").arg(key));
    painter.end();
    return QIcon(pixmap);
}

// A window of the program's own widgets, not one another component made in this process.
bool isProgramWindow(const QWindow *window)
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    return std::any_of(widgets.cbegin(), widgets.cend(),
                       [window](const QWidget *widget) { return widget->windowHandle() == window; });
}

} // namespace

FunctionKeyMenu::FunctionKeyMenu(Session &session, Available available, Run run, QObject *parent)
    : QObject(parent), m_session(session), m_available(std::move(available)), m_run(std::move(run)),
      m_menu(std::make_unique<QMenu>())
{
    m_menu->setObjectName(QStringLiteral("PopupMenuActionOnF"));
    for (int key = 1; key <= kFunctionKeyCount; ++key) {
        QMenu *keyMenu = m_menu->addMenu(keyCapIcon(key, m_menu->palette()), QStringLiteral("F%1").arg(key));
        keyMenu->setObjectName(QStringLiteral("F%1").arg(key));
        m_keyMenus[static_cast<std::size_t>(key - 1)] = keyMenu;
        if (key == 4 || key == 8) {
            m_menu->addSeparator();
        }
    }
    // The keys work in every window of the program, whichever widget has the focus, so they are
    // watched where every event passes.
    qApp->installEventFilter(this);
}

FunctionKeyMenu::~FunctionKeyMenu()
{
    if (QCoreApplication *application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

bool FunctionKeyMenu::available(int tag) const
{
    return !m_available || m_available(tag);
}

void FunctionKeyMenu::build(const FunctionKeyCaptions &captions)
{
    if (m_built) {
        return;
    }
    m_built = true;
    m_bindings = FunctionKeyBindings(functionKeyGroups(captions));
    for (int key = 1; key <= kFunctionKeyCount; ++key) {
        m_bindings.setStoredTag(key, m_session.functionKeyTag(key));
        QMenu *keyMenu = m_keyMenus[static_cast<std::size_t>(key - 1)];
        // Exclusive: choosing an entry again keeps it chosen, and a key has one choice at most.
        auto *entries = new QActionGroup(keyMenu);
        entries->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        m_keyEntries[static_cast<std::size_t>(key - 1)] = entries;
        const auto addEntry = [this, key, entries](QMenu *menu, int tag, const QString &caption) {
            QAction *action = menu->addAction(caption);
            action->setCheckable(true);
            action->setData(tag);
            action->setActionGroup(entries);
            connect(action, &QAction::triggered, this, [this, key, tag] { choose(key, tag); });
            return action;
        };
        for (const FunctionKeyGroup &group : m_bindings.groups()) {
            if (group.tag == kNoActionEntryTag) {
                addEntry(keyMenu, kNoActionEntryTag, group.caption);
                continue;
            }
            QMenu *groupMenu = keyMenu->addMenu(group.caption);
            groupMenu->setEnabled(!group.entries.empty());
            for (const FunctionKeyEntry &entry : group.entries) {
                if (entry.separator) {
                    groupMenu->addSeparator();
                } else {
                    addEntry(groupMenu, entry.tag, entry.caption)->setEnabled(available(entry.tag));
                }
            }
        }
    }
    showChoices();
}

void FunctionKeyMenu::choose(int key, int tag)
{
    const int stored = tag == kNoActionEntryTag ? kNoFunctionKeyAction : tag;
    m_bindings.setStoredTag(key, stored);
    m_session.setFunctionKeyTag(key, stored);
    showChoices();
}

// The menu shows what the bindings say rather than what the click left checked.
void FunctionKeyMenu::showChoices()
{
    for (int key = 1; key <= kFunctionKeyCount; ++key) {
        const int bound = actionOf(m_bindings, key);
        const int checked = bound == kNoFunctionKeyAction ? kNoActionEntryTag : bound;
        for (QAction *action : m_keyEntries[static_cast<std::size_t>(key - 1)]->actions()) {
            action->setChecked(action->data().toInt() == checked);
        }
        m_keyMenus[static_cast<std::size_t>(key - 1)]->menuAction()->setText(m_bindings.caption(key));
    }
}

bool FunctionKeyMenu::eventFilter(QObject *watched, QEvent *event)
{
    // A key release passes here once for its window and once for every widget on its way up from
    // the focus widget; the window's pass is the one that comes exactly once. Auto-repeat brings a
    // release per repeat, so a held key repeats its action. The event always goes on.
    if (event->type() != QEvent::KeyRelease || !m_built || !watched->isWindowType()) {
        return false;
    }
    const int key = static_cast<const QKeyEvent *>(event)->key() - Qt::Key_F1 + 1;
    if (key < 1 || key > kFunctionKeyCount) {
        return false;
    }
    // A dialog or an open menu owns the keyboard; an action now would act behind it.
    if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) {
        return false;
    }
    if (isProgramWindow(static_cast<const QWindow *>(watched))) {
        keyReleased(key);
    }
    return false;
}

void FunctionKeyMenu::keyReleased(int key)
{
    const int tag = actionOf(m_bindings, key);
    if (tag == kNoFunctionKeyAction) {
        return;
    }
    // The action may open a dialog or rebuild the window in another language; it runs once the
    // key event has reached the widgets it is on its way to.
    QMetaObject::invokeMethod(
        this,
        [this, tag] {
            if (m_run && available(tag) && !switchesToCurrentLanguage(tag, m_session.language().pack)) {
                m_run(tag);
            }
        },
        Qt::QueuedConnection);
}

} // namespace partscope
