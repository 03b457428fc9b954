#pragma once

#include "catalogue/catalogue_tables.h"
#include "catalogue/product_record.h"
#include "presentation/colours.h"
#include "search/search_fields.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace partscope {

class LanguagePacks;
struct ExtensionInputs;

// The catalogue lists the detail panel consults; a missing list counts as empty.
struct DetailLists
{
    const LookupList *twoLineOrderCodes = nullptr;     // ZWEIZEILIGERIDCODE
    const LookupList *toolMarketPartNumbers = nullptr; // PARTNO_TOOLMARKET
    const LookupList *reliabilityDatasheets = nullptr; // RELDATASHEET
    const std::vector<TXLengthInfo> *xLengths = nullptr;

    static DetailLists of(const CatalogueTables &tables);
};

// An extension information column in use (AdditionalInformation file k).
struct ExtensionColumnInfo
{
    int column = 1; // k, 1 to 9
    QString caption;
    int colour = DetailColour::White;
    QString defaultText; // EmptyValueAdditionalInformation
};

// Legend colours of an additional-product group; the defaults are those of the extension file.
struct AdditionalGroupColours
{
    int background = ListColour::AdditionalGroupBack;
    int font = ListColour::AdditionalGroupFont;
};

// The web tool portal button beside the search field.
struct PortalButtonView
{
    static constexpr int kNoImage = -1;
    QString caption;
    int image = kNoImage; // 0 the ToolMarket image, 1 the web tool of an order ID
    bool visible = false;

    bool operator==(const PortalButtonView &) const = default;
};

struct InstalledBrowsers
{
    bool internetExplorer = false;
    bool firefox = false;
    bool chrome = false;
    bool edge = false;
};

struct DetailInputs
{
    const ProductRecord *focused = nullptr; // nullptr: no focused row, the empty state
    SearchFields fields;
    bool refill = false;
    bool staffMode = false;

    const LanguagePacks *packs = nullptr;
    int pack = 10;
    DetailLists lists;

    // Customer keys (panel shown, keys, fast type) and additional-product group descriptions.
    const ExtensionInputs *extensions = nullptr;
    int selectedCustomerKey = -1; // index into the keys; -1 when the box shows its description
    std::array<AdditionalGroupColours, 9> additionalGroups{};
    std::vector<ExtensionColumnInfo> extensionColumns;
    // The AdditionalMessage file's message of the focused part number and its link (the line's
    // own, else the file's DocumentLink).
    bool extensionMessagesInUse = false;
    QString extensionMessage;
    QString extensionMessageLink;

    bool offlineConfiguratorSelected = false;
    bool eplanBasketItemVisible = false;
    // The maker's online services can be asked (the installation has a gateway key).
    bool onlineServices = true;
    PortalButtonView portalButton;

    // The customer-number box of price requests; its text follows the delivery-date caption.
    bool priceCustomerBoxVisible = false;
    QString priceCustomerBoxText;

    InstalledBrowsers browsers;
    QString idMatchCodeCopyCaption; // staff copy command "ID-1 match code"
    QString idCodeCopyCaption;
};

// Which link the online-search label is to carry; the link builder composes the address.
enum class OnlineSearchTarget
{
    Unchanged,
    RowLink,               // argument: the row's own link
    SupportPortalSearch,   // argument: the text to search for
    SupportPortalDownloads // argument: the part number
};

// Which rules the link builder applies to the documentation, datasheet, reliability-datasheet
// and manual labels of the shown product.
enum class DetailLinkRules
{
    None,       // no product: labels without links
    Catalogue,  // catalogue rules for the part number
    Outdated,   // the outdated variants
    Additional, // the row's own links below
};

struct DetailLinkRequests
{
    DetailLinkRules rules = DetailLinkRules::None;
    bool manualCarriesOrderCodes = false; // configurable products: EditID1/EditID2 go into the manual link
    // Additional products bring their own links; empty means no link.
    QString documentation;
    QString datasheet;
    QString manual;
    OnlineSearchTarget onlineSearch = OnlineSearchTarget::Unchanged;
    QString onlineSearchArgument;
};

