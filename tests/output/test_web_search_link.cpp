/*
 * Checks the two URL encoders and the shop link builder with table-driven Qt tests. encoders
 * compares PathEncode and FormEncode against fixed strings. encodersAgreeWithPython sends a JSON
 * array of texts to a Python script and compares each result with the entry at the same index in
 * the script's "path" and "form" arrays. links fills one WebSearchState per row and compares
 * webSearchLink's URL with the expected one.
 */
#include "output/url_encoding.h"
#include "output/web_search_link.h"
#include "support/outside_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace partscope;

// Each slot ending in _data builds the rows that QTest runs through the slot of the same name.
class TestWebSearchLink final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encoders_data();
    void encoders();
    void encodersAgreeWithPython();
    void links_data();
    void links();
};

void TestWebSearchLink::encoders_data()
{
    // The path encoding writes a blank as %20 and escapes !'()*, while the form encoding writes it
    // as + and keeps those marks.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("form");
    QTest::newRow("plain") << QStringLiteral("DSBX-32_a.b~") << QStringLiteral("DSBX-32_a.b~")
                           << QStringLiteral("DSBX-32_a.b~");
    QTest::newRow("blank and slash") << QStringLiteral("PZ 1/8") << QStringLiteral("PZ%201%2F8")
                                     << QStringLiteral("PZ+1%2F8");
    // A character up to 0xFF becomes one byte in the path encoding (%E4) but its UTF-8 bytes in
    // the form encoding (%C3%A4), so the two encoders differ here.
    QTest::newRow("umlaut") << QStringLiteral("ä") << QStringLiteral("%E4") << QStringLiteral("%C3%A4");
    QTest::newRow("above 0xFF: UTF-8 bytes")
        << QStringLiteral("€") << QStringLiteral("%E2%82%AC") << QStringLiteral("%E2%82%AC");
    // The character is a surrogate pair in the QString, yet it must come out as one four-byte
    // UTF-8 sequence in both encodings, not as two halves.
    QTest::newRow("outside the BMP: one character")
        << QStringLiteral("𝄞") << QStringLiteral("%F0%9D%84%9E") << QStringLiteral("%F0%9D%84%9E");
    QTest::newRow("form keeps marks") << QStringLiteral("a!'()*") << QStringLiteral("a%21%27%28%29%2A")
                                      << QStringLiteral("a!'()*");
    QTest::newRow("inch sign and bar") << QStringLiteral("1/4\"|B") << QStringLiteral("1%2F4%22%7CB")
                                       << QStringLiteral("1%2F4%22%7CB");
}

void TestWebSearchLink::encoders()
{
    QFETCH(QString, text);
    QFETCH(QString, path);
    QFETCH(QString, form);
    QCOMPARE(PathEncode(text), path);
    QCOMPARE(FormEncode(text), form);
}

// Python's urllib reads what the shop's web server reads: the same texts must come out alike.
void TestWebSearchLink::encodersAgreeWithPython()
{
    // The texts cover reserved characters, tab and line breaks, and the edge between U+00FF and
    // U+0100 where the path encoding switches from one byte to UTF-8.
    QStringList texts{QStringLiteral("DSBX-32_a.b~"),          QStringLiteral("PZ 1/8 & #2+3=5?"),
                      QStringLiteral("Kompaktzylinder ä ß ÿ"), QStringLiteral("€ 漢字 𝄞"),
                      QStringLiteral("a!'()*\"<>|%\t\r\n"),    QStringLiteral("\u00A0\u00FF\u0100")};
    QString everyLatin1;
    // Starts at 1, so NUL is left out of the all-Latin-1 text. char16_t can hold 0x100, so the
    // loop ends.
    for (char16_t c = 1; c <= 0xFF; ++c) {
        everyLatin1.append(QChar(c));
    }
    texts.append(everyLatin1);
    // No arguments are passed; the script reads the JSON array from standard input.
    const test::ReaderResult python = test::runPythonReader(QStringLiteral("url_encode.py"), {},
                                                            QJsonDocument(QJsonArray::fromStringList(texts)).toJson());
    // The script's standard error is used as the failure message.
    QVERIFY2(python.ran && python.exitCode == 0, python.err.constData());
    const QJsonObject expected = QJsonDocument::fromJson(python.out).object();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QCOMPARE(PathEncode(texts[i]), expected[QStringLiteral("path")].toArray()[i].toString());
        QCOMPARE(FormEncode(texts[i]), expected[QStringLiteral("form")].toArray()[i].toString());
    }
}

