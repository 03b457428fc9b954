/*
 * Builds one compile-time table that describes every value in the settings store: its stored
 * spelling, its type, and its default or the rule that derives one. A single row can also stand
 * for a numbered family, named prefix + n + suffix with n in a range. Small constexpr builders
 * fill SettingKey rows, buildTable lists the rows in Setting order, and a static_assert rejects
 * the build if that order breaks. A lazily built index maps case-folded single names to rows and
 * keeps the families in a list. findSetting looks up the index first and then parses the number
 * out of each family name in turn. settingDefault combines a row's rule with a SettingsContext and
 * converts the result to the row's type, and settingNames expands the names of one group.
 */
#include "settings_keys.h"

#include "catalogue/product_tree.h"
#include "settings_store.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QStandardPaths>

#include <array>

namespace partscope {

namespace {

// Every builder below starts here. The number is the default of an integer or boolean, the day
// count of a date, or an unused 0 for strings and ruled rows. The remaining fields keep their
// SettingKey defaults: rule Fixed, no family range (first = -1), no text and no per-index
// function.
constexpr SettingKey value(Setting id, QStringView name, SettingType type, int number,
                           SettingGroup group = SettingGroup::None)
{
    SettingKey key;
    key.id = id;
    key.prefix = name;
    key.type = type;
    key.fixedNumber = number;
    key.group = group;
    return key;
}

constexpr SettingKey integer(Setting id, QStringView name, int def)
{
    return value(id, name, SettingType::Integer, def);
}

// The bool is stored as 0 or 1 in fixedNumber; fixedDefault turns any nonzero number back into
// true.
constexpr SettingKey boolean(Setting id, QStringView name, bool def)
{
    return value(id, name, SettingType::Boolean, def);
}

// The row's only difference from a plain boolean is its group, which is what makes
// settingNames(SettingGroup::MenuCheck) list it.
constexpr SettingKey menuCheck(Setting id, QStringView name, bool def)
{
    return value(id, name, SettingType::Boolean, def, SettingGroup::MenuCheck);
}

// An omitted default is an empty view, which fixedDefault turns into an empty QString.
constexpr SettingKey string(Setting id, QStringView name, QStringView def = {})
{
    SettingKey key = value(id, name, SettingType::String, 0);
    key.fixedText = def;
    return key;
}

// The day count is turned into a QDateTime only when a default is requested, through
// dateTimeFromDayCount in fixedDefault.
constexpr SettingKey date(Setting id, QStringView name, int dayCount)
{
    return value(id, name, SettingType::Date, dayCount);
}

// The rule replaces Fixed, so settingDefault never consults fixedNumber or fixedText for these
// rows.
constexpr SettingKey ruled(Setting id, QStringView name, SettingType type, DefaultRule rule)
{
    SettingKey key = value(id, name, type, 0);
    key.rule = rule;
    return key;
}

// Setting first (≥ 0) is what makes isFamily() true. The def value applies unchanged to every
// member.
constexpr SettingKey family(Setting id, QStringView prefix, QStringView suffix, int first, int last, SettingType type,
                            int def)
{
    SettingKey key = value(id, prefix, type, def);
    key.suffix = suffix;
    key.first = first;
    key.last = last;
    return key;
}

// A string family has no suffix, so its names end in the member number, for example
// "HistPARTNO_0".
constexpr SettingKey stringFamily(Setting id, QStringView prefix, int first, int last, QStringView def)
{
    SettingKey key = family(id, prefix, {}, first, last, SettingType::String, 0);
    key.fixedText = def;
    return key;
}

// Rows built here derive each member's default from the rule, often from the member number through
// NameIndex or PartsListCaption.
constexpr SettingKey familyRuled(Setting id, QStringView prefix, int first, int last, SettingType type,
                                 DefaultRule rule)
{
    SettingKey key = family(id, prefix, {}, first, last, type, 0);
    key.rule = rule;
    return key;
}

// The function receives the member number n, so each member can have its own default. It is called
// only for numbers that accepts() has already let through.
constexpr SettingKey familyPerIndex(Setting id, QStringView prefix, int first, int last, SettingType type,
                                    int (*def)(int))
{
    SettingKey key = family(id, prefix, {}, first, last, type, 0);
    key.indexDefault = def;
    return key;
}

using Table = std::array<SettingKey, kSettingCount>;

// Row i describes Setting(i); the names are spelled as earlier installations stored them, typos included.
constexpr Table buildTable()
{
    using enum Setting;
    // These short aliases keep the table rows on one line each.
    const auto I = SettingType::Integer;
    const auto B = SettingType::Boolean;
    const auto S = SettingType::String;
    return {{
        // Main window, panels and product-list columns.
        integer(WindowPositionLeft, u"WindowPositionLeft", 100),
        integer(WindowPositionTop, u"WindowPositionTop", 100),
        integer(WindowWidth, u"WindowWidth", 720),
        integer(WindowHeight, u"WindowHeight", 640),
        integer(TreeWidth, u"TreeWidth", 250),
        ruled(PanelSubTop, u"PanelSubTop", I, DefaultRule::SplitterMinimum),
        integer(PanelPartsListHeight, u"PanelPartsListHeight", 200),
        boolean(TopPanelExpanded, u"TopPanelExpanded", false),
        integer(ZoomFactor, u"ZoomFactor", 12),
        familyPerIndex(ColWidth, u"ColWidth", 0, kFixedColumnCount - 1, I,
                       [](int n) {
                           // The member number indexes this array directly, so column 0 defaults
                           // to 6 and column 1 to 175.
                           constexpr std::array widths = {6, 175, 80, 180, 30};
                           return widths[static_cast<std::size_t>(n)];
                       }),
        familyRuled(ExtensionColWidth, u"ColWidth", kFirstExtensionColumn,
                    kFirstExtensionColumn + kExtensionColumnCount - 1, I, DefaultRule::NotRead),
        familyRuled(ColPos, u"ColPos", 0, kListColumnCount - 1, I, DefaultRule::NameIndex),

        // Other windows.
        ruled(RevAccWindowPositionLeft, u"RevAccWindowPositionLeft", I, DefaultRule::MainLeftPlus100),
        ruled(RevAccWindowPositionTop, u"RevAccWindowPositionTop", I, DefaultRule::MainTopPlus100),
        integer(RevAccWindowWidth, u"RevAccWindowWidth", 600),
        integer(RevAccWindowHeight, u"RevAccWindowHeight", 600),
        ruled(FormCADPositionLeft, u"FormCADPositionLeft", I, DefaultRule::MainLeftPlus100),
        ruled(FormCADPositionTop, u"FormCADPositionTop", I, DefaultRule::MainTopPlus100),
        integer(FormCADWidth, u"FormCADWidth", 600),
        integer(FormCADHeight, u"FormCADHeight", 600),
        integer(CADSystem, u"CADSystem", 0),
        integer(CADFormat, u"CADFormat", 0),
        ruled(CADDownloadPath, u"CADDownloadPath", S, DefaultRule::CurrentDirectory),
        ruled(Window3DPreviewLeft, u"Window3DPreviewLeft", I, DefaultRule::MainLeftPlus100),
        ruled(Window3DPreviewTop, u"Window3DPreviewTop", I, DefaultRule::MainTopPlus100),
        integer(Window3DPreviewWidth, u"Window3DPreviewWidth", 450),
        integer(Window3DPreviewHeight, u"Window3DPreviewHeight", 450),
        boolean(Window3DAligned, u"3DWindowAlligned", true),
        ruled(DiagramWindowPositionLeft, u"DiagramWindowPositionLeft", I, DefaultRule::MainLeftPlus100),
        ruled(DiagramWindowPositionTop, u"DiagramWindowPositionTop", I, DefaultRule::MainTopPlus100),
        integer(DiagramWindowWidth, u"DiagramWindowWidth", 900),
        integer(DiagramWindowHeight, u"DiagramWindowHeight", 500),
        ruled(ClpBrdLeft, u"ClpBrdLeft", I, DefaultRule::LeftOfMain),
        ruled(ClpBrdTop, u"ClpBrdTop", I, DefaultRule::MainTop),
        integer(ClpBrdWidth, u"ClpBrdWidth", 500),
        integer(ClpBrdHeight, u"ClpBrdHeight", 350),

        // Search, language, region and display options.
        string(LastID1, u"LastID1"),
        string(LastID2, u"LastID2"),
        string(LastX, u"LastX"),
        string(LastPartNo, u"LastPartNo", u"8100554"),
        integer(MaxHistoryItems, u"MaxHistoryItems", 10),
        stringFamily(HistPartNo, u"HistPARTNO_", 0, kMaxHistoryItems - 1, u"X"),
        stringFamily(HistType, u"HistTYPE_", 0, kMaxHistoryItems - 1, {}),
        stringFamily(HistID1, u"HistID1_", 0, kMaxHistoryItems - 1, {}),
        stringFamily(HistID2, u"HistID2_", 0, kMaxHistoryItems - 1, {}),
        stringFamily(HistTimestamp, u"HistTIMESTAMP_", 0, kMaxHistoryItems - 1, {}),
        boolean(Matchcode, u"Matchcode", false),
        boolean(LiveIDSearch, u"LiveIDSearch", true),
        boolean(OverwriteLanguage, u"OverwriteLanguage2018_03", false),
        ruled(OverwriteLanguageIndex, u"OverwriteLanguageIndex", I, DefaultRule::LanguageIndex),
        integer(ProductRange, u"ProductRange", 0),
        integer(Browser, u"Browser", 0),
        boolean(ShowPDFInBrowser, u"ShowPDFInBrowser", true),
        ruled(ExportPath, u"Export_Path", S, DefaultRule::DownloadsFolder),
        integer(MaxPhotoWidth, u"MaxPhotoWidth", 300),
        boolean(ButtonsWithText, u"ButtonsWithText", false),
        boolean(StayOnTop, u"StayOnTopNew", false),
        boolean(ShowTreePicPopup, u"ShowTreePicPopup", true),
        ruled(OutdatedProducts, u"OutdatedProducts", B, DefaultRule::StaffMode),
        boolean(OTRS, u"OTRS", false),
        family(ExtensionCategory, u"CB", {}, TreeNodeId::FirstAdditionalGroup, TreeNodeId::LastAdditionalGroup, B,
               true),
        boolean(UseOLS, u"UseOLS", true),
        boolean(UseCPQ, u"UseCPQ", false),
        boolean(UseOfflineConfigurator, u"UseOfflineConfigurator", true),
        string(EditCustNo, u"EditCustNo"),
        family(FunctionKeyTag, u"F", u"L", 1, 12, I, 200),

        // Clipboard monitoring and the action on Enter.
        menuCheck(ClipboardMonitoring, u"ClipboardMonitoring", true),
        menuCheck(MNU_WindowFlash, u"MNU_WindowFlash", true),
        menuCheck(MNU_BringToFront, u"MNU_BringToFront", false),
        menuCheck(MNU_BringToFrontNotFocused, u"MNU_BringToFrontNotFocused", false),
        menuCheck(MNU_ShowMessageWhenPhasedOut, u"MNU_ShowMessageWhenPhasedOut", false),
        menuCheck(AT_ShippingDate, u"AT_ShippingDate", false),
        menuCheck(AT_PartsList, u"AT_PartsList", false),
        menuCheck(AT_OnlineBasket, u"AT_OnlineBasket", false),
        menuCheck(AT_CircuitPad, u"AT_CircuitPad", false),
        menuCheck(DO_Documentation, u"DO_Documentation", false),
        menuCheck(DO_Datasheet, u"DO_Datasheet", false),
        menuCheck(DO_Spareparts, u"DO_Spareparts", false),
        menuCheck(DO_Accessories, u"DO_Accessories", false),
        menuCheck(DO_LocalCAD, u"DO_LocalCAD", false),
        menuCheck(CB_PartNo, u"CB_PartNo", false),
        menuCheck(CB_PartNoType, u"CB_PartNoType", false),
        menuCheck(CB_PartNotypeDesignation, u"CB_PartNotypeDesignation", false),
        menuCheck(CB_PartNotypeDesignationPU, u"CB_PartNotypeDesignationPU", false),
        menuCheck(CB_Type, u"CB_Type", false),
        menuCheck(CB_TypePartNo, u"CB_TypePartNo", false),
        menuCheck(CB_TypePartNoDesignation, u"CB_TypePartNoDesignation", false),
        menuCheck(CB_Designation, u"CB_Designation", false),
        menuCheck(CB_LineDrawing, u"CB_LineDrawing", false),
        menuCheck(CB_Photo, u"CB_Photo", false),
        menuCheck(CB_Symbol, u"CB_Symbol", false),
        menuCheck(CB_FullProductinformation, u"CB_FullProductinformation", false),
        menuCheck(CB_FullProductinformationTableLine, u"CB_FullProductinformationTableLine", false),
        menuCheck(PR_Worddocument, u"PR_Worddocument", false),
        menuCheck(PR_Outlookfullinfo, u"PR_Outlookfullinfo", false),
        menuCheck(PR_Outlookmailtableline, u"PR_Outlookmailtableline", false),
        menuCheck(ActionOnReturn, u"ActionOnReturn", true),
        menuCheck(RET_Search, u"RET_Search", true),
        menuCheck(RET_ShippingDate, u"RET_ShippingDate", false),
        menuCheck(RET_PDF, u"RET_PDF", false),
        menuCheck(RET_CAD, u"RET_CAD", false),
        menuCheck(RET_PDM, u"RET_PDM", false),
        menuCheck(RET_Accessories, u"RET_Accessories", false),
        menuCheck(RET_Datasheet, u"RET_Datasheet", false),
        menuCheck(RET_SPC, u"RET_SPC", false),
        menuCheck(RET_UserManual, u"RET_UserManual", false),
        menuCheck(RET_Add2Basket, u"RET_Add2Basket", false),
        menuCheck(RET_PL, u"RET_PL", false),
        menuCheck(RET_CircuitPad, u"RET_CircuitPad", false),
        menuCheck(RET_PartNo, u"RET_PartNo", false),
        menuCheck(RET_PartNoType, u"RET_PartNoType", false),
        menuCheck(RET_PartNoTypeDes, u"RET_PartNoTypeDes", false),
        menuCheck(RET_PartNoTypeDesPU, u"RET_PartNoTypeDesPU", false),
        menuCheck(RET_Type, u"RET_Type", false),
        menuCheck(RET_Des, u"RET_Des", false),
        menuCheck(RET_LineDrawing, u"RET_LineDrawing", false),
        menuCheck(RET_Photo, u"RET_Photo", false),
        menuCheck(RET_Symbol, u"RET_Symbol", false),
        menuCheck(RET_Complete, u"RET_Complete", false),
        menuCheck(RET_CompleteTableLine, u"RET_CompleteTableLine", false),
        menuCheck(RET_WordComplete, u"RET_WordComplete", false),
        menuCheck(RET_OutlookComplete, u"RET_OutlookComplete", false),
        menuCheck(RET_OutlookTableline, u"RET_OutlookTableline", false),

        // Parts lists, quick add and export options.
        boolean(ShowClipBoard, u"Show_ClipBoard", false),
        boolean(PartsListTop, u"PL_TOP", false),
        boolean(PartsListBottom, u"PL_BOTTOM", false),
        boolean(PartsListLeft, u"PL_LEFT", false),
        boolean(PartsListRight, u"PL_RIGHT", false),
        boolean(PartsListNone, u"PL_NONE", false),
        boolean(PartsListIntegrated, u"PL_INTEGRATED", true),
        integer(TabIndex, u"TabIndex", 0),
        familyRuled(PartsListName, u"PartsList", 1, kPartsListCount, S, DefaultRule::PartsListCaption),
        family(PartsListStream, u"PartsListStream", {}, 1, kPartsListCount, SettingType::Binary, 0),
        family(PartsListColW20, {}, u"ColW20", 1, kPartsListCount, I, 25),
        boolean(FieldSeparatorTAB, u"FieldSeparatorTAB", true),
        boolean(QuickAddRB1, u"QuickAddRB1", true),
        boolean(ExpSym, u"ExpSym", true),
        boolean(ExpDrw, u"ExpDrw", true),
        boolean(ExpPhoto, u"ExpPhoto", false),
        boolean(AsLinks, u"AsLinks", false),
        boolean(TypeLink, u"TypeLink", true),
        boolean(QRCode, u"QRCode", false),
        boolean(QRCodeType, u"QRCodeType", false),
        boolean(QRCodePartNo, u"QRCodePartNo", false),
        boolean(QuickData, u"QuickData", false),
        boolean(QuickDataSingleCell, u"QuickDataSingleCell", false),
        boolean(MultiLine, u"MultiLine", false),
        family(AddLinkLanguage, u"AddLinkLanguage", {}, 1, 4, B, false),
        familyPerIndex(AddLinkLanguageItemIndex, u"AddLinkLanguageItemIndex", 1, 4, I,
                       [](int n) {
                           // The members are numbered from 1, so n − 1 indexes the array: member 1
                           // defaults to 5 and member 4 to 10.
                           constexpr std::array packs = {5, 6, 9, 10};
                           return packs[static_cast<std::size_t>(n - 1)];
                       }),
        boolean(WithTableHeader, u"WithTableHeader", true),
        boolean(CBBasketLink, u"CBBasketLink", true),
        boolean(WithLineNumbers, u"WithLineNumbers", false),
        boolean(ColourCodes, u"ColourCodes", false),
        familyPerIndex(Exp, u"Exp", 0, 19, B, [](int n) { return int(n <= 4); }),
        familyRuled(SortExp, u"SortExp", 0, 19, I, DefaultRule::NameIndex),
        family(ExpL, u"ExpL", {}, 0, 11, B, false),
        boolean(WithLineNumbersMulti, u"WithLineNumbersMulit", false),
        boolean(CB_StarMulti, u"CB_StarMulit", false),
        boolean(CB_ColourCodesMulti, u"CB_ColourCodesMulit", false),
        familyPerIndex(MultiSelect, u"MulitSelect", 1, 25, B, [](int n) { return int(n <= 5 || n == 17); }),

        // Identity, update and integration.
        string(GUID, u"GUID", u"X"),
        date(LastUpdateChecked, u"LastUpdateChecked", 0),
        ruled(ExePath, u"ExePath", S, DefaultRule::NotRead),
        string(EPlanPAT, u"EPlanPAT"),
    }};
}

// Building the table as a constexpr lets rowsFollowEnum check every row while compiling.
constexpr Table kTable = buildTable();

// A missing, surplus or misplaced row stops the build: row i must describe Setting(i).
constexpr bool rowsFollowEnum()
{
    // Each row is checked for two things: its id must equal its position, and a family's range
    // must not be empty.
    for (int i = 0; i < kSettingCount; ++i) {
        const SettingKey &key = kTable[static_cast<std::size_t>(i)];
        if (key.id != static_cast<Setting>(i) || (key.isFamily() && key.first > key.last)) {
            return false;
        }
    }
    return true;
}
// Because settingKey indexes kTable by the enum's value, a row out of order would silently
// describe the wrong setting.
static_assert(rowsFollowEnum(), "the key table must hold exactly one row per Setting, in enum order");

// Names are looked up without regard to case, as registry value names are matched.
struct Index
{
    // Only single names can be hashed. A family's names are open-ended, so families are matched by
    // parsing instead.
    QHash<QString, Setting> singles; // case-folded name → row
    QList<Setting> families;
};

const Index &index()
{
    // A function-local static is built once, on first use, and C++ guarantees that initialisation
    // happens only once even when several threads call this.
    static const Index built = [] {
        Index result;
        for (const SettingKey &key : kTable) {
            if (key.isFamily()) {
                result.families.append(key.id);
            } else {
                // Two single rows whose names fold to the same key would leave one of them
                // unreachable, and debug builds stop on this.
                Q_ASSERT(!result.singles.contains(key.prefix.toString().toCaseFolded()));
                result.singles.insert(key.prefix.toString().toCaseFolded(), key.id);
            }
        }
        return result;
    }();
    return built;
}

// The number between a family's prefix and suffix: plain digits, no sign, no leading zero.
int familyNumber(QStringView name, const SettingKey &key)
{
    // The name must be strictly longer than prefix + suffix, so it holds at least one digit.
    // Prefix and suffix match without regard to case, just as the single names do.
    if (name.size() <= key.prefix.size() + key.suffix.size() || !name.startsWith(key.prefix, Qt::CaseInsensitive) ||
        !name.endsWith(key.suffix, Qt::CaseInsensitive)) {
        return -1;
    }
    const QStringView digits = name.mid(key.prefix.size(), name.size() - key.prefix.size() - key.suffix.size());
    // The limit of six digits keeps n at or below 999999, well inside int. A leading zero is
    // rejected ("ColWidth01"), but "ColWidth0" is accepted.
    if (digits.size() > 6 || (digits.size() > 1 && digits.front() == QLatin1Char('0'))) {
        return -1;
    }
    int n = 0;
    // Any character that is not a digit rejects the whole name. "F12L" against prefix "F" and
    // suffix "L" leaves "12", which parses to 12.
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return -1;
        }
        n = n * 10 + (c.unicode() - u'0');
    }
    // A well-formed number outside the row's range also gives −1, which lets findSetting go on to
    // try the next family.
    return n >= key.first && n <= key.last ? n : -1;
}

