/*
 * Checks the pure functions behind the product list: cell background, text, alignment and
 * decoration for a ProductRecord in a given column under a ListPresentationContext, plus column
 * captions, visual column order, the multi-selection panel and its action limits, and the
 * decisions taken on key presses, wheel turns and clicks. The row, heading and additional helpers
 * build records, and customerContext builds a context from ExtensionInputs with two customer keys
 * and one described additional group. The catalogue tables and language packs are loaded once in
 * initTestCase and used by the caption and legend tests.
 */
#include "catalogue/catalogue_tables.h"
#include "catalogue/product_record.h"
#include "catalogue/resource_source.h"
#include "extensions/extension_inputs.h"
#include "language/language_packs.h"
#include "presentation/list_presentation.h"

#include <QTest>

using namespace partscope;

Q_DECLARE_METATYPE(partscope::ProductRecord)

namespace {

// Pack indices for columnCaptions and stopwatchTexts. The caption test expects English texts from
// 10 and different, non-empty texts from 4.
constexpr int kEnglishPack = 10;
constexpr int kGermanPack = 4;
constexpr int kUsPack = 17;

// A null rangeMark ({}) copies the marker, so row("3", "A-3", "F", {}) has both marker and range
// mark "F". Left out, rangeMark defaults to "W". The designation "Cylinder <partNo>" shows up in
// the multi-selection lines.
ProductRecord row(const QString &partNo, const QString &typeCode, const QString &marker = {},
                  const QString &rangeMark = QStringLiteral("W"))
{
    ProductRecord r;
    r.partNo = partNo;
    r.typeCode = typeCode;
    r.designation = QStringLiteral("Cylinder ") + partNo;
    r.marker = marker;
    r.rangeMark = rangeMark.isNull() ? marker : rangeMark;
    return r;
}

// A group heading carries its text in typeCode and no part number.
ProductRecord heading(const QString &text)
{
    ProductRecord r;
    r.typeCode = text;
    r.isGroupHeader = true;
    return r;
}

// A context with customer keys on part number 100 (plain) and 200 (configurable, key type "K-200").
ListPresentationContext customerContext()
{
    // Key "200" has typeCode "K-200" and secondCode "S". The tests expect only a row whose type
    // code is "K-200 | S" to count as that key's row.
    ExtensionInputs inputs;
    inputs.customerKeys.panelShown = true;
    inputs.customerKeys.showFastType = true;
    CustomerKey plain;
    plain.customerNumber = QStringLiteral("C-100");
    plain.partNo = QStringLiteral("100");
    CustomerKey typed;
    typed.customerNumber = QStringLiteral("C-200");
    typed.partNo = QStringLiteral("200");
    typed.typeCode = QStringLiteral("K-200");
    typed.secondCode = QStringLiteral("S");
    inputs.customerKeys.keys = {plain, typed};
    inputs.additionalProducts.present = true;
    inputs.additionalProducts.groupDescriptions[2] = QStringLiteral("Own parts");
    ListPresentationContext context = ListPresentationContext::fromInputs(inputs);
    // Colours are set after fromInputs so the tests can compare against these exact values.
    context.customerColour = 0x00CCDDEE;
    context.customerMarkColour = 0x00112233;
    context.additionalGroups[2].background = 0x00445566;
    context.additionalGroups[2].font = 0x00778899;
    return context;
}

// treeNodes[0] becomes 8999 + group, so group 3 gives 9002. The tests expect group 3 to use
// additionalGroups[2] and groupDescriptions[2].
ProductRecord additional(const QString &partNo, int group, const QString &bnnId)
{
    ProductRecord r = row(partNo, QStringLiteral("OWN-1"), QStringLiteral("A"), QStringLiteral("Z"));
    r.treeNodes[0] = static_cast<std::int16_t>(8999 + group);
    r.bnnId = bnnId;
    return r;
}

} // namespace

class TestListPresentation final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void backgroundRulesApplyInOrder_data();
    void backgroundRulesApplyInOrder();
    void extensionColumnColour();
    void partNumberColumnText();
    void extensionTexts();
    void captionsFollowThePack();
    void visualColumnOrder_data();
    void visualColumnOrder();
    void typeColumnDecorations();
    void multiSelectionListsNineteenRows();
    void multiSelectionActionLimits_data();
    void multiSelectionActionLimits();
    void rowCounter();
    void stopwatchLegendDependsOnCountry();
    void keyDecisions_data();
    void keyDecisions();
    void clickDecisions();

