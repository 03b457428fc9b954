/*
 * Builds the product list the views show: catalogue product rows, optional outdated products,
 * additional products and customer-key rows, each addressed by an id into m_rows. A catalogue row
 * is kept as a compact StoredRow (source line, sort key, record index, quick-delivery flag), and
 * its ProductRecord is built on request from the catalogue lists and the RowCache of row facts.
 * Those facts are read from the prepared file when present, otherwise computed here on two
 * threads. Rows that are annotated, expanded or edited keep a full record in m_records. rowCache
 * must run before any accessor that reads m_cache or m_cacheTables, and buildRecords runs it
 * first. m_order holds the display order, m_position its inverse, and the revision counters tell
 * indexes and views when rows, order or visibility change.
 */
#include "product_list.h"

#include "catalogue/catalogue_tables.h"
#include "catalogue/prepared_catalogue.h"
#include "catalogue/product_tree.h"
#include "extensions/extension_inputs.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <numeric>

namespace partscope {

// Gives a quick-delivery region number from 1 to 7 for the pack indices listed below; any other
// index gives 0.
int quickDeliveryRegionForPack(int packIndex)
{
    switch (packIndex) {
    case 9:
    case 17:
    case 23:
    case 30:
        return 1;
    case 61:
    case 62:
    case 63:
        return 2;
    case 4:
    case 5:
    case 6:
    case 31:
        return 3;
    case 38:
    case 39:
        return 4;
    case 8:
    case 13:
    case 14:
    case 15:
    case 16:
    case 36:
    case 46:
    case 57:
    case 60:
    case 64:
        return 5;
    case 12:
        return 6;
    case 20:
    case 21:
    case 22:
    case 24:
    case 48:
        return 7;
    default:
        return 0;
    }
}

SalesRegion quickDeliveryListRegion(int quickDeliveryRegion)
{
    // Element n is the SalesRegion whose list serves quick-delivery region n.
    static constexpr SalesRegion regions[] = {SalesRegion::EMEA, SalesRegion::NAM, SalesRegion::GCN, SalesRegion::DACH,
                                              SalesRegion::NAS,  SalesRegion::SEA, SalesRegion::IN,  SalesRegion::SAM};
    // Out-of-range numbers clamp rather than fail, so -3 gives EMEA and 12 gives SAM.
    return regions[std::clamp(quickDeliveryRegion, 0, 7)];
}

// Natural ordering: digit runs compare by numeric value, and other characters compare by
// case-folded UTF-16 code unit. Example: "A10" against "a9": 'A' and 'a' fold equal, then the runs
// "10" and "9" have lengths 2 and 1, so the result is 1.
int logicalCompare(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QChar ca = a[i];
        const QChar cb = b[j];
        if (ca.isDigit() && cb.isDigit()) {
            // Compare digit runs by value: skip leading zeros, then the longer run is larger.
            qsizetype ei = i;
            while (ei < a.size() && a[ei].isDigit()) {
                ++ei;
            }
            qsizetype ej = j;
            while (ej < b.size() && b[ej].isDigit()) {
                ++ej;
            }
            qsizetype si = i;
            // The zero skip stops at the run's last digit, so "000" keeps one "0" of length 1.
            while (si < ei - 1 && a[si] == QLatin1Char('0')) {
                ++si;
            }
            qsizetype sj = j;
            while (sj < ej - 1 && b[sj] == QLatin1Char('0')) {
                ++sj;
            }
            // More significant digits means a larger value: "0042" (two digits after the zeros)
            // sorts before "123".
            if (ei - si != ej - sj) {
                return ei - si < ej - sj ? -1 : 1;
            }
            // With equal lengths, the first differing digit decides, compared as code units.
            for (qsizetype k = 0; k < ei - si; ++k) {
                if (a[si + k] != b[sj + k]) {
                    return a[si + k] < b[sj + k] ? -1 : 1;
                }
            }
            i = ei;
            j = ej;
            // Equal runs leave the decision to the text after them, so "007" and "7" compare
            // equal.
            continue;
        }
        const char16_t fa = ca.toCaseFolded().unicode();
        const char16_t fb = cb.toCaseFolded().unicode();
        if (fa != fb) {
            return fa < fb ? -1 : 1;
        }
        ++i;
        ++j;
    }
    // When everything compared so far is equal, the longer string sorts after the shorter one.
    if (i < a.size()) {
        return 1;
    }
    if (j < b.size()) {
        return -1;
    }
    return 0;
}

QString TrimLeadingZeros(QStringView text)
{
    qsizetype start = 0;
    // Stops one short of the end so the last character always stays: "0045" gives "45", "000"
    // gives "0", and empty gives empty.
    while (start < text.size() - 1 && text[start] == QLatin1Char('0')) {
        ++start;
    }
    return text.mid(start).toString();
}

namespace {

// Unique across lists, so an index never mistakes another list for the one it was built on.
quint64 nextRevision()
{
    // One atomic counter shared by every list and thread; the first value returned is 1, so no
    // revision is ever 0.
    static std::atomic<quint64> revisions{0};
    return ++revisions;
}

// Sort numbers are plain decimal integers; anything else goes through the general parser.
int parseSortNumber(QStringView text, bool &ok)
{
    // The quick plainDecimal path comes first; when it yields nothing, QString::toInt decides and
    // sets ok.
    if (const auto value = plainDecimal(text, 9)) {
        ok = true;
        return *value;
    }
    return text.toInt(&ok);
}

std::array<QString, 9> informationFor(const ExtensionInputs &inputs, const QString &partNo)
{
    // A part number without an entry gets the inputs' default information.
    return inputs.information.value(partNo, inputs.informationDefaults);
}

std::array<bool, 9> filterFlagsFor(const ExtensionInputs &inputs, const QString &partNo)
{
    std::array<bool, 9> flags{};
    for (std::size_t k = 0; k < 9; ++k) {
        const ProductFilterInput &f = inputs.filters[k];
        // A flag is set only when that filter's button is shown and its part-number set contains
        // this part number.
        flags[k] = f.buttonVisible && f.partNumbers.contains(partNo);
    }
    return flags;
}

} // namespace

