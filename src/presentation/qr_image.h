#pragma once

#include <QColor>
#include <QImage>

namespace partscope {

struct QrCode;

// The picture of a code: square modules of zoom pixels, a light quiet zone of quietZone modules
// around them; a null image for no code.
QImage qrImage(const QrCode &code, int zoom = 2, int quietZone = 4, QColor light = Qt::white, QColor dark = Qt::black);

} // namespace partscope
