/*
 * Writes and reads one binary file of prepared catalogue data: lists of decoded lines, sorted
 * search-key tables and fixed-size rows. Writer collects one byte block per section through
 * addList, setSearchKeys and setRows, and finish lays out the header, the section table and the
 * sections on 8-byte boundaries. read checks only the header, the section table and the key and
 * row arrays, and keeps views into the given bytes, so those bytes must stay alive and unmoved
 * while the result and any list or key view taken from it are in use. faults() checks every span
 * against its text, and staleLists() compares each list with its resource by size and checksum.
 */
#include "prepared_catalogue.h"

#include "catalogue/resource_source.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <string_view>

namespace partscope {

namespace {

// File layout, little-endian, every section 8-aligned from the start of the file:
//   magic (8 bytes), version (u32), section count (u32),
//   per section: name (40 bytes, NUL-padded), offset (u64), size (u64),
//   then the sections.
// A list section: encoding, line count, resource size (u32 each), 4 pad bytes, resource
// checksum (u64), text length in UTF-16 units (u64), the line spans (start, length: u32 each),
// padding to 8, the text.
// The keys section: source count, text length, the four sorted counts, the gap count (u32 each),
// per key the sorted sources (u32) and then their keys (start, length: u32 each), the gaps
// (source, then start and length of head and tail: u32 each), padding to 8, the text.
constexpr char kMagic[8] = {'P', 'S', 'C', 'A', 'T', 'P', 'R', 'E'};
// read rejects a file whose version differs; there is no conversion.
constexpr std::uint32_t kVersion = 1;
static_assert(std::endian::native == std::endian::little, "the prepared file is read in place as little-endian");
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kNameSize = 40;
// A table entry is the 40-byte name plus two u64, 56 bytes, a multiple of 8, so the table always
// ends 8-aligned.
constexpr std::size_t kEntrySize = kNameSize + 16;
// Four u32 and two u64, as addList writes them, so the spans start 8-aligned.
constexpr std::size_t kListHeaderSize = 32;
constexpr std::size_t kKeysHeaderSize = 28;
const QByteArray kListPrefix = QByteArrayLiteral("list:");
const QByteArray kKeysName = QByteArrayLiteral("keys");
const QByteArray kRowsName = QByteArrayLiteral("rows"); // row count (u32), then the rows

// Writes the low sizeof(T) bytes, least significant first, whatever the host order; a negative
// value is sign-extended first, so int16 -2 gives FE FF.
template <typename T>
void put(QByteArray &out, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.append(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
    }
}

void padTo8(QByteArray &out)
{
    while (out.size() % 8 != 0) {
        out.append('\0');
    }
}

// The reverse of put, with no bounds check: callers must know the bytes exist, as read guarantees
// the 32 header bytes of each list section that list() and faults() read.
template <typename T>
T get(QByteArrayView bytes, std::size_t at)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[static_cast<qsizetype>(at + i)])) << (8 * i);
    }
    return static_cast<T>(value);
}

// Rounds up to a multiple of 8: 13 gives 16, 16 stays 16.
std::size_t alignedTo8(std::size_t n)
{
    return (n + 7) & ~std::size_t(7);
}

void putSpans(QByteArray &out, std::initializer_list<LookupList::Span> spans)
{
    for (const LookupList::Span &s : spans) {
        put<std::uint32_t>(out, s.start);
        put<std::uint32_t>(out, s.length);
    }
}

void putSpans(QByteArray &out, const std::vector<LookupList::Span> &spans)
{
    for (const LookupList::Span &s : spans) {
        put<std::uint32_t>(out, s.start);
        put<std::uint32_t>(out, s.length);
    }
}

void putText(QByteArray &out, QStringView text)
{
    for (const QChar c : text) {
        put<std::uint16_t>(out, c.unicode());
    }
}

// Spans and text are read in place, so every part of a section must lie inside it.
struct Reader
{
    QByteArrayView bytes;
    std::size_t at = 0;

