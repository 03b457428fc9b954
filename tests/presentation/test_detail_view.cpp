/*
 * Checks computeDetailView, which turns a DetailInputs bundle into the DetailView a detail panel
 * shows. The bundle holds the focused product, the packs, the lookup lists, the extension data and
 * the current search fields. initTestCase loads both table groups, builds the packs and builds a
 * ProductList that includes outdated products, so the lookups below can reach phased-out records.
 * findProduct scans catalogue rows in table order and findRecord scans the list in display order.
 * Both copy each hit into m_found, so the pointer they return stays valid while a DetailInputs
 * refers to it. inputsFor fills the shared defaults, and each test then changes only the inputs it
 * is about.
 */
#include "catalogue/catalogue_tables.h"
#include "catalogue/product_list.h"
#include "catalogue/resource_source.h"
#include "extensions/extension_inputs.h"
#include "language/language_packs.h"
#include "presentation/detail_view.h"

#include <QTest>

#include <deque>
#include <functional>

using namespace partscope;

class TestDetailView final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void quantityField_data();
    void quantityField();
    void outdatedProduct();
    void configurableQuickDeliveryProduct();
    void portalButtonFollowsToolMarketList();
    void emptyState();
    void emptyStateInThePacksLanguage_data();
    void emptyStateInThePacksLanguage();
    void xLengthProduct_data();
    void xLengthProduct();
    void secondSearchField_data();
    void secondSearchField();
    void windowTitleAndHint();
    void refillWritesSearchFields();
    void customerKeySelectsBox();
    void additionalProduct();
    void extensionLabelColours_data();
    void extensionLabelColours();
    void germanPackTexts();

private:
    // First catalogue row (in table order) that the predicate accepts, as the list built it.
    const ProductRecord *findProduct(const std::function<bool(RowIndex)> &accept) const;
    // Like findProduct, but tests the records the list builds, in the list's display order.
    const ProductRecord *findRecord(const std::function<bool(const ProductRecord &)> &accept) const;
    // Default inputs for a view of record, or of no product when it is null.
    DetailInputs inputsFor(const ProductRecord *record) const;
    // Records found for a test: the list makes catalogue records on request, so they are kept here.
    mutable std::deque<ProductRecord> m_found;
    // A raw pack line by index, from pack 10 by default. germanPackTexts compares these lines
    // against the view's texts.
    QString text(int index, int pack = 10) const { return m_packs->line(pack, index); }

    std::unique_ptr<EmbeddedResources> m_resources;
    std::unique_ptr<CatalogueTables> m_tables;
    std::unique_ptr<LanguagePacks> m_packs;
    // Built once in initTestCase; findByPartNo, record() and displayOrder() read it afterwards.
    ProductList m_list;
    ExtensionInputs m_extensions;
};

void TestDetailView::initTestCase()
{
    m_resources = std::make_unique<EmbeddedResources>();
    m_tables = std::make_unique<CatalogueTables>(*m_resources);
    m_tables->loadCreationGroup();
    // Both table groups are loaded before the packs and the list are built from the tables.
    m_tables->loadActivationGroup();
    m_packs = std::make_unique<LanguagePacks>(m_tables->programStrings);
    ProductListOptions options;
    // Phased-out products are kept in the list, so the tests that look for a record marked "O" can
    // find one.
    options.outdatedProducts = true;
    m_list.build(*m_tables, options, m_extensions);
}

const ProductRecord *TestDetailView::findProduct(const std::function<bool(RowIndex)> &accept) const
{
    // Rows run from 1 up to and including productCount. A row whose part number the list does not
    // return is skipped and the scan goes on.
    for (RowIndex r = 1; r <= m_tables->products.productCount(); ++r) {
        if (accept(r)) {
            if (const auto record = m_list.findByPartNo(m_tables->products.value(ProductColumn::PartNo, r))) {
                return &m_found.emplace_back(*record);
            }
        }
    }
    return nullptr;
}

