/*
 * Tests the product list that ProductList builds from the catalogue tables: which rows each option
 * and extension input adds or drops, how their fields are formed, sorting, lookups by part number,
 * visibility counting, and whether prepared and decoded catalogues give the same rows.
 * initTestCase loads one EmbeddedResources and one CatalogueTables, and every test shares them.
 * Each test builds fresh lists from those tables through build. rowOf and firstRowWhere find
 * catalogue rows to compare against. The tables must load the creation group and then the
 * activation group before any list is built.
 */
#include "catalogue/catalogue_tables.h"
#include "catalogue/product_list.h"
#include "catalogue/resource_source.h"
#include "decoded_resources.h"
#include "extensions/extension_inputs.h"

#include <QTest>

using namespace partscope;

// The fixture keeps the resources and the tables built from them for the whole run. m_resources is
// declared before m_tables, so the tables are destroyed first and never outlive the resources they
// were constructed from.
class TestProductList final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void regionsFilterByArticleLists();
    void quickDeliveryFollowsTheLanguageRegion();
    void packSizeGoesIntoTheDesignation();
    void outdatedProductsAreAppended();
    void everyKindOfRowFollowsALanguageSwitch();
    void sortingByColumns();
    void additionalProducts_data();
    void additionalProducts();
    void limitedModeListsOnlyVisiblePartNumbers();
    void customerKeyRowsForConfigurableProducts();
    void findByPartNumber();
    void visibilityChangesAreCounted();
    void quickDeliveryRegionOfPacks_data();
    void quickDeliveryRegionOfPacks();
    void sameRowsFromPreparedAndDecodedCatalogue_data();
    void sameRowsFromPreparedAndDecodedCatalogue();

private:
    // Default options and empty extension inputs give the plain catalogue list; every test that
    // needs a variant passes only the options it changes.
    ProductList build(ProductListOptions options = {}, const ExtensionInputs &inputs = {});
    RowIndex rowOf(const QString &partNo) const;
    RowIndex firstRowWhere(const std::function<bool(RowIndex)> &test) const;

    // Created once in initTestCase and shared by every test; only the tables built over it read
    // from it afterwards.
    std::unique_ptr<EmbeddedResources> m_resources;
    // Loaded with both groups once. Tests read its lists directly to work out the values they
    // expect from the built lists.
    std::unique_ptr<CatalogueTables> m_tables;
};

// Runs once before all tests. The creation group is loaded before the activation group, in the
// same order as sameRowsFromPreparedAndDecodedCatalogue uses for its own tables.
void TestProductList::initTestCase()
{
    m_resources = std::make_unique<EmbeddedResources>();
    m_tables = std::make_unique<CatalogueTables>(*m_resources);
    m_tables->loadCreationGroup();
    m_tables->loadActivationGroup();
}

ProductList TestProductList::build(ProductListOptions options, const ExtensionInputs &inputs)
{
    ProductList list;
    list.build(*m_tables, options, inputs);
    return list;
}

// Takes the line index in the part-number list as the catalogue row. This is the same numbering
// that firstRowWhere scans and that m_tables->designation and the column lists take.
RowIndex TestProductList::rowOf(const QString &partNo) const
{
    return static_cast<RowIndex>(m_tables->products.partNo.indexOf(partNo));
}

RowIndex TestProductList::firstRowWhere(const std::function<bool(RowIndex)> &test) const
{
    for (RowIndex r = 1; r <= m_tables->products.productCount(); ++r) {
        if (test(r)) {
            return r;
        }
    }
    return -1;
}

void TestProductList::regionsFilterByArticleLists()
{
    // Without a region filter the whole embedded catalogue gives 35913 rows. With DACH the row
    // count must equal the number of lines in the DACH article list.
    QCOMPARE(build().rowCount(), 35913);
    ProductListOptions dach;
    dach.articleRegion = SalesRegion::DACH;
    const ProductList list = build(dach);
    const LookupList &articles = m_tables->articles(SalesRegion::DACH);
    QCOMPARE(list.rowCount(), int(articles.count()));
    QVERIFY(list.IsValidPartNo(u"10000")); // the first article of the region
    // A product that DACH does not sell is missing.
    const RowIndex unsold =
        firstRowWhere([&](RowIndex r) { return !articles.contains(m_tables->products.partNo.line(r)); });
    QVERIFY(unsold > 0);
    QVERIFY(!list.IsValidPartNo(m_tables->products.partNo.line(unsold)));
}

