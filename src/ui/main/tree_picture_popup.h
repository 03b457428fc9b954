#pragma once

#include <QFrame>
#include <QImage>

#include <vector>

class QGridLayout;

namespace partscope {

// The pictures beside the tree for the node under the mouse: one tile (picture and label) per
// product standing for the node or its children, in rows of up to four.
class TreePicturePopup final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TreePicturePopup)

public:
    struct Tile
    {
        QImage picture; // already scaled
        QString label;
        bool quickDelivery = false;
    };

    explicit TreePicturePopup(QWidget *parent);

    // Shows the tiles with their top-left corner at topLeft (in the parent's coordinates), in
    // columns per row, kept inside the parent.
    void showTiles(const std::vector<Tile> &tiles, int columns, QPoint topLeft);

private:
    QGridLayout *m_grid = nullptr;
};

} // namespace partscope