QVariant fixedDefault(const SettingKey &key, int n)
{
    // A per-index function takes precedence over fixedNumber, which it ignores.
    const int number = key.indexDefault ? key.indexDefault(n) : key.fixedNumber;
    switch (key.type) {
    case SettingType::Integer:
        return number;
    case SettingType::Boolean:
        return number != 0;
    case SettingType::String:
        return key.fixedText.toString();
    case SettingType::Date:
        return dateTimeFromDayCount(number);
    case SettingType::Binary:
        // A binary value's default is always an empty byte array, whatever the number.
        return QByteArray();
    }
    // This is reached only for a type value outside the enumerators.
    return {};
}

// Converts a rule-derived value to the row's type. A date arrives as a day count and is read as a
// double before conversion.
QVariant typed(SettingType type, const QVariant &v)
{
    switch (type) {
    case SettingType::Integer:
        return v.toInt();
    case SettingType::Boolean:
        return v.toBool();
    case SettingType::String:
        return v.toString();
    case SettingType::Date:
        return dateTimeFromDayCount(v.toDouble());
    case SettingType::Binary:
        return v.toByteArray();
    }
    return {};
}

} // namespace

QString SettingKey::name(int n) const
{
    // A family name is prefix + n + suffix, so the PartsListColW20 row (empty prefix, suffix
    // "ColW20") gives "3ColW20" for n = 3. A single row ignores n.
    return isFamily() ? prefix.toString() + QString::number(n) + suffix.toString() : prefix.toString();
}