void TestProductList::quickDeliveryFollowsTheLanguageRegion()
{
    // Looks for a part number that is on the DACH quick-delivery list but not on the EMEA one. Its
    // range mark then shows which list the options selected.
    const LookupList &dachQuick = m_tables->quickDelivery(SalesRegion::DACH);
    const LookupList &emeaQuick = m_tables->quickDelivery(SalesRegion::EMEA);
    QString partNo;
    for (qsizetype i = 0; i < dachQuick.count() && partNo.isEmpty(); ++i) {
        if (!emeaQuick.contains(dachQuick.line(i))) {
            partNo = dachQuick.at(i);
        }
    }
    QVERIFY(!partNo.isEmpty());
    ProductListOptions austria;
    // Pack 5 selects the quick-delivery region whose list has the part, so the row is marked "A".
    // The default options use the EMEA list, where the part is missing, so it is marked "W".
    austria.quickDeliveryRegion = quickDeliveryRegionForPack(5); // "DE – Deutsch AT"
    QCOMPARE(build(austria).findByPartNo(partNo)->rangeMark, QStringLiteral("A"));
    ProductListOptions britain; // pack 10, EMEA
    QCOMPARE(build(britain).findByPartNo(partNo)->rangeMark, QStringLiteral("W"));
}

void TestProductList::packSizeGoesIntoTheDesignation()
{
    // A packing unit of "1;3" is split: the row shows "1", and the 3 is appended to the language-6
    // designation under the default label. A plain row keeps the bare designation.
    const RowIndex r = firstRowWhere([&](RowIndex row) { return m_tables->products.packingUnit.line(row) == u"1;3"; });
    QVERIFY(r > 0);
    const ProductList list = build();
    const std::optional<ProductRecord> rec = list.findByPartNo(m_tables->products.partNo.line(r));
    QVERIFY(rec);
    QCOMPARE(rec->packingUnit, QStringLiteral("1"));
    QCOMPARE(rec->designation, m_tables->designation(r, 6) + QStringLiteral(" (Size of pack:3)"));

    const RowIndex plain = rowOf(QStringLiteral("8100554"));
    QCOMPARE(list.findByPartNo(u"8100554")->designation, m_tables->designation(plain, 6));
    // 8100554 must also carry a placeholder child in the built list.
    QVERIFY(list.hasPlaceholderChild(list.idByPartNo(u"8100554")));
}

