/*
 * Converts a parts list to and from the list-stream bytes, and a row colour to and from its stream
 * text. writeListStream emits the item count, then per item the quantity, a fixed further-text
 * count, the stored texts, customer part number, packing unit, link, custom flag byte and colour
 * text, and then twenty column widths. readListStream walks the same order through a Reader
 * cursor, so any change to one order must be made in the other. The reader fills the information
 * columns and the "#" column itself, because neither is stored.
 */
#include "list_stream.h"

#include <QtEndian>

#include <limits>

namespace partscope {

namespace {

// Each pair maps a name to a Windows colour number 0x00BBGGRR, so it serves both directions. In
// each direction the first match wins.
constexpr std::pair<const char *, std::uint32_t> kNamedColours[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
};

// The stored texts of an item after its quantity, in stream order.
constexpr PartsListColumn kStoredFields[] = {
    PartsListColumn::PartNo, PartsListColumn::Type,   PartsListColumn::Designation, PartsListColumn::Id1,
    PartsListColumn::Id2,    PartsListColumn::Stroke, PartsListColumn::Remarks};

// The number of further texts the program writes for every row.
constexpr qint32 kFurtherTexts = 20;

// Four bytes, least significant first: 1 becomes 01 00 00 00 on any host.
void putInt(QByteArray &out, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// The length prefix counts UTF-8 bytes, not QString characters, so "Ä" is written as length 2
// followed by two bytes.
void putString(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    putInt(out, static_cast<qint32>(utf8.size()));
    out.append(utf8);
}

// A forward-only cursor over bytes it does not own. It keeps only a reference, so the QByteArray
// must outlive the Reader.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}

    std::optional<qint32> integer()
    {
        // A failed read leaves the position where it was.
        if (remaining() < 4) {
            return std::nullopt;
        }
        const auto value = qFromLittleEndian<qint32>(m_bytes.constData() + m_at);
        m_at += 4;
        return value;
    }
    std::optional<quint8> byte()
    {
        if (remaining() < 1) {
            return std::nullopt;
        }
        return static_cast<quint8>(m_bytes.at(m_at++));
    }
    // Lenient: too few bytes for the length give an empty string and consume nothing; a length
    // beyond the end (or below zero) gives an empty string and consumes only the length.
    QString string()
    {
        if (remaining() < 4) {
            return {};
        }
        // Dereferencing is sound here, because at least four bytes were checked to remain.
        const qint32 length = *integer();
        // remaining() is measured after the length itself was consumed, so the length is checked
        // against the bytes that follow it.
        if (length < 0 || length > remaining()) {
            return {};
        }
        const QString text = QString::fromUtf8(m_bytes.constData() + m_at, length);
        m_at += length;
        return text;
    }

private:
    qsizetype remaining() const { return m_bytes.size() - m_at; }

    const QByteArray &m_bytes;
    qsizetype m_at = 0;
};

} // namespace

// Gives the name of the first standard colour with that value, otherwise "$" and eight upper-case
// hex digits. For example, 0xF7FFF0 has no name and becomes "$00F7FFF0".
QString colourText(std::uint32_t colour)
{
    for (const auto &[name, value] : kNamedColours) {
        if (value == colour) {
            return QString::fromLatin1(name);
        }
    }
    return QStringLiteral("$%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

// Accepts a standard name in any letter case, "$" followed by one to eight hex digits, or a
// decimal number. "$" with nine or more digits falls through to the decimal parse, which fails on
// the "$" and gives nullopt.
std::optional<std::uint32_t> colourFromText(const QString &text)
{
    for (const auto &[name, value] : kNamedColours) {
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    bool ok = false;
    // Nine characters at most, so the parsed value fits in 32 bits.
    if (text.startsWith(QLatin1Char('$')) && text.size() > 1 && text.size() <= 9) {
        const uint value = text.mid(1).toUInt(&ok, 16);
        return ok ? std::optional<std::uint32_t>(value) : std::nullopt;
    }
    const uint value = text.toUInt(&ok); // a colour number in decimal
    return ok ? std::optional<std::uint32_t>(value) : std::nullopt;
}

QByteArray writeListStream(const PartsList &list)
{
    QByteArray out;
    // The count comes first, so a reader knows how many item records follow.
    putInt(out, static_cast<qint32>(list.items.size()));
    for (const PartsListItem &item : list.items) {
        putString(out, item[PartsListColumn::Quantity]);
        // Every item announces kFurtherTexts. The reader requires this number to be present but
        // ignores its value.
        putInt(out, kFurtherTexts);
        for (const PartsListColumn c : kStoredFields) {
            putString(out, item[c]);
        }
        putString(out, item[PartsListColumn::CustPartNo]);
        putString(out, item[PartsListColumn::PackingUnit]);
        putString(out, item.link);
        out.append(static_cast<char>(item.custom ? 1 : 0));
        putString(out, colourText(item.rowColour));
    }
    // Only columns 0 to 19 are written; the width of column 20, "#", is not part of the stream.
    for (int c = 0; c < 20; ++c) {
        putInt(out, list.widths[static_cast<std::size_t>(c)]);
    }
    return out;
}

ListStreamContent readListStream(const QByteArray &bytes, const AddInfoLookup &lookup)
{
    ListStreamContent content;
    Reader in(bytes);
    // A stream shorter than four bytes gives incomplete content with no items.
    const std::optional<qint32> count = in.integer();
    if (!count) {
        return content;
    }
    // No list is ever written with a negative count: such a stream is damage, and loading it must
    // not empty the list it was meant for.
    if (*count < 0) {
        return content;
    }
    // An empty list is a complete read whose widths stay nullopt, so the target keeps its own
    // widths.
    if (*count == 0) {
        content.complete = true;
        return content;
    }
    // Without a lookup, the nine information columns stay empty.
    const auto info = [&lookup](int n, const QString &partNo) { return lookup ? lookup(n, partNo) : QString(); };
    // The count is only believed item by item: a damaged file must not make the list reserve what
    // it announces.
    for (qint32 i = 0; i < *count; ++i) {
        PartsListItem item;
        item[PartsListColumn::Quantity] = in.string();
        if (!in.integer()) {
            // Returning {} discards the items already read, so a stream that breaks off yields
            // complete == false and no items.
            return {};
        }
        for (const PartsListColumn c : kStoredFields) {
            item[c] = in.string();
        }
        item[PartsListColumn::CustPartNo] = in.string();
        item[PartsListColumn::PackingUnit] = in.string();
        const QString partNo = item[PartsListColumn::PartNo];
        // addInfoColumn places n = 1 and 2 after Remarks and DelTime, and n = 3 to 9 after
        // PackingUnit.
        for (int n = 1; n <= 9; ++n) {
            item[addInfoColumn(n)] = info(n, partNo);
        }
        // Numbered by stream position from 1, so the third record gets "3" whatever it held before
        // it was saved.
        item[PartsListColumn::LineNo] = QString::number(i + 1);
        item.link = in.string();
        const std::optional<quint8> custom = in.byte();
        if (!custom) {
            return {};
        }
        item.custom = *custom != 0;
        // A colour text that cannot be read falls back to white instead of failing the read.
        item.rowColour = colourFromText(in.string()).value_or(PartsListColour::White);
        content.items.append(std::move(item));
    }
    // The widths are kept only when all twenty are present; otherwise the whole read fails.
    std::array<int, 20> widths{};
    for (int &w : widths) {
        const std::optional<qint32> value = in.integer();
        if (!value) {
            return {};
        }
        w = *value;
    }
    content.widths = widths;
    content.complete = true;
    return content;
}

} // namespace partscope