void TestWebSearchLink::links_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("id1");
    QTest::addColumn<QString>("id2");    // shown when not empty
    QTest::addColumn<QString>("length"); // X-length panel shown when not empty
    QTest::addColumn<bool>("matchcode");
    QTest::addColumn<QString>("link");

    // The expected base is built by hand from the LinkContext's site and locale, so a change in
    // how webSearchLink joins them shows up in every row.
    const QString shop = QStringLiteral("https://shop.example/gb/en");
    // When the typed text equals the focused row's part number, the result is the article page,
    // closed by the "?"-suffix.
    QTest::newRow("part number typed") << QString() << QStringLiteral("8100554") << QString() << QString() << false
                                       << shop + QStringLiteral("/a/8100554/?fwacid=abc");
    QTest::newRow("type code shown") << QString() << QStringLiteral("RMKW-GF-10-10-P-A") << QString() << QString()
                                     << false << shop + QStringLiteral("/a/8100554/?fwacid=abc");
    // Text that matches neither number is path-encoded (%20) into a search, followed by the
    // "&"-suffix.
    QTest::newRow("other text searched") << QString() << QStringLiteral("RMKW GF") << QString() << QString() << false
                                         << shop + QStringLiteral("/search?text=RMKW%20GF&fwacid=abc");
    // With matchcode set, the blank-separated text counts as the type code "RMKW-GF-10-10-P-A" and
    // leads to the article page.
    QTest::newRow("same match code") << QString() << QStringLiteral("RMKW GF 10 10 P A") << QString() << QString()
                                     << true << shop + QStringLiteral("/a/8100554/?fwacid=abc");
    // With a second order code shown, blanks are dropped from both codes and they are joined by an
    // encoded bar: "03 AB" and "Z 2" give 03AB%7CZ2.
    QTest::newRow("two order codes") << QString() << QStringLiteral("03 AB") << QStringLiteral("Z 2") << QString()
                                     << false << shop + QStringLiteral("/search?text=03AB%7CZ2&fwacid=abc");
    // Marker F with both codes gives the article link without the trailing slash, carrying both
    // ident codes and the configurator flag before the "&"-suffix.
    QTest::newRow("configurable with order code")
        << QStringLiteral("F") << QStringLiteral("03-PL-1234") << QStringLiteral("ZZ") << QString() << false
        << shop + QStringLiteral("/a/8100554?identCode1=03-PL-1234&identCode2=ZZ&autoShowConfigurator=true&fwacid=abc");
    // Marker F with only the short first code and no second code falls back to the plain article
    // page.
    QTest::newRow("configurable, short text") << QStringLiteral("F") << QStringLiteral("03-PL") << QString()
                                              << QString() << false << shop + QStringLiteral("/a/8100554/?fwacid=abc");
    // Marker X with a length filled in searches for the type code instead of opening the article
    // page.
    QTest::newRow("x-length completed") << QStringLiteral("X") << QStringLiteral("RMKW-GF-10-10-P-A") << QString()
                                        << QStringLiteral("80") << false
                                        << shop + QStringLiteral("/search?text=RMKW-GF-10-10-P-A&fwacid=abc");
}

void TestWebSearchLink::links()
{
    QFETCH(QString, marker);
    QFETCH(QString, id1);
    QFETCH(QString, id2);
    QFETCH(QString, length);
    QFETCH(bool, matchcode);
    QFETCH(QString, link);
    // Every row shares the same focused part number and type code, so only the edit fields, marker
    // and matchcode differ.
    WebSearchState s;
    s.hasFocusedRow = true;
    s.partNo = QStringLiteral("8100554");
    s.typeCode = QStringLiteral("RMKW-GF-10-10-P-A");
    s.marker = marker;
    s.fields.editId1 = id1;
    s.fields.editId2 = id2;
    // The second field and the X-length panel count as visible exactly when their rows give them
    // text.
    s.fields.editId2Visible = !id2.isEmpty();
    s.fields.editX = length;
    s.xLengthPanelVisible = !length.isEmpty();
    s.matchcode = matchcode;
    // The first suffix starts with "?" and ends article links, the second starts with "&" and
    // follows a search text, as the expected links show.
    const LinkContext c{QStringLiteral("https://shop.example/"), QStringLiteral("gb/en"), QStringLiteral("?fwacid=abc"),
                        QStringLiteral("&fwacid=abc")};
    QCOMPARE(webSearchLink(s, c), link);
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestWebSearchLink)
#include "test_web_search_link.moc"
