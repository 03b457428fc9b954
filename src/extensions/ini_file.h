#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace partscope {

// Text of a file written by hand or by another program: UTF-8 or UTF-16 when it starts with a
// byte-order mark, else the Windows ANSI code page (Windows-1252) that such files are saved in.
QString decodeExtensionText(const QByteArray &bytes);

// The bytes of an open file, read as they come up to maxBytes; nullopt when there are more or
// reading fails. A file that claims no size (as those under /proc do) is read to its end all the
// same, and no buffer of the limit's size is set aside for a small file.
std::optional<QByteArray> readAtMost(QFile &file, qint64 maxBytes);

// An INI-style extension file as the customer wrote it. Lines are trimmed; empty lines and lines
// starting with ";" are skipped; "[name]" starts a section (names compare without regard to
// case, a repeated section continues the first); other lines belong to the current section as
// they stand, except that spaces around the first "=" are removed.
class IniFile final
{
public:
    // Larger files are refused as unreadable: no customer file comes near, and a stray binary
    // named like one must not take the program's memory.
    static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

    IniFile() = default;
    static IniFile fromText(const QString &text);
    // nullopt when the file is missing, unreadable or too large.
    static std::optional<IniFile> read(const QString &path);

    bool hasSection(QStringView section) const;
    // The section's lines in file order; empty for a missing section.
    QStringList lines(QStringView section) const;
    // The value of the first "key=value" line of the section (keys ignore case), or fallback.
    QString value(QStringView section, QStringView key, const QString &fallback = {}) const;
    bool hasKey(QStringView section, QStringView key) const;
    // Integers; any non-zero value is true, text that is no number is fallback.
    bool boolValue(QStringView section, QStringView key, bool fallback = false) const;
    int intValue(QStringView section, QStringView key, int fallback = 0) const;
    // A colour as a Windows colour value (0x00BBGGRR): "$00BBGGRR", a decimal number or a colour
    // name such as "clWhite"; fallback when absent or not a colour.
    quint32 colourValue(QStringView section, QStringView key, quint32 fallback) const;

private:
    std::optional<QString> find(QStringView section, QStringView key) const;

    QList<QStringList> m_sections;
    QHash<QString, int> m_sectionIndex; // lower-case name -> index in m_sections
};

// A "[name]" line as the reader takes it: trimmed, the name compared without regard to case.
bool isIniSectionHeader(QStringView line);
bool isIniSection(QStringView line, QStringView name);

// A colour text as above; nullopt when it is none.
std::optional<quint32> parseColour(QStringView text);

} // namespace partscope
