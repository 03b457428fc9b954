// Workbooks read back by the programs that open them: openpyxl for what the file holds, LibreOffice
// Calc for what a user sees (texts typed like numbers, dates or formulas stay texts), zbarimg for the
// QR pictures; sheet names the format accepts; a failed write never touches the file already there.
#include "output/qr_code.h"
#include "output/xlsx_workbook.h"
#include "presentation/qr_image.h"
#include "support/outside_reader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace partscope;

namespace {

// Used both as a cell's link and as the QR code's content, and compared byte for byte with what
// zbarimg reads back.
const QString kShopLink = QStringLiteral("https://shop.varnok.example/gb/en/a/8100554/?fwacid=37a3210c4c286c0a");

XlsxCell text(const QString &value)
{
    XlsxCell cell;
    cell.kind = XlsxCell::Kind::Text;
    cell.text = value;
    return cell;
}

XlsxCell number(double value)
{
    XlsxCell cell;
    cell.kind = XlsxCell::Kind::Number;
    cell.number = value;
    return cell;
}

// An empty shown text makes the cell show the URL itself, as the "link shows its URL" case
// expects.
XlsxCell link(const QString &shown, const QString &url)
{
    XlsxCell cell;
    cell.kind = XlsxCell::Kind::Link;
    cell.text = shown;
    cell.url = url;
    return cell;
}

// The picture is kept as PNG bytes in cell.png. Written through the QBuffer, these same bytes must
// reappear unchanged inside the workbook. A height of 0 comes out as 30pt for the 40-pixel-high
// photo in the outline.
XlsxCell picture(const QImage &image, double heightPt)
{
    XlsxCell cell;
    cell.kind = XlsxCell::Kind::Picture;
    QBuffer buffer(&cell.png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    cell.pictureHeightPt = heightPt;
    return cell;
}

// Fill is an ARGB value. The outline lists only its last six hex digits, so 0xFFD9E1F2 shows as
// fill=D9E1F2.
XlsxCell styled(XlsxCell cell, std::optional<quint32> fill, bool border)
{
    cell.fill = fill;
    cell.border = border;
    return cell;
}

// A photo-like picture of 160 × 40 pixels.
QImage photo()
{
    // Channel values stay within 0–255 (x up to 159, 2·y up to 78). The gradient keeps the PNG
    // from being a trivial single colour.
    QImage image(160, 40, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(x, 2 * y, 128));
        }
    }
    return image;
}

// Pads the 28-character start with 'a' up to the given total length. The length must be at least
// 28, or the QString size goes negative.
QString httpsUrlOfLength(qsizetype length)
{
    const QString start = QStringLiteral("https://shop.varnok.example/");
    return start + QString(length - start.size(), u'a');
}

// One cell of the first sheet, in column B of its own row: how openpyxl lists it after the
// coordinate ("" when it lists no value) and the field LibreOffice exports as shown.
struct CellCase
{
    // Also names the data row.
    QString name;
    XlsxCell cell;
    // Empty means the outline lists no line for the cell at all.
    QString outline;
    QString shown;
};

