#pragma once

#include "presentation/context_menus.h"

#include <QPoint>

#include <functional>
#include <vector>

class QAbstractItemView;
class QAction;
class QContextMenuEvent;
class QMenu;
class QWidget;

namespace partscope {

using MenuCommandHandler = std::function<void(MenuCommand command, int argument)>;

// A pop-up menu of the core's entries, deleted once it closes. Entries of features still to come
// carry laterHint as their tooltip; a chosen command goes to run.
QMenu *createContextMenu(const std::vector<MenuEntry> &entries, const QString &laterHint, QWidget *parent,
                         const MenuCommandHandler &run);

// Where a view's context menu opens: at the mouse, or, from the keyboard, at the current item.
QPoint contextMenuPosition(const QAbstractItemView &view, const QContextMenuEvent &event);

// The command an action of such a menu stands for; MenuCommand::Count for anything else.
MenuCommand menuCommandOf(const QAction *action);

} // namespace partscope
