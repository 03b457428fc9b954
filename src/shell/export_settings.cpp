/*
 * Maps ExportSettings to and from the settings store, key by key. Loading reads through the
 * SettingsContext and repairs values that would upset an export: language indices are clamped into
 * the language table, and a field order that is no permutation falls back to the default. Saving
 * writes every key back without syncing. It folds each write's result into one flag, so a single
 * failure makes the save report false while the remaining keys are still written.
 */
#include "export_settings.h"

#include "export_choices.h"
#include "settings_store.h"

#include <algorithm>

namespace partscope {

namespace {

ExportOptions readExportOptions(const SettingsStore &store, const SettingsContext &context)
{
    ExportOptions e;
    e.symbol = store.readBool(Setting::ExpSym, context);
    e.drawing = store.readBool(Setting::ExpDrw, context);
    e.photo = store.readBool(Setting::ExpPhoto, context);
    e.asLinks = store.readBool(Setting::AsLinks, context);
    e.typeLink = store.readBool(Setting::TypeLink, context);
    e.qrCode = store.readBool(Setting::QRCode, context);
    e.qrCodeType = store.readBool(Setting::QRCodeType, context);
    e.qrCodePartNo = store.readBool(Setting::QRCodePartNo, context);
    e.quickData = store.readBool(Setting::QuickData, context);
    e.quickDataSingleCell = store.readBool(Setting::QuickDataSingleCell, context);
    e.multiLine = store.readBool(Setting::MultiLine, context);
    // The four additional link languages use keys numbered from 1, while the field and link keys
    // below start at 0.
    for (int n = 0; n < 4; ++n) {
        e.addLinkLanguage[n] = store.readBool(Setting::AddLinkLanguage, context, n + 1);
        // An index outside the language table is pulled to the nearest end, so -3 becomes 0 and 40
        // becomes kLinkLanguageCount - 1, that is 23.
        e.addLinkLanguageIndex[n] =
            std::clamp(store.readInteger(Setting::AddLinkLanguageItemIndex, context, n + 1), 0, kLinkLanguageCount - 1);
    }
    e.withTableHeader = store.readBool(Setting::WithTableHeader, context);
    e.basketLink = store.readBool(Setting::CBBasketLink, context);
    e.withLineNumbers = store.readBool(Setting::WithLineNumbers, context);
    e.colourCodes = store.readBool(Setting::ColourCodes, context);
    // The 20 here and the 12 below match kExportFieldCount, kExportLinkCount and the array sizes
    // in ExportOptions, so they have to change together.
    for (int n = 0; n < 20; ++n) {
        e.columns[n] = store.readBool(Setting::Exp, context, n);
        e.columnOrder[n] = store.readInteger(Setting::SortExp, context, n);
    }
    // The order is checked only after all twenty slots are read, since a permutation can only be
    // judged as a whole.
    e.columnOrder = fieldOrderOrDefault(e.columnOrder);
    for (int n = 0; n < 12; ++n) {
        e.linkColumns[n] = store.readBool(Setting::ExpL, context, n);
    }
    return e;
}

bool writeExportOptions(SettingsStore &store, const ExportOptions &e)
{
    // The &= form still evaluates every write after a failure, so one failed key does not leave
    // later keys at their old values.
    bool ok = store.writeBool(Setting::ExpSym, e.symbol);
    ok &= store.writeBool(Setting::ExpDrw, e.drawing);
    ok &= store.writeBool(Setting::ExpPhoto, e.photo);
    ok &= store.writeBool(Setting::AsLinks, e.asLinks);
    ok &= store.writeBool(Setting::TypeLink, e.typeLink);
    ok &= store.writeBool(Setting::QRCode, e.qrCode);
    ok &= store.writeBool(Setting::QRCodeType, e.qrCodeType);
    ok &= store.writeBool(Setting::QRCodePartNo, e.qrCodePartNo);
    ok &= store.writeBool(Setting::QuickData, e.quickData);
    ok &= store.writeBool(Setting::QuickDataSingleCell, e.quickDataSingleCell);
    ok &= store.writeBool(Setting::MultiLine, e.multiLine);
    for (int n = 0; n < 4; ++n) {
        ok &= store.writeBool(Setting::AddLinkLanguage, e.addLinkLanguage[n], n + 1);
        ok &= store.writeInteger(Setting::AddLinkLanguageItemIndex, e.addLinkLanguageIndex[n], n + 1);
    }
    ok &= store.writeBool(Setting::WithTableHeader, e.withTableHeader);
    ok &= store.writeBool(Setting::CBBasketLink, e.basketLink);
    ok &= store.writeBool(Setting::WithLineNumbers, e.withLineNumbers);
    ok &= store.writeBool(Setting::ColourCodes, e.colourCodes);
    for (int n = 0; n < 20; ++n) {
        ok &= store.writeBool(Setting::Exp, e.columns[n], n);
        // The order is written as it is held, without the check made on loading; an order that is
        // no permutation comes back as the default at the next load.
        ok &= store.writeInteger(Setting::SortExp, e.columnOrder[n], n);
    }
    for (int n = 0; n < 12; ++n) {
        ok &= store.writeBool(Setting::ExpL, e.linkColumns[n], n);
    }
    return ok;
}

} // namespace

ExportSettings loadExportSettings(const SettingsStore &store, const SettingsContext &context)
{
    ExportSettings s;
    s.options = readExportOptions(store, context);
    s.path = store.readString(Setting::ExportPath, context);
    s.withLineNumbersMulti = store.readBool(Setting::WithLineNumbersMulti, context);
    s.starMulti = store.readBool(Setting::CB_StarMulti, context);
    s.colourCodesMulti = store.readBool(Setting::CB_ColourCodesMulti, context);
    // The multi-select keys are numbered 1 to 25, with slot n going to key n + 1.
    for (int n = 0; n < 25; ++n) {
        s.multiSelect[n] = store.readBool(Setting::MultiSelect, context, n + 1);
    }
    return s;
}

bool saveExportSettings(SettingsStore &store, const ExportSettings &s)
{
    bool ok = writeExportOptions(store, s.options);
    ok &= store.writeString(Setting::ExportPath, s.path);
    ok &= store.writeBool(Setting::WithLineNumbersMulti, s.withLineNumbersMulti);
    ok &= store.writeBool(Setting::CB_StarMulti, s.starMulti);
    ok &= store.writeBool(Setting::CB_ColourCodesMulti, s.colourCodesMulti);
    for (int n = 0; n < 25; ++n) {
        ok &= store.writeBool(Setting::MultiSelect, s.multiSelect[n], n + 1);
    }
    return ok;
}

} // namespace partscope
