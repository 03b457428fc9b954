/*
 * Paints a list cell's type code with its marks beside it. The marks come from the model's
 * MarksRole as a list; with none, the base delegate paints the cell. Otherwise all mark widths are
 * measured first, and the style draws the item with its text elided to the room that is left. The
 * marks are then drawn one after another, inward from the trailing edge, each in its own colour
 * or, on a selected row, in the highlighted-text colour.
 */
#include "type_cell_delegate.h"

#include "ui/icons.h"
#include "ui/main/product_list_model.h"

#include <QApplication>
#include <QPainter>

#include <optional>
#include <utility>
#include <vector>

namespace partscope {

namespace {

constexpr int kEdgeGap = 3;
constexpr int kMarkGap = 4;

} // namespace

void TypeCellDelegate::paintContent(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const QVariantList values = index.data(ProductListModel::MarksRole).toList();
    if (values.isEmpty()) {
        ListCellDelegate::paintContent(painter, option, index);
        return;
    }
    const QFontMetrics metrics(option.font);
    // A stopwatch is square, as tall as the font's line height but never taller than the cell.
    const int iconSide = qMin(metrics.height(), option.rect.height());
    std::vector<std::pair<TypeCellMark, int>> marks; // with their widths
    // The total starts with the edge gap and adds each mark's width plus one mark gap. Two marks
    // of 20 and 30 pixels take 3 + 24 + 34 = 61.
    int marksWidth = kEdgeGap;
    for (const QVariant &value : values) {
        const auto mark = value.value<TypeCellMark>();
        const int width = mark.stopwatch ? iconSide : metrics.horizontalAdvance(mark.text);
        marksWidth += width + kMarkGap;
        marks.emplace_back(mark, width);
    }

    // The type code keeps to the room the marks leave.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // The text gets the cell width less the style's text margin on both sides and less the marks,
    // and never less than zero.
    const int room = qMax(0, cell.rect.width() - 2 * textMargin - marksWidth);
    cell.text = QFontMetrics(cell.font).elidedText(cell.text, cell.textElideMode, room);
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    // Outward from the trailing edge: the right one, or the left one in a right-to-left view.
    const bool rightToLeft = option.direction == Qt::RightToLeft;
    // On the selection's colour a mark takes the selected text's colour, as the type code does.
    std::optional<QColor> selectedColour;
    if (option.state & QStyle::State_Selected) {
        // The colour group follows the state: disabled wins over active, and an enabled cell in an
        // inactive window uses the inactive highlighted text.
        const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                                   : QPalette::Inactive;
        selectedColour = option.palette.color(group, QPalette::HighlightedText);
    }
    // The device's pixel ratio lets the stopwatch pixmap be made at the screen's density; it is 1
    // when the painter has no device.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Font and pen change only between save and restore, so the painter goes back to the caller as
    // it came.
    painter->save();
    painter->setFont(option.font);
    int edge = rightToLeft ? option.rect.left() + kEdgeGap : option.rect.right() - kEdgeGap;
    for (const auto &[mark, w] : marks) {
        const QRect box(rightToLeft ? edge : edge - w, option.rect.top(), w, option.rect.height());
        if (mark.stopwatch) {
            const QPoint corner(box.left(), box.top() + (box.height() - iconSide) / 2);
            painter->drawPixmap(corner, stopwatchMark(selectedColour.value_or(mark.colour), iconSide, ratio));
        } else {
            painter->setPen(selectedColour.value_or(mark.colour));
            painter->drawText(box, Qt::AlignVCenter | Qt::AlignHCenter, mark.text);
        }
        // Each mark moves the edge inward by its width and one gap. In a left-to-right cell whose
        // right edge is x 200, the edge starts at 197. A first mark 20 wide starts at 177, and the
        // edge moves to 173 for the next mark.
        edge += rightToLeft ? w + kMarkGap : -(w + kMarkGap);
    }
    painter->restore();
}

} // namespace partscope