const ProductRecord *TestDetailView::findRecord(const std::function<bool(const ProductRecord &)> &accept) const
{
    for (const int id : m_list.displayOrder()) {
        // record() returns a value, so the copy is moved into m_found before its address is
        // returned.
        if (ProductRecord record = m_list.record(id); accept(record)) {
            return &m_found.emplace_back(std::move(record));
        }
    }
    return nullptr;
}

DetailInputs TestDetailView::inputsFor(const ProductRecord *record) const
{
    DetailInputs in;
    in.focused = record;
    in.packs = m_packs.get();
    in.pack = 10;
    // Every test starts in pack 10 with the catalogue's lists and the shared extensions.
    in.lists = DetailLists::of(*m_tables);
    in.extensions = &m_extensions;
    if (record) {
        // The first search field starts as the record's type code, as if it had been typed; with
        // no record it stays empty.
        in.fields.editId1 = record->typeCode;
    }
    return in;
}

void TestDetailView::quantityField_data()
{
    QTest::addColumn<QString>("packingUnit");
    QTest::addColumn<int>("background");
    // Packing unit 10 expects a different quantity background from unit 1; the rows compare raw
    // colour numbers.
    QTest::newRow("10") << QStringLiteral("10") << 15985663;
    QTest::newRow("1") << QStringLiteral("1") << 16777215;
}

void TestDetailView::quantityField()
{
    QFETCH(QString, packingUnit);
    QFETCH(int, background);
    const ProductRecord *record = findProduct([&](RowIndex r) {
        // Picks the first row with the wanted packing unit and an empty Btn value.
        return m_tables->products.value(ProductColumn::PackingUnit, r) == packingUnit &&
               m_tables->products.value(ProductColumn::Btn, r).isEmpty();
    });
    QVERIFY(record);
    const DetailView view = computeDetailView(inputsFor(record));
    QCOMPARE(view.quantityText, std::optional(packingUnit));
    QCOMPARE(view.quantityBackground, std::optional(background));
    QCOMPARE(view.partNoLabel, record->partNo);
    QCOMPARE(view.typeCodeLabel, record->typeCode);
    QCOMPARE(view.designationLabel, record->designation);
}

void TestDetailView::outdatedProduct()
{
    // A record marked "O" gives the phased-out case.
    const ProductRecord *record = findRecord([](const ProductRecord &r) { return r.marker == QLatin1String("O"); });
    QVERIFY(record);
    DetailInputs in = inputsFor(record);
    const DetailView view = computeDetailView(in);
    QVERIFY(view.banner.visible);
    // The banner text is padded with six spaces on each side.
    QCOMPARE(view.banner.text, QStringLiteral("      Phased-out - click here for alternatives      "));
    QCOMPARE(view.banner.background, 1638608);
    QCOMPARE(view.banner.textColour, 15985663);
    // Copy and basket are off while documentation, CAD and spare parts stay on, as outdatedActions
    // in the menu test assumes.
    QVERIFY(!view.actions.copy);
    QVERIFY(view.actions.documentation && view.actions.cad && view.actions.spareParts);
    QVERIFY(!view.actions.basket);
    QVERIFY(!view.quickDatasheetVisible && !view.deliveryDateVisible && !view.multiCompareEnabled);
    QCOMPARE(view.panelColour, 15987699);
    QCOMPARE(view.links.rules, DetailLinkRules::Outdated);
    // The online search of a phased-out product goes to the support portal's downloads, using the
    // part number.
    QCOMPARE(view.links.onlineSearch, OnlineSearchTarget::SupportPortalDownloads);
    QCOMPARE(view.links.onlineSearchArgument, record->partNo);

    // Staff mode, with eplanBasketItemVisible set, turns the basket back on and enables online
    // CAD, while staff delivery stays hidden.
    in.staffMode = true;
    in.eplanBasketItemVisible = true;
    const DetailView staff = computeDetailView(in);
    QVERIFY(staff.actions.basket);
    QVERIFY(staff.onlineCadItemEnabled);
    QVERIFY(!staff.staffDeliveryVisible);
}