    // The at <= size test comes first so size - at cannot wrap once at has run past the end.
    bool has(std::size_t n) const { return at <= static_cast<std::size_t>(bytes.size()) && n <= bytes.size() - at; }
    template <typename T>
    const T *take(std::size_t count)
    {
        const std::size_t n = count * sizeof(T);
        // The cap keeps count * sizeof(T) from overflowing before the bounds test; a failed take
        // leaves at unchanged.
        if (count > (std::size_t(1) << 40) || !has(n)) {
            return nullptr;
        }
        const auto *p = reinterpret_cast<const T *>(bytes.data() + at);
        at += n;
        return p;
    }
    // Offsets are relative to the section, which gives aligned addresses only because each section
    // starts 8-aligned in an aligned file.
    void align() { at = alignedTo8(at); }
};

} // namespace

std::uint64_t PreparedCatalogue::checksum(QByteArrayView bytes)
{
    // FNV-1a over 64 bits: enough to notice a changed resource, no cryptographic claim.
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return h;
}

void PreparedCatalogue::Writer::addList(const QString &name, QByteArrayView resource, int interleaved)
{
    const LookupList list = LookupList::fromBytes(resource);
    std::vector<LookupList::Span> spans(static_cast<std::size_t>(list.count()));
    QString text;
    const qsizetype groups = std::max(1, interleaved);
    for (qsizetype group = 0; group < groups; ++group) {
        for (qsizetype i = group; i < list.count(); i += groups) {
            const QStringView line = list.line(i);
            spans[static_cast<std::size_t>(i)] = {static_cast<std::uint32_t>(text.size()),
                                                  static_cast<std::uint32_t>(line.size())};
            text.append(line);
        }
    }
    QByteArray out;
    put<std::uint32_t>(out, static_cast<std::uint32_t>(list.encoding()));
    put<std::uint32_t>(out, static_cast<std::uint32_t>(spans.size()));
    put<std::uint32_t>(out, static_cast<std::uint32_t>(resource.size()));
    // Padding, so checksum and text length sit at offsets 16 and 24, where staleLists() and list()
    // read them.
    put<std::uint32_t>(out, 0);
    put<std::uint64_t>(out, checksum(resource));
    put<std::uint64_t>(out, static_cast<std::uint64_t>(text.size()));
    putSpans(out, spans);
    padTo8(out);
    putText(out, text);
    // Both this and list() upper-case the name, so lookups ignore case; finish cuts the whole name
    // to 40 bytes, leaving 35 after the prefix.
    m_sections.push_back({kListPrefix + name.toUpper().toUtf8(), out});
}

SearchKeyTables SearchKeyTables::of(const std::vector<SourceKeyTexts> &keysBySource, const std::vector<bool> &known)
{
    SearchKeyTables t;
    t.sources = keysBySource.size();
    // Appends a key to the shared text and returns its span.
    auto place = [&t](QStringView key) {
        const LookupList::Span s{static_cast<std::uint32_t>(t.text.size()), static_cast<std::uint32_t>(key.size())};
        t.text.append(key);
        return s;
    };
    struct SourceKey
    {
        std::uint32_t source;
        LookupList::Span key;
    };
    std::array<std::vector<SourceKey>, 4> sorted;
    for (std::size_t s = 0; s < t.sources; ++s) {
        // known needs at least as many entries as keysBySource; an unknown source gets no keys
        // anywhere, though it still counts in sources.
        if (!known[s]) {
            continue;
        }
        const SourceKeyTexts &k = keysBySource[s];
        const auto source = static_cast<std::uint32_t>(s);
        sorted[0].push_back({source, place(k.partNo)});
        // Without a type code a source has only its part-number key in table 0 and no gap.
        if (k.typeCode.isEmpty()) {
            continue;
        }
        const LookupList::Span typeCode = place(k.typeCode);
        const LookupList::Span matchCode = place(k.matchCode);
        // Equal codes share one span instead of storing the text twice.
        const LookupList::Span typeMatchCode = k.typeMatchCode == k.matchCode ? matchCode : place(k.typeMatchCode);
        sorted[1].push_back({source, typeCode});
        sorted[2].push_back({source, typeMatchCode});
        sorted[3].push_back({source, matchCode});
        if (k.gap) {
            t.gaps.push_back({source, place(k.gap->first), place(k.gap->second)});
        }
    }
    auto keyOf = [&t](const SourceKey &k) {
        // Keys compare as UTF-16 code units, so the order is by code value and case-sensitive.
        return std::u16string_view(reinterpret_cast<const char16_t *>(t.text.constData()) + k.key.start, k.key.length);
    };
    for (std::size_t c = 0; c < 4; ++c) {
        // Stable, so sources with equal keys stay in ascending source order.
        std::stable_sort(sorted[c].begin(), sorted[c].end(),
                         [&keyOf](const SourceKey &a, const SourceKey &b) { return keyOf(a) < keyOf(b); });
        // order[c][j] is the source of keys[c][j]; the two arrays stay parallel.
        for (const SourceKey &k : sorted[c]) {
            t.order[c].push_back(k.source);
            t.keys[c].push_back(k.key);
        }
    }
    return t;
}

