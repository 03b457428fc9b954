/*
 * Draws the placement picture for a PartsListPlacement value on a transparent pixmap. A white
 * frame stands for the main window and a filled band stands for the list. The frame is shifted
 * away from the band so both fit in the 28 by 20 picture. Drawing works in logical units after the
 * painter is scaled. The device pixel ratio set at the end makes Qt show the pixmap at its logical
 * size.
 */
#include "placement_pictures.h"

#include <QPainter>
#include <QPixmap>

namespace partscope {

QIcon placementIcon(PartsListPlacement placement)
{
    // Drawn at twice the size so that it stays sharp on high-density screens.
    constexpr int kScale = 2;
    QPixmap pixmap(28 * kScale, 20 * kScale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    const QColor frame(0x2b, 0x5f, 0x8a);
    const QColor list(0x5b, 0xa3, 0xd9);
    QRectF window(6.5, 4.5, 15, 11);
    QRectF band;
    switch (placement) {
    case PartsListPlacement::Top:
        // The frame moves down 3 units, so it spans y 7.5 to 18.5 and the band at y 0.5 to 3.5
        // sits above it without touching.
        window.translate(0, 3);
        band = QRectF(6.5, 0.5, 15, 3);
        break;
    case PartsListPlacement::Bottom:
        window.translate(0, -3);
        band = QRectF(6.5, 16.5, 15, 3);
        break;
    case PartsListPlacement::Left:
        window.translate(3, 0);
        band = QRectF(2.5, 4.5, 4, 11);
        break;
    case PartsListPlacement::Right:
        window.translate(-3, 0);
        band = QRectF(21.5, 4.5, 4, 11);
        break;
    case PartsListPlacement::Integrated:
        band = QRectF(6.5, 11.5, 15, 4);
        break;
    case PartsListPlacement::None:
        // Undocked: the frame moves up and left, leaving room at the lower right for a separate
        // small window drawn as the band.
        window.translate(-4, -2);
        band = QRectF(16.5, 12.5, 10, 7);
        break;
    }
    p.setPen(QPen(frame, 1));
    p.setBrush(Qt::white);
    p.drawRect(window);
    p.setBrush(list);
    p.drawRect(band);
    // Painting is ended before the pixmap is changed and copied into the icon, rather than waiting
    // for the painter's destructor.
    p.end();
    pixmap.setDevicePixelRatio(kScale);
    return QIcon(pixmap);
}

} // namespace partscope