std::vector<CellCase> cellCases()
{
    // 32767 characters fill a cell exactly and are kept whole.
    const QString limitText(32767, u'a');
    // 32766 characters plus an emoji of two UTF-16 units make 32768. With the extra "c", the cut
    // at 32767 would split the emoji, so the emoji is dropped whole and 32766 characters remain.
    const QString emojiAtLimit = QString(32766, u'b') + QStringLiteral("😀");
    // 2079 characters still become a link; one more, and the cell falls back to its text.
    const QString longestUrl = httpsUrlOfLength(2079);
    const QString tooLongUrl = httpsUrlOfLength(2080);
    // Wraps a value in double quotes the way the outline prints strings.
    const auto json = [](const QString &value) -> QString { return u'"' + value + u'"'; };
    // Outline lines read "s" with a quoted string or "n" with a number, then fill=, border and
    // link= in that order. NaN and empty text list nothing. Links with ftp:, javascript: or file:
    // schemes, or with a URL that is too long, are kept only as text: the shown text, or the URL
    // when that is empty. A black fill still lists fill=000000, so it is not mistaken for no fill.
    return {
        {QStringLiteral("leading zeros"), text(QStringLiteral("0012345678901234")),
         QStringLiteral("s \"0012345678901234\""), QStringLiteral("0012345678901234")},
        {QStringLiteral("date-like"), text(QStringLiteral("03.06.2025")), QStringLiteral("s \"03.06.2025\""),
         QStringLiteral("03.06.2025")},
        {QStringLiteral("exponent-like"), text(QStringLiteral("1E5")), QStringLiteral("s \"1E5\""),
         QStringLiteral("1E5")},
        {QStringLiteral("formula-like"), text(QStringLiteral("=1+1")), QStringLiteral("s \"=1+1\""),
         QStringLiteral("=1+1")},
        {QStringLiteral("leading apostrophe kept"), text(QStringLiteral("'8100554")), QStringLiteral("s \"'8100554\""),
         QStringLiteral("'8100554")},
        // Excel would read "_x0041_" as "A": stored with Excel's escape for the underscore, which
        // these readers undo too. The escape makes the third text too long for a cell, so it is cut.
        {QStringLiteral("escape-like"), text(QStringLiteral("_x0041_")), QStringLiteral("s \"_x0041_\""),
         QStringLiteral("_x0041_")},
        {QStringLiteral("escapes sharing an underscore"), text(QStringLiteral("_x0041_x0042_")),
         QStringLiteral("s \"_x0041_x0042_\""), QStringLiteral("_x0041_x0042_")},
        {QStringLiteral("escape past a cell's length: cut"), text(QString(32760, u'a') + QStringLiteral("_x0041_")),
         QStringLiteral("s ") + json(QString(32760, u'a') + u'_'), QString(32760, u'a') + u'_'},
        {QStringLiteral("every script"), text(QStringLiteral("Kompaktzylinder ä ß 漢字 Ωμέγα שלום 😀")),
         QStringLiteral("s \"Kompaktzylinder ä ß 漢字 Ωμέγα שלום 😀\""),
         QStringLiteral("Kompaktzylinder ä ß 漢字 Ωμέγα שלום 😀")},
        {QStringLiteral("whole number"), number(42), QStringLiteral("n 42"), QStringLiteral("42")},
        {QStringLiteral("fraction"), number(1.5), QStringLiteral("n 1.5"), QStringLiteral("1.5")},
        {QStringLiteral("not a number"), number(qQNaN()), QString(), QString()},
        {QStringLiteral("empty text"), text(QString()), QString(), QString()},
        {QStringLiteral("a cell's length"), text(limitText), QStringLiteral("s ") + json(limitText), limitText},
        {QStringLiteral("longer: cut before the emoji"), text(emojiAtLimit + QStringLiteral("c")),
         QStringLiteral("s ") + json(QString(32766, u'b')), QString(32766, u'b')},
        {QStringLiteral("https link"), link(QStringLiteral("Datasheet"), kShopLink),
         QStringLiteral("s \"Datasheet\" link=") + kShopLink, QStringLiteral("Datasheet")},
        {QStringLiteral("http link"), link(QStringLiteral("Shop"), QStringLiteral("http://shop.varnok.example/")),
         QStringLiteral("s \"Shop\" link=http://shop.varnok.example/"), QStringLiteral("Shop")},
        {QStringLiteral("link shows its URL"), link(QString(), QStringLiteral("https://shop.varnok.example/a")),
         QStringLiteral("s \"https://shop.varnok.example/a\" link=https://shop.varnok.example/a"),
         QStringLiteral("https://shop.varnok.example/a")},
        {QStringLiteral("longest URL"), link(QStringLiteral("long"), longestUrl),
         QStringLiteral("s \"long\" link=") + longestUrl, QStringLiteral("long")},
        {QStringLiteral("URL too long: text"), link(QStringLiteral("too long"), tooLongUrl),
         QStringLiteral("s \"too long\""), QStringLiteral("too long")},
        {QStringLiteral("ftp: text"), link(QStringLiteral("Files"), QStringLiteral("ftp://files.varnok.example/")),
         QStringLiteral("s \"Files\""), QStringLiteral("Files")},
        {QStringLiteral("javascript: text"), link(QStringLiteral("Run"), QStringLiteral("javascript:alert(1)")),
         QStringLiteral("s \"Run\""), QStringLiteral("Run")},
        {QStringLiteral("file: text"), link(QString(), QStringLiteral("file:///etc/passwd")),
         QStringLiteral("s \"file:///etc/passwd\""), QStringLiteral("file:///etc/passwd")},
        {QStringLiteral("fill and border"), styled(text(QStringLiteral("x")), 0xFFD9E1F2, true),
         QStringLiteral("s \"x\" fill=D9E1F2 border"), QStringLiteral("x")},
        {QStringLiteral("black fill"), styled(text(QStringLiteral("y")), 0xFF000000, false),
         QStringLiteral("s \"y\" fill=000000"), QStringLiteral("y")},
        {QStringLiteral("link with fill"),
         styled(link(QStringLiteral("Shop"), QStringLiteral("https://shop.varnok.example/")), 0xFFFFF2CC, false),
         QStringLiteral("s \"Shop\" fill=FFF2CC link=https://shop.varnok.example/"), QStringLiteral("Shop")},
    };
}

