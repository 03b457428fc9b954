#pragma once

#include <QIcon>
#include <QPixmap>

class QColor;
class QToolBar;
class QToolButton;

namespace partscope {

// The window's own icons: SVG line drawings in the resources, one stroke width and palette, drawn
// at the screen's pixel size so that they stay sharp at every scale factor.
QIcon columnFilterIcon(); // a funnel, filled while the filter is on
QIcon stopwatchIcon();
QIcon webPageIcon();
// A tool button's picture, ":/icons/<name>.svg".
QIcon toolIcon(const char *name);

// The stopwatch in one colour, for painting into list cells: side × side logical pixels at the
// given device pixel ratio.
QPixmap stopwatchMark(const QColor &colour, int side, qreal devicePixelRatio);

// Buttons with or without captions: with them, each caption stands under its picture in a tool bar
// and beside it elsewhere; without them, pictures only and the caption as hint. A button marked as
// a text button (its caption is what it shows, such as a delivery date) always keeps its caption
// beside the picture, and a button without a picture always shows its caption.
void markTextButton(QToolButton &button);
void showToolBarCaptions(QToolBar &bar, bool withText);
void showButtonCaption(QToolButton &button, bool withText);

} // namespace partscope