// rows points either into the prepared file or into ownRows, so ownRows must not be resized once
// rows spans it.
struct ProductList::RowCache
{
    using Row = PreparedRow;
    struct Outdated
    {
        QString partNo;
        QString typeCode;
        QString english;
        int englishLine = -1; // first equal line of the English block, -1 when none
    };
    std::vector<Row> ownRows;  // when the build prepared none
    std::span<const Row> rows; // index r - 1 for product row r
    // Outdated lines are prepared when they are first listed.
    std::once_flag outdatedOnce;
    // Indexed by outdated line, that is source minus productCount.
    std::vector<Outdated> outdated;
};

namespace {

// A catalogue text as a row keeps it: shared without a copy when its list is read in place.
QString rowText(const LookupList &list, QStringView text)
{
    // An empty text becomes a null QString.
    if (text.isEmpty()) {
        return {};
    }
    // QString::fromRawData does not copy: the result points into the list's own text and is valid
    // only while that memory is. Lists that are not in place get a deep copy.
    return list.isInPlace() ? QString::fromRawData(text.data(), text.size()) : text.toString();
}

// "10;3": the order multiple before ";" (empty is "1"), the pieces per pack after it.
std::pair<QStringView, QStringView> packingParts(QStringView packing)
{
    // "10;3" gives ("10", "3"), "5" gives ("5", empty), "" gives ("1", empty), and ";4" gives ("",
    // "4").
    const qsizetype sep = packing.indexOf(QLatin1Char(';'));
    if (sep < 0) {
        return {packing.isEmpty() ? QStringView(u"1") : packing, QStringView()};
    }
    return {packing.left(sep), packing.mid(sep + 1)};
}

// English designations of the outdated list translate through the English block (L = 6).
void prepareOutdated(const CatalogueTables &tables, std::vector<ProductList::RowCache::Outdated> &out)
{
    // productStrings holds 31 equal language blocks, as designationText also reads it. With 3100
    // lines, block is 100 and the English lines are 500 to 599.
    const qsizetype block = tables.productStrings.count() / 31;
    // The keys are views into the list, which outlives this function-local hash.
    QHash<QStringView, int> englishLine;
    for (qsizetype k = 0; k < block; ++k) {
        const QStringView text = tables.productStrings.line(5 * block + k);
        // Only the first occurrence is kept, so duplicate texts map to their lowest line.
        if (!englishLine.contains(text)) {
            englishLine.insert(text, static_cast<int>(k)); // the first equal line
        }
    }
    const LookupList &outdated = tables.outdatedProducts;
    out.resize(static_cast<std::size_t>(outdated.count()));
    for (qsizetype i = 0; i < outdated.count(); ++i) {
        ProductList::RowCache::Outdated &o = out[static_cast<std::size_t>(i)];
        const QStringView line = outdated.line(i);
        // A line reads "partNo;typeCode;english". "A1;T2;Relay" gives a = 2, b = 5, part "A1",
        // type "T2" and English "Relay". Without a ';' the whole line is the part number.
        const qsizetype a = line.indexOf(QLatin1Char(';'));
        const qsizetype b = a < 0 ? -1 : line.indexOf(QLatin1Char(';'), a + 1);
        o.partNo = rowText(outdated, a < 0 ? line : line.left(a));
        o.typeCode = rowText(outdated, a < 0 ? QStringView() : (b < 0 ? line.mid(a + 1) : line.mid(a + 1, b - a - 1)));
        const QStringView english = b < 0 ? QStringView() : line.mid(b + 1);
        // A text found in the English block is stored as its line number, so designationText can
        // show it in the current language. Otherwise the English text itself is kept.
        o.englishLine = englishLine.value(english, -1);
        if (o.englishLine < 0) {
            o.english = rowText(outdated, english);
        }
    }
}

// Product rows from..to (inclusive) of the cache; two parts can be prepared at the same time.
void prepareRows(const CatalogueTables &tables, ProductList::RowCache &cache, RowIndex from, RowIndex to)
{
    const ProductTable &p = tables.products;
    // Each call writes only ownRows elements from - 1 to to - 1, which prepareRowFacts has already
    // sized, so the two threads' disjoint ranges never touch.
    for (RowIndex r = from; r <= to; ++r) {
        ProductList::RowCache::Row &row = cache.ownRows[static_cast<std::size_t>(r - 1)];
        bool ok = false;
        row.sortKey = parseSortNumber(p.sortType.line(r), ok);
        // The exception ends the preparation; build catches it, empties the list and rethrows.
        if (!ok) {
            throw std::runtime_error("SORTTYPE_ holds a value that is not a number");
        }
        for (int slot = 0; slot < 5; ++slot) {
            row.treeNodes[static_cast<std::size_t>(slot)] =
                treeNodeValue(p.treeNodes[static_cast<std::size_t>(slot)].line(r - 1));
        }
        // indexOf gives -1 when the designation id is not in BNN_ID, which the row keeps as
        // unknown.
        row.designation = static_cast<int>(tables.bnnId.indexOf(p.xyno.line(r)));
    }
}

// A row's texts, read from the lists when its record is made.
struct RowTexts
{
    QString partNo;
    QString typeCode;
    QString marker;
    QString pictureId;
    QString symbolId;
    QString bnnId;
    QString accessoryLinks;
    QString packingUnit;
    QString packSize;
};

RowTexts rowTexts(const CatalogueTables &tables, RowIndex r)
{
    const ProductTable &p = tables.products;
    // The packing text is split once, and both parts become row texts of the packingUnit list.
    const auto [packingUnit, packSize] = packingParts(p.packingUnit.line(r));
    return {rowText(p.partNo, p.partNo.line(r)),
            rowText(p.type, p.type.line(r)),
            rowText(p.btn, p.btn.line(r)),
            rowText(p.pic, p.pic.line(r)),
            rowText(p.sym, p.sym.line(r)),
            rowText(p.xyno, p.xyno.line(r)),
            rowText(p.accessoryLinks, p.accessoryLinks.line(r)),
            rowText(p.packingUnit, packingUnit),
            rowText(p.packingUnit, packSize)};
}

} // namespace

