/*
 * Computes everything the detail panel shows from one set of inputs, as a plain value, without
 * touching any widget. DetailBuilder copies the search fields and portal button into its view and
 * decides up front whether the customer-key box takes part. Its build() then takes one of two
 * branches: focusedRow, which sets the shared product state and hands off by marker to the
 * additional, outdated or standard handlers, or emptyState. It finishes with always(). The builder
 * keeps a reference to the inputs, and computeDetailView creates and uses it within a single call.
 */
#include "detail_view.h"

#include "catalogue/product_list.h"
#include "extensions/extension_inputs.h"
#include "language/app_texts.h"
#include "language/language_packs.h"
#include "presentation/list_presentation.h"
#include "search/text_rules.h"

namespace partscope {

namespace {

const QString kSixBlanks = QStringLiteral("      ");
const QString kTwoBlanks = QStringLiteral("  ");

// A missing list counts as not containing the value, so callers need no separate null check.
bool listed(const LookupList *list, const QString &value)
{
    return list && list->contains(value);
}

// Additional products hang under tree node 8999 + group.
// The text that insertLength put into the type code; nullopt when it inserted nothing.
std::optional<QString> insertedText(const QString &typeCode, const QString &completed)
{
    // Finds the longest common prefix, then the longest common suffix of what remains, and returns
    // the middle of the completed text. Example: "ABCD" and "AB250CD" share prefix 2 and suffix 2,
    // so the result is "250". Bounding the suffix by the lengths after the prefix keeps the two
    // from overlapping.
    if (completed == typeCode) {
        return std::nullopt;
    }
    qsizetype prefix = 0;
    while (prefix < typeCode.size() && prefix < completed.size() && typeCode[prefix] == completed[prefix]) {
        ++prefix;
    }
    qsizetype suffix = 0;
    while (suffix < typeCode.size() - prefix && suffix < completed.size() - prefix &&
           typeCode[typeCode.size() - 1 - suffix] == completed[completed.size() - 1 - suffix]) {
        ++suffix;
    }
    return completed.mid(prefix, completed.size() - prefix - suffix);
}

SearchButtonMenuTexts menuTexts(const QString &base, const QString &copyCaption, const InstalledBrowsers &browsers)
{
    // Every caption is the base text, " -> " and a target. Copy and Outlook are always filled; a
    // browser entry is filled only when that browser is installed.
    const QString arrow = QStringLiteral(" -> ");
    SearchButtonMenuTexts menu;
    menu.copy = base + arrow + copyCaption;
    menu.outlook = base + arrow + QStringLiteral("Outlook");
    if (browsers.internetExplorer) {
        menu.internetExplorer = base + arrow + QStringLiteral("Internet Explorer");
    }
    if (browsers.firefox) {
        menu.firefox = base + arrow + QStringLiteral("Firefox");
    }
    if (browsers.chrome) {
        menu.chrome = base + arrow + QStringLiteral("Chrome");
    }
    if (browsers.edge) {
        menu.edge = base + arrow + QStringLiteral("Edge");
    }
    return menu;
}

class DetailBuilder final
{
public:
    // Customer keys are used only when extensions exist and their panel is shown. Otherwise the
    // box stays hidden and its selection is -1, whatever key the inputs selected.
    explicit DetailBuilder(const DetailInputs &in) : m_in(in)
    {
        m_view.fields = in.fields;
        m_view.portalButton = in.portalButton;
        const CustomerKeysInput *keys = in.extensions ? &in.extensions->customerKeys : nullptr;
        m_keys = keys && keys->panelShown ? keys : nullptr;
        m_view.customerBox.shown = m_keys != nullptr;
        m_view.customerBox.selectedKey = m_keys ? in.selectedCustomerKey : -1;
    }

    // always() has to run after the branch, because it reads the search fields that focusedRow or
    // emptyState may have rewritten. The view is moved out, so build is called only once per
    // builder.
    DetailView build()
    {
        if (m_in.focused) {
            focusedRow(*m_in.focused);
        } else {
            emptyState();
        }
        always();
        return std::move(m_view);
    }

private:
    // Without language packs every caption is empty rather than an error.
    QString text(TextId id) const { return m_in.packs ? m_in.packs->text(m_in.pack, id) : QString(); }

    void resetCustomerBox()
    {
        m_view.customerBox.selectedKey = -1;
        m_view.customerBox.customerColour = false;
    }

