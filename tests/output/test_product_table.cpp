// The table copy of several selected products: cells and text columns, colour codes and their
// legend, protected information, merged quick datasheets, the row limit for pictures, and what a
// mail client reads from the HTML.
#include "output/product_table.h"
#include "support/outside_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace partscope;
using namespace Qt::StringLiterals;

namespace {

// Base of every row's own link: product() appends the part number, and the HTML checks expect the
// part-number cell to link to kSearch followed by that number.
const QString kSearch = QStringLiteral("https://shop.example/gb/en/search?text=");

// Builds one row with fixed description "Round cylinder" and packing unit "1", so expected text
// lines differ between rows only in part number, type and the fields a test sets.
ProductTableRow product(const QString &partNo, const QString &type = QStringLiteral("DSNU-20-50-P-A"))
{
    ProductTableRow r;
    r.partNo = partNo;
    r.type = type;
    r.description = QStringLiteral("Round cylinder");
    r.packingUnit = QStringLiteral("1");
    r.link = kSearch + partNo;
    return r;
}

// Builds the input with an icon base, English captions and eight category names and colours. Every
// column flag is left at its default, so each test turns on exactly the columns it checks.
ProductTableInput table(std::vector<ProductTableRow> rows = {})
{
    ProductTableInput in;
    in.iconBase = QStringLiteral("https://files.example/icon/");
    in.captions.photo = QStringLiteral("Photo");
    in.captions.partNo = QStringLiteral("Part no.");
    in.captions.type = QStringLiteral("Type");
    in.captions.description = QStringLiteral("Description");
    in.captions.packingUnit = QStringLiteral("PU");
    in.captions.links = QStringLiteral("Links");
    in.captions.coreRange = QStringLiteral("Core range");
    in.captions.outdated = QStringLiteral("Outdated");
    in.captions.configurable = QStringLiteral("Configurable");
    in.captions.strokeLength = QStringLiteral("Stroke length");
    // Index k gets name "Group k+1" and colour "#00000k". For example, k = 2 gives "Group 3" and
    // "#000002", which colourCodes expects for additional category 9002 shown as "[3]".
    for (int k = 0; k < 8; ++k) {
        in.captions.categoryNames[static_cast<size_t>(k)] = QStringLiteral("Group %1").arg(k + 1);
        in.captions.categoryColours[static_cast<size_t>(k)] = QStringLiteral("#00000%1").arg(k);
    }
    in.rows = std::move(rows);
    return in;
}

// The plain-text lines of a copy; the table ends every line with "\r\n".
QStringList textLines(const RichCopy &copy)
{
    // Splitting text that ends in "\r\n" leaves one empty last element; only that one is dropped,
    // so empty lines inside the copy still count.
    QStringList lines = copy.text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// Expected HTML of an ordinary cell; white is the default background. The part-number cell is not
// built this way, because it carries no bgcolor and wraps a link.
QString plainCell(const QString &text, const QString &colour = QStringLiteral("#FFFFFF"))
{
    return QStringLiteral("<td bgcolor=\"") + colour +
           QStringLiteral("\" style=\"white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid\">") +
           text + QStringLiteral("</td>");
}

// Turns a JSON array from the reader's outline into strings; entries that are not strings become
// empty strings.
QStringList strings(const QJsonValue &array)
{
    QStringList out;
    for (const QJsonValue &v : array.toArray()) {
        out.append(v.toString());
    }
    return out;
}

} // namespace

// Registers the column set with Qt's meta-type system, so it can be a data column in
// columnsFromSettings_data and be read back with QFETCH.
Q_DECLARE_METATYPE(ProductTableColumns)

class TestProductTable final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoRowsCellsAndTextColumns();
    // Each *_data slot fills a row table that QTest runs through the test slot of the same name,
    // once per row.
    void colourCodes_data();
    void colourCodes();
    void legendFollowsCodeOrder();
    void protectedInformation_data();
    void protectedInformation();
    void noRowsGiveHeaderOnly();
    void quickDatasheetNamesMerge();
    void manyRowsDropPictures_data();
    void manyRowsDropPictures();
    void columnsFromSettings_data();
    void columnsFromSettings();
    void escapedTextsAndWebLinksOnly();
};