PreparedSearchKeys SearchKeyTables::view() const
{
    // The view points into this object's vectors and text, so it holds only while this object
    // lives unchanged.
    PreparedSearchKeys v;
    v.sources = sources;
    v.text = text;
    for (std::size_t c = 0; c < 4; ++c) {
        v.order[c] = order[c];
        v.keys[c] = keys[c];
    }
    v.gaps = gaps;
    return v;
}

void PreparedCatalogue::Writer::setSearchKeys(const SearchKeyTables &keys)
{
    QByteArray out;
    put<std::uint32_t>(out, static_cast<std::uint32_t>(keys.sources));
    put<std::uint32_t>(out, static_cast<std::uint32_t>(keys.text.size()));
    for (const auto &order : keys.order) {
        put<std::uint32_t>(out, static_cast<std::uint32_t>(order.size()));
    }
    put<std::uint32_t>(out, static_cast<std::uint32_t>(keys.gaps.size()));
    // Per table all sources first, then all spans, matching the two take calls in read().
    for (std::size_t c = 0; c < 4; ++c) {
        for (const std::uint32_t s : keys.order[c]) {
            put<std::uint32_t>(out, s);
        }
        putSpans(out, keys.keys[c]);
    }
    // read() views these five u32 per gap as GapKeys in place, so that struct must have this
    // layout.
    for (const GapKeys &g : keys.gaps) {
        put<std::uint32_t>(out, g.source);
        putSpans(out, {g.head, g.tail});
    }
    // Padding counts from the section start, which is 8-aligned in the file, so the text starts
    // aligned.
    padTo8(out);
    putText(out, keys.text);
    m_sections.push_back({kKeysName, out});
}

// read() takes these bytes as PreparedRow values in place, so the field order and sizes written
// here must match that struct exactly; nothing pads the rows.
void PreparedCatalogue::Writer::setRows(std::span<const PreparedRow> rows)
{
    QByteArray out;
    put<std::uint32_t>(out, static_cast<std::uint32_t>(rows.size()));
    for (const PreparedRow &row : rows) {
        put<std::int32_t>(out, row.sortKey);
        put<std::int32_t>(out, row.designation);
        for (const std::int16_t node : row.treeNodes) {
            put<std::int16_t>(out, node);
        }
        put<std::uint8_t>(out, row.quickLists);
        put<std::uint8_t>(out, row.regions);
    }
    m_sections.push_back({kRowsName, out});
}

QByteArray PreparedCatalogue::Writer::finish() const
{
    QByteArray out(kMagic, sizeof kMagic);
    put<std::uint32_t>(out, kVersion);
    put<std::uint32_t>(out, static_cast<std::uint32_t>(m_sections.size()));
    // Sections start right after the table: with two sections 16 + 2 × 56 = 128, and a first
    // section of 13 bytes puts the second at 144.
    std::size_t offset = alignedTo8(kHeaderSize + kEntrySize * m_sections.size());
    for (const Section &s : m_sections) {
        // Longer names are cut to 40 bytes, shorter ones NUL-padded; a name of exactly 40 bytes
        // has no terminator, which read() allows.
        QByteArray name = s.name.left(static_cast<qsizetype>(kNameSize));
        name.append(QByteArray(static_cast<qsizetype>(kNameSize) - name.size(), '\0'));
        out.append(name);
        put<std::uint64_t>(out, offset);
        put<std::uint64_t>(out, static_cast<std::uint64_t>(s.bytes.size()));
        offset = alignedTo8(offset + static_cast<std::size_t>(s.bytes.size()));
    }
    for (const Section &s : m_sections) {
        padTo8(out);
        out.append(s.bytes);
    }
    return out;
}

