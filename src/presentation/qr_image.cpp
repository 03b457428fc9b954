/*
 * Renders a QR code's module grid to an RGB32 image, filling a zoom-by-zoom pixel block for each
 * dark module on a light background.
 */
#include "qr_image.h"

#include "output/qr_code.h"

#include <algorithm>

namespace partscope {

QImage qrImage(const QrCode &code, int zoom, int quietZone, QColor light, QColor dark)
{
    if (code.isNull()) {
        return {};
    }
    // Clamping bounds the image side; e.g. a 21-module code with quiet zone 4 and zoom 2 gives (21
    // + 8) * 2 = 58 pixels.
    zoom = std::clamp(zoom, 1, 100);
    quietZone = std::clamp(quietZone, 0, 10);
    const int side = (code.size + 2 * quietZone) * zoom;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(light);
    for (int y = 0; y < code.size; ++y) {
        for (int x = 0; x < code.size; ++x) {
            if (!code.isDark(x, y)) {
                continue;
            }
            for (int dy = 0; dy < zoom; ++dy) {
                QRgb *line = reinterpret_cast<QRgb *>(image.scanLine((y + quietZone) * zoom + dy));
                std::fill_n(line + (x + quietZone) * zoom, zoom, dark.rgb());
            }
        }
    }
    return image;
}

} // namespace partscope