XlsxSheet casesSheet()
{
    // The header row is row 1, so case i lands in column B of row i + 2, matching
    // cellArrivesAsWritten_data.
    XlsxSheet sheet;
    sheet.name = QStringLiteral("Cases");
    sheet.rows.push_back({text(QStringLiteral("Case")), text(QStringLiteral("Cell"))});
    for (const CellCase &c : cellCases()) {
        sheet.rows.push_back({text(c.name), c.cell});
    }
    return sheet;
}

// A parts list as the export lays it out: a styled header, a band, a photo and a QR code per row.
XlsxSheet partsSheet()
{
    XlsxSheet sheet;
    // The colon is not allowed in a sheet name, so the outline lists this sheet as "Parts list".
    sheet.name = QStringLiteral("Parts: list");
    const auto header = [](const QString &title) { return styled(text(title), 0xFFD9E1F2, true); };
    sheet.rows.push_back({header(QStringLiteral("Part no.")), header(QStringLiteral("Picture")),
                          header(QStringLiteral("Type")), header(QStringLiteral("Product page QR"))});
    // The band row holds one cell. With bandRows = {1} it is listed as A2 with a grey fill, a
    // white 20-point font and a height of 30.
    sheet.rows.push_back({text(QStringLiteral("Cylinders"))});
    // The photo gets height 0 and comes out as 30pt. The QR code asks for 40pt and keeps it.
    sheet.rows.push_back({text(QStringLiteral("8100554")), picture(photo(), 0),
                          text(QStringLiteral("RMKW-GF-10-10-P-A")), picture(qrImage(encodeQr(kShopLink)), 40)});
    // The empty XlsxCell in column B produces no outline line for B4.
    sheet.rows.push_back({text(QStringLiteral("0012345678901234")), XlsxCell{}, text(QStringLiteral("DSBC-32-100"))});
    // Traced against the outline: the 0 of column A comes out fitted to its text (18), the -1 of
    // column B as 25 from the photo, 30 stays 30, and column D, given no width, is fitted to its
    // header (17).
    sheet.columnWidths = {0, -1, 30};
    // Rows 3 and 4 get 45; the band row keeps its own 30 and the header row lists no height.
    sheet.rowHeightPt = 45;
    sheet.bandRows = {1};
    return sheet;
}

XlsxSheet numbersSheet(const QString &name)
{
    XlsxSheet sheet;
    sheet.name = name;
    sheet.rows.push_back({text(QStringLiteral("Quantity")), text(QStringLiteral("Price"))});
    sheet.rows.push_back({number(3), number(41.2)});
    // Only column A is fixed. B is fitted as "Price" plus 2, which gives 7.
    sheet.columnWidths = {12};
    // Listed as "autofilter -"; the parts sheet keeps the filter over A1:D4.
    sheet.autoFilter = false;
    return sheet;
}