// A language switch without a rebuild: catalogue rows (read when asked), rows annotated by an
// extension file (kept as records) and outdated lines all read in the new language, with the pack
// size under the new label, and the annotation kept.
void TestProductList::everyKindOfRowFollowsALanguageSwitch()
{
    // Prepares the three kinds of row checked after the switch: a packed catalogue row, a plain
    // row annotated by extension information "i1", and an outdated line whose text has a
    // translation.
    const RowIndex packed = firstRowWhere([&](RowIndex row) { return m_tables->products.packingUnit.line(row) == u"1;3"; });
    const QString packedPartNo = m_tables->products.partNo.at(packed);
    const RowIndex plain = rowOf(QStringLiteral("8100554"));
    ExtensionInputs inputs;
    inputs.information.insert(QStringLiteral("8100554"), {QStringLiteral("i1")});
    ProductListOptions options;
    options.outdatedProducts = true;
    ProductList list = build(options, inputs);
    const LookupList &outdated = m_tables->outdatedProducts;
    // productStrings is split into 31 equal blocks. The outdated lines hold English text, which is
    // looked up in block 5 at offset k.
    const qsizetype block = m_tables->productStrings.count() / 31;
    int translatedOutdated = -1; // an outdated line whose English designation has a line in the blocks
    // Outdated lines follow the 35913 catalogue rows, so display position pos holds outdated line
    // pos − 35913. The third field onward is its English designation.
    for (int pos = 35913; pos < list.rowCount() && translatedOutdated < 0; ++pos) {
        const QString english = outdated.at(pos - 35913).section(QLatin1Char(';'), 2);
        for (qsizetype k = 0; k < block; ++k) {
            if (m_tables->productStrings.line(5 * block + k) == english) {
                translatedOutdated = pos;
                break;
            }
        }
    }
    QVERIFY(translatedOutdated > 0);
    const QString outdatedEnglish = list.record(list.idAt(translatedOutdated)).designation;

    // Switches to language 4 with a German pack-size label in place, without rebuilding. Every
    // designation must then match the language-4 tables and the new label, and the addInfo of the
    // annotated row must stay.
    list.redesignate(*m_tables, 4, QStringLiteral("Verpackungseinheit"));
    QCOMPARE(list.findByPartNo(u"8100554")->designation, m_tables->designation(plain, 4));
    QCOMPARE(list.findByPartNo(u"8100554")->addInfo[0], QStringLiteral("i1"));
    QCOMPARE(list.findByPartNo(packedPartNo)->designation,
             m_tables->designation(packed, 4) + QStringLiteral(" (Verpackungseinheit:3)"));
    const QString outdatedGerman = list.record(list.idAt(translatedOutdated)).designation;
    QVERIFY(outdatedGerman != outdatedEnglish);
    // A fresh build in language 4 with outdated products must give the same designation for the
    // same id. This shows the in-place switch agrees with a full rebuild.
    QCOMPARE(outdatedGerman, build({SalesRegion::Worldwide, 0, 4, QStringLiteral("x"), true})
                                 .record(list.idAt(translatedOutdated))
                                 .designation);
}

void TestProductList::outdatedProductsAreAppended()
{
    ProductListOptions german;
    german.productLanguage = 4;
    german.packSizeLabel = QStringLiteral("Verpackungseinheit");
    german.outdatedProducts = true;
    const ProductList list = build(german);
    const LookupList &outdated = m_tables->outdatedProducts;
    // Outdated products add exactly one row per line of the outdated list.
    QCOMPARE(list.rowCount(), 35913 + int(outdated.count()));

    // Display order: every catalogue product, then the outdated lines in file order.
    const ProductRecord &first = list.record(list.idAt(35913));
    const QStringList fields = outdated.at(0).split(QLatin1Char(';'));
    QCOMPARE(first.partNo, fields[0]);
    QCOMPARE(first.typeCode, fields[1]);
    // Outdated sort keys start at 70000 and rise by one per line in file order; with N lines the
    // last is 70000 + N − 1. Each such row has the fixed marker "O", range "Y", packing unit "1"
    // and tree node 9999, with no picture and no accessory links.
    QCOMPARE(first.sortKey, 70000);
    QCOMPARE(first.marker, QStringLiteral("O"));
    QCOMPARE(first.rangeMark, QStringLiteral("Y"));
    QCOMPARE(first.packingUnit, QStringLiteral("1"));
    QCOMPARE(int(first.treeNodes[0]), 9999);
    QVERIFY(first.pictureId.isEmpty() && first.accessoryLinks.isEmpty());
    QCOMPARE(list.record(list.idAt(list.rowCount() - 1)).sortKey, 70000 + int(outdated.count()) - 1);

    // English designations found in the English block are translated; others stay English.
    const qsizetype block = m_tables->productStrings.count() / 31;
    int translated = 0;
    int kept = 0;
    for (int pos = 35913; pos < list.rowCount(); ++pos) {
        const ProductRecord &r = list.record(list.idAt(pos));
        const QString english = outdated.at(pos - 35913).section(QLatin1Char(';'), 2);
        qsizetype k = -1;
        // Finds the English designation in block 5. When found at offset k, the language-4 list
        // must show block 3 at the same offset; otherwise the English text stays.
        for (qsizetype j = 0; j < block && k < 0; ++j) {
            if (m_tables->productStrings.line(5 * block + j) == english) {
                k = j;
            }
        }
        if (k >= 0) {
            QCOMPARE(r.designation, m_tables->productStrings.at(3 * block + k));
            ++translated;
        } else {
            QCOMPARE(r.designation, english);
            ++kept;
        }
        // Stops after position 36501, so at most 589 outdated lines are checked. The loop still
        // needs both cases, translated and kept, to have occurred.
        if (pos > 36500) {
            break;
        }
    }
    QVERIFY(translated > 0 && kept > 0);
}

