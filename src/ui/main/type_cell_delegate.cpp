#include "type_cell_delegate.h"

#include "ui/main/product_list_model.h"

#include <QPainter>

namespace partscope {

void TypeCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QVariantList marks = index.data(ProductListModel::MarksRole).toList();
    if (marks.isEmpty()) {
        return;
    }
    painter->save();
    const QFontMetrics metrics(option.font);
    int right = option.rect.right() - 3;
    for (const QVariant &value : marks) {
        const auto mark = value.value<QPair<QString, QColor>>();
        const int w = metrics.horizontalAdvance(mark.first);
        painter->setPen(mark.second);
        painter->drawText(QRect(right - w, option.rect.top(), w, option.rect.height()), Qt::AlignVCenter, mark.first);
        right -= w + 4;
    }
    painter->restore();
}

} // namespace partscope