void TestProductTable::twoRowsCellsAndTextColumns()
{
    // Row 0 has only a datasheet link and row 1 has datasheet and CAD links. This checks that the
    // single Links column lists however many links a row has, each followed by a tab.
    ProductTableInput in = table({product(QStringLiteral("8100554")), product(QStringLiteral("19184"))});
    in.rows[0].links[static_cast<size_t>(TableLink::Datasheet)] = QStringLiteral("https://shop.example/ds/8100554");
    in.rows[1].links[static_cast<size_t>(TableLink::Datasheet)] = QStringLiteral("https://shop.example/ds/19184");
    in.rows[1].links[static_cast<size_t>(TableLink::Cad)] = QStringLiteral("https://shop.example/cad/19184");
    in.columns.lineNumbers = true;
    in.columns.partNo = in.columns.type = in.columns.description = in.columns.packingUnit = true;
    in.columns.links[static_cast<size_t>(TableLink::Datasheet)] = true;
    in.columns.links[static_cast<size_t>(TableLink::Cad)] = true;
    const RichCopy copy = productTable(in);

    // The header's text leaves out the line-number column; each cell ends with a tab.
    QCOMPARE(
        textLines(copy),
        QStringList({QStringLiteral("Part no.\tType\tDescription\tPU\tLinks\t"),
                     QStringLiteral("1\t8100554\tDSNU-20-50-P-A\tRound cylinder\t1\thttps://shop.example/ds/8100554\t"),
                     QStringLiteral("2\t19184\tDSNU-20-50-P-A\tRound cylinder\t1\thttps://shop.example/ds/19184\t"
                                    "https://shop.example/cad/19184\t")}));

    // The copy opens with a layout-only table with no spacing, padding or border, so mail clients
    // draw the cell borders alone.
    QVERIFY(copy.html.startsWith(QStringLiteral("<table role=\"presentation\" cellspacing=\"0\" cellpadding=\"0\" "
                                                "border=\"0\" style=\"white-space:nowrap;border-collapse:collapse;")));
    // The part-number header is bold, left-aligned and 50% wide, with a thicker bottom border than
    // the data cells.
    QVERIFY(copy.html.contains(
        QStringLiteral("<th style=\"white-space:nowrap;padding-left:3px;padding-right:3px;text-align: left; "
                       "border-left:1px solid;border-right:1px solid;border-bottom:2px solid;\" width=\"50%\"><b>Part "
                       "no.</b> </th>")));
    // The first body row starts with a white line-number cell "1", then the part number as a blue
    // link to the row's search URL.
    QVERIFY(copy.html.contains(QStringLiteral("</tr></thead><tbody><tr>") + plainCell(QStringLiteral("1")) +
                               QStringLiteral("<td style=\"white-space:nowrap;padding-left:3px;padding-right:3px;"
                                              "border:1px solid\"><a style=\"color: #0091DC;\" href=\"") +
                               kSearch + QStringLiteral("8100554\">8100554</a></td>")));
    // A link appears in HTML as an icon from iconBase wrapped in an anchor that opens a new
    // window, followed by two non-breaking spaces. The datasheet uses icon_file.gif and CAD uses
    // icon_cad.gif.
    QVERIFY(copy.html.contains(
        QStringLiteral("<a href=\"https://shop.example/ds/19184\" target=\"_blank\"><img "
                       "src=\"https://files.example/icon/icon_file.gif\"/></a>&nbsp;&nbsp;<a "
                       "href=\"https://shop.example/cad/19184\" target=\"_blank\"><img "
                       "src=\"https://files.example/icon/icon_cad.gif\"/></a>&nbsp;&nbsp;</td></td></tr>")));
    QVERIFY(copy.html.endsWith(QStringLiteral("</tr></tbody></table>")));
}