void TestProductList::sortingByColumns()
{
    ProductList list = build();
    // The default order is the build order, with sort keys strictly ascending.
    for (int pos = 1; pos < list.rowCount(); ++pos) {
        QVERIFY(list.record(list.idAt(pos - 1)).sortKey < list.record(list.idAt(pos)).sortKey);
    }
    // Column 2 orders by part number with logicalCompare, which compares digit runs by value. So
    // "9997" comes before "10000", although text order would put "1" first.
    list.sortBy(2);
    const int p9997 = list.displayPosition(list.idByPartNo(u"9997"));
    const int p10000 = list.displayPosition(list.idByPartNo(u"10000"));
    QVERIFY(p9997 < p10000); // numeric value, not text order
    for (int pos = 1; pos < list.rowCount(); ++pos) {
        QVERIFY(logicalCompare(list.record(list.idAt(pos - 1)).partNo, list.record(list.idAt(pos)).partNo) <= 0);
    }
    // Column 14 sorts by type code with the same comparison. sortBy(1, false) reverses the sort
    // key order, and sortBy(1) restores ascending order.
    list.sortBy(14);
    for (int pos = 1; pos < list.rowCount(); ++pos) {
        QVERIFY(logicalCompare(list.record(list.idAt(pos - 1)).typeCode, list.record(list.idAt(pos)).typeCode) <= 0);
    }
    list.sortBy(1, false);
    for (int pos = 1; pos < list.rowCount(); ++pos) {
        QVERIFY(list.record(list.idAt(pos - 1)).sortKey > list.record(list.idAt(pos)).sortKey);
    }
    list.sortBy(1);
    QVERIFY(list.record(list.idAt(0)).sortKey < list.record(list.idAt(1)).sortKey);
}

void TestProductList::additionalProducts_data()
{
    QTest::addColumn<bool>("onTop");
    QTest::newRow("sorted on top") << true;
    QTest::newRow("after the catalogue") << false;
}

void TestProductList::additionalProducts()
{
    QFETCH(bool, onTop);
    ExtensionInputs inputs;
    AdditionalProductsInput &a = inputs.additionalProducts;
    a.present = true;
    a.sortOnTop = onTop;
    // Nine group flags with group 3 unchecked. Fields per line: part number; type code;
    // designation; picture; group; data sheet; symbol; accessory links; marker.
    a.groupChecked = {true, true, false, true, true, true, true, true, true};
    a.lines = {
        QStringLiteral("-1;OWN-1;Own product one;pic1;1;http://sheet.example/1;sym1;;"),
        QStringLiteral("-2;OWN-2;Own product two;;2;;;3,4;K"), QStringLiteral("-3;OWN-3;In an unchecked group;;3;;;;"),
        QStringLiteral("-4;OWN-4;Group out of range;;12;;;;"), QStringLiteral("-5;OWN-5;Group not a number;;x;;;;")};
    const ProductList list = build({}, inputs);
    const ProductList plain = build();
    // Line −3 is dropped for its unchecked group and −4 for group 12, which is beyond the nine
    // flags. Line −5's group "x" counts as group 1, so three of the five lines stay.
    QCOMPARE(list.rowCount(), plain.rowCount() + 3);

    const std::optional<ProductRecord> one = list.findByPartNo(u"-1");
    const std::optional<ProductRecord> two = list.findByPartNo(u"-2");
    const std::optional<ProductRecord> five = list.findByPartNo(u"-5");
    QVERIFY(one && two && five);
    QVERIFY(!list.IsValidPartNo(u"-3") && !list.IsValidPartNo(u"-4"));
    // Sort keys follow the line index, counting dropped lines too, so −5 is 4: on top from 0,
    // otherwise from 100000. The tree node is 9000 + group − 1, and an empty marker becomes "A".
    QCOMPARE(one->sortKey, onTop ? 0 : 100000);
    QCOMPARE(two->sortKey, onTop ? 1 : 100001);
    QCOMPARE(five->sortKey, onTop ? 4 : 100004);
    QCOMPARE(one->rangeMark, onTop ? QStringLiteral("C") : QStringLiteral("Z"));
    QCOMPARE(one->marker, QStringLiteral("A"));
    QCOMPARE(two->marker, QStringLiteral("K"));
    QCOMPARE(int(one->treeNodes[0]), 9000);
    QCOMPARE(int(two->treeNodes[0]), 9001);
    QCOMPARE(int(five->treeNodes[0]), 9000); // not a number counts as group 1
    QCOMPARE(one->datasheetLink, QStringLiteral("http://sheet.example/1"));
    QCOMPARE(one->pictureId, QStringLiteral("pic1"));
    QCOMPARE(two->accessoryLinks, QStringLiteral("3,4"));
    // Five lines on top raise every catalogue sort key by four.
    const int shift = list.findByPartNo(u"8100554")->sortKey - plain.findByPartNo(u"8100554")->sortKey;
    QCOMPARE(shift, onTop ? 4 : 0);
    // On top the three kept rows come first, so the first catalogue row moves to display position
    // 3.
    const int firstCatalogue = onTop ? 3 : 0;
    QCOMPARE(list.record(list.idAt(firstCatalogue)).partNo, plain.record(plain.idAt(0)).partNo);
}