private:
    // Built once in initTestCase and kept for every test. The packs are built from the tables'
    // program strings, so the tables must exist and be loaded first.
    std::unique_ptr<EmbeddedResources> m_resources;
    std::unique_ptr<CatalogueTables> m_tables;
    std::unique_ptr<LanguagePacks> m_packs;
};

void TestListPresentation::initTestCase()
{
    m_resources = std::make_unique<EmbeddedResources>();
    m_tables = std::make_unique<CatalogueTables>(*m_resources);
    m_tables->loadCreationGroup();
    m_packs = std::make_unique<LanguagePacks>(m_tables->programStrings);
}

void TestListPresentation::backgroundRulesApplyInOrder_data()
{
    QTest::addColumn<ProductRecord>("record");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("colour");

    const QString w = QStringLiteral("W");
    // Column 3 rows check the row background rules and their precedence. The "mark:" rows check
    // column 0, where the order differs.
    QTest::newRow("catalogue row is white")
        << row(QStringLiteral("1"), QStringLiteral("A-1")) << 3 << ListColour::White;
    QTest::newRow("outdated") << row(QStringLiteral("2"), QStringLiteral("A-2"), QStringLiteral("O"),
                                     QStringLiteral("Y"))
                              << 3 << 15985663;
    QTest::newRow("configurable") << row(QStringLiteral("3"), QStringLiteral("A-3"), QStringLiteral("F"), {}) << 3
                                  << 16252912;
    QTest::newRow("X-length") << row(QStringLiteral("4"), QStringLiteral("A-4"), QStringLiteral("X"), {}) << 3
                              << 15792127;
    // Range mark "A" gives the same value as the quick-delivery mark, and here it beats the
    // configurable marker "F". In column 0, "F" wins over "A" instead.
    QTest::newRow("quick delivery overrides configurable")
        << row(QStringLiteral("5"), QStringLiteral("A-5"), QStringLiteral("F"), QStringLiteral("A")) << 3 << 16578802;
    QTest::newRow("customer key colours a plain row")
        << row(QStringLiteral("100"), QStringLiteral("A-100")) << 3 << 0x00CCDDEE;
    // Part number 100 matches the plain customer key, and customerColour wins even over quick
    // delivery.
    QTest::newRow("customer key overrides quick delivery")
        << row(QStringLiteral("100"), QStringLiteral("A-100"), {}, QStringLiteral("A")) << 3 << 0x00CCDDEE;
    // Key 200 needs the type code "K-200 | S". "A-200" does not match, so the configurable colour
    // stays.
    QTest::newRow("configurable row with another type code keeps its colour")
        << row(QStringLiteral("200"), QStringLiteral("A-200"), QStringLiteral("F"), {}) << 3 << 16252912;
    QTest::newRow("configurable row with the key's type code")
        << row(QStringLiteral("200"), QStringLiteral("K-200 | S"), QStringLiteral("F"), {}) << 3 << 0x00CCDDEE;
    // With a non-empty bnnId the row gets additionalGroups[2].background. With none, the group's
    // font colour is used as the background.
    QTest::newRow("additional product with groups: group background")
        << additional(QStringLiteral("-7"), 3, QStringLiteral("4,5")) << 3 << 0x00445566;
    QTest::newRow("additional product without groups: group font colour")
        << additional(QStringLiteral("-7"), 3, {}) << 3 << 0x00778899;
    QTest::newRow("group heading") << heading(QStringLiteral("Accessories [3]")) << 3 << 15526373;

    QTest::newRow("mark: catalogue") << row(QStringLiteral("1"), QStringLiteral("A-1"), {}, w) << 0 << 3618615;
    QTest::newRow("mark: outdated") << row(QStringLiteral("2"), QStringLiteral("A-2"), QStringLiteral("O"),
                                           QStringLiteral("Y"))
                                    << 0 << 1638608;
    QTest::newRow("mark: configurable before quick delivery")
        << row(QStringLiteral("3"), QStringLiteral("A-3"), QStringLiteral("F"), QStringLiteral("A")) << 0 << 3970560;
    QTest::newRow("mark: X-length") << row(QStringLiteral("4"), QStringLiteral("A-4"), QStringLiteral("X"), {}) << 0
                                    << 38655;
    QTest::newRow("mark: customer-key row")
        << row(QStringLiteral("200"), QStringLiteral("K-200 | S"), QStringLiteral("T"), QStringLiteral("F")) << 0
        << 0x00112233;
    QTest::newRow("mark: quick delivery")
        << row(QStringLiteral("5"), QStringLiteral("A-5"), {}, QStringLiteral("A")) << 0 << 14455040;
    QTest::newRow("mark: group heading") << heading(QStringLiteral("Fittings [1]")) << 0 << 9142904;
    // In the mark column a customer-key row shows customerMarkColour. An additional product shows
    // its group background even without bnnId.
    QTest::newRow("mark: customer-coloured row")
        << row(QStringLiteral("100"), QStringLiteral("A-100")) << 0 << 0x00112233;
    QTest::newRow("mark: additional product") << additional(QStringLiteral("-7"), 3, {}) << 0 << 0x00445566;
}

