#pragma once

#include "catalogue/list_columns.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <span>

namespace partscope {

// The settings dialog allows at most 99 history entries, so history slots are numbered 0 to 98.
inline constexpr int kMaxHistoryItems = 99;
inline constexpr int kPartsListCount = 10;

enum class SettingType
{
    Integer,
    Boolean,
    String,
    Date,
    Binary
};

// How a value's default is found; most are fixed, a few depend on the running program.
enum class DefaultRule
{
    Fixed,            // SettingKey::fixedNumber or fixedText, or indexDefault(n) for a family
    NotRead,          // written for others, never read back: no default
    MainLeftPlus100,  // main window left + 100
    MainTopPlus100,   // main window top + 100
    MainTop,          // main window top
    LeftOfMain,       // main window left − parts-list width − window frame width
    SplitterMinimum,  // minimum size of the top splitter
    CurrentDirectory, // the program's current directory
    DownloadsFolder,  // the user's Downloads folder
    StaffMode,        // on in staff mode
    LanguageIndex,    // 6 with the language override on, else the language derived from the system
    NameIndex,        // the number in the name (ColPos n → n)
    PartsListCaption, // caption of the parts-list label + " " + n
};

// Which values a window mirrors as one group.
enum class SettingGroup
{
    None,
    MenuCheck, // the checked state of the menu item of the same name (clipboard monitoring, action on Enter)
};

// What the running program knows that some defaults and load rules depend on.
struct SettingsContext
{
    bool staffMode = false;
    int detectedLanguageIndex = 10; // the pack derived from the system language
    int languageDefaultRegion = 4;  // ProductRange code of that language
    bool languageOverride = false;  // OverwriteLanguage2018_03 as read
    int mainLeft = 0;
    int mainTop = 0;
    int partsListWidth = 0;
    int frameWidth = 0;
    int splitterMinimum = 0;
    QString partsListCaption;
    bool offlineConfiguratorInstalled = false;
    bool eplanToolInstalled = false;
};

// One enumerator per row of the key table, in table order; a family of numbered values is one row.
// Enumerators follow the stored names without their typos and version suffixes; the stored spelling
// lives in the table only.
enum class Setting
{
    // Main window, panels and product-list columns.
    WindowPositionLeft,
    WindowPositionTop,
    WindowWidth,
    WindowHeight,
    TreeWidth,
    PanelSubTop,
    PanelPartsListHeight,
    TopPanelExpanded,
    ZoomFactor,
    ColWidth,          // 0 … 4: the fixed columns
    ExtensionColWidth, // 5 … 13: extension columns, written when in use and never read
    ColPos,

    // Other windows.
    RevAccWindowPositionLeft,
    RevAccWindowPositionTop,
    RevAccWindowWidth,
    RevAccWindowHeight,
    FormCADPositionLeft,
    FormCADPositionTop,
    FormCADWidth,
    FormCADHeight,
    CADSystem,
    CADFormat,
    CADDownloadPath,
    Window3DPreviewLeft,
    Window3DPreviewTop,
    Window3DPreviewWidth,
    Window3DPreviewHeight,
    Window3DAligned,
    DiagramWindowPositionLeft,
    DiagramWindowPositionTop,
    DiagramWindowWidth,
    DiagramWindowHeight,
    ClpBrdLeft,
    ClpBrdTop,
    ClpBrdWidth,
    ClpBrdHeight,

    // Search, language, region and display options.
    LastID1,
    LastID2,
    LastX,
    LastPartNo,
    MaxHistoryItems,
    HistPartNo,
    HistType,
    HistID1,
    HistID2,
    HistTimestamp,
    Matchcode,
    LiveIDSearch,
    OverwriteLanguage,
    OverwriteLanguageIndex,
    ProductRange,
    Browser,
    ShowPDFInBrowser,
    ExportPath,
    MaxPhotoWidth,
    ButtonsWithText,
    StayOnTop,
    ShowTreePicPopup,
    OutdatedProducts,
    OTRS,
    ExtensionCategory, // CB9000 … CB9008
    UseOLS,
    UseCPQ,
    UseOfflineConfigurator,
    EditCustNo,
    FunctionKeyTag, // F1L … F12L