    // The first key of the part number, or the selected one when the box chose this product.
    int customerKeyFor(const ProductRecord &record) const
    {
        // The box's current selection is kept while it still points at a key of this part number.
        // Otherwise the first matching key wins. Example: keys for P1, P2, P1 with selection 2 and
        // record P1 give 2, while selection 1 gives 0.
        if (!m_keys) {
            return -1;
        }
        const auto &keys = m_keys->keys;
        const int selected = m_view.customerBox.selectedKey;
        if (selected >= 0 && std::size_t(selected) < keys.size() &&
            keys[std::size_t(selected)].partNo == record.partNo) {
            return selected;
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].partNo == record.partNo) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void focusedRow(const ProductRecord &r)
    {
        DetailView &v = m_view;
        SearchFields &f = v.fields;
        const QString &marker = r.marker;
        v.hasProduct = true;
        f.waitForEnter = false;
        if (m_in.extensionMessagesInUse) {
            v.messageText = m_in.extensionMessage;
            v.messageLink = m_in.extensionMessage.isEmpty() ? QString() : m_in.extensionMessageLink;
        }
        v.partNoLabel = displayedPartNo(r, m_in.extensions);

        // A new product, not a refill, starts from the first key of its part number instead of the
        // previous selection.
        if (m_keys && !m_in.refill) {
            resetCustomerBox();
        }
        const int key = customerKeyFor(r);
        if (key >= 0) {
            v.customerBox.selectedKey = key;
            v.customerBox.customerColour = true;
            if (marker != QLatin1String("F") && marker != QLatin1String("X")) {
                // Taken as written: the number of characters of the key's type code.
                f.editX = QString::number(m_keys->keys[std::size_t(key)].typeCode.size());
            }
        } else if (m_in.refill) {
            // On a refill with no customer key, the first field shows the record's type code and
            // the other fields start empty.
            f.editId1 = r.typeCode;
            f.editId2.clear();
            f.editX.clear();
        }

        v.quantityText = r.packingUnit;
        // A packing unit of exactly "1" stays white; any other value is highlighted.
        v.quantityBackground = r.packingUnit == QLatin1String("1") ? DetailColour::White : DetailColour::PackingUnit;
        v.actions.accessories = !r.accessoryLinks.isEmpty();
        v.typeCodeLabel = r.typeCode;
        v.designationLabel = r.designation;
        v.panelColour = DetailColour::Standard;
        f.editId2Visible = listed(m_in.lists.twoLineOrderCodes, r.partNo);
        v.searchFieldColour = DetailColour::White;
        // additionalProduct later overwrites this with its own rules.
        v.links.rules = marker == QLatin1String("O") ? DetailLinkRules::Outdated : DetailLinkRules::Catalogue;

        // Additional and outdated rows bypass standardProduct. X-length and configurable rows run
        // after it, so their panel colour replaces the standard one.
        if (marker == QLatin1String("A")) {
            additionalProduct(r);
        } else if (marker == QLatin1String("O")) {
            outdatedProduct(r);
        } else {
            standardProduct(r);
            if (marker == QLatin1String("X")) {
                xLengthProduct(r);
            } else if (marker == QLatin1String("F")) {
                configurableProduct();
            }
        }

        // The quick-delivery colour replaces any colour chosen above, including the X-length and
        // configurable ones. The third star is hidden while the configuration buttons are visible.
        if (r.rangeMark == QLatin1String("A")) {
            v.panelColour = DetailColour::QuickDelivery;
            v.starVisible = true;
        }
        v.star2Visible = v.starVisible;
        v.star3Visible = v.starVisible && !v.configurationButtonsVisible;

        // Extension labels come after the final panel colour because columns 1 to 4 take that
        // colour.
        portalButton(r);
        v.picturesShown = true;
        extensionLabels(r);

        // The title joins part number, type code, designation and the first four additional texts,
        // each followed by two blanks.
        QString title =
            v.partNoLabel + QStringLiteral(" - ") + v.typeCodeLabel + kTwoBlanks + v.designationLabel + kTwoBlanks;
        for (std::size_t k = 0; k < 4; ++k) {
            title += r.addInfo[k] + kTwoBlanks;
        }
        v.windowTitle = title;

        v.restartHistoryTimer = true;
        // Outside staff mode the online-shop basket is forced.
        v.forceOnlineShopBasket = !m_in.staffMode;

        // The hint reads "placeholder (shop):" followed by a newline and the first field, with
        // "|second" added when the second field is visible. The same text is the base of every
        // search-button menu entry.
        QString hint = text(TextId::SearchPlaceholder) + QStringLiteral(" (") + text(TextId::OnlineShop) +
                       QStringLiteral("):\n") + f.editId1;
        if (f.editId2Visible) {
            hint += QLatin1Char('|') + f.editId2;
        }
        v.searchButtonHint = hint;
        v.searchButtonMenu = menuTexts(hint, text(TextId::Copy), m_in.browsers);
    }

