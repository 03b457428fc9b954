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

SourceKeyTexts SearchIndex::keysOf(const QString &partNo, const QString &typeCode)
{
    SourceKeyTexts k;
    k.partNo = partNo;
    k.typeCode = typeCode;
    k.matchCode = MatchCode(typeCode);
    k.typeMatchCode = typeCode.contains(QStringLiteral(" | ")) ? typeCode : k.matchCode;
    if (const auto split = splitAtGap(typeCode)) {
        k.gap = std::pair(MatchCode(split->head), MatchCode(split->tail));
    }
    return k;
}

void SearchIndex::rebuildKeys(const ProductList &list)
{
    const PreparedSearchKeys *prepared = list.preparedSearchKeys();
    std::vector<int> idOfSource(prepared ? prepared->sources : m_sources.known.size(), -1);
    std::vector<int> sources; // record id by position in display order, -1 for rows from extension files
    std::vector<int> others;
    // Top-level rows only: searches skip group headings and child rows.
    for (const int id : list.displayOrder()) {
        const ProductRecord &r = list.record(id);
        if (r.isGroupHeader || r.isChildProduct) {
            continue;
        }
        const int source = list.sourceOf(id);
        if (source < 0) {
            others.push_back(id);
            continue;
        }
        sources.push_back(id);
        const auto s = static_cast<std::size_t>(source);
        if (prepared && (s >= prepared->sources || !prepared->has(PreparedSearchKeys::PartNo, s))) {
            prepared = nullptr; // a row the build did not see: derive every key here
        }
    }
    if (prepared) {
        for (const int id : sources) {
            idOfSource[static_cast<std::size_t>(list.sourceOf(id))] = id;
        }
        takePreparedKeys(*prepared, idOfSource);
    } else {
        deriveSourceKeys(list, sources, idOfSource);
    }
    addExtensionRowKeys(list, others);
}

void SearchIndex::takePreparedKeys(const PreparedSearchKeys &prepared, const std::vector<int> &idOfSource)
{
    std::array<SortedKeys *, 4> targets = {&m_partNo, &m_typeCode, &m_typeMatchCode, &m_matchCodeOfType};
    for (std::size_t k = 0; k < 4; ++k) {
        std::vector<Entry> &entries = targets[k]->entries;
        entries.clear();
        entries.reserve(prepared.sorted[k].size());
        const auto column = static_cast<PreparedSearchKeys::Column>(k);
        for (const std::uint32_t s : prepared.sorted[k]) {
            const int id = idOfSource[s];
            if (id >= 0) {
                entries.push_back({prepared.key(column, s), id});
            }
        }
    }
    // The prepared texts live in the program image: strings over them copy nothing.
    auto inPlace = [](QStringView text) { return QString::fromRawData(text.data(), text.size()); };
    m_gapKeys.clear();
    for (std::size_t s = 0; s < idOfSource.size(); ++s) {
        if (idOfSource[s] >= 0 && prepared.has(PreparedSearchKeys::GapHead, s)) {
            m_gapKeys.push_back({idOfSource[s], inPlace(prepared.key(PreparedSearchKeys::GapHead, s)),
                                 inPlace(prepared.key(PreparedSearchKeys::GapTail, s))});
        }
    }
}