void TestDetailView::configurableQuickDeliveryProduct()
{
    // No quick-delivery list of the catalogue names a configurable product, so one is marked here.
    const ProductRecord *found = findRecord([](const ProductRecord &r) { return r.marker == QLatin1String("F"); });
    QVERIFY(found);
    ProductRecord record = *found;
    // Setting rangeMark to "A" on a copy gives the quick-delivery look; the list's own record
    // stays unchanged.
    record.rangeMark = QStringLiteral("A");
    const DetailView view = computeDetailView(inputsFor(&record));
    QCOMPARE(view.panelColour, 16578802);
    // Two stars show, and the third stays hidden while the configuration buttons are visible.
    QVERIFY(view.starVisible && view.star2Visible);
    QVERIFY(!view.star3Visible);
    QVERIFY(view.configurationButtonsVisible && view.orderIdLabelVisible);
    QCOMPARE(view.orderIdCaption, std::optional(QStringLiteral("OrderID")));
    QVERIFY(view.links.manualCarriesOrderCodes);

    // Without configuration buttons the third stopwatch label shows.
    const ProductRecord *plain =
        findRecord([](const ProductRecord &r) { return r.marker.isEmpty() && r.rangeMark == QLatin1String("A"); });
    QVERIFY(plain);
    const DetailView plainView = computeDetailView(inputsFor(plain));
    QCOMPARE(plainView.panelColour, 16578802);
    QVERIFY(plainView.star3Visible && !plainView.configurationButtonsVisible);

    // The unmodified record gives another panel colour, so the rangeMark alone changes it.
    QCOMPARE(computeDetailView(inputsFor(found)).panelColour, 16252912);
}

void TestDetailView::portalButtonFollowsToolMarketList()
{
    // One product on the tool market list and one off it are needed, to see the button appear and
    // then go.
    const LookupList &toolMarket = m_tables->toolMarketPartNumbers;
    const ProductRecord *listed = findProduct(
        [&](RowIndex r) { return toolMarket.contains(m_tables->products.value(ProductColumn::PartNo, r)); });
    const ProductRecord *other = findProduct(
        [&](RowIndex r) { return !toolMarket.contains(m_tables->products.value(ProductColumn::PartNo, r)); });
    QVERIFY(listed && other);

    DetailInputs in = inputsFor(listed);
    const DetailView first = computeDetailView(in);
    // A listed part shows the ToolMarket button with image 0, visible.
    QCOMPARE(first.portalButton, (PortalButtonView{QStringLiteral("ToolMarket"), 0, true}));

    in = inputsFor(other);
    // Carrying that button on to a product not on the list hides it, clears its caption and resets
    // the image to kNoImage.
    in.portalButton = first.portalButton;
    const DetailView next = computeDetailView(in);
    QVERIFY(!next.portalButton.visible);
    QVERIFY(next.portalButton.caption.isEmpty());
    QCOMPARE(next.portalButton.image, PortalButtonView::kNoImage);

    // An order ID's web tool offered by the search stays.
    in.portalButton = {QStringLiteral("C12345678"), 1, true};
    // A button with another caption passes through unchanged.
    QCOMPARE(computeDetailView(in).portalButton, in.portalButton);
}

void TestDetailView::emptyStateInThePacksLanguage_data()
{
    QTest::addColumn<int>("pack");
    QTest::addColumn<QString>("online");
    QTest::addColumn<QString>("portal");
    // Each row gives the pack's word for online and its portal caption with that language's own
    // punctuation.
    QTest::newRow("German") << 4 << QStringLiteral("< online") << QStringLiteral(" (Support-Portal):\n");
    QTest::newRow("French") << 28 << QStringLiteral("< en ligne") << QStringLiteral(" (Portail d’assistance) :\n");
    QTest::newRow("Japanese") << 38 << QStringLiteral("< オンライン") << QStringLiteral("（サポートポータル）：\n");
}

