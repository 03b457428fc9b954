#pragma once

#include <QIcon>
#include <QPixmap>

class QColor;

namespace partscope {

// The window's own icons: SVG line drawings in the resources, one stroke width and palette, drawn
// at the screen's pixel size so that they stay sharp at every scale factor.
QIcon columnFilterIcon(); // a funnel, filled while the filter is on
QIcon stopwatchIcon();
QIcon webPageIcon();

// The stopwatch in one colour, for painting into list cells: side × side logical pixels at the
// given device pixel ratio.
QPixmap stopwatchMark(const QColor &colour, int side, qreal devicePixelRatio);

} // namespace partscope
