/*
 * Draws a product-list cell, and for a row below the top level it first indents the column the
 * view shows first. The indent is filled with the row's background, then one bar is drawn per
 * level. The narrowed cell is then handed to paintContent, which subclasses may override and which
 * here falls back to the base delegate.
 */
#include "list_cell_delegate.h"

#include "presentation/colours.h"
#include "ui/main/product_list_model.h"

#include <QHeaderView>
#include <QPainter>
#include <QTreeView>

namespace partscope {

void ListCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int depth = index.data(ProductListModel::DepthRole).toInt();
    const auto *view = qobject_cast<const QTreeView *>(option.widget);
    // Rows at depth zero, cells outside a tree view and every column except the one at visual
    // position 0 are drawn unchanged. Because the header's visual index is used, a moved column is
    // indented only while it is shown first.
    if (depth <= 0 || !view || view->header()->visualIndex(index.column()) != 0) {
        paintContent(painter, option, index);
        return;
    }
    // The indent is capped at the cell width. For example, depth 3 asks for 24 pixels, but a
    // 20-pixel cell gets only 20.
    const int indent = std::min(depth * kLevelWidth, option.rect.width());
    const bool rightToLeft = option.direction == Qt::RightToLeft;
    // In right-to-left layout the indent sits against the cell's right edge instead of its left.
    const QRect room = rightToLeft
                           ? QRect(option.rect.right() - indent + 1, option.rect.top(), indent, option.rect.height())
                           : QRect(option.rect.left(), option.rect.top(), indent, option.rect.height());
    painter->save();
    const QVariant background = index.data(Qt::BackgroundRole);
    painter->fillRect(room, background.canConvert<QColor>() ? background.value<QColor>()
                                                            : option.palette.color(QPalette::Base));
    const QColor bar = fromWindowsColour(ListColour::ChildRowBar);
    for (int level = 0; level < depth; ++level) {
        const int offset = level * kLevelWidth;
        // Levels whose bar would overrun the capped indent stop the loop. With an 18-pixel indent,
        // bars at offsets 0 and 8 are drawn, and the one at 16 (16 + 4 > 18) is not.
        if (offset + kBarWidth > indent) {
            break;
        }
        const int x = rightToLeft ? room.right() + 1 - offset - kBarWidth : room.left() + offset;
        painter->fillRect(QRect(x, room.top(), kBarWidth, room.height()), bar);
    }
    // The painter is restored before the content is painted, so the base delegate starts from the
    // caller's painter state.
    painter->restore();
    QStyleOptionViewItem rest = option;
    if (rightToLeft) {
        rest.rect.setRight(option.rect.right() - indent);
    } else {
        rest.rect.setLeft(option.rect.left() + indent);
    }
    paintContent(painter, rest, index);
}

void ListCellDelegate::paintContent(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    BidiTextDelegate::paint(painter, option, index);
}

} // namespace partscope