void TestListPresentation::backgroundRulesApplyInOrder()
{
    QFETCH(ProductRecord, record);
    QFETCH(int, column);
    QFETCH(int, colour);
    QCOMPARE(cellBackground(record, column, customerContext()), colour);
}

void TestListPresentation::extensionColumnColour()
{
    // Only extensionColumns[1] is in use. extensionColumn(2) is the cell for that style and
    // addInfo index 1.
    ListPresentationContext context;
    ExtensionColumnStyle &style = context.extensionColumns[1];
    style.inUse = true;
    style.emptyText = QStringLiteral("n/a");
    style.colour = 0x00ABCDEF;

    ProductRecord withValue = row(QStringLiteral("1"), QStringLiteral("A-1"), {}, QStringLiteral("A"));
    withValue.addInfo.set(1, QStringLiteral("Stock 12"));
    const ProductRecord withoutValue = row(QStringLiteral("2"), QStringLiteral("A-2"), {}, QStringLiteral("A"));

    // The style colour applies only where the row has a value. Otherwise, and in column 1 whose
    // style is unused, the row keeps its quick-delivery background.
    QCOMPARE(cellBackground(withValue, extensionColumn(2), context), 0x00ABCDEF);
    QCOMPARE(cellBackground(withoutValue, extensionColumn(2), context), 16578802);
    QCOMPARE(cellBackground(withValue, extensionColumn(1), context), 16578802);
    // A style colour of White counts as no colour, so the row background shows again.
    style.colour = ListColour::White;
    QCOMPARE(cellBackground(withValue, extensionColumn(2), context), 16578802);
}

void TestListPresentation::partNumberColumnText()
{
    const ListPresentationContext context = customerContext();
    // Column 2 shows the group description for the additional product "-7", but the part number
    // itself for "77".
    QCOMPARE(cellText(additional(QStringLiteral("-7"), 3, {}), 2, context), QStringLiteral("Own parts"));
    QCOMPARE(cellText(additional(QStringLiteral("77"), 3, {}), 2, context), QStringLiteral("77"));

    const ProductRecord keyRow = row(QStringLiteral("200"), QStringLiteral("K-200 | S"), QStringLiteral("T"), {});
    // With showFastType the key row shows the customer number. Rebuilding the key index from
    // inputs without it, and with no keys, brings back the part number.
    QCOMPARE(cellText(keyRow, 2, context), QStringLiteral("C-200"));
    ListPresentationContext withoutFastType = context;
    ExtensionInputs inputs;
    inputs.customerKeys.panelShown = true;
    withoutFastType.customerKeys = CustomerKeyIndex(inputs.customerKeys);
    QCOMPARE(cellText(keyRow, 2, withoutFastType), QStringLiteral("200"));

    QCOMPARE(columnAlignment(2, context) & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignRight));
    QCOMPARE(columnAlignment(4, context) & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignRight));
    QCOMPARE(columnAlignment(3, context) & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignLeft));
}