struct CustomerBoxView
{
    bool shown = false;
    int selectedKey = -1;        // -1: the box shows its description
    bool customerColour = false; // the box takes the customer colour
};

struct ExtensionLabelView
{
    int column = 1;
    QString bareText; // companion label
    QString text;     // caption, blank, text
    int colour = DetailColour::White;
};

struct ActionStates
{
    bool documentation = false;
    bool datasheet = false;
    bool cad = false;
    bool copy = false;
    bool circuitDrawing = false;
    bool basket = false;
    bool spareParts = false;
    bool userManual = false;
    bool accessories = false;
};

struct BannerView
{
    bool visible = false;
    QString text;
    int background = DetailColour::White;
    int textColour = 0;
};

// Copy entries of the search button's menu; a browser entry is empty when that browser is missing.
struct SearchButtonMenuTexts
{
    QString copy;
    QString outlook;
    QString internetExplorer;
    QString firefox;
    QString chrome;
    QString edge;
};

// Everything the detail panel shows. std::nullopt leaves a control as it is.
struct DetailView
{
    bool hasProduct = false;
    int panelColour = DetailColour::Empty;

    QString partNoLabel;
    QString typeCodeLabel;
    QString designationLabel;
    QString noMatchMessage;              // empty state after a search: "No product found for …"
    std::optional<QString> quantityText; // EditNo
    std::optional<int> quantityBackground;
    int searchFieldColour = DetailColour::Empty; // EditID1 and EditID2

    bool xLengthPanelVisible = false;
    std::optional<QString> strokeCaption;   // Label_X
    std::optional<QString> lengthRangeText; // LabelX2
    std::optional<int> lengthTextColour;    // Edit_X
    std::optional<int> lengthBackground;

    BannerView banner; // PanelOutdatedProducts
    bool starVisible = false;
    bool star2Visible = false;
    bool star3Visible = false;
    bool configurationButtonsVisible = false;
    // The configuration check's verdict on the shown order codes (the check buttons' colour).
    enum class ConfigurationState
    {
        NotVerified,
        Ok,
        Invalid
    };
    ConfigurationState configurationState = ConfigurationState::NotVerified;
    bool orderIdLabelVisible = false;
    std::optional<QString> orderIdCaption;
    std::optional<QString> orderIdHint;

    ActionStates actions;
    bool deliveryDateVisible = false;
    bool deliveryDateAnswered = false; // the caption is the service's answer (bold, blue)
    bool staffDeliveryVisible = false;
    bool reliabilityToolBarVisible = false;
    bool mainToolBarVisible = false;
    bool quickDatasheetVisible = false;
    bool onlineCadItemEnabled = false;
    bool multiCompareEnabled = false;
    bool cadCompareEnabled = false;
    PortalButtonView portalButton;
    bool picturesShown = false; // photo and symbol of the product, else cleared

    bool onlineSearchLabelVisible = false;
    std::optional<QString> onlineSearchLabelText;
    DetailLinkRequests links;

    std::optional<QString> messageText; // Label_Add_Message
    QString messageLink;                // where a click on the message leads; empty: nowhere
    CustomerBoxView customerBox;
    std::vector<ExtensionLabelView> extensionLabels;

    std::optional<QString> windowTitle; // also the application title
    QString searchButtonHint;
    SearchButtonMenuTexts searchButtonMenu;
    QString deliveryDateText;    // also the Enter/clipboard action items and the parts-list delivery hint
    QString idMatchCodeCopyText; // StaffMode only
    QString idCodeCopyText;      // StaffMode only
    bool staffToolImagesVisible = false;

    bool restartHistoryTimer = false;
    bool forceOnlineShopBasket = false;

    // The search fields after the refresh; the input panel holds two fields when EditID2 is visible.
    SearchFields fields;
};

// The delivery-date action's caption without a price customer: "Shipping date [country]".
QString deliveryDateCaption(const LanguagePacks &packs, int pack);

// The part number as the product list shows it (additional-group description, customer number).
QString displayedPartNo(const ProductRecord &record, const ExtensionInputs *extensions);

// The detail panel state after a search, click, tree selection, language change or start.
DetailView computeDetailView(const DetailInputs &inputs);

} // namespace partscope
