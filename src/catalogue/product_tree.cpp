/*
 * Builds the product tree from the catalogue's tree-node lines, from nodes added by extension
 * files and from special top-level nodes. It can rename the tree for another language and turn a
 * node selection into row visibility on a ProductList. Nodes live in a flat vector addressed by
 * index, and each one keeps its parent index and child indexes. The first index of each node id is
 * remembered, so later lines can hang under earlier ones. Selecting a catalogue node gathers the
 * ids of its subtree into a bit set and shows each listed row that carries one of them, combined
 * with the active list filters.
 */
#include "product_tree.h"

#include "catalogue/catalogue_tables.h"
#include "catalogue/list_filters.h"
#include "catalogue/product_list.h"
#include "extensions/extension_inputs.h"

#include <algorithm>

namespace partscope {

namespace {

// Returns -1 for any other character, and regionMaskValue reads that as a repeat of the previous
// digit.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    return -1;
}

// NODENAMES line n × 26 + (M − 1); a language outside the table reads nothing rather than throwing.
QString nodeName(const CatalogueTables &tables, qsizetype lineIndex, int languageM)
{
    const qsizetype line = lineIndex * kNodeNameLanguages + (languageM - 1);
    if (line < 0 || line >= tables.nodeNames.count()) {
        return {};
    }
    return tables.nodeNames.at(line);
}

QString withVersion(const QString &name, const QString &version)
{
    return name + QLatin1Char(' ') + version;
}

// The added branch, the key and filter nodes and the group nodes (9000 to 9010) are named by
// extension files, not by NODENAMES.
bool keepsNameOnRename(int id)
{
    return (id >= TreeNodeId::AdditionalTop && id <= TreeNodeId::LastProductFilter) ||
           (id >= TreeNodeId::FirstAdditionalGroup && id <= TreeNodeId::FirstAdditionalGroup + 10);
}

// Node ids as the product records hold them (signed 16 bits); 0 and below never match.
class NodeIdSet final
{
public:
    void insert(int id)
    {
        // Ids outside 1 to 0x7FFF are dropped, so every stored index falls inside the 0x8000-entry
        // table.
        if (id > 0 && id <= 0x7FFF) {
            m_bits[static_cast<std::size_t>(id)] = true;
        }
    }
    // Negative and zero record values are rejected before indexing.
    bool contains(std::int16_t id) const { return id > 0 && m_bits[static_cast<std::size_t>(id)]; }

private:
    // One flag for every possible positive id, so each record slot is checked in constant time.
    std::vector<bool> m_bits = std::vector<bool>(0x8000, false);
};

bool hangsUnder(const ProductRecord &record, const NodeIdSet &ids)
{
    // A match in any of the ten slots, the five tree nodes or the five extra ones, puts the record
    // under the selection.
    return std::any_of(record.treeNodes.begin(), record.treeNodes.end(),
                       [&](std::int16_t v) { return ids.contains(v); }) ||
           std::any_of(record.extraTreeNodes.begin(), record.extraTreeNodes.end(),
                       [&](std::int16_t v) { return ids.contains(v); });
}

} // namespace

std::uint8_t regionMaskValue(QStringView mask)
{
    // Reads the first two characters as hex, high digit first. A missing or non-hex character
    // repeats the previous digit, or 0 for the first. So "A" gives 0xAA, "3z" gives 0x33 and ""
    // gives 0.
    int value = 0;
    int previous = 0;
    for (qsizetype k = 0; k < 2; ++k) {
        int digit = k < mask.size() ? hexDigit(mask[k]) : -1;
        if (digit < 0) {
            digit = previous;
        }
        value = value * 16 + digit;
        previous = digit;
    }
    return static_cast<std::uint8_t>(value);
}