// The outline's sheets in order, and their lines by name.
struct Outline
{
    QStringList sheets;
    QMap<QString, QStringList> lines;
};

Outline outlineBySheet(const QByteArray &out)
{
    Outline outline;
    // Lines before the first "sheet " line are dropped. A repeated sheet name would add to the
    // same list.
    for (const QString &line : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("sheet "))) {
            outline.sheets.append(line.mid(6));
        } else if (!outline.sheets.isEmpty()) {
            outline.lines[outline.sheets.constLast()].append(line);
        }
    }
    return outline;
}

// An unreadable or missing file gives empty bytes, so comparisons fail instead of throwing.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestXlsxWorkbook final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cellArrivesAsWritten_data();
    void cellArrivesAsWritten();
    void sheetsKeepOrderAndLayout();
    void scannerReadsTheQrPicture();
    void validSheetName_data();
    void validSheetName();
    void replacesAnExistingFile();
    void failedWriteLeavesTargetUntouched_data();
    void failedWriteLeavesTargetUntouched();

private:
    // Holds the workbook, the CSV export, the LibreOffice profile and the unzipped media, and is
    // removed when the test object goes away.
    QTemporaryDir m_dir;
    QString m_book;
    // Parsed once in initTestCase and read by the later tests.
    Outline m_outline;
    QStringList m_shownCells; // column B of the first sheet as LibreOffice exports it
};

// One workbook for every reader: LibreOffice takes seconds to start, so it converts once.
void TestXlsxWorkbook::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_book = m_dir.filePath(QStringLiteral("book.xlsx"));
    QString error;
    // "PARTS LIST" collides, ignoring case, with "Parts list" once the colon is gone, and
    // "History" is a reserved name, so both get renamed.
    const std::vector<XlsxSheet> sheets{casesSheet(), partsSheet(), numbersSheet(QStringLiteral("PARTS LIST")),
                                        numbersSheet(QStringLiteral("History"))};
    QVERIFY2(writeWorkbook(m_book, sheets, error), qPrintable(error));
    // Success must also leave no error text behind.
    QVERIFY(error.isEmpty());

    // The book path is the script's only argument; nothing is sent on standard input.
    const test::ReaderResult outline = test::runPythonReader(QStringLiteral("xlsx_outline.py"), {m_book}, {});
    QVERIFY2(outline.ran && outline.exitCode == 0, outline.err.constData());
    m_outline = outlineBySheet(outline.out);

    // Looked up on PATH; the test stops here if it is not installed.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    QVERIFY2(!soffice.isEmpty(), "LibreOffice (soffice) is missing: run scripts/setup");
    const QString csvFolder = m_dir.filePath(QStringLiteral("csv"));
    // A profile of its own, so parallel runs and a user's open office do not interfere.
    const QString profile = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("profile"))).toString();
    QProcess calc;
    // LibreOffice writes one CSV per sheet, named after the book and the sheet, as the file read
    // below shows.
    calc.start(soffice, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                         QStringLiteral("--convert-to"),
                         QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,1"),
                         QStringLiteral("--outdir"), csvFolder, m_book});
    // Waits up to two minutes, since LibreOffice starts slowly.
    QVERIFY2(calc.waitForFinished(120000), "LibreOffice did not finish converting");
    QVERIFY2(calc.exitCode() == 0, calc.readAllStandardError().constData());
    // An empty or missing export fails with LibreOffice's error output.
    const QByteArray csv = fileBytes(QDir(csvFolder).filePath(QStringLiteral("book-Cases.csv")));
    QVERIFY2(!csv.isEmpty(), calc.readAllStandardError().constData());
    // Named after the sheet it holds. The cases hold no separators, quotes or line breaks: a line
    // is "case,cell".
    for (const QString &line : QString::fromUtf8(csv).split(u'\n', Qt::SkipEmptyParts)) {
        // A trailing carriage return is removed, so CRLF and LF exports read alike.
        QString cells = line;
        if (cells.endsWith(u'\r')) {
            cells.chop(1);
        }
        // Everything after the first comma is kept. The header row lands at index 0 and row r at
        // index r − 1.
        m_shownCells.append(cells.section(u',', 1));
    }
}

