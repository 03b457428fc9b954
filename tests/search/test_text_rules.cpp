/*
 * Data-driven Qt tests for the text rules used by parts search. They cover clipboard cleanup,
 * configuration-code and product-key check symbols, match and compact forms, stripping of search
 * prefixes, integer and order-id detection, length insertion and range lookup, leading-zero
 * trimming and logical ordering. Each slot ending in _data builds a table of named rows, and
 * QtTest then runs the slot of the same name once per row. That slot pulls the row's columns with
 * QFETCH or QTEST and compares them with what the partscope function returns. The tests share no
 * state, so their results do not depend on run order.
 */
#include "catalogue/product_list.h"
#include "search/clipboard_text.h"
#include "search/text_rules.h"

#include <QTest>

using namespace partscope;

// Runs each private slot as a test, in declaration order; a _data slot supplies the table for its
// matching test slot.
class TestTextRules final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clipboardTexts_data();
    void clipboardTexts();
    void configurationCodes_data();
    void configurationCodes();
    void matchAndCompactForms_data();
    void matchAndCompactForms();
    void stripSearchText_data();
    void stripSearchText();
    void integerText_data();
    void integerText();
    void productKey_data();
    void productKey();
    void orderIdAndWaitForEnter_data();
    void orderIdAndWaitForEnter();
    void insertLength_data();
    void insertLength();
    void xLengthRange_data();
    void xLengthRange();
    void trimLeadingZeros_data();
    void trimLeadingZeros();
    void logicalOrder_data();
    void logicalOrder();
};

void TestTextRules::matchAndCompactForms_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("matchCode");
    QTest::addColumn<QString>("compact");
    QTest::addColumn<QString>("decimal");
    // In the expected match code, dashes, slashes, blanks, dots and commas are dropped and case is
    // kept. The compact form upper-cases and keeps only A to Z and digits. The decimal variant is
    // empty when the input has neither a dot nor a comma.
    QTest::newRow("type code") << QStringLiteral("PZ-1/8-6-I-100") << QStringLiteral("PZ186I100")
                               << QStringLiteral("PZ186I100") << QString();
    QTest::newRow("blanks and dots") << QStringLiteral("rmkw gf.10") << QStringLiteral("rmkwgf10")
                                     << QStringLiteral("RMKWGF10") << QStringLiteral("RMKW GF,10");
    QTest::newRow("comma to dot") << QStringLiteral("SGX-M10X1,25") << QStringLiteral("SGXM10X125")
                                  << QStringLiteral("SGXM10X125") << QStringLiteral("SGX-M10X1.25");
    // When both marks appear, every separator in the expected decimal variant is a comma, so dots
    // turn into commas while commas stay.
    QTest::newRow("dot wins over comma") << QStringLiteral("a.b,c") << QStringLiteral("abc") << QStringLiteral("ABC")
                                         << QStringLiteral("A,B,C");
    // The quote and the umlaut survive in the match code but not in the compact form, because they
    // are not A to Z or a digit even after upper-casing.
    QTest::newRow("inch sign and umlaut")
        << QStringLiteral("PZU-1/4\"-Ä") << QStringLiteral("PZU14\"Ä") << QStringLiteral("PZU14") << QString();
    // Letters that are A to Z only once upper-cased: dotless i, long s and the ff ligature.
    QTest::newRow("letters that upper-case to ASCII")
        << QStringLiteral("gr\u0131f-25-\u017F") << QStringLiteral("gr\u0131f25\u017F") << QStringLiteral("GRIF25S")
        << QString();
    QTest::newRow("ligature") << QStringLiteral("\uFB00-1") << QStringLiteral("\uFB001") << QStringLiteral("FF1")
                              << QString();
}

void TestTextRules::matchAndCompactForms()
{
    QFETCH(QString, input);
    QFETCH(QString, matchCode);
    QFETCH(QString, compact);
    QFETCH(QString, decimal);
    // All three forms come from the same input, so each row fixes the three functions against each
    // other.
    QCOMPARE(MatchCode(input), matchCode);
    QCOMPARE(compactInput(input), compact);
    QCOMPARE(decimalVariant(input), decimal);
}

