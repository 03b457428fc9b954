/*
 * Builds the spare-parts BOM address for an order-code pair and reads the service's JSON answer
 * into a list of entries. parseBomAnswer accepts one object or an array whose first element is an
 * object, and requires its bomEntities array. It skips entries without a part number and folds
 * repeated part-number-and-type pairs into one entry with the summed quantity.
 */
#include "spare_parts_bom.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace partscope {

QString bomPath(const QString &orderCode1, const QString &orderCode2)
{
    // "A" and "B" become "A|B", which percent-encoding sends as "A%7CB"; without a second code
    // only the first is used.
    const QString id = orderCode2.isEmpty() ? orderCode1 : orderCode1 + QLatin1Char('|') + orderCode2;
    return QStringLiteral("/spc/spare-parts-catalogue-backend/v1/bom?bomId=") +
           QString::fromLatin1(QUrl::toPercentEncoding(id));
}

std::optional<QList<BomEntry>> parseBomAnswer(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    QJsonObject top;
    if (document.isObject()) {
        top = document.object();
    } else if (document.isArray() && document.array().first().isObject()) {
        top = document.array().first().toObject();
    } else {
        return std::nullopt;
    }
    const QJsonValue entities = top.value(QLatin1String("bomEntities"));
    if (!entities.isArray()) {
        return std::nullopt;
    }
    // Texts as the service wrote them, numbers too.
    const auto text = [](const QJsonObject &o, QLatin1String key) {
        const QJsonValue v = o.value(key);
        // 'g' with 15 digits writes 3.0 as "3", so numeric part numbers and quantities read like
        // their text form.
        return (v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : v.toString()).trimmed();
    };
    QList<BomEntry> entries;
    for (const QJsonValue &value : entities.toArray()) {
        const QJsonObject o = value.toObject();
        BomEntry entry{text(o, QLatin1String("partNo")), text(o, QLatin1String("type")),
                       text(o, QLatin1String("designation")), 0};
        if (entry.partNo.isEmpty()) {
            continue;
        }
        const QString quantity =
            o.contains(QLatin1String("quantity")) ? text(o, QLatin1String("quantity")) : QStringLiteral("1");
        // A missing quantity counts as 1; "2.5" or "two" count as 0.
        entry.quantity = quantity.toLongLong(); // 0 for a non-number
        const auto same = std::find_if(entries.begin(), entries.end(), [&entry](const BomEntry &e) {
            return e.partNo == entry.partNo && e.type == entry.type;
        });
        // Rows (X, T, 2) and (X, T, 3) merge into one (X, T, 5), keeping the first row's
        // designation and place in the list.
        if (same != entries.end()) {
            same->quantity += entry.quantity;
        } else {
            entries.append(entry);
        }
    }
    return entries;
}

} // namespace partscope
