#pragma once

#include "catalogue/sales_region.h"

#include <QHash>
#include <QLocale>
#include <QString>

#include <optional>

namespace partscope {

class LookupList;

// The 67 language packs of PROGRAMSTRINGS: pack p occupies lines p × 293 to p × 293 + 292.
class LanguagePacks final
{
public:
    static constexpr int kPackCount = 67;

    explicit LanguagePacks(const LookupList &programStrings);

    int count() const { return kPackCount; }
    int linesPerPack() const { return m_linesPerPack; }
    bool isValidPack(int pack) const { return pack >= 0 && pack < kPackCount; }

    // Line index of pack p; an empty text outside the pack or the list.
    QString text(int pack, int index) const;
    QString title(int pack) const { return text(pack, 0); }

    struct Languages
    {
        int productLanguage; // L, 1 to 31
        int nodeLanguage;    // M, 1 to 26
    };
    // Line 2 "L,M"; nullopt unless it holds L in 1..31 and M in 1..26.
    std::optional<Languages> languages(int pack) const;

private:
    const LookupList &m_lines;
    int m_linesPerPack = 0;
};

// Region codes of the settings: 2 WW, 3 DACH, 4 EMEA, 5 GCN, 6 IN, 7 NAM, 8 NAS, 9 SAM, 10 SEA.
std::optional<SalesRegion> salesRegionFromCode(int code);
int salesRegionCode(SalesRegion region);

// The system's three-letter language abbreviation as Windows names it ("DEU", "DEA", "ENU", "CHS").
QString windowsLanguageAbbreviation(const QLocale &locale);

struct PackChoice
{
    int pack = 10;
    int regionCode = 4; // default of ProductRange
};
// The pack and region a language abbreviation selects; "EN" with an unlisted third letter keeps pack 10.
PackChoice choosePackForLanguage(const QString &abbreviation);
// At start: the stored override (index, default 6, and the worldwide range) or the system language.
PackChoice chooseStartPack(bool overrideOn, std::optional<int> overrideIndex, const QString &abbreviation);

// "Catalog." + code + ".CAT" of an archive code.
QString catalogueArchiveCode(const QString &archiveCode);

// Everything applying a pack sets outside the windows.
struct LanguageContext
{
    int pack = 10;
    QString title;
    int productLanguage = 6;
    int nodeLanguage = 4;
    QString salesOrganisation; // four digits
    QString locale;            // line 4, e.g. "en-gb_gb"
    QString countryPath;       // "gb/en"
    QString spareLocale;       // "en_gb"
    QString archiveCode;       // line 5
    QString catalogueArchiveCode;
    QString customerNumber; // ten digits, or empty
    QString webLanguage;    // line 7
    QString countrySite;    // "https://www." + line 8
    int quickDeliveryRegion = 0;
    bool rightToLeft = false;
    bool chinaShop = false; // pack 61 uses the mainland-China shop
    QString packSizeLabel;  // text 276
};
// nullopt when line 2 of the pack does not hold two integers (the pack is then not applied).
std::optional<LanguageContext> applyLanguagePack(const LanguagePacks &packs, int pack, bool staffMode);

// Country (last two letters of line 4, upper case) -> sales organisation of the first pack of that
// country; looked up without regard to case.
class CountrySalesOrgTable final
{
public:
    explicit CountrySalesOrgTable(const LanguagePacks &packs);
    // Four digits, or empty for an unknown country.
    QString salesOrganisation(const QString &country) const;
    bool contains(const QString &country) const { return m_table.contains(country.toUpper()); }

private:
    QHash<QString, QString> m_table;
};

// The last four characters of "000" + value; the last ten of "0000000" + value.
QString padSalesOrganisation(const QString &value);
QString padCustomerNumber(const QString &value);

} // namespace partscope
