/*
 * Chooses the address the web-search button opens for the focused row. Several fixed cases come
 * first: no row, a dealer build, a group heading, and additional or outdated rows. Then the text
 * to search for is settled by a chain of overrides. Last, the function picks between the portal
 * link, the configurator link with order codes, the product page and a shop search.
 */
#include "web_search_link.h"

#include "output/url_encoding.h"
#include "search/text_rules.h"

namespace partscope {

QString webSearchLink(const WebSearchState &s, const LinkContext &c)
{
    if (!s.hasFocusedRow) {
        return s.onlineSearchLink;
    }
    const QString &id1 = s.fields.editId1;
    const bool id2Shown = s.fields.editId2Visible && !s.fields.editId2.isEmpty();
    const QString completedType = insertLength(s.typeCode, s.fields.editX);
    // A dealer build fills the placeholders of its own link. Its branch is tested before the
    // group-heading check and ignores the marker.
    if (s.dealerBuild) {
        return QString(s.dealerLink)
            .replace(QStringLiteral("%1"), s.partNo)
            .replace(QStringLiteral("%2"), s.xLengthPanelVisible ? s.fields.editX : QString())
            .replace(QStringLiteral("%3"), s.typeCode);
    }
    if (s.isGroupHeader) {
        return {};
    }
    if (s.marker == QLatin1String("A") || s.marker == QLatin1String("O")) {
        return s.rowLink.isEmpty() ? s.onlineSearchLink : s.rowLink;
    }

    const bool configurable = s.marker == QLatin1String("F");
    // Each later rule overrides the earlier ones. An id1 that differs from the type code (compared
    // by MatchCode when matchcode is set) is followed by "id1|id2" without blanks, then the
    // completed type code, then the shown type-code label, and last the part number for a
    // configurable row with a short id1.
    QString text = s.partNo;
    const bool differs = s.matchcode ? MatchCode(id1) != MatchCode(s.typeCode) : id1 != s.typeCode;
    if (differs) {
        text = id1;
    }
    if (id2Shown) {
        text = removeWhiteSpace(QString(id1 + QLatin1Char('|') + s.fields.editId2));
    }
    if (s.xLengthPanelVisible) {
        text = completedType;
    }
    if (s.marker == QLatin1String("T") || (s.chosenThroughCustomerBox && !configurable)) {
        text = s.typeCodeLabel;
    }
    if (configurable && id1.size() < 7) {
        text = s.partNo;
    }

    const QString product = c.shopBase + c.countryPath + QStringLiteral("/a/") + s.partNo;
    // The portal caption goes in as it stands, without PathEncode.
    if (s.marker == QLatin1String("RCX") && s.portalButtonVisible) {
        return product + QStringLiteral("?identCode1=") + s.portalCaption;
    }
    // Needs a configurable or length-completed row and an id1 of seven or more units that matches
    // neither the type code nor the part number. The search text is not used in this case.
    const bool orderCodes =
        (configurable || s.xLengthPanelVisible) && id1.size() > 6 && id1 != s.typeCode && id1 != s.partNo;
    if (orderCodes) {
        QString link = product + QStringLiteral("?identCode1=") + PathEncode(id1);
        if (id2Shown) {
            link += QStringLiteral("&identCode2=") + PathEncode(s.fields.editId2);
        }
        return link + QStringLiteral("&autoShowConfigurator=true") + c.campaignA;
    }
    // When no rule changed the text, the row opens the product page: shopBase, countryPath, "/a/",
    // the part number, "/" and campaignQ.
    if (text == s.partNo) {
        return product + QLatin1Char('/') + c.campaignQ;
    }
    // Any other text is searched, path-encoded, with campaignA appended after it.
    return c.shopBase + c.countryPath + QStringLiteral("/search?text=") + PathEncode(text) + c.campaignA;
}

} // namespace partscope