// Without a product, the way to search online speaks the pack's language, the code kept whole.
void TestDetailView::emptyStateInThePacksLanguage()
{
    QFETCH(int, pack);
    QFETCH(QString, online);
    QFETCH(QString, portal);
    DetailInputs in = inputsFor(nullptr);
    in.pack = pack;
    // The typed code contains "%1", which the label must show literally rather than have replaced
    // while it is formatted.
    in.fields.editId1 = QStringLiteral("XYZ-%1");
    const DetailView view = computeDetailView(in);
    const QString label = view.onlineSearchLabelText.value_or(QString());
    // Only the start of the label and of the hint is compared: search text, code, then the pack's
    // online word.
    QVERIFY2(label.startsWith(m_packs->text(pack, TextId::SearchLabel) + QStringLiteral(" >XYZ-%1") + online),
             qPrintable(label));
    QVERIFY2(view.searchButtonHint.startsWith(m_packs->text(pack, TextId::SearchPlaceholder) + portal +
                                              QStringLiteral("XYZ-%1")),
             qPrintable(view.searchButtonHint));
}

void TestDetailView::emptyState()
{
    // With no product, the view turns to a search for the typed text.
    DetailInputs in = inputsFor(nullptr);
    in.fields.editId1 = QStringLiteral("XYZ-99");
    in.fields.editId2 = QStringLiteral("B2");
    // The second field is hidden on input but shown on output, and its text joins the hint on its
    // own line.
    in.fields.editId2Visible = false;
    // A ToolMarket button left from a previous product must be hidden.
    in.portalButton = {QStringLiteral("ToolMarket"), 0, true};
    const DetailView view = computeDetailView(in);
    QVERIFY(!view.hasProduct);
    QCOMPARE(view.searchButtonHint, QStringLiteral("Search (Support Portal):\nXYZ-99\nB2"));
    QCOMPARE(view.onlineSearchLabelText, std::optional(QStringLiteral("Search >XYZ-99< Online")));
    QCOMPARE(view.searchButtonMenu.copy, QStringLiteral("Search >XYZ-99< Online -> Copy"));
    QCOMPARE(view.links.onlineSearch, OnlineSearchTarget::SupportPortalSearch);
    QCOMPARE(view.links.onlineSearchArgument, QStringLiteral("XYZ-99"));
    QCOMPARE(view.panelColour, 15985663);
    QCOMPARE(view.searchFieldColour, 15985663);
    QVERIFY(view.fields.editId2Visible);
    QVERIFY(!view.portalButton.visible && !view.mainToolBarVisible && !view.quickDatasheetVisible);
    QVERIFY(!view.actions.documentation && !view.actions.copy && !view.actions.spareParts);
    QVERIFY(view.partNoLabel.isEmpty() && view.typeCodeLabel.isEmpty() && view.designationLabel.isEmpty());
    // The panel says what was not found, and the title no longer names the product before.
    QCOMPARE(view.noMatchMessage, QStringLiteral("No product found for “XYZ-99”"));
    QCOMPARE(view.windowTitle, std::optional(QStringLiteral("Partscope")));
    // The message text is set to an empty string rather than left unset.
    QCOMPARE(view.messageText, std::optional(QString()));
}

void TestDetailView::xLengthProduct_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("typeCodeLabel");
    QTest::addColumn<int>("lengthBackground");
    // Only a length within the range completes the type code; red marks a wrong one, not an
    // empty field.
    QTest::newRow("80") << QStringLiteral("80") << QStringLiteral("GRIF-25-80-PPV-A") << 16777215;
    // 0 and 8080 lie outside the range, so the type code keeps four blanks and the field takes the
    // marking colour.
    QTest::newRow("0") << QStringLiteral("0") << QStringLiteral("GRIF-25-    -PPV-A") << 1638608;
    QTest::newRow("above the range") << QStringLiteral("8080") << QStringLiteral("GRIF-25-    -PPV-A") << 1638608;
    QTest::newRow("not a number") << QStringLiteral("abc") << QStringLiteral("GRIF-25-    -PPV-A") << 1638608;
    QTest::newRow("nothing typed") << QString() << QStringLiteral("GRIF-25-    -PPV-A") << 16777215;
}