void TestTextRules::stripSearchText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("stripped");
    // Expected behaviour: outer blanks are trimmed, then at most one apostrophe, one hyphen and
    // one quote are removed, in that order; a mark out of that order stops the stripping.
    QTest::newRow("apostrophe") << QStringLiteral("'8100554") << QStringLiteral("8100554");
    QTest::newRow("hyphen") << QStringLiteral("-8100554") << QStringLiteral("8100554");
    QTest::newRow("quote") << QStringLiteral("\"8100554") << QStringLiteral("8100554");
    QTest::newRow("all three in order") << QStringLiteral(" '-\"8100554 ") << QStringLiteral("8100554");
    QTest::newRow("only one of each") << QStringLiteral("''8100554") << QStringLiteral("'8100554");
    QTest::newRow("wrong order keeps the rest") << QStringLiteral("-'8100554") << QStringLiteral("'8100554");
}

void TestTextRules::stripSearchText()
{
    QFETCH(QString, input);
    QFETCH(QString, stripped);
    QCOMPARE(partscope::stripSearchText(input), stripped);
}

void TestTextRules::integerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("integer");
    QTest::newRow("part number") << QStringLiteral("8100554") << true;
    QTest::newRow("signed") << QStringLiteral("-12") << true;
    // The value exceeds the 32-bit signed maximum of 2147483647, so digit-only text alone is not
    // enough to count as an integer.
    QTest::newRow("too large for 32 bits") << QStringLiteral("99999999999") << false;
    QTest::newRow("decimal") << QStringLiteral("1.5") << false;
    QTest::newRow("letters") << QStringLiteral("12A") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestTextRules::integerText()
{
    QFETCH(QString, text);
    QFETCH(bool, integer);
    QCOMPARE(isIntegerText(text), integer);
}

void TestTextRules::productKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Expected check symbols follow the weighted sum used for configuration codes. For
    // "1S00000000", the sum is 1 plus 24 shifted left by 1, which is 49; 49 mod 31 is 18, the
    // index of L. That is why L passes and K fails.
    QTest::newRow("valid") << QStringLiteral("BCDFG12345B") << true;
    QTest::newRow("valid, lower case and blanks") << QStringLiteral("  9zz00xy1232 ") << true;
    // The weights 1, 2, 4 … 512 add up to 1023, which is 33 times 31. Ten equal symbols therefore
    // always give sum mod 31 of 0, so the check symbol is '0'.
    QTest::newRow("Q is a symbol") << QStringLiteral("QQQQQQQQQQ0") << true;
    QTest::newRow("check symbol after Q") << QStringLiteral("1S00000000L") << true;
    QTest::newRow("check symbol one off") << QStringLiteral("1S00000000K") << false;
    QTest::newRow("wrong check symbol") << QStringLiteral("BCDFG12345C") << false;
    QTest::newRow("vowel not in alphabet") << QStringLiteral("ACDFG12345B") << false;
    QTest::newRow("ten symbols") << QStringLiteral("BCDFG12345") << false;
}

void TestTextRules::productKey()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IsProductKey(text), valid);
}

void TestTextRules::orderIdAndWaitForEnter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("orderId");
    QTest::addColumn<bool>("waits");
    // The second column asks for a full order id; the third asks whether input should wait for
    // Enter. "C" followed by a digit already waits, while "C" alone or "C" plus a letter does not.
    QTest::newRow("C + digits") << QStringLiteral("C12345") << true << true;
    QTest::newRow("with dash and slash") << QStringLiteral("C1234-12/3") << true << true;
    QTest::newRow("three digits") << QStringLiteral("C123") << false << true;
    QTest::newRow("thirteen digits run on into the second group") << QStringLiteral("C1234567890123") << true << true;
    QTest::newRow("too many digits") << QStringLiteral("C1234567890123456789012345") << false << true;
    QTest::newRow("letters after the digits") << QStringLiteral("C12345X") << false << true;
    QTest::newRow("lower case c") << QStringLiteral("c12345") << false << true;
    QTest::newRow("C1 waits") << QStringLiteral("C1") << false << true;
    QTest::newRow("CA does not") << QStringLiteral("CA") << false << false;
    QTest::newRow("single C") << QStringLiteral("C") << false << false;
}

void TestTextRules::orderIdAndWaitForEnter()
{
    QFETCH(QString, text);
    QFETCH(bool, orderId);
    QFETCH(bool, waits);
    QCOMPARE(IsOrderId(text), orderId);
    QCOMPARE(waitsForEnter(text), waits);
}

