#pragma once

#include "settings_keys.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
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

struct HistoryEntry
{
    QString partNo; // "X" marks an empty slot
    QString displayText;
    QString id1;
    QString id2;
    QString timestamp;

    bool isEmptySlot() const { return partNo.isEmpty() || partNo == QStringLiteral("X"); }
    friend bool operator==(const HistoryEntry &, const HistoryEntry &) = default;
};

struct ExportOptions
{
    bool symbol{};                             // ExpSym
    bool drawing{};                            // ExpDrw
    bool photo{};                              // ExpPhoto
    bool asLinks{};                            // AsLinks
    bool typeLink{};                           // TypeLink
    bool qrCode{};                             // QRCode
    bool qrCodeType{};                         // QRCodeType
    bool qrCodePartNo{};                       // QRCodePartNo
    bool quickData{};                          // QuickData
    bool quickDataSingleCell{};                // QuickDataSingleCell
    bool multiLine{};                          // MultiLine
    std::array<bool, 4> addLinkLanguage{};     // AddLinkLanguage1 … 4
    std::array<int, 4> addLinkLanguageIndex{}; // AddLinkLanguageItemIndex1 … 4
    bool withTableHeader{};                    // WithTableHeader
    bool basketLink{};                         // CBBasketLink
    bool withLineNumbers{};                    // WithLineNumbers
    bool colourCodes{};                        // ColourCodes
    std::array<bool, 20> columns{};            // Exp0 … Exp19
    std::array<int, 20> columnOrder{};         // SortExp0 … SortExp19
    std::array<bool, 12> linkColumns{};        // ExpL0 … ExpL11

    friend bool operator==(const ExportOptions &, const ExportOptions &) = default;
};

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

    friend bool operator==(const PartsListSettings &, const PartsListSettings &) = default;
};

// What the windows mirror of the store. loadAppSettings() fills it at start; saveAppSettings()
// writes it back at close. Member initialisers are only zero values: every default comes from the
// key table.
struct AppSettings
{
    // Read when the main window is created.
    bool topPanelExpanded{};
    QString exportPath;
    QString guid;
    bool overwriteLanguage{};
    int overwriteLanguageIndex{};
    bool showTreePicPopup{};
    bool otrs{};
    int productRange{};             // a region code 2 … 10 after loading; 0 = no region button checked
    QMap<QString, bool> menuChecks; // SettingGroup::MenuCheck names → checked
    bool useOls{};
    bool useCpq{};
    std::optional<bool> useOfflineConfigurator; // only with the offline configurator
    bool stayOnTop{};
    bool outdatedProducts{};
    std::array<bool, 9> extensionCategories{}; // CB9000 … CB9008
    bool buttonsWithText{};
    bool matchcode{};
    bool liveIdSearch{};
    QString eplanTokenCipherText; // EPlanPAT as stored (enciphered); read only with the EPLAN tool
    int maxHistoryItems{};
    int maxPhotoWidth{};
    int browser{};
    bool withLineNumbersMulti{};        // WithLineNumbersMulit
    bool starMulti{};                   // CB_StarMulit
    bool colourCodesMulti{};            // CB_ColourCodesMulit
    std::array<bool, 25> multiSelect{}; // MulitSelect1 … 25
    ExportOptions exportOptions;
    std::array<int, 5> columnWidths{};                       // ColWidth0 … 4
    std::array<std::optional<int>, 9> extensionColumnWidths; // ColWidth5 … 13: written when in use, never read
    int windowWidth{};
    int windowHeight{};
    int treeWidth{};
    int panelSubTop{};
    int panelPartsListHeight{};
    QList<HistoryEntry> history;

    // Read at the first activation of the main window.
    int windowLeft{};
    int windowTop{};
    QString lastId1;
    QString lastId2;
    QString lastX;
    QString lastPartNo;
    int zoomFactor{};
    PartsListSettings partsLists;
    bool showPdfInBrowser{};
    QList<int> columnPositions; // ColPos0 …
    QDateTime lastUpdateChecked;
    QString editCustNo;                    // staff mode only
    std::array<int, 12> functionKeyTags{}; // F1L … F12L

    // Read by each window at its creation; written at close while the window exists.
    std::optional<WindowGeometry> partsListWindow;
    std::optional<WindowGeometry> reverseAccessoriesWindow;
    std::optional<WindowGeometry> cadWindow;
    std::optional<WindowGeometry> preview3DWindow;
    std::optional<WindowGeometry> diagramWindow;
    std::optional<bool> preview3DDocked; // 3DWindowAlligned
    std::optional<int> cadSystem;        // written at close only when an item is selected
    std::optional<int> cadFormat;
};

// The region code that a stored ProductRange selects: 0 (or missing) → the language's default
// region, 1 → 7 (NAM), 2 … 10 unchanged, anything else → 2 (world-wide).
int productRangeForStoredValue(int stored, int languageDefaultRegion);

// Reads everything the main window reads at its creation and at its first activation; creates and
// writes GUID at once when it reads "X".
AppSettings loadAppSettings(SettingsStore &store, const SettingsContext &context);

// The close-time save pass; writes nothing and returns false before the start-up completed.
bool saveAppSettings(SettingsStore &store, const AppSettings &settings, const SettingsContext &context);

// A secondary window's geometry at its creation; the parts-list window's position is read only in
// the free-floating placement and otherwise keeps its defaults.
WindowGeometry readWindowGeometry(const SettingsStore &store, SecondaryWindow window, const SettingsContext &context,
                                  PartsListPlacement placement = PartsListPlacement::None);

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

// A new installation identifier: eight upper-case hexadecimal digits of a number below 0x0FFFFFFF.
QString newInstallationGuid();

} // namespace partscope
