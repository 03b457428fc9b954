// The plain-text copy formats, column by column, with and without a shown ID2, and the HTML
// clipboard wrapper's byte offsets.
#include "output/copy_formats.h"
#include "output/rich_copy.h"
#include "support/outside_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace partscope;

namespace {

CopySource shown(bool id2 = false)
{
    CopySource s;
    s.partNo = QStringLiteral("8100554");
    s.typeCode = QStringLiteral("RMKW-GF-10-10-P-A");
    s.designation = QStringLiteral("Compact cylinder");
    s.id1 = QStringLiteral("RMKW-GF-10-10-P-A");
    s.id2 = id2 ? QStringLiteral("E 2") : QString();
    s.id2Shown = id2;
    s.packingUnit = QStringLiteral("1");
    s.orderId = QStringLiteral("C12345");
    s.information[2] = QStringLiteral("Bin 4");
    return s;
}

} // namespace

Q_DECLARE_METATYPE(CopySource)
Q_DECLARE_METATYPE(CompleteInformationInput)
Q_DECLARE_METATYPE(TextCopy)

class TestCopyFormats final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainText_data();
    void plainText();
    void htmlClipboardOffsets();
    void completeInformationHeader_data();
    void completeInformationHeader();
    void completeInformationTableAndLinks();
    void linkSnippets();
    void markupReadByAnHtmlParser();
};

