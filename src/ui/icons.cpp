/*
 * Builds the window's icons from SVG files in the resources and sets how tool buttons show their
 * captions. A dynamic property on a button marks it as a text button, and both caption functions
 * read it to keep such a button's caption beside its picture. The stopwatch is also tinted into a
 * single-colour pixmap, cached for list cells.
 */
#include "icons.h"

#include <QColor>
#include <QPainter>
#include <QPixmapCache>
#include <QToolBar>
#include <QToolButton>

namespace partscope {

QIcon columnFilterIcon()
{
    QIcon icon(QStringLiteral(":/icons/funnel.svg"));
    // This file is drawn only for the On state, so a checkable action showing the icon switches to
    // it while checked.
    icon.addFile(QStringLiteral(":/icons/funnel-on.svg"), QSize(), QIcon::Normal, QIcon::On);
    return icon;
}

QIcon stopwatchIcon()
{
    return QIcon(QStringLiteral(":/icons/stopwatch.svg"));
}

QIcon webPageIcon()
{
    return QIcon(QStringLiteral(":/icons/globe.svg"));
}

QIcon toolIcon(const char *name)
{
    return QIcon(QStringLiteral(":/icons/") + QLatin1String(name) + QStringLiteral(".svg"));
}

namespace {

constexpr char kTextButton[] = "partscopeTextButton";

} // namespace

void markTextButton(QToolButton &button)
{
    button.setProperty(kTextButton, true);
    button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void showButtonCaption(QToolButton &button, bool withText)
{
    // A button that markTextButton never touched has no property, which reads as false, so it
    // follows withText alone.
    button.setToolButtonStyle(withText || button.property(kTextButton).toBool() ? Qt::ToolButtonTextBesideIcon
                                                                                : Qt::ToolButtonIconOnly);
}

void showToolBarCaptions(QToolBar &bar, bool withText)
{
    bar.setToolButtonStyle(withText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // The bar restyles the buttons of its actions only; text buttons and added buttons follow here.
    for (QToolButton *b : bar.findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        // Each unmarked direct child takes the style the bar was just given: captions under
        // pictures for true, pictures only for false.
        b->setToolButtonStyle(b->property(kTextButton).toBool() ? Qt::ToolButtonTextBesideIcon : bar.toolButtonStyle());
    }
}

QPixmap stopwatchMark(const QColor &colour, int side, qreal devicePixelRatio)
{
    // Every visible quick-delivery row paints one; the drawing is made once per colour and size.
    const QString key = QStringLiteral("partscope/stopwatch/%1/%2/%3")
                            .arg(colour.name(QColor::HexArgb))
                            .arg(side)
                            .arg(devicePixelRatio);
    QPixmap mark;
    if (QPixmapCache::find(key, &mark)) {
        return mark;
    }
    // The SVG is drawn at side times the ratio in device pixels; a missing resource gives a null
    // pixmap, which is returned without being cached.
    mark = stopwatchIcon().pixmap(QSize(side, side), devicePixelRatio);
    if (mark.isNull()) {
        return mark;
    }
    QPainter painter(&mark);
    // SourceIn keeps the drawing's alpha and replaces its colour, so every stroke pixel, even a
    // partly transparent one, takes the given colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The size is in logical pixels, matching the painter's coordinates on a pixmap with a device
    // pixel ratio, so the fill covers the whole image.
    painter.fillRect(QRectF(QPointF(), mark.deviceIndependentSize()), colour);
    painter.end();
    QPixmapCache::insert(key, mark);
    return mark;
}

} // namespace partscope