void TestProductList::limitedModeListsOnlyVisiblePartNumbers()
{
    ExtensionInputs inputs;
    // Limited mode takes the visible set instead of the DACH article filter and lists two rows for
    // these three part numbers.
    inputs.visiblePartNumbers =
        QSet<QString>{QStringLiteral("8100554"), QStringLiteral("9997"), QStringLiteral("12345678")};
    ProductListOptions dach;
    dach.articleRegion = SalesRegion::DACH; // the visible list replaces the region filter
    const ProductList list = build(dach, inputs);
    QCOMPARE(list.rowCount(), 2);
}

void TestProductList::customerKeyRowsForConfigurableProducts()
{
    // Picks the first configurable row, btn "F". The two customer keys for its part number add one
    // row in total, 35914 against 35913.
    const RowIndex f = firstRowWhere([&](RowIndex r) { return m_tables->products.btn.line(r) == u"F"; });
    const QString partNo = m_tables->products.partNo.at(f);
    ExtensionInputs inputs;
    inputs.customerKeys.panelShown = true;
    inputs.customerKeys.showFastType = true;
    CustomerKey key;
    key.customerNumber = QStringLiteral("C-4711");
    key.partNo = partNo;
    key.typeCode = QStringLiteral("MY-CYL-32-200");
    key.secondCode = QStringLiteral("B2");
    key.info = {QStringLiteral("i1"), QStringLiteral("i2"), QStringLiteral("i3"), QStringLiteral("i4")};
    inputs.customerKeys.keys = {key, CustomerKey{QStringLiteral("C-1"), partNo, {}, {}, {}, {}, {}, {}}};
    const ProductList list = build({}, inputs);
    QCOMPARE(list.rowCount(), 35914);
    int rows = 0;
    for (const int id : list.displayOrder()) {
        const ProductRecord &r = list.record(id);
        if (r.partNo != partNo) {
            continue;
        }
        ++rows;
        // The key row is marked "T". It joins type code and second code with " | ", takes the
        // key's first info line, and uses "F" as its range mark.
        if (r.marker == QLatin1String("T")) {
            QCOMPARE(r.typeCode, QStringLiteral("MY-CYL-32-200 | B2"));
            QCOMPARE(r.addInfo[0], QStringLiteral("i1"));
            QCOMPARE(r.rangeMark, QStringLiteral("F"));
        }
    }
    QCOMPARE(rows, 2);
    // The catalogue row comes first among rows of equal sort key, also when sorted back from
    // another order.
    QCOMPARE(list.findByPartNo(partNo)->marker, QStringLiteral("F"));
    // Sorting by other columns and then back to column 1 must keep the catalogue row ahead of the
    // key row with the same sort key. It must also restore the same first row.
    ProductList resorted = list;
    resorted.sortBy(2);
    resorted.sortBy(1, false);
    resorted.sortBy(1);
    QCOMPARE(resorted.findByPartNo(partNo)->marker, QStringLiteral("F"));
    QCOMPARE(resorted.displayOrder().front(), list.displayOrder().front());
}