void TestDetailView::xLengthProduct()
{
    QFETCH(QString, length);
    QFETCH(QString, typeCodeLabel);
    QFETCH(int, lengthBackground);
    const ProductRecord *record =
        findRecord([](const ProductRecord &r) { return r.typeCode == u"GRIF-25-    -PPV-A"; });
    QVERIFY(record);
    QCOMPARE(record->marker, QStringLiteral("X"));
    // The expected range text comes from this part's xLengths entry: a space, the minimum, "..",
    // the maximum and the unit.
    const auto range = std::find_if(m_tables->xLengths.begin(), m_tables->xLengths.end(),
                                    [&](const TXLengthInfo &x) { return x.partNo == record->partNo; });
    QVERIFY(range != m_tables->xLengths.end());

    DetailInputs in = inputsFor(record);
    in.fields.editX = length;
    const DetailView view = computeDetailView(in);
    QCOMPARE(view.strokeCaption, std::optional(QStringLiteral(" Stroke length ")));
    QVERIFY(view.xLengthPanelVisible);
    QCOMPARE(view.typeCodeLabel, typeCodeLabel);
    QCOMPARE(view.fields.editX, length);
    QCOMPARE(view.lengthRangeText,
             std::optional(QLatin1Char(' ') + range->minimum + QStringLiteral("..") + range->maximum + range->unit));
    QCOMPARE(view.lengthBackground, std::optional(lengthBackground));
    // A quick-delivery rangeMark "A" overrides the x-length panel colour.
    QCOMPARE(view.panelColour, record->rangeMark == QLatin1String("A") ? 16578802 : 15792127);
    // The title begins with the part number, " - ", the completed type code and two spaces.
    QVERIFY(
        view.windowTitle->startsWith(record->partNo + QStringLiteral(" - ") + typeCodeLabel + QStringLiteral("  ")));
}

void TestDetailView::secondSearchField_data()
{
    QTest::addColumn<bool>("twoLine");
    QTest::newRow("two-line order code") << true;
    QTest::newRow("one-line order code") << false;
}

void TestDetailView::secondSearchField()
{
    QFETCH(bool, twoLine);
    const LookupList &twoLines = m_tables->twoLineOrderCodes;
    // Picks a product whose membership in twoLineOrderCodes equals the row's flag.
    const ProductRecord *record = findProduct(
        [&](RowIndex r) { return twoLines.contains(m_tables->products.value(ProductColumn::PartNo, r)) == twoLine; });
    QVERIFY(record);
    DetailInputs in = inputsFor(record);
    in.fields.editId2 = QStringLiteral("L2");
    // Visibility is given the opposite of the expected value, so the view must derive it from the
    // list rather than carry it over.
    in.fields.editId2Visible = !twoLine;
    const DetailView view = computeDetailView(in);
    QCOMPARE(view.fields.editId2Visible, twoLine);
    QCOMPARE(view.searchFieldColour, 16777215);
    // For a two-line code, the second field is appended to the hint after "|".
    QCOMPARE(view.searchButtonHint.endsWith(QStringLiteral("|L2")), twoLine);
}

