/*
 * Edits extension files line by line: each function reads a file with readTextFile, changes its
 * list of lines and writes it back with writeTextFile, passing on the second value of the read
 * result unchanged. Section headers are recognised with isIniSectionHeader and isIniSection, so a
 * section may appear several times and every appearance counts as part of it. saveSearchKey builds
 * its line with SearchKeyRecord::line after unwritableField has checked each field.
 * setFilterMembership and setInformationValue add, change or remove lines in their own sections,
 * and setInformationValue enciphers the value when the file is enciphered.
 */
#include "search_key_edit.h"

#include "extensions/extension_files.h"

#include <QDir>

#include <optional>

namespace partscope {

namespace {

// Index after the last line of a section (where a new line goes), or -1 when the file has none.
qsizetype sectionEnd(const QStringList &lines, QStringView name)
{
    qsizetype end = -1;
    bool inside = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Every header resets inside, so only lines under a header of this name count.
        if (isIniSectionHeader(lines[i])) {
            inside = isIniSection(lines[i], name);
            if (inside) {
                // A header alone already sets the end just after it, so an empty section still
                // gets an insertion point.
                end = i + 1;
            }
            continue;
        }
        // Blank lines are passed over, so a new line goes before the blank lines that close the
        // section: for "[A]", "x=1", "", "[B]" the end is 2. When the section appears twice, the
        // end within its later appearance wins.
        if (inside && !lines[i].trimmed().isEmpty()) {
            end = i + 1;
        }
    }
    return end;
}

QString keyOf(const QString &line)
{
    // The text before the first "="; a line without "=" yields the whole line, which is why
    // callers check for "=" first.
    return line.section(QLatin1Char('='), 0, 0).trimmed();
}

QString cannotRead(const QString &path)
{
    return QStringLiteral("Cannot read %1.").arg(QDir::toNativeSeparators(path));
}

} // namespace

QString SearchKeyRecord::line() const
{
    QStringList fields = {partNo, id1, id2, documentLink, photo, symbol};
    for (const QString &i : information) {
        fields.append(i);
    }
    // The last field may hold ";", which the file writes as "|".
    fields.last().replace(QLatin1Char(';'), QLatin1Char('|'));
    return key + QLatin1Char('=') + fields.join(QLatin1Char(';'));
}

bool writableValue(const QString &text)
{
    // Each of these characters would end the field, split key from value, or start a new line.
    return !text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('=')) && !text.contains(QLatin1Char('\n')) &&
           !text.contains(QLatin1Char('\r'));
}

QString unwritableField(const SearchKeyRecord &r)
{
    const std::array<std::pair<const char *, const QString *>, 11> fields = {{{"key", &r.key},
                                                                              {"part number", &r.partNo},
                                                                              {"ID1", &r.id1},
                                                                              {"ID2", &r.id2},
                                                                              {"documentation link", &r.documentLink},
                                                                              {"photo", &r.photo},
                                                                              {"symbol", &r.symbol},
                                                                              {"information 1", &r.information[0]},
                                                                              {"information 2", &r.information[1]},
                                                                              {"information 3", &r.information[2]},
                                                                              {"information 4", &r.information[3]}}};
    for (const auto &[name, text] : fields) {
        // The pointer picks out the last field. Its ";" is removed before the check because line()
        // turns it into "|", so only "=" and line breaks are refused there.
        const bool last = text == &r.information[3]; // its ";" is written as "|"
        if (!writableValue(last ? QString(*text).remove(QLatin1Char(';')) : *text)) {
            return QString::fromLatin1(name);
        }
    }
    return {};
}

