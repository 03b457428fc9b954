/*
 * Maps each secondary window to its four geometry rows in the key table and reads or writes those
 * rows together. It also works out where the parts-list window stands against the main window.
 * readWindowGeometry takes the stored size but, for a parts list that does not float free, the
 * table's default position. writeWindowGeometry writes all four rows without syncing.
 */
#include "window_geometry.h"

#include "settings_store.h"

namespace partscope {

namespace {

struct GeometryRows
{
    Setting left;
    Setting top;
    Setting width;
    Setting height;
};

// PartsList, and any value outside the listed cases, uses the ClpBrd rows.
GeometryRows geometryRows(SecondaryWindow window)
{
    switch (window) {
    case SecondaryWindow::ReverseAccessories:
        return {Setting::RevAccWindowPositionLeft, Setting::RevAccWindowPositionTop, Setting::RevAccWindowWidth,
                Setting::RevAccWindowHeight};
    case SecondaryWindow::CadDownload:
        return {Setting::FormCADPositionLeft, Setting::FormCADPositionTop, Setting::FormCADWidth,
                Setting::FormCADHeight};
    case SecondaryWindow::Preview3D:
        return {Setting::Window3DPreviewLeft, Setting::Window3DPreviewTop, Setting::Window3DPreviewWidth,
                Setting::Window3DPreviewHeight};
    case SecondaryWindow::Diagram:
        return {Setting::DiagramWindowPositionLeft, Setting::DiagramWindowPositionTop, Setting::DiagramWindowWidth,
                Setting::DiagramWindowHeight};
    case SecondaryWindow::PartsList:
        break;
    }
    return {Setting::ClpBrdLeft, Setting::ClpBrdTop, Setting::ClpBrdWidth, Setting::ClpBrdHeight};
}

} // namespace

WindowGeometry readWindowGeometry(const SettingsStore &store, SecondaryWindow window, const SettingsContext &context,
                                  PartsListPlacement placement)
{
    const GeometryRows rows = geometryRows(window);
    WindowGeometry g;
    // Unless the parts list floats free, its stored position is ignored and the table default is
    // used; width and height are read for every window.
    if (window == SecondaryWindow::PartsList && placement != PartsListPlacement::None) {
        g.left = settingDefault(rows.left, context).toInt();
        g.top = settingDefault(rows.top, context).toInt();
    } else {
        g.left = store.readInteger(rows.left, context);
        g.top = store.readInteger(rows.top, context);
    }
    g.width = store.readInteger(rows.width, context);
    g.height = store.readInteger(rows.height, context);
    return g;
}

bool writeWindowGeometry(SettingsStore &store, SecondaryWindow window, const WindowGeometry &geometry)
{
    const GeometryRows rows = geometryRows(window);
    // &= does not short-circuit, so all four writes are tried even after one of them fails.
    bool ok = store.writeInteger(rows.left, geometry.left);
    ok &= store.writeInteger(rows.top, geometry.top);
    ok &= store.writeInteger(rows.width, geometry.width);
    ok &= store.writeInteger(rows.height, geometry.height);
    return ok;
}

std::optional<QPoint> partsListBesideMainWindow(PartsListPlacement placement, const QRect &mainFrame,
                                                const QSize &ownFrame)
{
    switch (placement) {
    case PartsListPlacement::Top:
        // Example: for a main frame at (100, 50) sized 800×600 and an own frame 200 high, Top
        // gives (100, -150), Bottom gives (100, 650) since QRect::bottom() is 649, and Right gives
        // (900, 50).
        return QPoint(mainFrame.left(), mainFrame.top() - ownFrame.height());
    case PartsListPlacement::Bottom:
        return QPoint(mainFrame.left(), mainFrame.bottom() + 1);
    case PartsListPlacement::Left:
        return QPoint(mainFrame.left() - ownFrame.width(), mainFrame.top());
    case PartsListPlacement::Right:
        return QPoint(mainFrame.right() + 1, mainFrame.top());
    case PartsListPlacement::None:
    case PartsListPlacement::Integrated:
        break;
    }
    return std::nullopt;
}

} // namespace partscope
