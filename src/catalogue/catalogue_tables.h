#pragma once

#include "lookup_list.h"
#include "sales_region.h"

#include <QStringList>

#include <array>
#include <span>
#include <stdexcept>
#include <vector>

namespace partscope {

class ResourceSource;
struct PreparedRow;
struct PreparedSearchKeys;

// Product row r: 1 to the number of products; line 0 of a header-carrying column is its header.
using RowIndex = int;

enum class ProductColumn
{
    PartNo,
    Type,
    PackingUnit,
    SortType,
    Btn,
    Pic,
    Sym,
    Xyno,
    AccessoryLinks,
    TreeNode1,
    TreeNode2,
    TreeNode3,
    TreeNode4,
    TreeNode5,
};

// The catalogue as parallel columns: line r of every column describes product r.
struct ProductTable
{
    LookupList partNo;
    LookupList type;
    LookupList packingUnit;
    LookupList sortType;
    LookupList btn;
    LookupList pic;
    LookupList sym;
    LookupList xyno;
    LookupList accessoryLinks;
    std::array<LookupList, 5> treeNodes; // no header line: product r is line r - 1

    int productCount() const { return partNo.isEmpty() ? 0 : static_cast<int>(partNo.count() - 1); }
    const LookupList &column(ProductColumn c) const;
    QStringView value(ProductColumn c, RowIndex r) const;
};

// Allowed length range of an X-length product, all as catalogue text.
struct TXLengthInfo
{
    QString partNo;
    QString minimum;
    QString maximum;
    QString unit;
};

class MissingResourceError : public std::runtime_error
{
public:
    explicit MissingResourceError(const QString &name);
};

// Every embedded list, loaded in two groups: what the main window needs when it is created,
// and the rest at its first activation.
class CatalogueTables final
{
public:
    explicit CatalogueTables(const ResourceSource &source);

    // PARTNO_, the eight ARTICLES_ lists, then PROGRAMSTRINGS.
    void loadCreationGroup();
    // Every other list, in the fixed order; builds the X-length ranges and drops their four lists.
    void loadActivationGroup();
    // The price-user list is only needed during the first activation.
    void releasePriceUsers() { priceUsers.clear(); }

    bool creationGroupLoaded() const { return m_creationLoaded; }
    bool activationGroupLoaded() const { return m_activationLoaded; }
    // Names of the resources in the order they were read.
    const QStringList &loadLog() const { return m_loadLog; }

    // Designation of product row r in product-string language L (1 to 31); "XXX" for an unknown id.
    QString designation(RowIndex r, int languageL) const;

    // Search keys the build prepared from these very lists; nullptr when any list they derive from
    // was decoded here instead (no prepared file, or a resource that no longer matches it).
    const PreparedSearchKeys *preparedSearchKeys() const;
    // Parsed product rows the build prepared from these very lists; empty as above.
    std::span<const PreparedRow> preparedRows() const;

    const LookupList &articles(SalesRegion region) const;
    const LookupList &quickDelivery(SalesRegion region) const;

    ProductTable products;
    LookupList programStrings;
    LookupList bnnId;
    LookupList productStrings;
    LookupList treeNodeLines; // TREENODES_
    LookupList nodeNames;
    LookupList foxNodeIds;
    LookupList outdatedProducts;
    LookupList reliabilityDatasheets;
    LookupList idCodeToolPartNumbers;
    LookupList twoLineOrderCodes;
    LookupList orderCodeStarts;
    LookupList toolMarketPartNumbers;
    LookupList priceUsers;
    LookupList accessoryGroupIds;
    LookupList accessoryGroupTexts;
    LookupList accessoryLinkTable;
    std::vector<TXLengthInfo> xLengths;

    // Every catalogue resource name, product columns first.
    static const QStringList &resourceNames();

private:
    LookupList load(const QString &name);

    const ResourceSource &m_source;
    std::array<LookupList, 8> m_articles;
    std::array<LookupList, 8> m_quickDelivery;
    QStringList m_loadLog;
    bool m_creationLoaded = false;
    bool m_activationLoaded = false;
};

} // namespace partscope
