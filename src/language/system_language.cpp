/*
 * Picks the starting language pack and product region from the system locale.
 * windowsLanguageAbbreviation turns a QLocale into a three-letter code, choosePackForLanguage runs
 * that code through kRules to get a pack and region, and chooseStartPack uses a stored override
 * instead when it is on. packsOfRegion reads the same rule list the other way, from a region to
 * the packs it selects.
 */
#include "system_language.h"

namespace partscope {

QString windowsLanguageAbbreviation(const QLocale &locale)
{
    // The abbreviations Windows gives the languages and regions the packs are chosen by.
    struct Entry
    {
        QLocale::Language language;
        QLocale::Territory territory; // AnyTerritory: the language's main form
        // AnyScript matches every script; the Serbian rows use CyrillicScript to give Cyrillic
        // locales codes of their own.
        QLocale::Script script;
        const char *code;
    };
    // Searched top to bottom and the first match wins, so each country row must stand above its
    // language's AnyTerritory row; e.g. German in Austria stops at "DEA" before reaching "DEU",
    // and Serbian Cyrillic in Bosnia stops at "SRN" before "SRS".
    static const Entry table[] = {
        {QLocale::German, QLocale::Austria, QLocale::AnyScript, "DEA"},
        {QLocale::German, QLocale::Switzerland, QLocale::AnyScript, "DES"},
        {QLocale::German, QLocale::Luxembourg, QLocale::AnyScript, "DEL"},
        {QLocale::German, QLocale::AnyTerritory, QLocale::AnyScript, "DEU"},
        {QLocale::English, QLocale::Australia, QLocale::AnyScript, "ENA"},
        {QLocale::English, QLocale::Canada, QLocale::AnyScript, "ENC"},
        {QLocale::English, QLocale::UnitedKingdom, QLocale::AnyScript, "ENG"},
        {QLocale::English, QLocale::Ireland, QLocale::AnyScript, "ENI"},
        {QLocale::English, QLocale::India, QLocale::AnyScript, "ENN"},
        {QLocale::English, QLocale::Malaysia, QLocale::AnyScript, "ENM"},
        {QLocale::English, QLocale::NewZealand, QLocale::AnyScript, "ENZ"},
        {QLocale::English, QLocale::Philippines, QLocale::AnyScript, "ENP"},
        {QLocale::English, QLocale::Singapore, QLocale::AnyScript, "ENE"},
        {QLocale::English, QLocale::UnitedStates, QLocale::AnyScript, "ENU"},
        {QLocale::English, QLocale::SouthAfrica, QLocale::AnyScript, "ENS"},
        {QLocale::English, QLocale::AnyTerritory, QLocale::AnyScript, "EN_"}, // other countries keep pack 10
        {QLocale::Spanish, QLocale::Argentina, QLocale::AnyScript, "ESS"},
        {QLocale::Spanish, QLocale::Chile, QLocale::AnyScript, "ESL"},
        {QLocale::Spanish, QLocale::Colombia, QLocale::AnyScript, "ESO"},
        {QLocale::Spanish, QLocale::Mexico, QLocale::AnyScript, "ESM"},
        {QLocale::Spanish, QLocale::Peru, QLocale::AnyScript, "ESR"},
        {QLocale::Spanish, QLocale::AnyTerritory, QLocale::AnyScript, "ESN"},
        {QLocale::French, QLocale::Belgium, QLocale::AnyScript, "FRB"},
        {QLocale::French, QLocale::Canada, QLocale::AnyScript, "FRC"},
        {QLocale::French, QLocale::Switzerland, QLocale::AnyScript, "FRS"},
        {QLocale::French, QLocale::Luxembourg, QLocale::AnyScript, "FRL"},
        {QLocale::French, QLocale::AnyTerritory, QLocale::AnyScript, "FRA"},
        {QLocale::Dutch, QLocale::Belgium, QLocale::AnyScript, "NLB"},
        {QLocale::Dutch, QLocale::AnyTerritory, QLocale::AnyScript, "NLD"},
        {QLocale::Portuguese, QLocale::Brazil, QLocale::AnyScript, "PTB"},
        {QLocale::Portuguese, QLocale::AnyTerritory, QLocale::AnyScript, "PTG"},
        {QLocale::Chinese, QLocale::Taiwan, QLocale::AnyScript, "CHT"},
        {QLocale::Chinese, QLocale::HongKong, QLocale::AnyScript, "ZHH"},
        {QLocale::Chinese, QLocale::Singapore, QLocale::AnyScript, "ZHI"},
        {QLocale::Chinese, QLocale::AnyTerritory, QLocale::AnyScript, "CHS"},
        {QLocale::Serbian, QLocale::BosniaAndHerzegowina, QLocale::CyrillicScript, "SRN"},
        {QLocale::Serbian, QLocale::BosniaAndHerzegowina, QLocale::AnyScript, "SRS"},
        {QLocale::Serbian, QLocale::Montenegro, QLocale::AnyScript, "SRP"},
        {QLocale::Serbian, QLocale::AnyTerritory, QLocale::CyrillicScript, "SRO"},
        {QLocale::Serbian, QLocale::AnyTerritory, QLocale::AnyScript, "SRM"},
        {QLocale::Malay, QLocale::Brunei, QLocale::AnyScript, "MSB"},
        {QLocale::Malay, QLocale::AnyTerritory, QLocale::AnyScript, "MSL"},
        {QLocale::Arabic, QLocale::AnyTerritory, QLocale::AnyScript, "ARA"},
        {QLocale::Bulgarian, QLocale::AnyTerritory, QLocale::AnyScript, "BGR"},
        {QLocale::Catalan, QLocale::AnyTerritory, QLocale::AnyScript, "CAT"},
        {QLocale::Czech, QLocale::AnyTerritory, QLocale::AnyScript, "CSY"},
        {QLocale::Danish, QLocale::AnyTerritory, QLocale::AnyScript, "DAN"},
        {QLocale::Estonian, QLocale::AnyTerritory, QLocale::AnyScript, "ETI"},
        {QLocale::Persian, QLocale::AnyTerritory, QLocale::AnyScript, "FAR"},
        {QLocale::Finnish, QLocale::AnyTerritory, QLocale::AnyScript, "FIN"},
        {QLocale::Greek, QLocale::AnyTerritory, QLocale::AnyScript, "ELL"},
        {QLocale::Croatian, QLocale::AnyTerritory, QLocale::AnyScript, "HRV"},
        {QLocale::Hungarian, QLocale::AnyTerritory, QLocale::AnyScript, "HUN"},
        {QLocale::Hebrew, QLocale::AnyTerritory, QLocale::AnyScript, "HEB"},
        {QLocale::Indonesian, QLocale::AnyTerritory, QLocale::AnyScript, "IND"},
        {QLocale::Italian, QLocale::AnyTerritory, QLocale::AnyScript, "ITA"},
        {QLocale::Japanese, QLocale::AnyTerritory, QLocale::AnyScript, "JPN"},
        {QLocale::Korean, QLocale::AnyTerritory, QLocale::AnyScript, "KOR"},
        {QLocale::Lithuanian, QLocale::AnyTerritory, QLocale::AnyScript, "LTH"},
        {QLocale::Latvian, QLocale::AnyTerritory, QLocale::AnyScript, "LVI"},
        {QLocale::NorwegianBokmal, QLocale::AnyTerritory, QLocale::AnyScript, "NOR"},
        {QLocale::Filipino, QLocale::AnyTerritory, QLocale::AnyScript, "FPO"},
        {QLocale::Polish, QLocale::AnyTerritory, QLocale::AnyScript, "PLK"},
        {QLocale::Romanian, QLocale::AnyTerritory, QLocale::AnyScript, "ROM"},
        {QLocale::Russian, QLocale::AnyTerritory, QLocale::AnyScript, "RUS"},
        {QLocale::Swedish, QLocale::AnyTerritory, QLocale::AnyScript, "SVE"},
        {QLocale::Slovak, QLocale::AnyTerritory, QLocale::AnyScript, "SKY"},
        {QLocale::Slovenian, QLocale::AnyTerritory, QLocale::AnyScript, "SLV"},
        {QLocale::Thai, QLocale::AnyTerritory, QLocale::AnyScript, "THA"},
        {QLocale::Turkish, QLocale::AnyTerritory, QLocale::AnyScript, "TRK"},
        {QLocale::Ukrainian, QLocale::AnyTerritory, QLocale::AnyScript, "UKR"},
        {QLocale::Vietnamese, QLocale::AnyTerritory, QLocale::AnyScript, "VIT"},
    };
    // A row matches when its language is the locale's and its territory and script are either Any
    // or the locale's own. With no match the result is the two-letter code plus '_', e.g. "IS_"
    // for an Icelandic locale, which no rule matches, so pack 10 stays.
    for (const Entry &e : table) {
        if (e.language == locale.language() &&
            (e.territory == QLocale::AnyTerritory || e.territory == locale.territory()) &&
            (e.script == QLocale::AnyScript || e.script == locale.script())) {
            return QString::fromLatin1(e.code);
        }
    }
    // Other languages: their two-letter code and a neutral third letter, which no rule matches
    // beyond the two letters.
    return locale.name().left(2).toUpper() + QLatin1Char('_');
}

namespace {

// Applied in order, later matches overriding earlier ones; two-letter rules look at the first
// two letters, three-letter rules at the whole abbreviation.
struct Rule
{
    // Two or three upper-case letters; the length decides whether the rule compares the first two
    // letters or the whole abbreviation.
    const char *code;
    // The pack the rule selects.
    int pack;
    // Region code passed on as PackChoice::regionCode, from 3 to 10 in this list.
    int region;
};
// Each two-letter rule stands before the three-letter rules sharing its letters, so the specific
// one overrides it: "DEA" first matches "DE" (pack 4, region 3) and then "DEA" (pack 5). German
// Luxembourg's "DEL" has no rule of its own and keeps pack 4.
constexpr Rule kRules[] = {
    {"AR", 0, 4},   {"BG", 1, 4},    {"CA", 2, 4},    {"CS", 3, 4},    {"DE", 4, 3},    {"DEA", 5, 3},
    {"DES", 6, 3},  {"DA", 7, 4},    {"ENA", 8, 10},  {"ENC", 9, 7},   {"ENG", 10, 4},  {"ENI", 11, 4},
    {"ENN", 12, 6}, {"ENM", 13, 10}, {"ENZ", 14, 10}, {"ENP", 15, 10}, {"ENE", 16, 10}, {"ENU", 17, 7},
    {"ENS", 18, 4}, {"MSB", 13, 10}, {"MSL", 13, 10}, {"ES", 19, 4},   {"ESS", 20, 9},  {"ESL", 21, 9},
    {"ESO", 22, 9}, {"ESM", 23, 9},  {"ESR", 24, 9},  {"ET", 25, 4},   {"FA", 26, 4},   {"FI", 27, 4},
    {"FR", 28, 4},  {"FRB", 29, 4},  {"FRL", 29, 4},  {"FRC", 30, 4},  {"FRS", 31, 3},  {"EL", 32, 4},
    {"HR", 33, 4},  {"HU", 34, 4},   {"HE", 35, 4},   {"IND", 36, 10}, {"IT", 37, 4},   {"JA", 38, 8},
    {"JP", 38, 8},  {"KO", 39, 8},   {"KR", 39, 8},   {"LT", 40, 4},   {"LV", 41, 4},   {"NL", 43, 4},
    {"NLB", 44, 4}, {"NO", 45, 4},   {"FP", 46, 10},  {"PL", 47, 4},   {"PT", 48, 9},   {"PTB", 48, 9},
    {"PTG", 49, 4}, {"RO", 50, 4},   {"RU", 51, 4},   {"SV", 52, 4},   {"SK", 53, 4},   {"SL", 54, 4},
    {"SR", 56, 4},  {"SRN", 55, 4},  {"SRQ", 42, 4},  {"SRB", 55, 4},  {"SRO", 55, 4},  {"SRS", 56, 4},
    {"SRP", 56, 4}, {"SRL", 56, 4},  {"SRM", 56, 4},  {"TH", 57, 10},  {"TR", 58, 4},   {"UK", 59, 4},
    {"VI", 60, 10}, {"CH", 61, 5},   {"CHS", 61, 5},  {"CHT", 62, 5},  {"ZHH", 63, 5},  {"ZHI", 64, 10},
};

} // namespace

PackChoice choosePackForLanguage(const QString &abbreviation)
{
    // Upper-casing makes matching case-insensitive; an abbreviation shorter than two letters
    // matches no rule and keeps the defaults.
    const QString upper = abbreviation.toUpper();
    const QString two = upper.left(2);
    // Starts at pack 10, region 4; "EN_" and any "EN" code without a three-letter rule never
    // change it, since no two-letter "EN" rule exists.
    PackChoice choice;
    for (const Rule &rule : kRules) {
        const QLatin1String code(rule.code);
        if ((code.size() == 2 && two == code) || (code.size() == 3 && upper == code)) {
            // Each match replaces both values, so the last matching rule decides; e.g. "CHT"
            // matches "CH" (pack 61) and then "CHT" (pack 62).
            choice = {rule.pack, rule.region};
        }
    }
    return choice;
}

QList<int> packsOfRegion(int regionCode)
{
    // Distinct packs in rule order; e.g. region 3 gives 4, 5, 6, 31, region 5 gives 61, 62, 63,
    // and region 8 gives 38, 39.
    QList<int> packs;
    for (const Rule &rule : kRules) {
        if (rule.region == regionCode && !packs.contains(rule.pack)) {
            packs.append(rule.pack);
        }
    }
    return packs;
}

PackChoice chooseStartPack(bool overrideOn, std::optional<int> overrideIndex, const QString &abbreviation)
{
    if (overrideOn) {
        // The override ignores the system language; without a stored index it uses pack 6, and its
        // region is always 2, a code that no rule in kRules carries.
        return {overrideIndex.value_or(6), 2};
    }
    return choosePackForLanguage(abbreviation);
}

} // namespace partscope
