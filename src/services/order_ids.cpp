/*
 * Builds the order-ID service's request body and reads two kinds of answer: the JSON reply of that
 * service and the items XML an order ID resolves to. parseOrderIdAnswer turns every missing or
 * mistyped field into one user-facing error text built from the raw body. readItemsXml walks a
 * fixed path of elements; any absent step yields a null element, so that field reads as empty.
 */
#include "order_ids.h"

#include "services/service_conventions.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace partscope {

QByteArray orderIdRequestBody(const QString &orderId)
{
    // The ID is escaped before it is placed between the quotes, so a quote inside it is written as
    // \" instead of closing the string.
    return (QStringLiteral("{\"orderid\":\"") + escapeJsonText(orderId) + QStringLiteral("\"}")).toUtf8();
}

std::variant<OrderIdAnswer, QString> parseOrderIdAnswer(const QByteArray &body, const QString &resultKey)
{
    // Every shape error returns this same text: the prefix followed by the whole raw body.
    const auto failure = [&body] {
        return parseFailureMessage(QStringLiteral("Error processing Order ID service result: "),
                                   QString::fromUtf8(body));
    };
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return failure();
    }
    const QJsonObject top = document.object();
    const QJsonValue status = top.value(QStringLiteral("STATUS"));
    const QJsonValue result = top.value(resultKey);
    // Both fields must be strings: a missing key or a number gives the error, not a default.
    if (!status.isString() || !result.isString()) {
        return failure();
    }
    OrderIdAnswer answer;
    // Compared without case, so "true" and "True" also count as success.
    answer.success = status.toString().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    answer.result = result.toString();
    // MESSAGES is read, and required, only when STATUS is not TRUE; an empty array gives a failed
    // answer with no messages.
    if (!answer.success) {
        const QJsonValue messages = top.value(QStringLiteral("MESSAGES"));
        if (!messages.isArray()) {
            return failure();
        }
        for (const QJsonValue &m : messages.toArray()) {
            const QJsonValue text = m.toObject().value(QStringLiteral("MESSAGE"));
            if (!text.isString()) {
                return failure();
            }
            // Each message ends in CRLF, so "A" and "B" join to "A\r\nB\r\n", the last line break
            // included.
            answer.messages += text.toString() + QStringLiteral("\r\n");
        }
    }
    return answer;
}

namespace {

// The first child element of that name; null when there is none.
QDomElement child(const QDomElement &parent, const char *name)
{
    return parent.isNull() ? QDomElement() : parent.firstChildElement(QLatin1String(name));
}

} // namespace

OrderIdResolution readItemsXml(const QString &itemsXml)
{
    OrderIdResolution r;
    QDomDocument document;
    if (!document.setContent(itemsXml)) {
        return r;
    }
    const QDomElement root = document.documentElement();
    // Any other root makes item null; child() passes the null on, so every field below reads as
    // empty text.
    const QDomElement item = root.tagName() == QLatin1String("Items") ? child(root, "Item_Varnok") : QDomElement();
    const QDomElement sap = child(item, "SAP_Configuration");
    r.partNo = child(item, "MatNo").text();
    r.orderCode1 = child(sap, "OrderCode_01").text();
    r.orderCode2 = child(sap, "OrderCode_02").text();
    // ConfigAttribute[Name="HUB"]/Values/Value/ID: the first attribute named HUB.
    const QDomElement attributes = child(child(item, "External_Configuration"), "ConfigAttributes");
    for (QDomElement a = child(attributes, "ConfigAttribute"); !a.isNull();
         a = a.nextSiblingElement(QStringLiteral("ConfigAttribute"))) {
        if (child(a, "Name").text() == QLatin1String("HUB")) {
            // Values, Value and ID are each the first of their name; the loop stops at the first
            // HUB attribute, so later ones are ignored.
            r.hubValue = child(child(child(a, "Values"), "Value"), "ID").text();
            break;
        }
    }
    return r;
}

} // namespace partscope
