#pragma once

#include "language/text_id.h"

#include <QString>

#include <optional>

namespace partscope {

class LookupList;

// The 67 language packs of PROGRAMSTRINGS: pack p occupies lines p × 293 to p × 293 + 292.
class LanguagePacks final
{
public:
    static constexpr int kPackCount = 67;
    static constexpr int kEnglishPack = 10; // "EN – English GB", the fallback of every start

    explicit LanguagePacks(const LookupList &programStrings);

    int count() const { return kPackCount; }
    int linesPerPack() const { return m_linesPerPack; }
    bool isValidPack(int pack) const { return pack >= 0 && pack < kPackCount; }

    // A program text as the window shows it: in a right-to-left pack, a text that opens with a Latin
    // word ("CAD Online") carries a right-to-left mark, so that its direction is the pack's and not
    // that word's. The pack's own description (lines 0 to 8) is returned as it stands.
    QString text(int pack, TextId id) const;
    // Persian and Hebrew.
    static bool isRightToLeft(int pack) { return pack == 26 || pack == 35; }
    QString title(int pack) const { return text(pack, TextId::Title); }
    // Line index of pack p, for tools that list a pack; an empty text outside the pack or the list.
    QString line(int pack, int index) const;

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

// "Catalog." + code + ".CAT" of an archive code.
QString catalogueArchiveCode(const QString &archiveCode);

// Everything applying a pack sets outside the windows.
struct LanguageContext
{
    int pack = LanguagePacks::kEnglishPack;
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

} // namespace partscope
