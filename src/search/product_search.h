#pragma once

#include "search/search_fields.h"
#include "search/search_index.h"

#include <QString>

#include <functional>

namespace partscope {

class CatalogueTables;
class ProductList;
class OrderIdResolver;
class ProductKeyLookup;
class LiveOrderCodeCheck;
struct ExtensionInputs;

// What a search found and what it writes back into the search fields.
struct SearchHit
{
    int id = -1; // record id, -1 when nothing was found
    bool setEditId1 = false;
    QString editId1;
    bool clearEditId2 = false;
    bool setEditX = false;
    QString editX;

    bool found() const { return id >= 0; }
    bool operator==(const SearchHit &) const = default;
};

// Effects of a search on the rest of the window; each is optional.
struct SearchHooks
{
    std::function<void()> resetTreeFilter;        // before a search from the input field
    std::function<void()> releaseFilterButtons;   // browse mode, before searching
    std::function<void()> switchOffColumnFilters; // after a hit
    std::function<void(bool refill)> refreshDetail;
    std::function<void()> restartHistoryTimer; // browse mode, after a hit
};

// The portal button of the search field (web tool portal of an order ID).
struct PortalButton
{
    bool visible = false;
    QString caption;
    int image = 0;
};

enum class ProductKeyOutcome
{
    NotAProductKey,
    Found,
    Unknown
};

// Finds products for typed or pasted identifiers and selects them in the product list.
class ProductSearch final
{
public:
    ProductSearch(ProductList &list, const CatalogueTables &tables, const ExtensionInputs &inputs);

    void setHooks(SearchHooks hooks) { m_hooks = std::move(hooks); }
    void setOnlineLookups(OrderIdResolver *orderIds, ProductKeyLookup *productKeys, LiveOrderCodeCheck *liveCheck);

    // The match rules alone: which row a text selects and which fields the search rewrites.
    SearchHit find(const QString &text, bool commit, bool refill, const SearchSettings &settings);

    // Finds and selects: browse mode (commit off) while typing, commit mode when a product is
    // chosen from elsewhere. Returns whether a row was selected.
    bool SelectProduct(const QString &text, bool commit, bool refill, SearchFields &fields,
                       const SearchSettings &settings);

    // The search the user starts from the first search field.
    struct InputOutcome
    {
        bool found = false;
        ProductKeyOutcome productKey = ProductKeyOutcome::NotAProductKey;
    };
    InputOutcome SearchFromInput(bool hidePortalButton, SearchFields &fields, const SearchSettings &settings);

    // The second search field's text after a prefix, when that field is shown and filled.
    static QString GetEditID2IfVisible(const SearchFields &fields, const QString &prefix);

    // What the last SelectProduct found and wrote.
    const SearchHit &lastHit() const { return m_lastHit; }
    const PortalButton &portalButton() const { return m_portal; }
    bool orderIdServiceFailed() const { return m_orderIdFailed; }

private:
    SearchHit findInteger(const QString &text, bool commit, bool refill);
    SearchHit findTypeCode(const QString &upper, bool commit, const SearchSettings &settings);
    SearchHit findXLength(const QString &compact);
    void apply(const SearchHit &hit, SearchFields &fields);

    ProductList &m_list;
    const CatalogueTables &m_tables;
    const ExtensionInputs &m_inputs;
    SearchIndex m_index;
    SearchHooks m_hooks;
    OrderIdResolver *m_orderIds = nullptr;
    ProductKeyLookup *m_productKeys = nullptr;
    LiveOrderCodeCheck *m_liveCheck = nullptr;
    PortalButton m_portal;
    SearchHit m_lastHit;
    bool m_orderIdFailed = false;
};

} // namespace partscope
