#pragma once

#include "settings_keys.h"
#include "window_geometry.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace partscope {

class SettingsStore;

// The parts lists, their window and the quick-add options.
struct PartsListSettings
{
    int tabIndex{};                                                // TabIndex
    std::array<QString, kPartsListCount> names;                    // PartsList1 … 10
    std::array<QByteArray, kPartsListCount> streams;               // PartsListStream1 … 10
    std::array<int, kPartsListCount> column20Widths{};             // 1ColW20 … 10ColW20
    bool showWindow{};                                             // Show_ClipBoard
    bool fieldSeparatorTab{};                                      // FieldSeparatorTAB
    bool quickAddMode1{};                                          // QuickAddRB1
    PartsListPlacement placement = PartsListPlacement::Integrated; // PL_TOP … PL_INTEGRATED
    // ClpBrd…: its defaults depend on the main window's place, so the window reads it at its creation
    // (readWindowGeometry); written at close while the window exists.
    std::optional<WindowGeometry> window;

    friend bool operator==(const PartsListSettings &, const PartsListSettings &) = default;
};

PartsListSettings loadPartsListSettings(const SettingsStore &store, const SettingsContext &context);
// Writes without syncing; false when a value did not reach the store.
bool savePartsListSettings(SettingsStore &store, const PartsListSettings &settings);

} // namespace partscope