bool regionMaskHasRegion(QStringView mask, int quickDeliveryRegion)
{
    if (mask.isEmpty() || quickDeliveryRegion < 0 || quickDeliveryRegion > 7) {
        return false;
    }
    // Region 0 is the most significant bit. Mask "80" holds only region 0, and "01" holds only
    // region 7.
    return (regionMaskValue(mask) >> (7 - quickDeliveryRegion)) & 1;
}

QString treeNodeWebHint(QStringView searchPlaceholder, QStringView shopCaption, QStringView nodeName)
{
    // Gives the placeholder, the caption in parentheses, a line break, and then the node name in
    // double quotes.
    return searchPlaceholder.toString() + QStringLiteral(" (") + shopCaption + QStringLiteral(")\n\"") + nodeName +
           QLatin1Char('"');
}

int ProductTree::addNode(TreeNode node, int parentIndex)
{
    // The index is the position before the push. Nodes are only appended, so indexes stay valid.
    const int index = count();
    node.parent = parentIndex;
    // Child links are rebuilt from parent indexes as nodes arrive, so anything the caller left in
    // children is dropped.
    node.children.clear();
    // A duplicate id is still added as a node, but only its earliest index stays mapped.
    if (!m_firstIndexOfId.contains(node.nodeId)) {
        m_firstIndexOfId.insert(node.nodeId, index);
    }
    m_nodes.push_back(std::move(node));
    if (parentIndex < 0) {
        m_topLevel.push_back(index);
    } else {
        m_nodes[static_cast<std::size_t>(parentIndex)].children.push_back(index);
    }
    return index;
}

// A parent id of 0, or one not built yet, puts the node at top level.
int ProductTree::addUnderParentId(TreeNode node, int parentId)
{
    return addNode(std::move(node), parentId == 0 ? -1 : indexOfNode(parentId));
}

void ProductTree::build(const CatalogueTables &tables, int nodeNameLanguageM, int quickDeliveryRegion,
                        const TreeExtras &extras)
{
    m_nodes.clear();
    m_topLevel.clear();
    m_firstIndexOfId.clear();
    // Room for the catalogue lines, the added nodes and the special nodes appended after them.
    m_nodes.reserve(static_cast<std::size_t>(tables.treeNodeLines.count()) + extras.additionalNodes.size() + 20);

    for (qsizetype n = 0; n < tables.treeNodeLines.count(); ++n) {
        const QStringView line = tables.treeNodeLines.line(n);
        // Fields are id;parentId;flag. A missing or non-numeric field reads as 0, and a parent 0
        // puts the node at top level.
        const QList<QStringView> fields = line.split(QLatin1Char(';'));
        TreeNode node;
        node.nodeId = fields.value(0).toInt();
        const int parentId = fields.value(1).toInt();
        const QStringView flag = fields.value(2);
        // "X" marks a node with children. Any other non-empty flag is a region mask deciding the
        // quick-delivery mark.
        if (flag == u"X") {
            node.hasChildren = true;
        } else if (!flag.isEmpty()) {
            node.quickDelivery = regionMaskHasRegion(flag, quickDeliveryRegion);
        }
        // Taken from the parallel list at the same line index; it stays empty when that list is
        // shorter.
        node.webKey = n < tables.foxNodeIds.count() ? tables.foxNodeIds.at(n) : QString();
        // rename uses this index to look the name up again in another language.
        node.lineIndex = static_cast<std::int32_t>(n);
        node.name = nodeName(tables, n, nodeNameLanguageM);
        if (n == 0) {
            node.name = withVersion(node.name, extras.programVersion);
        }
        addUnderParentId(std::move(node), parentId);
    }

    // Added nodes come after all catalogue lines, so they can hang under any catalogue node.
    for (const AdditionalTreeNode &added : extras.additionalNodes) {
        TreeNode node;
        node.nodeId = added.id;
        node.name = added.name;
        node.hasChildren = added.hasChildren;
        addUnderParentId(std::move(node), added.parentId);
    }

    // Special nodes always go to top level; checked stays nullopt for nodes that have no check
    // state.
    auto addSpecial = [this](int id, const QString &name, std::optional<bool> checked = std::nullopt) {
        TreeNode node;
        node.nodeId = id;
        node.name = name;
        node.checked = checked;
        addNode(std::move(node), -1);
    };
    const ExtensionInputs none;
    // A null extensions pointer is handled as default-constructed inputs.
    const ExtensionInputs &inputs = extras.extensions ? *extras.extensions : none;
    if (inputs.customerKeys.panelShown && inputs.customerKeys.showInTree) {
        addSpecial(TreeNodeId::CustomerKeys, inputs.customerKeys.description);
    }
    for (std::size_t k = 0; k < inputs.filters.size(); ++k) {
        const ProductFilterInput &filter = inputs.filters[k];
        if (filter.buttonVisible && filter.showInTree) {
            // Filter k gets id FirstProductFilter + k, which selectNodeAt maps back to
            // filterFlags[k].
            addSpecial(TreeNodeId::FirstProductFilter + static_cast<int>(k), filter.description);
        }
    }
    // Added on every build, with its check state taken from whether outdated products are shown.
    addSpecial(TreeNodeId::Outdated, extras.outdatedCaption, extras.outdatedShown);
    const AdditionalProductsInput &additional = inputs.additionalProducts;
    if (additional.present && additional.showInTree) {
        for (std::size_t g = 0; g < additional.groupDescriptions.size(); ++g) {
            // Skipping an empty description keeps the numbering, so group g is always
            // FirstAdditionalGroup + g.
            if (!additional.groupDescriptions[g].isEmpty()) {
                addSpecial(TreeNodeId::FirstAdditionalGroup + static_cast<int>(g), additional.groupDescriptions[g],
                           additional.groupChecked[g]);
            }
        }
    }
}

