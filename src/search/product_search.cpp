/*
 * Finds the product row for typed, pasted or looked-up identifiers and selects it in the product
 * list. find brings SearchIndex up to date, applies the match rules and returns a SearchHit naming
 * the row and the field writes. SelectProduct selects that row, applies the writes and reports
 * SearchEffects for the caller. SearchFromInput first turns product keys and order IDs into
 * searchable text through the optional online lookups, then tries several selections and merges
 * their effects.
 */
#include "product_search.h"

#include "catalogue/catalogue_tables.h"
#include "catalogue/product_list.h"
#include "extensions/extension_inputs.h"
#include "search/online_lookups.h"
#include "search/text_rules.h"

namespace partscope {

namespace {

// Picks the smaller position, with -1 meaning none: earliest(-1, 5) is 5, earliest(3, 8) is 3,
// earliest(-1, -1) is -1.
int earliest(int a, int b)
{
    if (a < 0) {
        return b;
    }
    return b < 0 ? a : std::min(a, b);
}

} // namespace

ProductSearch::ProductSearch(ProductList &list, const CatalogueTables &tables, const ExtensionInputs &inputs)
    : m_list(list), m_tables(tables), m_inputs(inputs)
{
}

void ProductSearch::setOnlineLookups(OrderIdResolver *orderIds, ProductKeyLookup *productKeys,
                                     LiveOrderCodeCheck *liveCheck)
{
    m_orderIds = orderIds;
    m_productKeys = productKeys;
    m_liveCheck = liveCheck;
}

// An exact part number wins. Browse mode then accepts a part number starting with the text. Last,
// customer numbers starting with the text lead to the row of their type code, and the first such
// key in the list's order that has a row wins.
SearchHit ProductSearch::findInteger(const QString &text, bool commit, bool refill)
{
    SearchHit hit;
    int pos = m_index.firstEqual(SearchIndex::Key::PartNo, text);
    if (pos >= 0) {
        hit.id = m_list.idAt(pos);
        if (commit && !refill) {
            // Committing without a refill puts the row's type code into the first field and
            // empties the second. editX stays empty, so apply clears the X field.
            hit.setEditId1 = true;
            hit.editId1 = m_list.typeCodeOf(hit.id);
            hit.clearEditId2 = true;
        }
        if (commit) {
            hit.setEditX = true;
        }
        return hit;
    }
    if (!commit) {
        pos = m_index.firstWithPrefix(SearchIndex::Key::PartNo, text);
    }
    if (pos < 0 && m_inputs.customerKeys.ownKeyRows) {
        for (const CustomerKey &key : m_inputs.customerKeys.keys) {
            if (!key.typeCode.isEmpty() && key.customerNumber.startsWith(text)) {
                pos = m_index.firstEqual(SearchIndex::Key::TypeCode, key.typeCode);
                if (pos >= 0) {
                    break;
                }
            }
        }
    }
    if (pos >= 0) {
        hit.id = m_list.idAt(pos);
    }
    return hit;
}

// Browse mode matches prefixes, on the match-code key when the Matchcode setting is on. Commit
// mode matches exact codes only. The variant from decimalVariant is always compared exactly.
SearchHit ProductSearch::findTypeCode(const QString &upper, bool commit, const SearchSettings &settings)
{
    SearchHit hit;
    const QString variant = decimalVariant(upper);
    const SearchIndex::Key key =
        !commit && settings.matchcode ? SearchIndex::Key::TypeMatchCode : SearchIndex::Key::TypeCode;
    // The first row that satisfies any rule wins: an exact match later in the list does not beat
    // an earlier prefix match.
    const int direct = commit ? m_index.firstEqual(key, upper) : m_index.firstWithPrefix(key, upper);
    const int decimal = variant.isEmpty() ? -1 : m_index.firstEqual(key, variant);
    const int pos = earliest(direct, decimal);
    if (pos >= 0) {
        hit.id = m_list.idAt(pos);
        if (commit) {
            hit.setEditId1 = true;
            hit.editId1 = m_list.typeCodeOf(hit.id);
        }
    }
    return hit;
}

// Takes the first gap row in display order whose head and tail enclose a length. With head "AB"
// and tail "C", "AB25C" yields "25"; "AB025C" and "ABC" are skipped.
SearchHit ProductSearch::findXLength(const QString &compact)
{
    SearchHit hit;
    if (compact.startsWith(QLatin1String("BLOY125"))) {
        return hit; // this range is never completed from a typed length
    }
    for (const SearchIndex::GapRow &row : m_index.gapRows()) {
        const qsizetype lengthSize = compact.size() - row.head.size() - row.tail.size();
        if (lengthSize <= 0 || !compact.startsWith(row.head) || !compact.endsWith(row.tail)) {
            continue;
        }
        const QString length = compact.mid(row.head.size(), lengthSize);
        if (length.startsWith(QLatin1Char('0')) || !isIntegerText(length)) {
            continue;
        }
        // The hit fills the X field with the length and the first field with the row's type code
        // passed through insertLength with that length.
        hit.id = m_list.idAt(row.position);
        hit.setEditX = true;
        hit.editX = length;
        hit.setEditId1 = true;
        hit.editId1 = insertLength(m_list.typeCodeOf(hit.id), length);
        return hit;
    }
    return hit;
}

// Rules in order: part number or type code, then the match code of any type code on the compact
// text unless an excluded prefix applies, then in commit mode the X length. The index is updated
// first, so positions follow the list's current rows and order.
SearchHit ProductSearch::find(const QString &text, bool commit, bool refill, const SearchSettings &settings)
{
    m_index.rebuildIfNeeded(m_list);
    const QString stripped = stripSearchText(text);
    const QString upper = stripped.toUpper();

    SearchHit hit =
        isIntegerText(stripped) ? findInteger(stripped, commit, refill) : findTypeCode(upper, commit, settings);
    if (hit.found()) {
        return hit;
    }

    const QString compact = compactInput(stripped);
    const bool excluded = upper.contains(QLatin1String("TM-HXE")) || upper.startsWith(QLatin1String("LAWT")) ||
                          upper.startsWith(QLatin1String("ZORKE")) || upper.startsWith(QLatin1String("PZ-1/2-10"));
    if (!excluded && !compact.isEmpty()) {
        const int pos = m_index.firstEqual(SearchIndex::Key::MatchCodeOfType, compact);
        if (pos >= 0) {
            hit.id = m_list.idAt(pos);
            const QString type = m_list.typeCodeOf(hit.id);
            // The row's type code replaces the text only when committing and when it does not
            // already start with the typed upper-case text.
            if (commit && !type.startsWith(upper)) {
                hit.setEditId1 = true;
                hit.editId1 = type;
            }
            return hit;
        }
    }
    if (commit) {
        hit = findXLength(compact);
    }
    return hit;
}

// Records the hit as the last hit, as SelectProduct does. On false, the list and the fields stay
// unchanged.
bool ProductSearch::selectLength(const QString &text, SearchFields &fields, SearchEffects &effects)
{
    m_index.rebuildIfNeeded(m_list);
    SearchHit hit = findXLength(compactInput(stripSearchText(text)));
    if (!hit.found()) {
        return false;
    }
    // The typed text stays as it is; only the length is taken from it.
    hit.setEditId1 = false;
    m_lastHit = hit;
    m_list.selectOnly(hit.id);
    apply(hit, fields);
    effects.columnFiltersOff = true;
    effects.restartHistoryTimer = true;
    return true;
}

void ProductSearch::apply(const SearchHit &hit, SearchFields &fields)
{
    if (hit.setEditId1) {
        fields.editId1 = hit.editId1;
    }
    if (hit.clearEditId2) {
        fields.editId2.clear();
    }
    if (hit.setEditX) {
        fields.editX = hit.editX;
    }
}

// Browse mode first shows all rows and drops selection and focus, so each search starts from the
// whole list; that state stays after a miss. In commit mode only a refill commit that misses
// clears selection and focus.
SelectOutcome ProductSearch::SelectProduct(const QString &text, bool commit, bool refill, SearchFields &fields,
                                           const SearchSettings &settings)
{
    SelectOutcome outcome;
    if (!commit) {
        outcome.effects.filterButtonsReleased = true;
        m_list.showAll();
        m_list.clearSelection();
        m_list.clearFocus();
    }
    const SearchHit hit = find(text, commit, refill, settings);
    m_lastHit = hit;
    if (!hit.found()) {
        if (commit && refill) {
            m_list.clearSelection();
            m_list.clearFocus();
        }
        return outcome;
    }
    outcome.found = true;
    m_list.selectOnly(hit.id);
    apply(hit, fields);
    outcome.effects.columnFiltersOff = true;
    if (commit) {
        outcome.effects.refreshDetail = true;
        outcome.effects.refill = refill;
        m_list.showAll();
    } else {
        outcome.effects.restartHistoryTimer = true;
    }
    return outcome;
}

// Combines effects of several selections by OR: a flag set by any of them stays set.
void SearchEffects::merge(const SearchEffects &other)
{
    treeSearchReset = treeSearchReset || other.treeSearchReset;
    filterButtonsReleased = filterButtonsReleased || other.filterButtonsReleased;
    columnFiltersOff = columnFiltersOff || other.columnFiltersOff;
    refreshDetail = refreshDetail || other.refreshDetail;
    refill = refill || other.refill;
    restartHistoryTimer = restartHistoryTimer || other.restartHistoryTimer;
}

// Example: visible with editId2 "X7" and prefix "\t" gives "\tX7". A hidden or empty field gives
// an empty string.
QString ProductSearch::GetEditID2IfVisible(const SearchFields &fields, const QString &prefix)
{
    return fields.editId2Visible && !fields.editId2.isEmpty() ? prefix + fields.editId2 : QString();
}

// Each attempt below is a browse-mode SelectProduct whose effects are merged into the outcome. The
// tree search reset is requested on every path.
ProductSearch::InputOutcome ProductSearch::SearchFromInput(bool hidePortalButton, SearchFields &fields,
                                                           const SearchSettings &settings)
{
    InputOutcome outcome;
    outcome.effects.treeSearchReset = true;
    auto select = [&](const QString &text) {
        const SelectOutcome selected = SelectProduct(text, false, false, fields, settings);
        outcome.effects.merge(selected.effects);
        return selected.found;
    };
    auto refresh = [&] { outcome.effects.refreshDetail = true; };
    auto liveCheck = [&](const QString &codes) {
        // Runs only when a checker is set and the text's first two characters are a listed
        // order-code start. Its codes replace both fields, then its part number is selected.
        if (!m_liveCheck || !m_tables.orderCodeStarts.contains(QStringView(codes).left(2))) {
            return false;
        }
        const auto result = m_liveCheck->check(codes);
        if (!result) {
            return false;
        }
        fields.editId1 = result->orderCode1;
        fields.editId2 = result->orderCode2;
        fields.editId2Visible = !result->orderCode2.isEmpty();
        return select(result->partNo);
    };

    // This branch returns in every case. An unknown key, or no lookup set, clears selection and
    // focus and requests no detail refresh.
    if (IsProductKey(fields.editId1)) {
        const QString key = fields.editId1.trimmed().toUpper();
        const auto answer = m_productKeys ? m_productKeys->lookup(key) : std::nullopt;
        if (!answer || answer->partNo.isEmpty()) {
            m_list.clearSelection();
            m_list.clearFocus();
            outcome.productKey = ProductKeyOutcome::Unknown;
            return outcome;
        }
        fields.editId1 = answer->inputKey1;
        fields.editId2 = answer->inputKey2;
        // A numeric first input key is searched as a part number. Otherwise both input keys,
        // joined by a tab, go to the live check, here regardless of the LiveIDSearch setting.
        if (isIntegerText(fields.editId1)) {
            outcome.found = select(fields.editId1);
        } else {
            const QString second = fields.editId2.isEmpty() ? QString() : QLatin1Char('\t') + fields.editId2;
            outcome.found = liveCheck(fields.editId1 + second);
        }
        refresh();
        outcome.productKey = ProductKeyOutcome::Found;
        return outcome;
    }

    // A failed resolution sets m_orderIdFailed, which skips this branch for every later call. An
    // answer without a part number leaves the fields as typed.
    if (IsOrderId(fields.editId1) && !m_orderIdFailed && m_orderIds) {
        const auto resolved = m_orderIds->ResolveOrderId(fields.editId1);
        if (!resolved) {
            m_orderIdFailed = true;
        } else if (!resolved->partNo.isEmpty()) {
            if (!resolved->orderCode1.isEmpty()) {
                fields.editId1 = resolved->orderCode1;
                fields.editId2 = resolved->orderCode2;
                fields.editId2Visible = !resolved->orderCode2.isEmpty();
            } else if (resolved->hubValue.isEmpty()) {
                // Without order codes or hub value, the portal button shows the order ID with
                // image 1 and the part number is selected at once. The call returns before the
                // hidePortalButton step and before the detail refresh.
                m_portal = {true, fields.editId1, 1};
                fields.editId1 = resolved->partNo;
                outcome.found = select(resolved->partNo);
                return outcome;
            } else {
                m_portal = {};
                fields.editId1 = resolved->partNo;
                const std::optional<ProductRecord> product = m_list.findByPartNo(resolved->partNo);
                if (product && product->marker == QLatin1String("X")) {
                    fields.editId1 = insertLength(product->typeCode, resolved->hubValue);
                }
                fields.editX = resolved->hubValue;
            }
        }
    }
    if (hidePortalButton) {
        m_portal.visible = false;
        m_portal.image = 0;
    }
    // Fallbacks in order: the text itself, its match code when Matchcode is on, an X length, then
    // the live check with the shown second field appended after a tab.
    outcome.found = select(fields.editId1);
    if (!outcome.found && settings.matchcode) {
        outcome.found = select(MatchCode(fields.editId1));
    }
    // A complete X-length code (typed, or written by the length field) leads back to its row and
    // length; browsing alone would lose it, as no type code starts with the filled-in gap.
    if (!outcome.found) {
        outcome.found = selectLength(fields.editId1, fields, outcome.effects);
    }
    if (!outcome.found && settings.liveIdSearch) {
        outcome.found = liveCheck(fields.editId1 + GetEditID2IfVisible(fields, QStringLiteral("\t")));
    }
    refresh();
    return outcome;
}

} // namespace partscope
