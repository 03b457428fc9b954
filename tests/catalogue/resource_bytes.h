#pragma once

#include <QByteArray>
#include <QString>

namespace partscope {

// A resource as the maker writes UTF-16 lists: the little-endian mark, then the text.
inline QByteArray utf16le(const QString &text)
{
    QByteArray out("\xFF\xFE", 2);
    for (const QChar c : text) {
        out.append(static_cast<char>(c.unicode() & 0xFF));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
    return out;
}

} // namespace partscope
