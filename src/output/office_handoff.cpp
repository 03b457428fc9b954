#include "office_handoff.h"

#include <QStringList>
#include <QUuid>

#include <algorithm>

namespace partscope {

namespace {

constexpr char crlf[] = "\r\n";
constexpr qsizetype maxLine = 76;
// UTF-8 bytes per encoded word: 52 base64 characters, so "Subject: " and a word fit in a line.
constexpr qsizetype wordBytes = 39;
constexpr qsizetype maxFileBaseName = 60;

bool breaksLine(char16_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// A header or title is one line: anything a reader could take for a line break (or another
// control character) becomes a blank, so no text can start a header of its own.
QString oneLine(const QString &value)
{
    QString out = value;
    for (QChar &c : out) {
        if (breaksLine(c.unicode())) {
            c = QLatin1Char(' ');
        }
    }
    return out;
}

bool readableAsIs(const QString &value, qsizetype room)
{
    // Readers drop a leading blank and decode anything that looks like an encoded word.
    if (value.size() > room || value.startsWith(QLatin1Char(' ')) || value.contains(QLatin1String("=?"))) {
        return false;
    }
    return std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

// The header's value after "Name: ": plain when it is short printable ASCII, else RFC 2047
// encoded words of whole characters, one per folded line.
QByteArray headerValue(const QString &value, qsizetype nameLength)
{
    const QString line = oneLine(value);
    if (readableAsIs(line, maxLine - nameLength - 2)) {
        return line.toLatin1();
    }
    QByteArray out;
    QByteArray word;
    const auto flush = [&] {
        if (!out.isEmpty()) {
            out += crlf;
            out += ' ';
        }
        out += "=?UTF-8?B?" + word.toBase64() + "?=";
        word.clear();
    };
    for (qsizetype i = 0; i < line.size();) {
        const qsizetype length = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QByteArray character = QStringView(line).mid(i, length).toUtf8();
        if (word.size() + character.size() > wordBytes) {
            flush();
        }
        word += character;
        i += length;
    }
    if (!word.isEmpty()) {
        flush();
    }
    return out;
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); i += maxLine) {
        out += encoded.mid(i, maxLine);
        out += crlf;
    }
    return out;
}

QByteArray textPart(const char *type, const QString &body)
{
    return QByteArray("Content-Type: ") + type + "; charset=utf-8\r\n" + "Content-Transfer-Encoding: base64\r\n" +
           crlf + base64Lines(body.toUtf8());
}

bool reservedInFileNames(char16_t c)
{
    return breaksLine(c) || QStringView(u"/\\:*?\"<>|").contains(QChar(c));
}

} // namespace

QString handOffSubject(const HandOffSubjectInput &in)
{
    QString subject = in.prefix;
    if (in.withProduct) {
        if (!in.prefix.isEmpty()) {
            subject += QLatin1String(": ");
        }
        subject += in.designation + QLatin1Char(' ') + in.typeCode + QLatin1Char(' ') + in.partNo + QLatin1Char(' ');
        if (in.condensed) {
            for (std::size_t k = 0; k < in.information.size(); ++k) {
                if (in.information[k].allowed) {
                    subject += in.information[k].text;
                    if (k == 0) {
                        subject += QLatin1Char(' ');
                    }
                }
            }
        }
    }
    return oneLine(subject);
}

QByteArray mailDraft(const QString &subject, const QString &html, const QString &text)
{
    const QByteArray plainPart = textPart("text/plain", text);
    const QByteArray htmlPart = textPart("text/html", html);
    // base64 never holds "=_", so the first token fits; the check keeps that true whatever the
    // parts' encoding becomes.
    QByteArray boundary;
    do {
        boundary = "=_Partscope_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    } while (plainPart.contains(boundary) || htmlPart.contains(boundary));

    const QByteArray subjectValue = headerValue(subject, qsizetype(sizeof("Subject") - 1));
    QByteArray out;
    out += "X-Unsent: 1\r\n";
    out += subjectValue.isEmpty() ? QByteArray("Subject:\r\n") : QByteArray("Subject: " + subjectValue + crlf);
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/alternative;\r\n boundary=\"" + boundary + "\"\r\n";
    out += crlf;
    out += "--" + boundary + crlf + plainPart;
    out += "--" + boundary + crlf + htmlPart;
    out += "--" + boundary + "--" + crlf;
    return out;
}

QByteArray htmlDocument(const QString &title, const QString &htmlFragment)
{
    const QString document = QLatin1String("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
                             oneLine(title).toHtmlEscaped() + QLatin1String("</title>\n</head>\n<body>\n") +
                             htmlFragment + QLatin1String("\n</body>\n</html>\n");
    return document.toUtf8();
}

QString handOffFileBaseName(const QString &subject)
{
    QString name = subject;
    for (QChar &c : name) {
        if (reservedInFileNames(c.unicode())) {
            c = QLatin1Char(' ');
        }
    }
    name = name.simplified();
    if (name.size() > maxFileBaseName) {
        name.truncate(name.at(maxFileBaseName - 1).isHighSurrogate() ? maxFileBaseName - 1 : maxFileBaseName);
    }
    // A leading dot hides the file, a trailing dot or blank is dropped by Windows.
    while (!name.isEmpty() && (name.front() == QLatin1Char('.') || name.front() == QLatin1Char(' '))) {
        name.remove(0, 1);
    }
    while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back() == QLatin1Char(' '))) {
        name.chop(1);
    }
    // Device names stay devices on Windows whatever extension follows.
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                        QStringLiteral("NUL")};
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    const bool numberedDevice = stem.size() == 4 &&
                                (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
                                stem.at(3).isDigit();
    if (devices.contains(stem) || numberedDevice) {
        name.prepend(QLatin1Char('_'));
    }
    return name;
}

} // namespace partscope
