/*
 * Parses the small text fields of catalogue lines into record values. A packing-unit line is split
 * at its first semicolon. Short plain digit runs are read by hand, and tree-node ids fall back to
 * 0 when they cannot be read.
 */
#include "product_record.h"

#include <limits>

namespace partscope {

PackingUnitLine splitPackingUnit(QStringView line)
{
    if (line.isEmpty()) {
        return {QStringLiteral("1"), {}};
    }
    const qsizetype sep = line.indexOf(QLatin1Char(';'));
    if (sep < 0) {
        return {line.toString(), {}};
    }
    return {line.left(sep).toString(), line.mid(sep + 1).toString()};
}

std::optional<int> plainDecimal(QStringView text, int maxDigits)
{
    // Allowing at most nine digits keeps the largest value, 999999999, inside int, so the loop
    // cannot overflow.
    if (text.isEmpty() || text.size() > maxDigits || maxDigits > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::int16_t treeNodeValue(QStringView text)
{
    // Most lines are empty or a short plain number; parse those without the general routine.
    if (text.isEmpty()) {
        return 0;
    }
    // Four digits give at most 9999, which fits std::int16_t without a range check. Signs, blanks
    // and longer texts go to toInt, which is range-checked.
    if (const auto value = plainDecimal(text, 4)) {
        return static_cast<std::int16_t>(*value);
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
        return 0;
    }
    return static_cast<std::int16_t>(value);
}

} // namespace partscope
