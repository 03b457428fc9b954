#pragma once

#include "catalogue/additional_tree_nodes.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace partscope {

class CatalogueTables;
class ProductList;
struct ExtensionInputs;
struct ListFilters;

// Ids of the nodes that do not come from TREENODES_.
// NODENAMES holds the names of node line n in line n × kNodeNameLanguages + (M − 1).
inline constexpr qsizetype kNodeNameLanguages = 26;

namespace TreeNodeId {
inline constexpr int None = 0;
inline constexpr int AdditionalTop = 8000; // 8000 to 8499: "AdditionalTreeNodes.txt"
inline constexpr int AdditionalLast = 8499;
inline constexpr int CustomerKeys = 8500;
inline constexpr int FirstProductFilter = 8501; // 8501 to 8509: product filters 1 to 9
inline constexpr int LastProductFilter = 8509;
inline constexpr int FirstAdditionalGroup = 9000; // 9000 to 9008: additional-product groups 1 to 9
inline constexpr int LastAdditionalGroup = 9008;
inline constexpr int Outdated = 9999;
} // namespace TreeNodeId

struct TreeNode
{
    QString name;
    std::int32_t nodeId = 0;
    QString webKey;              // FOXNODEID line; empty for nodes that are not catalogue nodes
    bool quickDelivery = false;  // the region mask has the bit of the current quick-delivery region
    bool hasChildren = false;    // the flag of the data, not the count of children
    std::int32_t lineIndex = -1; // TREENODES_ line; -1 for nodes from extension files and settings
    int parent = -1;             // index into ProductTree::nodes(); -1 at top level
    std::vector<int> children;   // indexes, in display order
    std::optional<bool> checked; // the check box of 9999 and 9000 to 9008
};

// What the build needs besides the catalogue lists.
struct TreeExtras
{
    QString programVersion; // appended to the top node's name after a blank
    bool outdatedShown = false;
    QString outdatedCaption; // caption of the outdated-products check box; the name of node 9999
    std::vector<AdditionalTreeNode> additionalNodes; // empty when the file was not read
    const ExtensionInputs *extensions = nullptr;     // null: no extension files
};

// What a window does after a node was selected.
struct TreeSelection
{
    bool applied = false;    // false without a focused node; the list was not touched
    int visibleRows = 0;     // top-level rows made visible (the row counter's first number)
    int firstVisibleId = -1; // first visible top-level row in display order, -1 when none
    bool scrollToFirstVisible = false;
    bool webPageButtonShown = false;
    QString nodeName;
};

// Value of a two-character region mask: an invalid character repeats the previous digit's value
// (0 before the first), a missing second character counts as invalid. Hex in either case.
std::uint8_t regionMaskValue(QStringView mask);
// Bit position p (0 = most significant) belongs to quick-delivery region p; false for an empty mask.
bool regionMaskHasRegion(QStringView mask, int quickDeliveryRegion);

// The web-page button's hint: placeholder + " (" + shop caption + ")" + line break + quoted name.
QString treeNodeWebHint(QStringView searchPlaceholder, QStringView shopCaption, QStringView nodeName);

class ProductTree final
{
public:
    // Clears and rebuilds: catalogue nodes, the added branch, then the special top-level nodes.
    void build(const CatalogueTables &tables, int nodeNameLanguageM, int quickDeliveryRegion, const TreeExtras &extras);
    // A new node-name language: structure, order, flags and check boxes stay.
    void rename(const CatalogueTables &tables, int nodeNameLanguageM, const QString &programVersion,
                const QString &outdatedCaption);

    // Filters the list to the node (by the first node with that id) and writes row visibility.
    TreeSelection selectNode(int nodeId, ProductList &list, const ListFilters &filters,
                             const ExtensionInputs &inputs) const;
    TreeSelection selectNodeAt(int index, ProductList &list, const ListFilters &filters,
                               const ExtensionInputs &inputs) const;
    // No node: every row, or the rows that pass the active list filters.
    static TreeSelection selectWithoutNode(ProductList &list, const ListFilters &filters,
                                           const ExtensionInputs &inputs);

    // The shop page of a node: "/c/-id_pim" + key for a node with children, "/p/-id_" + key for a
    // leaf; empty for a node without web key.
    static QString webPageLink(const TreeNode &node, QStringView shopBase, QStringView countryPath,
                               QStringView campaignQ);

    int count() const { return static_cast<int>(m_nodes.size()); }
    const TreeNode &node(int index) const { return m_nodes[static_cast<std::size_t>(index)]; }
    std::span<const TreeNode> nodes() const { return m_nodes; }
    std::span<const int> topLevel() const { return m_topLevel; }
    // Index of the first built node with the id, -1 when none.
    int indexOfNode(int nodeId) const { return m_firstIndexOfId.value(nodeId, -1); }
    // The node and all its descendants, depth first in display order.
    std::vector<int> subtree(int index) const;
    int catalogueNodeCount() const;

private:
    int addNode(TreeNode node, int parentIndex);
    int addUnderParentId(TreeNode node, int parentId);

    std::vector<TreeNode> m_nodes; // in build order
    std::vector<int> m_topLevel;
    QHash<int, int> m_firstIndexOfId;
};

} // namespace partscope
