// What parts lists become when they leave the program: SAP lines and file, the plain copies, the
// spreadsheet's sheets and the HTML table copy.
#include "partslists/parts_list_export.h"

#include <QTest>

using namespace partscope;

namespace {

// Sets only quantity, part number, type and ID1; every other column keeps what a
// default-constructed PartsListItem holds, so the expected outputs below show those columns empty.
PartsListItem item(const QString &quantity, const QString &partNo, const QString &type, const QString &id1)
{
    PartsListItem i;
    i[PartsListColumn::Quantity] = quantity;
    i[PartsListColumn::PartNo] = partNo;
    i[PartsListColumn::Type] = type;
    i[PartsListColumn::Id1] = id1;
    return i;
}

// Returns default facts for any item and index, so no export in these tests gets a product link or
// any other per-item fact.
ExportItemFacts noFacts(const PartsListItem &, int)
{
    return {};
}

// The texts of a sheet's row, cell by cell ("" for an empty cell).
QStringList texts(const std::vector<XlsxCell> &row)
{
    QStringList t;
    for (const XlsxCell &c : row) {
        // A number cell is shown through QString::number, so a cell holding 1 compares as "1"; a
        // text cell compares by its text.
        t.append(c.kind == XlsxCell::Kind::Number ? QString::number(c.number) : c.text);
    }
    return t;
}

} // namespace

// QTest runs each private slot as one test. A slot ending in _data fills the rows that the slot of
// the same name fetches, and that slot runs once per row.
class TestPartsListExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sapOrderLinesMarkConfiguredItems();
    void partNumberLinesEndEveryLine();
    void sapImportLines_data();
    void sapImportLines();
    void windows1252();
    void colourCodeFills_data();
    void colourCodeFills();
    void sheetNames_data();
    void sheetNames();
    void informationOfFirstItemsOnly();
    void multiLineWithoutFields();
    void colourCodesAndOneSheetForAll();
    void tableCopyEscapesAndLinksOnlyTheWeb();
    void tableCopyOfSelectedItemsKeepsTheirPositions();
};

void TestPartsListExport::sapOrderLinesMarkConfiguredItems()
{
    const QList<PartsListItem> items{
        item(QStringLiteral("1"), QStringLiteral("8000001"), QStringLiteral("ABC"), QStringLiteral("ABC")),
        item(QStringLiteral("3"), QStringLiteral("8000002"), QStringLiteral("XY-10"), QStringLiteral("XY-10-P"))};
    // The left block numbers the items 10, 20 and the right block 1, 2. The first item's ID1
    // equals its type, so its line ends right after its quantity. The second item's ID1 XY-10-P
    // differs from its type XY-10, so it shows "=*" instead of its part number on the left and
    // carries its ID1 and an empty ID2 on the right. Every line, the last one too, ends in CR LF.
    QCOMPARE(sapOrderLines(items, QStringLiteral("Part no."), QStringLiteral("Quantity")),
             QStringLiteral("Item\tPart no.\tQuantity\t\tLine\tPart no.\tQuantity\tID1\tID2\r\n"
                            "10\t8000001\t1\t\t1\t8000001\t1\r\n"
                            "20\t=*\t3\t\t2\t8000002\t3\tXY-10-P\t\r\n"));
}

void TestPartsListExport::partNumberLinesEndEveryLine()
{
    const QList<PartsListItem> items{item(QStringLiteral("2"), QStringLiteral("8000001"), {}, {}),
                                     item(QStringLiteral("5"), QStringLiteral("8000002"), {}, {})};
    // The separator goes only between part number and quantity and may be longer than one
    // character; the CR LF still follows the last line.
    QCOMPARE(partNumberLines(items, QStringLiteral("\t")), QStringLiteral("8000001\t2\r\n8000002\t5\r\n"));
    QCOMPARE(partNumberLines(items, QStringLiteral(", ")), QStringLiteral("8000001, 2\r\n8000002, 5\r\n"));
}

