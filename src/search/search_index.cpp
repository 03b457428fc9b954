/*
 * Finds the first row in display order whose search key equals or starts with a text, using sorted
 * key columns. rebuildIfNeeded rebuilds the keys when the list's contents change: it takes
 * prepared keys for catalogue rows or derives and caches them, and sorts extension rows' keys
 * here. A new row order only records the list and rebuilds the gap rows. Display positions along
 * each key order are filled in by placed on the first search for that key. firstPosition
 * binary-searches the run of matching keys and takes its smallest position through RangeMinimum.
 */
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

// Level 0 holds each block's minimum; entry i of level L is the minimum of blocks i to i + 2^L -
// 1. Example: 100 positions make 4 blocks, the last of 4 positions, and levels of 4, 3 and 1
// entries.
void SearchIndex::RangeMinimum::assign(std::vector<std::int32_t> positions)
{
    m_positions = std::move(positions);
    m_blockMin.clear();
    const std::size_t n = m_positions.size();
    const std::size_t blocks = (n + kBlock - 1) / kBlock;
    if (blocks == 0) {
        return;
    }
    std::vector<std::int32_t> level0(blocks);
    for (std::size_t b = 0; b < blocks; ++b) {
        level0[b] = scan(b * kBlock, std::min(n, (b + 1) * kBlock));
    }
    m_blockMin.push_back(std::move(level0));
    for (std::size_t level = 1; (std::size_t(1) << level) <= blocks; ++level) {
        const std::vector<std::int32_t> &prev = m_blockMin[level - 1];
        const std::size_t half = std::size_t(1) << (level - 1);
        std::vector<std::int32_t> row(blocks - (std::size_t(1) << level) + 1);
        for (std::size_t i = 0; i < row.size(); ++i) {
            row[i] = std::min(prev[i], prev[i + half]);
        }
        m_blockMin.push_back(std::move(row));
    }
}

std::int32_t SearchIndex::RangeMinimum::scan(std::size_t from, std::size_t to) const
{
    std::int32_t best = kUnlisted;
    for (std::size_t i = from; i < to; ++i) {
        best = std::min(best, m_positions[i]);
    }
    return best;
}

std::int32_t SearchIndex::RangeMinimum::min(std::size_t from, std::size_t to) const
{
    // firstWhole is the first block starting at or after from; endWhole is the block after the
    // last one ending by to. Example: [10, 100) gives blocks 1 and 2 at level 1. Entry 1 twice
    // covers positions 32 to 95, and the edges 10..31 and 96..99 are scanned.
    const std::size_t firstWhole = (from + kBlock - 1) / kBlock;
    const std::size_t endWhole = to / kBlock;
    if (firstWhole >= endWhole) {
        return scan(from, to); // within one block or across one boundary: at most 2 * kBlock
    }
    const std::size_t level = std::bit_width(endWhole - firstWhole) - 1;
    const std::int32_t whole = std::min(m_blockMin[level][firstWhole], m_blockMin[level][endWhole - (std::size_t(1) << level)]);
    return std::min({whole, scan(from, firstWhole * kBlock), scan(endWhole * kBlock, to)});
}

