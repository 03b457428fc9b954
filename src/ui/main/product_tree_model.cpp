/*
 * Exposes the product tree as a one-column Qt item model, with each index's internal id being the
 * node's position in the tree, so every lookup goes straight to that node. A parent is found from
 * the node's parent link, and its row comes from a search of its siblings. depth counts the same
 * links to pick a node's look. Check boxes appear only on nodes that carry a checked value, and a
 * toggle is sent out as a signal instead of being written into the tree. reset and namesChanged
 * let the owner refresh views after a rebuild or a renaming.
 */
#include "product_tree_model.h"

#include "catalogue/product_tree.h"
#include "presentation/colour_legend.h"
#include "presentation/colours.h"

#include <QFont>

namespace partscope {

ProductTreeModel::ProductTreeModel(const ProductTree &tree, QObject *parent) : QAbstractItemModel(parent), m_tree(tree)
{
}

// A valid parent's rows are its children in order; an invalid parent's rows are the tree's
// top-level list. Any column but 0, a negative row or a row past the end gives an invalid index.
// Example: row 2 under a parent with children {7, 9, 12} gives an index whose internal id is 12.
QModelIndex ProductTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0) {
        return {};
    }
    if (!parent.isValid()) {
        const auto top = m_tree.topLevel();
        return row < static_cast<int>(top.size()) ? createIndex(row, 0, quintptr(top[static_cast<std::size_t>(row)]))
                                                  : QModelIndex();
    }
    const TreeNode &node = m_tree.node(nodeIndex(parent));
    return row < static_cast<int>(node.children.size())
               ? createIndex(row, 0, quintptr(node.children[static_cast<std::size_t>(row)]))
               : QModelIndex();
}

// Finds a node's row by a linear search of its siblings, so the cost grows with the sibling count.
// A number out of range, including the -1 parent of a top-level node, gives an invalid index, and
// that is how parent() reports the root.
QModelIndex ProductTreeModel::indexOfNode(int node) const
{
    if (node < 0 || node >= m_tree.count()) {
        return {};
    }
    const int parentNode = m_tree.node(node).parent;
    // A negative parent marks a top-level node, whose row is its place in topLevel().
    const auto siblings = parentNode < 0 ? m_tree.topLevel() : std::span<const int>(m_tree.node(parentNode).children);
    const auto it = std::find(siblings.begin(), siblings.end(), node);
    return it == siblings.end() ? QModelIndex()
                                : createIndex(static_cast<int>(it - siblings.begin()), 0, quintptr(node));
}

QModelIndex ProductTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid()) {
        return {};
    }
    return indexOfNode(m_tree.node(nodeIndex(child)).parent);
}

int ProductTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid()) {
        return static_cast<int>(m_tree.topLevel().size());
    }
    return static_cast<int>(m_tree.node(nodeIndex(parent)).children.size());
}

int ProductTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

// Counts parent links up to the root: a top-level node has depth 0 and its child has depth 1. The
// chain is walked again on every font or colour query.
int ProductTreeModel::depth(int node) const
{
    int d = 0;
    for (int p = m_tree.node(node).parent; p >= 0; p = m_tree.node(p).parent) {
        ++d;
    }
    return d;
}

QVariant ProductTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    const TreeNode &node = m_tree.node(nodeIndex(index));
    const bool leaf = node.children.empty();
    switch (role) {
    case Qt::DisplayRole:
        return node.name;
    case Qt::FontRole:
    case Qt::ForegroundRole: {
        // Font and colour share one look, built from the depth, whether the node has children and
        // its quick-delivery flag. A look without a text colour yields an empty variant, so the
        // view keeps its default colour.
        const TreeNodeLook look = treeNodeLook(depth(nodeIndex(index)), leaf, node.quickDelivery);
        if (role == Qt::ForegroundRole) {
            return look.textColour ? QVariant(fromWindowsColour(*look.textColour)) : QVariant();
        }
        QFont font;
        font.setBold(look.bold);
        font.setItalic(look.italic);
        return font;
    }
    case Qt::CheckStateRole:
        // checked is optional; a node without a value has no box and returns nothing for this
        // role.
        if (node.checked) {
            return *node.checked ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags ProductTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_tree.node(nodeIndex(index)).checked) {
        f |= Qt::ItemIsUserCheckable;
    }
    return f;
}

bool ProductTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only check-state edits on nodes that carry a checked value are accepted, and this model
    // writes nothing into the node itself.
    if (!index.isValid() || role != Qt::CheckStateRole || !m_tree.node(nodeIndex(index)).checked) {
        return false;
    }
    // The check box stands for a setting; the window rebuilds list and tree, which sets the box.
    Q_EMIT checkToggled(m_tree.node(nodeIndex(index)).nodeId, value.toInt() == Qt::Checked);
    return true;
}

void ProductTreeModel::reset()
{
    // The empty begin/end pair makes views drop every index and re-read the tree, which must
    // already hold its new shape. Expansion is lost, so callers restore it themselves.
    beginResetModel();
    endResetModel();
}

void ProductTreeModel::namesChanged()
{
    // Names change in place; the structure and so the expansion stay.
    std::vector<QModelIndex> stack;
    // Walks every node depth-first with an explicit stack and sends one dataChanged per node, for
    // the display role only.
    for (int row = 0; row < rowCount(); ++row) {
        stack.push_back(index(row, 0));
    }
    while (!stack.empty()) {
        const QModelIndex i = stack.back();
        stack.pop_back();
        Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
        for (int row = 0; row < rowCount(i); ++row) {
            stack.push_back(index(row, 0, i));
        }
    }
}

} // namespace partscope
