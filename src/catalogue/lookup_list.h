#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace partscope {

enum class TextEncoding
{
    Utf8,
    Utf16LittleEndian,
    Ansi
};

QString encodingName(TextEncoding encoding);

// An ordered list of lines read from one catalogue resource, with positional access and a
// case-insensitive lookup by value that returns the last of equal lines.
//
// The lines share one text buffer: a resource becomes one decoded string and a table of line
// positions, which keeps loading a single pass and the memory close to the text itself.
class LookupList final
{
public:
    LookupList() = default;

    // Decodes by byte-order mark (UTF-8, UTF-16 LE, else the system code page) and splits at
    // CR LF, lone CR or lone LF. A final line break adds no empty line; inner empty lines stay.
    static LookupList fromBytes(QByteArrayView bytes);
    static LookupList fromLines(const QStringList &lines);

    qsizetype count() const { return static_cast<qsizetype>(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }
    TextEncoding encoding() const { return m_encoding; }

    // Line i; throws std::out_of_range outside 0 to count() - 1.
    QStringView line(qsizetype i) const;
    QString at(qsizetype i) const { return line(i).toString(); }

    // Index of the last line equal to value without regard to case, -1 when none.
    qsizetype indexOf(QStringView value) const;
    bool contains(QStringView value) const { return indexOf(value) >= 0; }

    void append(QStringView text);
    void replace(qsizetype i, QStringView text);
    void clear();

private:
    struct Span
    {
        std::uint32_t start;
        std::uint32_t length;
    };

    void buildIndex() const;

    QString m_text;
    std::vector<Span> m_lines;
    TextEncoding m_encoding = TextEncoding::Utf8;
    mutable std::vector<std::int32_t> m_slots; // line index + 1, 0 = free; built on first lookup
};

} // namespace partscope
