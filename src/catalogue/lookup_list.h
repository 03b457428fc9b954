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
    struct Span
    {
        std::uint32_t start;
        std::uint32_t length;
    };

    LookupList() = default;

    // Decodes by byte-order mark (UTF-8, UTF-16 LE, else the system code page) and splits at
    // CR LF, lone CR or lone LF. A final line break adds no empty line; inner empty lines stay.
    static LookupList fromBytes(QByteArrayView bytes);
    static LookupList fromLines(const QStringList &lines);
    // Lines already decoded at build time, read in place: text and spans must outlive the list
    // (they live in the program image). The first change copies them.
    static LookupList inPlace(TextEncoding encoding, QStringView text, const Span *spans, std::size_t count);

    qsizetype count() const { return static_cast<qsizetype>(m_lineCount); }
    bool isEmpty() const { return m_lineCount == 0; }
    TextEncoding encoding() const { return m_encoding; }

    // Line i; throws std::out_of_range outside 0 to count() - 1.
    QStringView line(qsizetype i) const;
    QString at(qsizetype i) const { return line(i).toString(); }
    // Line i as a string that shares the text when it is read in place (no copy), else a copy.
    QString shared(qsizetype i) const;
    bool isInPlace() const { return m_inPlace; }

    // Index of the last line equal to value without regard to case, -1 when none.
    qsizetype indexOf(QStringView value) const;
    bool contains(QStringView value) const { return indexOf(value) >= 0; }

    void append(QStringView text);
    void replace(qsizetype i, QStringView text);
    void clear();

private:
    void buildIndex() const;
    void detach();
    const Span &span(std::size_t i) const { return m_inPlace ? m_imageLines[i] : m_lines[i]; }

    QString m_text;
    std::vector<Span> m_lines;              // owned spans; empty while read in place
    const Span *m_imageLines = nullptr;     // the spans in the program image while read in place
    std::size_t m_lineCount = 0;
    bool m_inPlace = false;
    TextEncoding m_encoding = TextEncoding::Utf8;
    mutable std::vector<std::int32_t> m_slots; // line index + 1, 0 = free; built on first lookup
};

} // namespace partscope