void TestCopyFormats::plainText_data()
{
    // Each row names a format, the CopySource it reads, an entry number, the exact text copyText
    // must return and the own flag it must report; rows that need no entry pass 0.
    QTest::addColumn<TextCopy>("format");
    QTest::addColumn<CopySource>("source");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("own");
    // one has no ID2 and two shows the ID2 "E 2", so rows that share a format differ only in
    // whether an ID2 column appears.
    const CopySource one = shown();
    const CopySource two = shown(true);
    CopySource ordered = shown();
    // The ID1 differs from the type code here, and the part number + type row expects the ID1 in
    // the second column, not the type code.
    ordered.id1 = QStringLiteral("RMKW-GF-10-10-P-A-KF-S2"); // a configured order code, longer than the type
    CopySource parts = shown();
    // Three parts split by '|', read back one at a time by entry number in the designation rows.
    parts.designation = QStringLiteral("A|B|C");
    CopySource sap = shown();
    // 300 characters in runs of 120, 120 and 60 letters, so the IdForSap row shows exactly where
    // the line breaks fall.
    sap.id1 = QString(120, u'a') + QString(120, u'b') + QString(60, u'c');

    // Columns are separated by tabs, with no tab before the first or after the last.
    QTest::newRow("part number") << TextCopy::PartNo << one << 0 << QStringLiteral("8100554") << true;
    QTest::newRow("part number + type") << TextCopy::PartNoType << one << 0
                                        << QStringLiteral("8100554\tRMKW-GF-10-10-P-A") << true;
    QTest::newRow("part number + type, ID2")
        << TextCopy::PartNoType << two << 0 << QStringLiteral("8100554\tRMKW-GF-10-10-P-A\tE 2") << true;
    QTest::newRow("part number + type, order code")
        << TextCopy::PartNoType << ordered << 0 << QStringLiteral("8100554\tRMKW-GF-10-10-P-A-KF-S2") << true;
    QTest::newRow("part number + type + designation")
        << TextCopy::PartNoTypeDesignation << one << 0 << QStringLiteral("8100554\tRMKW-GF-10-10-P-A\tCompact cylinder")
        << true;
    // With ID2 shown, the ID2 goes right after the type code and before the designation, and this
    // format is then expected to report own as false.
    QTest::newRow("part number + type + designation, ID2")
        << TextCopy::PartNoTypeDesignation << two << 0
        << QStringLiteral("8100554\tRMKW-GF-10-10-P-A\tE 2\tCompact cylinder") << false;
    QTest::newRow("… + packing unit") << TextCopy::PartNoTypeDesignationPackingUnit << one << 0
                                      << QStringLiteral("8100554\tRMKW-GF-10-10-P-A\tCompact cylinder\t1") << true;
    // The ID2 stays beside the type code even when the part number comes last.
    QTest::newRow("type + part number, ID2")
        << TextCopy::TypePartNo << two << 0 << QStringLiteral("RMKW-GF-10-10-P-A\tE 2\t8100554") << true;
    QTest::newRow("type + part number + designation")
        << TextCopy::TypePartNoDesignation << one << 0 << QStringLiteral("RMKW-GF-10-10-P-A\t8100554\tCompact cylinder")
        << true;
    QTest::newRow("designation + part number + type")
        << TextCopy::DesignationPartNoType << one << 0 << QStringLiteral("Compact cylinder\t8100554\tRMKW-GF-10-10-P-A")
        << true;
    QTest::newRow("designation + type + part number, ID2")
        << TextCopy::DesignationTypePartNo << two << 0
        << QStringLiteral("Compact cylinder\tRMKW-GF-10-10-P-A\tE 2\t8100554") << false;
    // For this format the expected text starts with the order ID, then the ID1; the part number
    // does not appear.
    QTest::newRow("part number + ID code")
        << TextCopy::PartNoIdCode << one << 0 << QStringLiteral("C12345\tRMKW-GF-10-10-P-A") << true;
    QTest::newRow("order ID + designation")
        << TextCopy::OrderIdDesignation << one << 0 << QStringLiteral("C12345\tCompact cylinder") << false;
    // Entry numbers count from one: entry 2 of "A|B|C" is "B", and entry 5 lies past the three
    // parts, so it gives an empty text.
    QTest::newRow("designation, part 2") << TextCopy::Designation << parts << 2 << QStringLiteral("B") << true;
    QTest::newRow("designation, part 5") << TextCopy::Designation << parts << 5 << QString() << true;
    // A designation without '|' comes back whole, even for entry 3.
    QTest::newRow("designation, whole") << TextCopy::Designation << one << 3 << QStringLiteral("Compact cylinder")
                                        << true;
    // The short type code drops every hyphen: "RMKW-GF-10-10-P-A" becomes "RMKWGF1010PA".
    QTest::newRow("type code short") << TextCopy::TypeShort << one << 0 << QStringLiteral("RMKWGF1010PA") << true;
    QTest::newRow("ID1 code, ID2") << TextCopy::Id1Code << two << 0 << QStringLiteral("RMKW-GF-10-10-P-A\tE 2") << true;
    // The match code removes hyphens and blanks from both IDs and joins them with '|', so "E 2"
    // becomes "E2".
    QTest::newRow("ID1 match code, ID2") << TextCopy::Id1MatchCode << two << 0 << QStringLiteral("RMKWGF1010PA|E2")
                                         << true;
    // The ID is cut every 120 characters, with CR LF between the pieces and none after the last
    // piece.
    QTest::newRow("ID for SAP, 300 characters")
        << TextCopy::IdForSap << sap << 0
        << QString(120, u'a') + QStringLiteral("\r\n") + QString(120, u'b') + QStringLiteral("\r\n") + QString(60, u'c')
        << true;
    // Entry 3 reads information[2], the only slot shown() fills, so extension entries also count
    // from one.
    QTest::newRow("extension information 3")
        << TextCopy::ExtensionInformation << one << 3 << QStringLiteral("Bin 4") << true;
    CopySource datasheet = one;
    datasheet.quickDatasheet = {{QStringLiteral("Stroke"), QStringLiteral("10 mm")},
                                {QStringLiteral("Piston diameter"), QStringLiteral("12 mm")}};
    // Entry 0 gives every line as "name : value" followed by CR LF, the last line included; entry
    // 2 gives only the second line, with no line end; entry 3 lies past the two lines and gives
    // nothing.
    QTest::newRow("quick datasheet, every line")
        << TextCopy::QuickDatasheet << datasheet << 0 << QStringLiteral("Stroke : 10 mm\r\nPiston diameter : 12 mm\r\n")
        << true;
    QTest::newRow("quick datasheet, line 2")
        << TextCopy::QuickDatasheet << datasheet << 2 << QStringLiteral("Piston diameter : 12 mm") << true;
    QTest::newRow("quick datasheet, beyond its lines")
        << TextCopy::QuickDatasheet << datasheet << 3 << QString() << true;
}

void TestCopyFormats::plainText()
{
    QFETCH(TextCopy, format);
    QFETCH(CopySource, source);
    QFETCH(int, entry);
    QFETCH(QString, text);
    QFETCH(bool, own);
    // Each row calls copyText once and checks both fields of its result.
    const TextCopyResult r = copyText(format, source, entry);
    QCOMPARE(r.text, text);
    QCOMPARE(r.own, own);
}