const ProductList::RowCache &ProductList::rowCache(const CatalogueTables &tables)
{
    // The cache is reused only for the very same tables object (compared by address); any other
    // tables rebuild it.
    if (m_cache && m_cacheTables == &tables) {
        return *m_cache;
    }
    auto cache = std::make_shared<RowCache>();
    cache->rows = tables.preparedRows();
    if (cache->rows.empty()) {
        // An exception here leaves m_cache untouched, because the new cache is stored only after
        // it is complete.
        prepareRowFacts(tables, *cache);
        cache->rows = cache->ownRows;
    }
    m_cache = std::move(cache);
    m_cacheTables = &tables;
    return *m_cache;
}

std::vector<PreparedRow> ProductList::rowFacts(const CatalogueTables &tables)
{
    // A throwaway list computes or reads the facts, and they are copied out because the cache dies
    // with the list.
    ProductList list;
    const RowCache &cache = list.rowCache(tables);
    return {cache.rows.begin(), cache.rows.end()};
}

void ProductList::prepareRowFacts(const CatalogueTables &tables, RowCache &cache)
{
    const ProductTable &p = tables.products;
    const int products = p.productCount();
    // Sized before any thread starts, so neither thread reallocates the vector the other writes
    // into.
    cache.ownRows.resize(static_cast<std::size_t>(products));
    // Lookups build their index on first use; build it here, before other threads read the list.
    (void)tables.bnnId.indexOf(QStringView());

    // The first two fifths of the product rows on another thread, the rest here.
    const RowIndex firstPart = products * 2 / 5; // this thread also marks the quick-delivery rows
    std::future<void> firstPartReady =
        std::async(std::launch::async, [&tables, out = &cache, firstPart] { prepareRows(tables, *out, 1, firstPart); });
    prepareRows(tables, cache, firstPart + 1, products);
    // Quick-delivery membership: the short LFP_ lists are looked up in PARTNO_, not the reverse.
    // Only this thread reads PARTNO_'s index and writes the membership bytes.
    std::vector<std::uint8_t> quick(static_cast<std::size_t>(products));
    for (int n = 0; n < 8; ++n) {
        const LookupList &list = tables.quickDelivery(quickDeliveryListRegion(n));
        for (qsizetype i = 0; i < list.count(); ++i) {
            const qsizetype r = p.partNo.indexOf(list.line(i));
            // Only results of 1 or more are product rows; a part number that is missing from
            // PARTNO_ is skipped.
            if (r >= 1) {
                quick[static_cast<std::size_t>(r - 1)] |= std::uint8_t(1u << n);
            }
        }
    }
    // Region ranges: each ARTICLES_ list names its rows in catalogue order, so one walk along
    // PARTNO_ per region marks them.
    std::vector<std::uint8_t> regions(static_cast<std::size_t>(products));
    for (const SalesRegion region : kListedRegions) {
        const LookupList &articles = tables.articles(region);
        // The bit position is the SalesRegion's enum value; buildRecords tests the same bit for
        // the chosen articleRegion.
        const auto bit = std::uint8_t(1u << static_cast<int>(region));
        qsizetype cursor = 0;
        for (RowIndex r = 1; r <= products && cursor < articles.count(); ++r) {
            // The cursor advances only on a match, so each article line takes the first later row
            // with that part number. Articles "B","D" against part numbers A,B,C,D mark rows 2 and
            // 4.
            if (articles.line(cursor) == p.partNo.line(r)) {
                regions[static_cast<std::size_t>(r - 1)] |= bit;
                ++cursor;
            }
        }
    }
    // Waits for the worker and rethrows its exception; only after this is every ownRows element
    // written, so the bytes can be merged in.
    firstPartReady.get();
    for (std::size_t r = 0; r < quick.size(); ++r) {
        cache.ownRows[r].quickLists = quick[r];
        cache.ownRows[r].regions = regions[r];
    }
}

void ProductList::prepareOutdatedLines(const CatalogueTables &tables)
{
    // Requires m_cache, so rowCache must have run. call_once makes simultaneous first calls
    // prepare the outdated lines once, and later calls return at once.
    RowCache &cache = *m_cache;
    std::call_once(cache.outdatedOnce, [&tables, &cache] { prepareOutdated(tables, cache.outdated); });
}

const PreparedSearchKeys *ProductList::preparedSearchKeys() const
{
    // Null before the first build; otherwise whatever the tables report.
    return m_cacheTables ? m_cacheTables->preparedSearchKeys() : nullptr;
}

int ProductList::addRecord(ProductRecord record, bool placeholderChild)
{
    const int id = static_cast<int>(m_rows.size());
    // Record rows have source -1 and point to their record. m_placeholder grows in step with
    // m_rows, so the two share ids.
    m_rows.push_back({-1, record.sortKey, static_cast<std::int32_t>(m_records.size()), false});
    m_records.push_back(std::move(record));
    m_placeholder.push_back(placeholderChild);
    return id;
}

