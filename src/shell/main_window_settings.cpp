/*
 * Moves the main window's stored state between a SettingsStore and a MainWindowSettings value.
 * loadMainWindowSettings reads each setting, letting the SettingsContext supply defaults and mode
 * flags, and creates a new installation identifier the first time. saveMainWindowSettings writes
 * the values back, leaving out settings that are absent or do not apply to this mode. The optional
 * fields are written only when set, so a value the session never learned leaves the stored one as
 * it was. The CAD-window and update-check helpers write their few settings and then sync the store
 * at once; saveMainWindowSettings does not call sync itself.
 */
#include "main_window_settings.h"

#include "catalogue/product_tree.h"
#include "settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

#include <algorithm>

namespace partscope {

namespace {

// An absent geometry counts as success and writes nothing.
bool writeGeometry(SettingsStore &store, SecondaryWindow window, const std::optional<WindowGeometry> &geometry)
{
    return !geometry || writeWindowGeometry(store, window, *geometry);
}

} // namespace

// Turns a stored range code into one in 2 … 10. For example, 0 gives the language's region, 1
// gives 7, 5 stays 5, and -3 or 11 give 2.
int productRangeForStoredValue(int stored, int languageDefaultRegion)
{
    if (stored == 0) {
        return languageDefaultRegion;
    }
    if (stored == 1) {
        return 7;
    }
    if (stored < 2 || stored > 10) {
        return 2;
    }
    return stored;
}

QString newInstallationGuid()
{
    // The bound is exclusive, so n is at most 0x0FFFFFFE; padding to eight digits keeps the first
    // hex digit 0. For example, n = 0x1A2B gives "00001A2B".
    const quint32 n = QRandomGenerator::global()->bounded(0x0FFFFFFFu);
    return QStringLiteral("%1").arg(n, 8, 16, QLatin1Char('0')).toUpper();
}

MainWindowSettings loadMainWindowSettings(SettingsStore &store, const SettingsContext &context)
{
    MainWindowSettings s;

    s.windowLeft = store.readInteger(Setting::WindowPositionLeft, context);
    s.windowTop = store.readInteger(Setting::WindowPositionTop, context);
    s.windowWidth = store.readInteger(Setting::WindowWidth, context);
    s.windowHeight = store.readInteger(Setting::WindowHeight, context);
    // The size counts as stored only when both width and height keys exist, even though the reads
    // above fall back to defaults.
    s.windowSizeStored = store.contains(Setting::WindowWidth) && store.contains(Setting::WindowHeight);
    s.treeWidth = store.readInteger(Setting::TreeWidth, context);
    // A stored tree width above 1000 is replaced by the table default.
    if (s.treeWidth > 1000) {
        s.treeWidth = settingDefault(Setting::TreeWidth, context).toInt();
    }
    // Never below the splitter minimum, whatever was stored.
    s.panelSubTop = std::max(store.readInteger(Setting::PanelSubTop, context), context.splitterMinimum);
    s.panelPartsListHeight = store.readInteger(Setting::PanelPartsListHeight, context);
    s.topPanelExpanded = store.readBool(Setting::TopPanelExpanded, context);
    s.zoomFactor = store.readInteger(Setting::ZoomFactor, context);
    for (int n = 0; n < kFixedColumnCount; ++n) {
        s.columnWidths[n] = store.readInteger(Setting::ColWidth, context, n);
    }
    for (int n = 0; n < kListColumnCount; ++n) {
        s.columnPositions.append(store.readInteger(Setting::ColPos, context, n));
    }

    s.lastId1 = store.readString(Setting::LastID1, context);
    s.lastId2 = store.readString(Setting::LastID2, context);
    s.lastX = store.readString(Setting::LastX, context);
    s.lastPartNo = store.readString(Setting::LastPartNo, context);
    s.overwriteLanguage = store.readBool(Setting::OverwriteLanguage, context);
    // Reads the index with a context whose languageOverride is the flag just loaded, so the
    // index's default can follow that flag.
    SettingsContext languageContext = context;
    languageContext.languageOverride = s.overwriteLanguage;
    s.overwriteLanguageIndex = store.readInteger(Setting::OverwriteLanguageIndex, languageContext);
    // With the language override the default range is worldwide (code 2), else the language's.
    s.productRange = productRangeForStoredValue(store.readInteger(Setting::ProductRange, context),
                                                s.overwriteLanguage ? 2 : context.languageDefaultRegion);
    s.outdatedProducts = store.readBool(Setting::OutdatedProducts, context);
    s.matchcode = store.readBool(Setting::Matchcode, context);
    s.liveIdSearch = store.readBool(Setting::LiveIDSearch, context);

    s.guid = store.readString(Setting::GUID, context);
    // The table's default "X" marks an installation without an identifier yet.
    if (s.guid == settingDefault(Setting::GUID, context).toString()) {
        // Written and synced at once, so the new identifier is in the store before the rest of
        // loading.
        s.guid = newInstallationGuid();
        store.writeString(Setting::GUID, s.guid);
        store.sync();
    }
    s.lastUpdateChecked = store.readDate(Setting::LastUpdateChecked, context);

    const QStringList menuNames = settingNames(SettingGroup::MenuCheck);
    for (const QString &name : menuNames) {
        s.menuChecks.insert(name, store.readBool(name, context));
    }
    // The function key names are numbered 1 … 12, while the array is indexed 0 … 11.
    for (int n = 0; n < 12; ++n) {
        s.functionKeyTags[n] = store.readInteger(Setting::FunctionKeyTag, context, n + 1);
    }

    s.showTreePicPopup = store.readBool(Setting::ShowTreePicPopup, context);
    s.otrs = store.readBool(Setting::OTRS, context);
    s.useOls = store.readBool(Setting::UseOLS, context);
    s.useCpq = store.readBool(Setting::UseCPQ, context);
    // Without the offline configurator the field stays as the struct default, and save then leaves
    // the stored value alone.
    if (context.offlineConfiguratorInstalled) {
        s.useOfflineConfigurator = store.readBool(Setting::UseOfflineConfigurator, context);
    }
    s.stayOnTop = store.readBool(Setting::StayOnTop, context);
    // The nine categories are stored under the tree node numbers from FirstAdditionalGroup onward.
    for (int n = 0; n < 9; ++n) {
        s.extensionCategories[n] =
            store.readBool(Setting::ExtensionCategory, context, TreeNodeId::FirstAdditionalGroup + n);
    }
    s.buttonsWithText = store.readBool(Setting::ButtonsWithText, context);
    // The token is read only where the tool is installed; it is kept as stored cipher text and not
    // decoded here.
    if (context.eplanToolInstalled) {
        s.eplanTokenCipherText = store.readString(Setting::EPlanPAT, context);
    }
    s.maxPhotoWidth = store.readInteger(Setting::MaxPhotoWidth, context);
    s.browser = store.readInteger(Setting::Browser, context);
    s.showPdfInBrowser = store.readBool(Setting::ShowPDFInBrowser, context);
    // The customer number being edited is kept only in staff mode; save writes it under the same
    // condition.
    if (context.staffMode) {
        s.editCustNo = store.readString(Setting::EditCustNo, context);
    }
    return s;
}

bool saveMainWindowSettings(SettingsStore &store, const MainWindowSettings &s, const SettingsContext &context)
{
    // Each write is chained with &=, so every setting is still attempted after a failure, and the
    // result is false if any write failed.
    bool ok = store.writeInteger(Setting::WindowPositionLeft, s.windowLeft);
    ok &= store.writeInteger(Setting::WindowPositionTop, s.windowTop);
    ok &= store.writeInteger(Setting::WindowWidth, s.windowWidth);
    ok &= store.writeInteger(Setting::WindowHeight, s.windowHeight);
    ok &= store.writeInteger(Setting::TreeWidth, s.treeWidth);
    // A panel position of zero or below is not written, which keeps the stored value.
    if (s.panelSubTop > 0) {
        ok &= store.writeInteger(Setting::PanelSubTop, s.panelSubTop);
    }
    ok &= store.writeInteger(Setting::PanelPartsListHeight, s.panelPartsListHeight);
    ok &= store.writeBool(Setting::TopPanelExpanded, s.topPanelExpanded);
    ok &= store.writeInteger(Setting::ZoomFactor, s.zoomFactor);
    for (int n = 0; n < kFixedColumnCount; ++n) {
        ok &= store.writeInteger(Setting::ColWidth, s.columnWidths[n], n);
    }
    // Only widths that were set are written, under the column numbers from kFirstExtensionColumn
    // onward.
    for (int n = 0; n < kExtensionColumnCount; ++n) {
        if (s.extensionColumnWidths[n]) {
            ok &=
                store.writeInteger(Setting::ExtensionColWidth, *s.extensionColumnWidths[n], kFirstExtensionColumn + n);
        }
    }
    // Positions beyond the table's columns would be stored under names no one reads.
    const auto positions = std::min<qsizetype>(s.columnPositions.size(), kListColumnCount);
    for (int n = 0; n < positions; ++n) {
        ok &= store.writeInteger(Setting::ColPos, s.columnPositions.at(n), n);
    }

    ok &= store.writeString(Setting::LastID1, s.lastId1);
    ok &= store.writeString(Setting::LastID2, s.lastId2);
    ok &= store.writeString(Setting::LastX, s.lastX);
    ok &= store.writeString(Setting::LastPartNo, s.lastPartNo);
    ok &= store.writeBool(Setting::OverwriteLanguage, s.overwriteLanguage);
    ok &= store.writeInteger(Setting::OverwriteLanguageIndex, s.overwriteLanguageIndex);
    ok &= store.writeInteger(Setting::ProductRange, s.productRange);
    ok &= store.writeBool(Setting::OutdatedProducts, s.outdatedProducts);
    ok &= store.writeBool(Setting::Matchcode, s.matchcode);
    ok &= store.writeBool(Setting::LiveIDSearch, s.liveIdSearch);

    // Every menu-check name is written; a name missing from the map gets its table default instead
    // of being skipped.
    const QStringList menuNames = settingNames(SettingGroup::MenuCheck);
    for (const QString &name : menuNames) {
        const auto it = s.menuChecks.constFind(name);
        ok &= store.writeBool(name, it != s.menuChecks.constEnd() ? *it : settingDefault(name, context).toBool());
    }
    for (int n = 0; n < 12; ++n) {
        ok &= store.writeInteger(Setting::FunctionKeyTag, s.functionKeyTags[n], n + 1);
    }

    ok &= writeGeometry(store, SecondaryWindow::ReverseAccessories, s.reverseAccessoriesWindow);
    ok &= writeGeometry(store, SecondaryWindow::CadDownload, s.cadWindow);
    ok &= writeGeometry(store, SecondaryWindow::Preview3D, s.preview3DWindow);
    ok &= writeGeometry(store, SecondaryWindow::Diagram, s.diagramWindow);
    // The docking state and the CAD choices are written only when known, so an unset value does
    // not overwrite the stored one.
    if (s.preview3DDocked) {
        ok &= store.writeBool(Setting::Window3DAligned, *s.preview3DDocked);
    }
    if (s.cadSystem) {
        ok &= store.writeInteger(Setting::CADSystem, *s.cadSystem);
    }
    if (s.cadFormat) {
        ok &= store.writeInteger(Setting::CADFormat, *s.cadFormat);
    }

    ok &= store.writeBool(Setting::ShowTreePicPopup, s.showTreePicPopup);
    ok &= store.writeBool(Setting::OTRS, s.otrs);
    ok &= store.writeBool(Setting::UseOLS, s.useOls);
    ok &= store.writeBool(Setting::UseCPQ, s.useCpq);
    if (s.useOfflineConfigurator) {
        ok &= store.writeBool(Setting::UseOfflineConfigurator, *s.useOfflineConfigurator);
    }
    ok &= store.writeBool(Setting::StayOnTop, s.stayOnTop);
    for (int n = 0; n < 9; ++n) {
        ok &=
            store.writeBool(Setting::ExtensionCategory, s.extensionCategories[n], TreeNodeId::FirstAdditionalGroup + n);
    }
    ok &= store.writeBool(Setting::ButtonsWithText, s.buttonsWithText);
    // An empty token leaves any stored token in place, so it cannot be used to clear it.
    if (!s.eplanTokenCipherText.isEmpty()) {
        ok &= store.writeString(Setting::EPlanPAT, s.eplanTokenCipherText);
    }
    ok &= store.writeInteger(Setting::MaxPhotoWidth, s.maxPhotoWidth);
    ok &= store.writeInteger(Setting::Browser, s.browser);
    ok &= store.writeBool(Setting::ShowPDFInBrowser, s.showPdfInBrowser);
    if (context.staffMode) {
        ok &= store.writeString(Setting::EditCustNo, s.editCustNo);
    }
    // The program's folder is written with native separators on every save.
    ok &= store.writeString(Setting::ExePath, QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    return ok;
}

CadWindowSettings readCadWindowSettings(const SettingsStore &store, const SettingsContext &context)
{
    // The values are returned in the order system, format, download path.
    return {store.readInteger(Setting::CADSystem, context), store.readInteger(Setting::CADFormat, context),
            store.readString(Setting::CADDownloadPath, context)};
}

bool writeCadWindowSettings(SettingsStore &store, std::optional<int> system, std::optional<int> format,
                            const QString &downloadPath)
{
    bool ok = true;
    if (system) {
        ok &= store.writeInteger(Setting::CADSystem, *system);
    }
    if (format) {
        ok &= store.writeInteger(Setting::CADFormat, *format);
    }
    ok &= store.writeString(Setting::CADDownloadPath, downloadPath);
    // The store is synced even after a failed write, and true is returned only if both the writes
    // and the sync succeed.
    const bool synced = store.sync();
    return ok && synced;
}

bool writeLastUpdateChecked(SettingsStore &store, const QDateTime &when)
{
    const bool written = store.writeDate(Setting::LastUpdateChecked, when);
    // The store is synced at once, so the check time is kept even if the main settings are never
    // saved.
    const bool synced = store.sync();
    return written && synced;
}

} // namespace partscope