// One row per kind of product code. starCell is the expected star-column cell, codeCell the
// colour-code cell, and legend the expected legend lines joined by "\r\n", or empty when no code
// occurs.
void TestProductTable::colourCodes_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("outdated");
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("coreRange");
    QTest::addColumn<QString>("starCell");
    QTest::addColumn<QString>("codeCell");
    QTest::addColumn<QString>("legend");
    // An empty white cell, expected wherever a row gets no code in that column.
    const QString none = plainCell({});
    // Core range appears only in the star column, as blue "[S]", and the code column stays empty.
    QTest::newRow("core range") << QString() << false << 0 << true << plainCell(u"[S]"_s, u"#0091DC"_s) << none
                                << QStringLiteral("[S]= Core range");
    QTest::newRow("additional, category 9002") << QStringLiteral("A") << false << 9002 << false << none
                                               << plainCell(u"[3]"_s, u"#000002"_s) << QStringLiteral("[3]= Group 3");
    // With marker "A", a category in the 9000 range wins over the outdated flag: 9007 shows "[8]"
    // with colour #000007 instead of "[X]".
    QTest::newRow("category beats outdated") << QStringLiteral("A") << true << 9007 << false << none
                                             << plainCell(u"[8]"_s, u"#000007"_s) << QStringLiteral("[8]= Group 8");
    QTest::newRow("outdated") << QString() << true << 0 << false << none << plainCell(u"[X]"_s, u"#D00019"_s)
                              << QStringLiteral("[X]= Outdated");
    QTest::newRow("kind O") << QStringLiteral("O") << false << 0 << false << none << plainCell(u"[X]"_s, u"#D00019"_s)
                            << QStringLiteral("[X]= Outdated");
    QTest::newRow("configurable") << QStringLiteral("F") << false << 0 << false << none
                                  << plainCell(u"[C]"_s, u"#00963C"_s) << QStringLiteral("[C]= Configurable");
    // One row can fill both columns. Core range gives [S] in the star column and marker "X" gives
    // [V], and the legend lists [S] before [V].
    QTest::newRow("stroke length, core range")
        << QStringLiteral("X") << false << 0 << true << plainCell(u"[S]"_s, u"#0091DC"_s)
        << plainCell(u"[V]"_s, u"#FF9600"_s) << QStringLiteral("[S]= Core range\r\n[V]= Stroke length");
    // The "Fast Type" legend text comes from the table itself, not from the captions, because
    // table() sets no caption for it.
    QTest::newRow("fast type") << QStringLiteral("T") << false << 0 << false << none
                               << plainCell(u"[T]"_s, u"#FFEBF3"_s) << QStringLiteral("[T]= Fast Type");
    // A row with no marker, flags or category gets two empty cells and no legend at all.
    QTest::newRow("catalogue product") << QString() << false << 0 << false << none << none << QString();
}

void TestProductTable::colourCodes()
{
    QFETCH(QString, marker);
    QFETCH(bool, outdated);
    QFETCH(int, category);
    QFETCH(bool, coreRange);
    QFETCH(QString, starCell);
    QFETCH(QString, codeCell);
    QFETCH(QString, legend);
    ProductTableInput in = table({product(QStringLiteral("8100554"))});
    in.rows[0].marker = marker;
    in.rows[0].outdated = outdated;
    in.rows[0].additionalCategory = category;
    in.rows[0].coreRange = coreRange;
    // Only the star and code columns are on, so the row holds just these two cells, which the
    // check below finds right after "<tr>".
    in.columns.star = in.columns.colourCodes = true;
    const RichCopy copy = productTable(in);
    QVERIFY2(copy.html.contains(QStringLiteral("<tr>") + starCell + codeCell + QStringLiteral("</td></tr>")),
             qPrintable(copy.html));
    // The legend follows the table: one line per code that occurred.
    const QString html = copy.html.section(QStringLiteral("</tbody></table>"), 1);
    // In HTML each legend line ends in "<br>" after the closing table tag. For example, "[S]= Core
    // range\r\n[V]= Stroke length" becomes "[S]= Core range<br>[V]= Stroke length<br>".
    QCOMPARE(html,
             legend.isEmpty() ? QString() : QString(legend).replace(QStringLiteral("\r\n"), u"<br>"_s) + u"<br>"_s);
    const QStringList lines = textLines(copy);
    // The text copy has one header line and one product line, so any legend lines start at index
    // 2.
    QCOMPARE(lines.mid(2), legend.isEmpty() ? QStringList() : legend.split(QStringLiteral("\r\n")));
}

