#include "settings_keys.h"

#include "settings_store.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QStandardPaths>

namespace partscope {

namespace {

SettingKey value(const QString &name, SettingType type, const QVariant &def, SettingGroup group = SettingGroup::None)
{
    SettingKey key;
    key.prefix = name;
    key.type = type;
    key.fixedDefault = def;
    key.group = group;
    return key;
}

SettingKey integer(const QString &name, int def)
{
    return value(name, SettingType::Integer, def);
}

SettingKey boolean(const QString &name, bool def)
{
    return value(name, SettingType::Boolean, def);
}

SettingKey menuCheck(const QString &name, bool def)
{
    return value(name, SettingType::Boolean, def, SettingGroup::MenuCheck);
}

SettingKey string(const QString &name, const QString &def = {})
{
    return value(name, SettingType::String, def);
}

SettingKey ruled(const QString &name, SettingType type, DefaultRule rule)
{
    SettingKey key = value(name, type, {});
    key.rule = rule;
    return key;
}

SettingKey family(const QString &prefix, const QString &suffix, int first, int last, SettingType type,
                  const QVariant &def)
{
    SettingKey key = value(prefix, type, def);
    key.suffix = suffix;
    key.first = first;
    key.last = last;
    return key;
}

SettingKey familyRuled(const QString &prefix, const QString &suffix, int first, int last, SettingType type,
                       DefaultRule rule)
{
    SettingKey key = family(prefix, suffix, first, last, type, {});
    key.rule = rule;
    return key;
}

SettingKey familyPerIndex(const QString &prefix, int first, int last, SettingType type, QVariant (*def)(int))
{
    SettingKey key = family(prefix, {}, first, last, type, {});
    key.indexDefault = def;
    return key;
}

QList<SettingKey> buildTable()
{
    const auto I = SettingType::Integer;
    const auto B = SettingType::Boolean;
    const auto S = SettingType::String;
    return {
        // Main window, panels and product-list columns.
        integer(QStringLiteral("WindowPositionLeft"), 100),
        integer(QStringLiteral("WindowPositionTop"), 100),
        integer(QStringLiteral("WindowWidth"), 720),
        integer(QStringLiteral("WindowHeight"), 640),
        integer(QStringLiteral("TreeWidth"), 250),
        ruled(QStringLiteral("PanelSubTop"), I, DefaultRule::SplitterMinimum),
        integer(QStringLiteral("PanelPartsListHeight"), 200),
        boolean(QStringLiteral("TopPanelExpanded"), false),
        integer(QStringLiteral("ZoomFactor"), 12),
        familyPerIndex(QStringLiteral("ColWidth"), 0, 4, I,
                       [](int n) {
                           return QVariant(QList<int>{6, 175, 80, 180, 30}.value(n));
                       }),
        familyRuled(QStringLiteral("ColWidth"), {}, 5, 13, I, DefaultRule::NotRead),
        familyRuled(QStringLiteral("ColPos"), {}, 0, kProductListColumnCount - 1, I, DefaultRule::NameIndex),

        // Other windows.
        ruled(QStringLiteral("RevAccWindowPositionLeft"), I, DefaultRule::MainLeftPlus100),
        ruled(QStringLiteral("RevAccWindowPositionTop"), I, DefaultRule::MainTopPlus100),
        integer(QStringLiteral("RevAccWindowWidth"), 600),
        integer(QStringLiteral("RevAccWindowHeight"), 600),
        ruled(QStringLiteral("FormCADPositionLeft"), I, DefaultRule::MainLeftPlus100),
        ruled(QStringLiteral("FormCADPositionTop"), I, DefaultRule::MainTopPlus100),
        integer(QStringLiteral("FormCADWidth"), 600),
        integer(QStringLiteral("FormCADHeight"), 600),
        integer(QStringLiteral("CADSystem"), 0),
        integer(QStringLiteral("CADFormat"), 0),
        ruled(QStringLiteral("CADDownloadPath"), S, DefaultRule::CurrentDirectory),
        ruled(QStringLiteral("Window3DPreviewLeft"), I, DefaultRule::MainLeftPlus100),
        ruled(QStringLiteral("Window3DPreviewTop"), I, DefaultRule::MainTopPlus100),
        integer(QStringLiteral("Window3DPreviewWidth"), 450),
        integer(QStringLiteral("Window3DPreviewHeight"), 450),
        boolean(QStringLiteral("3DWindowAlligned"), true),
        ruled(QStringLiteral("DiagramWindowPositionLeft"), I, DefaultRule::MainLeftPlus100),
        ruled(QStringLiteral("DiagramWindowPositionTop"), I, DefaultRule::MainTopPlus100),
        integer(QStringLiteral("DiagramWindowWidth"), 900),
        integer(QStringLiteral("DiagramWindowHeight"), 500),
        ruled(QStringLiteral("ClpBrdLeft"), I, DefaultRule::LeftOfMain),
        ruled(QStringLiteral("ClpBrdTop"), I, DefaultRule::MainTop),
        integer(QStringLiteral("ClpBrdWidth"), 500),
        integer(QStringLiteral("ClpBrdHeight"), 350),

        // Search, language, region and display options.
        string(QStringLiteral("LastID1")),
        string(QStringLiteral("LastID2")),
        string(QStringLiteral("LastX")),
        string(QStringLiteral("LastPartNo"), QStringLiteral("8100554")),
        integer(QStringLiteral("MaxHistoryItems"), 10),
        family(QStringLiteral("HistPARTNO_"), {}, 0, kMaxHistoryItems - 1, S, QStringLiteral("X")),
        family(QStringLiteral("HistTYPE_"), {}, 0, kMaxHistoryItems - 1, S, QString()),
        family(QStringLiteral("HistID1_"), {}, 0, kMaxHistoryItems - 1, S, QString()),
        family(QStringLiteral("HistID2_"), {}, 0, kMaxHistoryItems - 1, S, QString()),
        family(QStringLiteral("HistTIMESTAMP_"), {}, 0, kMaxHistoryItems - 1, S, QString()),
        boolean(QStringLiteral("Matchcode"), false),
        boolean(QStringLiteral("LiveIDSearch"), true),
        boolean(QStringLiteral("OverwriteLanguage2018_03"), false),
        ruled(QStringLiteral("OverwriteLanguageIndex"), I, DefaultRule::LanguageIndex),
        integer(QStringLiteral("ProductRange"), 0),
        integer(QStringLiteral("Browser"), 0),
        boolean(QStringLiteral("ShowPDFInBrowser"), true),
        ruled(QStringLiteral("Export_Path"), S, DefaultRule::DownloadsFolder),
        integer(QStringLiteral("MaxPhotoWidth"), 300),
        boolean(QStringLiteral("ButtonsWithText"), false),
        boolean(QStringLiteral("StayOnTopNew"), false),
        boolean(QStringLiteral("ShowTreePicPopup"), true),
        ruled(QStringLiteral("OutdatedProducts"), B, DefaultRule::StaffMode),
        boolean(QStringLiteral("OTRS"), false),
        family(QStringLiteral("CB"), {}, 9000, 9008, B, true),
        boolean(QStringLiteral("UseOLS"), true),
        boolean(QStringLiteral("UseCPQ"), false),
        boolean(QStringLiteral("UseOfflineConfigurator"), true),
        string(QStringLiteral("EditCustNo")),
        family(QStringLiteral("F"), QStringLiteral("L"), 1, 12, I, 200),

        // Clipboard monitoring and the action on Enter.
        menuCheck(QStringLiteral("ClipboardMonitoring"), true),
        menuCheck(QStringLiteral("MNU_WindowFlash"), true),
        menuCheck(QStringLiteral("MNU_BringToFront"), false),
        menuCheck(QStringLiteral("MNU_BringToFrontNotFocused"), false),
        menuCheck(QStringLiteral("MNU_ShowMessageWhenPhasedOut"), false),
        menuCheck(QStringLiteral("AT_ShippingDate"), false),
        menuCheck(QStringLiteral("AT_PartsList"), false),
        menuCheck(QStringLiteral("AT_OnlineBasket"), false),
        menuCheck(QStringLiteral("AT_CircuitPad"), false),
        menuCheck(QStringLiteral("DO_Documentation"), false),
        menuCheck(QStringLiteral("DO_Datasheet"), false),
        menuCheck(QStringLiteral("DO_Spareparts"), false),
        menuCheck(QStringLiteral("DO_Accessories"), false),
        menuCheck(QStringLiteral("DO_LocalCAD"), false),
        menuCheck(QStringLiteral("CB_PartNo"), false),
        menuCheck(QStringLiteral("CB_PartNoType"), false),
        menuCheck(QStringLiteral("CB_PartNotypeDesignation"), false),
        menuCheck(QStringLiteral("CB_PartNotypeDesignationPU"), false),
        menuCheck(QStringLiteral("CB_Type"), false),
        menuCheck(QStringLiteral("CB_TypePartNo"), false),
        menuCheck(QStringLiteral("CB_TypePartNoDesignation"), false),
        menuCheck(QStringLiteral("CB_Designation"), false),
        menuCheck(QStringLiteral("CB_LineDrawing"), false),
        menuCheck(QStringLiteral("CB_Photo"), false),
        menuCheck(QStringLiteral("CB_Symbol"), false),
        menuCheck(QStringLiteral("CB_FullProductinformation"), false),
        menuCheck(QStringLiteral("CB_FullProductinformationTableLine"), false),
        menuCheck(QStringLiteral("PR_Worddocument"), false),
        menuCheck(QStringLiteral("PR_Outlookfullinfo"), false),
        menuCheck(QStringLiteral("PR_Outlookmailtableline"), false),
        menuCheck(QStringLiteral("ActionOnReturn"), true),
        menuCheck(QStringLiteral("RET_Search"), true),
        menuCheck(QStringLiteral("RET_ShippingDate"), false),
        menuCheck(QStringLiteral("RET_PDF"), false),
        menuCheck(QStringLiteral("RET_CAD"), false),
        menuCheck(QStringLiteral("RET_PDM"), false),
        menuCheck(QStringLiteral("RET_Accessories"), false),
        menuCheck(QStringLiteral("RET_Datasheet"), false),
        menuCheck(QStringLiteral("RET_SPC"), false),
        menuCheck(QStringLiteral("RET_UserManual"), false),
        menuCheck(QStringLiteral("RET_Add2Basket"), false),
        menuCheck(QStringLiteral("RET_PL"), false),
        menuCheck(QStringLiteral("RET_CircuitPad"), false),
        menuCheck(QStringLiteral("RET_PartNo"), false),
        menuCheck(QStringLiteral("RET_PartNoType"), false),
        menuCheck(QStringLiteral("RET_PartNoTypeDes"), false),
        menuCheck(QStringLiteral("RET_PartNoTypeDesPU"), false),
        menuCheck(QStringLiteral("RET_Type"), false),
        menuCheck(QStringLiteral("RET_Des"), false),
        menuCheck(QStringLiteral("RET_LineDrawing"), false),
        menuCheck(QStringLiteral("RET_Photo"), false),
        menuCheck(QStringLiteral("RET_Symbol"), false),
        menuCheck(QStringLiteral("RET_Complete"), false),
        menuCheck(QStringLiteral("RET_CompleteTableLine"), false),
        menuCheck(QStringLiteral("RET_WordComplete"), false),
        menuCheck(QStringLiteral("RET_OutlookComplete"), false),
        menuCheck(QStringLiteral("RET_OutlookTableline"), false),

        // Parts lists, quick add and export options.
        boolean(QStringLiteral("Show_ClipBoard"), false),
        boolean(QStringLiteral("PL_TOP"), false),
        boolean(QStringLiteral("PL_BOTTOM"), false),
        boolean(QStringLiteral("PL_LEFT"), false),
        boolean(QStringLiteral("PL_RIGHT"), false),
        boolean(QStringLiteral("PL_NONE"), false),
        boolean(QStringLiteral("PL_INTEGRATED"), true),
        integer(QStringLiteral("TabIndex"), 0),
        familyRuled(QStringLiteral("PartsList"), {}, 1, kPartsListCount, S, DefaultRule::PartsListCaption),
        family(QStringLiteral("PartsListStream"), {}, 1, kPartsListCount, SettingType::Binary, QByteArray()),
        family(QString(), QStringLiteral("ColW20"), 1, kPartsListCount, I, 25),
        boolean(QStringLiteral("FieldSeparatorTAB"), true),
        boolean(QStringLiteral("QuickAddRB1"), true),
        boolean(QStringLiteral("ExpSym"), true),
        boolean(QStringLiteral("ExpDrw"), true),
        boolean(QStringLiteral("ExpPhoto"), false),
        boolean(QStringLiteral("AsLinks"), false),
        boolean(QStringLiteral("TypeLink"), true),
        boolean(QStringLiteral("QRCode"), false),
        boolean(QStringLiteral("QRCodeType"), false),
        boolean(QStringLiteral("QRCodePartNo"), false),
        boolean(QStringLiteral("QuickData"), false),
        boolean(QStringLiteral("QuickDataSingleCell"), false),
        boolean(QStringLiteral("MultiLine"), false),
        family(QStringLiteral("AddLinkLanguage"), {}, 1, 4, B, false),
        familyPerIndex(QStringLiteral("AddLinkLanguageItemIndex"), 1, 4, I,
                       [](int n) {
                           return QVariant(QList<int>{5, 6, 9, 10}.value(n - 1));
                       }),
        boolean(QStringLiteral("WithTableHeader"), true),
        boolean(QStringLiteral("CBBasketLink"), true),
        boolean(QStringLiteral("WithLineNumbers"), false),
        boolean(QStringLiteral("ColourCodes"), false),
        familyPerIndex(QStringLiteral("Exp"), 0, 19, B, [](int n) { return QVariant(n <= 4); }),
        familyRuled(QStringLiteral("SortExp"), {}, 0, 19, I, DefaultRule::NameIndex),
        family(QStringLiteral("ExpL"), {}, 0, 11, B, false),
        boolean(QStringLiteral("WithLineNumbersMulit"), false),
        boolean(QStringLiteral("CB_StarMulit"), false),
        boolean(QStringLiteral("CB_ColourCodesMulit"), false),
        familyPerIndex(QStringLiteral("MulitSelect"), 1, 25, B, [](int n) { return QVariant(n <= 5 || n == 17); }),

        // Identity, update and integration.
        string(QStringLiteral("GUID"), QStringLiteral("X")),
        value(QStringLiteral("LastUpdateChecked"), SettingType::Date, 0.0),
        ruled(QStringLiteral("ExePath"), S, DefaultRule::NotRead),
        string(QStringLiteral("EPlanPAT")),
    };
}

struct Index
{
    QList<SettingKey> keys;
    QHash<QString, qsizetype> singles; // case-folded name → table row
    QList<qsizetype> families;
};

const Index &index()
{
    static const Index built = [] {
        Index result;
        result.keys = buildTable();
        for (qsizetype i = 0; i < result.keys.size(); ++i) {
            const SettingKey &key = result.keys.at(i);
            if (key.isFamily()) {
                result.families.append(i);
            } else {
                Q_ASSERT(!result.singles.contains(key.prefix.toCaseFolded()));
                result.singles.insert(key.prefix.toCaseFolded(), i);
            }
        }
        return result;
    }();
    return built;
}

// The number between a family's prefix and suffix: plain digits, no sign, no leading zero.
int familyNumber(QStringView name, const SettingKey &key)
{
    if (name.size() <= key.prefix.size() + key.suffix.size() || !name.startsWith(key.prefix, Qt::CaseInsensitive) ||
        !name.endsWith(key.suffix, Qt::CaseInsensitive)) {
        return -1;
    }
    const QStringView digits = name.mid(key.prefix.size(), name.size() - key.prefix.size() - key.suffix.size());
    if (digits.size() > 6 || (digits.size() > 1 && digits.front() == QLatin1Char('0'))) {
        return -1;
    }
    int n = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return -1;
        }
        n = n * 10 + (c.unicode() - u'0');
    }
    return n >= key.first && n <= key.last ? n : -1;
}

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
    return isFamily() ? prefix + QString::number(n) + suffix : prefix;
}

