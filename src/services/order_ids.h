#pragma once

#include "search/online_lookups.h"

#include <QByteArray>
#include <QString>

#include <variant>

namespace partscope {

inline const QString kOrderIdToItemsPath = QStringLiteral("/products/config/orderid/v2/XML4OID");
inline const QString kItemsToOrderIdPath = QStringLiteral("/products/config/orderid/v2/OID4XML");

// The order-ID service's body for an order ID: {"orderid":"C…"}.
QByteArray orderIdRequestBody(const QString &orderId);

// An answer of the order-ID service: whether its STATUS is TRUE, its result (the items XML or the
// order ID) and, when not, its messages joined line by line.
struct OrderIdAnswer
{
    bool success = false;
    QString result;
    QString messages;
};
// resultKey: "ITEMSXML" or "OID". The error message when the answer is no such object.
std::variant<OrderIdAnswer, QString> parseOrderIdAnswer(const QByteArray &body, const QString &resultKey);

// What the search takes from a configuration's items XML: part number, order codes and the hub
// value; a node the XML lacks reads as empty, an XML that does not load gives all empty.
OrderIdResolution readItemsXml(const QString &itemsXml);

} // namespace partscope
