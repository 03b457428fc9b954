/*
 * Reads language packs out of one flat list of program strings in which each pack takes an equal
 * block of lines, and turns a pack into the settings the rest of the program uses. line()
 * addresses a block, text() adds a right-to-left mark where needed, and languages() validates the
 * pack's "L,M" line. applyLanguagePack() builds a LanguageContext from these and gives up when
 * that line fails.
 */
#include "language_packs.h"

#include "catalogue/lookup_list.h"
#include "catalogue/product_list.h"
#include "language/sales_organisation.h"

#include <algorithm>
#include <array>

namespace partscope {

// Block size is the list length divided by kPackCount, rounded down: 19,631 lines give 293, and
// lines past the last full block are never read. The list is held by reference and must outlive
// this object.
LanguagePacks::LanguagePacks(const LookupList &programStrings)
    : m_lines(programStrings), m_linesPerPack(static_cast<int>(programStrings.count() / kPackCount))
{
}

QString LanguagePacks::line(int pack, int index) const
{
    // Any index outside the block gives an empty string instead of reading into the next pack's
    // lines.
    if (!isValidPack(pack) || index < 0 || index >= m_linesPerPack) {
        return {};
    }
    return m_lines.at(static_cast<qsizetype>(pack) * m_linesPerPack + index);
}

QString LanguagePacks::text(int pack, TextId id) const
{
    constexpr int firstProgramText = 9;
    QString t = line(pack, static_cast<int>(id));
    // Only program texts of the Persian or Hebrew pack whose first strong character is not
    // right-to-left go on, e.g. a Hebrew text opening with "CAD Online".
    if (static_cast<int>(id) < firstProgramText || !isRightToLeft(pack) || t.isRightToLeft()) {
        return t;
    }
    // A text in Latin letters only stays unmarked; the mark needs Hebrew or Arabic-script letters
    // somewhere in the text.
    const bool hasRightToLeft = std::any_of(
        t.cbegin(), t.cend(), [](QChar c) { return c.direction() == QChar::DirR || c.direction() == QChar::DirAL; });
    if (hasRightToLeft) {
        t.prepend(QChar(0x200F)); // RIGHT-TO-LEFT MARK
    }
    return t;
}

std::optional<LanguagePacks::Languages> LanguagePacks::languages(int pack) const
{
    const QString line = text(pack, TextId::Languages);
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0) {
        return std::nullopt;
    }
    bool okL = false;
    bool okM = false;
    // "6,4" gives L 6 and M 4; a missing comma or a non-number on either side gives nullopt.
    const int l = QStringView(line).left(comma).toInt(&okL);
    const int m = QStringView(line).mid(comma + 1).toInt(&okM);
    // Languages outside the catalogue's blocks would read another language's lines.
    if (!okL || !okM || l < 1 || l > 31 || m < 1 || m > 26) {
        return std::nullopt;
    }
    return Languages{l, m};
}

QString catalogueArchiveCode(const QString &archiveCode)
{
    static const QHash<QString, QString> codes = {
        {QStringLiteral("DE"), QStringLiteral("DE")},    {QStringLiteral("EN_US"), QStringLiteral("EN_US")},
        {QStringLiteral("ES"), QStringLiteral("ES")},    {QStringLiteral("IT"), QStringLiteral("IT")},
        {QStringLiteral("JA"), QStringLiteral("JA")},    {QStringLiteral("KO"), QStringLiteral("KO")},
        {QStringLiteral("PT_BR"), QStringLiteral("PT")}, {QStringLiteral("PT"), QStringLiteral("PT")},
        {QStringLiteral("SK"), QStringLiteral("SK")},    {QStringLiteral("TR"), QStringLiteral("TR")},
        {QStringLiteral("ZH"), QStringLiteral("ZH")},    {QStringLiteral("ZH_TW"), QStringLiteral("ZH")},
    };
    // Every other code, empty included, uses the "EN" catalogue; "PT_BR" and "ZH_TW" reuse the
    // "PT" and "ZH" catalogues.
    return codes.value(archiveCode, QStringLiteral("EN"));
}

std::optional<LanguageContext> applyLanguagePack(const LanguagePacks &packs, int pack, bool staffMode)
{
    const auto languages = packs.languages(pack);
    if (!languages) {
        return std::nullopt;
    }
    LanguageContext c;
    c.pack = pack;
    c.title = packs.title(pack);
    c.productLanguage = languages->productLanguage;
    c.nodeLanguage = languages->nodeLanguage;
    c.salesOrganisation = padSalesOrganisation(packs.text(pack, TextId::SalesOrganisation));
    c.locale = packs.text(pack, TextId::Locale);
    // The locale's first two letters are the language and its last two the country, so "en-gb_gb"
    // gives countryPath "gb/en" and spareLocale "en_gb".
    c.countryPath = c.locale.right(2) + QLatin1Char('/') + c.locale.left(2);
    c.spareLocale = c.locale.left(2) + QLatin1Char('_') + c.locale.right(2);
    c.archiveCode = packs.text(pack, TextId::ArchiveCode);
    c.catalogueArchiveCode = catalogueArchiveCode(c.archiveCode);
    static const QStringList noCustomerNumber = {QStringLiteral("bg"), QStringLiteral("in"), QStringLiteral("mx"),
                                                 QStringLiteral("pe"), QStringLiteral("il"), QStringLiteral("kr"),
                                                 QStringLiteral("th")};
    // Outside staff mode, packs whose country is in the list get an empty customer number; staff
    // mode keeps the padded number for every pack.
    const bool cleared = !staffMode && noCustomerNumber.contains(c.locale.right(2));
    c.customerNumber = cleared ? QString() : padCustomerNumber(packs.text(pack, TextId::CustomerNumber));
    c.webLanguage = packs.text(pack, TextId::WebLanguage);
    c.countrySite = QStringLiteral("https://www.") + packs.text(pack, TextId::CountrySite);
    c.quickDeliveryRegion = quickDeliveryRegionForPack(pack);
    c.rightToLeft = LanguagePacks::isRightToLeft(pack);
    c.chinaShop = pack == 61;
    c.packSizeLabel = packs.text(pack, TextId::SizeOfPack);
    return c;
}

} // namespace partscope
