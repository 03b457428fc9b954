#pragma once

#include <QStyledItemDelegate>

namespace partscope {

// Draws the marks of a type cell (the stopwatch and product-filter captions) at its right edge.
class TypeCellDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TypeCellDelegate)

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace partscope
