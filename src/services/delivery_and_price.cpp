/*
 * Builds requests for the delivery-date and price services, reads their answers and turns them
 * into display text. Request bodies are written line by line as JSON text with numbered items; the
 * parsers use throwing readers whose ParseError any missing or mistyped field raises, and each
 * parser turns it into one failure message. planDeliveryText decides what to send from the query
 * and the customer fields, choosing the customer via chosenCustomer, a price request via
 * priceRequestFor and a delivery request, or an error text instead. The display helpers then
 * format the first delivery answer and the price.
 */
#include "delivery_and_price.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace partscope {

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + escapeJsonText(text) + QLatin1Char('"');
}

// A whole number as a whole number ("1", not "1.0"), others with their decimals.
QString decimalText(double value)
{
    // Fifteen significant digits: 1.0 gives "1", 2.5 gives "2.5", and from 1e15 on the exponent
    // form such as "1e+15".
    return QString::number(value, 'g', 15);
}

// Strict readers: a missing key or a value of another type stops the parsing.
struct ParseError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

QJsonValue member(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // Only an absent key fails here; a present null passes on to the type checks.
    if (v.isUndefined()) {
        throw ParseError(std::string("missing ") + key);
    }
    return v;
}

QString text(const QJsonObject &o, const char *key)
{
    const QJsonValue v = member(o, key);
    if (!v.isString()) {
        throw ParseError(std::string("not a text: ") + key);
    }
    return v.toString();
}

double number(const QJsonObject &o, const char *key)
{
    const QJsonValue v = member(o, key);
    if (!v.isDouble()) {
        throw ParseError(std::string("not a number: ") + key);
    }
    return v.toDouble();
}

// Texts of the price answer may come as numbers too.
QString anyText(const QJsonObject &o, const char *key)
{
    const QJsonValue v = member(o, key);
    // Null becomes an empty text and a boolean "true" or "false".
    return v.isDouble() ? decimalText(v.toDouble()) : v.toVariant().toString();
}

QJsonObject topObject(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        throw ParseError("not a JSON object");
    }
    return document.object();
}

QJsonArray array(const QJsonObject &o, const char *key)
{
    const QJsonValue v = member(o, key);
    if (!v.isArray()) {
        throw ParseError(std::string("not a list: ") + key);
    }
    return v.toArray();
}

QJsonObject object(const QJsonValue &v)
{
    if (!v.isObject()) {
        throw ParseError("not an object");
    }
    return v.toObject();
}

} // namespace

QByteArray deliveryDateRequestBody(const DeliveryDateRequest &r)
{
    QStringList lines{QStringLiteral("{"),
                      QStringLiteral("\"HEADER\": {"),
                      QStringLiteral("\"CUSTOMER_NUMBER\": ") + quoted(r.customerNumber.trimmed()) + QLatin1Char(','),
                      QStringLiteral("\"SALES_ORG\": ") + quoted(r.salesOrganisation.trimmed()) + QLatin1Char(','),
                      QStringLiteral("\"MESSAGE_LANGUAGE_ISO\": ") + quoted(r.language.trimmed()),
                      QStringLiteral("},"),
                      QStringLiteral("\"ITEMS\": [")};
    for (qsizetype i = 0; i < r.items.size(); ++i) {
        const DeliveryDateItem &item = r.items[i];
        // Items after the first start with a comma, giving a valid JSON list.
        QString line = i > 0 ? QStringLiteral(",{") : QStringLiteral("{");
        // Item numbers step by ten: 10, 20, 30 for the first three items.
        line += QStringLiteral("\"ITM_NUMBER\": ") + quoted(QString::number(10 * (i + 1)));
        line += QStringLiteral(",\"MATERIAL\": ") + quoted(item.material.trimmed());
        // The quantity travels as quoted text here, while the price body writes it as a bare
        // number.
        line += QStringLiteral(",\"REQ_QTY\": ") + quoted(decimalText(item.quantity));
        if (!item.identCode1.trimmed().isEmpty()) {
            line += QStringLiteral(",\"IDENTCODE1\": ") + quoted(item.identCode1.trimmed());
        }
        if (!item.identCode2.trimmed().isEmpty()) {
            line += QStringLiteral(",\"IDENTCODE2\": ") + quoted(item.identCode2.trimmed());
        }
        // A length of 0 means none and leaves XLENGTH out.
        if (item.xLength != 0) {
            line += QStringLiteral(",\"XLENGTH\": ") + quoted(QString::number(item.xLength));
        }
        lines.append(line + QLatin1Char('}'));
    }
    lines << QStringLiteral("]") << QStringLiteral("}");
    return joinBodyLines(lines).toUtf8();
}

