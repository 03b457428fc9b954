/*
 * Builds the web addresses behind a product row's links (shop pages, datasheets, manuals,
 * downloads, spare parts, CAD, basket, comparison and media pictures) from a ProductLinkInputs and
 * the ShopSites of the current language. Most shop links start from countryBase and end with one
 * of two campaign suffixes. campaignA follows a query the link already opened, and campaignQ is
 * appended where the shop address carries no query of its own. User and file values pass through
 * PathEncode or FormEncode. The helper codeParts is shared by cadLink and staffCadLink.
 */
#include "product_links.h"

#include "output/url_encoding.h"
#include "search/text_rules.h"

#include <QRegularExpression>

namespace partscope {

namespace {

// The stem of most shop links. sparePartsLink, basketLink and mediaLink use the shop base alone
// instead.
QString countryBase(const ShopSites &s)
{
    return s.shop.shopBase + s.shop.countryPath;
}

// Only marker "O" counts here. The product table also honours a separate outdated flag.
bool outdated(const ProductLinkInputs &p)
{
    return p.marker == QLatin1String("O");
}

// Opens the support portal's technical documentation tab. userManualLink joins it with "?" or "&"
// depending on whether a query has started.
QString supportPortalQuery()
{
    return QStringLiteral("tab=SUPPORT_PORTAL&jumpToAnchor=true&supportPortalTab=technical_documentation");
}

// The order codes of a configurable product, the completed type code of an X-length one, or the
// order ID of a conversion, after the given parameter names; empty when none applies.
std::pair<QString, QString> codeParts(const ProductLinkInputs &p)
{
    // A conversion's order ID takes precedence over any marker, with an empty second code.
    if (!p.orderId.isEmpty()) {
        return {p.orderId, {}};
    }
    // Marker "F": both edit fields, with white space removed. An empty second field stays an empty
    // code rather than an encoded one.
    if (p.marker == QLatin1String("F")) {
        const QString id2 = removeWhiteSpace(p.fields.editId2);
        return {PathEncode(removeWhiteSpace(p.fields.editId1)), id2.isEmpty() ? QString() : PathEncode(id2)};
    }
    if (p.marker == QLatin1String("X")) {
        // Without a valid length the type code keeps its gap: then there is no code to send.
        const QString completed = insertLength(p.typeCode, p.fields.editX);
        return completed == p.typeCode ? std::pair<QString, QString>() : std::pair(PathEncode(completed), QString());
    }
    // Other markers give no codes, so cadLink falls back to its plain CAD page and staffCadLink
    // sends empty IDCODE parameters.
    return {};
}

} // namespace

// The product page opened at its accessories tab.
QString accessoriesLink(const ProductLinkInputs &p, const ShopSites &s)
{
    return countryBase(s) + QStringLiteral("/a/") + PathEncode(p.partNo) +
           QStringLiteral("?tab=ACCESSORIES&jumpToAnchor=true") + s.shop.campaignA;
}

QString datasheetLink(const ProductLinkInputs &p, const ShopSites &s)
{
    // Outdated products get a static HTML page on the support file server, named after the part
    // number, instead of a shop page.
    if (outdated(p)) {
        return s.supportFileServer + QStringLiteral("Public/PNEUMATIC/SOFTWARE_SERVICE/DataSheet/") +
               PathEncode(p.partNo) + QStringLiteral(".html");
    }
    return countryBase(s) + QStringLiteral("/a/download-document/datasheet/") + PathEncode(p.partNo) + s.shop.campaignQ;
}

QString reliabilityDatasheetLink(const QString &partNo, const ShopSites &s, bool pdf)
{
    return countryBase(s) +
           (pdf ? QStringLiteral("/x/pdf-reliability-datasheet/") : QStringLiteral("/x/reliability-datasheet/")) +
           PathEncode(partNo) + s.shop.campaignQ;
}

QString documentationLink(const ProductLinkInputs &p, const ShopSites &s)
{
    // Outdated products get a static page on the support file server here as well.
    if (outdated(p)) {
        return s.supportFileServer + QStringLiteral("Public/PNEUMATIC/SOFTWARE_SERVICE/Documentation/") +
               PathEncode(p.partNo) + QStringLiteral(".html");
    }
    return countryBase(s) + QStringLiteral("/a/") + PathEncode(p.partNo) + QStringLiteral("?autoShowCatPDF=true") +
           s.shop.campaignA;
}

QString userManualLink(const ProductLinkInputs &p, const ShopSites &s)
{
    // After a conversion, the shop search for the order ID replaces the product page.
    if (!p.orderId.isEmpty()) {
        return countryBase(s) + QStringLiteral("/search?text=") + PathEncode(p.orderId) + s.shop.campaignA;
    }
    // The order codes go along only when the first one is longer than 9 characters. A 10-character
    // code is sent, while a 9-character one falls through to the plain product page.
    if (p.manualOrderCodes && p.fields.editId1.size() > 9) {
        return countryBase(s) + QStringLiteral("/a/") + PathEncode(p.partNo) + QStringLiteral("?identCode1=") +
               PathEncode(p.fields.editId1) + QStringLiteral("&identCode2=") + PathEncode(p.fields.editId2) +
               QLatin1Char('&') + supportPortalQuery() + s.shop.campaignA;
    }
    return countryBase(s) + QStringLiteral("/a/") + PathEncode(p.partNo) + QLatin1Char('?') + supportPortalQuery() +
           s.shop.campaignA;
}

QString downloadsLink(const ProductLinkInputs &p, const ShopSites &s)
{
    const QString query = QStringLiteral("tab=DOWNLOADS&supportPortalTab=technical_documentation");
    // Additional products use their own row link when they have one. Otherwise the first edit
    // field is form-encoded as a search text.
    if (p.marker == QLatin1String("A")) {
        return !p.rowLink.isEmpty() ? p.rowLink
                                    : countryBase(s) + QStringLiteral("/search?text=") + FormEncode(p.fields.editId1) +
                                          QLatin1Char('&') + query + s.shop.campaignA;
    }
    return countryBase(s) + QStringLiteral("/a/") + PathEncode(p.partNo) + QLatin1Char('?') + query + s.shop.campaignA;
}

QString sparePartsLink(const ProductLinkInputs &p, const ShopSites &s)
{
    // The spare-parts catalogue hangs off the shop base with spareLocale, not off the country
    // path.
    QString link =
        s.shop.shopBase + QStringLiteral("spc/") + s.spareLocale + QStringLiteral("/SparePartsCatalogue/?search=");
    // Precedence: both edit fields joined by "|", then the order ID, then the part number.
    if (p.idCodeToolListed || p.id1IsOrderId) {
        link += PathEncode(p.fields.editId1) + QLatin1Char('|') + PathEncode(p.fields.editId2);
    } else if (!p.orderId.isEmpty()) {
        link += PathEncode(p.orderId);
    } else {
        link += PathEncode(p.partNo);
    }
    return link + s.shop.campaignA;
}

QString cadLink(const ProductLinkInputs &p, const ShopSites &s)
{
    // A part number outside the current list gets no CAD link at all.
    if (!p.inList) {
        return {};
    }
    const auto [one, two] = codeParts(p);
    // Without codes, the product page opens the CAD view directly. With codes, the path ends in
    // "/?identCode1=".
    if (one.isEmpty()) {
        return countryBase(s) + QStringLiteral("/a/") + PathEncode(p.partNo) + QStringLiteral("?autoShowCad=true") +
               s.shop.campaignA;
    }
    return countryBase(s) + QStringLiteral("/a/") + PathEncode(p.partNo) + QStringLiteral("/?identCode1=") + one +
           QStringLiteral("&identCode2=") + two + QStringLiteral("&autoShowCad=true") + s.shop.campaignA;
}

QString staffCadLink(const ProductLinkInputs &p, const ShopSites &s)
{
    if (!p.inList) {
        return {};
    }
    const auto [one, two] = codeParts(p);
    // Both IDCODE parameters are always present, even when codeParts returned empty strings.
    return s.staffCadApplication + s.locale + QStringLiteral("/KBR3CAD2Internal/start.do?PartNo=") +
           PathEncode(p.partNo) + QStringLiteral("&IDCODE1=") + one + QStringLiteral("&IDCODE2=") + two +
           s.shop.campaignA;
}

QString basketLink(const ProductLinkInputs &p, const ShopSites &s)
{
    if (!p.inList) {
        return {};
    }
    // The defaults keep ic1_1, ic2_1 and xm_1 in every basket query, empty unless a marker fills
    // them.
    QString codes = QStringLiteral("&ic1_1=&ic2_1=");
    QString length = QStringLiteral("&xm_1=");
    if (p.marker == QLatin1String("F")) {
        // A visible app button sends its text as the only code, and ic2_1 is then dropped.
        // Otherwise both edit fields are sent.
        codes = p.appButtonVisible ? QString(QStringLiteral("&ic1_1=") + PathEncode(p.appButtonText))
                                   : QString(QStringLiteral("&ic1_1=") + PathEncode(p.fields.editId1) +
                                             QStringLiteral("&ic2_1=") + PathEncode(p.fields.editId2));
    } else if (p.marker == QLatin1String("X")) {
        // Only a length goes into the query: typed text must not add parameters.
        static const QRegularExpression number(QStringLiteral("^\\d+([.,]\\d+)?$"));
        // For example, "125" or "12,5" is appended to xm_1, while "12&x=1" fails the pattern and
        // leaves xm_1 empty.
        if (number.match(p.fields.editX.trimmed()).hasMatch()) {
            length += PathEncode(p.fields.editX.trimmed());
        }
    } else if (p.marker == QLatin1String("VDT") || p.marker == QLatin1String("RCX")) {
        // For VDT and RCX, the app button text is the first code whether or not the button is
        // visible.
        codes = QStringLiteral("&ic1_1=") + PathEncode(p.appButtonText);
    }
    return s.shop.shopBase + QStringLiteral("ols/addtobasket/wrap?m_1=") + PathEncode(p.partNo) +
           QStringLiteral("&q_1=") + p.quantity + codes + length + s.shop.campaignA;
}

namespace {

// Part numbers of additional products come from the customer's files: a blank, "&" or "#" must
// not change the query.
QString encodedList(const QStringList &partNumbers)
{
    QStringList encoded;
    for (const QString &partNo : partNumbers) {
        // Each number is encoded on its own, so only the joining commas separate the articles.
        encoded.append(PathEncode(partNo));
    }
    return encoded.join(QLatin1Char(','));
}

} // namespace

QString compareLink(const QStringList &partNumbers, const ShopSites &s)
{
    return countryBase(s) + QStringLiteral("/article-comparison?articles=") + encodedList(partNumbers) +
           s.shop.campaignA;
}

QString showSelectedLink(const QStringList &partNumbers, const ShopSites &s)
{
    return countryBase(s) + QStringLiteral("/search/specific?article=") + encodedList(partNumbers) + s.shop.campaignA;
}

QString treeNodeLink(bool category, const QString &identifier, const ShopSites &s)
{
    return countryBase(s) + (category ? QStringLiteral("/c/-id_pim") : QStringLiteral("/p/-id_")) + identifier +
           s.shop.campaignQ;
}

QString toolMarketLink(const ProductLinkInputs &p, const ShopSites &s)
{
    if (!p.orderId.isEmpty()) {
        return countryBase(s) + QStringLiteral("/search?text=") + PathEncode(p.orderId) + s.shop.campaignA;
    }
    return s.toolMarketPortal + s.shop.campaignQ;
}

QString eplanLink(const QString &partNo, const ShopSites &s)
{
    // The EPLAN portal takes the part number after "VRN." and gets no campaign suffix.
    return s.eplanDataPortal + QStringLiteral("VRN.") + PathEncode(partNo);
}

QString newProductsLink(const QString &caption, const QString &version, const ShopSites &s)
{
    // The caption loses every "&" before the version is added, and the whole title is
    // form-encoded.
    const QString title = QString(caption).remove(QLatin1Char('&')) + QLatin1Char(' ') + version;
    return countryBase(s) +
           QStringLiteral(
               "/search/specific?product=%7E%3AvarnokSortOrder%7E%3AY02_MKZ_C_FP_GLOBAL%7E%3AY02_MKZ.CHA99") +
           QStringLiteral("&title=") + FormEncode(title) + s.shop.campaignA;
}

QString mediaLink(const QString &mediaId, MediaSize size, bool inList, const ShopSites &s)
{
    // Empty for a product outside the list or without a media ID.
    if (!inList || mediaId.isEmpty()) {
        return {};
    }
    // Indexed by MediaSize, so the suffix order must follow the enum: Large, View, List, Drawing.
    static const char *const suffixes[] = {"_540x625-j.jpg", "_378x283-j.jpg", "_168x126-j.jpg", "_90x67-j.jpg"};
    return s.shop.shopBase + QStringLiteral("media/catalog/") + mediaId +
           QLatin1String(suffixes[static_cast<int>(size)]);
}

} // namespace partscope