void TestProductTable::legendFollowsCodeOrder()
{
    // Five rows whose codes appear in the order T, 2, T, X, S. The legend must come out by code
    // kind, not by first appearance.
    ProductTableInput in = table({product(u"1"_s), product(u"2"_s), product(u"3"_s), product(u"4"_s), product(u"5"_s)});
    in.rows[0].marker = QStringLiteral("T");
    in.rows[1].marker = QStringLiteral("A");
    in.rows[1].additionalCategory = 9001;
    in.rows[2].marker = QStringLiteral("T"); // a code is explained once
    in.rows[3].outdated = true;
    in.rows[4].coreRange = true;
    // Without the star column, row 4's core-range flag gives no code, so there is no [S] legend
    // line.
    in.columns.colourCodes = true; // no star column: [S] does not occur
    // A category name containing <, > and & checks that the HTML legend escapes it while the text
    // legend keeps it as is.
    in.captions.categoryNames[1] = QStringLiteral("Bin <2> & 3");
    const RichCopy copy = productTable(in);
    // One header line and five product lines come first, so the legend starts at index 6. Fast
    // Type comes last even though row 0 has it.
    QCOMPARE(textLines(copy).mid(6), QStringList({QStringLiteral("[2]= Bin <2> & 3"), QStringLiteral("[X]= Outdated"),
                                                  QStringLiteral("[T]= Fast Type")}));
    QVERIFY(copy.html.endsWith(
        QStringLiteral("</tbody></table>[2]= Bin &lt;2&gt; &amp; 3<br>[X]= Outdated<br>[T]= Fast Type<br>")));
}

// row11 is what the eleventh row shows in the Stock column: the replacement text when the
// information is protected, its own value otherwise.
void TestProductTable::protectedInformation_data()
{
    QTest::addColumn<bool>("isProtected");
    QTest::addColumn<QString>("row11");
    QTest::newRow("protected") << true << QStringLiteral("ask sales");
    QTest::newRow("open") << false << QStringLiteral("Bin 11");
}

void TestProductTable::protectedInformation()
{
    QFETCH(bool, isProtected);
    QFETCH(QString, row11);
    ProductTableInput in = table();
    // Eleven rows, one more than the ten whose protected values stay visible.
    for (int n = 1; n <= 11; ++n) {
        ProductTableRow r = product(QString::number(n));
        r.information[2] = QStringLiteral("Bin %1").arg(n);
        r.information[0] = QStringLiteral("never shown");
        in.rows.push_back(r);
    }
    in.columns.information[0] = true; // its file is not loaded: no column
    in.columns.information[2] = true;
    // Only information slot 2 is described, with caption "Stock", a true flag, the protection flag
    // and the text that replaces protected values. Slot 0 stays default, so its requested column
    // does not appear.
    in.information[2] = {QStringLiteral("Stock"), true, isProtected, QStringLiteral("ask sales")};
    const RichCopy copy = productTable(in);
    // Only the Stock column is on. Rows 1 to 10 always show "Bin n", and only row 11 depends on
    // protection.
    QStringList expected{QStringLiteral("Stock\t")};
    for (int n = 1; n <= 10; ++n) {
        expected.append(QStringLiteral("Bin %1\t").arg(n));
    }
    expected.append(row11 + QLatin1Char('\t'));
    QCOMPARE(textLines(copy), expected);
    QVERIFY(copy.html.contains(plainCell(row11) + QStringLiteral("</td></tr></tbody>")));
    QVERIFY(!copy.html.contains(QStringLiteral("never shown")));
}

