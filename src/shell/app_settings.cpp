/*
 * Builds one AppSettings value from the four owners' load functions and writes it back through
 * their save functions. All of them share a single SettingsStore and SettingsContext.
 */
#include "app_settings.h"

#include "settings_store.h"

namespace partscope {

AppSettings loadAppSettings(SettingsStore &store, const SettingsContext &context)
{
    AppSettings s;
    s.mainWindow = loadMainWindowSettings(store, context);
    s.partsLists = loadPartsListSettings(store, context);
    s.exports = loadExportSettings(store, context);
    s.history = loadHistorySettings(store, context);
    return s;
}

bool saveAppSettings(SettingsStore &store, const AppSettings &settings, const SettingsContext &context)
{
    // Before start-up has completed, the pass ends without writing or syncing and reports false.
    if (!store.startupCompleted()) {
        return false;
    }
    // A store that cannot be written only gets a sync, and the sync's result is the result of the
    // whole pass.
    if (!store.isWritable()) {
        return store.sync();
    }
    // Every owner writes, even after one failed.
    const bool mainWindow = saveMainWindowSettings(store, settings.mainWindow, context);
    const bool partsLists = savePartsListSettings(store, settings.partsLists);
    const bool exports = saveExportSettings(store, settings.exports);
    const bool history = saveHistorySettings(store, settings.history);
    const bool synced = store.sync();
    return mainWindow && partsLists && exports && history && synced;
}

} // namespace partscope
