#pragma once

#include <QStyledItemDelegate>

namespace partscope {

// Lays a cell's text out in the text's own direction while the view's direction places it. In a
// right-to-left window a Latin designation or type code is elided at its end, instead of being
// cut there while the ellipsis lands in front of it.
class BidiTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BidiTextDelegate)

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace partscope
