#pragma once

#include "ui/main/bidi_text_delegate.h"

namespace partscope {

// Draws the marks of a type cell (the stopwatch icon and product-filter captions) at its trailing
// edge, the first outermost; the type code is elided before it would run under them.
class TypeCellDelegate final : public BidiTextDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TypeCellDelegate)

public:
    using BidiTextDelegate::BidiTextDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace partscope
