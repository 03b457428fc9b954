// The hand-off files: the mail subject, the unsent mail as Python's e-mail parser reads it, the
// HTML document, and file names that cannot leave the hand-off folder.
#include "output/office_handoff.h"
#include "support/outside_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace partscope;

namespace {

// Product with four information entries, all allowed; the subject rows switch on condensed mode or
// forbid entries starting from this.
HandOffSubjectInput product()
{
    HandOffSubjectInput in;
    in.designation = QStringLiteral("Compact cylinder");
    in.typeCode = QStringLiteral("RMKW-GF-10-10-P-A");
    in.partNo = QStringLiteral("8100554");
    in.information = {HandOffInformation{QStringLiteral("Stock DE=120"), true},
                      HandOffInformation{QStringLiteral("B2"), true}, HandOffInformation{QStringLiteral("C3"), true},
                      HandOffInformation{QStringLiteral("D4"), true}};
    return in;
}

// Text that trips encodings that are not byte-exact: non-ASCII, a line far past the line limit,
// lines a mail transport or mbox reader would change, a lookalike of the part boundary, CR LF and a
// lone LF, trailing blanks.
QString awkwardText()
{
    // Every line ends in CR LF except the lone-LF one, so a reader that rewrites line ends or
    // dot-stuffing would fail the comparison.
    return QStringLiteral("Kompaktzylinder ä 漢字 😀\r\n") + QString(250, u'x') + QStringLiteral("\r\n") +
           QStringLiteral(".\r\n.leading dot\r\nFrom the catalogue\r\n--=_Partscope_\r\n") +
           QStringLiteral("lone line feed\ntrailing blanks   \r\n=3D=\r\n");
}

QString awkwardHtml()
{
    // The body has an already escaped "&amp;" in an attribute, non-ASCII text, a 220-character
    // line, a line starting with a dot and one starting with "From".
    return QStringLiteral("<body><br><a style=\"color: #0091DC;\" href=\"https://shop.example/a/8100554?x=1&amp;y=2\">"
                          "Kompaktzylinder ä 漢字</a><br>\r\n") +
           QString(220, u'y') + QStringLiteral("\r\n.<br>\r\nFrom here</body>");
}

// Runs a Python reader on the bytes and parses its standard output as a JSON object. If the reader
// fails to run or exits non-zero, this logs the script and its error output and returns an empty
// object, which the callers check.
QJsonObject readBack(const QString &script, const QByteArray &bytes)
{
    const test::ReaderResult r = test::runPythonReader(script, {}, bytes);
    if (!r.ran || r.exitCode != 0) {
        qWarning("%s failed: %s", qPrintable(script), r.err.constData());
        return {};
    }
    return QJsonDocument::fromJson(r.out).object();
}

} // namespace

Q_DECLARE_METATYPE(HandOffSubjectInput)

class TestOfficeHandOff final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void subject_data();
    void subject();
    void mailReadBack_data();
    void mailReadBack();
    void mailLines();
    void document();
    void fileBaseName_data();
    void fileBaseName();
};

void TestOfficeHandOff::subject_data()
{
    QTest::addColumn<HandOffSubjectInput>("input");
    QTest::addColumn<QString>("subject");

    // Designation, type code and part number, each followed by one blank, so the subject ends in a
    // blank.
    const QString plain = QStringLiteral("Compact cylinder RMKW-GF-10-10-P-A 8100554 ");
    // Without condensed mode the information stays out even when allowed.
    QTest::newRow("product") << product() << plain;

    HandOffSubjectInput prefixed = product();
    prefixed.prefix = QStringLiteral("Offer 12");
    // A prefix goes in front, followed by ": ".
    QTest::newRow("prefix") << prefixed << QStringLiteral("Offer 12: ") + plain;

    HandOffSubjectInput condensed = product();
    condensed.condensed = true;
    // In condensed mode the allowed entries follow the trailing blank: the first entry, a blank,
    // then the others run together.
    QTest::newRow("condensed, all allowed") << condensed << plain + QStringLiteral("Stock DE=120 B2C3D4");

    HandOffSubjectInput forbidden = condensed;
    forbidden.information[0].allowed = false;
    forbidden.information[2].allowed = false;
    // With entries 1 and 3 forbidden, only "B2" and "D4" remain, with no separator between them.
    QTest::newRow("condensed, 1 and 3 forbidden") << forbidden << plain + QStringLiteral("B2D4");

    HandOffSubjectInput list = product();
    // Without the product part, the subject is the prefix alone, with no ": ", and it is empty
    // when there is no prefix either.
    list.withProduct = false;
    list.prefix = QStringLiteral("Parts list 7");
    QTest::newRow("without product subject, prefix") << list << QStringLiteral("Parts list 7");

    list.prefix.clear();
    QTest::newRow("without product subject") << list << QString();

    HandOffSubjectInput injected = product();
    injected.designation = QStringLiteral("Cylinder\r\nBcc: x@y");
    injected.prefix = QStringLiteral("A\nTo: z@y");
    // Every CR and LF becomes a blank, so "\r\n" gives two blanks; the prefix is cleaned the same
    // way before ": " is added.
    QTest::newRow("line breaks") << injected
                                 << QStringLiteral("A To: z@y: Cylinder  Bcc: x@y RMKW-GF-10-10-P-A 8100554 ");
}

