/*
 * Reads INI-style extension files into sections and their lines, and parses the values found
 * there. IniFile::read checks that the path is a regular file or a resource, reads it with
 * readAtMost under kMaxBytes, decodes the bytes with decodeExtensionText and hands the text to
 * fromText. fromText keeps each section as a list of normalised lines, plus an index from
 * lower-case section name to list position. Every query lowers the section name the same way and
 * then goes through find, which the typed getters wrap with their own parsing and fallback.
 */
#include "ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <utility>

namespace partscope {

QString decodeExtensionText(const QByteArray &bytes)
{
    // Only the three mark bytes are cut off; the rest is decoded as UTF-8.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        return QString::fromUtf8(bytes.mid(3));
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // The order of the mark's two bytes picks the decoder, and the mark itself is not decoded.
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    // Any text without a mark is read as Windows-1252, including UTF-8 that has no mark.
    QStringDecoder ansi("windows-1252");
    if (ansi.isValid()) {
        return ansi.decode(bytes);
    }
    return QString::fromLatin1(bytes); // the same letters but for 0x80 to 0x9F
}

std::optional<QByteArray> readAtMost(QFile &file, qint64 maxBytes)
{
    // Reading in blocks grows the buffer only as far as the data actually goes.
    constexpr qint64 kBlock = 64 * 1024;
    QByteArray bytes;
    while (bytes.size() <= maxBytes) {
        // In total at most one byte more than the limit is asked for, which is enough to tell an
        // over-long file. With maxBytes 100 and 150 bytes available, the first read takes 101
        // bytes, the loop stops and the check below returns nullopt. With exactly 100 bytes, the
        // next read of 1 byte comes back empty and the 100 bytes are returned.
        const QByteArray block = file.read(std::min(kBlock, maxBytes + 1 - bytes.size()));
        // An empty block means the end of the data or a read error; the error check below tells
        // the two apart.
        if (block.isEmpty()) {
            break;
        }
        bytes += block;
    }
    if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

bool isIniSectionHeader(QStringView line)
{
    const QStringView t = line.trimmed();
    // At least two characters are needed, so "[" alone is no header; "[]" passes with an empty
    // name.
    return t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

bool isIniSection(QStringView line, QStringView name)
{
    const QStringView t = line.trimmed();
    // The brackets are cut and the name inside is trimmed, so "[ Main ]" matches "main" and
    // "MAIN".
    return isIniSectionHeader(t) && t.mid(1, t.size() - 2).trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

IniFile IniFile::fromText(const QString &text)
{
    IniFile file;
    // Stays -1 until the first header is seen.
    int current = -1;
    // Splitting on "\n" and then trimming each piece also removes the "\r" of Windows line ends.
    for (QStringView raw : QStringView(text).split(QLatin1Char('\n'))) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (isIniSectionHeader(line)) {
            // Section names are stored lower-case; hasSection, lines and find lower their argument
            // to match.
            const QString name = line.mid(1, line.size() - 2).trimmed().toString().toLower();
            const auto it = file.m_sectionIndex.constFind(name);
            // A repeated header switches back to the earlier list, so its lines are appended after
            // those already read.
            if (it != file.m_sectionIndex.cend()) {
                current = *it;
            } else {
                current = static_cast<int>(file.m_sections.size());
                file.m_sections.append(QStringList());
                file.m_sectionIndex.insert(name, current);
            }
            continue;
        }
        if (current < 0) {
            continue; // lines before the first section belong to none
        }
        // Only the first "=" divides key from value: "a = b = c" is stored as "a=b = c".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        file.m_sections[current].append(
            eq < 0 ? line.toString() : line.left(eq).trimmed() + QLatin1Char('=') + line.mid(eq + 1).trimmed());
    }
    return file;
}

std::optional<IniFile> IniFile::read(const QString &path)
{
    if (!QFileInfo(path).isFile() && !path.startsWith(QLatin1Char(':'))) {
        return std::nullopt; // devices and pipes have no end to read to; resources are files of the build
    }
    QFile file(path);
    // The reported size turns large files away before any read; readAtMost still enforces the
    // limit for files whose size is unknown or grows.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes) {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = readAtMost(file, kMaxBytes);
    return bytes ? std::optional(fromText(decodeExtensionText(*bytes))) : std::nullopt;
}

bool IniFile::hasSection(QStringView section) const
{
    return m_sectionIndex.contains(section.toString().toLower());
}

QStringList IniFile::lines(QStringView section) const
{
    const auto it = m_sectionIndex.constFind(section.toString().toLower());
    // Returns a copy of the section's lines.
    return it == m_sectionIndex.cend() ? QStringList() : m_sections.at(*it);
}

std::optional<QString> IniFile::find(QStringView section, QStringView key) const
{
    const auto it = m_sectionIndex.constFind(section.toString().toLower());
    if (it == m_sectionIndex.cend()) {
        return std::nullopt;
    }
    // Stored keys were already trimmed by fromText and are compared, ignoring case, with the key
    // as passed. The first matching line wins, and its value is everything after the first "=",
    // which may be empty.
    for (const QString &line : m_sections.at(*it)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(line).left(eq).compare(key, Qt::CaseInsensitive) == 0) {
            return line.mid(eq + 1);
        }
    }
    return std::nullopt;
}

QString IniFile::value(QStringView section, QStringView key, const QString &fallback) const
{
    return find(section, key).value_or(fallback);
}

bool IniFile::hasKey(QStringView section, QStringView key) const
{
    return find(section, key).has_value();
}

int IniFile::intValue(QStringView section, QStringView key, int fallback) const
{
    bool ok = false;
    // A missing key becomes an empty text, which fails toInt and yields fallback; so does a number
    // outside the range of int.
    const int value = find(section, key).value_or(QString()).toInt(&ok);
    return ok ? value : fallback;
}

bool IniFile::boolValue(QStringView section, QStringView key, bool fallback) const
{
    bool ok = false;
    // toLongLong accepts any integer text, so "2" and "-1" are true, "0" is false and "yes" gives
    // fallback.
    const qlonglong value = find(section, key).value_or(QString()).toLongLong(&ok);
    return ok ? value != 0 : fallback;
}

quint32 IniFile::colourValue(QStringView section, QStringView key, quint32 fallback) const
{
    const std::optional<QString> text = find(section, key);
    return text ? parseColour(*text).value_or(fallback) : fallback;
}

std::optional<quint32> parseColour(QStringView text)
{
    // The colour names of the files' original tools, as Windows colour values.
    static const std::array<std::pair<const char *, quint32>, 20> names = {{
        {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
        {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
    }};
    const QStringView t = text.trimmed();
    // Names are tried first and match regardless of case, so "CLWHITE" counts as a name.
    for (const auto &[name, value] : names) {
        if (t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    bool ok = false;
    qulonglong value = 0;
    // A "$" or "0x" prefix means hexadecimal; any other text is read as decimal.
    if (t.startsWith(QLatin1Char('$'))) {
        value = t.mid(1).toULongLong(&ok, 16);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        value = t.mid(2).toULongLong(&ok, 16);
    } else {
        value = t.toULongLong(&ok, 10);
    }
    // A value wider than 32 bits is refused rather than cut down.
    if (!ok || value > 0xFFFFFFFFULL) {
        return std::nullopt;
    }
    // For example, "$02FF0000" parses to 0x02FF0000 and yields 0x00FF0000.
    return static_cast<quint32>(value & 0x00FFFFFF); // the high byte selects a palette, never a colour of ours
}

} // namespace partscope
