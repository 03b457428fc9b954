#pragma once

#include "window_geometry.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace partscope {

struct AppSettings;
class LanguagePacks;
struct SearchSettings;

inline constexpr int kMinPhotoWidth = 150;
inline constexpr int kMaxPhotoWidth = 750;
inline constexpr int kPhotoWidthStep = 10;
inline constexpr int kBrowserCount = 5; // SYSTEM, Firefox, Chrome, Int. Explorer, Edge

// The options of the settings dialog, which its controls mirror while it is open.
struct SettingsChoices
{
    bool matchcode{};
    bool liveIdSearch{};
    int productRange{}; // region code 2 … 10; takes effect at the next start
    bool overwriteLanguage{};
    int overwriteLanguageIndex{};
    bool useOls{};
    bool useCpq{};
    PartsListPlacement placement = PartsListPlacement::Integrated;
    bool stayOnTop{};
    int maxHistoryItems{};
    int maxPhotoWidth{};
    int browser{};
    bool buttonsWithText{};
    bool showTreePicPopup{};
    bool otrs{};

    friend bool operator==(const SettingsChoices &, const SettingsChoices &) = default;
};

SettingsChoices settingsChoicesOf(const AppSettings &settings, const SearchSettings &search);

// What the controls allow: history 0 … 99, photo width 150 … 750 in steps of 10, one of the five
// browsers, one of the language packs, exactly one basket target (the online shop unless the CPQ
// cart alone is chosen), and a known region (else worldwide).
SettingsChoices normalisedChoices(SettingsChoices choices);

// What closing the dialog changed that a window has to redo.
struct SettingsChange
{
    bool stayOnTop{};
    bool buttonsWithText{};
    bool placement{};
    std::optional<int> languagePack; // the override's pack, to apply now
};

// Writes the choices into the settings and the search options; what the windows must redo. The
// language override is applied when it is on and names another pack than the current one.
SettingsChange applySettingsChoices(const SettingsChoices &choices, int currentPack, AppSettings &settings,
                                    SearchSettings &search);

// Which of the dialog's parts a user sees: the basket target only for staff while the basket
// button is shown, the condensed copy only for staff.
struct SettingsDialogParts
{
    bool basketTarget{};
    bool condensedCopy{};
};
SettingsDialogParts settingsDialogParts(bool staffMode, bool basketButtonShown);

// The grey identity lines a user reads to whoever prepares an enciphered file for them.
struct IdentityLabels
{
    QString userDomain;      // "D-" + four digits
    QString userId;          // four digits
    QString windowsLanguage; // the system language's abbreviation, for staff "-" + the user name
};
IdentityLabels identityLabels(const QString &userName, const QString &userDomain, const QString &systemLanguage,
                              bool staffMode);

// The two-letter country codes that a region button's hint lists: the countries of the language
// packs whose system languages start in that region; every country for worldwide.
QStringList regionCountryCodes(int regionCode, const LanguagePacks &packs);

} // namespace partscope
