#include "search_index.h"

#include "catalogue/product_list.h"
#include "search/text_rules.h"

#include <algorithm>
#include <bit>
#include <future>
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
    positions.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        positions[i] = list.displayPosition(entries[i].id);
    }
    blockMin.clear();
    const std::size_t blocks = (n + kBlock - 1) / kBlock;
    if (blocks == 0) {
        return;
    }
    std::vector<std::int32_t> level0(blocks);
    for (std::size_t b = 0; b < blocks; ++b) {
        level0[b] = scanMin(b * kBlock, std::min(n, (b + 1) * kBlock));
    }
    blockMin.push_back(std::move(level0));
    for (std::size_t level = 1; (std::size_t(1) << level) <= blocks; ++level) {
        const std::vector<std::int32_t> &prev = blockMin[level - 1];
        const std::size_t half = std::size_t(1) << (level - 1);
        std::vector<std::int32_t> row(blocks - (std::size_t(1) << level) + 1);
        for (std::size_t i = 0; i < row.size(); ++i) {
            row[i] = std::min(prev[i], prev[i + half]);
        }
        blockMin.push_back(std::move(row));
    }
}

int SearchIndex::SortedKeys::scanMin(std::size_t from, std::size_t to) const
{
    return *std::min_element(positions.begin() + static_cast<std::ptrdiff_t>(from),
                             positions.begin() + static_cast<std::ptrdiff_t>(to));
}

int SearchIndex::SortedKeys::blockRangeMin(std::size_t from, std::size_t to) const
{
    const std::size_t level = std::bit_width(to - from) - 1;
    return std::min(blockMin[level][from], blockMin[level][to - (std::size_t(1) << level)]);
}

int SearchIndex::SortedKeys::rangeMin(std::size_t from, std::size_t to) const
{
    if (from >= to) {
        return -1;
    }
    const std::size_t firstWhole = (from + kBlock - 1) / kBlock;
    const std::size_t endWhole = to / kBlock;
    if (firstWhole >= endWhole) {
        return scanMin(from, to); // within one block or across one boundary: at most 2 * kBlock
    }
    int best = blockRangeMin(firstWhole, endWhole);
    if (from < firstWhole * kBlock) {
        best = std::min(best, scanMin(from, firstWhole * kBlock));
    }
    if (endWhole * kBlock < to) {
        best = std::min(best, scanMin(endWhole * kBlock, to));
    }
    return best;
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
    std::vector<int> sources; // record ids of catalogue rows and outdated lines
    std::vector<int> others;  // record ids of rows from extension files
    // Top-level rows only: searches skip group headings and child rows.
    sources.reserve(static_cast<std::size_t>(list.rowCount()));
    for (const int id : list.displayOrder()) {
        if (!list.isTopLevelProduct(id)) {
            continue;
        }
        const int source = list.sourceOf(id);
        if (source < 0) {
            others.push_back(id);
            continue;
        }
        sources.push_back(id);
        if (prepared && static_cast<std::size_t>(source) >= prepared->sources) {
            prepared = nullptr; // a row the build did not see: derive every key here
        }
    }
    std::vector<int> idOfSource;
    if (prepared) {
        idOfSource.assign(prepared->sources, -1);
        for (const int id : sources) {
            idOfSource[static_cast<std::size_t>(list.sourceOf(id))] = id;
        }
        takePreparedKeys(*prepared, idOfSource);
        m_sourceText = prepared->text;
    } else {
        deriveSourceKeys(list, sources, idOfSource);
        m_sourceText = m_sources.text;
    }
    addExtensionRowKeys(list, others);
}

