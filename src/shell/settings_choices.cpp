/*
 * Converts between the stored application and search settings and the flat set of options the
 * settings dialog edits. settingsChoicesOf copies the stored values out and passes them through
 * normalisedChoices, which clamps, snaps or resets each value into what the dialog's controls
 * allow. applySettingsChoices normalises again, works out which changes a window has to redo, and
 * then writes every choice back into the settings. The other functions answer small questions for
 * the dialog: which parts it shows, the identity labels it prints, and the country codes behind a
 * region button.
 */
#include "settings_choices.h"

#include "app_settings.h"
#include "catalogue/sales_region.h"
#include "extensions/extension_cipher.h"
#include "language/language_packs.h"
#include "language/system_language.h"
#include "search/search_fields.h"

#include <algorithm>

namespace partscope {

SettingsChoices settingsChoicesOf(const AppSettings &settings, const SearchSettings &search)
{
    const MainWindowSettings &s = settings.mainWindow;
    SettingsChoices c;
    c.matchcode = search.matchcode;
    c.liveIdSearch = search.liveIdSearch;
    c.productRange = s.productRange;
    c.overwriteLanguage = s.overwriteLanguage;
    c.overwriteLanguageIndex = s.overwriteLanguageIndex;
    c.useOls = s.useOls;
    c.useCpq = s.useCpq;
    c.placement = settings.partsLists.placement;
    c.stayOnTop = s.stayOnTop;
    c.maxHistoryItems = settings.history.maxHistoryItems;
    c.maxPhotoWidth = s.maxPhotoWidth;
    c.browser = s.browser;
    c.buttonsWithText = s.buttonsWithText;
    c.showTreePicPopup = s.showTreePicPopup;
    c.otrs = s.otrs;
    // Normalising here means the dialog opens with control values it can show, even when the
    // stored settings hold something out of range.
    return normalisedChoices(c);
}

SettingsChoices normalisedChoices(SettingsChoices c)
{
    // Negative counts become 0 and anything above kMaxHistoryItems becomes 99.
    c.maxHistoryItems = std::clamp(c.maxHistoryItems, 0, kMaxHistoryItems);
    // Clamps to 150 … 750 and rounds to the nearest multiple of 10 above 150, with halves rounding
    // up. For 304: 304 − 150 + 5 = 159, and 159 / 10 = 15, giving 150 + 150 = 300. For 305: 160 /
    // 10 = 16, giving 310. An input of 1000 clamps to 750 and stays 750.
    const int steps =
        (std::clamp(c.maxPhotoWidth, kMinPhotoWidth, kMaxPhotoWidth) - kMinPhotoWidth + kPhotoWidthStep / 2) /
        kPhotoWidthStep;
    c.maxPhotoWidth = kMinPhotoWidth + steps * kPhotoWidthStep;
    // An out-of-range browser index falls back to the first entry rather than being clamped to the
    // nearest one.
    if (c.browser < 0 || c.browser >= kBrowserCount) {
        c.browser = 0;
    }
    c.overwriteLanguageIndex = std::clamp(c.overwriteLanguageIndex, 0, LanguagePacks::kPackCount - 1);
    // These two lines leave exactly one basket target set. CPQ survives only when it is on and OLS
    // is off. OLS is then its opposite, so both on and both off each end with OLS alone.
    c.useCpq = c.useCpq && !c.useOls;
    c.useOls = !c.useCpq;
    // salesRegionFromCode rejecting the code means an unknown region, which becomes worldwide.
    if (!salesRegionFromCode(c.productRange)) {
        c.productRange = salesRegionCode(SalesRegion::Worldwide);
    }
    return c;
}

SettingsChange applySettingsChoices(const SettingsChoices &choices, int currentPack, AppSettings &settings,
                                    SearchSettings &search)
{
    // The choices are normalised before the comparisons so that the change flags describe the
    // values that are actually written.
    const SettingsChoices c = normalisedChoices(choices);
    MainWindowSettings &s = settings.mainWindow;
    SettingsChange change;
    // The flags must be computed before the writes below, because after them the settings already
    // equal the choices and every flag would read false.
    change.stayOnTop = s.stayOnTop != c.stayOnTop;
    change.buttonsWithText = s.buttonsWithText != c.buttonsWithText;
    change.placement = settings.partsLists.placement != c.placement;
    // languagePack stays empty when the override is off, or when it names the pack already in use
    // (override on with index 3 and currentPack 3 gives no change).
    if (c.overwriteLanguage && c.overwriteLanguageIndex != currentPack) {
        change.languagePack = c.overwriteLanguageIndex;
    }
    search.matchcode = c.matchcode;
    search.liveIdSearch = c.liveIdSearch;
    s.productRange = c.productRange;
    s.overwriteLanguage = c.overwriteLanguage;
    s.overwriteLanguageIndex = c.overwriteLanguageIndex;
    s.useOls = c.useOls;
    s.useCpq = c.useCpq;
    settings.partsLists.placement = c.placement;
    s.stayOnTop = c.stayOnTop;
    settings.history.maxHistoryItems = c.maxHistoryItems;
    s.maxPhotoWidth = c.maxPhotoWidth;
    s.browser = c.browser;
    s.buttonsWithText = c.buttonsWithText;
    s.showTreePicPopup = c.showTreePicPopup;
    s.otrs = c.otrs;
    return change;
}

SettingsDialogParts settingsDialogParts(bool staffMode, bool basketButtonShown)
{
    // The braces fill basketTarget and then condensedCopy, in declaration order.
    return {staffMode && basketButtonShown, staffMode};
}

IdentityLabels identityLabels(const QString &userName, const QString &userDomain, const QString &systemLanguage,
                              bool staffMode)
{
    // Pads with leading zeros to width 4 in base 10, so 42 becomes "0042".
    const auto fourDigits = [](quint16 n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); };
    IdentityLabels labels;
    labels.userDomain = QStringLiteral("D-") + fourDigits(userDomainId(userDomain));
    labels.userId = fourDigits(userId(userName));
    labels.windowsLanguage = systemLanguage;
    // Only staff mode appends the user name, for example "DE" and "jdoe" give "DE-jdoe".
    if (staffMode) {
        labels.windowsLanguage += QLatin1Char('-') + userName;
    }
    return labels;
}

QStringList regionCountryCodes(int regionCode, const LanguagePacks &packs)
{
    QList<int> chosen;
    // Worldwide takes every pack index from 0 to count − 1; any other code uses only that region's
    // packs.
    if (regionCode == salesRegionCode(SalesRegion::Worldwide)) {
        for (int p = 0; p < packs.count(); ++p) {
            chosen.append(p);
        }
    } else {
        chosen = packsOfRegion(regionCode);
    }
    QStringList countries;
    for (const int p : chosen) {
        // The country of a pack's locale ("de-at_at") follows the underscore.
        const QString locale = packs.text(p, TextId::Locale);
        // A locale with no underscore yields an empty country, which the size check below drops.
        const qsizetype underscore = locale.lastIndexOf(QLatin1Char('_'));
        const QString country = underscore >= 0 ? locale.mid(underscore + 1).toUpper() : QString();
        // Anything but two letters is skipped, and a country that several packs share is listed
        // once.
        if (country.size() == 2 && !countries.contains(country)) {
            countries.append(country);
        }
    }
    // The list is sorted alphabetically, whatever order the packs came in.
    countries.sort();
    return countries;
}

} // namespace partscope
