/*
 * Tests CatalogueTables against a small catalogue that init writes as files into a fresh temporary
 * folder before each test. The files are read back through DirectoryResources. Most resources are
 * UTF-8 with a byte-order mark and CRLF line ends, while single ones are UTF-16 or plain bytes.
 * loadedTables reads both groups, creation first and then activation. The tests check the order of
 * reads, value lookups by column and row, designation lookup by language, lists that grow on load,
 * the error for a missing resource, and two line parsers.
 */
#include "catalogue/catalogue_tables.h"
#include "catalogue/product_record.h"
#include "catalogue/resource_source.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace partscope;

class TestCatalogueTables final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void loadsGroupsInTheFixedOrder();
    void treeNodeColumnsHaveNoHeader();
    void duplicateTypeCodeFindsLaterRow();
    void designationLookup_data();
    void designationLookup();
    void xLengthRangesIncludeHeaderLine();
    void listsGetTheirFixedAdditions();
    void missingResourceIsNamed();
    void splitPackingUnit_data();
    void splitPackingUnit();
    void treeNodeValue_data();
    void treeNodeValue();

private:
    void write(const QString &name, const QByteArray &bytes);
    void writeLines(const QString &name, const QStringList &lines);
    CatalogueTables loadedTables();

    std::unique_ptr<QTemporaryDir> m_dir;
    // The source is kept as a member, not as a local of loadedTables, so it lives on after the
    // tables are returned.
    std::unique_ptr<DirectoryResources> m_source;
};

