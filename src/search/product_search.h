#pragma once

#include "search/search_fields.h"
#include "search/search_index.h"

#include <QString>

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

// What a search asks of the rest of the program besides selecting a row; the caller applies it.
struct SearchEffects
{
    bool treeSearchReset = false;       // a search from the input field clears the tree search box
    bool filterButtonsReleased = false; // browse mode: the stopwatch and product-filter buttons are released
    bool columnFiltersOff = false;      // a hit switches off the column filters (type, designation, extensions)
    bool refreshDetail = false;         // commit mode after a hit
    bool refill = false;                // … and the detail refresh fills the search fields
    bool restartHistoryTimer = false;   // browse mode after a hit

    void merge(const SearchEffects &other);
    bool operator==(const SearchEffects &) const = default;
};

// A selection by text: whether a row was selected, and the effects to apply.
struct SelectOutcome
{
    bool found = false;
    SearchEffects effects;

    explicit operator bool() const { return found; }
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

    void setOnlineLookups(OrderIdResolver *orderIds, ProductKeyLookup *productKeys, LiveOrderCodeCheck *liveCheck);

    // The match rules alone: which row a text selects and which fields the search rewrites.
    SearchHit find(const QString &text, bool commit, bool refill, const SearchSettings &settings);

    // Finds and selects: browse mode (commit off) while typing, commit mode when a product is
    // chosen from elsewhere.
    SelectOutcome SelectProduct(const QString &text, bool commit, bool refill, SearchFields &fields,
                                const SearchSettings &settings);

    // The search the user starts from the first search field.
    struct InputOutcome
    {
        bool found = false;
        ProductKeyOutcome productKey = ProductKeyOutcome::NotAProductKey;
        SearchEffects effects;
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
    bool selectLength(const QString &text, SearchFields &fields, SearchEffects &effects);
    void apply(const SearchHit &hit, SearchFields &fields);

    ProductList &m_list;
    const CatalogueTables &m_tables;
    const ExtensionInputs &m_inputs;
    SearchIndex m_index;
    OrderIdResolver *m_orderIds = nullptr;
    ProductKeyLookup *m_productKeys = nullptr;
    LiveOrderCodeCheck *m_liveCheck = nullptr;
    PortalButton m_portal;
    SearchHit m_lastHit;
    bool m_orderIdFailed = false;
};

} // namespace partscope
