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

std::int16_t treeNodeValue(QStringView text)
{
    // Most lines are empty or a short plain number; parse those without the general routine.
    if (text.isEmpty()) {
        return 0;
    }
    if (text.size() <= 4) {
        int value = 0;
        bool digits = true;
        for (const QChar c : text) {
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            value = value * 10 + (c.unicode() - u'0');
        }
        if (digits) {
            return static_cast<std::int16_t>(value);
        }
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
        return 0;
    }
    return static_cast<std::int16_t>(value);
}

} // namespace partscope
