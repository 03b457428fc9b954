#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

namespace partscope {

class ProductList;

// A node of the customer's added tree branch, in the form the tree build merges.
struct AdditionalTreeNode
{
    int id = 0;
    int parentId = 0;
    QString name;
    bool hasChildren = false;

    friend bool operator==(const AdditionalTreeNode &, const AdditionalTreeNode &) = default;
};

// The content of "AdditionalTreeNodes.txt" (already deciphered), ready for the tree build.
struct AdditionalTreeNodesFile
{
    static constexpr std::uint32_t kDefaultColor = 16748574; // $00FF901E

    // File order: the top node 8000 first, then node 8000 + i for line i of section TreeNodes.
    // A line that cannot be read is kept as a node with id 0, parent 0 and the name "ERROR", so
    // the ids of the lines after it do not shift.
    std::vector<AdditionalTreeNode> nodes;
    // Node id and the part numbers of the section named like the node's outline, in file order.
    std::vector<std::pair<int, QStringList>> partNumbers;
    std::uint32_t color = kDefaultColor; // section Settings, key Color
};

// Lines of the file as read, any line ends removed. Section names ignore case; lines are trimmed;
// empty lines and ";" comments are skipped.
AdditionalTreeNodesFile parseAdditionalTreeNodes(const QStringList &lines);

// One node placed on a product row: extraTreeNodes[slot] = nodeId.
struct ExtraTreeNodeSlot
{
    int recordId = 0;
    int slot = 0; // 0 to 4
    std::int16_t nodeId = 0;

    friend bool operator==(const ExtraTreeNodeSlot &, const ExtraTreeNodeSlot &) = default;
};

// Each listed part number's first top-level row in display order takes the node in its first free
// extraTreeNodes slot; a row whose five slots are taken does not take it. Rows not listed are
// untouched. Pure: the list is read, not changed.
std::vector<ExtraTreeNodeSlot> planExtraTreeNodeSlots(const AdditionalTreeNodesFile &file, const ProductList &list);
void applyExtraTreeNodeSlots(ProductList &list, const std::vector<ExtraTreeNodeSlot> &slots);

} // namespace partscope
