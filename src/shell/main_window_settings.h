#pragma once

#include "settings_keys.h"
#include "window_geometry.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <optional>

namespace partscope {

class SettingsStore;

// What the main window mirrors of the store, apart from parts lists, export and history. Member
// initialisers are only zero values: every default comes from the key table.
struct MainWindowSettings
{
    // Window geometry.
    int windowLeft{};
    int windowTop{};
    int windowWidth{};
    int windowHeight{};
    bool windowSizeStored{}; // false at the first start: the window picks a size that fits
    int treeWidth{};
    int panelSubTop{};
    int panelPartsListHeight{};
    bool topPanelExpanded{};
    int zoomFactor{};
    std::array<int, kFixedColumnCount> columnWidths{}; // ColWidth0 … 4
    // ColWidth5 … 13: written when in use, never read.
    std::array<std::optional<int>, kExtensionColumnCount> extensionColumnWidths;
    QList<int> columnPositions; // ColPos0 …

    // Search and language.
    QString lastId1;
    QString lastId2;
    QString lastX;
    QString lastPartNo;
    bool overwriteLanguage{};
    int overwriteLanguageIndex{};
    int productRange{}; // a region code 2 … 10 after loading; 0 = no region button checked
    bool outdatedProducts{};
    bool matchcode{};
    bool liveIdSearch{};

    // Identity and update check.
    QString guid;
    QDateTime lastUpdateChecked;

    // Menu checks and function keys.
    QMap<QString, bool> menuChecks;        // SettingGroup::MenuCheck names → checked
    std::array<int, 12> functionKeyTags{}; // F1L … F12L

    // Read by each window at its creation; written at close while the window exists.
    std::optional<WindowGeometry> reverseAccessoriesWindow;
    std::optional<WindowGeometry> cadWindow;
    std::optional<WindowGeometry> preview3DWindow;
    std::optional<WindowGeometry> diagramWindow;
    std::optional<bool> preview3DDocked; // 3DWindowAlligned
    std::optional<int> cadSystem;        // written at close only when an item is selected
    std::optional<int> cadFormat;

    // Other options.
    bool showTreePicPopup{};
    bool otrs{};
    bool useOls{};
    bool useCpq{};
    std::optional<bool> useOfflineConfigurator; // only with the offline configurator
    bool stayOnTop{};
    std::array<bool, 9> extensionCategories{}; // CB9000 … CB9008
    bool buttonsWithText{};
    QString eplanTokenCipherText; // EPlanPAT as stored (enciphered); read only with the EPLAN tool
    int maxPhotoWidth{};
    int browser{};
    bool showPdfInBrowser{};
    QString editCustNo; // staff mode only
};

// The region code that a stored ProductRange selects: 0 (or missing) → the language's default
// region, 1 → 7 (NAM), 2 … 10 unchanged, anything else → 2 (world-wide).
int productRangeForStoredValue(int stored, int languageDefaultRegion);

// A new installation identifier: eight upper-case hexadecimal digits of a number below 0x0FFFFFFF.
QString newInstallationGuid();

// Reads everything the main window reads at its creation and at its first activation; creates and
// writes GUID at once when it reads "X".
MainWindowSettings loadMainWindowSettings(SettingsStore &store, const SettingsContext &context);
// Writes without syncing; false when a value did not reach the store.
bool saveMainWindowSettings(SettingsStore &store, const MainWindowSettings &settings, const SettingsContext &context);

struct CadWindowSettings
{
    int system{};
    int format{};
    QString downloadPath;
};
CadWindowSettings readCadWindowSettings(const SettingsStore &store, const SettingsContext &context);
// Written at once when the CAD window closes; the system and format only when selected.
bool writeCadWindowSettings(SettingsStore &store, std::optional<int> system, std::optional<int> format,
                            const QString &downloadPath);
// Written at once before the version check starts.
bool writeLastUpdateChecked(SettingsStore &store, const QDateTime &when);

} // namespace partscope