void SearchIndex::takePreparedKeys(const PreparedSearchKeys &prepared, const std::vector<int> &idOfSource)
{
    auto filter = [&prepared, &idOfSource, this](std::size_t k) {
        std::vector<Entry> &entries = m_keys[k].entries;
        entries.clear();
        entries.reserve(prepared.sorted[k].size());
        const LookupList::Span *spans = prepared.spans[k];
        for (const std::uint32_t s : prepared.sorted[k]) {
            const int id = idOfSource[s];
            if (id >= 0) {
                entries.push_back({spans[s].start, spans[s].length, id});
            }
        }
    };
    // Two keys on another thread, two here: each filters its own sort order.
    std::future<void> half = std::async(std::launch::async, [&filter] {
        filter(0);
        filter(1);
    });
    filter(2);
    filter(3);
    half.get();
    // The prepared texts live in the program image: strings over them copy nothing.
    auto inPlace = [](QStringView text) { return QString::fromRawData(text.data(), text.size()); };
    m_gapKeys.clear();
    for (const std::uint32_t s : prepared.gapSources) {
        if (idOfSource[s] >= 0) {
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
        const auto s = static_cast<std::size_t>(list.sourceOf(id));
        if (s >= src.known.size()) {
            const std::size_t n = s + 1;
            src.known.resize(n);
            for (std::vector<LookupList::Span> &spans : src.spans) {
                spans.resize(n);
            }
            src.gap.resize(n);
            idOfSource.resize(n, -1);
        }
        idOfSource[s] = id;
        if (!src.known[s]) {
            src.known[s] = true;
            SourceKeyTexts keys = keysOf(list.partNoOf(id), list.typeCodeOf(id));
            const std::array<const QString *, 4> texts = {&keys.partNo, &keys.typeCode, &keys.typeMatchCode,
                                                          &keys.matchCode};
            for (std::size_t k = 0; k < 4; ++k) {
                src.spans[k][s] = {static_cast<std::uint32_t>(src.text.size()), static_cast<std::uint32_t>(texts[k]->size())};
                src.text.append(*texts[k]);
            }
            src.gap[s] = std::move(keys.gap);
            src.dirty = true;
        }
    }

    const QStringView text = src.text;
    auto keyOf = [&src, text](std::size_t k, std::size_t s) {
        return units(text.sliced(src.spans[k][s].start, src.spans[k][s].length));
    };
    if (src.dirty) {
        for (std::size_t k = 0; k < 4; ++k) {
            std::vector<int> &order = src.sorted[k];
            order.clear();
            for (std::size_t s = 0; s < src.known.size(); ++s) {
                // Type code keys only for rows with a type code.
                if (src.known[s] && (k == 0 || src.spans[static_cast<std::size_t>(Key::TypeCode)][s].length > 0)) {
                    order.push_back(static_cast<int>(s));
                }
            }
            std::sort(order.begin(), order.end(), [&keyOf, k](int a, int b) {
                return keyOf(k, static_cast<std::size_t>(a)) < keyOf(k, static_cast<std::size_t>(b));
            });
        }
        src.dirty = false;
    }

    for (std::size_t k = 0; k < 4; ++k) {
        std::vector<Entry> &entries = m_keys[k].entries;
        entries.clear();
        entries.reserve(sources.size());
        for (const int s : src.sorted[k]) {
            const int id = idOfSource[static_cast<std::size_t>(s)];
            if (id >= 0) {
                const LookupList::Span span = src.spans[k][static_cast<std::size_t>(s)];
                entries.push_back({span.start, span.length, id});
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
    m_otherText.clear();
    // Rows from extension files are few; their keys are sorted here and merged in.
    std::array<std::vector<Entry>, 4> extra;
    for (const int id : others) {
        const ProductRecord r = list.record(id);
        SourceKeyTexts keys = keysOf(r.partNo, r.typeCode);
        const bool typed = !r.typeCode.isEmpty();
        const std::array<const QString *, 4> texts = {&keys.partNo, &keys.typeCode, &keys.typeMatchCode, &keys.matchCode};
        for (std::size_t k = 0; k < (typed ? 4 : 1); ++k) {
            extra[k].push_back({static_cast<std::uint32_t>(m_otherText.size()),
                                kOther | static_cast<std::uint32_t>(texts[k]->size()), id});
            m_otherText.append(*texts[k]);
        }
        if (typed && keys.gap) {
            m_gapKeys.push_back({id, keys.gap->first, keys.gap->second});
        }
    }
    auto less = [this](const Entry &a, const Entry &b) { return units(keyText(a)) < units(keyText(b)); };
    for (std::size_t k = 0; k < 4; ++k) {
        if (extra[k].empty()) {
            continue;
        }
        std::sort(extra[k].begin(), extra[k].end(), less);
        std::vector<Entry> &entries = m_keys[k].entries;
        const std::size_t middle = entries.size();
        entries.insert(entries.end(), extra[k].begin(), extra[k].end());
        std::inplace_merge(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(middle), entries.end(), less);
    }
}

void SearchIndex::placeRows(const ProductList &list)
{
    for (SortedKeys &k : m_keys) {
        k.placeRows(list);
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
    return m_keys[static_cast<std::size_t>(key)];
}

int SearchIndex::firstEqual(Key key, QStringView text) const
{
    const SortedKeys &k = keys(key);
    const auto lo = std::partition_point(k.entries.begin(), k.entries.end(),
                                         [&](const Entry &e) { return units(keyText(e)) < units(text); });
    const auto hi =
        std::partition_point(lo, k.entries.end(), [&](const Entry &e) { return units(keyText(e)) == units(text); });
    return k.rangeMin(static_cast<std::size_t>(lo - k.entries.begin()),
                      static_cast<std::size_t>(hi - k.entries.begin()));
}

int SearchIndex::firstWithPrefix(Key key, QStringView text) const
{
    const SortedKeys &k = keys(key);
    const auto lo = std::partition_point(k.entries.begin(), k.entries.end(),
                                         [&](const Entry &e) { return units(keyText(e)) < units(text); });
    const auto hi =
        std::partition_point(lo, k.entries.end(), [&](const Entry &e) { return keyText(e).startsWith(text); });
    return k.rangeMin(static_cast<std::size_t>(lo - k.entries.begin()),
                      static_cast<std::size_t>(hi - k.entries.begin()));
}

} // namespace partscope