void TestListPresentation::extensionTexts()
{
    // Default context with all extension columns in use. Column 5 shows addInfo 0, column 6 shows
    // addInfo 1.
    ListPresentationContext context;
    for (ExtensionColumnStyle &style : context.extensionColumns) {
        style.inUse = true;
        style.emptyText = QStringLiteral("-");
    }
    context.extensionColumns[0].alignLeft = true;
    ProductRecord r = row(QStringLiteral("1"), QStringLiteral("A-1"));
    r.addInfo.set(0, QStringLiteral("first"));
    ProductRecord h = heading(QStringLiteral("Accessories [2]"));
    h.addInfo.set(0, QStringLiteral("first"));

    QCOMPARE(cellText(r, 5, context), QStringLiteral("first"));
    QCOMPARE(cellText(r, 6, context), QStringLiteral("-"));
    // A heading shows nothing in column 5 even with a value set, yet column 6 still gives the
    // empty text "-".
    QCOMPARE(cellText(h, 5, context), QString());
    QCOMPARE(cellText(h, 6, context), QStringLiteral("-"));
    // Extension columns are right-aligned unless alignLeft is set.
    QCOMPARE(columnAlignment(5, context) & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignLeft));
    QCOMPARE(columnAlignment(6, context) & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignRight));
}

void TestListPresentation::captionsFollowThePack()
{
    ListPresentationContext context;
    context.extensionColumns[0].title = QStringLiteral("Stock");
    // Columns 0 and 5 (marker symbol and extension title) are the same in both packs. Columns 1 to
    // 4 are translated.
    const auto english = columnCaptions(*m_packs, kEnglishPack, context);
    const auto german = columnCaptions(*m_packs, kGermanPack, context);
    QCOMPARE(english[0], QStringLiteral("★"));
    QCOMPARE(english[1], QStringLiteral("Type"));
    QCOMPARE(english[2], QStringLiteral("Part no."));
    QCOMPARE(english[3], QStringLiteral("Designation"));
    QCOMPARE(english[4], QStringLiteral("PU"));
    QCOMPARE(english[5], QStringLiteral("Stock"));
    QCOMPARE(german[0], english[0]);
    QCOMPARE(german[5], english[5]);
    for (int column = 1; column <= 4; ++column) {
        QVERIFY(!german[column].isEmpty());
        QVERIFY2(german[column] != english[column], qPrintable(german[column]));
    }
}

void TestListPresentation::visualColumnOrder_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QList<int>>("forced");
    QTest::addColumn<QList<int>>("order");

    // Columns 0 and 14 always come first. A stored list gives each logical column's position: in
    // the second row column 3 has position 0 and column 0 position 5, which sorts to 3, 1, 2, 4,
    // 5, 0, 6 and so on, and then 0 and 14 move to the front.
    QTest::newRow("defaults") << QList<int>{} << QList<int>{}
                              << QList<int>{0, 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    QTest::newRow("user moved designation first and the marker away")
        << QList<int>{5, 1, 2, 0, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14} << QList<int>{}
        << QList<int>{0, 14, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // A non-zero forced value at index i places extension column 5 + i at that visual position:
    // forced[2] = 3 puts column 7 fourth.
    QTest::newRow("forced extension column")
        << QList<int>{} << QList<int>{0, 0, 3} << QList<int>{0, 14, 1, 7, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13};
}

void TestListPresentation::visualColumnOrder()
{
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, forced);
    QFETCH(QList<int>, order);
    const std::vector<int> result = partscope::visualColumnOrder(stored, forced);
    QCOMPARE(QList<int>(result.begin(), result.end()), order);
    // The ColPos values stored at close give the same order at the next start.
    const auto positions = storedColumnPositions(result);
    const std::vector<int> again = partscope::visualColumnOrder(positions, forced);
    QCOMPARE(QList<int>(again.begin(), again.end()), order);
}

