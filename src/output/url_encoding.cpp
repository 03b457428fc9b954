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
    out.reserve(text.size() * 3);
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (isAsciiAlnum(c) || c == u'-' || c == u'.' || c == u'_' || c == u'~') {
            out.append(ch);
        } else {
            out.append(QLatin1Char('%'));
            out.append(QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0')));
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
    for (const QChar c : text) {
        if (!c.isSpace()) {
            out.append(c);
        }
    }
    return out;
}

} // namespace partscope