void TestProductTable::noRowsGiveHeaderOnly()
{
    // Line-number, star, code and part-number columns are on, but there are no rows.
    ProductTableInput in = table();
    in.columns.lineNumbers = in.columns.star = in.columns.colourCodes = true;
    in.columns.partNo = true;
    const RichCopy copy = productTable(in);
    // The text keeps only the part-number header. The line-number, star and code columns give no
    // header text.
    QCOMPARE(copy.text, QStringLiteral("Part no.\t\r\n"));
    // HTML still gives each of the four columns a header cell. One of them is "⏱", and the body
    // stays empty.
    QCOMPARE(copy.html.count(QStringLiteral("<th ")), 4);
    QVERIFY(copy.html.contains(QStringLiteral("<b>⏱ </b> </th>")));
    QVERIFY(copy.html.endsWith(QStringLiteral("<b>Part no.</b> </th></tr></thead><tbody></tbody></table>")));
}

void TestProductTable::quickDatasheetNamesMerge()
{
    // Row 0 brings Stroke and Bore, row 1 adds Thread, row 2 has no datasheet, and row 3 brings
    // 105 more names.
    ProductTableInput in = table({product(u"1"_s), product(u"2"_s), product(u"3"_s), product(u"4"_s)});
    in.rows[0].quickDatasheet = {{u"Stroke"_s, u"50 mm"_s}, {u"Bore"_s, u"20 mm"_s}};
    in.rows[1].quickDatasheet = {{u"Bore"_s, u"32 mm"_s}, {u"Thread"_s, u"M5"_s}};
    // 105 names: the matrix keeps the first 101 distinct ones.
    for (int n = 0; n < 105; ++n) {
        in.rows[3].quickDatasheet.emplace_back(QStringLiteral("N%1").arg(n), QStringLiteral("v%1").arg(n));
    }
    in.columns.partNo = true;
    in.columns.quickDatasheet = true;
    const QStringList lines = textLines(productTable(in));
    QCOMPARE(lines.size(), 5);
    const QStringList header = lines[0].split(QLatin1Char('\t'));
    // 103 fields: the part number, 101 names, and the empty string after the header's closing tab.
    QCOMPARE(header.size(), 1 + 101 + 1); // part number, names, the last tab
    QCOMPARE(header.mid(0, 5), QStringList({u"Part no."_s, u"Stroke"_s, u"Bore"_s, u"Thread"_s, u"N0"_s}));
    QCOMPARE(header[101], QStringLiteral("N97"));
    // A row fills only the columns of names it has. Row 1 has no Thread or N0, so those fields are
    // empty.
    QCOMPARE(lines[1].split(QLatin1Char('\t')).mid(0, 5), QStringList({u"1"_s, u"50 mm"_s, u"20 mm"_s, u""_s, u""_s}));
    QCOMPARE(lines[2].split(QLatin1Char('\t')).mid(0, 5), QStringList({u"2"_s, u""_s, u"32 mm"_s, u"M5"_s, u""_s}));
    // Row 3 has no datasheet: its part number is followed by 102 tabs, one for the part-number
    // cell and one for each of the 101 name columns.
    QCOMPARE(lines[3], QStringLiteral("3") + QString(102, u'\t'));
    // Fields 3 to 5 of row 4 are Thread (empty), N0 and N1, so its values line up with the merged
    // names.
    QCOMPARE(lines[4].split(QLatin1Char('\t')).mid(3, 3), QStringList({u""_s, u"v0"_s, u"v1"_s}));
}

// 100 rows is the largest count that keeps pictures, symbols and quick datasheets; 101 drops them.
void TestProductTable::manyRowsDropPictures_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("rich");
    QTest::newRow("100 rows") << 100 << true;
    QTest::newRow("101 rows") << 101 << false;
}

