/*
 * Qt tests for LookupList. They check that raw bytes are decoded according to a leading byte-order
 * mark, split into lines on CR, LF or CRLF without trimming, and searched without regard to case
 * by indexOf. Each data-driven slot pairs a _data table with a test slot that fetches the row's
 * columns by name. The index test relies on call order: a lookup first builds the index, and then
 * appends, replaces and a clear must each be reflected by later lookups.
 */
#include "catalogue/lookup_list.h"
#include "resource_bytes.h"

#include <QStringList>
#include <QTest>

#include <stdexcept>

using partscope::LookupList;
using partscope::TextEncoding;
using partscope::utf16le;

class TestLookupList final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesByMark_data();
    void decodesByMark();
    void splitsLines_data();
    void splitsLines();
    void indexOfIsCaseInsensitiveAndReturnsLastEqualLine();
    void indexOfFindsEmptyLineAndMissesGracefully();
    void indexRebuiltAfterChange();
    void outOfRangeLineIsAnError();
};

namespace {

// Copies every line through count() and at() into a QStringList, so QCOMPARE can report a
// whole-list difference at once.
QStringList linesOf(const LookupList &list)
{
    QStringList out;
    for (qsizetype i = 0; i < list.count(); ++i) {
        out.append(list.at(i));
    }
    return out;
}

} // namespace

void TestLookupList::decodesByMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QStringList>("lines");

    // The expected list gives the decoded text, and the mark itself must not appear as a character
    // of the first line.
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBFStra\xC3\x9F"
                                                   "e\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\n")
                                     << int(TextEncoding::Utf8)
                                     << QStringList{QStringLiteral("Straße"), QStringLiteral("日本")};
    // The inch sign and ";" survive: the line is not split into fields.
    QTest::newRow("utf-16 le with mark") << utf16le(QStringLiteral("123;PZU-1/8-1/4\";Fitting\r\n456;Ä;Ö\r\n"))
                                         << int(TextEncoding::Utf16LittleEndian)
                                         << QStringList{QStringLiteral("123;PZU-1/8-1/4\";Fitting"),
                                                        QStringLiteral("456;Ä;Ö")};
    // Without a mark the encoding is reported as Ansi; these bytes are plain ASCII, so the
    // expected lines do not depend on the code page.
    QTest::newRow("no mark") << QByteArray("03\r\n8M\r\n") << int(TextEncoding::Ansi)
                             << QStringList{QStringLiteral("03"), QStringLiteral("8M")};
    // A mark followed by nothing yields zero lines, not a single empty line.
    QTest::newRow("mark only") << QByteArray("\xEF\xBB\xBF") << int(TextEncoding::Utf8) << QStringList{};
}

void TestLookupList::decodesByMark()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QStringList, lines);
    const LookupList list = LookupList::fromBytes(bytes);
    QCOMPARE(int(list.encoding()), encoding);
    QCOMPARE(linesOf(list), lines);
}

void TestLookupList::splitsLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("lines");

    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    const QString e;
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{a, b};
    QTest::newRow("lone cr") << QByteArray("a\rb\r") << QStringList{a, b};
    QTest::newRow("lone lf") << QByteArray("a\nb\n") << QStringList{a, b};
    QTest::newRow("mixed") << QByteArray("a\rb\nc\r\nd") << QStringList{a, b, QStringLiteral("c"), QStringLiteral("d")};
    QTest::newRow("no final break") << QByteArray("a\r\nb") << QStringList{a, b};
    QTest::newRow("inner empty lines kept") << QByteArray("a\r\n\r\n\r\nb\r\n") << QStringList{a, e, e, b};
    // The final break only ends the last line, so "a\r\n\r\n" gives {"a", ""} and not a third
    // empty entry.
    QTest::newRow("empty last line kept") << QByteArray("a\r\n\r\n") << QStringList{a, e};
    // Only CR followed by LF counts as one break; LF followed by CR is two breaks with an empty
    // line between them.
    QTest::newRow("lf cr is two breaks") << QByteArray("a\n\rb") << QStringList{a, e, b};
    QTest::newRow("blanks not trimmed") << QByteArray(" a \r\nb  ")
                                        << QStringList{QStringLiteral(" a "), QStringLiteral("b  ")};
    QTest::newRow("empty") << QByteArray() << QStringList{};
}

void TestLookupList::splitsLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, lines);
    // Every row is prefixed with the UTF-8 mark so decoding stays fixed and only the line
    // splitting varies.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + text;
    QCOMPARE(linesOf(LookupList::fromBytes(bytes)), lines);
}

void TestLookupList::indexOfIsCaseInsensitiveAndReturnsLastEqualLine()
{
    const LookupList list = LookupList::fromBytes(QByteArray("\xEF\xBB\xBFtype\r\nABC\r\nWTX-24DC/AC\r\nstra\xC3\x9F"
                                                             "e\r\nwtx-24dc/ac\r\nxyz\r\n"));
    QCOMPARE(list.indexOf(u"abc"), 1);
    QCOMPARE(list.indexOf(u"ABC"), 1);
    QCOMPARE(list.indexOf(u"WTX-24DC/AC"), 4); // the later of two equal lines
    QCOMPARE(list.indexOf(u"Wtx-24Dc/aC"), 4);
    QCOMPARE(list.indexOf(u"STRAßE"), 3);
    // Matching compares whole lines, so neither a prefix nor a longer string matches "ABC".
    QCOMPARE(list.indexOf(u"ab"), -1);
    QCOMPARE(list.indexOf(u"abcd"), -1);
}

void TestLookupList::indexOfFindsEmptyLineAndMissesGracefully()
{
    const LookupList withEmpty = LookupList::fromBytes(QByteArray("\xEF\xBB\xBF"
                                                                  "a\r\n\r\nb\r\n"));
    QCOMPARE(withEmpty.indexOf(u""), 1);
    const LookupList withoutEmpty = LookupList::fromBytes(QByteArray("\xEF\xBB\xBF"
                                                                     "a\r\nb\r\n"));
    QCOMPARE(withoutEmpty.indexOf(u""), -1);
    // A default-constructed list has no lines, so any lookup returns -1.
    QCOMPARE(LookupList().indexOf(u"a"), -1);
}

void TestLookupList::indexRebuiltAfterChange()
{
    LookupList list = LookupList::fromLines({QStringLiteral("197330"), QStringLiteral("HM")});
    QCOMPARE(list.indexOf(u"km"), -1); // builds the index
    list.append(QStringLiteral("KM"));
    // The line appended after the index was built must be found, so append has to invalidate or
    // update the index.
    QCOMPARE(list.indexOf(u"km"), 2);
    list.append(QStringLiteral("hm"));
    QCOMPARE(list.indexOf(u"HM"), 3);
    list.replace(3, QStringLiteral("FE"));
    QCOMPARE(list.indexOf(u"HM"), 1);
    QCOMPARE(list.indexOf(u"fe"), 3);
    QCOMPARE(list.at(3), QStringLiteral("FE"));
    list.clear();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.indexOf(u"FE"), -1);
}

void TestLookupList::outOfRangeLineIsAnError()
{
    const LookupList list = LookupList::fromLines({QStringLiteral("a")});
    QCOMPARE(list.at(0), QStringLiteral("a"));
    // line() checks bounds: one past the end and a negative index both throw std::out_of_range.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.line(1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.line(-1));
}

// Q_OBJECT is declared in this .cpp, so the moc output for this file has to be included here.
QTEST_GUILESS_MAIN(TestLookupList)
#include "test_lookup_list.moc"
