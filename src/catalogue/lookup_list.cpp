/*
 * Keeps a text list as one string plus a table of line spans. The list either owns them (decoded
 * from bytes or built line by line) or lies in place over text and spans supplied from outside.
 * In-place data is copied only when the list is changed. Lookup by value goes through an
 * open-addressing hash table of 1-based line numbers, with case folded. The table is built on
 * first lookup and cleared by every change, so the next indexOf rebuilds it.
 */
#include "lookup_list.h"

#include <QStringList>

#include <stdexcept>

namespace partscope {

namespace {

inline char16_t fold(char16_t c)
{
    // ASCII letters fold by subtracting 32 without calling Qt; other units go through
    // QChar::toUpper, one UTF-16 unit at a time.
    if (c < 0x80) {
        return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
    }
    return QChar::toUpper(c);
}

std::uint32_t foldedHash(QStringView s)
{
    // FNV-1a over folded units: strings that differ only in case hash alike, as equalFolded
    // requires.
    std::uint32_t h = 2166136261u;
    for (const QChar c : s) {
        h = (h ^ fold(c.unicode())) * 16777619u;
    }
    return h;
}

bool equalFolded(QStringView a, QStringView b)
{
    if (a.size() != b.size()) {
        return false;
    }
    const QChar *pa = a.data();
    const QChar *pb = b.data();
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Units are compared unchanged first; they are folded only when they differ.
        if (pa[i] != pb[i] && fold(pa[i].unicode()) != fold(pb[i].unicode())) {
            return false;
        }
    }
    return true;
}

} // namespace

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf16LittleEndian:
        return QStringLiteral("UTF-16LE");
    case TextEncoding::Ansi:
        return QStringLiteral("ANSI");
    }
    return {};
}

LookupList LookupList::fromBytes(QByteArrayView bytes)
{
    LookupList list;
    if (bytes.size() >= 3 && bytes.startsWith("\xEF\xBB\xBF")) {
        list.m_encoding = TextEncoding::Utf8;
        list.m_text = QString::fromUtf8(bytes.sliced(3));
    } else if (bytes.size() >= 2 && bytes.startsWith("\xFF\xFE")) {
        list.m_encoding = TextEncoding::Utf16LittleEndian;
        // An odd trailing byte is ignored because the unit count rounds down.
        const qsizetype units = (bytes.size() - 2) / 2;
        list.m_text.resize(units);
        const auto *src = reinterpret_cast<const unsigned char *>(bytes.data() + 2);
        char16_t *dst = reinterpret_cast<char16_t *>(list.m_text.data());
        for (qsizetype i = 0; i < units; ++i) {
            // Each unit is assembled as little-endian, whatever the host's byte order.
            dst[i] = char16_t(src[2 * i] | (src[2 * i + 1] << 8));
        }
    } else {
        list.m_encoding = TextEncoding::Ansi;
        list.m_text = QString::fromLocal8Bit(bytes);
    }

    const char16_t *p = reinterpret_cast<const char16_t *>(list.m_text.constData());
    const qsizetype n = list.m_text.size();
    // The reservation guesses one line per eight characters.
    list.m_lines.reserve(static_cast<std::size_t>(n / 8 + 1));
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = p[i];
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        list.m_lines.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(i - start)});
        // CR LF is one break, and a lone CR or LF each ends a line: "a\r\n\nb" gives "a", "" and
        // "b".
        i += (c == u'\r' && i + 1 < n && p[i + 1] == u'\n') ? 2 : 1;
        start = i;
    }
    // A last line without a break is still added; a final break adds no empty line.
    if (start < n) {
        list.m_lines.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(n - start)});
    }
    list.m_lineCount = list.m_lines.size();
    return list;
}

LookupList LookupList::inPlace(TextEncoding encoding, QStringView text, const Span *spans, std::size_t count)
{
    LookupList list;
    list.m_encoding = encoding;
    // fromRawData copies nothing: the text and spans must outlive the list and every string that
    // shared hands out.
    list.m_text = QString::fromRawData(text.data(), text.size());
    list.m_imageLines = spans;
    list.m_lineCount = count;
    list.m_inPlace = true;
    return list;
}