int ProductList::addCatalogueRow(const StoredRow &row, bool placeholderChild)
{
    const int id = static_cast<int>(m_rows.size());
    // Stored without a record; its texts are read from the catalogue lists each time they are
    // asked for.
    m_rows.push_back(row);
    m_placeholder.push_back(placeholderChild);
    return id;
}

const ProductRecord *ProductList::storedRecord(int id) const
{
    const std::int32_t k = m_rows[static_cast<std::size_t>(id)].record;
    // Null for catalogue rows that have no record.
    return k >= 0 ? &m_records[static_cast<std::size_t>(k)] : nullptr;
}

ProductRecord ProductList::record(int id) const
{
    if (const ProductRecord *stored = storedRecord(id)) {
        return *stored;
    }
    // Returns a copy; for a catalogue row every call builds a fresh record from the lists.
    return catalogueRecord(m_rows[static_cast<std::size_t>(id)]);
}

std::array<std::int16_t, 5> ProductList::treeNodesOf(int id) const
{
    if (const ProductRecord *stored = storedRecord(id)) {
        return stored->treeNodes;
    }
    const StoredRow &row = m_rows[static_cast<std::size_t>(id)];
    // Catalogue rows take their tree nodes straight from the row facts without building a record.
    if (row.source < m_cacheTables->products.productCount()) {
        return m_cache->rows[static_cast<std::size_t>(row.source)].treeNodes;
    }
    return record(id).treeNodes; // phased-out rows
}

ProductRecord &ProductList::mutableRecord(int id)
{
    StoredRow &row = m_rows[static_cast<std::size_t>(id)];
    // The first edit of a catalogue row gives it a record, and later reads see the edits.
    // push_back may reallocate m_records, so pointers from storedRecord and earlier references do
    // not survive this call.
    if (row.record < 0) {
        m_records.push_back(catalogueRecord(row));
        row.record = static_cast<std::int32_t>(m_records.size() - 1);
    }
    return m_records[static_cast<std::size_t>(row.record)];
}

QString ProductList::codeOf(int id, bool typeCode) const
{
    if (const ProductRecord *stored = storedRecord(id)) {
        return typeCode ? stored->typeCode : stored->partNo;
    }
    const int source = m_rows[static_cast<std::size_t>(id)].source;
    const ProductTable &p = m_cacheTables->products;
    if (source < p.productCount()) {
        const LookupList &column = typeCode ? p.type : p.partNo;
        // source is zero-based while product lines start at 1, hence source + 1.
        return rowText(column, column.line(source + 1));
    }
    // Outdated rows exist only after buildRecords prepared the outdated lines, so this vector is
    // filled.
    const RowCache::Outdated &o = m_cache->outdated[static_cast<std::size_t>(source - p.productCount())];
    return typeCode ? o.typeCode : o.partNo;
}

QString ProductList::designationOf(int id) const
{
    const StoredRow &row = m_rows[static_cast<std::size_t>(id)];
    // Record rows and outdated rows take the full record; plain catalogue rows build only the
    // designation.
    if (row.record >= 0 || row.source >= m_cacheTables->products.productCount()) {
        return record(id).designation;
    }
    return catalogueDesignation(row.source,
                                packingParts(m_cacheTables->products.packingUnit.line(row.source + 1)).second);
}

QString ProductList::catalogueDesignation(int source, QStringView packSize) const
{
    QString designation = designationText(m_cache->rows[static_cast<std::size_t>(source)].designation);
    if (!packSize.isEmpty()) {
        // Designation "Relay", pack size "3" and label "Pack" give "Relay (Pack:3)".
        designation += QStringLiteral(" (") + m_options.packSizeLabel + QLatin1Char(':') + packSize + QLatin1Char(')');
    }
    return designation;
}

QString ProductList::packingUnitOf(int id) const
{
    const StoredRow &row = m_rows[static_cast<std::size_t>(id)];
    if (row.record >= 0 || row.source >= m_cacheTables->products.productCount()) {
        return record(id).packingUnit;
    }
    const LookupList &packing = m_cacheTables->products.packingUnit;
    return rowText(packing, packingParts(packing.line(row.source + 1)).first);
}

bool ProductList::isGroupHeader(int id) const
{
    const ProductRecord *stored = storedRecord(id);
    return stored && stored->isGroupHeader;
}

QString ProductList::designationText(int designation) const
{
    const LookupList &strings = m_cacheTables->productStrings;
    // With 3100 lines (block 100), language 2 and designation 7, the line is 107.
    const qsizetype line = (m_options.productLanguage - 1) * (strings.count() / 31) + designation;
    // A designation number beyond the table (only with mismatched lists) counts as unknown.
    if (designation < 0 || line < 0 || line >= strings.count()) {
        // The same text also covers designation -1, the unknown id.
        return QStringLiteral("XXX");
    }
    return strings.shared(line);
}