void SearchIndex::deriveSourceKeys(const ProductList &list, const std::vector<int> &sources, std::vector<int> &idOfSource)
{
    SourceKeys &src = m_sources;
    if (src.catalogue != list.sourceCatalogue()) {
        src = SourceKeys{};
        src.catalogue = list.sourceCatalogue();
    }
    idOfSource.assign(src.known.size(), -1);
    for (const int id : sources) {
        const ProductRecord &r = list.record(id);
        const auto s = static_cast<std::size_t>(list.sourceOf(id));
        if (s >= src.known.size()) {
            const std::size_t n = s + 1;
            src.known.resize(n);
            src.partNo.resize(n);
            src.typeCode.resize(n);
            src.matchCode.resize(n);
            src.matchCodeOrType.resize(n);
            src.gap.resize(n);
            idOfSource.resize(n, -1);
        }
        idOfSource[s] = id;
        if (!src.known[s]) {
            src.known[s] = true;
            SourceKeyTexts keys = keysOf(r.partNo, r.typeCode);
            src.partNo[s] = std::move(keys.partNo);
            src.typeCode[s] = std::move(keys.typeCode);
            src.matchCode[s] = std::move(keys.matchCode);
            src.matchCodeOrType[s] = std::move(keys.typeMatchCode);
            src.gap[s] = std::move(keys.gap);
            src.dirty = true;
        }
    }

    const std::array<const std::vector<QString> *, 4> sourceKey = {&src.partNo, &src.typeCode, &src.matchCodeOrType,
                                                                   &src.matchCode};
    if (src.dirty) {
        for (std::size_t k = 0; k < 4; ++k) {
            const std::vector<QString> &keyOf = *sourceKey[k];
            std::vector<int> &order = src.sorted[k];
            order.clear();
            for (std::size_t s = 0; s < src.known.size(); ++s) {
                if (src.known[s] && (k == 0 || !src.typeCode[s].isEmpty())) {
                    order.push_back(static_cast<int>(s));
                }
            }
            std::sort(order.begin(), order.end(), [&keyOf](int a, int b) {
                return units(keyOf[static_cast<std::size_t>(a)]) < units(keyOf[static_cast<std::size_t>(b)]);
            });
        }
        src.dirty = false;
    }

    std::array<SortedKeys *, 4> targets = {&m_partNo, &m_typeCode, &m_typeMatchCode, &m_matchCodeOfType};
    for (std::size_t k = 0; k < 4; ++k) {
        std::vector<Entry> &entries = targets[k]->entries;
        entries.clear();
        entries.reserve(sources.size());
        for (const int s : src.sorted[k]) {
            const int id = idOfSource[static_cast<std::size_t>(s)];
            if (id >= 0) {
                entries.push_back({(*sourceKey[k])[static_cast<std::size_t>(s)], id});
            }
        }
    }
    m_gapKeys.clear();
    for (std::size_t s = 0; s < idOfSource.size(); ++s) {
        if (idOfSource[s] >= 0 && src.gap[s]) {
            m_gapKeys.push_back({idOfSource[s], src.gap[s]->first, src.gap[s]->second});
        }
    }
}

void SearchIndex::addExtensionRowKeys(const ProductList &list, const std::vector<int> &others)
{
    const auto rows = static_cast<std::size_t>(list.rowCount());
    m_otherMatchCodes.assign(rows, QString());
    m_otherMatchCodesOrType.assign(rows, QString());
    std::array<SortedKeys *, 4> targets = {&m_partNo, &m_typeCode, &m_typeMatchCode, &m_matchCodeOfType};
    // Rows from extension files are few; their keys are sorted here and merged in.
    std::array<std::vector<Entry>, 4> extra;
    for (const int id : others) {
        const ProductRecord &r = list.record(id);
        extra[0].push_back({r.partNo, id});
        if (r.typeCode.isEmpty()) {
            continue;
        }
        const auto i = static_cast<std::size_t>(id);
        m_otherMatchCodes[i] = MatchCode(r.typeCode);
        m_otherMatchCodesOrType[i] = r.typeCode.contains(QStringLiteral(" | ")) ? r.typeCode : m_otherMatchCodes[i];
        extra[1].push_back({r.typeCode, id});
        extra[2].push_back({m_otherMatchCodesOrType[i], id});
        extra[3].push_back({m_otherMatchCodes[i], id});
        if (const auto split = splitAtGap(r.typeCode)) {
            m_gapKeys.push_back({id, MatchCode(split->head), MatchCode(split->tail)});
        }
    }
    for (std::size_t k = 0; k < 4; ++k) {
        if (extra[k].empty()) {
            continue;
        }
        auto less = [](const Entry &a, const Entry &b) { return units(a.key) < units(b.key); };
        std::sort(extra[k].begin(), extra[k].end(), less);
        std::vector<Entry> &entries = targets[k]->entries;
        const std::size_t middle = entries.size();
        entries.insert(entries.end(), extra[k].begin(), extra[k].end());
        std::inplace_merge(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(middle), entries.end(), less);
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