void TestCopyFormats::htmlClipboardOffsets()
{
    // Offsets count UTF-8 bytes: "ä" is two.
    const QByteArray fragment = QStringLiteral("<b>Stößel</b>").toUtf8();
    // 15 bytes: "<b>" and "</b>" give 7, and "Stößel" gives 8, because "ö" and "ß" take two bytes
    // each.
    const qsizetype n = fragment.size();
    QCOMPARE(n, 15);
    // The header is 105 bytes, so StartHTML is 105. The 45-byte opening markup puts StartFragment
    // at 150, EndFragment is 150 + 15 = 165, and 32 bytes of closing markup end the document at
    // EndHTML 197, which is 182 + n.
    const QByteArray data = cfHtml(fragment);
    // Each offset is written as ten zero-padded digits, which is what keeps the header at 105
    // bytes for these values.
    QCOMPARE(data.left(105), QByteArray("Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000000197\r\n"
                                        "StartFragment:0000000150\r\nEndFragment:0000000165\r\n"));
    QCOMPARE(data.mid(150, n), fragment);
    QCOMPARE(data.mid(105, 45), QByteArray("<html><head></head><body><!--StartFragment-->"));
    QCOMPARE(data.size(), 182 + n + 1); // the document ends at EndHTML; then the zero byte
    QCOMPARE(data.back(), '\0');
}

namespace {

// Builds the input for a catalogue product. The marker is empty unless one is given, ID1 equals
// the type code, and the three bases are what the expected links and icon sources are built from.
CompleteInformationInput information(const QString &marker = {})
{
    CompleteInformationInput in;
    in.partNo = QStringLiteral("8100554");
    in.typeCode = QStringLiteral("RMKW-GF-10-10-P-A");
    in.designation = QStringLiteral("Compact cylinder");
    in.marker = marker;
    in.id1 = in.typeCode;
    in.productPage = QStringLiteral("https://shop.example/gb/en/a/8100554/");
    in.searchBase = QStringLiteral("https://shop.example/gb/en/search?text=");
    in.iconBase = QStringLiteral("https://files.example/icon/");
    return in;
}

// The plain text between the picture lines and the table: the header block.
QString headerText(const RichCopy &copy)
{
    // A section with start and end 0 returns everything before the first "Part no.". That is where
    // the table begins only because each header row puts a single "Part no." line into the table.
    return copy.text.section(QStringLiteral("Part no."), 0, 0);
}

} // namespace

void TestCopyFormats::completeInformationHeader_data()
{
    QTest::addColumn<CompleteInformationInput>("input");
    QTest::addColumn<QString>("text");
    // Each linked header line ends with " --> " and the product page, then CR LF.
    const QString page = QStringLiteral(" --> https://shop.example/gb/en/a/8100554/\r\n");
    QTest::newRow("catalogue product") << information()
                                       << QStringLiteral("Compact cylinder\r\n\r\nRMKW-GF-10-10-P-A") + page +
                                              QStringLiteral("8100554\r\n\r\n");
    // With marker X the type code has a blank gap, and the header shows the completed type code in
    // its place.
    CompleteInformationInput x = information(QStringLiteral("X"));
    x.typeCode = QStringLiteral("GRIF-25-    -PPV-A");
    x.id1 = QStringLiteral("GRIF-25-80-PPV-A");
    x.completedTypeCode = QStringLiteral("GRIF-25-80-PPV-A");
    QTest::newRow("X-length") << x
                              << QStringLiteral("Compact cylinder\r\n\r\nGRIF-25-80-PPV-A") + page +
                                     QStringLiteral("8100554\r\n\r\n");
    // Marker F, with a shown ID2 and an order ID: the title joins designation and type code, and
    // the IDs appear without blanks ("KVS 8 TM" as "KVS8TM", "E F" as "EF"), each linked to the
    // product page. The order ID links to the search with itself as the query.
    CompleteInformationInput f = information(QStringLiteral("F"));
    f.id1 = QStringLiteral("KVS 8 TM");
    f.id2 = QStringLiteral("E F");
    f.id2Shown = true;
    f.orderId = QStringLiteral("C12345");
    QTest::newRow("configurable with order ID")
        << f
        << QStringLiteral("Compact cylinder RMKW-GF-10-10-P-A\r\n\r\nKVS8TM") + page + QStringLiteral("EF") + page +
               QStringLiteral("C12345 --> https://shop.example/gb/en/search?text=C12345\r\n8100554\r\n\r\n");
    CompleteInformationInput typed = information();
    // With ID1 empty, the title line itself links to the product page, and after an empty line the
    // type code is linked as well.
    typed.id1.clear();
    QTest::newRow("nothing typed: the title links")
        << typed
        << QStringLiteral("Compact cylinder RMKW-GF-10-10-P-A") + page + QStringLiteral("\r\nRMKW-GF-10-10-P-A") +
               page + QStringLiteral("8100554\r\n\r\n");
}