void TestTextRules::insertLength_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("result");
    // The length fills the first placeholder found: a run of blanks or a single blank between
    // dashes, an ellipsis, or a trailing dash or X.
    QTest::newRow("gap") << QStringLiteral("GRIF-25-    -PPV-A") << QStringLiteral("80")
                         << QStringLiteral("GRIF-25-80-PPV-A");
    QTest::newRow("dash blank dash") << QStringLiteral("AB-10- -C") << QStringLiteral("5")
                                     << QStringLiteral("AB-10-5-C");
    QTest::newRow("ellipsis") << QStringLiteral("AB-10-…-C") << QStringLiteral("12.5")
                              << QStringLiteral("AB-10-12.5-C");
    QTest::newRow("trailing dash") << QStringLiteral("TUBX-6X4-") << QStringLiteral("50")
                                   << QStringLiteral("TUBX-6X4-50");
    QTest::newRow("trailing X") << QStringLiteral("AXIS-25X") << QStringLiteral("300") << QStringLiteral("AXIS-25X300");
    // With no placeholder, or with a length that does not parse as a dot-decimal number ("8O" has
    // a letter O, "8,5" uses a comma), the type comes back unchanged.
    QTest::newRow("nowhere to put it") << QStringLiteral("PZ-1/8-6") << QStringLiteral("10")
                                       << QStringLiteral("PZ-1/8-6");
    QTest::newRow("not a number") << QStringLiteral("GRIF-25-    -PPV-A") << QStringLiteral("8O")
                                  << QStringLiteral("GRIF-25-    -PPV-A");
    QTest::newRow("decimal comma is not en-US")
        << QStringLiteral("GRIF-25-    -PPV-A") << QStringLiteral("8,5") << QStringLiteral("GRIF-25-    -PPV-A");
}

void TestTextRules::insertLength()
{
    QFETCH(QString, type);
    QFETCH(QString, length);
    QFETCH(QString, result);
    QCOMPARE(partscope::insertLength(type, length), result);
}

void TestTextRules::xLengthRange_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<bool>("inRange");
    QTest::newRow("below") << QStringLiteral("0") << false;
    QTest::newRow("lowest") << QStringLiteral("1") << true;
    QTest::newRow("inside") << QStringLiteral("500") << true;
    QTest::newRow("highest") << QStringLiteral("1000") << true;
    QTest::newRow("above") << QStringLiteral("1001") << false;
    QTest::newRow("not a number") << QStringLiteral("abc") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestTextRules::xLengthRange()
{
    QFETCH(QString, length);
    QFETCH(bool, inRange);
    // The first entry, holding field names, does not match "9997", so the lookup must pass over it
    // to reach the real range.
    const std::vector<TXLengthInfo> ranges = {
        {QStringLiteral("partnoAsString"), QStringLiteral("valueMin"), QStringLiteral("valueMax"),
         QStringLiteral("unit")},
        {QStringLiteral("9997"), QStringLiteral("1"), QStringLiteral("1000"), QStringLiteral("mm")},
        {QStringLiteral("9997"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("mm")}, // first one wins
    };
    // Only the part number picks the range; the length decides just inRange and the two colours,
    // so rangeText is the same for every row.
    const auto check = CheckForXLengthMinMax(ranges, u"9997", length);
    QVERIFY(check.has_value());
    // The range text is expected with a leading blank and the unit appended directly after the
    // maximum.
    QCOMPARE(check->rangeText, QStringLiteral(" 1..1000mm"));
    QCOMPARE(check->inRange, inRange);
    QCOMPARE(check->backgroundColour, inRange ? 16777215 : 1638608);
    QCOMPARE(check->textColour, inRange ? 38655 : 16777215);
    // A part number with no entry yields an empty optional, not an out-of-range result.
    QVERIFY(!CheckForXLengthMinMax(ranges, u"8100554", length).has_value());
}

void TestTextRules::trimLeadingZeros_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("zeros") << QStringLiteral("00123") << QStringLiteral("123");
    // An all-zero text keeps one zero rather than becoming empty.
    QTest::newRow("keeps last") << QStringLiteral("000") << QStringLiteral("0");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("none") << QStringLiteral("8100554") << QStringLiteral("8100554");
}

void TestTextRules::trimLeadingZeros()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(TrimLeadingZeros(text), trimmed);
}

void TestTextRules::logicalOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    // Digit runs compare by numeric value, so 9997 sorts before 10000 even though '9' is greater
    // than '1' as a character.
    QTest::newRow("numbers by value") << QStringLiteral("9997") << QStringLiteral("10000") << -1;
    QTest::newRow("digit runs inside text") << QStringLiteral("DSBX-8-100") << QStringLiteral("DSBX-16-25") << -1;
    QTest::newRow("case ignored") << QStringLiteral("abc") << QStringLiteral("ABC") << 0;
    QTest::newRow("prefix first") << QStringLiteral("AB") << QStringLiteral("AB-1") << -1;
    QTest::newRow("letters") << QStringLiteral("b") << QStringLiteral("A") << 1;
}