void TestOfficeHandOff::subject()
{
    QFETCH(HandOffSubjectInput, input);
    QFETCH(QString, subject);
    QCOMPARE(handOffSubject(input), subject);
}

// Each row gives the subject passed to mailDraft, the subject the parser must report, and the text
// and HTML bodies that must come back unchanged.
void TestOfficeHandOff::mailReadBack_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("readSubject");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");

    const QString plain = QStringLiteral("Compact cylinder RMKW-GF-10-10-P-A 8100554 ");
    QTest::newRow("ASCII") << plain << plain << awkwardText() << awkwardHtml();

    const QString foreign = QStringLiteral("Kompaktzylinder ä 漢字");
    QTest::newRow("non-ASCII") << foreign << foreign << awkwardText() << awkwardHtml();

    // 10 + 30 + 1 + 3 × 43 = 170 characters, well past one header line, so the subject has to be
    // folded.
    const QString longAscii = QStringLiteral("Offer 12: ") + QString(30, u'a') + QLatin1Char(' ') +
                              QStringLiteral("Compact cylinder RMKW-GF-10-10-P-A 8100554 ").repeated(3);
    QVERIFY(longAscii.size() > 100);
    QTest::newRow("long") << longAscii << longAscii << awkwardText() << awkwardHtml();

    // Three- and four-byte characters at every offset of the encoded words.
    const QString longForeign = QStringLiteral("ä漢😀x").repeated(30) + QStringLiteral(" end ");
    QTest::newRow("long non-ASCII") << longForeign << longForeign << QString() << QString();

    // CR, LF, the lone CR and U+2028 each come back as one blank, so "\r\n" gives two blanks.
    QTest::newRow("header injection") << QStringLiteral("Cylinder\r\nBcc: x@y\nX-Injected: 1\u2028To: z@y\r")
                                      << QStringLiteral("Cylinder  Bcc: x@y X-Injected: 1 To: z@y ") << awkwardText()
                                      << awkwardHtml();

    // A subject that reads like an encoded word, or starts with a blank, must not be taken apart.
    const QString lookalike = QStringLiteral(" =?UTF-8?B?QQ==?= ");
    // Leading and trailing blanks included, the lookalike must come back exactly as written rather
    // than decoded.
    QTest::newRow("encoded-word lookalike") << lookalike << lookalike << QStringLiteral("t") << QStringLiteral("h");

    QTest::newRow("empty") << QString() << QString() << QString() << QString();
}

void TestOfficeHandOff::mailReadBack()
{
    QFETCH(QString, subject);
    QFETCH(QString, readSubject);
    QFETCH(QString, text);
    QFETCH(QString, html);

    // The reader must find no defects and exactly these four headers in this order. The parts must
    // be a multipart/alternative holding the text part before the HTML part.
    const QJsonObject mail = readBack(QStringLiteral("mail_outline.py"), mailDraft(subject, html, text));
    QVERIFY(!mail.isEmpty());
    QCOMPARE(mail.value(QLatin1String("defects")).toArray(), QJsonArray());
    QCOMPARE(mail.value(QLatin1String("header_names")).toArray(),
             QJsonArray({QStringLiteral("X-Unsent"), QStringLiteral("Subject"), QStringLiteral("MIME-Version"),
                         QStringLiteral("Content-Type")}));
    const QJsonObject headers = mail.value(QLatin1String("headers")).toObject();
    QCOMPARE(headers.value(QLatin1String("X-Unsent")).toString(), QStringLiteral("1"));
    QCOMPARE(headers.value(QLatin1String("Subject")).toString(), readSubject);
    QCOMPARE(mail.value(QLatin1String("parts")).toArray(),
             QJsonArray(
                 {QStringLiteral("multipart/alternative"), QStringLiteral("text/plain"), QStringLiteral("text/html")}));
    QCOMPARE(mail.value(QLatin1String("text")).toString(), text);
    QCOMPARE(mail.value(QLatin1String("html")).toString(), html);
}

