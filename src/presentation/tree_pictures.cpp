/*
 * Finds, for tree nodes, a product row whose picture can stand for the node in the tree's pop-up,
 * and sizes that pop-up. TreeNodeProducts::update must run before treePictureTiles, which reads
 * its map through firstRow and asks the hasPicture callback about each candidate part number. The
 * map is rebuilt only when the list's revision changes.
 */
#include "tree_pictures.h"

#include "catalogue/product_list.h"
#include "catalogue/product_tree.h"

#include <QStringList>

#include <algorithm>

namespace partscope {

namespace {

// Catalogue nodes have ids below those of filters, additional groups and phased-out products.
constexpr int kFirstNonCatalogueNode = 8000;

} // namespace

void TreeNodeProducts::update(const ProductList &list)
{
    // An empty map never counts as current, so a list with no qualifying rows is walked again on
    // every call.
    if (m_revision == list.revision() && !m_first.isEmpty()) {
        return;
    }
    m_revision = list.revision();
    m_first.clear();
    for (const int id : list.displayOrder()) {
        if (!list.isTopLevelProduct(id)) {
            continue;
        }
        // Only the first three of the five node slots are indexed; zero or negative node ids mean
        // no node and are skipped.
        const std::array<std::int16_t, 5> nodes = list.treeNodesOf(id);
        for (int slot = 0; slot < 3; ++slot) {
            const int node = nodes[static_cast<std::size_t>(slot)];
            if (node <= 0) {
                continue;
            }
            auto it = m_first.find(node);
            if (it == m_first.end()) {
                it = m_first.insert(node, {-1, -1, -1});
            }
            int &first = (*it)[static_cast<std::size_t>(slot)];
            // Display order is walked once, so the id kept for a slot is the topmost row.
            if (first < 0) {
                first = id;
            }
        }
    }
}

int TreeNodeProducts::firstRow(int nodeId, int slot) const
{
    const auto it = m_first.constFind(nodeId);
    return it == m_first.cend() || slot < 0 || slot > 2 ? -1 : (*it)[static_cast<std::size_t>(slot)];
}

QString treeTileLabel(const TreeNode &node)
{
    const QStringList words = node.name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString last = words.isEmpty() ? QString() : words.constLast();
    return node.quickDelivery ? last + QStringLiteral(" ★") : last;
}

std::vector<TreePictureTile> treePictureTiles(const ProductTree &tree, const ProductList &list, int nodeIndex,
                                              const TreeNodeProducts &products,
                                              const std::function<bool(const QString &partNo)> &hasPicture)
{
    std::vector<TreePictureTile> tiles;
    if (nodeIndex < 0 || nodeIndex >= tree.count()) {
        return tiles;
    }
    const TreeNode &node = tree.node(nodeIndex);
    if (node.nodeId <= 0 || node.nodeId >= kFirstNonCatalogueNode) {
        return tiles;
    }
    const auto tileOf = [&](const TreeNode &n, int slots) {
        for (int slot = 0; slot < slots; ++slot) {
            const int id = products.firstRow(n.nodeId, slot);
            if (id < 0) {
                continue;
            }
            const QString partNo = list.partNoOf(id);
            // When the row found has no picture the node gets no tile; later slots are not tried.
            if (hasPicture(partNo)) {
                tiles.push_back({id, partNo, treeTileLabel(n), n.quickDelivery});
            }
            return; // the first product through the first slot that has one stands for the node
        }
    };
    // A node without children is tiled from its own slot-0 row only; children are tree indexes and
    // are not checked against the catalogue id range.
    if (node.children.empty()) {
        tileOf(node, 1);
        return tiles;
    }
    for (const int child : node.children) {
        tileOf(tree.node(child), 3);
    }
    return tiles;
}

double treePopupZoomFactor(int zoomPosition)
{
    // Linear in the position: 1 gives 0.15, and 12 gives (1100 / 11 + 50) / 100 * 0.3 = 0.45.
    return ((zoomPosition - 1) * 100.0 / 11.0 + 50.0) / 100.0 * 0.3;
}

int treePopupColumns(int availableWidth, int tileWidth)
{
    if (tileWidth <= 0) {
        return 1;
    }
    // Integer division floors: 700 / 200 gives 3 columns, while 1000 / 200 gives 5, which is held
    // to 4.
    return std::clamp(availableWidth / tileWidth, 1, 4);
}

} // namespace partscope