    void standardProduct(const ProductRecord &r)
    {
        DetailView &v = m_view;
        v.onlineCadItemEnabled = true;
        v.multiCompareEnabled = true;
        v.cadCompareEnabled = true;
        v.deliveryDateVisible = m_in.onlineServices;
        v.staffDeliveryVisible = m_in.staffMode && m_in.onlineServices;
        v.onlineSearchLabelVisible = false;
        ActionStates &a = v.actions;
        a.documentation = a.datasheet = a.cad = a.copy = a.circuitDrawing = a.basket = a.spareParts = a.userManual =
            true;
        // The reliability tool bar appears only for part numbers in the reliability-datasheet
        // list.
        v.reliabilityToolBarVisible = listed(m_in.lists.reliabilityDatasheets, r.partNo);
        v.mainToolBarVisible = true;
        v.quickDatasheetVisible = !m_in.offlineConfiguratorSelected;
    }

    void xLengthProduct(const ProductRecord &r)
    {
        DetailView &v = m_view;
        SearchFields &f = v.fields;
        v.panelColour = DetailColour::XLength;
        v.strokeCaption = QLatin1Char(' ') + text(TextId::StrokeLength) + QLatin1Char(' ');
        v.xLengthPanelVisible = true;
        // The static empty vector gives the reference something to bind to when the catalogue has
        // no X-length list.
        static const std::vector<TXLengthInfo> noRanges;
        const std::vector<TXLengthInfo> &ranges = m_in.lists.xLengths ? *m_in.lists.xLengths : noRanges;
        // Only a valid length completes the type code; the field keeps what was typed.
        v.typeCodeLabel = completeWithLength(ranges, r.partNo, r.typeCode, f.editX).value_or(r.typeCode);
        // When completion inserted text, the length field takes exactly that text. Example: "ABCD"
        // completed to "AB250CD" sets the field to "250".
        if (const auto length = insertedText(r.typeCode, v.typeCodeLabel)) {
            f.editX = *length;
        }
        // Without a check result, the range text and length colours stay nullopt, leaving those
        // controls unchanged.
        if (const auto check = CheckForXLengthMinMax(ranges, r.partNo, f.editX)) {
            v.lengthRangeText = check->rangeText;
            // Red marks a wrong length; an empty field is not wrong yet.
            const bool blank = f.editX.trimmed().isEmpty();
            v.lengthTextColour = blank ? DetailColour::Black : check->textColour;
            v.lengthBackground = blank ? DetailColour::White : check->backgroundColour;
        }
    }

    void configurableProduct()
    {
        DetailView &v = m_view;
        v.panelColour = DetailColour::Configurable;
        v.configurationButtonsVisible = true;
        v.orderIdLabelVisible = true;
        v.orderIdCaption = QStringLiteral("OrderID");
        v.orderIdHint = QString();
        v.links.manualCarriesOrderCodes = true;
    }