void TestPartsListExport::sapImportLines_data()
{
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("stroke");
    QTest::addColumn<QString>("id2");
    QTest::addColumn<QString>("line");
    // In each expected line the fifth field is the maker named in brackets in the designation, or
    // "Varnok" when there is none. The sixth is the designation and type joined by a space, and
    // the last three are ID1, then ID2 or "X", then the stroke or "0".
    QTest::newRow("maker in brackets") << QStringLiteral("Valve [Maker B]") << QString() << QString()
                                       << QStringLiteral(
                                              "17\t0\t10\t8000001\tMaker B\tValve [Maker B] T-1\t0\t2\tPCE\t0"
                                              "\t\tT-1-C\tX\t0");
    QTest::newRow("our own") << QStringLiteral("Valve") << QString() << QStringLiteral("Z2")
                             << QStringLiteral("17\t0\t10\t8000001\tVarnok\tValve T-1\t0\t2\tPCE\t0\t\tT-1-C\tZ2\t0");
    // With a stroke set, the ID1 field reads "X" like the empty ID2, and the stroke replaces the
    // final "0".
    QTest::newRow("with a length") << QStringLiteral("Valve") << QStringLiteral("100") << QString()
                                   << QStringLiteral(
                                          "17\t0\t10\t8000001\tVarnok\tValve T-1\t0\t2\tPCE\t0\t\tX\tX\t100");
    // The tab turns into one space and the CR LF into two, as "Valve with  note" shows, so no
    // field can split the line.
    QTest::newRow("tab and line break in a field")
        << QStringLiteral("Valve\twith\r\nnote") << QString() << QString()
        << QStringLiteral("17\t0\t10\t8000001\tVarnok\tValve with  note T-1\t0\t2\tPCE\t0\t\tT-1-C\tX\t0");
}

void TestPartsListExport::sapImportLines()
{
    QFETCH(QString, designation);
    QFETCH(QString, stroke);
    QFETCH(QString, id2);
    PartsListItem i =
        item(QStringLiteral("2"), QStringLiteral("8000001"), QStringLiteral("T-1"), QStringLiteral("T-1-C"));
    i[PartsListColumn::Designation] = designation;
    i[PartsListColumn::Stroke] = stroke;
    i[PartsListColumn::Id2] = id2;
    const QStringList lines = partscope::sapImportLines({i});
    QCOMPARE(lines.size(), 1);
    QTEST(lines[0], "line");
    // Fourteen fields always give 13 tabs; a tab left inside a field would raise the count.
    QCOMPARE(lines[0].count(QLatin1Char('\t')), 13);
}

void TestPartsListExport::windows1252()
{
    // Each string becomes one CR LF-ended line of Windows-1252 bytes. A character the code page
    // lacks turns into one '?', and the emoji does too although it takes two UTF-16 units. The
    // 0-based index of each such line goes into lossyLines: 1 for "Ωmega" and 3 for "🙂x".
    const CodePageText out = toWindows1252(
        {QStringLiteral("Müller €"), QStringLiteral("Ωmega"), QStringLiteral("plain"), QStringLiteral("🙂x")});
    QCOMPARE(out.bytes, QByteArray("M\xFCller \x80\r\n?mega\r\nplain\r\n?x\r\n"));
    QCOMPARE(out.lossyLines, QList<int>({1, 3}));
}

void TestPartsListExport::colourCodeFills_data()
{
    QTest::addColumn<quint32>("rowColour");
    QTest::addColumn<quint32>("fill");
    QTest::newRow("quickly available in the region") << quint32(PartsListColour::QuickDelivery) << quint32(0xDC9100);
    QTest::newRow("length to choose") << quint32(PartsListColour::XLength) << quint32(0x0096FF);
    QTest::newRow("configurable") << quint32(PartsListColour::Configurable) << quint32(0x3C9600);
    QTest::newRow("phased out") << quint32(PartsListColour::Outdated) << quint32(0x1900D0);
    // Unknown and White have no fill of their own: colourCodeFill hands them back unchanged.
    QTest::newRow("unknown to the catalogue") << quint32(PartsListColour::Unknown) << quint32(PartsListColour::Unknown);
    QTest::newRow("white") << quint32(PartsListColour::White) << quint32(PartsListColour::White);
}

void TestPartsListExport::colourCodeFills()
{
    QFETCH(quint32, rowColour);
    QTEST(quint32(colourCodeFill(rowColour)), "fill");
}

void TestPartsListExport::sheetNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sheet");
    // The list has three items, so every name gets " (3)". The name is first cut to 23 UTF-16
    // units, and "Assembly line north, st" is exactly 23.
    QTest::newRow("30 characters") << QStringLiteral("Assembly line north, station 4")
                                   << QStringLiteral("Assembly line north, st (3)");
    // The characters / : * ? [ ] are dropped before the count is added.
    QTest::newRow("file-name characters go") << QStringLiteral("A/B:C*D?[E]") << QStringLiteral("ABCDE (3)");
    // Without a name, the sheet name is the given word and the number passed in, with no item
    // count.
    QTest::newRow("no name") << QString() << QStringLiteral("Parts list 4");
    // Here the 23rd unit would be the first half of the emoji, so the whole emoji goes and 22
    // characters remain.
    QTest::newRow("emoji at the cut") << QStringLiteral("1234567890123456789012🙂x")
                                      << QStringLiteral("1234567890123456789012 (3)");
}

