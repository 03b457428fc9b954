#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace partscope {

class ProductList;
class ProductTree;
struct TreeNode;

// For each tree node, the first product row in display order that hangs under it through tree
// slot 0, 1 or 2: the product whose picture stands for the node. Built in one walk over the list
// and again only when its rows or their order change.
class TreeNodeProducts final
{
public:
    void update(const ProductList &list);
    // The row id, -1 when no row hangs under the node through that slot.
    int firstRow(int nodeId, int slot) const;

private:
    quint64 m_revision = 0;
    QHash<int, std::array<int, 3>> m_first;
};

// One picture of the tree's pop-up: a product standing for a node, labelled with the node.
struct TreePictureTile
{
    int rowId = -1;
    QString partNo;
    QString label;              // the node name's last word, with " ★" for a quick-delivery node
    bool quickDelivery = false; // the label is written in the quick-delivery colour
    bool operator==(const TreePictureTile &) const = default;
};

// The tiles a hovered node shows: for a family (no children) its own product through slot 0;
// for a node with children one tile per child whose product (slot 0, else 1, else 2) has a
// picture. Nothing for nodes that are no catalogue nodes (ids from 8000 on).
std::vector<TreePictureTile> treePictureTiles(const ProductTree &tree, const ProductList &list, int nodeIndex,
                                              const TreeNodeProducts &products,
                                              const std::function<bool(const QString &partNo)> &hasPicture);

QString treeTileLabel(const TreeNode &node);

// The scale of the pop-up's pictures at a zoom position of the window (1 to 24, 12 by default):
// 0.45 at 12.
double treePopupZoomFactor(int zoomPosition);
// How many tiles stand side by side in a width: as many as fit, at least 1, at most 4.
int treePopupColumns(int availableWidth, int tileWidth);

} // namespace partscope