ProductRecord ProductList::catalogueRecord(const StoredRow &row) const
{
    const CatalogueTables &tables = *m_cacheTables;
    const RowCache &cache = *m_cache;
    const int products = tables.products.productCount();
    ProductRecord rec;
    rec.sortKey = row.sortKey;
    if (row.source < products) {
        const RowIndex r = row.source + 1;
        const RowCache::Row &facts = cache.rows[static_cast<std::size_t>(row.source)];
        RowTexts text = rowTexts(tables, r);
        rec.partNo = std::move(text.partNo);
        rec.typeCode = std::move(text.typeCode);
        rec.marker = std::move(text.marker);
        // "A" when the row is in the chosen region's quick-delivery list, else "W" when it has no
        // marker, else the marker itself.
        rec.rangeMark = row.quickDelivery      ? QStringLiteral("A")
                        : rec.marker.isEmpty() ? QStringLiteral("W")
                                               : rec.marker;
        rec.pictureId = std::move(text.pictureId);
        rec.symbolId = std::move(text.symbolId);
        rec.bnnId = std::move(text.bnnId);
        rec.accessoryLinks = std::move(text.accessoryLinks);
        rec.treeNodes = facts.treeNodes;
        rec.designation = catalogueDesignation(row.source, text.packSize);
        rec.packingUnit = std::move(text.packingUnit);
        return rec;
    }
    // Outdated rows get fixed marks, packing "1" and the Outdated tree node instead of catalogue
    // facts.
    const RowCache::Outdated &o = cache.outdated[static_cast<std::size_t>(row.source - products)];
    rec.partNo = o.partNo;
    rec.typeCode = o.typeCode;
    rec.designation = o.englishLine < 0 ? o.english : designationText(o.englishLine);
    rec.rangeMark = QStringLiteral("Y");
    rec.packingUnit = QStringLiteral("1");
    rec.marker = QStringLiteral("O");
    rec.treeNodes[0] = TreeNodeId::Outdated;
    return rec;
}

void ProductList::clearRows()
{
    // Order, visibility and children are left as they are; callers follow with resetOrder so the
    // parallel arrays match again.
    m_rows.clear();
    m_records.clear();
    m_placeholder.clear();
}