void TestDetailView::windowTitleAndHint()
{
    const ProductRecord *found =
        findProduct([&](RowIndex r) { return m_tables->products.value(ProductColumn::PartNo, r) == u"8100554"; });
    QVERIFY(found);
    ProductRecord record = *found;
    record.addInfo.set(0, QStringLiteral("i1"));
    record.addInfo.set(2, QStringLiteral("i3"));
    DetailInputs in = inputsFor(&record);
    in.fields.editId1 = QStringLiteral("RMKW-GF-10");
    // Only Firefox is on, so the Chrome menu text stays empty while the Outlook one is still
    // built.
    in.browsers.firefox = true;
    const DetailView view = computeDetailView(in);
    QCOMPARE(view.windowTitle,
             std::optional(QStringLiteral("8100554 - RMKW-GF-10-10-P-A  Compact cylinder  i1    i3    ")));
    QCOMPARE(view.searchButtonHint, QStringLiteral("Search (Online Shop):\nRMKW-GF-10"));
    QCOMPARE(view.searchButtonMenu.outlook, QStringLiteral("Search (Online Shop):\nRMKW-GF-10 -> Outlook"));
    QCOMPARE(view.searchButtonMenu.firefox, QStringLiteral("Search (Online Shop):\nRMKW-GF-10 -> Firefox"));
    QVERIFY(view.searchButtonMenu.chrome.isEmpty());
    QCOMPARE(view.deliveryDateText, QStringLiteral("Shipping date [United Kingdom]"));
    QVERIFY(view.restartHistoryTimer && view.forceOnlineShopBasket);

    // Staff mode with the price customer box puts the customer text into the delivery text in
    // place of the country. It also stops forcing the online shop basket.
    in.staffMode = true;
    in.priceCustomerBoxVisible = true;
    in.priceCustomerBoxText = QStringLiteral("Acme DE 12345678");
    in.idMatchCodeCopyCaption = QStringLiteral("ID-1 match code");
    const DetailView staff = computeDetailView(in);
    QCOMPARE(staff.deliveryDateText, QStringLiteral("Shipping date  💲Acme DE 12345678  "));
    QCOMPARE(staff.idMatchCodeCopyText, QStringLiteral("ID-1 match code: 'RMKW-GF-10'"));
    QVERIFY(!staff.forceOnlineShopBasket && staff.staffDeliveryVisible && staff.staffToolImagesVisible);
}

void TestDetailView::refillWritesSearchFields()
{
    const ProductRecord *record = findRecord([](const ProductRecord &r) { return r.marker.isEmpty(); });
    QVERIFY(record);
    DetailInputs in = inputsFor(record);
    // With refill set, the typed fields give way to the record's type code, the second and X
    // fields are cleared and waitForEnter is off. Without refill, the typed text is kept.
    in.fields = {QStringLiteral("typed"), QStringLiteral("second"), QStringLiteral("12"), true, true};
    in.refill = true;
    DetailView view = computeDetailView(in);
    QCOMPARE(view.fields.editId1, record->typeCode);
    QVERIFY(view.fields.editId2.isEmpty() && view.fields.editX.isEmpty());
    QVERIFY(!view.fields.waitForEnter);

    in.refill = false;
    view = computeDetailView(in);
    QCOMPARE(view.fields.editId1, QStringLiteral("typed"));
    QCOMPARE(view.fields.editX, QStringLiteral("12"));
}

void TestDetailView::customerKeySelectsBox()
{
    const ProductRecord *record = findRecord([](const ProductRecord &r) { return r.marker.isEmpty(); });
    QVERIFY(record);
    // A local ExtensionInputs replaces the shared one for this test only.
    ExtensionInputs extensions;
    extensions.customerKeys.panelShown = true;
    CustomerKey other;
    other.partNo = QStringLiteral("1");
    CustomerKey own;
    own.partNo = record->partNo;
    own.typeCode = QStringLiteral("CUST-7");
    // The record's own key sits second, at index 1, behind a key for another part.
    extensions.customerKeys.keys = {other, own};

    DetailInputs in = inputsFor(record);
    in.extensions = &extensions;
    in.selectedCustomerKey = 0;
    in.refill = true;
    in.fields.editId1 = QStringLiteral("typed");
    const DetailView view = computeDetailView(in);
    // The key matching the part number is selected, and the fields come from it rather than from
    // refill, giving editX "6".
    QCOMPARE(view.customerBox.selectedKey, 1);
    QVERIFY(view.customerBox.customerColour);
    QCOMPARE(view.fields.editId1, QStringLiteral("typed")); // a key applies: no refill
    QCOMPARE(view.fields.editX, QStringLiteral("6"));

    // With no matching key, refill applies again and the box keeps selection 0. Without refill,
    // the selection becomes -1.
    extensions.customerKeys.keys = {other};
    const DetailView none = computeDetailView(in);
    QCOMPARE(none.customerBox.selectedKey, 0); // refill keeps the box's selection
    QCOMPARE(none.fields.editId1, record->typeCode);
    in.refill = false;
    QCOMPARE(computeDetailView(in).customerBox.selectedKey, -1);
}

