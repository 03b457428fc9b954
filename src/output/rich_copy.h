#pragma once

#include <QString>

#include <vector>

namespace partscope {

// A copy for mails and documents: HTML with links and pictures, and its plain-text alternative.
struct RichCopy
{
    QString text;
    QString html;
};

struct RichLink
{
    QString title;
    QString link;
    QString icon; // file name under the icon base
};

// The shown product as the complete-information copy presents it.
struct CompleteInformationInput
{
    bool hasProduct = true;
    QString partNo;
    QString typeCode;
    QString designation;
    QString marker; // "", "F", "X", ...
    QString id1;
    QString id2;
    bool id2Shown = false;
    QString completedTypeCode; // X-length: the type code with the stroke length
    QString orderId;           // the order-ID label when visible
    bool coreRange = false;    // the quick-delivery mark
    QString productPage;
    QString searchBase; // ShopBase + CountryPath + "/search?text="
    QString campaignA;
    QString photoUrl; // 378×283 media addresses; empty without picture
    QString symbolUrl;
    QString iconBase;       // SupportFileServerBase + "Public/PNEUMATIC/SOFTWARE_SERVICE/Pictures/icon/"
    bool condensed = false; // the staff option OTRS: no logo, no link icons, plain bordered cells
    std::vector<std::pair<QString, QString>> tableLines; // name, value
    std::vector<RichLink> links;                         // in their order; empty links are left out
};

// Only http and https addresses become links in copied HTML.
bool isWebAddress(const QString &link);

// The header block, table of fields and link rows of one product, for the clipboard.
RichCopy completeInformation(const CompleteInformationInput &in);

// One link of the product for a mail: the product's header block (the datasheet's snippet goes
// without), the language the page is in, and the titled link.
struct LinkSnippetInput
{
    bool withHeader = true;
    QString languageLine; // "Language: English"
    QString title;
    QString link;
};
RichCopy linkSnippet(const CompleteInformationInput &product, const LinkSnippetInput &in);

} // namespace partscope