void ProductTree::rename(const CatalogueTables &tables, int nodeNameLanguageM, const QString &programVersion,
                         const QString &outdatedCaption)
{
    for (TreeNode &node : m_nodes) {
        // Extension-named ids are skipped before the outdated check, and catalogue lines are
        // looked up last.
        if (keepsNameOnRename(node.nodeId)) {
            continue;
        }
        if (node.nodeId == TreeNodeId::Outdated) {
            node.name = outdatedCaption;
            continue;
        }
        // Nodes without a catalogue line (an unreadable line of the added branch) keep their name.
        if (node.lineIndex < 0) {
            continue;
        }
        node.name = nodeName(tables, node.lineIndex, nodeNameLanguageM);
        if (node.lineIndex == 0) {
            node.name = withVersion(node.name, programVersion);
        }
    }
}

std::vector<int> ProductTree::subtree(int index) const
{
    std::vector<int> out;
    if (index < 0 || index >= count()) {
        return out;
    }
    // Depth-first preorder with an explicit stack. Children are pushed in reverse, so the first
    // child is popped first; the result starts with index itself.
    std::vector<int> stack{index};
    while (!stack.empty()) {
        const int current = stack.back();
        stack.pop_back();
        out.push_back(current);
        const std::vector<int> &children = m_nodes[static_cast<std::size_t>(current)].children;
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return out;
}

int ProductTree::catalogueNodeCount() const
{
    return static_cast<int>(
        std::count_if(m_nodes.begin(), m_nodes.end(), [](const TreeNode &n) { return n.lineIndex >= 0; }));
}

namespace {

// Writes each top-level row's visibility and counts what a selection shows.
template <typename IsVisible> void showRows(ProductList &list, TreeSelection &result, IsVisible &&isVisible)
{
    // Walks only the display order and builds each row's record, so firstVisibleId is the first
    // match as displayed.
    for (const int row : list.displayOrder()) {
        const bool visible = isVisible(list.record(row));
        list.setVisible(row, visible);
        if (visible) {
            ++result.visibleRows;
            if (result.firstVisibleId < 0) {
                result.firstVisibleId = row;
            }
        }
    }
}

} // namespace

TreeSelection ProductTree::selectWithoutNode(ProductList &list, const ListFilters &filters,
                                             const ExtensionInputs &inputs)
{
    TreeSelection result;
    result.applied = true;
    // Compiled once per selection rather than once per row.
    const CompiledListFilters active(filters, inputs.customerKeys);
    if (active.anyActive()) {
        showRows(list, result, [&](const ProductRecord &r) { return active.passes(r); });
    } else {
        // With no active filter, every row is shown without building records, and the first
        // visible row is display position 0.
        list.showAll();
        result.visibleRows = list.rowCount();
        result.firstVisibleId = list.rowCount() > 0 ? list.idAt(0) : -1;
    }
    result.scrollToFirstVisible = true;
    return result;
}

TreeSelection ProductTree::selectNode(int nodeId, ProductList &list, const ListFilters &filters,
                                      const ExtensionInputs &inputs) const
{
    return selectNodeAt(indexOfNode(nodeId), list, filters, inputs);
}

TreeSelection ProductTree::selectNodeAt(int index, ProductList &list, const ListFilters &filters,
                                        const ExtensionInputs &inputs) const
{
    TreeSelection result;
    // An out-of-range index returns the default result and changes no row's visibility.
    if (index < 0 || index >= count()) {
        return result;
    }
    const TreeNode &node = m_nodes[static_cast<std::size_t>(index)];
    const int id = node.nodeId;
    // The None node acts like no selection but still reports its name.
    if (id == TreeNodeId::None) {
        result = selectWithoutNode(list, filters, inputs);
        result.nodeName = node.name;
        return result;
    }
    result.applied = true;
    result.nodeName = node.name;
    const CompiledListFilters active(filters, inputs.customerKeys);
    auto apply = [&](auto &&isVisible) { showRows(list, result, isVisible); };

    if (id == TreeNodeId::CustomerKeys) {
        const CustomerKeyMatcher keys(inputs.customerKeys);
        // Key rows carry "T" instead of "F" or "X" when the key file shows fast types.
        apply([&](const ProductRecord &r) {
            const bool keyRowKind = r.marker == u"F" || r.marker == u"X" || r.marker == u"T";
            return keys.partNoHasUntypedKey(r.partNo) || (keyRowKind && keys.isKeyTypeCode(r.typeCode));
        });
    } else if (id >= TreeNodeId::FirstProductFilter && id <= TreeNodeId::LastProductFilter) {
        const auto k = static_cast<std::size_t>(id - TreeNodeId::FirstProductFilter);
        // Customer-key and filter nodes test only their own criterion; only the catalogue branch
        // below also applies the list filters.
        apply([k](const ProductRecord &r) { return r.filterFlags[k]; });
    } else {
        NodeIdSet ids;
        // The node's own id and every descendant id, so rows under any sub-node are shown.
        for (const int i : subtree(index)) {
            ids.insert(m_nodes[static_cast<std::size_t>(i)].nodeId);
        }
        const bool filtered = active.anyActive();
        apply([&](const ProductRecord &r) { return hangsUnder(r, ids) && (!filtered || active.passes(r)); });
        // Nodes without a shop page (extension and settings nodes) get no button.
        result.webPageButtonShown = !node.webKey.isEmpty();
    }
    return result;
}

QString ProductTree::webPageLink(const TreeNode &node, QStringView shopBase, QStringView countryPath,
                                 QStringView campaignQ)
{
    if (node.webKey.isEmpty()) {
        return {};
    }
    // Nodes with children link to a category page and leaves to a product page. Web key 123 on a
    // leaf gives base + country + "/p/-id_123" + campaign.
    const QString path = node.hasChildren ? QStringLiteral("/c/-id_pim") : QStringLiteral("/p/-id_");
    return shopBase.toString() + countryPath + path + node.webKey + campaignQ;
}

} // namespace partscope