void TestDetailView::additionalProduct()
{
    ExtensionInputs extensions;
    extensions.additionalProducts.groupDescriptions[1] = QStringLiteral("Own valves");
    // A product with no catalogue row, described only by these fields and by group 1's extension
    // data.
    ProductRecord record;
    record.partNo = QStringLiteral("-77");
    record.typeCode = QStringLiteral("OWN-1");
    record.marker = QStringLiteral("A");
    record.rangeMark = QStringLiteral("Z");
    record.treeNodes[0] = 9001;
    record.datasheetLink = QStringLiteral("https://example.com/ds.pdf");
    record.accessoryLinks = QStringLiteral("3");

    DetailInputs in = inputsFor(&record);
    in.extensions = &extensions;
    // The first colour of group 1 is the banner background; the second is both the panel colour
    // and the banner text colour.
    in.additionalGroups[1] = {0x112233, 0x445566};
    const DetailView view = computeDetailView(in);
    QCOMPARE(view.partNoLabel, QStringLiteral("Own valves"));
    QCOMPARE(view.panelColour, 0x445566);
    QCOMPARE(view.banner.text, QStringLiteral("      Own valves      "));
    QCOMPARE(view.banner.background, 0x112233);
    QCOMPARE(view.banner.textColour, 0x445566);
    // The record's own datasheet link is the only document offered.
    QVERIFY(view.actions.datasheet && !view.actions.documentation && !view.actions.userManual);
    QCOMPARE(view.links.datasheet, record.datasheetLink);
    QVERIFY(!view.actions.accessories && !view.actions.copy && view.actions.circuitDrawing);
    QVERIFY(!view.quickDatasheetVisible && !view.deliveryDateVisible && view.mainToolBarVisible);
    // The online search falls back to the support portal, using the type code.
    QCOMPARE(view.links.onlineSearch, OnlineSearchTarget::SupportPortalSearch);
    QCOMPARE(view.links.onlineSearchArgument, QStringLiteral("OWN-1"));
}

