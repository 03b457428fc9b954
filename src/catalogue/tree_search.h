#pragma once

#include <QString>

#include <vector>

namespace partscope {

class ProductTree;

// The tree search box: a node stays visible when its upper-cased name contains the trimmed,
// upper-cased text, or when any of its descendants does. Empty text shows every node.
// Whatever the text, the nodes with a check box (settings) stay, and so does the node that
// filters the list (keptNodeIndex, -1 for none) with its ancestors: the tree always shows why the
// list shows what it does. Returns one flag per node index of the tree.
std::vector<bool> treeSearchVisibility(const ProductTree &tree, const QString &text, int keptNodeIndex = -1);

} // namespace partscope