std::variant<DeliveryDateResponse, QString> parseDeliveryDateResponse(const QByteArray &body)
{
    try {
        const QJsonObject top = topObject(body);
        DeliveryDateResponse response;
        // ITEMS and SAP_RETURN_MESSAGES must both be lists, and every field below must be present
        // with its exact type, or the whole answer fails.
        for (const QJsonValue &v : array(top, "ITEMS")) {
            const QJsonObject o = object(v);
            DeliveryDateAnswer a;
            a.material = text(o, "MATERIAL");
            a.identCode1 = text(o, "IDENTCODE1");
            a.identCode2 = text(o, "IDENTCODE2");
            a.date = text(o, "SAP_DLV_DATE");
            a.plant = text(o, "SAP_DLV_PLANT");
            a.message = text(o, "SAP_MESSAGE");
            a.quantity = number(o, "REQ_QTY");
            // The cast drops any decimals of the return code.
            a.returnCode = static_cast<int>(number(o, "SAP_RETCODE"));
            // XLENGTH comes as text; text that is no integer gives 0.
            a.xLength = text(o, "XLENGTH").toInt();
            response.items.append(a);
        }
        for (const QJsonValue &v : array(top, "SAP_RETURN_MESSAGES")) {
            const QJsonObject o = object(v);
            response.messages.append({text(o, "MESSAGE_ID"), static_cast<int>(number(o, "MESSAGE_NUMBER")),
                                      text(o, "MESSAGE_TEXT"), text(o, "MESSAGE_TYPE"), text(o, "SAP_SYSTEM")});
        }
        // The first item is what the button shows: an answer without one is no answer.
        if (response.items.isEmpty()) {
            throw ParseError("no items");
        }
        return response;
    } catch (const ParseError &) {
        return parseFailureMessage(QStringLiteral("Error processing Delivery Date service result: "),
                                   QString::fromUtf8(body));
    }
}

QString pricePath(const PriceRequest &r)
{
    return QStringLiteral("/sales/prices/v2/products/customer/") + r.customerNumber.trimmed() +
           QStringLiteral("/salesorg/") + r.salesOrganisation.trimmed();
}

QByteArray priceRequestBody(const PriceRequest &r)
{
    QStringList lines{QStringLiteral("{"),
                      QStringLiteral("\"language\": ") + quoted(r.language.trimmed()) + QLatin1Char(','),
                      QStringLiteral("\"materials\": {"), QStringLiteral("\"item\": [")};
    for (qsizetype i = 0; i < r.items.size(); ++i) {
        const PriceItem &item = r.items[i];
        QString line = i > 0 ? QStringLiteral(",{") : QStringLiteral("{");
        line += QStringLiteral("\"material\": ") + quoted(item.material.trimmed());
        line += QStringLiteral(",\"item\": ") + quoted(QString::number(10 * (i + 1)));
        line += QStringLiteral(",\"icode1\": ") + quoted(item.identCode1.trimmed());
        line += QStringLiteral(",\"icode2\": ") + quoted(item.identCode2.trimmed());
        line += QStringLiteral(",\"quantity\": ") + QString::number(item.quantity);
        lines.append(line + QLatin1Char('}'));
    }
    lines << QStringLiteral("]") << QStringLiteral("}") << QStringLiteral("}");
    return joinBodyLines(lines).toUtf8();
}

