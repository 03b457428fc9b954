/*
 * A white framed pop-up that lays picture tiles out in a grid and places itself inside its parent.
 * The constructor builds the empty grid and hides the frame. Each showTiles call first throws away
 * the previous tiles. It then builds one widget per tile, with the picture above the label and the
 * label in the quick-delivery colour when the tile asks for it. Finally it sizes the frame to its
 * contents, clamps the position into the parent, and shows and raises it.
 */
#include "tree_picture_popup.h"

#include "presentation/colours.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace partscope {

TreePicturePopup::TreePicturePopup(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TreePicturePopup"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(6, 6, 6, 6);
    m_grid->setSpacing(8);
    hide();
}

void TreePicturePopup::showTiles(const std::vector<Tile> &tiles, int columns, QPoint topLeft)
{
    // Each earlier tile widget is deleted together with its layout item, so repeated calls never
    // pile tiles up.
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString quickColour = fromWindowsColour(ListColour::QuickDeliveryMark).name();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        auto *tile = new QWidget(this);
        tile->setObjectName(QStringLiteral("TreePictureTile"));
        auto *layout = new QVBoxLayout(tile);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        auto *picture = new QLabel(tile);
        picture->setPixmap(QPixmap::fromImage(tiles[i].picture));
        picture->setAlignment(Qt::AlignCenter);
        auto *label = new QLabel(tile);
        label->setText(tiles[i].label);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        if (tiles[i].quickDelivery) {
            label->setStyleSheet(QStringLiteral("color: %1;").arg(quickColour));
        }
        layout->addWidget(picture);
        layout->addWidget(label);
        const int index = static_cast<int>(i);
        // Tiles fill rows first: with 4 columns, tile 5 lands at row 1, column 1 (5 / 4 = 1, 5 % 4
        // = 1).
        m_grid->addWidget(tile, index / columns, index % columns);
    }
    adjustSize();
    resize(sizeHint());
    // Inside the window: moved up and left as far as its size needs.
    const QWidget *area = parentWidget();
    // The frame is clamped into the parent. A 300-wide frame asked for at x 900 in a 1000-wide
    // parent moves to 700. The max keeps it at 0 when the frame is wider than the parent.
    const int x = std::max(0, std::min(topLeft.x(), area->width() - width()));
    const int y = std::max(0, std::min(topLeft.y(), area->height() - height()));
    move(x, y);
    show();
    raise();
}

} // namespace partscope
