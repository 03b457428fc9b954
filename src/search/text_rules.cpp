/*
 * Normalises typed search text and type codes into comparable forms, recognises product keys and
 * order IDs, and fits a typed length into a type code's placeholder. The functions are free and
 * keep no state beyond function-local constants (the key alphabet, the order-ID expression, the
 * gap text). completeWithLength chains the others: it parses the length with usNumber, checks it
 * against the product's range through CheckForXLengthMinMax, then inserts it with insertLength and
 * rejects a result that equals the input.
 */
#include "text_rules.h"

#include <QLocale>
#include <QRegularExpression>

namespace partscope {

namespace {

// Colour numbers passed unchanged into XLengthCheck; kWhite is the text colour outside the range
// and the background inside it, so the two swap roles.
constexpr int kWhite = 16777215;
constexpr int kOutOfRangeBackground = 1638608;
constexpr int kInRangeText = 38655;

// The characters MatchCode drops, so "AB-12/3.4, 5" becomes "AB12345".
bool isMatchCodeSeparator(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char(' ') || c == QLatin1Char('.') ||
           c == QLatin1Char(',');
}

// Numbers in catalogue texts are always written the en-US way.
std::optional<double> usNumber(QStringView text)
{
    bool ok = false;
    // The C locale reads "." as the decimal point whatever the user's locale, so "12.5" gives
    // 12.5. A failed parse gives nullopt rather than 0, which lets callers tell a typed "0" from
    // text that is no number.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

// Keeps case and every other character, including letters outside ASCII; only the five separators
// are removed.
QString MatchCode(QStringView typeCode)
{
    QString out;
    out.reserve(typeCode.size());
    for (const QChar c : typeCode) {
        if (!isMatchCodeSeparator(c)) {
            out.append(c);
        }
    }
    return out;
}

QString compactInput(QStringView input)
{
    // Upper-cased first: a letter such as "ı" or "ﬀ" becomes A to Z only then.
    const QString upper = input.toString().toUpper();
    QString out;
    out.reserve(upper.size());
    for (const QChar c : upper) {
        const char16_t u = c.unicode();
        // Compares raw code units, so anything still outside A-Z and 0-9 after upper-casing is
        // dropped: "ab-12 c" gives "AB12C".
        if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')) {
            out.append(c);
        }
    }
    return out;
}

// Only one direction is applied: "1.000,5" contains ".", so every "." becomes "," and the result
// is "1,000,5". The copy QString(upper) is needed because replace works in place and upper is
// const.
QString decimalVariant(QStringView input)
{
    const QString upper = input.toString().toUpper();
    if (upper.contains(QLatin1Char('.'))) {
        return QString(upper).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    if (upper.contains(QLatin1Char(','))) {
        return QString(upper).replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return {};
}

QString stripSearchText(QStringView text)
{
    QStringView t = text.trimmed();
    // Each mark is stripped at most once, in this fixed order: "'-\"x" gives "x", but "-'x" loses
    // only the "-" and gives "'x". Nothing is trimmed again after stripping, so "' x" gives " x".
    for (const QChar lead : {QLatin1Char('\''), QLatin1Char('-'), QLatin1Char('"')}) {
        if (t.startsWith(lead)) {
            t = t.mid(1);
        }
    }
    return t.toString();
}

bool isIntegerText(QStringView text)
{
    bool ok = false;
    (void)text.toInt(&ok, 10);
    // The explicit blank checks reject padded texts such as " 12", whatever the conversion itself
    // accepts. A value beyond the int range leaves ok false, so "2147483648" is rejected.
    return ok && !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace();
}

bool IsProductKey(QStringView text)
{
    static const QString alphabet = QStringLiteral("0123456789BCDFGHJKLMNPQRSTVWXYZ");
    Q_ASSERT(alphabet.size() == 31);
    if (text.trimmed().size() != 11) {
        return false; // most texts: decided without a copy
    }
    const QString key = text.trimmed().toString().toUpper();
    int values[11];
    for (int k = 0; k < 11; ++k) {
        // The key is upper-cased first, so lower-case symbols count; a character outside the
        // 31-symbol alphabet ends the test.
        values[k] = static_cast<int>(alphabet.indexOf(key[k]));
        if (values[k] < 0) {
            return false;
        }
    }
    long long sum = 0;
    // Weights are powers of two: the first ten symbol values are summed as value[k]·2^k. For
    // "01000000002" the sum is 1·2 = 2, and the last symbol "2" has value 2, so the key is
    // accepted. The largest sum is 30·1023 = 30690, well inside long long.
    for (int k = 0; k < 10; ++k) {
        sum += static_cast<long long>(values[k]) << k;
    }
    return values[10] == sum % 31;
}

bool IsOrderId(QStringView text)
{
    // Anchored at both ends with no trimming; the "-" and "/" parts are optional independently, so
    // "C12345-1/2" and "C12345/2" match while "C123" (three digits) does not.
    static const QRegularExpression re(QStringLiteral("^([C])([0-9]{4,12})(\\-)?([0-9]{1,6})?(\\/)?([0-9]{1,6})?$"));
    if (text.isEmpty() || text.front() != u'C') {
        return false; // every order ID starts so; the expression need not run for other texts
    }
    return re.match(text.toString()).hasMatch();
}

bool waitsForEnter(QStringView editId1)
{
    // Case-insensitive "C" followed by a digit, so "c1" waits for Enter while "C" alone or "CX"
    // does not.
    return editId1.size() >= 2 && editId1[0].toUpper() == QLatin1Char('C') && editId1[1].isDigit();
}

std::optional<GapSplit> splitAtGap(QStringView typeCode)
{
    // A dash, four blanks and a dash. Only the first occurrence counts, and both dashes are
    // dropped: "AB-    -CD" gives head "AB" and tail "CD".
    static const QString gap = QStringLiteral("-    -");
    const qsizetype at = typeCode.indexOf(gap);
    if (at < 0) {
        return std::nullopt;
    }
    return GapSplit{typeCode.left(at).toString(), typeCode.mid(at + gap.size()).toString()};
}

QString insertLength(QStringView typeCode, QStringView length)
{
    QString type = typeCode.toString();
    // The length is inserted as typed, not as the parsed value, so "250.0" stays "250.0".
    if (!usNumber(length)) {
        return type;
    }
    const QString len = length.toString();
    const QString gap = QStringLiteral("    ");
    // The four-blank gap is tried first and fills without extra dashes: "AB-    -CD" with "250"
    // gives "AB-250-CD".
    if (const qsizetype at = type.indexOf(gap); at >= 0) {
        return type.replace(at, gap.size(), len);
    }
    // Only the first matching hole is filled, with dashes put back around the length: "AB- -CD"
    // gives "AB-250-CD".
    for (const QString &hole : {QStringLiteral("- -"), QStringLiteral("-…-")}) {
        if (const qsizetype at = type.indexOf(hole); at >= 0) {
            return type.replace(at, hole.size(), QLatin1Char('-') + len + QLatin1Char('-'));
        }
    }
    // A code ending in "-" or "X" takes the length at its end, so "ABX" gives "ABX250"; a code
    // without any placeholder is returned unchanged.
    if (type.endsWith(QLatin1Char('-')) || type.endsWith(QLatin1Char('X'))) {
        return type + len;
    }
    return type;
}

std::optional<XLengthCheck> CheckForXLengthMinMax(const std::vector<TXLengthInfo> &ranges, QStringView partNo,
                                                  QStringView lengthText)
{
    // The first range whose partNo equals the given one is used; without one the result is
    // nullopt, which completeWithLength treats as no limit.
    const auto it =
        std::find_if(ranges.begin(), ranges.end(), [&](const TXLengthInfo &x) { return x.partNo == partNo; });
    if (it == ranges.end()) {
        return std::nullopt;
    }
    XLengthCheck check;
    // Minimum "100", maximum "3000" and unit "mm" give " 100..3000mm".
    check.rangeText = QLatin1Char(' ') + it->minimum + QStringLiteral("..") + it->maximum + it->unit;
    const auto value = usNumber(lengthText);
    const auto minimum = usNumber(it->minimum);
    const auto maximum = usNumber(it->maximum);
    // Both bounds are inclusive, so 100 and 3000 are in range. A bound or length that fails to
    // parse makes the check out of range.
    check.inRange = value && minimum && maximum && *value >= *minimum && *value <= *maximum;
    check.textColour = check.inRange ? kInRangeText : kWhite;
    check.backgroundColour = check.inRange ? kWhite : kOutOfRangeBackground;
    return check;
}

std::optional<QString> completeWithLength(const std::vector<TXLengthInfo> &ranges, QStringView partNo,
                                          QStringView typeCode, QStringView length)
{
    if (!usNumber(length)) {
        return std::nullopt;
    }
    // A length is refused only when a range exists and rejects it.
    if (const auto check = CheckForXLengthMinMax(ranges, partNo, length); check && !check->inRange) {
        return std::nullopt;
    }
    const QString completed = insertLength(typeCode, length);
    // An unchanged code means the type had no place for the length, which also counts as no
    // completion.
    if (completed == typeCode) {
        return std::nullopt;
    }
    return completed;
}

} // namespace partscope
