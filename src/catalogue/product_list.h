#pragma once

#include "catalogue/list_columns.h"
#include "catalogue/product_record.h"
#include "catalogue/sales_region.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace partscope {

class CatalogueTables;
struct ExtensionInputs;
struct PreparedRow;
struct PreparedSearchKeys;

// Quick-delivery region 0 to 7 of a language pack, and the region whose LFP_ list it uses.
int quickDeliveryRegionForPack(int packIndex);
SalesRegion quickDeliveryListRegion(int quickDeliveryRegion);

struct ProductListOptions
{
    SalesRegion articleRegion = SalesRegion::Worldwide;
    int quickDeliveryRegion = 0;
    int productLanguage = 6; // L of the language pack
    QString packSizeLabel = QStringLiteral("Size of pack");
    bool outdatedProducts = false;
};

// Windows-style logical order: digit runs by numeric value, letters without regard to case.
int logicalCompare(QStringView a, QStringView b);

// The product list: one record per row. Records are addressed by a stable id (their index in
// storage); the display order is a permutation of the top-level ids and changes with sorting.
//
// A catalogue row stores only what the options decide (sort key, quick-delivery mark); its texts
// are read from the catalogue when its record is asked for, so the list stays small at any size
// of catalogue. Rows from extension files, and catalogue rows that extension files annotate,
// keep a full record. The catalogue tables must outlive the list built from them.
class ProductList final
{
public:
    // On failure the list is left empty and the exception passes on.
    void build(const CatalogueTables &tables, const ProductListOptions &options, const ExtensionInputs &inputs);

    int rowCount() const { return static_cast<int>(m_order.size()); }
    ProductRecord record(int id) const;
    // Cheaper than the whole record, for walks over every row.
    QString partNoOf(int id) const { return codeOf(id, false); }
    QString typeCodeOf(int id) const { return codeOf(id, true); }
    QString designationOf(int id) const;
    QString packingUnitOf(int id) const;
    bool isGroupHeader(int id) const;
    // Neither a group heading nor a child row: the rows searches look at.
    bool isTopLevelProduct(int id) const
    {
        const std::int32_t k = m_rows[static_cast<std::size_t>(id)].record;
        return k < 0 || (!m_records[static_cast<std::size_t>(k)].isGroupHeader &&
                         !m_records[static_cast<std::size_t>(k)].isChildProduct);
    }
    int idAt(int displayPosition) const { return m_order[static_cast<std::size_t>(displayPosition)]; }
    int displayPosition(int id) const { return m_position[static_cast<std::size_t>(id)]; }
    std::span<const int> displayOrder() const { return m_order; }

    // Rows with accessory links carry one empty placeholder child until they are expanded.
    bool hasPlaceholderChild(int id) const;
    std::span<const int> children(int id) const;
    // Expands a row: its children become, per group, a heading row (its type code the heading
    // text) followed by copies of the group's rows, or the group's own records, marked as
    // children. Earlier children go.
    struct ChildGroup
    {
        QString heading;
        std::vector<int> ids;
        std::vector<ProductRecord> records; // rows that are not (or not quite) in the list
    };
    void expand(int id, const std::vector<ChildGroup> &groups);
    // Rows of every kind, children included (ids are below this).
    int recordCount() const { return static_cast<int>(m_rows.size()); }

    // A new product-string language without a rebuild: every row with a designation id gets its
    // designation in language L; a pack-size annotation keeps its number under the new label.
    void redesignate(const CatalogueTables &tables, int productLanguage, const QString &packSizeLabel);

    // Stable sort of the top-level rows; column 1 ascending is the catalogue order.
    void sortBy(int column, bool ascending = true);
    // Change counters for derived indexes: contentRevision() changes when rows are rebuilt,
    // revision() whenever rows or their order change. Both are unique across lists.
    quint64 revision() const { return m_revision; }
    quint64 contentRevision() const { return m_contentRevision; }

    // Row visibility, as set by tree selections and list filters.
    bool isVisible(int id) const { return m_visible[static_cast<std::size_t>(id)]; }
    void setVisible(int id, bool visible);
    void showAll();
    // Top-level rows shown; no walk while nothing is hidden (every search shows all rows).
    int visibleRowCount() const;
    // Changes whenever a row's visibility changes, so views re-read only after a real change.
    quint64 visibilityRevision() const { return m_visibilityRevision; }