std::variant<QList<PriceAnswer>, QString> parsePriceResponse(const QByteArray &body)
{
    try {
        const QJsonObject materials =
            object(member(object(member(topObject(body), "GetNetPriceResponse")), "materials"));
        // The service may send one item as a bare object; any other type yields no items and the
        // "no items" failure.
        const QJsonValue item = member(materials, "item");
        QJsonArray items;
        if (item.isObject()) {
            items.append(item);
        } else if (item.isArray()) {
            items = item.toArray();
        }
        QList<PriceAnswer> answers;
        for (const QJsonValue &v : items) {
            const QJsonObject o = object(v);
            PriceAnswer a;
            a.material = anyText(o, "material");
            a.identCode1 = anyText(o, "icode1");
            a.identCode2 = anyText(o, "icode2");
            a.currency = anyText(o, "currency");
            a.priceDate = anyText(o, "pricedate");
            a.unit = anyText(o, "unit");
            a.messages = anyText(o, "messages");
            a.net = number(o, "net");
            // Rounded to the nearest whole number, so 2.5 becomes 3.
            a.quantity = qRound(number(o, "quantity"));
            answers.append(a);
        }
        if (answers.isEmpty()) {
            throw ParseError("no items");
        }
        return answers;
    } catch (const ParseError &) {
        return parseFailureMessage(QStringLiteral("Error processing pricing service result: "),
                                   QString::fromUtf8(body));
    }
}

namespace {

bool isInteger(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

} // namespace

ChosenCustomer chosenCustomer(const QString &boxText, const QString &countryField,
                              const CountrySalesOrganisations &table)
{
    // Pads to four characters from the right: "12" gives "0012", while "12345" keeps only "2345".
    const auto fourDigits = [](const QString &value) { return QString(QStringLiteral("000") + value).right(4); };
    ChosenCustomer c;
    // Box text that is one whole number is the customer number itself, and the sales organisation
    // follows the country field.
    if (isInteger(boxText)) {
        c.customerNumber = boxText;
        c.salesOrganisation = fourDigits(table.lookup(countryField));
        return c;
    }
    const QStringList words = boxText.split(QLatin1Char(' '));
    // Otherwise the last blank-separated word must be the number; trailing blanks make it empty
    // and leave the result empty.
    if (!isInteger(words.last())) {
        return c;
    }
    c.customerNumber = words.last();
    // In "Acme DE 12345" the word before the number, "DE", picks the sales organisation; a word
    // not of two letters, or one the table has no entry for, falls back to the country field.
    const QString country = words.size() >= 2 ? words[words.size() - 2] : QString();
    const QString ofCountry = country.size() == 2 ? table.lookup(country) : QString();
    c.salesOrganisation = fourDigits(ofCountry.isEmpty() ? table.lookup(countryField) : ofCountry);
    return c;
}

QString formatPrice(double net, const QString &currency, const QLocale &locale)
{
    const QString amount = locale.toString(net, 'f', 2);
    // The locale's place of the symbol, always one space from the amount.
    const QString sample = locale.toCurrencyString(1.0, QStringLiteral("\x01"));
    return sample.startsWith(QChar(1)) ? currency + QLatin1Char(' ') + amount : amount + QLatin1Char(' ') + currency;
}

QString deliveryDateDisplay(const DeliveryDateAnswer &first, const QString &priceText, const QString &onRequest,
                            bool staffMode, const QLocale &locale)
{
    if (first.returnCode == 0) {
        // The date is read at fixed positions of a yyyy-mm-dd text; other shapes make an invalid
        // date, and priceText is always appended after a blank.
        const QDate date(first.date.mid(0, 4).toInt(), first.date.mid(5, 2).toInt(), first.date.mid(8, 2).toInt());
        return locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') + priceText;
    }
    if (staffMode) {
        return onRequest + QLatin1Char(' ') + priceText;
    }
    // Outside staff mode a price alone replaces the on-request word.
    return priceText.isEmpty() ? onRequest : priceText;
}

} // namespace partscope