void TestProductList::findByPartNumber()
{
    const ProductList list = build();
    // 12345678 has packing unit "1" and no picture. The SIG lookup returns the same pic column as
    // the PIC lookup.
    QCOMPARE(list.GetPUForPartNo(u"12345678"), QStringLiteral("1"));
    QVERIFY(!list.IsValidPartNo(u"08100554")); // leading zeros must be trimmed by the caller
    QVERIFY(list.IsValidPartNo(TrimLeadingZeros(u"0008100554")));
    const RowIndex r = rowOf(QStringLiteral("8100554"));
    QCOMPARE(list.GetPICForPartNo(u"8100554"), m_tables->products.pic.at(r));
    QCOMPARE(list.GetSIGForPartNo(u"8100554"), m_tables->products.pic.at(r));
    QCOMPARE(list.GetSYMForPartNo(u"8100554"), m_tables->products.sym.at(r));
    QCOMPARE(list.GetBNNForPartNo(u"8100554"), m_tables->designation(r, 6));
    QVERIFY(list.GetPICForPartNo(u"12345678").isEmpty());
    // The GRIF type row is found through the type list and must report btn "X".
    const QString grif = m_tables->products.partNo.at(m_tables->products.type.indexOf(u"GRIF-25-    -PPV-A"));
    QCOMPARE(list.GetBTNForPartNo(grif), QStringLiteral("X"));

    // Index 0 of 8100554's tree node must be a row of that node shown no later than 8100554.
    // Indexes 5 and 10 give nothing for this node.
    const int node = treeNodeValue(m_tables->products.value(ProductColumn::TreeNode1, r));
    const std::optional<ProductRecord> first = list.GetListDataForTreeNode(node, 0);
    QVERIFY(first);
    QCOMPARE(int(first->treeNodes[0]), node);
    QVERIFY(list.displayPosition(list.idByPartNo(first->partNo)) <= list.displayPosition(list.idByPartNo(u"8100554")));
    QVERIFY(!list.GetListDataForTreeNode(node, 5));
    QVERIFY(!list.GetListDataForTreeNode(node, 10));
}

void TestProductList::visibilityChangesAreCounted()
{
    ProductList list = build();
    // The revision changes only when visibility really changes. showAll with nothing hidden, and
    // showing a row that is already visible, leave it as it is. Hiding rows, and showing them
    // again through showAll, raise it.
    const quint64 start = list.visibilityRevision();
    list.showAll(); // nothing hidden: no change for views to re-read
    QCOMPARE(list.visibilityRevision(), start);
    list.setVisible(list.idAt(5), true);
    QCOMPARE(list.visibilityRevision(), start);
    list.setVisible(list.idAt(5), false);
    list.setVisible(list.idAt(7), false);
    QVERIFY(list.visibilityRevision() > start);
    QVERIFY(!list.isVisible(list.idAt(5)));
    const quint64 hidden = list.visibilityRevision();
    list.showAll();
    QVERIFY(list.visibilityRevision() > hidden);
    QVERIFY(list.isVisible(list.idAt(5)) && list.isVisible(list.idAt(7)));
    const quint64 shown = list.visibilityRevision();
    list.showAll();
    QCOMPARE(list.visibilityRevision(), shown);
}

void TestProductList::quickDeliveryRegionOfPacks_data()
{
    // Each pack maps to a quick-delivery region index, and each index to the code of its list
    // region. Packs 5 and 31 both map to region 3, DACH.
    QTest::addColumn<int>("pack");
    QTest::addColumn<int>("region");
    QTest::addColumn<QString>("list");
    QTest::newRow("EN GB") << 10 << 0 << QStringLiteral("EMEA");
    QTest::newRow("EN US") << 17 << 1 << QStringLiteral("NAM");
    QTest::newRow("ZH HK") << 63 << 2 << QStringLiteral("GCN");
    QTest::newRow("DE AT") << 5 << 3 << QStringLiteral("DACH");
    QTest::newRow("FR CH") << 31 << 3 << QStringLiteral("DACH");
    QTest::newRow("KO") << 39 << 4 << QStringLiteral("NAS");
    QTest::newRow("TH") << 57 << 5 << QStringLiteral("SEA");
    QTest::newRow("EN IN") << 12 << 6 << QStringLiteral("IN");
    QTest::newRow("PT BR") << 48 << 7 << QStringLiteral("SAM");
}

