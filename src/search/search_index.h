#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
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

private:
    struct Entry
    {
        QStringView key;
        int id;
    };
    struct SortedKeys
    {
        std::vector<Entry> entries;                      // sorted by key
        std::vector<std::vector<std::int32_t>> minTable; // sparse table over the entries' positions

        void sortKeys();
        void placeRows(const ProductList &list);
        int rangeMin(std::size_t from, std::size_t to) const; // [from, to), -1 when empty
    };
    struct GapKey
    {
        int id;
        QString head;
        QString tail;
    };

    void rebuildKeys(const ProductList &list);
    void placeRows(const ProductList &list);
    const SortedKeys &keys(Key key) const;

    quint64 m_contentRevision = 0;
    quint64 m_revision = 0;
    std::vector<QString> m_matchCodes;       // by record id
    std::vector<QString> m_matchCodesOrType; // by record id
    std::vector<GapKey> m_gapKeys;
    SortedKeys m_partNo;
    SortedKeys m_typeCode;
    SortedKeys m_typeMatchCode;
    SortedKeys m_matchCodeOfType;
    std::vector<GapRow> m_gapRows;
};

} // namespace partscope