void TestXlsxWorkbook::cellArrivesAsWritten_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("outline");
    QTest::addColumn<QString>("shown");
    const std::vector<CellCase> cases = cellCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Rows are named after their cases, so a failure names the case.
        QTest::newRow(cases[i].name.toUtf8().constData())
            << static_cast<int>(i) + 2 << cases[i].outline << cases[i].shown;
    }
}

void TestXlsxWorkbook::cellArrivesAsWritten()
{
    QFETCH(int, row);
    QFETCH(QString, outline);
    QFETCH(QString, shown);
    // The trailing blank keeps B2 from also matching B20 to B29.
    const QString coordinate = QStringLiteral("B%1 ").arg(row);
    QStringList listed;
    for (const QString &line : m_outline.lines.value(QStringLiteral("Cases"))) {
        if (line.startsWith(coordinate)) {
            listed.append(line.mid(coordinate.size()));
        }
    }
    // Exactly one line for the coordinate is expected, or none when the case expects nothing.
    QCOMPARE(listed, outline.isEmpty() ? QStringList() : QStringList{outline});
    // Keeps at() from reading past the exported rows if LibreOffice exported fewer.
    QVERIFY(row - 1 < m_shownCells.size());
    QCOMPARE(m_shownCells.at(row - 1), shown);
}

void TestXlsxWorkbook::sheetsKeepOrderAndLayout()
{
    // Names made valid and unique, in the order given.
    QCOMPARE(m_outline.sheets, (QStringList{QStringLiteral("Cases"), QStringLiteral("Parts list"),
                                            QStringLiteral("PARTS LIST (2)"), QStringLiteral("History (2)")}));
    // Widths: fitted ones are the longest text + 2 ("0012345678901234": 18); the picture column
    // holds the 160-pixel photo at 7 pixels a character after 5 of padding and the 1-pixel inset
    // (23) + 2; the QR column's header is wider than its 53-pixel picture.
    QCOMPARE(m_outline.lines.value(QStringLiteral("Parts list")),
             (QStringList{
                 QStringLiteral("A1 s \"Part no.\" fill=D9E1F2 border"),
                 QStringLiteral("B1 s \"Picture\" fill=D9E1F2 border"),
                 QStringLiteral("C1 s \"Type\" fill=D9E1F2 border"),
                 QStringLiteral("D1 s \"Product page QR\" fill=D9E1F2 border"),
                 QStringLiteral("A2 s \"Cylinders\" fill=808080 font=FFFFFF/20"),
                 QStringLiteral("A3 s \"8100554\""),
                 QStringLiteral("C3 s \"RMKW-GF-10-10-P-A\""),
                 QStringLiteral("A4 s \"0012345678901234\""),
                 QStringLiteral("C4 s \"DSBC-32-100\""),
                 QStringLiteral("widths A=18 B=25 C=30 D=17"),
                 QStringLiteral("heights 2=30 3=45 4=45"),
                 QStringLiteral("autofilter A1:D4"),
                 QStringLiteral("pictures 2"),
                 QStringLiteral("picture B3 +1,1px 30pt"),
                 QStringLiteral("picture D3 +1,1px 40pt"),
             }));
    // Both renamed sheets come from numbersSheet, so one list serves for both.
    const QStringList numbers{
        QStringLiteral("A1 s \"Quantity\""), QStringLiteral("B1 s \"Price\""),  QStringLiteral("A2 n 3"),
        QStringLiteral("B2 n 41.2"),         QStringLiteral("widths A=12 B=7"), QStringLiteral("autofilter -"),
        QStringLiteral("pictures 0"),
    };
    QCOMPARE(m_outline.lines.value(QStringLiteral("PARTS LIST (2)")), numbers);
    QCOMPARE(m_outline.lines.value(QStringLiteral("History (2)")), numbers);
}

