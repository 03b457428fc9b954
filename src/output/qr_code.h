#pragma once

#include <QString>

#include <vector>

namespace partscope {

// A QR code of a link, in byte mode at error-correction level H: the smallest version whose data
// capacity holds 8 bits per UTF-8 byte plus 16 (versions 1 to 9) or 24 (10 to 40).
struct QrCode
{
    int version = 0;        // 0: no code (an empty text, or one too long for version 40)
    int size = 0;           // modules per side, 4 × version + 17
    std::vector<bool> dark; // row by row

    bool isNull() const { return version == 0; }
    bool isDark(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
};

// The text as encoded: CR LF as LF, without leading and trailing blanks.
QString qrText(const QString &text);
// The version the text needs, 0 when none holds it.
int qrVersionFor(const QString &text);
QrCode encodeQr(const QString &text);

// Keeps the code of the last text: setting the same text again does not encode it again.
class QrEncoder
{
public:
    // True when the code was made anew.
    bool setText(const QString &text);
    const QrCode &code() const { return m_code; }
    int encodings() const { return m_encodings; }

private:
    QString m_text;
    bool m_hasText = false;
    QrCode m_code;
    int m_encodings = 0;
};

} // namespace partscope
