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
    // A key by reference: the source it belongs to (see ProductList::sourceOf), or kOther plus
    // the index of a row from extension files. Eight bytes per row and key instead of a string.
    struct Entry
    {
        std::uint32_t key;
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
    // none, and sorted once: a rebuilt list only filters these orders instead of sorting again.
    struct SourceKeys
    {
        const void *catalogue = nullptr;
        std::vector<bool> known;
        std::array<std::vector<QString>, 4> key; // per Key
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
    QStringView keyText(Key key, std::uint32_t ref) const;

    quint64 m_contentRevision = 0;
    quint64 m_revision = 0;
    const PreparedSearchKeys *m_prepared = nullptr; // the source keys in use, when prepared
    SourceKeys m_sources;
    std::array<std::vector<QString>, 4> m_otherKeys; // rows from extension files, per Key
    std::vector<GapKey> m_gapKeys;
    std::array<SortedKeys, 4> m_keys; // per Key
    std::vector<GapRow> m_gapRows;
};

} // namespace partscope