void TestTextRules::logicalOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int c = logicalCompare(a, b);
    // (c > 0) - (c < 0) maps any comparison result to -1, 0 or 1, so the function may return any
    // magnitude.
    QCOMPARE((c > 0) - (c < 0), sign);
    // Swapping the arguments must flip the sign, which checks that the ordering is antisymmetric.
    QCOMPARE((logicalCompare(b, a) > 0) - (logicalCompare(b, a) < 0), -sign);
}

void TestTextRules::clipboardTexts_data()
{
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("searched"); // "-": not searched at all
    // A tab within the first six characters marks a leading line number, and everything up to it
    // is dropped. A tab at index 6 or later is treated as a blank and then removed, so the digits
    // join up.
    QTest::newRow("spreadsheet row: line number, tab") << QStringLiteral("1\t8100554") << QStringLiteral("8100554");
    QTest::newRow("tab at the sixth character") << QStringLiteral("12345\t8100554") << QStringLiteral("8100554");
    QTest::newRow("tab further on stays a blank")
        << QStringLiteral("123456\t8100554") << QStringLiteral("1234568100554");
    QTest::newRow("white space and parentheses go")
        << QStringLiteral("  RMKW-GF (10) \r\n") << QStringLiteral("RMKW-GF10");
    // The no-break space and the euro sign are outside printable ASCII, so they are dropped and
    // "8100554" remains.
    QTest::newRow("only printable ASCII") << QStringLiteral("81\u00A000\u20AC554") << QStringLiteral("8100554");
    // 398 characters is the longest text still searched; at 399 the function returns no value.
    QTest::newRow("398 characters") << QString(398, QLatin1Char('A')) << QString(398, QLatin1Char('A'));
    QTest::newRow("399 characters") << QString(399, QLatin1Char('A')) << QStringLiteral("-");
    QTest::newRow("nothing") << QString() << QStringLiteral("-");
    QTest::newRow("one character") << QStringLiteral("7") << QStringLiteral("7");
}

void TestTextRules::clipboardTexts()
{
    QFETCH(QString, copied);
    // QTEST fetches the "searched" column by name. value_or maps an empty optional to "-", so rows
    // can expect "-" for text that is not searched at all.
    QTEST(clipboardSearchText(copied).value_or(QStringLiteral("-")), "searched");
}

void TestTextRules::configurationCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    // Ten symbols and the check symbol their weighted sum gives.
    const QString alphabet = QStringLiteral("0123456789BCDFGHJKLMNPQRSTVWXYZ");
    const QString ten = QStringLiteral("8X4BC0D1FG");
    qint64 sum = 0;
    for (qsizetype k = 0; k < ten.size(); ++k) {
        sum += alphabet.indexOf(ten[k]) << k;
    }
    const QChar check = alphabet[static_cast<qsizetype>(sum % 31)];
    // The next alphabet symbol after the correct one, which is C in the example, is guaranteed to
    // be wrong because indices differ mod 31.
    const QChar other = alphabet[static_cast<qsizetype>((sum + 1) % 31)];
    QTest::newRow("valid") << ten + check << int(ConfigurationCodeCheck::Valid);
    QTest::newRow("valid in lower case") << (ten + check).toLower() << int(ConfigurationCodeCheck::Valid);
    QTest::newRow("wrong check symbol") << ten + other << int(ConfigurationCodeCheck::WrongCheckCharacter);
    QTest::newRow("ten characters") << ten << int(ConfigurationCodeCheck::WrongLength);
    // The row swaps the 8 for a vowel. The 8 is an alphabet symbol, but A is not, so the result is
    // ForeignCharacter rather than a check mismatch.
    QTest::newRow("a vowel") << QStringLiteral("8A4BC0D1FG") + check << int(ConfigurationCodeCheck::ForeignCharacter);
}

void TestTextRules::configurationCodes()
{
    QFETCH(QString, text);
    // The enum is cast to int because the table column is declared as int.
    QTEST(int(checkConfigurationCode(text)), "result");
}

// Creates a QCoreApplication without GUI support and runs all test slots. The .moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestTextRules)
#include "test_text_rules.moc"
