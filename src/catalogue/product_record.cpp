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
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
        return 0;
    }
    return static_cast<std::int16_t>(value);
}

} // namespace partscope