void ProductList::resetOrder()
{
    // The identity order makes each row's position equal to its id; children, selection and focus
    // are dropped with it.
    m_order.resize(m_rows.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    m_position = m_order;
    m_visible.assign(m_rows.size(), true);
    m_hiddenRows = 0;
    ++m_visibilityRevision;
    m_children.clear();
    m_selected.clear();
    m_focusedId = -1;
}

void ProductList::expand(int id, const std::vector<ChildGroup> &groups)
{
    // Children are rows of their own, outside the display order: searches and sorting skip them.
    const auto add = [this](ProductRecord record, bool placeholder) {
        // Children are appended to m_rows, and m_visible and m_position are extended to keep the
        // same length; position -1 marks a row outside m_order.
        const int child = addRecord(std::move(record), placeholder);
        m_visible.push_back(true);
        m_position.push_back(-1);
        return child;
    };
    std::vector<int> children;
    for (const ChildGroup &group : groups) {
        ProductRecord heading;
        heading.isGroupHeader = true;
        // The heading's text is shown in the type code column, and it can never be expanded.
        heading.typeCode = group.heading;
        heading.packingUnit.clear();
        children.push_back(add(std::move(heading), false));
        const auto addChild = [&](ProductRecord copy) {
            copy.isChildProduct = true;
            copy.isGroupHeader = false;
            // A child with accessory links gets a placeholder so it can be expanded in turn.
            const bool expandable = !copy.accessoryLinks.isEmpty();
            children.push_back(add(std::move(copy), expandable));
        };
        for (const int source : group.ids) {
            // Each group id is a row of this list, copied as a full record.
            addChild(record(source));
        }
        for (const ProductRecord &own : group.records) {
            addChild(own);
        }
    }
    m_children[id] = std::move(children);
    // hasPlaceholderChild reports false from now on for the expanded row.
    m_placeholder[static_cast<std::size_t>(id)] = false;
    m_revision = nextRevision(); // the rows changed, the content (for searches) did not
}

bool ProductList::hasPlaceholderChild(int id) const
{
    return m_placeholder[static_cast<std::size_t>(id)];
}

std::span<const int> ProductList::children(int id) const
{
    const auto found = m_children.constFind(id);
    // Rows never expanded give an empty span. Otherwise the span points into the stored vector and
    // is valid until that entry changes.
    return found == m_children.cend() ? std::span<const int>() : std::span<const int>(*found);
}

void ProductList::setVisible(int id, bool visible)
{
    const auto i = static_cast<std::size_t>(id);
    // Only real changes count, which keeps m_hiddenRows equal to the number of false entries in
    // m_visible.
    if (m_visible[i] != visible) {
        m_visible[i] = visible;
        m_hiddenRows += visible ? -1 : 1;
        ++m_visibilityRevision;
    }
}

int ProductList::visibleRowCount() const
{
    if (m_hiddenRows == 0) {
        return rowCount();
    }
    // Counts the visible ids in m_order only, so the rows of expanded children are not counted.
    return static_cast<int>(std::count_if(m_order.cbegin(), m_order.cend(), [this](int id) { return isVisible(id); }));
}

void ProductList::showAll()
{
    // Every search starts here; nothing to do while no row is hidden.
    if (m_hiddenRows == 0) {
        return;
    }
    std::fill(m_visible.begin(), m_visible.end(), true);
    m_hiddenRows = 0;
    ++m_visibilityRevision;
}

void ProductList::build(const CatalogueTables &tables, const ProductListOptions &options, const ExtensionInputs &inputs)
{
    try {
        buildRecords(tables, options, inputs);
    } catch (...) {
        // A list that failed to build is empty, never half old and half new: views may still read it.
        clearRows();
        resetOrder();
        // Both revisions are new, so any index or view built on the old content is discarded.
        m_contentRevision = nextRevision();
        m_revision = nextRevision();
        throw;
    }
}

void ProductList::buildRecords(const CatalogueTables &tables, const ProductListOptions &options,
                               const ExtensionInputs &inputs)
{
    m_options = options;
    clearRows();
    const ProductTable &p = tables.products;
    const int products = p.productCount();
    const bool withOutdated = options.outdatedProducts;
    // Reserves room for the catalogue and outdated rows; additional and customer-key rows can
    // still make it grow.
    m_rows.reserve(static_cast<std::size_t>(products) + (withOutdated ? tables.outdatedProducts.count() : 0));
    m_placeholder.reserve(m_rows.capacity());

    // Additional products, listed first (letter "C") or after the catalogue ("Z").
    const AdditionalProductsInput &additional = inputs.additionalProducts;
    int sortOffset = 0;
    auto addAdditional = [&](const QString &letter, int start) {
        for (qsizetype i = 0; i < additional.lines.size(); ++i) {
            // Fields: 0 part number, 1 type code, 2 designation, 3 picture, 4 group, 5 datasheet,
            // 6 symbol, 7 bnn id and accessory links, 8 marker.
            const QStringList f = additional.lines[i].split(QLatin1Char(';'));
            bool ok = false;
            // A missing or non-numeric group counts as group 1. Groups outside 1 to 9, or whose
            // box is unchecked, are skipped.
            int group = f.value(4).toInt(&ok);
            if (!ok) {
                group = 1;
            }
            if (group < 1 || group > 9 || !additional.groupChecked[static_cast<std::size_t>(group - 1)]) {
                continue;
            }
            ProductRecord r;
            r.partNo = f.value(0);
            r.typeCode = f.value(1);
            r.designation = f.value(2);
            r.rangeMark = letter;
            r.packingUnit = QStringLiteral("1");
            // Line i gets start + i, so with start 100000 the line at index 3 of a "Z" list sorts
            // at 100003.
            r.sortKey = start + static_cast<int>(i);
            r.marker = f.value(8).isEmpty() ? QStringLiteral("A") : f.value(8);
            r.additionalPicture = f.value(3).toLatin1();
            r.pictureId = f.value(3);
            // Group 1 gives tree node 9000 and group 9 gives 9008.
            r.treeNodes[0] = static_cast<std::int16_t>(8999 + group);
            r.datasheetLink = f.value(5);
            r.symbolId = f.value(6);
            r.bnnId = f.value(7);
            r.accessoryLinks = f.value(7);
            r.filterFlags = filterFlagsFor(inputs, r.partNo);
            r.addInfo = informationFor(inputs, r.partNo);
            const bool expandable = !r.accessoryLinks.isEmpty();
            addRecord(std::move(r), expandable);
        }
    };
    if (additional.present && additional.sortOnTop) {
        addAdditional(QStringLiteral("C"), 0);
        // Catalogue sort keys are shifted by this offset: with 5 top lines they shift by 4.
        sortOffset = std::max<int>(0, static_cast<int>(additional.lines.size()) - 1);
    }

    // Must come before anything below, which reads m_cache and m_cacheTables.
    const RowCache &cache = rowCache(tables);
    const bool limited = inputs.visiblePartNumbers.has_value();
    // An explicit list of visible part numbers replaces the region filter.
    const bool regional = options.articleRegion != SalesRegion::Worldwide && !limited;
    const auto regionBit = std::uint8_t(regional ? 1u << static_cast<int>(options.articleRegion) : 0u);
    const CustomerKeysInput &keys = inputs.customerKeys;
    const bool anyInformation = !inputs.information.isEmpty();
    const bool anyFilter = std::any_of(inputs.filters.begin(), inputs.filters.end(),
                                       [](const ProductFilterInput &f) { return f.buttonVisible; });
    // The bit matches the ones prepareRowFacts set; the region number is clamped the same way
    // quickDeliveryListRegion clamps it.
    const std::uint8_t quickBit = std::uint8_t(1u << std::clamp(options.quickDeliveryRegion, 0, 7));

    // A catalogue row that extension files annotate keeps its record with the annotations.
    auto addAnnotated = [&](const StoredRow &row, bool expandable) {
        // With no filter and no information there is nothing to attach, so the row stays compact.
        if (!anyFilter && !anyInformation) {
            return addCatalogueRow(row, expandable);
        }
        const QString partNo = row.source < products
                                   ? rowText(p.partNo, p.partNo.line(row.source + 1))
                                   : cache.outdated[static_cast<std::size_t>(row.source - products)].partNo;
        const std::array<bool, 9> flags = anyFilter ? filterFlagsFor(inputs, partNo) : std::array<bool, 9>{};
        const std::array<QString, 9> information =
            anyInformation ? informationFor(inputs, partNo) : std::array<QString, 9>{};
        // A record is made only when some flag is set or some information text is non-empty.
        if (std::none_of(flags.begin(), flags.end(), [](bool f) { return f; }) &&
            std::all_of(information.begin(), information.end(), [](const QString &t) { return t.isEmpty(); })) {
            return addCatalogueRow(row, expandable);
        }
        ProductRecord rec = catalogueRecord(row);
        rec.filterFlags = flags;
        rec.addInfo = information;
        const int id = addRecord(std::move(rec), expandable);
        // addRecord stored source -1; restoring it keeps the row tied to its catalogue line and
        // its quick-delivery flag.
        m_rows[static_cast<std::size_t>(id)].source = row.source;
        m_rows[static_cast<std::size_t>(id)].quickDelivery = row.quickDelivery;
        return id;
    };

    for (RowIndex r = 1; r <= products; ++r) {
        const RowCache::Row &row = cache.rows[static_cast<std::size_t>(r - 1)];
        if (limited) {
            if (!inputs.visiblePartNumbers->contains(p.partNo.line(r).toString())) {
                continue;
            }
        } else if (regional && !(row.regions & regionBit)) {
            continue;
        }
        // The source is the zero-based line index; the sort key carries the offset from the top
        // additional products.
        const StoredRow stored{r - 1, row.sortKey + sortOffset, -1, (row.quickLists & quickBit) != 0};
        const bool expandable = !p.accessoryLinks.line(r).isEmpty();
        const int addedId = addAnnotated(stored, expandable);

        // Customer key rows for configurable and X-length products: one row per key with a type code.
        const QStringView marker = p.btn.line(r);
        const bool configurable = marker == QLatin1String("F") || marker == QLatin1String("X");
        if (keys.panelShown && configurable) {
            // Copies the row as just added, including any annotations.
            const ProductRecord product = record(addedId);
            const QString packSize = packingParts(p.packingUnit.line(r)).second.toString();
            for (const CustomerKey &key : keys.keys) {
                // Only keys for this part number that have a type code get a row.
                if (key.partNo != product.partNo || key.typeCode.isEmpty()) {
                    continue;
                }
                ProductRecord k = product;
                k.typeCode = key.displayTypeCode();
                k.rangeMark = product.marker;
                for (std::size_t i = 0; i < 4; ++i) {
                    k.addInfo.set(i, key.info[i]);
                }
                k.marker = keys.showFastType ? QStringLiteral("T") : product.marker;
                if (!key.picture.isEmpty()) {
                    k.pictureId = key.picture;
                }
                // Key rows append the bare pack size after a space rather than the labelled form.
                k.designation = designationText(row.designation);
                if (!packSize.isEmpty()) {
                    k.designation += QLatin1Char(' ') + packSize;
                }
                addRecord(std::move(k), expandable);
            }
        }
    }

    if (additional.present && !additional.sortOnTop) {
        addAdditional(QStringLiteral("Z"), 100000);
    }

    if (withOutdated) {
        prepareOutdatedLines(tables);
        for (std::size_t i = 0; i < cache.outdated.size(); ++i) {
            // Outdated rows sort from 70000: the third outdated line gets sort key 70002 and
            // source products + 2.
            addAnnotated({products + static_cast<int>(i), 70000 + static_cast<int>(i), -1, false}, false);
        }
    }

    resetOrder();
    m_contentRevision = nextRevision();
    // sortBy also fills m_position and sets a new m_revision.
    sortBy(static_cast<int>(ListColumn::Type));
}

namespace {

// Stable sort of ids by a key extracted once per row: the keys sit next to each other in
// memory instead of being fetched from the records on every comparison.
template <typename Key, typename Less>
void sortIds(std::vector<int> &order, bool ascending, const std::function<Key(int)> &keyOf, Less less)
{
    std::vector<std::pair<Key, int>> keyed;
    keyed.reserve(order.size());
    for (const int id : order) {
        // Each key is extracted once per id instead of once per comparison.
        keyed.emplace_back(keyOf(id), id);
    }
    auto before = [&less, ascending](const auto &a, const auto &b) {
        // Descending swaps the arguments instead of reversing, so a stable sort keeps equal keys
        // in their current order in both directions.
        return ascending ? less(a.first, b.first) : less(b.first, a.first);
    };
    // A new list comes in catalogue order, which is already the order of the sort numbers.
    if (!std::is_sorted(keyed.begin(), keyed.end(), before)) {
        std::stable_sort(keyed.begin(), keyed.end(), before);
    }
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        // order keeps its size; only its ids are rewritten in sorted order.
        order[i] = keyed[i].second;
    }
}

} // namespace

