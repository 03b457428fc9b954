#include "tree_search.h"

#include "catalogue/product_tree.h"

namespace partscope {

std::vector<bool> treeSearchVisibility(const ProductTree &tree, const QString &text, int keptNodeIndex)
{
    const QString filter = text.trimmed().toUpper();
    std::vector<bool> visible(static_cast<std::size_t>(tree.count()), filter.isEmpty());
    if (filter.isEmpty()) {
        return visible;
    }
    // Nodes come after their parents in build order, so one backward pass carries a match up
    // to every ancestor.
    for (int i = tree.count() - 1; i >= 0; --i) {
        const TreeNode &node = tree.node(i);
        if (node.checked.has_value() || i == keptNodeIndex || node.name.toUpper().contains(filter)) {
            visible[static_cast<std::size_t>(i)] = true;
        }
        if (visible[static_cast<std::size_t>(i)] && node.parent >= 0) {
            visible[static_cast<std::size_t>(node.parent)] = true;
        }
    }
    return visible;
}

} // namespace partscope
