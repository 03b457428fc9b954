#pragma once

#include "catalogue/lookup_list.h"
#include "services/service_conventions.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>
#include <variant>

namespace partscope {

// ---- Delivery date: a simulated sales order answers when each item can be shipped.

struct DeliveryDateItem
{
    QString material; // the part number
    QString identCode1;
    QString identCode2;
    int xLength = 0; // 0: none
    double quantity = 1;
};

struct DeliveryDateRequest
{
    QString customerNumber;
    QString salesOrganisation;
    QString language = QStringLiteral("EN");
    QList<DeliveryDateItem> items;
};

inline const QString kDeliveryDatePath = QStringLiteral("/sales/sales-document/v1/order_simulate");

struct DeliveryDateAnswer
{
    QString material;
    QString identCode1;
    QString identCode2;
    int xLength = 0;
    double quantity = 0;
    QString date; // "YYYY-MM-DD"
    QString plant;
    QString message;
    int returnCode = -1; // 0: the date is given
};

struct DeliveryDateMessage
{
    QString id;
    int number = 0;
    QString text;
    QString type;
    QString system;
};

struct DeliveryDateResponse
{
    QList<DeliveryDateAnswer> items;
    QList<DeliveryDateMessage> messages;
};

QByteArray deliveryDateRequestBody(const DeliveryDateRequest &request);
// The answer, or the error message the user is shown ("Error processing Delivery Date service
// result: " and the answer). An answer without items is an error too.
std::variant<DeliveryDateResponse, QString> parseDeliveryDateResponse(const QByteArray &body);

// ---- Net price of a customer.

struct PriceItem
{
    QString material;
    QString identCode1;
    QString identCode2;
    int quantity = 1;
};

struct PriceRequest
{
    QString customerNumber;
    QString salesOrganisation;
    QString language = QStringLiteral("EN");
    QList<PriceItem> items;
};

struct PriceAnswer
{
    QString material;
    QString identCode1;
    QString identCode2;
    int quantity = 0;
    QString unit;
    double net = 0;
    QString currency;
    QString priceDate;
    QString messages;
};

QString pricePath(const PriceRequest &request);
QByteArray priceRequestBody(const PriceRequest &request);
// "item" may be one object or an array of them; an answer without items is an error.
std::variant<QList<PriceAnswer>, QString> parsePriceResponse(const QByteArray &body);

// The customer of the customer box: a bare number, or words whose last is the number and whose
// second to last may be a country giving the sales organisation; else the country field's.
struct ChosenCustomer
{
    QString customerNumber;
    QString salesOrganisation;
};
ChosenCustomer chosenCustomer(const QString &boxText, const QString &countryField,
                              const CountrySalesOrganisations &table);

// A net price with its currency, one space between amount and currency, in the locale's digits.
QString formatPrice(double net, const QString &currency, const QLocale &locale);

// What the delivery-date button says after an answer: the date in the locale's short format and
// the price text after a blank; without a date "On request" (and the price for staff).
QString deliveryDateDisplay(const DeliveryDateAnswer &first, const QString &priceText, const QString &onRequest,
                            bool staffMode, const QLocale &locale);

// ---- The staff's price customer: the country field and the customer box of the top bar.

struct StaffCustomerFields
{
    bool countryShown = false;
    bool customerBoxShown = false;
    QString country; // two letters
};

// Staff only. The country is the second and third letter of the computer's name; the country
// field is shown to the users the installation names, the customer box to the users entitled to
// prices (upper case) and to Poland.
StaffCustomerFields staffCustomerFields(bool staffMode, const QString &userName, const QString &computerName,
                                        const QStringList &countryFieldUsers, const LookupList &priceUsers);

// What the delivery-date text is asked for: the product's codes as the window or a parts-list row
// holds them.
struct DeliveryQuery
{
    QString quantityText = QStringLiteral("1");
    QString partNo;
    bool suppressPrice = false;
    QString xLengthText;
    QString identCode2;
    QString identCode1;
};

// Who asks: the pack's customer and sales organisation, and for staff the customer box.
struct PriceCustomer
{
    QString customerNumber;
    QString salesOrganisation;
    bool staffMode = false;
    bool customerBoxShown = false;
    QString customerText;
    QString country;
};

// The calls behind one delivery-date text: the price first when one is wanted, then the date.
// answer: a text shown at once without any call ("ERROR: Wrong Customer# …"); error: a quantity
// that is no whole number.
struct DeliveryPlan
{
    std::optional<PriceRequest> price;
    DeliveryDateRequest delivery;
    std::optional<QString> answer;
    QString error;
};
DeliveryPlan planDeliveryText(const DeliveryQuery &query, const PriceCustomer &customer,
                              const CountrySalesOrganisations &table);

// The price request of one product for a chosen customer; none without part number or customer.
std::optional<PriceRequest> priceRequestFor(const DeliveryQuery &query, const ChosenCustomer &customer);

// A price text from a price answer: "On request" when the net price is 0.
QString priceTextOf(const PriceAnswer &first, const QString &onRequest, const QLocale &locale);

// Whether the parts-list run leaves out the price of the item at index (from 0): never with the
// country field, after 26 items with only the customer box, else after 11.
bool priceSuppressedAt(int index, const StaffCustomerFields &fields);

} // namespace partscope
