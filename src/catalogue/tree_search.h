#pragma once

#include <QString>

#include <vector>

namespace partscope {

class ProductTree;

// The tree search box: a node stays visible when its upper-cased name contains the trimmed,
// upper-cased text, or when any of its descendants does. Empty text shows every node.
// Returns one flag per node index of the tree.
std::vector<bool> treeSearchVisibility(const ProductTree &tree, const QString &text);

} // namespace partscope