void TestCopyFormats::completeInformationHeader()
{
    QFETCH(CompleteInformationInput, input);
    QFETCH(QString, text);
    // Only the part number row goes into the table, so headerText cuts exactly where the table
    // starts.
    input.tableLines = {{QStringLiteral("Part no."), input.partNo}};
    QCOMPARE(headerText(completeInformation(input)), text);
}

void TestCopyFormats::completeInformationTableAndLinks()
{
    CompleteInformationInput in = information();
    // With coreRange set, the HTML is expected to follow the part number with the
    // icon_seg_s_blue.png image under iconBase.
    in.coreRange = true;
    in.photoUrl = QStringLiteral("https://shop.example/media/catalog/100_378x283-j.jpg");
    // "<5 & more" must stay as written in the plain text but be escaped in the HTML.
    in.tableLines = {{QStringLiteral("Part no."), QStringLiteral("8100554")},
                     {QStringLiteral("Stock"), QStringLiteral("<5 & more")}};
    in.links = {{QStringLiteral("Datasheet"), QStringLiteral("https://shop.example/ds?a=1&b=2"),
                 QStringLiteral("icon_file.gif")},
                {QStringLiteral("Add to basket"), QString(), QStringLiteral("icon_cart.gif")}};
    const RichCopy copy = completeInformation(in);
    // The plain text opens with the photo URL on its own line and ends with the table, a dashed
    // rule and one line per link that has a URL.
    QVERIFY(copy.text.startsWith(in.photoUrl + QStringLiteral("\r\n")));
    QVERIFY(copy.text.endsWith(QStringLiteral("Stock : <5 & more\r\n------------------------------------\r\n"
                                              "Datasheet --> https://shop.example/ds?a=1&b=2\r\n")));
    // Texts and links are escaped in the HTML; a link that is empty gives no row.
    QVERIFY(copy.html.contains(QStringLiteral(">&lt;5 &amp; more</td>")));
    QVERIFY(copy.html.contains(QStringLiteral("href=\"https://shop.example/ds?a=1&amp;b=2\"")));
    QVERIFY(copy.html.contains(QStringLiteral("8100554 <img src=\"https://files.example/icon/icon_seg_s_blue.png\">")));
    QVERIFY(copy.html.contains(QStringLiteral("logo.png")));
    QVERIFY(!copy.html.contains(QStringLiteral("icon_cart.gif")));
    // Condensed: no logo and no link icons.
    in.condensed = true;
    const RichCopy condensed = completeInformation(in);
    QVERIFY(!condensed.html.contains(QStringLiteral("logo.png")) &&
            !condensed.html.contains(QStringLiteral("icon_file.gif")));
    // The condensed copy still shows the photo, at a height of 100.
    QVERIFY(condensed.html.contains(QStringLiteral("<img height = \"100\" src=\"") + in.photoUrl));
}

