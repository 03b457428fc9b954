#pragma once

#include "catalogue/lookup_list.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace partscope {

class ResourceSource;

// A type code's match codes around its "-    -" gap.
struct GapKeys
{
    std::uint32_t source;
    LookupList::Span head;
    LookupList::Span tail;
};

// Search keys of every catalogue row and outdated line, derived when the program is built.
// Sources are numbered as ProductList::sourceOf numbers them: product row r as r - 1, outdated
// line i as productCount + i.
struct PreparedSearchKeys
{
    std::size_t sources = 0;
    QStringView text;
    // Per key (part number, type code, match code or the type code with " | ", match code), the
    // sources in ordinal order of that key and, alongside, each one's key in the text; the last
    // three hold only sources with a type code. Two arrays, so that placing the rows reads only
    // the sources and a search only the keys.
    std::array<std::span<const std::uint32_t>, 4> order;
    std::array<std::span<const LookupList::Span>, 4> keys;
    std::span<const GapKeys> gaps; // ascending by source

    QStringView key(const LookupList::Span &span) const { return text.sliced(span.start, span.length); }
};

// Keys of one source, as the search derives them from its part number and type code.
struct SourceKeyTexts
{
    QString partNo;
    QString typeCode;
    QString typeMatchCode;
    QString matchCode;
    std::optional<std::pair<QString, QString>> gap;
};

// The search keys laid out and sorted as the prepared file holds them, in memory: what the build
// writes, and what the search uses when a catalogue comes without a prepared file.
struct SearchKeyTables
{
    std::size_t sources = 0;
    QString text;
    std::array<std::vector<std::uint32_t>, 4> order;
    std::array<std::vector<LookupList::Span>, 4> keys;
    std::vector<GapKeys> gaps;

    // Sources that are not `known` get no keys.
    static SearchKeyTables of(const std::vector<SourceKeyTexts> &keysBySource, const std::vector<bool> &known);
    // Valid while these tables live and stay unchanged.
    PreparedSearchKeys view() const;
};

// What a product row needs parsed or looked up in other lists, the same for every list built.
struct PreparedRow
{
    std::int32_t sortKey = 0;
    std::int32_t designation = -1;   // line of the designation id in BNN_ID, -1 unknown
    std::array<std::int16_t, 5> treeNodes{};
    std::uint8_t quickLists = 0;     // bit n: in the LFP_ list of quick-delivery region n
    std::uint8_t regions = 0;        // bit n: in the ARTICLES_ list of SalesRegion n
};
static_assert(sizeof(PreparedRow) == 20 && alignof(PreparedRow) == 4, "read in place from the prepared file");
static_assert(sizeof(GapKeys) == 20, "read in place from the prepared file");

// What the build derives from the catalogue resources so that the program need not at start:
// every list decoded to UTF-16 with its line table, and the search keys with their sort orders.
// Read in place from the program image. Each list carries the size and a checksum of the
// resource it came from: the build rejects a stale file, and the program falls back to decoding
// a resource whose size no longer matches.
class PreparedCatalogue final
{
public:
    // Spans and sort orders are 32-bit values read in place; wider fields are read byte by byte.
    static constexpr std::uintptr_t kAlignment = 4;

    // nullopt (and the reason) when the bytes are not a complete file of this version or do not
    // start on a 4-byte boundary. The bytes must stay valid while the result is used.
    static std::optional<PreparedCatalogue> read(QByteArrayView bytes, QString *error = nullptr);

    // The list prepared from resource `name`, read in place; nullopt when there is none or it
    // was prepared from a resource of another size.
    std::optional<LookupList> list(const QString &name, qsizetype resourceSize) const;
    const PreparedSearchKeys *searchKeys() const { return m_keys.sources ? &m_keys : nullptr; }
    // Product row r is element r - 1; empty when the file has none.
    std::span<const PreparedRow> rows() const { return m_rows; }

    // Every span and sort order checked against the bounds of its text: what reading in place
    // trusts. Empty when sound; the build runs it on every file it makes.
    QStringList faults() const;
    // Names of the prepared lists whose resource in `source` is missing or differs in size or content.
    QStringList staleLists(const ResourceSource &source) const;

    static std::uint64_t checksum(QByteArrayView bytes);

    // Writes a file: add every list, then the keys.
    class Writer
    {
    public:
        // With `interleaved` n, line i's text goes to group i mod n, so that one language of a list
        // that interleaves n languages lies together; the lines read as they stand either way.
        void addList(const QString &name, QByteArrayView resource, int interleaved = 1);
        void setSearchKeys(const SearchKeyTables &keys);
        void setRows(std::span<const PreparedRow> rows);
        QByteArray finish() const;

    private:
        struct Section
        {
            QByteArray name;
            QByteArray bytes;
        };
        std::vector<Section> m_sections;
    };

private:
    struct ListEntry
    {
        QString name;
        QByteArrayView section;
    };
    std::vector<ListEntry> m_lists;
    PreparedSearchKeys m_keys;
    std::span<const PreparedRow> m_rows;
};

} // namespace partscope