LookupList LookupList::fromLines(const QStringList &lines)
{
    LookupList list;
    for (const QString &l : lines) {
        list.append(l);
    }
    return list;
}

QStringView LookupList::line(qsizetype i) const
{
    if (i < 0 || i >= count()) {
        throw std::out_of_range("LookupList: line index out of range");
    }
    const Span &s = span(static_cast<std::size_t>(i));
    return QStringView(m_text).sliced(s.start, s.length);
}

QString LookupList::shared(qsizetype i) const
{
    const QStringView text = line(i);
    if (m_inPlace && !text.isEmpty()) {
        // For in-place lists the returned QString points into the image text instead of copying
        // it; empty lines take the copying path.
        return QString::fromRawData(text.data(), text.size());
    }
    return text.toString();
}

void LookupList::detach()
{
    if (!m_inPlace) {
        return;
    }
    m_lines.assign(m_imageLines, m_imageLines + m_lineCount);
    // Building a QString from a pointer and length copies the characters, so the list stops
    // depending on the image.
    m_text = QString(m_text.constData(), m_text.size()); // an owned copy: appending to image text must not alias it
    m_imageLines = nullptr;
    m_inPlace = false;
}

void LookupList::append(QStringView text)
{
    detach();
    m_lines.push_back({static_cast<std::uint32_t>(m_text.size()), static_cast<std::uint32_t>(text.size())});
    m_text.append(text);
    m_lineCount = m_lines.size();
    m_slots.clear();
}

void LookupList::replace(qsizetype i, QStringView text)
{
    if (i < 0 || i >= count()) {
        throw std::out_of_range("LookupList: line index out of range");
    }
    detach();
    // The old characters stay in the buffer; lists are rarely changed after loading.
    m_lines[static_cast<std::size_t>(i)] = {static_cast<std::uint32_t>(m_text.size()),
                                            static_cast<std::uint32_t>(text.size())};
    m_text.append(text);
    m_slots.clear();
}

void LookupList::clear()
{
    m_text.clear();
    m_text.squeeze();
    m_lines.clear();
    m_lines.shrink_to_fit();
    m_imageLines = nullptr;
    m_lineCount = 0;
    m_inPlace = false;
    m_slots.clear();
    m_slots.shrink_to_fit();
}

void LookupList::buildIndex() const
{
    std::size_t size = 16;
    // The table is a power of two, at least 16 and at least twice the line count: 100 lines get
    // 256 slots. The load stays at or below one half, so probing always meets an empty slot, and a
    // mask replaces the modulo.
    while (size < m_lineCount * 2) {
        size *= 2;
    }
    m_slots.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < m_lineCount; ++i) {
        const QStringView value = line(static_cast<qsizetype>(i));
        std::size_t slot = foldedHash(value) & mask;
        for (;;) {
            const std::int32_t held = m_slots[slot];
            if (held == 0) {
                // Slots store the line number plus one, so 0 can mark an empty slot.
                m_slots[slot] = static_cast<std::int32_t>(i + 1);
                break;
            }
            if (equalFolded(line(held - 1), value)) {
                // Among lines that are equal without regard to case, the last one wins, so indexOf
                // returns the highest such line.
                m_slots[slot] = static_cast<std::int32_t>(i + 1); // equal lines: the later one wins
                break;
            }
            slot = (slot + 1) & mask;
        }
    }
}

qsizetype LookupList::indexOf(QStringView value) const
{
    // An empty list answers -1 without building a table; after clear, the empty slot vector makes
    // the next lookup rebuild it.
    if (m_lineCount == 0) {
        return -1;
    }
    if (m_slots.empty()) {
        buildIndex();
    }
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = foldedHash(value) & mask;
    for (;;) {
        const std::int32_t held = m_slots[slot];
        if (held == 0) {
            return -1;
        }
        if (equalFolded(line(held - 1), value)) {
            return held - 1;
        }
        slot = (slot + 1) & mask;
    }
}

} // namespace partscope