std::span<const SettingKey> settingKeys()
{
    return kTable;
}

const SettingKey &settingKey(Setting id)
{
    // id must be a real row; Setting::Count lies one past the end of the table.
    return kTable[static_cast<std::size_t>(id)];
}

SettingMatch findSetting(QStringView name)
{
    const Index &idx = index();
    // Single names are tried first. The returned name is the table's spelling, so "windowwidth"
    // comes back as "WindowWidth".
    const auto single = idx.singles.constFind(name.toString().toCaseFolded());
    if (single != idx.singles.constEnd()) {
        const SettingKey &key = settingKey(*single);
        return {&key, -1, key.name()};
    }
    // Families are tried in table order and the first whose range accepts the number wins.
    // ColWidth and ExtensionColWidth share the prefix "ColWidth" and are told apart only by their
    // ranges.
    for (const Setting id : idx.families) {
        const SettingKey &key = settingKey(id);
        const int n = familyNumber(name, key);
        if (n >= 0) {
            return {&key, n, key.name(n)};
        }
    }
    // An empty match has a null key, so isValid() is false.
    return {};
}

QString canonicalSettingName(QStringView name)
{
    const SettingMatch match = findSetting(name);
    // A known name comes back in the table's spelling, while an unknown name keeps the caller's
    // casing.
    return match.isValid() ? match.name : name.toString();
}