QString saveSearchKey(const QString &path, const SearchKeyRecord &record, const QString &selectedKey)
{
    // Checked before the file is read, so a refused record leaves the file untouched.
    if (const QString field = unwritableField(record); !field.isEmpty()) {
        return QStringLiteral("The %1 must not contain \";\", \"=\" or a line break.").arg(field);
    }
    auto read = readTextFile(path);
    if (!read) {
        return cannotRead(path);
    }
    QStringList &lines = read->first;
    // An empty selectedKey means a new key is added.
    if (selectedKey.isEmpty()) {
        const qsizetype end = sectionEnd(lines, u"Additional_SearchKey");
        // With no such section yet, one is started at the end of the file.
        if (end < 0) {
            lines.append(QStringLiteral("[Additional_SearchKey]"));
            lines.append(record.line());
        } else {
            lines.insert(end, record.line());
        }
    } else {
        bool replaced = false;
        bool inside = false;
        for (QString &line : lines) {
            if (isIniSectionHeader(line)) {
                inside = isIniSection(line, u"Additional_SearchKey");
            } else if (inside && !replaced && line.contains(QLatin1Char('=')) && keyOf(line) == selectedKey) {
                line = record.line();
                replaced = true;
            }
        }
        // When no line matched, the file is not written.
        if (!replaced) {
            return QStringLiteral("The key %1 is no longer in %2.").arg(selectedKey, QDir::toNativeSeparators(path));
        }
    }
    return writeTextFile(path, lines, read->second);
}

QString setFilterMembership(const QString &path, const QString &partNo, bool member)
{
    auto read = readTextFile(path);
    if (!read) {
        return cannotRead(path);
    }
    QStringList &lines = read->first;
    if (member) {
        const qsizetype end = sectionEnd(lines, u"PartNumbers");
        if (end < 0) {
            lines.append(QStringLiteral("[PartNumbers]"));
            lines.append(partNo);
        } else {
            lines.insert(end, partNo);
        }
    } else {
        bool inside = false;
        QStringList kept;
        for (const QString &line : lines) {
            if (isIniSectionHeader(line)) {
                inside = isIniSection(line, u"PartNumbers");
            } else if (inside && line.trimmed() == partNo) {
                continue;
            }
            kept.append(line);
        }
        lines = kept;
    }
    return writeTextFile(path, lines, read->second);
}

QString setInformationValue(const QString &path, const QString &partNo, const QString &value,
                            const CipherContext &cipher)
{
    // Rejected before reading, since a line break would spread the value over several lines.
    if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'))) {
        return QStringLiteral("The value must not contain a line break.");
    }
    auto read = readTextFile(path);
    // The raw lines are kept for writing back; the parsed file serves only to find the cipher
    // markers.
    const std::optional<IniFile> ini = IniFile::read(path);
    if (!read || !ini) {
        return cannotRead(path);
    }
    QString written = value;
    bool ok = false;
    // Only a number can get an information key, so the part number is parsed first.
    const qint64 number = partNo.trimmed().toLongLong(&ok);
    if (!ok && cipherMarkers(*ini).any()) {
        // Such a line is read as written, so its value could only be stored in plain text.
        return QStringLiteral("The file is enciphered; %1 is no part number its values can be enciphered for.")
            .arg(partNo);
    }
    const CipherMarkers markers = cipherMarkers(*ini);
    // informationKey is asked only for a numeric part number; otherwise key stays nullopt.
    const std::optional<quint16> key = ok ? informationKey(number, markers, cipher) : std::nullopt;
    if (markers.any() && !key) {
        return QStringLiteral("The file is enciphered for other users; its values cannot be changed here.");
    }
    // With neither markers nor key, the value is written as plain text.
    if (key) {
        const std::optional<QByteArray> bytes = ansiBytes(value);
        // A nullopt from ansiBytes is reported as characters that cannot be enciphered, and the
        // file is left as it was.
        if (!bytes) {
            return QStringLiteral("The value holds characters that cannot be enciphered.");
        }
        written = cipher.cipher.encipher(*bytes, *key);
    }
    QStringList &lines = read->first;
    bool inside = false;
    bool found = false;
    for (QString &line : lines) {
        if (isIniSectionHeader(line)) {
            inside = isIniSection(line, u"Additional_Information");
        } else if (inside && line.contains(QLatin1Char('=')) && keyOf(line) == partNo) {
            line = partNo + QLatin1Char('=') + written;
            found = true;
        }
    }
    if (!found) {
        const qsizetype end = sectionEnd(lines, u"Additional_Information");
        if (end < 0) {
            lines.append(QStringLiteral("[Additional_Information]"));
            lines.append(partNo + QLatin1Char('=') + written);
        } else {
            lines.insert(end, partNo + QLatin1Char('=') + written);
        }
    }
    return writeTextFile(path, lines, read->second);
}

} // namespace partscope
