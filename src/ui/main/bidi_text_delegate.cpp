#include "bidi_text_delegate.h"

#include <QStyle>

namespace partscope {

void BidiTextDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const Qt::LayoutDirection textDirection = option->text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // Check boxes and icons follow the view's direction, so only plain text cells are turned.
    constexpr auto besidesText = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if (option->text.isEmpty() || textDirection == option->direction || (option->features & besidesText)) {
        return;
    }
    option->displayAlignment = QStyle::visualAlignment(option->direction, option->displayAlignment) | Qt::AlignAbsolute;
    option->direction = textDirection;
}

} // namespace partscope