QVariant settingDefault(QStringView name, const SettingsContext &context)
{
    const SettingMatch match = findSetting(name);
    // The family number parsed from the name is passed on, and single values carry −1.
    return match.isValid() ? settingDefault(match.key->id, context, match.index) : QVariant();
}

QVariant settingDefault(Setting id, const SettingsContext &context, int n)
{
    const SettingKey &key = settingKey(id);
    // A single value requires n == −1; a family requires a member number inside its range.
    // Anything else gives an invalid QVariant.
    if (!key.accepts(n)) {
        return {};
    }
    // Fixed and NotRead return directly. Every other rule stores a raw value in v, which typed()
    // converts to the row's type after the switch.
    QVariant v;
    switch (key.rule) {
    case DefaultRule::Fixed:
        return fixedDefault(key, n);
    case DefaultRule::NotRead:
        return {};
    case DefaultRule::MainLeftPlus100:
        v = context.mainLeft + 100;
        break;
    case DefaultRule::MainTopPlus100:
        v = context.mainTop + 100;
        break;
    case DefaultRule::MainTop:
        v = context.mainTop;
        break;
    case DefaultRule::LeftOfMain:
        // For example, mainLeft 800, partsListWidth 300 and frameWidth 8 give 800 − 300 − 8 = 492.
        v = context.mainLeft - context.partsListWidth - context.frameWidth;
        break;
    case DefaultRule::SplitterMinimum:
        v = context.splitterMinimum;
        break;
    case DefaultRule::CurrentDirectory:
        v = QDir::toNativeSeparators(QDir::currentPath());
        break;
    case DefaultRule::DownloadsFolder:
        v = QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
        break;
    case DefaultRule::StaffMode:
        v = context.staffMode;
        break;
    case DefaultRule::LanguageIndex:
        // The override being on fixes index 6 as the default, whatever the system language.
        v = context.languageOverride ? 6 : context.detectedLanguageIndex;
        break;
    case DefaultRule::NameIndex:
        // The member number itself is the default, so ColPos3 defaults to 3.
        v = n;
        break;
    case DefaultRule::PartsListCaption:
        // Caption "C" and n = 2 give "C 2".
        v = QString(context.partsListCaption + QLatin1Char(' ') + QString::number(n));
        break;
    }
    // The conversion also covers rows whose rule yields a different type, for example an int that
    // a Boolean row turns into true or false.
    return typed(key.type, v);
}

// Each family is expanded into one name per member, in ascending order. For example, a family
// numbered 1 … 12 contributes twelve names. Asking for SettingGroup::None returns every ungrouped
// row.
QStringList settingNames(SettingGroup group)
{
    QStringList names;
    for (const SettingKey &key : kTable) {
        if (key.group != group) {
            continue;
        }
        if (key.isFamily()) {
            for (int n = key.first; n <= key.last; ++n) {
                names.append(key.name(n));
            }
        } else {
            names.append(key.name());
        }
    }
    return names;
}

} // namespace partscope