    // Clipboard monitoring and the action on Enter.
    ClipboardMonitoring,
    MNU_WindowFlash,
    MNU_BringToFront,
    MNU_BringToFrontNotFocused,
    MNU_ShowMessageWhenPhasedOut,
    AT_ShippingDate,
    AT_PartsList,
    AT_OnlineBasket,
    AT_CircuitPad,
    DO_Documentation,
    DO_Datasheet,
    DO_Spareparts,
    DO_Accessories,
    DO_LocalCAD,
    CB_PartNo,
    CB_PartNoType,
    CB_PartNotypeDesignation,
    CB_PartNotypeDesignationPU,
    CB_Type,
    CB_TypePartNo,
    CB_TypePartNoDesignation,
    CB_Designation,
    CB_LineDrawing,
    CB_Photo,
    CB_Symbol,
    CB_FullProductinformation,
    CB_FullProductinformationTableLine,
    PR_Worddocument,
    PR_Outlookfullinfo,
    PR_Outlookmailtableline,
    ActionOnReturn,
    RET_Search,
    RET_ShippingDate,
    RET_PDF,
    RET_CAD,
    RET_PDM,
    RET_Accessories,
    RET_Datasheet,
    RET_SPC,
    RET_UserManual,
    RET_Add2Basket,
    RET_PL,
    RET_CircuitPad,
    RET_PartNo,
    RET_PartNoType,
    RET_PartNoTypeDes,
    RET_PartNoTypeDesPU,
    RET_Type,
    RET_Des,
    RET_LineDrawing,
    RET_Photo,
    RET_Symbol,
    RET_Complete,
    RET_CompleteTableLine,
    RET_WordComplete,
    RET_OutlookComplete,
    RET_OutlookTableline,

    // Parts lists, quick add and export options.
    ShowClipBoard,
    PartsListTop,
    PartsListBottom,
    PartsListLeft,
    PartsListRight,
    PartsListNone,
    PartsListIntegrated,
    TabIndex,
    PartsListName,
    PartsListStream,
    PartsListColW20,
    FieldSeparatorTAB,
    QuickAddRB1,
    ExpSym,
    ExpDrw,
    ExpPhoto,
    AsLinks,
    TypeLink,
    QRCode,
    QRCodeType,
    QRCodePartNo,
    QuickData,
    QuickDataSingleCell,
    MultiLine,
    AddLinkLanguage,
    AddLinkLanguageItemIndex,
    WithTableHeader,
    CBBasketLink,
    WithLineNumbers,
    ColourCodes,
    Exp,
    SortExp,
    ExpL,
    WithLineNumbersMulti,
    CB_StarMulti,
    CB_ColourCodesMulti,
    MultiSelect,

    // Identity, update and integration.
    GUID,
    LastUpdateChecked,
    ExePath,
    EPlanPAT,

    Count // not a value: the number of rows
};

inline constexpr int kSettingCount = static_cast<int>(Setting::Count);

// One value, or a family of values whose names carry a number: prefix + n + suffix, n in [first, last].
struct SettingKey
{
    Setting id = Setting::Count;
    QStringView prefix; // the whole name of a single value
    QStringView suffix;
    int first = -1;
    int last = -1;
    SettingType type = SettingType::String;
    DefaultRule rule = DefaultRule::Fixed;
    int fixedNumber = 0;   // the default of an integer or boolean; the day count of a date
    QStringView fixedText; // the default of a string
    int (*indexDefault)(int n) = nullptr;
    SettingGroup group = SettingGroup::None;

    constexpr bool isFamily() const { return first >= 0; }
    // Whether n names a value of this row: a family member's number, or -1 for a single value.
    constexpr bool accepts(int n) const { return isFamily() ? n >= first && n <= last : n == -1; }
    QString name(int n = -1) const;
};

// The one table of every value of the settings store, in the store's spelling; row i is Setting(i).
std::span<const SettingKey> settingKeys();
const SettingKey &settingKey(Setting id);

struct SettingMatch
{
    const SettingKey *key = nullptr;
    int index = -1; // the number of a family member
    QString name;   // the table's spelling

    bool isValid() const { return key != nullptr; }
};

// Finds a value by name without regard to case, as registry value names are matched.
SettingMatch findSetting(QStringView name);

// The table's spelling of a name; an unknown name comes back unchanged.
QString canonicalSettingName(QStringView name);

// The default of a value, typed by its table type (int, bool, QString, QDateTime, QByteArray);
// invalid for a value that is never read and for an unknown name.
QVariant settingDefault(QStringView name, const SettingsContext &context = {});
// The same for a row; n is the number of a family member. Invalid for a number the row does not have.
QVariant settingDefault(Setting id, const SettingsContext &context, int n = -1);

// The names of one group, in table order.
QStringList settingNames(SettingGroup group);

} // namespace partscope
