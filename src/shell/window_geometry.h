#pragma once

#include "settings_keys.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace partscope {

class SettingsStore;

// Placement of the parts-list window relative to the main window; stored as six booleans
// PL_TOP … PL_INTEGRATED.
enum class PartsListPlacement
{
    Top,
    Bottom,
    Left,
    Right,
    None,
    Integrated
};

struct WindowGeometry
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowGeometry &, const WindowGeometry &) = default;
};

enum class SecondaryWindow
{
    ReverseAccessories, // RevAccWindow…
    CadDownload,        // FormCAD…
    Preview3D,          // Window3DPreview…
    Diagram,            // DiagramWindow…
    PartsList,          // ClpBrd…
};

// A secondary window's geometry at its creation; the parts-list window's position is read only in
// the free-floating placement and otherwise keeps its defaults.
WindowGeometry readWindowGeometry(const SettingsStore &store, SecondaryWindow window, const SettingsContext &context,
                                  PartsListPlacement placement = PartsListPlacement::None);

// Where the parts-list window stands flush against a side of the main window (frames, outer
// edges); nullopt when its placement keeps it where it is (free, or inside the main window).
std::optional<QPoint> partsListBesideMainWindow(PartsListPlacement placement, const QRect &mainFrame,
                                                const QSize &ownFrame);

// Writes the four values, without syncing; false when one did not reach the store.
bool writeWindowGeometry(SettingsStore &store, SecondaryWindow window, const WindowGeometry &geometry);

} // namespace partscope