void TestXlsxWorkbook::scannerReadsTheQrPicture()
{
    const QString media = m_dir.filePath(QStringLiteral("unzipped"));
    // Only the workbook's media folder is extracted, overwriting quietly.
    const test::ReaderResult unzip =
        test::runReader(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-q"), m_book,
                                                  QStringLiteral("xl/media/*"), QStringLiteral("-d"), media});
    QVERIFY2(unzip.ran && unzip.exitCode == 0, unzip.err.constData());
    const QStringList pictures = QDir(media + QStringLiteral("/xl/media")).entryList(QDir::Files, QDir::Name);
    // Exactly the two pictures of row 3, the photo and the QR code; image2.png is taken as the QR
    // picture.
    QCOMPARE(pictures, (QStringList{QStringLiteral("image1.png"), QStringLiteral("image2.png")}));
    const QString qrFile = media + QStringLiteral("/xl/media/image2.png");
    // Handed over as they were made: no picture is re-encoded on the way.
    QCOMPARE(fileBytes(qrFile), partsSheet().rows[2][3].png);
    // PARTSCOPE_ZBARIMG is the scanner's path given to the build. --raw makes it print the decoded
    // data alone, so its output can be compared with the link.
    const test::ReaderResult scan =
        test::runReader(QStringLiteral(PARTSCOPE_ZBARIMG),
                        {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"), qrFile});
    QVERIFY2(scan.ran && scan.exitCode == 0, scan.err.constData());
    QCOMPARE(scan.out, kShopLink.toUtf8());
}

void TestXlsxWorkbook::validSheetName_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("name");
    // Thirty characters, so one more character reaches the limit of 31.
    const QString aaa(30, u'a');
    // Brackets, colon, slashes, star and question mark are removed while blanks stay, turning the
    // text into "Parts A abc".
    QTest::newRow("forbidden characters removed")
        << QStringLiteral("Parts [A]: a/b\\c*?") << QStringList() << QStringLiteral("Parts A abc");
    QTest::newRow("cut to 31") << QString(40, u'x') << QStringList() << QString(31, u'x');
    // The emoji would take positions 31 and 32, so it is dropped whole, and "b" with it.
    QTest::newRow("emoji at the cut left out whole") << aaa + QStringLiteral("😀b") << QStringList() << aaa;
    QTest::newRow("non-ASCII kept") << QStringLiteral("Stückliste Ω 漢字") << QStringList()
                                    << QStringLiteral("Stückliste Ω 漢字");
    QTest::newRow("taken without regard to case")
        << QStringLiteral("PARTS") << QStringList{QStringLiteral("Parts")} << QStringLiteral("PARTS (2)");
    QTest::newRow("non-ASCII case") << QStringLiteral("STÜCKLISTE") << QStringList{QStringLiteral("stückliste")}
                                    << QStringLiteral("STÜCKLISTE (2)");
    // Both "parts" and "PARTS (2)" are taken, ignoring case, so the first free number is 3.
    QTest::newRow("next free number") << QStringLiteral("Parts")
                                      << QStringList{QStringLiteral("parts"), QStringLiteral("PARTS (2)")}
                                      << QStringLiteral("Parts (3)");
    // The suffix " (2)" takes 4 characters, so the name is cut to 27 before it is added.
    QTest::newRow("number within 31") << QString(31, u'p') << QStringList{QString(31, u'p')}
                                      << QString(27, u'p') + QStringLiteral(" (2)");
    // 26 characters plus the two-unit emoji are 28; with " (2)" that is more than 31, and a cut at
    // 27 would split the emoji, so the emoji goes whole.
    QTest::newRow("number cut keeps the emoji whole")
        << QString(26, u'a') + QStringLiteral("😀zzz") << QStringList{QString(26, u'a') + QStringLiteral("😀zzz")}
        << QString(26, u'a') + QStringLiteral(" (2)");
    QTest::newRow("empty") << QString() << QStringList() << QStringLiteral("Sheet");
    QTest::newRow("nothing allowed") << QStringLiteral("[]:*") << QStringList() << QStringLiteral("Sheet");
    // The fallback name "Sheet" is numbered like any other when it is taken.
    QTest::newRow("empty, Sheet taken") << QString() << QStringList{QStringLiteral("sheet")}
                                        << QStringLiteral("Sheet (2)");
    QTest::newRow("apostrophes at the ends") << QStringLiteral("''Parts'") << QStringList() << QStringLiteral("Parts");
    QTest::newRow("apostrophe inside kept")
        << QStringLiteral("Today's parts") << QStringList() << QStringLiteral("Today's parts");
    // The cut at 31 leaves the apostrophe at the end, where it is then stripped too; trimming
    // comes after the cut.
    QTest::newRow("apostrophe brought to the end by the cut") << aaa + QStringLiteral("'b") << QStringList() << aaa;
    // A reserved name is numbered even though no sheet has taken it, whatever its case.
    QTest::newRow("reserved name") << QStringLiteral("history") << QStringList() << QStringLiteral("history (2)");
}