    // First record in display order, expanded children included, whose partNo equals the text
    // exactly; nullopt when none.
    std::optional<ProductRecord> findByPartNo(QStringView partNo) const;
    // The id of that record, -1 when none.
    int idByPartNo(QStringView partNo) const;
    bool IsValidPartNo(QStringView partNo) const { return idByPartNo(partNo) >= 0; }
    QString GetPUForPartNo(QStringView partNo) const;
    QString GetPICForPartNo(QStringView partNo) const;
    QString GetSIGForPartNo(QStringView partNo) const;
    QString GetSYMForPartNo(QStringView partNo) const;
    QString GetBTNForPartNo(QStringView partNo) const;
    QString GetBNNForPartNo(QStringView partNo) const;
    // The five tree nodes of a row, without building its record.
    std::array<std::int16_t, 5> treeNodesOf(int id) const;
    // First record in display order whose tree-node slot (0-4 treeNodes, 5-9 extraTreeNodes) is nodeId.
    std::optional<ProductRecord> GetListDataForTreeNode(int nodeId, int slot) const;
    // Slots 5-9: the additional tree nodes file places nodes on a product's first row. The row
    // keeps a full record from then on; the reference holds until the next call.
    ProductRecord &mutableRecord(int id);

    // Selection of the list view: the focused row and the selected rows (ids).
    int focusedId() const { return m_focusedId; }
    const std::vector<int> &selectedIds() const { return m_selected; }
    void selectOnly(int id)
    {
        m_selected.assign(1, id);
        m_focusedId = id;
    }
    // The view's selection as it stands: several rows and the focused one (which may be unselected).
    void select(std::span<const int> ids, int focusedId)
    {
        m_selected.assign(ids.begin(), ids.end());
        m_focusedId = focusedId;
    }
    void clearSelection() { m_selected.clear(); }
    void clearFocus() { m_focusedId = -1; }

    const ProductListOptions &options() const { return m_options; }
    bool outdatedShown() const { return m_options.outdatedProducts; }

    // Where a record comes from: product row r as r - 1, outdated line i as productCount + i,
    // -1 for rows from extension files. Equal sources always carry equal part numbers and type
    // codes, so indexes may keep what they derived from them across rebuilds.
    int sourceOf(int id) const { return m_rows[static_cast<std::size_t>(id)].source; }
    const void *sourceCatalogue() const { return m_cacheTables; }
    // The search keys the build prepared for those sources, when the catalogue was read with them.
    const PreparedSearchKeys *preparedSearchKeys() const;

    // Per catalogue row and outdated line, what does not depend on the options: shared texts
    // and parsed numbers, prepared once per catalogue and reused by every rebuild.
    struct RowCache;
    // The parsed numbers of every product row, as the build prepares them.
    static std::vector<PreparedRow> rowFacts(const CatalogueTables &tables);

private:
    struct StoredRow
    {
        std::int32_t source = -1; // as sourceOf
        std::int32_t sortKey = 0;
        std::int32_t record = -1;   // index in m_records when the row keeps a full record
        bool quickDelivery = false; // catalogue rows: in the quick-delivery list of the options
    };

    void buildRecords(const CatalogueTables &tables, const ProductListOptions &options, const ExtensionInputs &inputs);
    int addRecord(ProductRecord record, bool placeholderChild);
    int addCatalogueRow(const StoredRow &row, bool placeholderChild);
    ProductRecord catalogueRecord(const StoredRow &row) const;
    QString codeOf(int id, bool typeCode) const;
    QString designationText(int designation) const;
    // Designation of catalogue row `source` with its pack size in the options' words.
    QString catalogueDesignation(int source, QStringView packSize) const;
    const ProductRecord *storedRecord(int id) const;
    void clearRows();
    const RowCache &rowCache(const CatalogueTables &tables);
    static void prepareRowFacts(const CatalogueTables &tables, RowCache &cache);
    // Outdated lines are read when first listed; the cache then holds them.
    void prepareOutdatedLines(const CatalogueTables &tables);
    void resetOrder();
    void sortBySortKey(bool ascending);

    std::vector<StoredRow> m_rows;        // by id
    std::vector<ProductRecord> m_records; // full records of the rows that keep one
    std::vector<int> m_order;
    std::vector<int> m_position;
    std::vector<bool> m_visible;
    int m_hiddenRows = 0;
    quint64 m_visibilityRevision = 0;
    std::vector<bool> m_placeholder;
    QHash<int, std::vector<int>> m_children; // expanded rows only
    std::shared_ptr<RowCache> m_cache;
    const CatalogueTables *m_cacheTables = nullptr;
    std::vector<int> m_selected;
    int m_focusedId = -1;
    ProductListOptions m_options;
    quint64 m_revision = 0;
    quint64 m_contentRevision = 0;
};

// "00123" -> "123", "000" -> "0", "" -> "".
QString TrimLeadingZeros(QStringView text);

} // namespace partscope