void ProductList::sortBySortKey(bool ascending)
{
    // Every new list is sorted so: a stable radix sort of the sort numbers, three passes of
    // eleven bits, costs a few passes over the rows where a comparison sort costs log n.
    const std::size_t n = m_order.size();
    // keys[i] belongs to m_order[i], and each pass moves both together.
    std::vector<std::uint32_t> keys(n);
    auto keyOf = [this, ascending](int id) {
        // Signed order as unsigned; descending is the complement, and equal keys keep their order.
        const auto biased = static_cast<std::uint32_t>(m_rows[static_cast<std::size_t>(id)].sortKey) ^ 0x80000000u;
        return ascending ? biased : ~biased;
    };
    bool sorted = true;
    for (std::size_t i = 0; i < n; ++i) {
        keys[i] = keyOf(m_order[i]);
        // An order that is already ascending under the chosen key returns without sorting.
        sorted = sorted && (i == 0 || keys[i - 1] <= keys[i]);
    }
    if (sorted) {
        return;
    }
    std::vector<int> order(n);
    std::vector<std::uint32_t> nextKeys(n);
    constexpr int kBits = 11;
    constexpr std::uint32_t kMask = (1u << kBits) - 1;
    // Passes at shifts 0, 11 and 22; the last one covers the remaining 10 bits. Each pass swaps
    // its result into m_order, so m_order holds the sorted ids at the end.
    for (int shift = 0; shift < 32; shift += kBits) {
        std::vector<std::size_t> start(std::size_t(1) << kBits, 0);
        for (const std::uint32_t k : keys) {
            ++start[(k >> shift) & kMask];
        }
        // An exclusive prefix sum turns counts into start positions: counts 2, 0, 3 become 0, 2,
        // 2.
        std::size_t sum = 0;
        for (std::size_t &c : start) {
            const std::size_t count = c;
            c = sum;
            sum += count;
        }
        for (std::size_t i = 0; i < n; ++i) {
            // Scanning in the current order and filling each bucket upward keeps equal digits in
            // order, which the later passes rely on.
            const std::size_t at = start[(keys[i] >> shift) & kMask]++;
            order[at] = m_order[i];
            nextKeys[at] = keys[i];
        }
        m_order.swap(order);
        keys.swap(nextKeys);
    }
}