namespace partscope {

StaffCustomerFields staffCustomerFields(bool staffMode, const QString &userName, const QString &computerName,
                                        const QStringList &countryFieldUsers, const LookupList &priceUsers)
{
    StaffCustomerFields f;
    // Outside staff mode all fields keep their defaults.
    if (!staffMode) {
        return f;
    }
    // Characters two and three of the computer name, upper-cased: "xde123" gives "DE".
    f.country = computerName.mid(1, 2).toUpper();
    f.countryShown = countryFieldUsers.contains(userName, Qt::CaseInsensitive);
    // For country "PL" the customer box is shown to every staff user.
    f.customerBoxShown = priceUsers.contains(userName.toUpper()) || f.country == QLatin1String("PL");
    return f;
}

std::optional<PriceRequest> priceRequestFor(const DeliveryQuery &query, const ChosenCustomer &customer)
{
    // Without a part number or a customer there is no price request.
    if (query.partNo.isEmpty() || customer.customerNumber.isEmpty()) {
        return std::nullopt;
    }
    PriceRequest request{customer.customerNumber, customer.salesOrganisation, QStringLiteral("EN"), {}};
    // A quantity that is no number asks for the price of none.
    request.items.append({query.partNo, query.identCode1, query.identCode2, query.quantityText.trimmed().toInt()});
    return request;
}

DeliveryPlan planDeliveryText(const DeliveryQuery &query, const PriceCustomer &customer,
                              const CountrySalesOrganisations &table)
{
    DeliveryPlan plan;
    QString number = customer.customerNumber;
    QString organisation = customer.salesOrganisation;
    // Only a shown, filled customer box in staff mode with a known country, and a price not
    // suppressed, replaces the customer's own number and organisation.
    if (customer.customerBoxShown && !customer.customerText.isEmpty() && !customer.country.isEmpty() &&
        !query.suppressPrice && customer.staffMode) {
        const ChosenCustomer chosen = chosenCustomer(customer.customerText, customer.country, table);
        plan.price = priceRequestFor(query, chosen);
        number = chosen.customerNumber;
        organisation = chosen.salesOrganisation;
    }
    bool fits = false;
    // Must fit an int: "12345678901" passes chosenCustomer's long long test but fails here. The
    // failure goes in answer, not error, and clears any price request.
    number.toInt(&fits);
    if (number.isEmpty() || !fits) {
        plan.price.reset();
        plan.answer = QStringLiteral("ERROR: Wrong Customer# ") + number;
        return plan;
    }
    DeliveryDateItem item;
    item.material = query.partNo;
    item.identCode1 = query.identCode1;
    item.identCode2 = query.identCode2;
    // A length that is no number gives 0, which the body then leaves out.
    item.xLength = query.xLengthText.trimmed().toInt();
    bool whole = false;
    // A quantity that is no whole number stops both requests, unlike priceRequestFor, which sends
    // 0.
    item.quantity = query.quantityText.trimmed().toInt(&whole);
    if (!whole) {
        plan.price.reset();
        plan.error = QStringLiteral("'%1' is not a valid integer value").arg(query.quantityText);
        return plan;
    }
    plan.delivery = DeliveryDateRequest{number, organisation, QStringLiteral("EN"), {item}};
    return plan;
}

QString priceTextOf(const PriceAnswer &first, const QString &onRequest, const QLocale &locale)
{
    // A net of exactly 0 shows the on-request word.
    return first.net == 0 ? onRequest : formatPrice(first.net, first.currency, locale);
}

bool priceSuppressedAt(int index, const StaffCustomerFields &fields)
{
    if (fields.countryShown) {
        return false;
    }
    // Thresholds: never suppressed when the country field shows; past index 25 with the customer
    // box, past 10 without, so index 11 is suppressed only without the box.
    return fields.customerBoxShown ? index > 25 : index > 10;
}

} // namespace partscope
