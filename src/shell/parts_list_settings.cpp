/*
 * Loads and saves the parts-list settings through the settings store: the placement radio items,
 * the tab index, the numbered name, stream and column-width slots of each list, and three options.
 * Loading takes the placement from the six keys in kPlacementRows. Saving writes the optional
 * window geometry first, then one value per key, with each placement key true only for the chosen
 * placement.
 */
#include "parts_list_settings.h"

#include "settings_store.h"

#include <utility>

namespace partscope {

namespace {

// One row per placement radio item. The row order decides which item wins when more than one reads
// checked.
constexpr std::array<std::pair<PartsListPlacement, Setting>, 6> kPlacementRows = {{
    {PartsListPlacement::Top, Setting::PartsListTop},
    {PartsListPlacement::Bottom, Setting::PartsListBottom},
    {PartsListPlacement::Left, Setting::PartsListLeft},
    {PartsListPlacement::Right, Setting::PartsListRight},
    {PartsListPlacement::None, Setting::PartsListNone},
    {PartsListPlacement::Integrated, Setting::PartsListIntegrated},
}};

PartsListPlacement readPlacement(const SettingsStore &store, const SettingsContext &context)
{
    // Six radio items read in order: the last one that reads checked wins; when none does, the
    // item checked by default stays.
    PartsListPlacement placement = PartsListPlacement::Integrated;
    for (const auto &[p, id] : kPlacementRows) {
        if (settingDefault(id, context).toBool()) {
            placement = p;
        }
    }
    // Stored values then override the defaults in the same order. For example, when Left and Right
    // both read checked, Right wins because its row comes later.
    for (const auto &[p, id] : kPlacementRows) {
        if (store.readBool(id, context)) {
            placement = p;
        }
    }
    return placement;
}

} // namespace

PartsListSettings loadPartsListSettings(const SettingsStore &store, const SettingsContext &context)
{
    PartsListSettings s;
    s.placement = readPlacement(store, context);
    s.tabIndex = store.readInteger(Setting::TabIndex, context);
    // The stored keys are numbered from 1, so slot n = 0 reads and writes the keys with suffix 1.
    for (int n = 0; n < kPartsListCount; ++n) {
        s.names[n] = store.readString(Setting::PartsListName, context, n + 1);
        s.streams[n] = store.readBinaryStream(Setting::PartsListStream, n + 1);
        s.column20Widths[n] = store.readInteger(Setting::PartsListColW20, context, n + 1);
    }
    s.showWindow = store.readBool(Setting::ShowClipBoard, context);
    s.fieldSeparatorTab = store.readBool(Setting::FieldSeparatorTAB, context);
    s.quickAddMode1 = store.readBool(Setting::QuickAddRB1, context);
    return s;
}

bool savePartsListSettings(SettingsStore &store, const PartsListSettings &s)
{
    // The &= operator does not short-circuit, so every remaining value is still written after one
    // write fails; ok only reports that at least one failed.
    bool ok = true;
    if (s.window) {
        ok &= writeWindowGeometry(store, SecondaryWindow::PartsList, *s.window);
    }
    ok &= store.writeInteger(Setting::TabIndex, s.tabIndex);
    for (int n = 0; n < kPartsListCount; ++n) {
        ok &= store.writeString(Setting::PartsListName, s.names[n], n + 1);
        ok &= store.writeBinaryStream(Setting::PartsListStream, s.streams[n], n + 1);
        ok &= store.writeInteger(Setting::PartsListColW20, s.column20Widths[n], n + 1);
    }
    ok &= store.writeBool(Setting::FieldSeparatorTAB, s.fieldSeparatorTab);
    ok &= store.writeBool(Setting::QuickAddRB1, s.quickAddMode1);
    ok &= store.writeBool(Setting::ShowClipBoard, s.showWindow);
    // Exactly one placement key is written true, so the next load finds a single checked item and
    // needs no tie-break.
    for (const auto &[p, id] : kPlacementRows) {
        ok &= store.writeBool(id, s.placement == p);
    }
    return ok;
}

} // namespace partscope
