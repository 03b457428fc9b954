#pragma once

#include "output/web_search_link.h"
#include "search/search_fields.h"

#include <QString>
#include <QStringList>

namespace partscope {

// The sites behind the product links, for the current language (hosts are installation settings).
struct ShopSites
{
    LinkContext shop;            // shop base, country path and campaign suffixes
    QString supportFileServer;   // SupportFileServerBase
    QString locale;              // language pack line 4, e.g. "en-gb_gb"
    QString spareLocale;         // "en_gb"
    QString staffCadApplication; // ends with "/eap/"
    QString toolMarketPortal;
    QString eplanDataPortal;
};

// What the links of one product row take from the row and the search fields.
struct ProductLinkInputs
{
    QString partNo;   // after customer-key translation (customerKeyPartNo)
    QString marker;   // "", "F", "X", "RCX", "VDT", "A", "O", "T"
    QString typeCode; // of the row
    SearchFields fields;
    QString quantity = QStringLiteral("1");
    QString orderId; // the app button's order ID after a conversion; empty when none
    bool appButtonVisible = false;
    QString appButtonText;
    bool inList = true;            // the part number is a row of the current list
    bool idCodeToolListed = false; // PARTNOIDCODETOOL
    bool id1IsOrderId = false;
    QString rowLink;               // an additional product's own link
    bool manualOrderCodes = false; // configurable products: the order codes go into the manual link
};

QString accessoriesLink(const ProductLinkInputs &p, const ShopSites &s);
QString datasheetLink(const ProductLinkInputs &p, const ShopSites &s);
// Only for part numbers of the reliability list; the PDF form is the exports'.
QString reliabilityDatasheetLink(const QString &partNo, const ShopSites &s, bool pdf = false);
QString documentationLink(const ProductLinkInputs &p, const ShopSites &s);
QString userManualLink(const ProductLinkInputs &p, const ShopSites &s);
QString downloadsLink(const ProductLinkInputs &p, const ShopSites &s);
QString sparePartsLink(const ProductLinkInputs &p, const ShopSites &s);
QString cadLink(const ProductLinkInputs &p, const ShopSites &s);
QString staffCadLink(const ProductLinkInputs &p, const ShopSites &s);
QString basketLink(const ProductLinkInputs &p, const ShopSites &s);
QString compareLink(const QStringList &partNumbers, const ShopSites &s);
QString showSelectedLink(const QStringList &partNumbers, const ShopSites &s);
// A category node's shop identifier gives a "/c/-id_pim" page, a family's a "/p/-id_" page.
QString treeNodeLink(bool category, const QString &identifier, const ShopSites &s);
QString toolMarketLink(const ProductLinkInputs &p, const ShopSites &s);
QString eplanLink(const QString &partNo, const ShopSites &s);
// The shop's new products, titled with the button's caption (its "&" dropped) and the version.
QString newProductsLink(const QString &caption, const QString &version, const ShopSites &s);

enum class MediaSize
{
    Large,  // 540×625
    View,   // 378×283
    List,   // 168×126
    Drawing // 90×67
};
// A picture of the media server; empty for a product not in the list or without picture.
QString mediaLink(const QString &mediaId, MediaSize size, bool inList, const ShopSites &s);

} // namespace partscope
