/*
 * Turns the core's menu entries into a Qt pop-up menu and helps views place and decode such menus.
 * fill walks the entries recursively, submenus included. It stores each command's number in the
 * action's data and its argument in a dynamic property, and connects the action so it calls the
 * handler with copies of both. menuCommandOf reads the data back. createContextMenu makes the menu
 * delete itself once it hides.
 */
#include "context_menu.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QMenu>

namespace partscope {

namespace {

// Name of the dynamic property that carries each command action's argument.
constexpr const char *kArgumentProperty = "menuArgument";

void fill(QMenu *menu, const std::vector<MenuEntry> &entries, const QString &laterHint, const MenuCommandHandler &run)
{
    menu->setToolTipsVisible(true);
    for (const MenuEntry &e : entries) {
        // Pack texts are plain; an ampersand in them is no mnemonic.
        const QString text = QString(e.text).replace(QLatin1Char('&'), QStringLiteral("&&"));
        switch (e.kind) {
        case MenuEntry::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuEntry::Kind::Heading:
            menu->addSection(text);
            break;
        case MenuEntry::Kind::Submenu: {
            QMenu *submenu = menu->addMenu(text);
            // A disabled submenu is still filled with its entries.
            submenu->setEnabled(e.enabled);
            fill(submenu, e.entries, laterHint, run);
            break;
        }
        case MenuEntry::Kind::Command: {
            QAction *action = menu->addAction(text);
            action->setData(static_cast<int>(e.command));
            action->setProperty(kArgumentProperty, e.argument);
            action->setEnabled(e.enabled);
            if (e.later) {
                action->setToolTip(laterHint);
            }
            // command and argument are copied into locals so the lambda holds plain values rather
            // than a reference into entries, which may be gone by the time the action is
            // triggered. The connection's context is the menu, so it ends with the menu.
            const MenuCommand command = e.command;
            const int argument = e.argument;
            QObject::connect(action, &QAction::triggered, menu, [run, command, argument] { run(command, argument); });
            break;
        }
        }
    }
}

} // namespace

QMenu *createContextMenu(const std::vector<MenuEntry> &entries, const QString &laterHint, QWidget *parent,
                         const MenuCommandHandler &run)
{
    auto *menu = new QMenu(parent);
    fill(menu, entries, laterHint, run);
    // Deleted after the chosen command has run.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    return menu;
}

QPoint contextMenuPosition(const QAbstractItemView &view, const QContextMenuEvent &event)
{
    // Any reason other than the keyboard, such as the mouse, opens the menu at the pointer.
    if (event.reason() != QContextMenuEvent::Keyboard) {
        return event.globalPos();
    }
    const QWidget *viewport = view.viewport();
    const QRect item = view.visualRect(view.currentIndex());
    // From the keyboard the menu opens at the current item's left edge, clamped to 0 when the item
    // is scrolled partly off to the left, and at its vertical middle. With no current item, or one
    // scrolled out of view, it opens at the viewport's top-left corner.
    if (item.isValid() && viewport->rect().intersects(item)) {
        return viewport->mapToGlobal(QPoint(qMax(0, item.left()), item.center().y()));
    }
    return viewport->mapToGlobal(QPoint(0, 0));
}

MenuCommand menuCommandOf(const QAction *action)
{
    bool ok = false;
    const int value = action ? action->data().toInt(&ok) : -1;
    // A null action, data that is not an integer, or a value outside 0 to kMenuCommandCount - 1
    // all give MenuCommand::Count. An action without data, for example, fails toInt and so gives
    // Count.
    return ok && value >= 0 && value < kMenuCommandCount ? static_cast<MenuCommand>(value) : MenuCommand::Count;
}

} // namespace partscope