void TestListPresentation::typeColumnDecorations()
{
    ListPresentationContext context;
    // Filters 1 and 4 are flagged on the row and add their text and colour as marks after the
    // stopwatch mark that range mark "A" brings.
    context.productFilters[1] = {QStringLiteral("ATEX"), 0x000000FF};
    context.productFilters[4] = {QStringLiteral("Eco"), 0x0000FF00};
    ProductRecord r = row(QStringLiteral("1"), QStringLiteral("A-1"), {}, QStringLiteral("A"));
    r.filterFlags[1] = true;
    r.filterFlags[4] = true;

    const CellDecoration type = cellDecoration(r, 1, context);
    QCOMPARE(type.marks.size(), std::size_t(3));
    QCOMPARE(type.marks[0].text, QStringLiteral("⏱"));
    QCOMPARE(type.marks[0].colour, 14455040);
    QVERIFY(type.marks[0].stopwatch);
    QCOMPARE(type.marks[1].text, QStringLiteral("ATEX"));
    QVERIFY(!type.marks[1].stopwatch);
    QCOMPARE(type.marks[1].colour, 0x000000FF);
    QCOMPARE(type.marks[2].text, QStringLiteral("Eco"));
    QVERIFY(!type.bold);
    QVERIFY(!type.textColour.has_value());
    // Only the type column gets marks. A row with range mark "W" and no filter flags gets none.
    QVERIFY(cellDecoration(r, 3, context).marks.empty());
    QVERIFY(cellDecoration(row(QStringLiteral("2"), QStringLiteral("A-2")), 1, context).marks.empty());

    // The heading text in column 3 is bold and uses the same colour as the quick-delivery mark.
    const CellDecoration headingText = cellDecoration(heading(QStringLiteral("Fittings [4]")), 3, context);
    QVERIFY(headingText.bold);
    QCOMPARE(headingText.textColour.value_or(-1), 14455040);

    // Type cell after extension column 4: maroon when the row's fourth text is not the default.
    ExtensionColumnStyle &fourth = context.extensionColumns[3];
    // Column 8 shows addInfo 3. In the first order it sits right before the type column, and a
    // non-default text then colours the type cell maroon. A row without that text, or column 8
    // placed after the type column, gives no colour.
    fourth.inUse = true;
    fourth.emptyText = QStringLiteral("none");
    r.addInfo.set(3, QStringLiteral("Alt: 5"));
    context.visualOrder = {0, 14, 8, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13};
    QCOMPARE(cellDecoration(r, 1, context).textColour.value_or(-1), ListColour::Maroon);
    QVERIFY(!cellDecoration(row(QStringLiteral("2"), QStringLiteral("A-2")), 1, context).textColour.has_value());
    context.visualOrder = {0, 14, 1, 8, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13};
    QVERIFY(!cellDecoration(r, 1, context).textColour.has_value());
}

void TestListPresentation::multiSelectionListsNineteenRows()
{
    ListPresentationContext context;
    // Each line holds type code, part number, designation, then only the in-use extension texts,
    // tab-separated, so addInfo 1 ("hidden") is left out.
    context.extensionColumns[0].inUse = true;
    context.extensionColumns[2].inUse = true;
    std::vector<ProductRecord> records;
    records.push_back(heading(QStringLiteral("Accessories [20]")));
    for (int i = 1; i <= 20; ++i) {
        ProductRecord r = row(QString::number(i), QStringLiteral("T-") + QString::number(i));
        r.addInfo.set(0, QStringLiteral("a") + QString::number(i));
        r.addInfo.set(1, QStringLiteral("hidden"));
        r.addInfo.set(2, QStringLiteral("c") + QString::number(i));
        records.push_back(r);
    }
    std::vector<const ProductRecord *> selected;
    for (const ProductRecord &r : records) {
        selected.push_back(&r);
    }

    const MultiSelectionPanel panel =
        multiSelectionPanel(selected, context, QStringLiteral("products selected"), QStringLiteral("en"));
    // The heading is neither counted nor listed. Twenty rows give 19 lines plus "..." as the 20th.
    QCOMPARE(panel.count, 20);
    QCOMPARE(panel.lines.size(), 20);
    QCOMPARE(panel.lines.first(), QStringLiteral("T-1\t1\tCylinder 1\ta1\tc1"));
    QCOMPARE(panel.lines.at(18), QStringLiteral("T-19\t19\tCylinder 19\ta19\tc19"));
    QCOMPARE(panel.lines.last(), QStringLiteral("..."));
    // The count is followed by a space and the given text. Product compare is off at 20 rows (see
    // multiSelectionActionLimits).
    QCOMPARE(panel.countLabel, QStringLiteral("20 products selected"));
    QVERIFY(!panel.actions.productCompare);

    // With exactly 19 rows every row is listed and no "..." is added.
    selected.resize(20); // the heading and 19 rows
    const MultiSelectionPanel nineteen =
        multiSelectionPanel(selected, context, QStringLiteral("x"), QStringLiteral("en"));
    QCOMPARE(nineteen.lines.size(), 19);
    QVERIFY(!nineteen.lines.contains(QStringLiteral("...")));
}