void TestXlsxWorkbook::validSheetName()
{
    QFETCH(QString, wanted);
    QFETCH(QStringList, taken);
    QFETCH(QString, name);
    QCOMPARE(partscope::validSheetName(wanted, taken), name);
}

void TestXlsxWorkbook::replacesAnExistingFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("list.xlsx"));
    QFile existing(target);
    // The target starts out as a plain text file, not a workbook.
    QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("the list of last week") > 0);
    existing.close();
    QString error;
    QVERIFY2(writeWorkbook(target, {numbersSheet(QStringLiteral("Parts"))}, error), qPrintable(error));
    const test::ReaderResult outline = test::runPythonReader(QStringLiteral("xlsx_outline.py"), {target}, {});
    QVERIFY2(outline.ran && outline.exitCode == 0, outline.err.constData());
    // The outline of the rewritten file shows the new workbook with its single sheet.
    QCOMPARE(outlineBySheet(outline.out).sheets, QStringList{QStringLiteral("Parts")});
    // Hidden entries count too, so no temporary or backup file may remain beside the target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("list.xlsx")});
}

void TestXlsxWorkbook::failedWriteLeavesTargetUntouched_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("brokenPicture");
    // The parent folder does not exist.
    QTest::newRow("folder missing") << QStringLiteral("missing/book.xlsx") << false;
    // The target is an existing directory.
    QTest::newRow("a folder as target") << QStringLiteral("folder") << false;
    // The picture bytes are not a PNG, so writing fails while an existing file sits at the target.
    QTest::newRow("existing file, picture unreadable") << QStringLiteral("kept.xlsx") << true;
}

void TestXlsxWorkbook::failedWriteLeavesTargetUntouched()
{
    QFETCH(QString, target);
    QFETCH(bool, brokenPicture);
    QTemporaryDir dir;
    // The folder for the second row is made in every run, and the kept file below too, so each row
    // can check that neither changes.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QByteArray kept = "the list of last week";
    QFile existing(dir.filePath(QStringLiteral("kept.xlsx")));
    QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write(kept) == kept.size());
    existing.close();
    // Snapshot of the folder to compare against after the failed write.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    XlsxSheet sheet = numbersSheet(QStringLiteral("Parts"));
    if (brokenPicture) {
        XlsxCell broken;
        broken.kind = XlsxCell::Kind::Picture;
        broken.png = "not a picture";
        sheet.rows.push_back({broken});
    }
    QString error;
    QVERIFY(!writeWorkbook(dir.filePath(target), {sheet}, error));
    // The error needs the fixed prefix and a reason after it.
    QVERIFY2(error.startsWith(QLatin1String("Cannot write the spreadsheet: ")) &&
                 error.size() > QLatin1String("Cannot write the spreadsheet: ").size(),
             qPrintable(error));
    // The old file's bytes must survive in every row, including the one that targets it.
    QCOMPARE(fileBytes(existing.fileName()), kept);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
    // Nothing left behind beside the target either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestXlsxWorkbook)
#include "test_xlsx_workbook.moc"