std::optional<PreparedCatalogue> PreparedCatalogue::read(QByteArrayView bytes, QString *error)
{
    auto fail = [error](const char *why) -> std::optional<PreparedCatalogue> {
        if (error) {
            *error = QString::fromLatin1(why);
        }
        return std::nullopt;
    };
    // Spans, text and rows are used through typed pointers in place, so the base must have the
    // alignment the section offsets assume.
    if (reinterpret_cast<std::uintptr_t>(bytes.data()) % PreparedCatalogue::kAlignment != 0) {
        return fail("the prepared catalogue is not aligned in memory");
    }
    if (static_cast<std::size_t>(bytes.size()) < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return fail("not a prepared catalogue");
    }
    if (get<std::uint32_t>(bytes, 8) != kVersion) {
        return fail("a prepared catalogue of another version");
    }
    const std::size_t sections = get<std::uint32_t>(bytes, 12);
    // The cap keeps sections * kEntrySize from overflowing before the size test.
    if (sections > 10000 || kHeaderSize + sections * kEntrySize > static_cast<std::size_t>(bytes.size())) {
        return fail("the prepared catalogue's table of sections is cut short");
    }
    PreparedCatalogue prepared;
    for (std::size_t i = 0; i < sections; ++i) {
        const std::size_t entry = kHeaderSize + i * kEntrySize;
        const QByteArrayView rawName = bytes.sliced(static_cast<qsizetype>(entry), kNameSize);
        const QByteArrayView name = rawName.first(std::min<qsizetype>(rawName.indexOf('\0') < 0 ? kNameSize : rawName.indexOf('\0'), kNameSize));
        const auto offset = get<std::uint64_t>(bytes, entry + kNameSize);
        const auto size = get<std::uint64_t>(bytes, entry + kNameSize + 8);
        // Written as size > bytes.size() - offset so offset + size cannot overflow.
        if (offset % 8 != 0 || offset > static_cast<std::uint64_t>(bytes.size()) || size > bytes.size() - offset) {
            return fail("a section of the prepared catalogue lies outside the file");
        }
        const QByteArrayView section = bytes.sliced(static_cast<qsizetype>(offset), static_cast<qsizetype>(size));
        // Only the list header is checked here; its span and text arrays are bounded later by
        // list() and faults().
        if (name.startsWith(kListPrefix)) {
            if (static_cast<std::size_t>(section.size()) < kListHeaderSize) {
                return fail("a list of the prepared catalogue is cut short");
            }
            prepared.m_lists.push_back({QString::fromUtf8(name.sliced(kListPrefix.size())), section});
        } else if (name == kKeysName) {
            Reader r{section};
            if (!r.has(kKeysHeaderSize)) {
                return fail("the prepared search keys are cut short");
            }
            // A second keys or rows section replaces the earlier one.
            PreparedSearchKeys &k = prepared.m_keys;
            const std::size_t n = get<std::uint32_t>(section, 0);
            const std::size_t textUnits = get<std::uint32_t>(section, 4);
            r.at = kKeysHeaderSize;
            for (std::size_t c = 0; c < 4; ++c) {
                const std::size_t count = get<std::uint32_t>(section, 8 + 4 * c);
                const std::uint32_t *order = r.take<std::uint32_t>(count);
                const LookupList::Span *keys = r.take<LookupList::Span>(count);
                if (!order || !keys) {
                    return fail("the prepared search keys are cut short");
                }
                k.order[c] = std::span<const std::uint32_t>(order, count);
                k.keys[c] = std::span<const LookupList::Span>(keys, count);
            }
            const std::size_t gapCount = get<std::uint32_t>(section, 24);
            const GapKeys *gaps = r.take<GapKeys>(gapCount);
            // Skips the writer's padding so the text is found where padTo8 put it.
            r.align();
            const char16_t *text = r.take<char16_t>(textUnits);
            if (!gaps || !text) {
                return fail("the prepared search keys are cut short");
            }
            k.gaps = std::span<const GapKeys>(gaps, gapCount);
            k.text = QStringView(text, static_cast<qsizetype>(textUnits));
            k.sources = n;
        } else if (name == kRowsName) {
            Reader r{section};
            if (!r.has(4)) {
                return fail("the prepared rows are cut short");
            }
            const std::size_t n = get<std::uint32_t>(section, 0);
            r.at = 4;
            const PreparedRow *rows = r.take<PreparedRow>(n);
            if (!rows) {
                return fail("the prepared rows are cut short");
            }
            prepared.m_rows = std::span<const PreparedRow>(rows, n);
        }
    }
    // Sections with other names are passed over; a file without keys or rows leaves those views
    // empty.
    return prepared;
}

