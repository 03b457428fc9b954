#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace partscope {

// The settings dialog allows at most 99 history entries, so history slots are numbered 0 to 98.
inline constexpr int kMaxHistoryItems = 99;
// Columns of the product list that have a ColPos value.
inline constexpr int kProductListColumnCount = 15;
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
    Fixed,            // SettingKey::fixedDefault, or indexDefault(n) for a family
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

// One value, or a family of values whose names carry a number: prefix + n + suffix, n in [first, last].
struct SettingKey
{
    QString prefix; // the whole name of a single value
    QString suffix;
    int first = -1;
    int last = -1;
    SettingType type = SettingType::String;
    DefaultRule rule = DefaultRule::Fixed;
    QVariant fixedDefault;
    QVariant (*indexDefault)(int n) = nullptr;
    SettingGroup group = SettingGroup::None;

    bool isFamily() const { return first >= 0; }
    QString name(int n = -1) const;
};

// The one table of every value of the settings store, in the store's spelling.
const QList<SettingKey> &settingKeys();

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

// The names of one group, in table order.
QStringList settingNames(SettingGroup group);

} // namespace partscope
