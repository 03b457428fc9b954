#pragma once

#include "export_settings.h"
#include "history_settings.h"
#include "main_window_settings.h"
#include "parts_list_settings.h"
#include "settings_keys.h"
#include "window_geometry.h"

namespace partscope {

class SettingsStore;

// What the windows mirror of the store, by owner. loadAppSettings() fills it at start;
// saveAppSettings() writes it back at close.
struct AppSettings
{
    MainWindowSettings mainWindow;
    PartsListSettings partsLists;
    ExportSettings exports;
    HistorySettings history;
};

// Reads every owner's values; creates and writes GUID at once when it reads "X".
AppSettings loadAppSettings(SettingsStore &store, const SettingsContext &context);

// The close-time save pass; writes nothing and returns false before the start-up completed, only
// syncs an unwritable store, and otherwise returns whether every value reached the store.
bool saveAppSettings(SettingsStore &store, const AppSettings &settings, const SettingsContext &context);

} // namespace partscope