void TestCatalogueTables::write(const QString &name, const QByteArray &bytes)
{
    // The file closes when f leaves scope, so its bytes are on disk before any table reads the
    // folder.
    QFile f(m_dir->filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void TestCatalogueTables::writeLines(const QString &name, const QStringList &lines)
{
    // Every line ends in CRLF, the last one too, after a UTF-8 byte-order mark: {"a", "b"} becomes
    // the mark, "a", CR LF, "b", CR LF.
    write(name, QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
}

CatalogueTables TestCatalogueTables::loadedTables()
{
    m_source = std::make_unique<DirectoryResources>(m_dir->path());
    CatalogueTables tables(*m_source);
    tables.loadCreationGroup();
    tables.loadActivationGroup();
    return tables;
}

// A three-product catalogue; designation blocks of two lines per language.
void TestCatalogueTables::init()
{
    // Replacing the pointer deletes the previous test's folder. Each test therefore starts from
    // the same files and may remove some of them.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Lower-case file name: resource names are matched without regard to case.
    writeLines(QStringLiteral("partno_"), {QStringLiteral("partnoAsString"), QStringLiteral("10000"),
                                           QStringLiteral("8100554"), QStringLiteral("9997")});
    // After the header comes one code per product. The third product repeats the first code in
    // other case.
    writeLines(QStringLiteral("TYPE_"), {QStringLiteral("type"), QStringLiteral("WTX-24DC/AC"),
                                         QStringLiteral("RMKW-GF-10-10-P-A"), QStringLiteral("wtx-24dc/ac")});
    // Row 1 has a pack size after the semicolon; rows 2 and 3 hold a unit only.
    writeLines(QStringLiteral("PACKINGUNIT_"), {QStringLiteral("packingUnit;packSize"), QStringLiteral("1;3"),
                                                QStringLiteral("1"), QStringLiteral("10")});
    writeLines(QStringLiteral("SORTTYPE_"),
               {QStringLiteral("sortTypeNumber"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")});
    // Empty lines stand for empty values, as in BTN_ rows 1 and 2 and SYM_ rows 1 and 3.
    writeLines(QStringLiteral("BTN_"), {QStringLiteral("btnPZ"), QString(), QString(), QStringLiteral("X")});
    writeLines(QStringLiteral("PIC_"), {QStringLiteral("pictureFileNamePZ"), QStringLiteral("100"),
                                        QStringLiteral("100"), QStringLiteral("101")});
    writeLines(QStringLiteral("SYM_"), {QStringLiteral("symbolFileNamePZ"), QString(), QStringLiteral("7"), QString()});
    // Rows 1 and 2 carry 0001 and 0000, which are the second and first entries of BNN_ID. Row 3
    // carries 0139, which BNN_ID lacks.
    writeLines(QStringLiteral("XYNO_"),
               {QStringLiteral("bnn_id"), QStringLiteral("0001"), QStringLiteral("0000"), QStringLiteral("0139")});
    writeLines(QStringLiteral("ACCDATAARTICLEIDTOLINK"),
               {QStringLiteral("linkIdPZList"), QString(), QStringLiteral("0"), QString()});
    // Tree-node files have no header, so three lines cover three products where headed files need
    // four.
    writeLines(QStringLiteral("TREENODE1"), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    for (int i = 2; i <= 5; ++i) {
        // Files 2 to 5 give a value only to the third product.
        writeLines(QStringLiteral("TREENODE") + QString::number(i), {QString(), QString(), QStringLiteral("8")});
    }
    // Every sales region gets an article list and a quick-delivery list, each with one part
    // number.
    for (const char *region : {"DACH", "EMEA", "GCN", "IN", "NAM", "NAS", "SAM", "SEA"}) {
        writeLines(QStringLiteral("ARTICLES_") + QLatin1String(region), {QStringLiteral("10000")});
        writeLines(QStringLiteral("LFP_") + QLatin1String(region), {QStringLiteral("8100554")});
    }
    writeLines(QStringLiteral("BNN_ID"), {QStringLiteral("0000"), QStringLiteral("0001")});
    QStringList strings;
    // There are 31 blocks of two lines, one block per language, with a cylinder line and then a
    // valve line.
    for (int language = 1; language <= 31; ++language) {
        strings << QStringLiteral("cylinder L%1").arg(language) << QStringLiteral("valve L%1").arg(language);
    }
    writeLines(QStringLiteral("PRODUCTSTRINGS"), strings);
    writeLines(QStringLiteral("TREENODES_"), {QStringLiteral("1;0;X")});
    writeLines(QStringLiteral("NODENAMES"), QStringList(26, QStringLiteral("Products")));
    writeLines(QStringLiteral("FOXNODEID"), {QStringLiteral("100000")});
    // OUTDATEDPRODUCTS is written as UTF-16 little-endian with its byte mark. Its quote character
    // must come through loading unchanged.
    QByteArray outdated("\xFF\xFE", 2);
    for (const QChar c : QStringLiteral("42;PZU-1/4\";Fitting\r\n")) {
        outdated.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
    }
    write(QStringLiteral("OUTDATEDPRODUCTS"), outdated);
    writeLines(QStringLiteral("RELDATASHEET"), {QStringLiteral("8100554")});
    writeLines(QStringLiteral("PARTNOIDCODETOOL"), {QStringLiteral("9997")});
    // These resources are raw bytes without a byte-order mark.
    write(QStringLiteral("ZWEIZEILIGERIDCODE"), "9997\r\n");
    write(QStringLiteral("LBSTARTIDCODE"), "03\r\n8M\r\n");
    write(QStringLiteral("PARTNO_TOOLMARKET"), "10000\r\n");
    writeLines(QStringLiteral("PRICEUSERS"), {QStringLiteral("MARDOR")});
    writeLines(QStringLiteral("ACCGROUPID"), {QStringLiteral("linkGroupIdPZ"), QStringLiteral("RECOMMENDED")});
    // ACCTXT has a header line followed by 26 name lines.
    writeLines(QStringLiteral("ACCTXT"), QStringList{QStringLiteral("txt")} + QStringList(26, QStringLiteral("Rec")));
    writeLines(QStringLiteral("ACCDATALINKTOACCARTICLEIDLISTPZ"),
               {QStringLiteral("linkGroupId,articleIdAccListSorted"), QStringLiteral("RECOMMENDED,10000")});
    writeLines(QStringLiteral("X_PARTNO"), {QStringLiteral("partnoAsString"), QStringLiteral("9997")});
    writeLines(QStringLiteral("UNITID"), {QStringLiteral("unitIdConverted"), QStringLiteral("mm")});
    writeLines(QStringLiteral("VALMIN"), {QStringLiteral("valueMinWConvertedString"), QStringLiteral("1")});
    writeLines(QStringLiteral("VALMAX"), {QStringLiteral("valueMaxWConvertedString"), QStringLiteral("1000")});
    writeLines(QStringLiteral("PROGRAMSTRINGS"), {QStringLiteral("EN – English GB"), QString()});
}

void TestCatalogueTables::loadsGroupsInTheFixedOrder()
{
    // A fresh source and table object are made here, so the log starts empty.
    const DirectoryResources source(m_dir->path());
    CatalogueTables tables(source);
    tables.loadCreationGroup();
    QVERIFY(tables.creationGroupLoaded());
    QVERIFY(!tables.activationGroupLoaded());
    // The creation group reads ten resources: PARTNO_, the eight regional article lists and
    // PROGRAMSTRINGS, in this order.
    QCOMPARE(tables.loadLog(),
             (QStringList{QStringLiteral("PARTNO_"), QStringLiteral("ARTICLES_DACH"), QStringLiteral("ARTICLES_EMEA"),
                          QStringLiteral("ARTICLES_GCN"), QStringLiteral("ARTICLES_IN"), QStringLiteral("ARTICLES_NAM"),
                          QStringLiteral("ARTICLES_NAS"), QStringLiteral("ARTICLES_SAM"),
                          QStringLiteral("ARTICLES_SEA"), QStringLiteral("PROGRAMSTRINGS")}));
    // There are three products, the PARTNO_ lines after its header.
    QCOMPARE(tables.products.productCount(), 3);
    // Type codes arrive only with the activation group.
    QVERIFY(tables.products.type.isEmpty());

    tables.loadActivationGroup();
    const QStringList expected =
        QString::fromLatin1(
            "ACCDATAARTICLEIDTOLINK BNN_ID TYPE_ PACKINGUNIT_ SORTTYPE_ BTN_ PIC_ SYM_ XYNO_ TREENODES_ FOXNODEID "
            "NODENAMES TREENODE1 TREENODE2 TREENODE3 TREENODE4 TREENODE5 PARTNOIDCODETOOL RELDATASHEET PRICEUSERS "
            "PARTNO_TOOLMARKET LFP_EMEA LFP_NAM LFP_GCN LFP_DACH LFP_NAS LFP_SEA LFP_IN LFP_SAM "
            "ACCDATALINKTOACCARTICLEIDLISTPZ ACCGROUPID ACCTXT ZWEIZEILIGERIDCODE LBSTARTIDCODE PRODUCTSTRINGS "
            "OUTDATEDPRODUCTS UNITID VALMAX VALMIN X_PARTNO")
            .split(QLatin1Char(' '));
    // mid(10) skips the ten entries logged by the creation group.
    QCOMPARE(tables.loadLog().mid(10), expected);

    // A second activation reads nothing again.
    tables.loadActivationGroup();
    // The log does not grow on a second activation.
    QCOMPARE(tables.loadLog().size(), 10 + expected.size());
    QCOMPARE(tables.priceUsers.count(), 1);
    // Releasing the price users empties their list.
    tables.releasePriceUsers();
    QCOMPARE(tables.priceUsers.count(), 0);
    QCOMPARE(tables.outdatedProducts.at(0), QStringLiteral("42;PZU-1/4\";Fitting"));
    // quickDelivery reads the region's LFP_ list.
    QCOMPARE(tables.quickDelivery(SalesRegion::SAM).at(0), QStringLiteral("8100554"));
    QCOMPARE(tables.articles(SalesRegion::DACH).at(0), QStringLiteral("10000"));
}

void TestCatalogueTables::treeNodeColumnsHaveNoHeader()
{
    const CatalogueTables tables = loadedTables();
    const ProductTable &p = tables.products;
    // Headed columns count row 1 as the line after the header.
    QCOMPARE(p.value(ProductColumn::PartNo, 1), u"10000");
    // Headerless tree-node columns count row 1 as their first line.
    QCOMPARE(p.value(ProductColumn::TreeNode1, 1), u"5");
    QCOMPARE(p.value(ProductColumn::TreeNode1, 3), u"7"); // the last row reads the last line
    QCOMPARE(p.value(ProductColumn::TreeNode5, 3), u"8");
    QCOMPARE(p.value(ProductColumn::TreeNode2, 1), u"");
    QCOMPARE(p.value(ProductColumn::Sym, 1), u""); // no symbol
    QCOMPARE(p.value(ProductColumn::Btn, 1), u"");
    // Row 4 lies past the three products and throws.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, p.value(ProductColumn::TreeNode1, 4));
}

void TestCatalogueTables::duplicateTypeCodeFindsLaterRow()
{
    const CatalogueTables tables = loadedTables();
    // The lookup ignores case. When a code repeats, the later row is returned: rows 1 and 3 both
    // match, and 3 comes back.
    QCOMPARE(tables.products.type.indexOf(u"WTX-24DC/AC"), 3);
    QCOMPARE(tables.products.type.indexOf(u"rmkw-gf-10-10-p-a"), 2);
}

void TestCatalogueTables::designationLookup_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("designation");
    // Row 1 carries id 0001, the second BNN_ID entry, so it reads the second line of language 6's
    // block.
    QTest::newRow("English block") << 1 << 6 << QStringLiteral("valve L6");
    QTest::newRow("first block") << 2 << 1 << QStringLiteral("cylinder L1");
    QTest::newRow("last block") << 1 << 31 << QStringLiteral("valve L31");
    // Row 3's id is missing from BNN_ID, so the lookup gives XXX.
    QTest::newRow("unknown id") << 3 << 6 << QStringLiteral("XXX");
}

void TestCatalogueTables::designationLookup()
{
    QFETCH(int, row);
    QFETCH(int, language);
    QFETCH(QString, designation);
    const CatalogueTables tables = loadedTables();
    QCOMPARE(tables.designation(row, language), designation);
}

void TestCatalogueTables::xLengthRangesIncludeHeaderLine()
{
    const CatalogueTables tables = loadedTables();
    // One entry is made per X_PARTNO line, the header included. The header entry carries the
    // header text as its part number.
    QCOMPARE(tables.xLengths.size(), std::size_t(2));
    QCOMPARE(tables.xLengths[0].partNo, QStringLiteral("partnoAsString"));
    const TXLengthInfo &x = tables.xLengths[1];
    QCOMPARE(x.partNo, QStringLiteral("9997"));
    QCOMPARE(x.minimum, QStringLiteral("1"));
    QCOMPARE(x.maximum, QStringLiteral("1000"));
    QCOMPARE(x.unit, QStringLiteral("mm"));
}

void TestCatalogueTables::listsGetTheirFixedAdditions()
{
    const CatalogueTables tables = loadedTables();
    // The file holds one line, and the loaded list has four. The list of order code starts
    // likewise grows from two lines to seven, and it is read as Ansi text.
    QCOMPARE(tables.twoLineOrderCodes.count(), 4);
    QCOMPARE(tables.twoLineOrderCodes.indexOf(u"547965"), 3);
    QCOMPARE(tables.orderCodeStarts.count(), 7);
    QCOMPARE(tables.orderCodeStarts.indexOf(u"ea"), 6);
    QCOMPARE(tables.orderCodeStarts.encoding(), TextEncoding::Ansi);
}

void TestCatalogueTables::missingResourceIsNamed()
{
    // FOXNODEID belongs only to the activation group, so the creation load still succeeds and the
    // error comes from activation.
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("FOXNODEID"))));
    const DirectoryResources source(m_dir->path());
    CatalogueTables tables(source);
    tables.loadCreationGroup();
    try {
        tables.loadActivationGroup();
        QFAIL("a missing resource must stop the load");
    } catch (const MissingResourceError &e) {
        // The error text must name the missing resource.
        QVERIFY(QByteArray(e.what()).contains("FOXNODEID"));
    }
}

void TestCatalogueTables::splitPackingUnit_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("packSize");
    QTest::newRow("with pack size") << QStringLiteral("1;3") << QStringLiteral("1") << QStringLiteral("3");
    QTest::newRow("unit only") << QStringLiteral("10") << QStringLiteral("10") << QString();
    // An empty line falls back to unit 1 with no pack size.
    QTest::newRow("empty") << QString() << QStringLiteral("1") << QString();
    // Only the first semicolon splits the line; everything after it is the pack size.
    QTest::newRow("first separator") << QStringLiteral("1;5;2") << QStringLiteral("1") << QStringLiteral("5;2");
}

void TestCatalogueTables::splitPackingUnit()
{
    QFETCH(QString, line);
    QFETCH(QString, unit);
    QFETCH(QString, packSize);
    const PackingUnitLine split = partscope::splitPackingUnit(line);
    QCOMPARE(split.packingUnit, unit);
    QCOMPARE(split.packSize, packSize);
}

void TestCatalogueTables::treeNodeValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("number") << QStringLiteral("1627") << 1627;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("not a number") << QStringLiteral("12a") << 0;
    // 70000 is rejected as too large. Empty text and text containing a letter also give 0.
    QTest::newRow("too large") << QStringLiteral("70000") << 0;
}

void TestCatalogueTables::treeNodeValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    // The result is cast to int so that it compares with the int column of the data.
    QCOMPARE(int(partscope::treeNodeValue(text)), value);
}

QTEST_GUILESS_MAIN(TestCatalogueTables)
#include "test_catalogue_tables.moc"