void TestProductTable::manyRowsDropPictures()
{
    QFETCH(int, count);
    QFETCH(bool, rich);
    ProductTableColumns columns;
    columns.picture = columns.symbol = columns.quickDatasheet = columns.partNo = true;
    // limitedForRowCount switches off the picture, symbol and quick-datasheet columns above 100
    // rows and leaves the part number on.
    const ProductTableColumns limited = limitedForRowCount(columns, count);
    QCOMPARE(limited.picture, rich);
    QCOMPARE(limited.symbol, rich);
    QCOMPARE(limited.quickDatasheet, rich);
    QVERIFY(limited.partNo);

    ProductTableInput in = table();
    // The unlimited columns go in, so the image count below shows that productTable applies the
    // same limit by itself.
    in.columns = columns;
    for (int n = 0; n < count; ++n) {
        ProductTableRow r = product(QString::number(n));
        r.photoUrl = QStringLiteral("https://shop.example/media/catalog/%1_378x283-j.jpg").arg(n);
        r.quickDatasheet = {{u"Stroke"_s, u"50 mm"_s}};
        in.rows.push_back(r);
    }
    const RichCopy copy = productTable(in);
    QCOMPARE(copy.html.count(QStringLiteral("<img height=\"30\" src=\"https://shop.example/media/catalog/")),
             rich ? count : 0);
    QCOMPARE(copy.html.contains(QStringLiteral("<b>Photo</b>")), rich);
    // The text header has no photo column even when pictures are shown. At 101 rows it also loses
    // the Stroke column of the quick datasheet.
    QCOMPARE(textLines(copy).front(), rich ? QStringLiteral("Part no.\tStroke\t") : QStringLiteral("Part no.\t"));
}

void TestProductTable::columnsFromSettings_data()
{
    QTest::addColumn<int>("setting"); // MulitSelect<n>
    QTest::addColumn<ProductTableColumns>("expected");
    // Builds a default column set and changes it only through the given setter, so each row
    // expects exactly one column on.
    const auto with = [](auto set) {
        ProductTableColumns c;
        set(c);
        return c;
    };
    const auto link = [&](TableLink l) {
        return with([l](ProductTableColumns &c) { c.links[static_cast<size_t>(l)] = true; });
    };
    const auto information = [&](int k) {
        // Information k is stored at index k - 1. Settings 13 and 14 give information 1 and 2, and
        // settings 18 to 24 give information 3 to 9; for example, 24 gives 9.
        return with([k](ProductTableColumns &c) { c.information[static_cast<size_t>(k - 1)] = true; });
    };
    QTest::newRow("1 type") << 1 << with([](ProductTableColumns &c) { c.type = true; });
    QTest::newRow("2 part number") << 2 << with([](ProductTableColumns &c) { c.partNo = true; });
    QTest::newRow("3 description") << 3 << with([](ProductTableColumns &c) { c.description = true; });
    QTest::newRow("4 symbol") << 4 << with([](ProductTableColumns &c) { c.symbol = true; });
    QTest::newRow("5 drawing") << 5 << with([](ProductTableColumns &c) { c.picture = true; });
    QTest::newRow("6 documentation") << 6 << link(TableLink::Documentation);
    QTest::newRow("7 manual") << 7 << link(TableLink::UserManual);
    QTest::newRow("8 datasheet") << 8 << link(TableLink::Datasheet);
    QTest::newRow("9 accessories") << 9 << link(TableLink::Accessories);
    QTest::newRow("10 CAD") << 10 << link(TableLink::Cad);
    QTest::newRow("11 spare parts") << 11 << link(TableLink::SpareParts);
    QTest::newRow("12 basket") << 12 << link(TableLink::AddToBasket);
    QTest::newRow("13 information 1") << 13 << information(1);
    QTest::newRow("14 information 2") << 14 << information(2);
    QTest::newRow("15 EPLAN") << 15 << link(TableLink::Eplan);
    QTest::newRow("16 quick datasheet") << 16 << with([](ProductTableColumns &c) { c.quickDatasheet = true; });
    QTest::newRow("17 packing unit") << 17 << with([](ProductTableColumns &c) { c.packingUnit = true; });
    QTest::newRow("18 information 3") << 18 << information(3);
    QTest::newRow("24 information 9") << 24 << information(9);
    QTest::newRow("25 reliability") << 25 << link(TableLink::ReliabilityDatasheet);
}