void TestCopyFormats::linkSnippets()
{
    // linkSnippet builds its header block from the same CompleteInformationInput that
    // completeInformation uses.
    const CompleteInformationInput product = information();
    LinkSnippetInput in;
    in.languageLine = QStringLiteral("Language: EN – English GB");
    in.title = QStringLiteral("Documentation");
    in.link = QStringLiteral("https://shop.example/gb/en/a/8100554?autoShowCatPDF=true");
    // With withHeader left at its default, the snippet starts with the product header block, then
    // the language line and the titled link.
    const RichCopy withHeader = linkSnippet(product, in);
    QCOMPARE(withHeader.text,
             QStringLiteral("Compact cylinder\r\n\r\nRMKW-GF-10-10-P-A --> "
                            "https://shop.example/gb/en/a/8100554/\r\n8100554\r\n\r\n"
                            "Language: EN – English GB\r\n"
                            "Documentation --> https://shop.example/gb/en/a/8100554?autoShowCatPDF=true\r\n"));
    // The HTML opens with the font settings before the designation and closes with the language
    // line and the link, styled with colour #0091DC.
    QVERIFY(withHeader.html.startsWith(QStringLiteral("<font size=\"3\" face=\"Arial,Geneva,Helvetica,sans-serif\">"
                                                      "Compact cylinder<br><b>")));
    QVERIFY(withHeader.html.endsWith(QStringLiteral("Language: EN – English GB<br><a style=\"color: #0091DC;\" "
                                                    "href=\"https://shop.example/gb/en/a/8100554?autoShowCatPDF=true\">"
                                                    "Documentation</a><br>")));
    // The datasheet's snippet goes without the header block.
    in.withHeader = false;
    in.title = QStringLiteral("Datasheet");
    QCOMPARE(linkSnippet(product, in).text,
             QStringLiteral("Language: EN – English GB\r\nDatasheet --> "
                            "https://shop.example/gb/en/a/8100554?autoShowCatPDF=true\r\n"));
}

// What a mail client's HTML parser sees: only the markup the copies write, the texts as texts and
// links only to web pages, whatever the catalogue or a customer's file put into a value.
void TestCopyFormats::markupReadByAnHtmlParser()
{
    CompleteInformationInput in = information();
    // The values carry tags, an event handler, quotes and ampersands. The links add a javascript:
    // target, and the snippet adds a file: target.
    in.designation = QStringLiteral("Cylinder <script>alert(1)</script> & \"quotes\"");
    in.tableLines = {{QStringLiteral("Stock <b>"), QStringLiteral("<img src=x onerror=alert(1)>")}};
    in.links = {{QStringLiteral("Datasheet"), QStringLiteral("https://shop.example/ds?a=1&b=\"2\""),
                 QStringLiteral("icon_file.gif")},
                {QStringLiteral("Own page"), QStringLiteral("javascript:alert(1)"), QStringLiteral("icon_doc.gif")}};
    LinkSnippetInput snippet;
    snippet.languageLine = QStringLiteral("Language: <i>");
    snippet.title = QStringLiteral("Own page");
    snippet.link = QStringLiteral("file:///etc/passwd");
    // Both copies are joined so that one parse covers every kind of markup they write.
    const QString html = completeInformation(in).html + linkSnippet(in, snippet).html;
    const test::ReaderResult parsed = test::runPythonReader(QStringLiteral("html_outline.py"), {}, html.toUtf8());
    // A reader that fails to run or exits non-zero stops the test, with its error output as the
    // message.
    QVERIFY2(parsed.ran && parsed.exitCode == 0, parsed.err.constData());
    const QJsonObject outline = QJsonDocument::fromJson(parsed.out).object();
    QStringList tags;
    for (const QJsonValue tag : outline[QStringLiteral("tags")].toArray()) {
        tags.append(tag.toString());
    }
    // Only these nine tag names, in alphabetical order, may appear. A script, i or second img tag
    // from the values would show up here.
    QCOMPARE(tags, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("body"), QStringLiteral("br"),
                                QStringLiteral("font"), QStringLiteral("img"), QStringLiteral("table"),
                                QStringLiteral("td"), QStringLiteral("tr")}));
    QStringList hrefs;
    for (const QJsonValue href : outline[QStringLiteral("hrefs")].toArray()) {
        hrefs.append(href.toString());
    }
    // The product page is linked from both copies, so duplicates are removed before comparing.
    hrefs.removeDuplicates();
    // Neither the javascript: nor the file: target may become a link, and the datasheet's quotes
    // come back intact after escaping.
    QCOMPARE(hrefs, QStringList({in.productPage, QStringLiteral("https://shop.example/ds?a=1&b=\"2\"")}));
    const QString text = outline[QStringLiteral("text")].toString();
    QVERIFY(text.contains(in.designation));
    QVERIFY(text.contains(QStringLiteral("<img src=x onerror=alert(1)>")));
    // The refused file link still appears as plain text after its title.
    QVERIFY(text.contains(QStringLiteral("Own page --> file:///etc/passwd")));
}

QTEST_GUILESS_MAIN(TestCopyFormats)
#include "test_copy_formats.moc"
