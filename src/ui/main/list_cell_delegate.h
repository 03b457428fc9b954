#pragma once

#include "ui/main/bidi_text_delegate.h"

namespace partscope {

// A cell of the product list. The first column shown of an accessory's row is indented by the
// row's depth under the expanded product, the indent drawn as light bars, so that the children
// read as belonging to the row above them.
class ListCellDelegate : public BidiTextDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListCellDelegate)

public:
    // Pixels per level: a 4-pixel bar, then as much room.
    static constexpr int kBarWidth = 4;
    static constexpr int kLevelWidth = 2 * kBarWidth;

    using BidiTextDelegate::BidiTextDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const final;

protected:
    // The cell's content within what the indent leaves.
    virtual void paintContent(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

} // namespace partscope