void TestListPresentation::multiSelectionActionLimits_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("basket");
    QTest::addColumn<bool>("partsList");
    QTest::addColumn<bool>("compare");
    QTest::addColumn<bool>("cadCompare");
    // The actions switch off at different counts. CAD compare works at 2 but not 3, compare at 3
    // but not 20, basket and circuit drawing at 20 but not 100, parts list at 100 but not 5000.
    QTest::newRow("2 rows") << 2 << true << true << true << true;
    QTest::newRow("3 rows disable CAD compare") << 3 << true << true << true << false;
    QTest::newRow("20 rows") << 20 << true << true << false << false;
    QTest::newRow("100 rows") << 100 << false << true << false << false;
    QTest::newRow("5000 rows") << 5000 << false << false << false << false;
}

void TestListPresentation::multiSelectionActionLimits()
{
    QFETCH(int, count);
    QFETCH(bool, basket);
    QFETCH(bool, partsList);
    QFETCH(bool, compare);
    QFETCH(bool, cadCompare);
    const MultiSelectionActions actions = multiSelectionActions(count);
    QCOMPARE(actions.addToBasket, basket);
    QCOMPARE(actions.insertIntoCircuitDrawing, basket);
    QCOMPARE(actions.addToPartsList, partsList);
    QCOMPARE(actions.productCompare, compare);
    QCOMPARE(actions.cadCompare, cadCompare);
}

void TestListPresentation::rowCounter()
{
    // The counter shows the first number, a slash, then the second, with no grouping separators,
    // zero included.
    QCOMPARE(rowCounterText(12, 35913), QStringLiteral("12/35913"));
    QCOMPARE(rowCounterText(0, 0), QStringLiteral("0/0"));
}

void TestListPresentation::stopwatchLegendDependsOnCountry()
{
    // The locale string, not only the pack, picks the stopwatch texts. The US form gets a
    // different legend, a two-line hint joined by CR LF, and a link.
    const StopwatchTexts gb = stopwatchTexts(*m_packs, kEnglishPack, u"en-gb_gb");
    QCOMPARE(gb.legend, QStringLiteral("⏱ Quickly available and ready to ship"));
    QCOMPARE(gb.label, QStringLiteral("Quickly available and ready to ship"));
    QVERIFY(!gb.linked);
    const StopwatchTexts us = stopwatchTexts(*m_packs, kUsPack, u"en-us_us");
    QCOMPARE(us.legend, QStringLiteral("⏱ Stopwatch Product Range"));
    QCOMPARE(us.hint, QStringLiteral("Stopwatch Product Range\r\nQuickly available and ready to ship"));
    QVERIFY(us.linked);

    ListPresentationContext context = customerContext();
    // With customerContext, 8 labels are expected visible, the customer-key label among them.
    const std::vector<LegendLabel> labels = legendLabels(*m_packs, kEnglishPack, u"en-gb_gb", context, true);
    auto find = [&](LegendEntry entry) {
        return *std::find_if(labels.begin(), labels.end(), [&](const LegendLabel &l) { return l.entry == entry; });
    };
    QCOMPARE(find(LegendEntry::CatalogueRange).text, QStringLiteral("Catalogue Range"));
    QCOMPARE(find(LegendEntry::XLength).markColour, 38655);
    QCOMPARE(find(LegendEntry::Outdated).height, kOutdatedLegendHeight);
    QVERIFY(find(LegendEntry::CustomerKeys).visible);
    QCOMPARE(find(LegendEntry::AdditionalGroup).visible, false); // group 1 has no description
    QCOMPARE(
        static_cast<int>(std::count_if(labels.begin(), labels.end(), [](const LegendLabel &l) { return l.visible; })),
        8);
}