void TestPartsListExport::sheetNames()
{
    QFETCH(QString, name);
    PartsList list;
    list.name = name;
    list.items = {PartsListItem(), PartsListItem(), PartsListItem()};
    // The 4 and "Parts list" make up the name of an unnamed list, as the "no name" row shows.
    QTEST(listSheetName(list, 4, QStringLiteral("Parts list")), "sheet");
}

// Information a file keeps from leaving the program still shows for the first 11 items.
void TestPartsListExport::informationOfFirstItemsOnly()
{
    PartsList list;
    for (int i = 0; i < 12; ++i) {
        PartsListItem it = item(QStringLiteral("1"), QString::number(8000000 + i), {}, {});
        it[PartsListColumn::AddInfo1] = QStringLiteral("secret %1").arg(i);
        list.items.append(it);
    }
    ExportChoices c;
    c.fields = {static_cast<int>(PartsListColumn::PartNo), static_cast<int>(PartsListColumn::AddInfo1)};
    const std::vector<XlsxSheet> sheets =
        spreadsheetSheets({&list}, c, ExportCaptions(), noFacts, [](int) { return false; });
    QCOMPARE(sheets.size(), std::size_t(1));
    QCOMPARE(sheets[0].rows.size(), std::size_t(13));
    QCOMPARE(texts(sheets[0].rows[11]), QStringList({QStringLiteral("8000010"), QStringLiteral("secret 10")}));
    QCOMPARE(texts(sheets[0].rows[12]), QStringList({QStringLiteral("8000011"), QString()}));
    const std::vector<XlsxSheet> allowed =
        spreadsheetSheets({&list}, c, ExportCaptions(), noFacts, [](int n) { return n == 1; });
    QCOMPARE(texts(allowed[0].rows[12]), QStringList({QStringLiteral("8000011"), QStringLiteral("secret 11")}));
}

void TestPartsListExport::multiLineWithoutFields()
{
    PartsList list;
    list.items = {item(QStringLiteral("1"), QStringLiteral("8000001"), {}, {})};
    ExportChoices c;
    c.multiLine = true;
    c.lineNumbers = true;
    // With no fields chosen and an empty callback, each item row holds just its line-number cell.
    const std::vector<XlsxSheet> none = spreadsheetSheets({&list}, c, ExportCaptions(), noFacts, {});
    QCOMPARE(none[0].rows[1].size(), std::size_t(1)); // the line number only
    c.fields = {0, 1};
    ExportCaptions w;
    w.fields[0] = QStringLiteral("Quantity");
    w.fields[1] = QStringLiteral("Part no.");
    const std::vector<XlsxSheet> two = spreadsheetSheets({&list}, c, w, noFacts, {});
    // In multi-line mode the chosen fields share one cell, joined by CR LF, in the header as in
    // the item row. The header's first cell, above the line numbers, is empty.
    QCOMPARE(texts(two[0].rows[0]), QStringList({QString(), QStringLiteral("Quantity\r\nPart no.")}));
    QCOMPARE(texts(two[0].rows[1]), QStringList({QStringLiteral("1"), QStringLiteral("1\r\n8000001")}));
    // The expected height is 15 points plus 19 for each of the two stacked fields.
    QCOMPARE(two[0].rowHeightPt, 15.0 + 2 * 19);
}

