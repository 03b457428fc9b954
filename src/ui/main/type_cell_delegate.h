#pragma once

#include "ui/main/list_cell_delegate.h"

namespace partscope {

// Draws the marks of a type cell (the stopwatch icon and product-filter captions) at its trailing
// edge, the first outermost; the type code is elided before it would run under them.
class TypeCellDelegate final : public ListCellDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TypeCellDelegate)

public:
    using ListCellDelegate::ListCellDelegate;

protected:
    void paintContent(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace partscope
