#pragma once

#include "catalogue/prepared_catalogue.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace partscope {

class ProductList;

// Answers "first row in display order whose key equals / starts with the text" without walking
// the list. Catalogue rows and outdated lines are searched in the sort orders of their keys, as
// the build prepared them (or as derived here without a prepared catalogue); a range-minimum
// table over the display positions along each order, unlisted rows counted as beyond the end,
// gives the smallest position inside any run of equal or prefixed keys. Rows from extension files
// have small sorted lists of their own. A new sort order of the list only renews the positions.
class SearchIndex final
{
public:
    void rebuildIfNeeded(const ProductList &list);

    enum class Key
    {
        PartNo,
        TypeCode,
        TypeMatchCode,   // match code, or the type code itself when it holds " | "
        MatchCodeOfType, // match code of every type code
    };
    // Smallest display position of a row with a type code (part number for PartNo), or -1.
    int firstEqual(Key key, QStringView text) const;
    int firstWithPrefix(Key key, QStringView text) const;

    struct GapRow
    {
        int position;
        QString head; // match codes of the type code around its "-    -" gap
        QString tail;
    };
    // Rows whose type code holds a gap, in display order.
    const std::vector<GapRow> &gapRows() const { return m_gapRows; }

    // The keys of a row with this part number and type code; the build prepares them with this too.
    static SourceKeyTexts keysOf(const QString &partNo, const QString &typeCode);

private:
    static constexpr std::int32_t kUnlisted = 0x7FFFFFFF;

    // Range minima over a column of display positions: a sparse table over the minima of blocks
    // of kBlock positions, so that ranges scan at most two partial blocks and the table stays a
    // small fraction of the column.
    class RangeMinimum
    {
    public:
        static constexpr std::size_t kBlock = 32;
        void assign(std::vector<std::int32_t> positions);
        std::int32_t min(std::size_t from, std::size_t to) const; // [from, to), kUnlisted when empty

    private:
        std::int32_t scan(std::size_t from, std::size_t to) const;
        std::vector<std::int32_t> m_positions;
        std::vector<std::vector<std::int32_t>> m_blockMin;
    };

    // A key of a row from extension files: its place in m_otherText.
    struct OtherKey
    {
        std::uint32_t start;
        std::uint32_t length;
        int id;
    };
    struct KeyIndex
    {
        std::span<const std::uint32_t> sources;   // in key order
        std::span<const LookupList::Span> keys; // alongside: each source's key in the source text
        RangeMinimum sourcePositions;           // alongside
        std::vector<OtherKey> others;           // in key order
        std::vector<std::int32_t> otherPositions;
    };
    struct GapKey
    {
        int id;
        QString head;
        QString tail;
    };

    // Keys of catalogue rows and outdated lines by source, derived here when the build prepared
    // none and laid out as the build lays them out. Sorted again only when rows the search had not
    // seen come in: a rebuilt list only takes new positions along these orders.
    struct SourceKeys
    {
        const void *catalogue = nullptr;
        std::vector<bool> known;
        std::vector<SourceKeyTexts> texts;
        SearchKeyTables tables;
        PreparedSearchKeys view;
        bool dirty = false;
    };

    void rebuildKeys(const ProductList &list);
    void takeSourceKeys(const PreparedSearchKeys &keys);
    const PreparedSearchKeys &deriveSourceKeys(const ProductList &list, const std::vector<int> &sources);
    void addExtensionRowKeys(const ProductList &list, const std::vector<int> &others);
    void placeRows(const ProductList &list);
    // A key's positions are placed when a search first asks for that key after the list changed:
    // the start's one search by part number places one key, not four.
    const KeyIndex &placed(Key key) const;
    QStringView sourceKey(const LookupList::Span &k) const { return m_sourceText.sliced(k.start, k.length); }
    QStringView otherKey(const OtherKey &k) const { return QStringView(m_otherText).sliced(k.start, k.length); }
    template <typename Before, typename Within>
    int firstPosition(Key key, Before &&before, Within &&within) const;

    quint64 m_contentRevision = 0;
    quint64 m_revision = 0;
    QStringView m_sourceText; // the prepared keys' text or m_sources.text
    std::vector<int> m_idOfSource; // record id of each listed source, -1 for the others
    const ProductList *m_list = nullptr; // the list last placed, valid until the next rebuildIfNeeded
    mutable std::vector<std::int32_t> m_positionOfSource; // kUnlisted for unlisted sources; empty until needed
    mutable std::array<bool, 4> m_placed{};
    SourceKeys m_sources;
    QString m_otherText; // keys of rows from extension files
    std::vector<GapKey> m_gapKeys;
    mutable std::array<KeyIndex, 4> m_keys; // per Key
    std::vector<GapRow> m_gapRows;
};

} // namespace partscope