void TestProductList::quickDeliveryRegionOfPacks()
{
    QFETCH(int, pack);
    QFETCH(int, region);
    QFETCH(QString, list);
    QCOMPARE(quickDeliveryRegionForPack(pack), region);
    QCOMPARE(regionCode(quickDeliveryListRegion(region)), list);
}

void TestProductList::sameRowsFromPreparedAndDecodedCatalogue_data()
{
    QTest::addColumn<SalesRegion>("region");
    QTest::addColumn<int>("quickDeliveryRegion");
    QTest::addColumn<bool>("outdated");
    QTest::newRow("worldwide with the outdated products") << SalesRegion::Worldwide << 0 << true;
    QTest::newRow("EMEA") << SalesRegion::EMEA << 0 << false;
    QTest::newRow("DACH, its quick-delivery list") << SalesRegion::DACH << 3 << false;
    QTest::newRow("SEA with the outdated products") << SalesRegion::SEA << 5 << true;
}

// The rows the build prepared (numbers, region ranges, texts read in place) make the same list
// as the same catalogue decoded and parsed at start, in the list's language and after a switch.
void TestProductList::sameRowsFromPreparedAndDecodedCatalogue()
{
    QFETCH(SalesRegion, region);
    QFETCH(int, quickDeliveryRegion);
    QFETCH(bool, outdated);
    // The decoded tables are built over the same embedded resources but have no prepared rows,
    // while m_tables has them. So the two lists reach their rows by different paths.
    const DecodedResources decodedResources(*m_resources);
    CatalogueTables decodedTables(decodedResources);
    decodedTables.loadCreationGroup();
    decodedTables.loadActivationGroup();
    QVERIFY(!m_tables->preparedRows().empty());
    QVERIFY(decodedTables.preparedRows().empty());

    ProductListOptions options;
    options.articleRegion = region;
    options.quickDeliveryRegion = quickDeliveryRegion;
    options.outdatedProducts = outdated;
    options.productLanguage = 2;
    ProductList prepared;
    prepared.build(*m_tables, options, {});
    ProductList decoded;
    decoded.build(decodedTables, options, {});

    // Compares every id field by field, along with sort key, tree nodes and display position, and
    // prints both rows joined by ';' on the first difference.
    auto compare = [&] {
        QCOMPARE(prepared.rowCount(), decoded.rowCount());
        for (int id = 0; id < prepared.rowCount(); ++id) {
            const ProductRecord a = prepared.record(id);
            const ProductRecord b = decoded.record(id);
            const QStringList as = {a.partNo, a.typeCode, a.packingUnit, a.pictureId, a.symbolId, a.marker,
                                    a.bnnId, a.rangeMark, a.designation, a.accessoryLinks};
            const QStringList bs = {b.partNo, b.typeCode, b.packingUnit, b.pictureId, b.symbolId, b.marker,
                                    b.bnnId, b.rangeMark, b.designation, b.accessoryLinks};
            if (as != bs || a.sortKey != b.sortKey || a.treeNodes != b.treeNodes ||
                prepared.displayPosition(id) != decoded.displayPosition(id)) {
                QFAIL(qPrintable(QStringLiteral("row %1: %2 | %3").arg(id).arg(as.join(u';'), bs.join(u';'))));
            }
        }
    };
    compare();
    // Rules out an agreement that only holds because both lists are nearly empty.
    QVERIFY(prepared.rowCount() > 1000);
    // Both lists switch from language 2 to language 6 with the same label, and they must still
    // agree row for row.
    prepared.redesignate(*m_tables, 6, QStringLiteral("Pack"));
    decoded.redesignate(decodedTables, 6, QStringLiteral("Pack"));
    compare();
}

QTEST_GUILESS_MAIN(TestProductList)
#include "test_product_list.moc"