    void additionalProduct(const ProductRecord &r)
    {
        DetailView &v = m_view;
        // Group 0 or below uses the default legend colours and an empty description. A positive
        // group reads its colours and description at index group - 1.
        const int group = ListPresentationContext::additionalGroupOf(r);
        const AdditionalGroupColours colours =
            group > 0 ? m_in.additionalGroups[std::size_t(group - 1)] : AdditionalGroupColours{};
        const QString description = group > 0 && m_in.extensions
                                        ? m_in.extensions->additionalProducts.groupDescriptions[std::size_t(group - 1)]
                                        : QString();
        ActionStates &a = v.actions;
        a.accessories = false;
        v.panelColour = colours.font;
        v.quickDatasheetVisible = false;
        v.banner = {true, kSixBlanks + description + kSixBlanks, colours.background, colours.font};

        // Each document action is enabled only when the row carries the matching link. The
        // additional picture serves as documentation and the symbol id as the manual.
        v.links.rules = DetailLinkRules::Additional;
        a.datasheet = !r.datasheetLink.isEmpty();
        v.links.datasheet = r.datasheetLink;
        a.documentation = !r.additionalPicture.isEmpty();
        v.links.documentation = QString::fromLatin1(r.additionalPicture);
        a.userManual = !r.symbolId.isEmpty();
        v.links.manual = r.symbolId;
        if (!r.pictureId.isEmpty()) {
            v.links.onlineSearch = OnlineSearchTarget::RowLink;
            v.links.onlineSearchArgument = r.pictureId;
        } else {
            v.links.onlineSearch = OnlineSearchTarget::SupportPortalSearch;
            v.links.onlineSearchArgument = v.fields.editId1;
        }
        v.onlineSearchLabelVisible = false;

        // The staff delivery button sits beside the delivery-date button and goes with it.
        v.deliveryDateVisible = false;
        v.staffDeliveryVisible = false;
        a.cad = a.copy = a.spareParts = false;
        a.circuitDrawing = true;
        // Only staff may put these rows in the basket.
        a.basket = m_in.staffMode;
        v.reliabilityToolBarVisible = false;
        v.mainToolBarVisible = true;
        // No catalogue CAD data and no comparison data exist for these rows.
        v.onlineCadItemEnabled = false;
        v.multiCompareEnabled = false;
        v.cadCompareEnabled = false;
    }

    void outdatedProduct(const ProductRecord &r)
    {
        DetailView &v = m_view;
        v.banner = {true, kSixBlanks + text(TextId::PhasedOutBanner) + kSixBlanks, DetailColour::OutdatedBanner,
                    DetailColour::OutdatedBannerText};
        // Outdated products send the online search to the portal downloads for their part number.
        v.links.onlineSearch = OnlineSearchTarget::SupportPortalDownloads;
        v.links.onlineSearchArgument = r.partNo;
        v.quickDatasheetVisible = false;
        v.deliveryDateVisible = false;
        v.staffDeliveryVisible = false;
        v.onlineSearchLabelVisible = false;
        ActionStates &a = v.actions;
        a.documentation = a.datasheet = a.cad = a.circuitDrawing = a.spareParts = a.userManual = true;
        a.copy = false;
        a.basket = m_in.staffMode;
        v.reliabilityToolBarVisible = false;
        v.mainToolBarVisible = true;
        // The CAD item of an outdated product follows the EPLAN basket item's visibility.
        v.onlineCadItemEnabled = m_in.eplanBasketItemVisible;
        v.multiCompareEnabled = false;
        v.cadCompareEnabled = false;
    }

    void portalButton(const ProductRecord &r)
    {
        // A "ToolMarket" caption left over from the previous product is cleared first. An empty
        // caption means no image, and a listed ToolMarket part number then sets image 0 and its
        // caption. A different caption keeps its image, so the button stays visible.
        PortalButtonView &b = m_view.portalButton;
        const QString toolMarket = QStringLiteral("ToolMarket");
        if (b.caption == toolMarket) {
            b.caption.clear();
        }
        if (b.caption.isEmpty()) {
            b.image = PortalButtonView::kNoImage;
        }
        if (listed(m_in.lists.toolMarketPartNumbers, r.partNo)) {
            b.image = 0;
            b.caption = toolMarket;
        }
        b.visible = b.image != PortalButtonView::kNoImage;
    }

    void extensionLabels(const ProductRecord &r)
    {
        // Only columns 1 to 9 produce labels. A label takes its column's colour only when that
        // colour is not white and the text differs from the column's default text; otherwise it
        // takes the base colour.
        for (const ExtensionColumnInfo &column : m_in.extensionColumns) {
            if (column.column < 1 || column.column > 9) {
                continue;
            }
            ExtensionLabelView label;
            label.column = column.column;
            label.bareText = r.addInfo[std::size_t(column.column - 1)];
            label.text = column.caption + QLatin1Char(' ') + label.bareText;
            const bool ownColour = column.colour != DetailColour::White && label.bareText != column.defaultText;
            label.colour = ownColour ? column.colour : baseLabelColour(column.column);
            m_view.extensionLabels.push_back(label);
        }
    }

    // Columns 1 to 4 follow the panel colour; higher columns stay white.
    int baseLabelColour(int column) const { return column <= 4 ? m_view.panelColour : DetailColour::White; }