void TestDetailView::extensionLabelColours_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("rangeMark");
    // Column k of ownColours is the colour given to extension column k, for columns 0 to 10.
    QTest::addColumn<QList<int>>("ownColours"); // of the columns 0 to 10; white is none
    QTest::addColumn<QString>("text");          // the product's text in every column; "-" is the default
    QTest::addColumn<QList<int>>("expected");   // label colours of the columns 1 to 9

    const int standard = 15987699;
    const int xLength = 15792127;
    const int quick = 16578802;
    const int white = 16777215;
    // White in every column means no column has an own colour.
    const QList<int> none(11, white);
    QList<int> own;
    for (int k = 0; k <= 10; ++k) {
        own.append(0x101000 + k);
    }
    QList<int> twoAndSeven = none;
    twoAndSeven[2] = own[2];
    twoAndSeven[7] = own[7];
    // Without own colours, columns 1 to 4 take the panel colour and columns 5 to 9 stay white.
    auto panelThenWhite = [white](int panel) { return QList<int>(4, panel) + QList<int>(5, white); };

    const QString yes = QStringLiteral("yes");
    const QString x = QStringLiteral("X");
    const QString a = QStringLiteral("A");
    QTest::newRow("standard") << QString() << QStringLiteral("W") << none << yes << panelThenWhite(standard);
    QTest::newRow("x-length") << x << x << none << yes << panelThenWhite(xLength);
    QTest::newRow("quick delivery") << QString() << a << none << yes << panelThenWhite(quick);
    QTest::newRow("x-length, quick delivery") << x << a << none << yes << panelThenWhite(quick);
    QTest::newRow("standard, own colours") << QString() << QStringLiteral("W") << own << yes << own.mid(1, 9);
    QTest::newRow("x-length, own colours") << x << x << own << yes << own.mid(1, 9);
    QTest::newRow("quick delivery, own colours") << QString() << a << own << yes << own.mid(1, 9);
    // A text equal to the column default "-" keeps the default colours despite own colours, while
    // an empty text still takes them.
    QTest::newRow("own colours, default text") << QString() << a << own << QStringLiteral("-") << panelThenWhite(quick);
    QTest::newRow("own colours, empty text") << x << x << own << QString() << own.mid(1, 9);
    // Own colours apply per column; the others keep the default for their position.
    QTest::newRow("own colours of columns 2 and 7")
        << x << x << twoAndSeven << yes
        << QList<int>{xLength, own[2], xLength, xLength, white, white, own[7], white, white};
}

void TestDetailView::extensionLabelColours()
{
    QFETCH(QString, marker);
    QFETCH(QString, rangeMark);
    QFETCH(QList<int>, ownColours);
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    ProductRecord record;
    record.partNo = QStringLiteral("7300001");
    record.typeCode = QStringLiteral("OWN-1");
    record.marker = marker;
    record.rangeMark = rangeMark;
    DetailInputs in = inputsFor(&record);
    // Columns 0 to 10 are offered with the default text "-", but only columns 1 to 9 receive
    // product text, in addInfo slots 0 to 8.
    for (int k = 0; k <= 10; ++k) {
        if (k >= 1 && k <= 9) {
            record.addInfo.set(std::size_t(k - 1), text);
        }
        in.extensionColumns.push_back({k, QStringLiteral("Info%1").arg(k), ownColours[k], QStringLiteral("-")});
    }

    const DetailView view = computeDetailView(in);
    QList<int> columns;
    QList<int> colours;
    for (const ExtensionLabelView &label : view.extensionLabels) {
        columns.append(label.column);
        colours.append(label.colour);
        QCOMPARE(label.bareText, text);
        // Each label reads the column name, a space, then the product text.
        QCOMPARE(label.text, QStringLiteral("Info%1 ").arg(label.column) + text);
    }
    QCOMPARE(columns, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})); // columns 0 and 10 give no label
    QCOMPARE(colours, expected);
}

void TestDetailView::germanPackTexts()
{
    const ProductRecord *record = findRecord([](const ProductRecord &r) { return r.marker == QLatin1String("O"); });
    QVERIFY(record);
    DetailInputs in = inputsFor(record);
    in.pack = 4;
    const DetailView view = computeDetailView(in);
    // Checks first that pack 4 differs from pack 10 here, so the comparisons below cannot pass on
    // identical texts.
    QVERIFY(text(176, 4) != text(176));
    QCOMPARE(view.banner.text, QStringLiteral("      ") + text(176, 4) + QStringLiteral("      "));
    QCOMPARE(view.deliveryDateText, text(117, 4) + QStringLiteral(" [") + text(202, 4) + QLatin1Char(']'));
    QVERIFY(!view.deliveryDateText.contains(QStringLiteral("Shipping")));
    QVERIFY(view.searchButtonHint.startsWith(text(27, 4) + QStringLiteral(" (") + text(74, 4) + QStringLiteral("):")));
}

QTEST_GUILESS_MAIN(TestDetailView)
#include "test_detail_view.moc"
