#include "search_index.h"

#include "catalogue/product_list.h"
#include "search/text_rules.h"

#include <algorithm>
#include <bit>
#include <string_view>

namespace partscope {

namespace {

// Ordinal order of UTF-16 code units, compared inline.
std::u16string_view units(QStringView s)
{
    return {s.utf16(), static_cast<std::size_t>(s.size())};
}

} // namespace

void SearchIndex::SortedKeys::sortKeys()
{
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return units(a.key) < units(b.key); });
}

void SearchIndex::SortedKeys::placeRows(const ProductList &list)
{
    const std::size_t n = entries.size();
    minTable.clear();
    if (n == 0) {
        return;
    }
    minTable.emplace_back(n);
    for (std::size_t i = 0; i < n; ++i) {
        minTable[0][i] = list.displayPosition(entries[i].id);
    }
    for (std::size_t level = 1; (std::size_t(1) << level) <= n; ++level) {
        const std::vector<std::int32_t> &prev = minTable[level - 1];
        const std::size_t half = std::size_t(1) << (level - 1);
        std::vector<std::int32_t> row(n - (std::size_t(1) << level) + 1);
        for (std::size_t i = 0; i < row.size(); ++i) {
            row[i] = std::min(prev[i], prev[i + half]);
        }
        minTable.push_back(std::move(row));
    }
}

int SearchIndex::SortedKeys::rangeMin(std::size_t from, std::size_t to) const
{
    if (from >= to) {
        return -1;
    }
    const std::size_t level = std::bit_width(to - from) - 1;
    return std::min(minTable[level][from], minTable[level][to - (std::size_t(1) << level)]);
}

void SearchIndex::rebuildIfNeeded(const ProductList &list)
{
    if (m_contentRevision != list.contentRevision()) {
        rebuildKeys(list);
        m_contentRevision = list.contentRevision();
        m_revision = 0;
    }
    if (m_revision != list.revision()) {
        placeRows(list);
        m_revision = list.revision();
    }
}

void SearchIndex::rebuildKeys(const ProductList &list)
{
    const int rows = list.rowCount();
    m_matchCodes.assign(static_cast<std::size_t>(rows), QString());
    m_matchCodesOrType.assign(static_cast<std::size_t>(rows), QString());
    m_gapKeys.clear();
    SortedKeys *all[] = {&m_partNo, &m_typeCode, &m_typeMatchCode, &m_matchCodeOfType};
    for (SortedKeys *k : all) {
        k->entries.clear();
        k->entries.reserve(static_cast<std::size_t>(rows));
    }
    // Top-level rows only: searches skip group headings and child rows.
    for (const int id : list.displayOrder()) {
        const ProductRecord &r = list.record(id);
        if (r.isGroupHeader || r.isChildProduct) {
            continue;
        }
        m_partNo.entries.push_back({r.partNo, id});
        if (r.typeCode.isEmpty()) {
            continue;
        }
        const auto i = static_cast<std::size_t>(id);
        m_matchCodes[i] = MatchCode(r.typeCode);
        m_matchCodesOrType[i] = r.typeCode.contains(QStringLiteral(" | ")) ? r.typeCode : m_matchCodes[i];
        m_typeCode.entries.push_back({r.typeCode, id});
        m_typeMatchCode.entries.push_back({m_matchCodesOrType[i], id});
        m_matchCodeOfType.entries.push_back({m_matchCodes[i], id});
        if (r.typeCode.contains(QStringLiteral("-    -"))) {
            const auto split = splitAtGap(r.typeCode);
            m_gapKeys.push_back({id, MatchCode(split->head), MatchCode(split->tail)});
        }
    }
    for (SortedKeys *k : all) {
        k->sortKeys();
    }
}

void SearchIndex::placeRows(const ProductList &list)
{
    for (SortedKeys *k : {&m_partNo, &m_typeCode, &m_typeMatchCode, &m_matchCodeOfType}) {
        k->placeRows(list);
    }
    m_gapRows.clear();
    for (const GapKey &g : m_gapKeys) {
        m_gapRows.push_back({list.displayPosition(g.id), g.head, g.tail});
    }
    std::sort(m_gapRows.begin(), m_gapRows.end(),
              [](const GapRow &a, const GapRow &b) { return a.position < b.position; });
}

const SearchIndex::SortedKeys &SearchIndex::keys(Key key) const
{
    switch (key) {
    case Key::PartNo:
        return m_partNo;
    case Key::TypeCode:
        return m_typeCode;
    case Key::TypeMatchCode:
        return m_typeMatchCode;
    case Key::MatchCodeOfType:
        break;
    }
    return m_matchCodeOfType;
}

int SearchIndex::firstEqual(Key key, QStringView text) const
{
    const SortedKeys &k = keys(key);
    const auto [lo, hi] = std::equal_range(k.entries.begin(), k.entries.end(), Entry{text, -1},
                                           [](const Entry &a, const Entry &b) { return units(a.key) < units(b.key); });
    return k.rangeMin(static_cast<std::size_t>(lo - k.entries.begin()),
                      static_cast<std::size_t>(hi - k.entries.begin()));
}

int SearchIndex::firstWithPrefix(Key key, QStringView text) const
{
    const SortedKeys &k = keys(key);
    const auto lo = std::lower_bound(k.entries.begin(), k.entries.end(), text,
                                     [](const Entry &a, QStringView t) { return units(a.key) < units(t); });
    const auto hi =
        std::partition_point(lo, k.entries.end(), [text](const Entry &a) { return a.key.startsWith(text); });
    return k.rangeMin(static_cast<std::size_t>(lo - k.entries.begin()),
                      static_cast<std::size_t>(hi - k.entries.begin()));
}

} // namespace partscope