void TestProductTable::columnsFromSettings()
{
    QFETCH(int, setting);
    QFETCH(ProductTableColumns, expected);
    // Setting n is stored at index n - 1 of the 25 switches, with all others off.
    std::array<bool, 25> multiSelect{};
    multiSelect[static_cast<size_t>(setting - 1)] = true;
    QVERIFY(productTableColumns(multiSelect, false, false, false) == expected);
    expected.lineNumbers = expected.colourCodes = true;
    // With the first and last flags set and the middle one clear, the same setting also turns on
    // line numbers and colour codes, and nothing else.
    QVERIFY(productTableColumns(multiSelect, true, false, true) == expected);
}

void TestProductTable::escapedTextsAndWebLinksOnly()
{
    // Row 0 carries HTML-looking texts and links with javascript: and file: schemes. Row 1 carries
    // https links whose queries contain "&".
    ProductTableInput in = table({product(QStringLiteral("8100554")), product(QStringLiteral("19184"))});
    in.rows[0].description = QStringLiteral("Valve <b>& Co");
    in.rows[0].packingUnit = QStringLiteral("<script>alert(1)</script>");
    in.rows[0].link = QStringLiteral("javascript:alert(1)");
    in.rows[0].photoUrl = QStringLiteral("file:///c:/photo.jpg");
    in.rows[0].links[static_cast<size_t>(TableLink::Datasheet)] = QStringLiteral("file:///c:/ds.pdf");
    const QString photo = QStringLiteral("https://shop.example/media/catalog/1_378x283-j.jpg?a=1&b=2");
    const QString datasheet = QStringLiteral("https://shop.example/ds?p=19184&l=en");
    in.rows[1].photoUrl = photo;
    in.rows[1].links[static_cast<size_t>(TableLink::Datasheet)] = datasheet;
    in.columns.picture = in.columns.partNo = in.columns.description = in.columns.packingUnit = true;
    in.columns.links[static_cast<size_t>(TableLink::Datasheet)] = true;
    const RichCopy copy = productTable(in);
    // The plain copy keeps every text and link as it is.
    QVERIFY(
        copy.text.contains(QStringLiteral("8100554\tValve <b>& Co\t<script>alert(1)</script>\tfile:///c:/ds.pdf\t")));

    // Parses the HTML with an outside script that reports JSON with the element names, href and
    // src values, and the text content.
    const partscope::test::ReaderResult read =
        partscope::test::runPythonReader(QStringLiteral("html_outline.py"), {}, copy.html.toUtf8());
    // The script must have started and exited with 0; otherwise its error output is shown.
    QVERIFY2(read.ran && read.exitCode == 0, read.err.constData());
    const QJsonObject outline = QJsonDocument::fromJson(read.out).object();
    // Only these elements occur, so row 0's texts did not become tags. The "b" comes from the bold
    // header captions.
    QCOMPARE(strings(outline.value(QStringLiteral("tags"))),
             QStringList({u"a"_s, u"b"_s, u"img"_s, u"table"_s, u"tbody"_s, u"td"_s, u"th"_s, u"thead"_s, u"tr"_s}));
    // Only row 1's https links appear as hrefs: its photo, its search link and its datasheet. Each
    // query's "&" reads back unchanged, and nothing from row 0 becomes a link.
    QCOMPARE(strings(outline.value(QStringLiteral("hrefs"))),
             QStringList({photo, kSearch + QStringLiteral("19184"), datasheet}));
    QCOMPARE(strings(outline.value(QStringLiteral("srcs"))),
             QStringList({photo, QStringLiteral("https://files.example/icon/icon_file.gif")}));
    const QString text = outline.value(QStringLiteral("text")).toString();
    // The reader sees the description and packing unit as literal text, which shows the HTML
    // escaped them rather than passing them on as markup.
    QVERIFY2(text.contains(QStringLiteral("8100554Valve <b>& Co<script>alert(1)</script>")), qPrintable(text));
}

// Runs the tests with a non-GUI application object, since the table code builds strings only.
QTEST_GUILESS_MAIN(TestProductTable)
#include "test_product_table.moc"
