#include "qr_code.h"

#include <qrencode.h>

#include <array>
#include <memory>

namespace partscope {

namespace {

// Data codewords of versions 1 to 40 at level H.
constexpr std::array<int, 40> kDataCodewordsH = {
    9,   16,  26,  36,  46,  60,  66,  86,  100, 122, 140, 158, 180, 197, 223, 253,  283,  313,  341,  385,
    406, 442, 464, 514, 538, 596, 628, 661, 701, 745, 793, 845, 901, 961, 986, 1054, 1096, 1142, 1222, 1276};

} // namespace

QString qrText(const QString &text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
}

int qrVersionFor(const QString &text)
{
    const QByteArray t = qrText(text).toUtf8();
    if (t.isEmpty()) {
        return 0;
    }
    const qint64 bits = 8 * static_cast<qint64>(t.size());
    for (int v = 1; v <= 40; ++v) {
        const qint64 needed = bits + (v <= 9 ? 16 : 24);
        if (8 * static_cast<qint64>(kDataCodewordsH[static_cast<std::size_t>(v - 1)]) >= needed) {
            return v;
        }
    }
    return 0;
}

QrCode encodeQr(const QString &text)
{
    QrCode code;
    const int version = qrVersionFor(text);
    if (version == 0) {
        return code;
    }
    // UTF-8 is what phones read: Latin-1 bytes would turn every other script into "?".
    const QByteArray bytes = qrText(text).toUtf8();
    using Encoded = std::unique_ptr<QRcode, decltype(&QRcode_free)>;
    const Encoded qr(QRcode_encodeData(static_cast<int>(bytes.size()),
                                       reinterpret_cast<const unsigned char *>(bytes.constData()), version,
                                       QR_ECLEVEL_H),
                     &QRcode_free);
    // The version is ours to choose (the capacity rule above); a code of another version would
    // change the picture's size that users print on labels.
    if (!qr || qr->version != version) {
        return code;
    }
    code.version = qr->version;
    code.size = qr->width;
    code.dark.resize(static_cast<std::size_t>(qr->width) * static_cast<std::size_t>(qr->width));
    for (std::size_t i = 0; i < code.dark.size(); ++i) {
        code.dark[i] = (qr->data[i] & 1) != 0;
    }
    return code;
}

bool QrEncoder::setText(const QString &text)
{
    if (m_hasText && text == m_text) {
        return false;
    }
    m_text = text;
    m_hasText = true;
    m_code = encodeQr(text);
    ++m_encodings;
    return true;
}

} // namespace partscope
