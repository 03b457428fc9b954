/*
 * Turns one Resource into the bytes of its file and writes it into the output directory. The lines
 * are joined with CR LF plus a final break, then encoded per the resource's Encoding with its
 * byte-order mark, or checked as plain ASCII. A file whose bytes already match is left untouched;
 * any other goes through QSaveFile, so a failed write leaves the old file in place.
 */
#include "resource_writer.h"

#include <QFile>
#include <QSaveFile>

namespace catgen {

QString writeResource(const QString &dir, const Resource &resource)
{
    const QString text = resource.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QByteArray bytes;
    switch (resource.encoding) {
    case Encoding::Utf8Bom:
        bytes = QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
        break;
    case Encoding::Utf16LeBom: {
        bytes = QByteArrayLiteral("\xFF\xFE");
        bytes.reserve(2 + text.size() * 2);
        // Each UTF-16 code unit goes out low byte first; a character outside the BMP is already
        // two QChars and so becomes two units. Example: 'A' (0x0041) is written as 41 00.
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            bytes.append(static_cast<char>(u & 0xFF));
            bytes.append(static_cast<char>(u >> 8));
        }
        break;
    }
    case Encoding::Ascii:
        for (const QChar c : text) {
            // Any code unit above 0x7F fails the whole resource and nothing is written, so
            // toLatin1 below only ever sees ASCII.
            if (c.unicode() > 0x7F) {
                return QStringLiteral("%1: non-ASCII character in a resource without mark").arg(resource.name);
            }
        }
        bytes = text.toLatin1();
        break;
    }

    const QString path = dir + QLatin1Char('/') + resource.name;
    // Leave an unchanged file alone so that its time stamp does not trigger a rebuild.
    QFile existing(path);
    // The comparison is on the encoded bytes, so a change of encoding alone also rewrites the
    // file; a file that cannot be opened falls through to the write.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) {
        return {};
    }
    existing.close();

    QSaveFile out(path);
    // A short write counts as failure, and without commit the temporary file is discarded.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        return QStringLiteral("cannot write %1").arg(path);
    }
    return {};
}

} // namespace catgen
