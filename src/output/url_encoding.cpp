/*
 * Turns texts into pieces of web addresses. PathEncode and FormEncode percent-encode every
 * character outside a small set of kept ASCII characters, in two different schemes.
 * removeWhiteSpace drops every blank.
 */
#include "url_encoding.h"

#include <cstring>

namespace partscope {

namespace {

bool isAsciiAlnum(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

} // namespace

QString PathEncode(QStringView text)
{
    QString out;
    // Three units per character cover a text in which every Latin-1 character is escaped. Longer
    // output simply makes the string grow.
    out.reserve(text.size() * 3);
    const auto percent = [&out](unsigned int byte) {
        out.append(QLatin1Char('%'));
        // Pads to two digits: a line feed, byte 10, becomes "%0A".
        out.append(QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0')));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (isAsciiAlnum(c) || c == u'-' || c == u'.' || c == u'_' || c == u'~') {
            out.append(QChar(c));
        } else if (c <= 0xFF) {
            percent(c); // the shop reads Latin-1 bytes here: "ä" is %E4
        } else {
            // Above Latin-1 a code unit has no byte of its own: its UTF-8 bytes are written, and a
            // surrogate pair is one character.
            const qsizetype length =
                QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()) ? 2
                                                                                                                 : 1;
            for (const char byte : text.mid(i, length).toUtf8()) {
                percent(static_cast<unsigned char>(byte));
            }
            i += length - 1;
        }
    }
    return out;
}

QString FormEncode(QStringView text)
{
    static const char keep[] = "!'()*-._~";
    QString out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size() * 3);
    for (const char byte : utf8) {
        const auto c = static_cast<unsigned char>(byte);
        // std::strchr would also find the terminator for a zero byte, so c != 0 sends NUL to
        // "%00". Bytes of 0x80 and above are always escaped. For example, "a b/é" becomes
        // "a+b%2F%C3%A9".
        if (isAsciiAlnum(c) || (c < 0x80 && std::strchr(keep, c) && c != 0)) {
            out.append(QLatin1Char(static_cast<char>(c)));
        } else if (c == ' ') {
            out.append(QLatin1Char('+'));
        } else {
            out.append(QLatin1Char('%'));
            out.append(QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0')));
        }
    }
    return out;
}

QString removeWhiteSpace(QStringView text)
{
    QString out;
    out.reserve(text.size());
    // QChar::isSpace also matches tabs, line breaks and non-breaking spaces, and all of them are
    // dropped.
    for (const QChar c : text) {
        if (!c.isSpace()) {
            out.append(c);
        }
    }
    return out;
}

} // namespace partscope