void TestListPresentation::keyDecisions_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("searchText");

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    // Typing goes to the search field only with exactly one row selected and plain ASCII text,
    // Shift allowed. Ctrl keys and "ä" are not typing.
    QTest::newRow("letter with one row") << int(Qt::Key_G) << none << QStringLiteral("g") << 1
                                         << int(ListKeyAction::TypeIntoSearchField) << QStringLiteral("g");
    QTest::newRow("tilde with one row") << int(Qt::Key_AsciiTilde) << int(Qt::ShiftModifier) << QStringLiteral("~") << 1
                                        << int(ListKeyAction::TypeIntoSearchField) << QStringLiteral("~");
    QTest::newRow("letter with two rows")
        << int(Qt::Key_G) << none << QStringLiteral("g") << 2 << int(ListKeyAction::None) << QString();
    QTest::newRow("non-ASCII letter") << int(Qt::Key_Adiaeresis) << none << QStringLiteral("ä") << 1
                                      << int(ListKeyAction::None) << QString();
    // Ctrl+A refreshes as a click at 9999 selected rows and does nothing at 10000.
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << QString() << 9999 << int(ListKeyAction::RefreshAsClick)
                            << QString();
    QTest::newRow("Ctrl+A over 10,000 rows")
        << int(Qt::Key_A) << ctrl << QString() << 10000 << int(ListKeyAction::None) << QString();
    QTest::newRow("Ctrl+C is no typing") << int(Qt::Key_C) << ctrl << QStringLiteral("c") << 1
                                         << int(ListKeyAction::None) << QString();
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << QStringLiteral("\t") << 1
                         << int(ListKeyAction::FocusSearchField) << QString();
}

void TestListPresentation::keyDecisions()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, selected);
    QFETCH(int, action);
    QFETCH(QString, searchText);
    const ListKeyDecision decision = decideListKeyPress(key, Qt::KeyboardModifiers::fromInt(modifiers), text, selected);
    QCOMPARE(int(decision.action), action);
    QCOMPARE(decision.text, searchText);
}

void TestListPresentation::clickDecisions()
{
    // Key release: Down refreshes as a click, Left does not. The wheel zooms only with Ctrl and a
    // non-zero delta, its sign choosing the direction. zoomStep maps zoom in and out to +1 and -1,
    // and any other action to 0.
    QCOMPARE(decideListKeyRelease(Qt::Key_Down).action, ListKeyAction::RefreshAsClick);
    QCOMPARE(decideListKeyRelease(Qt::Key_Left).action, ListKeyAction::None);
    QCOMPARE(decideListWheel(Qt::ControlModifier, 120).action, ListKeyAction::ZoomIn);
    QCOMPARE(decideListWheel(Qt::ControlModifier, -120).action, ListKeyAction::ZoomOut);
    QCOMPARE(decideListWheel(Qt::NoModifier, 120).action, ListKeyAction::None);
    QCOMPARE(decideListWheel(Qt::ControlModifier, 0).action, ListKeyAction::None);
    QCOMPARE(zoomStep(ListKeyAction::ZoomIn), 1);
    QCOMPARE(zoomStep(ListKeyAction::ZoomOut), -1);
    QCOMPARE(zoomStep(ListKeyAction::RefreshAsClick), 0);

    // With the second flag set the click is ignored and the next click is skipped too. With the
    // third it is ignored alone. With neither, one row is shown and the search fields are cleared.
    // Five rows with the last flag false open the multi-selection.
    const ListClickDecision onHeading = decideListClick({1, true, false, true});
    QCOMPARE(onHeading.action, ListClickAction::Ignore);
    QVERIFY(onHeading.ignoreNextClick);
    const ListClickDecision next = decideListClick({1, false, true, true});
    QCOMPARE(next.action, ListClickAction::Ignore);
    QVERIFY(!next.ignoreNextClick);
    const ListClickDecision first = decideListClick({1, false, false, true});
    QCOMPARE(first.action, ListClickAction::ShowRow);
    QVERIFY(first.clearSearchFields);
    QCOMPARE(decideListClick({5, false, false, false}).action, ListClickAction::ShowMultiSelection);

    // A type code is split at " | " into the two search fields. Without the separator the second
    // field stays empty.
    const SearchFieldTexts split = searchFieldsForRow(QStringLiteral("K-200 | S"));
    QCOMPARE(split.id1, QStringLiteral("K-200"));
    QCOMPARE(split.id2, QStringLiteral("S"));
    QCOMPARE(searchFieldsForRow(QStringLiteral("A-1")).id2, QString());
}

QTEST_GUILESS_MAIN(TestListPresentation)
#include "test_list_presentation.moc"