void TestPartsListExport::colourCodesAndOneSheetForAll()
{
    PartsList first;
    first.name = QStringLiteral("North");
    PartsListItem configurable = item(QStringLiteral("1"), QStringLiteral("8000001"), {}, {});
    configurable.rowColour = PartsListColour::Configurable;
    first.items = {configurable};
    PartsList empty;
    PartsList second;
    second.name = QStringLiteral("South");
    PartsListItem plain = item(QStringLiteral("2"), QStringLiteral("8000002"), {}, {});
    second.items = {plain};
    ExportChoices c;
    c.colourCodes = true;
    c.fields = {1};
    c.allInOne = true;
    c.nameInRow = true;
    const std::vector<XlsxSheet> sheets =
        spreadsheetSheets({&first, &empty, &second}, c, ExportCaptions(), noFacts, {});
    QCOMPARE(sheets.size(), std::size_t(1));
    const XlsxSheet &sheet = sheets[0];
    QCOMPARE(sheet.name, QStringLiteral("Partscope"));
    // Rows are 0 header, 1 "North", 2 its item, 3 "South", 4 its item. bandRows holds the two name
    // rows, and the empty list has none.
    QCOMPARE(sheet.bandRows, std::vector<int>({1, 3}));
    // A name row holds only the name cell. An item row starts with the colour-code cell, which has
    // no text.
    QCOMPARE(texts(sheet.rows[1]), QStringList({QStringLiteral("North")}));
    QCOMPARE(texts(sheet.rows[4]), QStringList({QString(), QStringLiteral("8000002")}));
    // Green for a configurable item, the list's white unchanged; bordered field cells.
    QCOMPARE(sheet.rows[2][0].fill.value_or(0) & 0xFFFFFF, quint32(0x00963C));
    // Only the low three bytes of each fill are compared, so any higher byte is ignored.
    QCOMPARE(sheet.rows[4][0].fill.value_or(0) & 0xFFFFFF, quint32(0xFFFFFF));
    QVERIFY(sheet.rows[2][1].border);
    // With colour codes on, the first column is the narrow colour column, of width 1.
    QCOMPARE(sheet.columnWidths.front(), 1.0);
}

void TestPartsListExport::tableCopyEscapesAndLinksOnlyTheWeb()
{
    PartsList list;
    PartsListItem own = item(QStringLiteral("1"), QStringLiteral("K-1"), QStringLiteral("<b>&"), QStringLiteral("A1"));
    own[PartsListColumn::Id2] = QStringLiteral("B1");
    own.custom = true;
    own.link = QStringLiteral("javascript:alert(1)");
    PartsListItem shop =
        item(QStringLiteral("2"), QStringLiteral("8000002"), QStringLiteral("T-2"), QStringLiteral("T-2"));
    list.items = {own, shop};
    ExportChoices c;
    c.fields = {static_cast<int>(PartsListColumn::Type), static_cast<int>(PartsListColumn::Id1)};
    // The custom item's link is a javascript: URL and must not reach the HTML. The catalogue
    // item's link holds an & that must be escaped inside the href.
    const ExportFacts facts = [](const PartsListItem &i, int) {
        ExportItemFacts f;
        f.productLink = i.custom ? i.link : QStringLiteral("https://shop.example/a/8000002?x=1&y=2");
        return f;
    };
    TableCopyWords w;
    w.columns[static_cast<std::size_t>(PartsListColumn::Type)] = QStringLiteral("Type");
    w.columns[static_cast<std::size_t>(PartsListColumn::Id1)] = QStringLiteral("ID1");
    const RichCopy copy = partsListTable(list, {0, 1}, c, true, false, w, {}, facts, {});
    // The type "<b>&" appears escaped as cell text, never as markup.
    QVERIFY(copy.html.contains(QStringLiteral(">&lt;b&gt;&amp;</td>")));
    QVERIFY(!copy.html.contains(QStringLiteral("javascript")));
    // The catalogue item's type cell becomes the link text.
    QVERIFY(copy.html.contains(QStringLiteral("href=\"https://shop.example/a/8000002?x=1&amp;y=2\">T-2</a>")));
    // ID2 is not a column of its own: it stands beside ID1.
    QCOMPARE(copy.text, QStringLiteral("Type\tID1\t\r\n<b>&\tA1 | B1\t\r\nT-2\tT-2\t\r\n"));
}

void TestPartsListExport::tableCopyOfSelectedItemsKeepsTheirPositions()
{
    PartsList list;
    for (int i = 1; i <= 5; ++i) {
        list.items.append(item(QString::number(i), QString::number(8000000 + i), {}, {}));
    }
    ExportChoices c;
    c.lineNumbers = true;
    // Items 1 and 4 are copied. Their line numbers stay 2 and 5, their places in the whole list,
    // rather than 1 and 2.
    const RichCopy copy = partsListTable(list, {1, 4}, c, false, true, TableCopyWords(),
                                         {QStringLiteral("https://shop.example/"), QString(), QString()}, noFacts, {});
    QVERIFY(copy.text.startsWith(QStringLiteral("2\t\r\n5\t\r\n")));
    // The HTML holds a URL that pairs each copied item's part number and quantity under its line
    // number: m_2 and q_2 for the second item, m_5 and q_5 for the fifth.
    QVERIFY(copy.html.contains(QStringLiteral("wrap?&amp;m_2=8000002&amp;q_2=2&amp;m_5=8000005&amp;q_5=5")));
}

// Runs every test slot with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestPartsListExport)
#include "test_parts_list_export.moc"