void ProductList::sortBy(int column, bool ascending)
{
    // Keys own their text: catalogue records are made on request and do not outlive the call.
    auto logicalLess = [](const QString &a, const QString &b) { return logicalCompare(a, b) < 0; };
    switch (column) {
    case 0:
        // Markers compare with plain QString ordering, not the logical comparison.
        sortIds<QString>(
            m_order, ascending, [&](int id) { return record(id).marker; }, std::less<>());
        break;
    case 1:
        sortBySortKey(ascending);
        break;
    case 2:
        sortIds<QString>(
            m_order, ascending, [&](int id) { return partNoOf(id); }, logicalLess);
        break;
    case 3:
        sortIds<QString>(
            m_order, ascending, [&](int id) { return record(id).designation; }, logicalLess);
        break;
    case 4:
        sortIds<QString>(
            m_order, ascending, [&](int id) { return record(id).packingUnit; }, logicalLess);
        break;
    case 14:
        sortIds<QString>(
            m_order, ascending, [&](int id) { return typeCodeOf(id); }, logicalLess);
        break;
    default:
        // Columns 5 to 13 are the nine information fields. Any other column leaves the order as it
        // was, but positions and revision are still refreshed.
        if (column >= 5 && column <= 13) {
            const auto k = static_cast<std::size_t>(column - 5);
            sortIds<QString>(
                m_order, ascending, [&](int id) { return record(id).addInfo[k]; }, logicalLess);
        }
        break;
    }
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        // Indexed by id; children are not in m_order, so they keep position -1.
        m_position[static_cast<std::size_t>(m_order[i])] = static_cast<int>(i);
    }
    m_revision = nextRevision();
}

void ProductList::redesignate(const CatalogueTables &tables, int productLanguage, const QString &packSizeLabel)
{
    const qsizetype block = tables.productStrings.count() / 31;
    // Built from the current label, so the old pack size can be recovered before the options
    // change at the end.
    const QString oldPrefix = QStringLiteral(" (") + m_options.packSizeLabel + QLatin1Char(':');
    // Catalogue rows read their designation in the options' language when asked; rows that keep
    // a record are rewritten here.
    for (ProductRecord &r : m_records) {
        // Additional products carry accessory groups in that field and keep their own text.
        const bool additional = r.rangeMark == QLatin1String("C") || r.rangeMark == QLatin1String("Z");
        // Records without a bnn id keep their designation.
        if (r.bnnId.isEmpty() || additional) {
            continue;
        }
        QString size;
        const qsizetype at = r.designation.lastIndexOf(oldPrefix);
        // In "Relay (Pack:3)" the prefix " (Pack:" sits at 5 with size 7, so mid(12, 1) gives "3".
        if (at >= 0 && r.designation.endsWith(QLatin1Char(')'))) {
            size = r.designation.mid(at + oldPrefix.size(), r.designation.size() - at - oldPrefix.size() - 1);
        }
        const qsizetype k = tables.bnnId.indexOf(r.bnnId);
        const qsizetype line = (productLanguage - 1) * block + k;
        // Uses the same language-block layout as designationText, and gives "XXX" when the id or
        // line is not found.
        r.designation =
            k < 0 || line >= tables.productStrings.count() ? QStringLiteral("XXX") : tables.productStrings.at(line);
        if (!size.isEmpty()) {
            r.designation += QStringLiteral(" (") + packSizeLabel + QLatin1Char(':') + size + QLatin1Char(')');
        }
    }
    // Catalogue rows without a record read the new language and label through designationText from
    // now on.
    m_options.productLanguage = productLanguage;
    m_options.packSizeLabel = packSizeLabel;
}

std::optional<ProductRecord> ProductList::findByPartNo(QStringView partNo) const
{
    const int id = idByPartNo(partNo);
    return id >= 0 ? std::optional(record(id)) : std::nullopt;
}

int ProductList::idByPartNo(QStringView partNo) const
{
    // A linear search in display order, hidden rows included, that also checks each row's direct
    // children; the first match wins.
    for (const int id : m_order) {
        if (partNoOf(id) == partNo) {
            return id;
        }
        for (const int child : children(id)) {
            if (partNoOf(child) == partNo) {
                return child;
            }
        }
    }
    return -1;
}

QString ProductList::GetPUForPartNo(QStringView partNo) const
{
    const auto r = findByPartNo(partNo);
    // A part number that is not found gets packing unit "1".
    return r ? r->packingUnit : QStringLiteral("1");
}

QString ProductList::GetPICForPartNo(QStringView partNo) const
{
    const auto r = findByPartNo(partNo);
    return r ? r->pictureId : QString();
}

QString ProductList::GetSIGForPartNo(QStringView partNo) const
{
    return GetPICForPartNo(partNo); // the line drawing uses the picture id
}

QString ProductList::GetSYMForPartNo(QStringView partNo) const
{
    const auto r = findByPartNo(partNo);
    return r ? r->symbolId : QString();
}

QString ProductList::GetBTNForPartNo(QStringView partNo) const
{
    const auto r = findByPartNo(partNo);
    return r ? r->marker : QString();
}

QString ProductList::GetBNNForPartNo(QStringView partNo) const
{
    const auto r = findByPartNo(partNo);
    return r ? r->designation : QString();
}

std::optional<ProductRecord> ProductList::GetListDataForTreeNode(int nodeId, int slot) const
{
    // Slots 0 to 4 read treeNodes and slots 5 to 9 read extraTreeNodes; a record is built for
    // every row tested, so the cost grows with the list.
    if (slot < 0 || slot > 9) {
        return std::nullopt;
    }
    for (const int id : m_order) {
        ProductRecord r = record(id);
        const std::int16_t value = slot < 5 ? r.treeNodes[static_cast<std::size_t>(slot)]
                                            : r.extraTreeNodes[static_cast<std::size_t>(slot - 5)];
        if (value == nodeId) {
            return r;
        }
    }
    return std::nullopt;
}

} // namespace partscope