    void emptyState()
    {
        DetailView &v = m_view;
        SearchFields &f = v.fields;
        if (m_keys) {
            resetCustomerBox();
        }
        // All actions are off and each configured column keeps a label with empty texts in its
        // base colour.
        v.actions = ActionStates{};
        v.portalButton.visible = false;
        v.messageText = QString();
        for (const ExtensionColumnInfo &column : m_in.extensionColumns) {
            if (column.column >= 1 && column.column <= 9) {
                m_view.extensionLabels.push_back({column.column, {}, {}, baseLabelColour(column.column)});
            }
        }
        v.panelColour = DetailColour::Empty;
        v.searchFieldColour = DetailColour::Empty;
        f.editId2Visible = true;
        // Say why the panel is empty, and stop naming the product shown before.
        if (const QString searched = f.editId1.trimmed(); !searched.isEmpty()) {
            v.noMatchMessage = AppTexts::text(m_in.pack, AppText::NoProductFound).arg(searched);
        }
        v.windowTitle = QStringLiteral("Partscope");

        // Without a product the label is the way to search online, so it is shown.
        const QString label =
            AppTexts::text(m_in.pack, AppText::OnlineSearchLabel).arg(text(TextId::SearchLabel), f.editId1);
        v.onlineSearchLabelText = label;
        v.onlineSearchLabelVisible = true;
        v.links.onlineSearch = OnlineSearchTarget::SupportPortalSearch;
        v.links.onlineSearchArgument = f.editId1;
        v.searchButtonMenu = menuTexts(label, text(TextId::Copy), m_in.browsers);

        // Here the fields go on separate lines, while the product hint joins them with '|'.
        QString hint = AppTexts::text(m_in.pack, AppText::SupportPortalHint).arg(text(TextId::SearchPlaceholder)) +
                       QLatin1Char('\n') + f.editId1;
        if (f.editId2Visible) {
            hint += QLatin1Char('\n') + f.editId2;
        }
        v.searchButtonHint = hint;
    }

    void always()
    {
        DetailView &v = m_view;
        const SearchFields &f = v.fields;
        // Staff copy captions quote the fields. The match code joins the second field with '|'
        // only while it is visible.
        if (m_in.staffMode) {
            QString id1 = f.editId1;
            if (f.editId2Visible) {
                id1 += QLatin1Char('|') + f.editId2;
            }
            v.idMatchCodeCopyText = m_in.idMatchCodeCopyCaption + QStringLiteral(": '") + id1 + QLatin1Char('\'');
            v.idCodeCopyText = m_in.idCodeCopyCaption + QStringLiteral(": '") + f.editId1 + QStringLiteral("' ") +
                               f.editId2 + QLatin1Char('\'');
        }
        // A visible price customer with text replaces the country caption with the shipping date,
        // a dollar sign and that text. Without packs the caption is empty.
        if (m_in.priceCustomerBoxVisible && !m_in.priceCustomerBoxText.isEmpty()) {
            v.deliveryDateText =
                text(TextId::ShippingDate) + QStringLiteral("  💲") + m_in.priceCustomerBoxText + kTwoBlanks;
        } else {
            v.deliveryDateText = m_in.packs ? deliveryDateCaption(*m_in.packs, m_in.pack) : QString();
        }
        v.staffToolImagesVisible = m_in.staffMode;
    }

    const DetailInputs &m_in;
    const CustomerKeysInput *m_keys = nullptr;
    DetailView m_view;
};

} // namespace

DetailLists DetailLists::of(const CatalogueTables &tables)
{
    // The result points into the tables, so they must outlive any use of these lists.
    return {&tables.twoLineOrderCodes, &tables.toolMarketPartNumbers, &tables.reliabilityDatasheets, &tables.xLengths};
}

QString deliveryDateCaption(const LanguagePacks &packs, int pack)
{
    return packs.text(pack, TextId::ShippingDate) + QStringLiteral(" [") + packs.text(pack, TextId::Country) +
           QLatin1Char(']');
}

QString displayedPartNo(const ProductRecord &record, const ExtensionInputs *extensions)
{
    // Without extensions the raw part number is shown. With them, the text is what the list's
    // part-number cell shows.
    if (!extensions) {
        return record.partNo;
    }
    return cellText(record, static_cast<int>(ListColumn::PartNo), ListPresentationContext::fromInputs(*extensions));
}

DetailView computeDetailView(const DetailInputs &inputs)
{
    return DetailBuilder(inputs).build();
}

} // namespace partscope
