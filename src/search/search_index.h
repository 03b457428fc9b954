#pragma once

#include "catalogue/prepared_catalogue.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace partscope {

class ProductList;

// Answers "first row in display order whose key equals / starts with the text" without walking
// the list: keys are kept sorted, and a range-minimum table over their display positions gives
// the smallest position inside any run of equal or prefixed keys. The sorted keys follow the
// list's rows; a new sort order only renews the positions and the table.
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
    // A key as a place in a text: the source keys' text (prepared by the build or derived here),
    // or with kOther set in its length, the text of the rows from extension files. Searching
    // reads the key straight from the entry, without looking up its source first.
    struct Entry
    {
        std::uint32_t start;
        std::uint32_t length;
        int id;
    };
    static constexpr std::uint32_t kOther = 0x80000000u;
    struct SortedKeys
    {
        static constexpr std::size_t kBlock = 32;
        std::vector<Entry> entries;           // sorted by key
        std::vector<std::int32_t> positions;  // display position of each entry
        // Sparse table over the minima of blocks of kBlock positions: ranges scan at most two
        // partial blocks, and the table stays a small fraction of the entries.
        std::vector<std::vector<std::int32_t>> blockMin;

        void placeRows(const ProductList &list);
        int rangeMin(std::size_t from, std::size_t to) const; // [from, to), -1 when empty

    private:
        int scanMin(std::size_t from, std::size_t to) const;
        int blockRangeMin(std::size_t from, std::size_t to) const; // blocks [from, to), to > from
    };
    struct GapKey
    {
        int id;
        QString head;
        QString tail;
    };

    // Keys of catalogue rows and outdated lines by source, derived here when the build prepared
    // none, laid out as the build lays them out, and sorted once: a rebuilt list only filters
    // these orders instead of sorting again.
    struct SourceKeys
    {
        const void *catalogue = nullptr;
        std::vector<bool> known;
        QString text;
        std::array<std::vector<LookupList::Span>, 4> spans; // per Key, by source
        std::vector<std::optional<std::pair<QString, QString>>> gap;
        std::array<std::vector<int>, 4> sorted; // per Key
        bool dirty = false;
    };

    void rebuildKeys(const ProductList &list);
    void takePreparedKeys(const PreparedSearchKeys &prepared, const std::vector<int> &idOfSource);
    void deriveSourceKeys(const ProductList &list, const std::vector<int> &sources, std::vector<int> &idOfSource);
    void addExtensionRowKeys(const ProductList &list, const std::vector<int> &others);
    void placeRows(const ProductList &list);
    const SortedKeys &keys(Key key) const;
    QStringView keyText(const Entry &e) const
    {
        return (e.length & kOther) ? QStringView(m_otherText).sliced(e.start, e.length & ~kOther)
                                   : m_sourceText.sliced(e.start, e.length);
    }

    quint64 m_contentRevision = 0;
    quint64 m_revision = 0;
    QStringView m_sourceText; // the prepared keys' text or m_sources.text
    SourceKeys m_sources;
    QString m_otherText; // keys of rows from extension files
    std::vector<GapKey> m_gapKeys;
    std::array<SortedKeys, 4> m_keys; // per Key
    std::vector<GapRow> m_gapRows;
};

} // namespace partscope