void TestOfficeHandOff::mailLines()
{
    // Readable where it can be: a short ASCII subject goes out as written.
    const QString plain = QStringLiteral("Compact cylinder RMKW-GF-10-10-P-A 8100554 ");
    // An ASCII subject short enough for one line appears verbatim after "Subject: ", between CR
    // LFs.
    QVERIFY(mailDraft(plain, awkwardHtml(), awkwardText())
                .contains(QByteArray("\r\nSubject: " + plain.toLatin1() + "\r\n")));

    // 7-bit lines of at most 76 characters, each ended by CR LF, whatever the subject and bodies.
    const QByteArray draft = mailDraft(QStringLiteral("ä漢😀x").repeated(30), awkwardHtml(), awkwardText());
    QVERIFY(draft.endsWith("\r\n"));
    // Splitting on LF leaves an empty last element after the final CR LF, which the loop skips.
    const QList<QByteArray> lines = draft.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        QVERIFY2(line.endsWith('\r'), line.constData());
        // A CR anywhere but at the end would be a bare CR inside the line.
        QVERIFY2(!line.chopped(1).contains('\r'), line.constData());
        QVERIFY2(line.size() - 1 <= 76, line.constData());
        // c > 0 rejects NUL bytes and, where char is signed, every byte of 0x80 or more.
        QVERIFY2(std::all_of(line.cbegin(), line.cend(), [](char c) { return c > 0; }), line.constData());
    }
}

void TestOfficeHandOff::document()
{
    // The title carries markup, an ampersand, quotes and "ä". The body fragment carries a link
    // whose query is already escaped.
    const QByteArray bytes =
        htmlDocument(QStringLiteral("A <b> & \"c\" ä"),
                     QStringLiteral("<p>Kompaktzylinder ä <a href=\"https://shop.example/?a=1&amp;b=2\">page</a></p>"));
    QVERIFY(bytes.startsWith("<!DOCTYPE html>"));
    QVERIFY(bytes.contains("<meta charset=\"utf-8\">"));

    // The document is read back with the same HTML outline reader the copy tests use.
    const QJsonObject outline = readBack(QStringLiteral("html_outline.py"), bytes);
    QVERIFY(!outline.isEmpty());
    const QJsonArray tags = outline.value(QLatin1String("tags")).toArray();
    QVERIFY(tags.contains(QStringLiteral("title")));
    QVERIFY(tags.contains(QStringLiteral("p")));
    // The title is escaped, while the fragment's own markup goes in as written.
    QVERIFY(!tags.contains(QStringLiteral("b"))); // the title's markup stays text
    // Escaped once: the reader resolves "&amp;" in the fragment to "&".
    QCOMPARE(outline.value(QLatin1String("hrefs")).toArray(),
             QJsonArray({QStringLiteral("https://shop.example/?a=1&b=2")}));
    const QString text = outline.value(QLatin1String("text")).toString();
    QVERIFY2(text.contains(QStringLiteral("A <b> & \"c\" ä")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Kompaktzylinder ä page")), qPrintable(text));
    // The title's text must come before the body's.
    QVERIFY(text.indexOf(QStringLiteral("A <b>")) < text.indexOf(QStringLiteral("Kompaktzylinder")));
}

void TestOfficeHandOff::fileBaseName_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("name");

    QTest::newRow("product") << QStringLiteral("Compact cylinder RMKW-GF-10-10-P-A 8100554 ")
                             << QStringLiteral("Compact cylinder RMKW-GF-10-10-P-A 8100554");
    QTest::newRow("non-ASCII") << QStringLiteral("Kompaktzylinder ä 漢字") << QStringLiteral("Kompaktzylinder ä 漢字");
    // "../../" disappears entirely, and the remaining slash becomes a blank, so no part of the
    // name can point at another folder.
    QTest::newRow("parent folders") << QStringLiteral("../../etc/passwd") << QStringLiteral("etc passwd");
    // The drive colon and each backslash become blanks.
    QTest::newRow("drive and backslashes")
        << QStringLiteral("C:\\Windows\\win.ini") << QStringLiteral("C Windows win.ini");
    // Each reserved character becomes a single blank.
    QTest::newRow("reserved") << QStringLiteral("a*b?c\"d<e>f|g") << QStringLiteral("a b c d e f g");
    // CR LF, tab and the control character give one blank each place, not two.
    QTest::newRow("control characters") << QStringLiteral("a\r\nb\tc\x01"
                                                          "d")
                                        << QStringLiteral("a b c d");
    // A name of only dots and blanks comes out empty, the same as an empty subject.
    QTest::newRow("dots only") << QStringLiteral(" ... ") << QString();
    QTest::newRow("empty") << QString() << QString();
    // A device name is kept but gets a leading underscore.
    QTest::newRow("device name") << QStringLiteral("nul.txt") << QStringLiteral("_nul.txt");
    // Names are cut to 60 UTF-16 units.
    QTest::newRow("long") << QString(100, u'a') << QString(60, u'a');
    // A cut between the halves of a surrogate pair would leave half a character.
    QTest::newRow("long, pair at the cut") << QString(59, u'a') + QStringLiteral("😀 and more") << QString(59, u'a');
}

void TestOfficeHandOff::fileBaseName()
{
    QFETCH(QString, subject);
    QFETCH(QString, name);
    QCOMPARE(handOffFileBaseName(subject), name);
}

QTEST_GUILESS_MAIN(TestOfficeHandOff)
#include "test_office_handoff.moc"