std::optional<LookupList> PreparedCatalogue::list(const QString &name, qsizetype resourceSize) const
{
    const QString wanted = name.toUpper();
    const auto entry = std::find_if(m_lists.begin(), m_lists.end(), [&wanted](const ListEntry &e) { return e.name == wanted; });
    if (entry == m_lists.end()) {
        return std::nullopt;
    }
    const QByteArrayView section = entry->section;
    // Only the size is compared here; the checksum is compared only in staleLists().
    if (get<std::uint32_t>(section, 8) != static_cast<std::uint64_t>(resourceSize)) {
        return std::nullopt;
    }
    const auto encoding = get<std::uint32_t>(section, 0);
    const std::size_t lines = get<std::uint32_t>(section, 4);
    const std::size_t units = static_cast<std::size_t>(get<std::uint64_t>(section, 24));
    if (encoding > static_cast<std::uint32_t>(TextEncoding::Ansi)) {
        return std::nullopt;
    }
    Reader r{section, kListHeaderSize};
    const LookupList::Span *spans = r.take<LookupList::Span>(lines);
    r.align();
    // Both arrays are bounded by the section, but whether each span lies inside the text is left
    // to faults().
    const char16_t *text = r.take<char16_t>(units);
    if (!spans || !text) {
        return std::nullopt;
    }
    return LookupList::inPlace(static_cast<TextEncoding>(encoding), QStringView(text, static_cast<qsizetype>(units)),
                               spans, lines);
}

namespace {

bool spansInside(const LookupList::Span *spans, std::size_t count, std::size_t units)
{
    return std::all_of(spans, spans + count, [units](const LookupList::Span &s) {
        // Written as length <= units - start so start + length cannot overflow.
        return s.start <= units && s.length <= units - s.start;
    });
}

} // namespace

QStringList PreparedCatalogue::faults() const
{
    QStringList faults;
    for (const ListEntry &e : m_lists) {
        const std::size_t lines = get<std::uint32_t>(e.section, 4);
        const auto units = static_cast<std::size_t>(get<std::uint64_t>(e.section, 24));
        Reader r{e.section, kListHeaderSize};
        const LookupList::Span *spans = r.take<LookupList::Span>(lines);
        r.align();
        // A list whose arrays run past its section is reported the same way as one whose line runs
        // past its text.
        if (!spans || !r.take<char16_t>(units) || !spansInside(spans, lines, units)) {
            faults.append(QStringLiteral("list %1: a line lies outside its text").arg(e.name));
        }
    }
    const PreparedSearchKeys &k = m_keys;
    const auto units = static_cast<std::size_t>(k.text.size());
    auto inside = [units](std::uint32_t start, std::uint32_t length) { return start <= units && length <= units - start; };
    bool keysInside = true;
    for (std::size_t c = 0; c < 4; ++c) {
        // Empty tables pass, so a file without a keys section reports no key fault.
        keysInside = keysInside &&
                     std::all_of(k.order[c].begin(), k.order[c].end(), [&k](std::uint32_t s) { return s < k.sources; }) &&
                     std::all_of(k.keys[c].begin(), k.keys[c].end(),
                                 [&](const LookupList::Span &key) { return inside(key.start, key.length); });
    }
    const bool gapsInside = std::all_of(k.gaps.begin(), k.gaps.end(), [&](const GapKeys &g) {
        return g.source < k.sources && inside(g.head.start, g.head.length) && inside(g.tail.start, g.tail.length);
    });
    if (!keysInside || !gapsInside) {
        faults.append(QStringLiteral("search keys: a key lies outside its text or names a row that does not exist"));
    }
    return faults;
}

QStringList PreparedCatalogue::staleLists(const ResourceSource &source) const
{
    QStringList stale;
    for (const ListEntry &e : m_lists) {
        const QByteArray resource = source.bytes(e.name);
        // A missing resource (null bytes) counts as stale, as does any size or checksum
        // difference.
        if (resource.isNull() || get<std::uint32_t>(e.section, 8) != static_cast<std::uint64_t>(resource.size()) ||
            get<std::uint64_t>(e.section, 16) != checksum(resource)) {
            stale.append(e.name);
        }
    }
    return stale;
}

} // namespace partscope