const QList<SettingKey> &settingKeys()
{
    return index().keys;
}

SettingMatch findSetting(QStringView name)
{
    const Index &idx = index();
    const auto single = idx.singles.constFind(name.toString().toCaseFolded());
    if (single != idx.singles.constEnd()) {
        const SettingKey &key = idx.keys.at(*single);
        return {&key, -1, key.prefix};
    }
    for (const qsizetype row : idx.families) {
        const SettingKey &key = idx.keys.at(row);
        const int n = familyNumber(name, key);
        if (n >= 0) {
            return {&key, n, key.name(n)};
        }
    }
    return {};
}

QString canonicalSettingName(QStringView name)
{
    const SettingMatch match = findSetting(name);
    return match.isValid() ? match.name : name.toString();
}

QVariant settingDefault(QStringView name, const SettingsContext &context)
{
    const SettingMatch match = findSetting(name);
    if (!match.isValid()) {
        return {};
    }
    const SettingKey &key = *match.key;
    QVariant v;
    switch (key.rule) {
    case DefaultRule::Fixed:
        v = key.indexDefault ? key.indexDefault(match.index) : key.fixedDefault;
        break;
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
        v = context.languageOverride ? 6 : context.detectedLanguageIndex;
        break;
    case DefaultRule::NameIndex:
        v = match.index;
        break;
    case DefaultRule::PartsListCaption:
        v = QString(context.partsListCaption + QLatin1Char(' ') + QString::number(match.index));
        break;
    }
    return typed(key.type, v);
}

QStringList settingNames(SettingGroup group)
{
    QStringList names;
    for (const SettingKey &key : settingKeys()) {
        if (key.group != group) {
            continue;
        }
        if (key.isFamily()) {
            for (int n = key.first; n <= key.last; ++n) {
                names.append(key.name(n));
            }
        } else {
            names.append(key.prefix);
        }
    }
    return names;
}

} // namespace partscope