void SearchIndex::rebuildIfNeeded(const ProductList &list)
{
    // Keys are rebuilt before placement because placeRows reads m_gapKeys, which rebuildKeys
    // fills.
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
    // Type codes holding " | " keep their text as the TypeMatchCode key. The others use their
    // match code, as MatchCodeOfType does for every type code.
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
    sources.reserve(static_cast<std::size_t>(list.rowCount()));
    // Top-level rows only: searches skip group headings and child rows. In the order of their ids,
    // which is the order of the rows in memory: where a row stands in the list does not matter here.
    for (int id = 0; id < list.rowCount(); ++id) {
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
    // Keys are derived here unless prepared keys cover every listed source. m_idOfSource then maps
    // each source index to its record id, with -1 for sources not listed.
    const PreparedSearchKeys &keys = prepared ? *prepared : deriveSourceKeys(list, sources);
    m_idOfSource.assign(keys.sources, -1);
    for (const int id : sources) {
        m_idOfSource[static_cast<std::size_t>(list.sourceOf(id))] = id;
    }
    // Cleared once here because takeSourceKeys and addExtensionRowKeys both append to it.
    m_gapKeys.clear();
    takeSourceKeys(keys);
    addExtensionRowKeys(list, others);
}

void SearchIndex::takeSourceKeys(const PreparedSearchKeys &keys)
{
    m_sourceText = keys.text;
    for (std::size_t k = 0; k < 4; ++k) {
        m_keys[k].sources = keys.order[k];
        m_keys[k].keys = keys.keys[k];
    }
    // The key texts outlive the index's use of them (the program image, or m_sources): strings
    // over them copy nothing.
    auto shared = [](QStringView text) { return QString::fromRawData(text.data(), text.size()); };
    for (const GapKeys &g : keys.gaps) {
        // Gap keys of sources not in the list are dropped.
        if (m_idOfSource[g.source] >= 0) {
            m_gapKeys.push_back({m_idOfSource[g.source], shared(keys.key(g.head)), shared(keys.key(g.tail))});
        }
    }
}

const PreparedSearchKeys &SearchIndex::deriveSourceKeys(const ProductList &list, const std::vector<int> &sources)
{
    SourceKeys &src = m_sources;
    // The cache is tied to the list's source catalogue, and a different catalogue discards it.
    // Only sources seen for the first time are derived, and the tables are rebuilt only after
    // that.
    if (src.catalogue != list.sourceCatalogue()) {
        src = SourceKeys{};
        src.catalogue = list.sourceCatalogue();
    }
    for (const int id : sources) {
        const auto s = static_cast<std::size_t>(list.sourceOf(id));
        if (s >= src.known.size()) {
            src.known.resize(s + 1);
            src.texts.resize(s + 1);
        }
        if (!src.known[s]) {
            src.known[s] = true;
            src.texts[s] = keysOf(list.partNoOf(id), list.typeCodeOf(id));
            src.dirty = true;
        }
    }
    if (src.dirty) {
        src.tables = SearchKeyTables::of(src.texts, src.known);
        src.view = src.tables.view();
        src.dirty = false;
    }
    // The reference points into m_sources, so it stays valid until the next derivation.
    return src.view;
}

void SearchIndex::addExtensionRowKeys(const ProductList &list, const std::vector<int> &others)
{
    m_otherText.clear();
    for (KeyIndex &index : m_keys) {
        index.others.clear();
    }
    for (const int id : others) {
        const ProductRecord r = list.record(id);
        SourceKeyTexts keys = keysOf(r.partNo, r.typeCode);
        // A row without a type code gets only its PartNo key. The texts follow the order of Key,
        // so m_keys[k] gets text k.
        const bool typed = !r.typeCode.isEmpty();
        const std::array<const QString *, 4> texts = {&keys.partNo, &keys.typeCode, &keys.typeMatchCode, &keys.matchCode};
        for (std::size_t k = 0; k < (typed ? 4 : 1); ++k) {
            // All keys share m_otherText, each recorded by its start and length.
            m_keys[k].others.push_back({static_cast<std::uint32_t>(m_otherText.size()),
                                        static_cast<std::uint32_t>(texts[k]->size()), id});
            m_otherText.append(*texts[k]);
        }
        if (typed && keys.gap) {
            m_gapKeys.push_back({id, keys.gap->first, keys.gap->second});
        }
    }
    for (KeyIndex &index : m_keys) {
        // Stable sorting keeps equal keys in id order.
        std::stable_sort(index.others.begin(), index.others.end(),
                         [this](const OtherKey &a, const OtherKey &b) { return units(otherKey(a)) < units(otherKey(b)); });
    }
}

void SearchIndex::placeRows(const ProductList &list)
{
    m_list = &list;
    m_positionOfSource.clear();
    // Clearing the flags makes placed recompute each key's positions on demand. The gap rows are
    // sorted by position, so the first match in gapRows is the earliest row.
    m_placed.fill(false);
    m_gapRows.clear();
    for (const GapKey &g : m_gapKeys) {
        m_gapRows.push_back({list.displayPosition(g.id), g.head, g.tail});
    }
    std::sort(m_gapRows.begin(), m_gapRows.end(),
              [](const GapRow &a, const GapRow &b) { return a.position < b.position; });
}

const SearchIndex::KeyIndex &SearchIndex::placed(Key key) const
{
    KeyIndex &index = m_keys[static_cast<std::size_t>(key)];
    if (m_placed[static_cast<std::size_t>(key)]) {
        return index;
    }
    // Source positions are computed once per placement and shared by all four keys.
    if (m_positionOfSource.empty()) {
        m_positionOfSource.assign(m_idOfSource.size(), kUnlisted);
        for (std::size_t s = 0; s < m_idOfSource.size(); ++s) {
            if (m_idOfSource[s] >= 0) {
                m_positionOfSource[s] = m_list->displayPosition(m_idOfSource[s]);
            }
        }
    }
    // Positions follow this key's sort order of sources, so a run of matching keys is one
    // contiguous range of the table.
    std::vector<std::int32_t> positions(index.sources.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        positions[i] = m_positionOfSource[index.sources[i]];
    }
    index.sourcePositions.assign(std::move(positions));
    index.otherPositions.resize(index.others.size());
    for (std::size_t i = 0; i < index.others.size(); ++i) {
        index.otherPositions[i] = m_list->displayPosition(index.others[i].id);
    }
    m_placed[static_cast<std::size_t>(key)] = true;
    return index;
}

// The smallest position among keys in the run that `before` starts and `within` continues, in
// the sources' order and among the rows from extension files.
template <typename Before, typename Within>
int SearchIndex::firstPosition(Key key, Before &&before, Within &&within) const
{
    // The partition points rely on keys sorted in the same ordinal order the predicates use.
    // Example: keys "AB", "ABC", "ABD", "AC" with prefix "AB" give lo 0 and hi 3.
    const KeyIndex &index = placed(key);
    const auto lo = std::partition_point(index.keys.begin(), index.keys.end(),
                                         [&](const LookupList::Span &k) { return before(sourceKey(k)); });
    const auto hi =
        std::partition_point(lo, index.keys.end(), [&](const LookupList::Span &k) { return within(sourceKey(k)); });
    std::int32_t best = index.sourcePositions.min(static_cast<std::size_t>(lo - index.keys.begin()),
                                                  static_cast<std::size_t>(hi - index.keys.begin()));
    const auto otherLo = std::partition_point(index.others.begin(), index.others.end(),
                                              [&](const OtherKey &k) { return before(otherKey(k)); });
    // Rows from extension files are walked one by one from the first key not ordered before the
    // text.
    for (auto it = otherLo; it != index.others.end() && within(otherKey(*it)); ++it) {
        best = std::min(best, index.otherPositions[static_cast<std::size_t>(it - index.others.begin())]);
    }
    // A remaining kUnlisted means no matching row is in the list.
    return best == kUnlisted ? -1 : best;
}

int SearchIndex::firstEqual(Key key, QStringView text) const
{
    return firstPosition(
        key, [text](QStringView k) { return units(k) < units(text); },
        [text](QStringView k) { return units(k) == units(text); });
}

// Keys starting with the text sit right after those ordered before it, so the prefix run is
// contiguous.
int SearchIndex::firstWithPrefix(Key key, QStringView text) const
{
    return firstPosition(
        key, [text](QStringView k) { return units(k) < units(text); },
        [text](QStringView k) { return units(k).starts_with(units(text)); });
}

} // namespace partscope
