// What every online service shares: the escaping of body texts, the numbers a pack gives the
// services, and the client against a stand-in gateway on 127.0.0.1 (headers as sent, the key only
// to the gateway, every way an answer can fail).
#include "services/configuration_check.h"
#include "services/delivery_and_price.h"
#include "services/order_ids.h"
#include "services/product_key.h"
#include "services/service_client.h"
#include "services/service_conventions.h"
#include "support/gateway_stub.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace partscope;
using Mode = test::StubAnswer::Mode;

// Qt test class: QTest runs each private slot in turn, and a slot ending in _data fills the rows
// that its namesake without the suffix then runs once per row.
class TestServiceClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escaping_data();
    void escaping();
    void packNumbers();
    void requestAsSent();
    void failures_data();
    void failures();
    void redirectElsewhereGetsNoKey();
    void requestsDoNotNest();
    void deliveryDateBody();
    void deliveryDateAnswers();
    void priceBodyAndAnswers();
    void customerOfTheBox();
    void displayTexts();
    void orderIdAnswers();
    void configurationCheck();
    void productKeyAnswers_data();
    void productKeyAnswers();
    void productKeyUrlKeepsTheKeyInItsParameter();
};

namespace {

// A product-key answer of the web site around the given content of its xKBRDocument.
QByteArray xkbrAnswer(const QByteArray &content)
{
    // The content is pasted in unescaped, so rows can hand in deliberately broken markup such as
    // stray apostrophes or CR LF inside attribute values.
    return "<xKBR:Document xmlns:xKBR=\"urn:xkbr\"><xKBR:ApplicationParameter><xKBRDocument>" + content +
           "</xKBRDocument></xKBR:ApplicationParameter></xKBR:Document>";
}

// The dataset carries Name="Parts"; the row with a "Documents" dataset ahead of it checks that the
// parser chooses the dataset by this name and not by position.
QByteArray partsDataset(const QByteArray &rows)
{
    return "<xKBRDataset Name=\"Parts\"><DATAPACKET><ROWDATA>" + rows + "</ROWDATA></DATAPACKET></xKBRDataset>";
}

} // namespace

void TestServiceClient::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    // Each of the three characters gets a backslash in front: a"b\c'd becomes a\"b\\c\'d.
    QTest::newRow("quote, backslash, apostrophe") << "a\"b\\c'd"
                                                  << "a\\\"b\\\\c\\'d";
    // The CR LF pair turns into one backslash-n, not into two escapes.
    QTest::newRow("CR LF becomes \\n") << "one\r\ntwo"
                                       << "one\\ntwo";
    // A tab is written through as it is.
    QTest::newRow("tab stays") << "a\tb"
                               << "a\tb";
    // Everything after a NUL character is dropped, so "ab", NUL, "cd" comes back as "ab".
    QTest::newRow("ends at NUL") << QString(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")) << "ab";
    QTest::newRow("plain") << "DSBC-32-100-PPVA-N3"
                           << "DSBC-32-100-PPVA-N3";
}

void TestServiceClient::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(escapeJsonText(text), escaped);
    // joinBodyLines puts the pieces together with no separator: "{\"a\": " and "1}" give {"a": 1}.
    // This check does not depend on the row, so it repeats once per row.
    QCOMPARE(joinBodyLines({QStringLiteral("{\"a\": "), QStringLiteral("1}")}), QStringLiteral("{\"a\": 1}"));
}

void TestServiceClient::packNumbers()
{
    // Sales organisation codes are left-padded with zeros to four digits: "2" becomes "0002" and
    // "760" becomes "0760".
    QCOMPARE(salesOrganisationCode(QStringLiteral("2")), QStringLiteral("0002"));
    QCOMPARE(salesOrganisationCode(QStringLiteral("760")), QStringLiteral("0760"));
    // Customer numbers are padded to ten digits: 81403 becomes 0000081403.
    QCOMPARE(serviceCustomerNumber(QStringLiteral("81403"), QStringLiteral("de_de"), false),
             QStringLiteral("0000081403"));
    // An empty customer number yields seven zeros, not ten.
    QCOMPARE(serviceCustomerNumber(QString(), QStringLiteral("de_de"), false), QStringLiteral("0000000"));
    // For ko_kr the number is dropped unless the third argument is true; with true it is padded as
    // usual.
    QCOMPARE(serviceCustomerNumber(QStringLiteral("81403"), QStringLiteral("ko_kr"), false), QString());
    QCOMPARE(serviceCustomerNumber(QStringLiteral("81403"), QStringLiteral("ko_kr"), true),
             QStringLiteral("0000081403"));
    // For the site code en-gb_ie, the country is the part after the underscore and the language is
    // the part before the hyphen.
    QCOMPARE(siteCountry(QStringLiteral("en-gb_ie")), QStringLiteral("ie"));
    QCOMPARE(siteLanguage(QStringLiteral("en-gb_ie")), QStringLiteral("en"));
    CountrySalesOrganisations table;
    table.add(QStringLiteral("de-ch_ch"), QStringLiteral("1300"));
    table.add(QStringLiteral("fr-ch_ch"), QStringLiteral("9999"));
    table.add(QStringLiteral("de_de"), QStringLiteral("2"));
    // Two Swiss sites map to different organisations, and the lookup for "ch" returns the first
    // one added, 1300.
    QCOMPARE(table.lookup(QStringLiteral("ch")), QStringLiteral("1300"));
    // The lookup ignores case ("DE" finds de_de) and returns the code as stored, unpadded.
    QCOMPARE(table.lookup(QStringLiteral("DE")), QStringLiteral("2"));
    // A country with no site in the table gives an empty code.
    QVERIFY(table.lookup(QStringLiteral("fr")).isEmpty());
    // The prefix, the status code and the reason are joined with single spaces.
    QCOMPARE(statusErrorMessage(QStringLiteral("Error retrieving price: "), 404, QStringLiteral("Not Found")),
             QStringLiteral("Error retrieving price: 404 Not Found"));
}

void TestServiceClient::requestAsSent()
{
    test::GatewayStub gateway;
    // The answer fields are status, reason, body, extra headers, delivery mode and delay. Chunked
    // mode sends the body without an announced length.
    gateway.answers.insert("/sales/prices/v2/products/customer/0000081403/salesorg/0002",
                           {200, "OK", "{\"ok\": true}", {}, Mode::Chunked, 0});
    // Arguments are the gateway base, the key, and the time-out that the failure rows measure
    // against.
    ServiceClient client(gateway.base(), QStringLiteral("0123456789abcdefABCDEF0123456789"), 5);
    // A non-empty key turns the client on; the end of requestsDoNotNest shows that an empty key
    // turns it off.
    QVERIFY(client.enabled());
    ServiceRequest request;
    request.path = QStringLiteral("/sales/prices/v2/products/customer/0000081403/salesorg/0002");
    request.headers = {{"Content-type", "application/json"}};
    request.body = QByteArray("{\"partNo\": \"8100554\", \"text\": \"\xC3\xA4\"}");
    const ServiceReply reply = client.sendAndWait(request);
    // On failure, QVERIFY2 prints the transport error text.
    QVERIFY2(reply.answered(), qPrintable(reply.transportError));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, QByteArray("{\"ok\": true}"));
    QCOMPARE(gateway.requests.size(), 1);
    const test::StubRequest &sent = gateway.requests[0];
    // The request names no method, yet it goes out as POST.
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.target, QByteArray("/sales/prices/v2/products/customer/0000081403/salesorg/0002"));
    QCOMPARE(sent.header("Content-type"), QByteArray("application/json"));
    // The key goes into Authorization exactly as given, with no scheme word in front, and only to
    // the gateway.
    QCOMPARE(sent.header("Authorization"), QByteArray("0123456789abcdefABCDEF0123456789"));
    QCOMPARE(sent.body, request.body);
}

void TestServiceClient::failures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QByteArray>("body");
    // The mode is carried through the table as an int and cast back to Mode in failures().
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("statusText");
    // HTTP error statuses still count as answered, and status, reason and body come back unchanged
    // for the caller to judge.
    QTest::newRow("400 with a message") << 400 << QByteArray("Bad Request") << QByteArray("{\"messages\":[\"x\"]}")
                                        << int(Mode::Whole) << 0 << true << "Bad Request";
    QTest::newRow("404") << 404 << QByteArray("Not Found") << QByteArray() << int(Mode::Whole) << 0 << true
                         << "Not Found";
    QTest::newRow("500 with HTML") << 500 << QByteArray("Internal Server Error") << QByteArray("<html>oops</html>")
                                   << int(Mode::Whole) << 0 << true << "Internal Server Error";
    // A 200 with a body that is not JSON is still answered; the client does not parse bodies.
    QTest::newRow("200, not JSON") << 200 << QByteArray("OK") << QByteArray("<html/>") << int(Mode::Whole) << 0 << true
                                   << "OK";
    // Truncated mode ends the connection before the body is complete, so there is no answer, only
    // a transport error.
    QTest::newRow("cut short") << 200 << QByteArray("OK") << QByteArray("{\"a\":") << int(Mode::Truncated) << 0 << false
                               << "";
    // Stall mode never finishes, so only the client's time-out ends the request.
    QTest::newRow("stalled beyond the time-out")
        << 200 << QByteArray("OK") << QByteArray() << int(Mode::Stall) << 0 << false << "";
    // The headers arrive after a delay of 3000, beyond a client built with time-out 1 in
    // failures().
    QTest::newRow("headers slower than the time-out")
        << 200 << QByteArray("OK") << QByteArray("{}") << int(Mode::SlowHeaders) << 3000 << false << "";
    // One byte over kMaxAnswerBytes in a whole body is refused.
    QTest::newRow("larger than any answer")
        << 200 << QByteArray("OK") << QByteArray(ServiceClient::kMaxAnswerBytes + 1, '7') << int(Mode::Whole) << 0
        << false << "";
    // Two bytes over, sent in chunks with no announced length, are refused too. So the limit
    // applies to the bytes actually received, not only to a declared length.
    QTest::newRow("larger than any answer, in chunks of no announced length")
        << 200 << QByteArray("OK") << QByteArray(ServiceClient::kMaxAnswerBytes + 2, '7') << int(Mode::Chunked) << 0
        << false << "";
}

void TestServiceClient::failures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, reason);
    QFETCH(QByteArray, body);
    QFETCH(int, mode);
    QFETCH(int, delay);
    QFETCH(bool, answered);
    QFETCH(QString, statusText);
    test::GatewayStub gateway;
    gateway.answers.insert("/service", {status, reason, body, {}, Mode(mode), delay});
    // A time-out of 1 makes the Stall and SlowHeaders rows fail quickly.
    ServiceClient client(gateway.base(), QStringLiteral("KEY"), 1);
    ServiceRequest request;
    request.path = QStringLiteral("/service");
    const ServiceReply reply = client.sendAndWait(request);
    QCOMPARE(reply.answered(), answered);
    if (answered) {
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.statusText, statusText);
        QCOMPARE(reply.body, body);
    } else {
        // An unanswered request always carries a non-empty transport error text.
        QVERIFY(!reply.transportError.isEmpty());
    }
    // After every outcome, time-outs and oversized answers included, the client is idle again, so
    // a next send would be accepted.
    QVERIFY(!client.busy());
}

void TestServiceClient::redirectElsewhereGetsNoKey()
{
    test::GatewayStub gateway;
    test::GatewayStub elsewhere;
    // "localhost" is another origin than 127.0.0.1 for the redirect rule.
    gateway.answers.insert("/service",
                           {302,
                            "Found",
                            {},
                            {{"Location", QStringLiteral("http://localhost:%1/steal").arg(elsewhere.port()).toUtf8()}},
                            Mode::Whole,
                            0});
    // The key here must never reach the second server; that server's recorded requests are the
    // evidence.
    ServiceClient client(gateway.base(), QStringLiteral("SECRETKEY"), 2);
    ServiceRequest request;
    request.path = QStringLiteral("/service");
    const ServiceReply reply = client.sendAndWait(request);
    // The 302 to another origin is not followed, and the request ends unanswered.
    QVERIFY(!reply.answered());
    // Waiting 100 ms lets any request that the client might still send late reach the second
    // server before the check below.
    QTest::qWait(100);
    QVERIFY(elsewhere.requests.isEmpty());
    // A path that leaves the gateway's host is not sent at all.
    request.path = QStringLiteral("@localhost:%1/steal").arg(elsewhere.port());
    // If this path were joined as text to the base, the '@' would turn everything before it into
    // user info and make localhost the host. The client refuses it instead.
    QVERIFY(!client.sendAndWait(request).answered());
    QVERIFY(elsewhere.requests.isEmpty());
}

void TestServiceClient::requestsDoNotNest()
{
    test::GatewayStub gateway;
    // A delay of 300 keeps the first request open while the second send is tried.
    gateway.answers.insert("/slow", {200, "OK", "{}", {}, Mode::Whole, 300});
    ServiceClient client(gateway.base(), QStringLiteral("KEY"), 5);
    ServiceRequest request;
    request.path = QStringLiteral("/slow");
    bool first = false;
    // send returns at once with true when it accepts a request; the callback runs later from the
    // event loop.
    QVERIFY(client.send(request, [&first](const ServiceReply &) { first = true; }));
    QVERIFY(client.busy());
    // While busy, send returns false and drops its callback. Running that callback would fail the
    // test through QFAIL.
    QVERIFY(!client.send(request, [](const ServiceReply &) { QFAIL("a nested request ran"); }));
    // QTRY_VERIFY spins the event loop until the first callback has set the flag, or until QTest's
    // default wait runs out.
    QTRY_VERIFY(first);
    // Only the accepted request reached the gateway.
    QCOMPARE(gateway.requests.size(), 1);
    // Without a key the services are off.
    QVERIFY(!ServiceClient(gateway.base(), QString(), 5).enabled());
}

void TestServiceClient::deliveryDateBody()
{
    // Customer number, sales organisation, message language and the item list, which starts empty.
    DeliveryDateRequest request{QStringLiteral("0000081403"), QStringLiteral("0002"), QStringLiteral("EN"), {}};
    // The item fields are material, order code 1, order code 2, length and quantity; this item has
    // only a material and a quantity of 1.
    request.items.append({QStringLiteral("123456"), {}, {}, 0, 1});
    // Item numbers run 10, 20, 30 in order. The quantity is written as a string. Empty order codes
    // and a zero length leave out IDENTCODE1, IDENTCODE2 and XLENGTH altogether.
    QCOMPARE(deliveryDateRequestBody(request),
             QByteArray("{\"HEADER\": {\"CUSTOMER_NUMBER\": \"0000081403\",\"SALES_ORG\": \"0002\","
                        "\"MESSAGE_LANGUAGE_ISO\": \"EN\"},\"ITEMS\": [{\"ITM_NUMBER\": \"10\",\"MATERIAL\": "
                        "\"123456\",\"REQ_QTY\": \"1\"}]}"));
    // A second item with an order code and a length, and one with ID1 only.
    request.items.append(
        {QStringLiteral("532447"), QStringLiteral("DGC-K-25-250"), QStringLiteral("PPV \"A\""), 250, 3});
    // Quantity 2.5 is written as "2.5", and with only the first code set, only IDENTCODE1 appears.
    request.items.append({QStringLiteral("1"), QStringLiteral("ABC"), {}, 0, 2.5});
    const QByteArray body = deliveryDateRequestBody(request);
    // The quotes in order code 2 are escaped, and length 250 becomes XLENGTH "250".
    QVERIFY(body.contains(",{\"ITM_NUMBER\": \"20\",\"MATERIAL\": \"532447\",\"REQ_QTY\": \"3\",\"IDENTCODE1\": "
                          "\"DGC-K-25-250\",\"IDENTCODE2\": \"PPV \\\"A\\\"\",\"XLENGTH\": \"250\"}"));
    QVERIFY(
        body.contains(",{\"ITM_NUMBER\": \"30\",\"MATERIAL\": \"1\",\"REQ_QTY\": \"2.5\",\"IDENTCODE1\": \"ABC\"}"));
    // The hand-joined body must still parse as one JSON object.
    QVERIFY(QJsonDocument::fromJson(body).isObject());
}

void TestServiceClient::deliveryDateAnswers()
{
    const QByteArray good = "{\"ITEMS\": [{\"MATERIAL\": \"8100554\", \"IDENTCODE1\": \"\", \"IDENTCODE2\": \"\","
                            " \"SAP_DLV_DATE\": \"2025-03-07\", \"SAP_DLV_PLANT\": \"DE01\", \"SAP_MESSAGE\": \"\","
                            " \"REQ_QTY\": 1, \"SAP_RETCODE\": 0, \"XLENGTH\": \"\"}],"
                            " \"SAP_RETURN_MESSAGES\": [{\"MESSAGE_ID\": \"V1\", \"MESSAGE_NUMBER\": 4,"
                            " \"MESSAGE_TEXT\": \"ok\", \"MESSAGE_TYPE\": \"S\", \"SAP_SYSTEM\": \"P01\"}]}";
    // The result is a variant: a response on success, or an error text.
    const auto parsed = parseDeliveryDateResponse(good);
    QVERIFY(std::holds_alternative<DeliveryDateResponse>(parsed));
    const DeliveryDateResponse &response = std::get<DeliveryDateResponse>(parsed);
    QCOMPARE(response.items[0].date, QStringLiteral("2025-03-07"));
    QCOMPARE(response.items[0].returnCode, 0);
    QCOMPARE(response.messages[0].number, 4);
    // Not JSON, a key missing, no items: the parse-failure message with the answer.
    for (const QByteArray &bad : {QByteArray("<html/>"), QByteArray(good).replace("\"SAP_DLV_PLANT\"", "\"PLANT\""),
                                  QByteArray("{\"ITEMS\": [], \"SAP_RETURN_MESSAGES\": []}")}) {
        const auto failed = parseDeliveryDateResponse(bad);
        QVERIFY(std::holds_alternative<QString>(failed));
        // Every failure gives the same fixed prefix followed by the raw answer. Renaming a single
        // key fails, so every key is required, and an empty ITEMS list fails too.
        QCOMPARE(std::get<QString>(failed),
                 QStringLiteral("Error processing Delivery Date service result: ") + QString::fromUtf8(bad));
    }
}

void TestServiceClient::priceBodyAndAnswers()
{
    PriceRequest request{QStringLiteral("12345678"), QStringLiteral("0002"), QStringLiteral("EN"), {}};
    // The item fields are material, two empty order codes and quantity 3.
    request.items.append({QStringLiteral("8100554"), {}, {}, 3});
    // The customer and organisation go into the path as given; "12345678" is not padded to ten
    // digits.
    QCOMPARE(pricePath(request), QStringLiteral("/sales/prices/v2/products/customer/12345678/salesorg/0002"));
    // Unlike the delivery body, the quantity here is a bare number, and empty order codes are
    // still sent as empty strings.
    QCOMPARE(priceRequestBody(request),
             QByteArray("{\"language\": \"EN\",\"materials\": {\"item\": [{\"material\": \"8100554\",\"item\": "
                        "\"10\",\"icode1\": \"\",\"icode2\": \"\",\"quantity\": 3}]}}"));
    const QByteArray item = "{\"material\": \"8100554\", \"icode1\": \"\", \"icode2\": \"\", \"currency\": \"EUR\","
                            " \"pricedate\": \"2025-03-07\", \"unit\": \"ST\", \"messages\": \"\", \"net\": 12.5,"
                            " \"quantity\": 3}";
    const QByteArray single = "{\"GetNetPriceResponse\": {\"materials\": {\"item\": " + item + "}}}";
    const QByteArray list = "{\"GetNetPriceResponse\": {\"materials\": {\"item\": [" + item + "]}}}";
    // "item" may be a single object or a list, and both forms yield one PriceAnswer with net 12.5.
    for (const QByteArray &answer : {single, list}) {
        const auto parsed = parsePriceResponse(answer);
        QVERIFY(std::holds_alternative<QList<PriceAnswer>>(parsed));
        QCOMPARE(std::get<QList<PriceAnswer>>(parsed).size(), 1);
        QCOMPARE(std::get<QList<PriceAnswer>>(parsed)[0].net, 12.5);
    }
    // A "materials" value that is not an object gives an error text.
    QVERIFY(std::holds_alternative<QString>(parsePriceResponse("{\"GetNetPriceResponse\": {\"materials\": 5}}")));
}

void TestServiceClient::customerOfTheBox()
{
    CountrySalesOrganisations table;
    table.add(QStringLiteral("de_de"), QStringLiteral("2"));
    table.add(QStringLiteral("pl_pl"), QStringLiteral("510"));
    // The trailing digits become the customer number. Here the DE inside the text picks the German
    // organisation, "2" padded to "0002", over the PL argument.
    ChosenCustomer c = chosenCustomer(QStringLiteral("Maschinenbau Nord DE 12345678"), QStringLiteral("PL"), table);
    QCOMPARE(c.customerNumber, QStringLiteral("12345678"));
    QCOMPARE(c.salesOrganisation, QStringLiteral("0002"));
    // Without a country in the text, the argument PL chooses 510, padded to "0510".
    c = chosenCustomer(QStringLiteral("Fabryka 4711"), QStringLiteral("PL"), table);
    QCOMPARE(c.customerNumber, QStringLiteral("4711"));
    QCOMPARE(c.salesOrganisation, QStringLiteral("0510"));
    c = chosenCustomer(QStringLiteral("815"), QStringLiteral("DE"), table);
    QCOMPARE(c.customerNumber, QStringLiteral("815"));
    QCOMPARE(c.salesOrganisation, QStringLiteral("0002"));
    // A text without digits gives an empty customer number.
    QVERIFY(chosenCustomer(QStringLiteral("words only"), QStringLiteral("DE"), table).customerNumber.isEmpty());
}

void TestServiceClient::displayTexts()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    // German formatting uses a decimal comma and two places, with the currency code after the
    // number; the US English line places it before.
    QCOMPARE(formatPrice(12.5, QStringLiteral("EUR"), german), QStringLiteral("12,50 EUR"));
    QCOMPARE(formatPrice(12.5, QStringLiteral("USD"), QLocale(QLocale::English, QLocale::UnitedStates)),
             QStringLiteral("USD 12.50"));
    DeliveryDateAnswer first;
    first.returnCode = 0;
    first.date = QStringLiteral("2025-03-07");
    // Return code 0 shows the date as dd.MM.yy followed by a space and the empty price text.
    QCOMPARE(deliveryDateDisplay(first, {}, QStringLiteral("On request"), false, german), QStringLiteral("07.03.25 "));
    first.returnCode = 4;
    // Any non-zero return code shows the fallback text instead of the date.
    QCOMPARE(deliveryDateDisplay(first, {}, QStringLiteral("On request"), false, german), QStringLiteral("On request"));
    // With the fourth argument true, the price text follows the fallback after one space.
    QCOMPARE(deliveryDateDisplay(first, QStringLiteral("12,50 EUR"), QStringLiteral("On request"), true, german),
             QStringLiteral("On request 12,50 EUR"));
}

void TestServiceClient::orderIdAnswers()
{
    // The quote inside the order ID is escaped in the JSON body.
    QCOMPARE(orderIdRequestBody(QStringLiteral("C1234\"5")), QByteArray("{\"orderid\":\"C1234\\\"5\"}"));
    // STATUS "FALSE" is still an answer, with success false. The second argument names the key
    // that holds the items XML.
    const auto failed = parseOrderIdAnswer("{\"STATUS\": \"FALSE\", \"ITEMSXML\": \"\", \"MESSAGES\": [{\"MESSAGE\": "
                                           "\"unknown\"}, {\"MESSAGE\": \"ID\"}]}",
                                           QStringLiteral("ITEMSXML"));
    QVERIFY(std::holds_alternative<OrderIdAnswer>(failed));
    QVERIFY(!std::get<OrderIdAnswer>(failed).success);
    // Each message is followed by CR LF, the last one included.
    QCOMPARE(std::get<OrderIdAnswer>(failed).messages, QStringLiteral("unknown\r\nID\r\n"));
    // A top-level array is an error text, not an answer.
    QVERIFY(std::holds_alternative<QString>(parseOrderIdAnswer("[]", QStringLiteral("OID"))));
    // STATUS "TRUE" without the named items key is an error text.
    QVERIFY(std::holds_alternative<QString>(parseOrderIdAnswer("{\"STATUS\": \"TRUE\"}", QStringLiteral("OID"))));

    // Only the material number, OrderCode_01 and the value of the attribute named HUB are read, so
    // COLOR is ignored.
    const OrderIdResolution r = readItemsXml(QStringLiteral(
        "<Items><Item_Varnok><MatNo>1376660</MatNo><SAP_Configuration><OrderCode_01>DSBC-32-100</OrderCode_01>"
        "</SAP_Configuration><External_Configuration><ConfigAttributes>"
        "<ConfigAttribute><Name>COLOR</Name><Values><Value><ID>red</ID></Value></Values></ConfigAttribute>"
        "<ConfigAttribute><Name>HUB</Name><Values><Value><ID>250</ID></Value></Values></ConfigAttribute>"
        "</ConfigAttributes></External_Configuration></Item_Varnok></Items>"));
    QCOMPARE(r.partNo, QStringLiteral("1376660"));
    QCOMPARE(r.orderCode1, QStringLiteral("DSBC-32-100"));
    QVERIFY(r.orderCode2.isEmpty());
    QCOMPARE(r.hubValue, QStringLiteral("250"));
    // Malformed XML yields an empty resolution rather than an error.
    QVERIFY(readItemsXml(QStringLiteral("<not xml")).partNo.isEmpty());
}

void TestServiceClient::configurationCheck()
{
    CallXml call;
    call.orderCode1 = QStringLiteral(" DSBC-32-100-PPVA-N3 ");
    const QString checkXml = buildCallXml(call);
    QDomDocument parsed;
    QVERIFY(parsed.setContent(checkXml));
    const QDomElement root = parsed.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("Y25VPC_EXT_CONF_CALL"));
    const QDomElement infos = root.firstChildElement(QStringLiteral("SY_INFOS"));
    QCOMPARE(infos.firstChildElement(QStringLiteral("CALLERID")).text(), QStringLiteral("PZK"));
    // Type finding is on by default and is written as "Y".
    QCOMPARE(infos.firstChildElement(QStringLiteral("TYPEFINDING")).text(), QStringLiteral("Y"));
    // An empty GUI language leaves its element out.
    QVERIFY(infos.firstChildElement(QStringLiteral("LANGUAGE_GUI")).isNull());
    const QDomElement item = root.firstChildElement(QStringLiteral("SD_ITEM"));
    QCOMPARE(item.firstChildElement(QStringLiteral("ORDERCODE_01")).text(), QStringLiteral("DSBC-32-100-PPVA-N3"));
    // Empty order code 2, order ID and head part number leave their elements out.
    QVERIFY(item.firstChildElement(QStringLiteral("ORDERCODE_02")).isNull());
    QVERIFY(item.firstChildElement(QStringLiteral("OID")).isNull());
    QVERIFY(item.firstChildElement(QStringLiteral("HEADMATNO")).isNull());

    // The check body starts with three fixed flags, then callXml with the XML inlined and its
    // quotes escaped; the XML begins with its declaration.
    const QByteArray body = checkConsistencyBody(checkXml);
    QVERIFY(body.startsWith("{\"Characteristics\": \"True\",\"ReturnItemsXMLOnError\": \"False\","
                            "\"VariantConditions\": \"True\",\"callXml\":\"<?xml version=\\\"1.0\\\""));
    QVERIFY(body.endsWith("</Y25VPC_EXT_CONF_CALL>\"}"));

    call.guiLanguage = QStringLiteral("de");
    call.country = QStringLiteral("ch");
    call.typeFinding = false;
    call.headMaterialNumber = QStringLiteral("1376660");
    // With a country set, SY_INFOS gains a COUNTRY element.
    QVERIFY(parsed.setContent(buildCallXml(call)));
    QCOMPARE(parsed.documentElement()
                 .firstChildElement(QStringLiteral("SY_INFOS"))
                 .firstChildElement(QStringLiteral("COUNTRY"))
                 .text(),
             QStringLiteral("ch"));
    // The XML is placed between quotes without escaping, then language and country follow.
    QCOMPARE(configurationDocumentBody(QStringLiteral("<x/>"), QStringLiteral("de"), QStringLiteral("ch")),
             QByteArray("{\"callXml\":\"<x/>\",\"DocumentLanguage\": \"de\",\"DocumentCountry\": \"ch\"}"));

    // Answers: "true" in any case is success; 400 is no success and no error; others fail.
    auto answer = parseCheckAnswer(200, QStringLiteral("OK"), "{\"status\": \"true\", \"itemsXML\": \"<Items/>\"}");
    QVERIFY(std::get<ConfigurationAnswer>(answer).success);
    QCOMPARE(std::get<ConfigurationAnswer>(answer).result, QStringLiteral("<Items/>"));
    answer = parseCheckAnswer(200, QStringLiteral("OK"),
                              "{\"status\": \"FALSE\", \"errors\": [{\"message\": \"Stroke too long\"}]}");
    QCOMPARE(std::get<ConfigurationAnswer>(answer).errors, QStringLiteral("Stroke too long\r\n"));
    // A 400 status gives an answer without success, not an error text.
    QVERIFY(!std::get<ConfigurationAnswer>(parseCheckAnswer(400, QStringLiteral("Bad Request"), "x")).success);
    // Any other failing status gives "Config check error: " followed by code and reason.
    QCOMPARE(std::get<QString>(parseCheckAnswer(500, QStringLiteral("Internal Server Error"), "<html/>")),
             QStringLiteral("Config check error: 500 Internal Server Error"));
    // A 200 whose body is not JSON is an error text.
    QVERIFY(std::holds_alternative<QString>(parseCheckAnswer(200, QStringLiteral("OK"), "<html/>")));
    // A "TRUE" status with an empty PDF still counts as no success.
    QVERIFY(!std::get<ConfigurationAnswer>(
                 parseDocumentAnswer(200, QStringLiteral("OK"), "{\"status\": \"TRUE\", \"documentAsPDF\": \"\"}"))
                 .success);
    // Datasheet errors carry their own prefix followed by code and reason.
    QCOMPARE(std::get<QString>(parseDocumentAnswer(404, QStringLiteral("Not Found"), "")),
             QStringLiteral("GetConfigurationDatasheet: 404 Not Found"));

    // What a check changed, in the message's two forms.
    ConfigurationChange change{QStringLiteral("1"), QStringLiteral("A"),  QStringLiteral("B"),
                               QStringLiteral("1"), QStringLiteral("A2"), QStringLiteral("B")};
    // The fields are old part number, code 1 and code 2, then the new three. Code 1 differs, so
    // changed() is true; the part number is the same, so partNoChanged() is false.
    QVERIFY(change.changed() && !change.partNoChanged());
    // With the same part number, each side gets the part number on its own line, then the codes
    // joined by two spaces, with a blank line between old and new.
    QCOMPARE(configurationChangeMessage(change), QStringLiteral("✖ 1\r\nA  B\r\n\r\n✔ 1\r\nA2  B"));
    change.newPartNo = QStringLiteral("2");
    // With a new part number, each side fits on one line as "part - codes".
    QCOMPARE(configurationChangeMessage(change), QStringLiteral("✖ 1 - A  B\r\n✔ 2 - A2  B"));

    // Part number and order code are joined by a hyphen, and .pdf is added.
    QCOMPARE(configurationDocumentFileName(QStringLiteral("123"), QStringLiteral("ABC-32"), {}, false, {}),
             QStringLiteral("123-ABC-32.pdf"));
    // The characters / : * | [ ] are removed, so "A/B:C*" becomes "ABC" and "Z|[1]" becomes "Z1".
    // Code 2 follows after a hyphen, and with the flag true "Datasheet" is added with no
    // separator.
    QCOMPARE(configurationDocumentFileName(QStringLiteral("123"), QStringLiteral("A/B:C*"), QStringLiteral("Z|[1]"),
                                           true, QStringLiteral("Datasheet")),
             QStringLiteral("123-ABC-Z1Datasheet.pdf"));
}

void TestServiceClient::productKeyAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<QString>("partNo");
    QTest::addColumn<QString>("inputKey1");
    QTest::addColumn<QString>("inputKey2");
    const QByteArray inputs = "<Main_InputProductKey Value=\"RMKW-GF-10-10-P-A\"/>"
                              "<Main_Input2ProductKey Value=\"PPV\"/>";
    // Both input values come from the Value attributes, and the part number comes from PARTNO_ of
    // the row.
    QTest::newRow("known key, both input values")
        << xkbrAnswer(inputs + partsDataset("<ROW PARTNO_=\"8100554\"/>")) << true << "8100554"
        << "RMKW-GF-10-10-P-A"
        << "PPV";
    // The "Documents" row with 999 comes first but is skipped, because only the Parts dataset
    // counts.
    QTest::newRow("another dataset before the parts")
        << xkbrAnswer(inputs +
                      "<xKBRDataset Name=\"Documents\"><DATAPACKET><ROWDATA><ROW PARTNO_=\"999\"/></ROWDATA>"
                      "</DATAPACKET></xKBRDataset>" +
                      partsDataset("<ROW PARTNO_=\"8100554\"/>"))
        << true << "8100554"
        << "RMKW-GF-10-10-P-A"
        << "PPV";
    // An empty Parts dataset still parses: the part number is empty, and the input key is still
    // read.
    QTest::newRow("no row: unknown key") << xkbrAnswer("<Main_InputProductKey Value=\"8100554\"/>" + partsDataset({}))
                                         << true << ""
                                         << "8100554"
                                         << "";
    // An apostrophe inside a value is removed: 81'00554 becomes 8100554.
    QTest::newRow("apostrophe inside a value")
        << xkbrAnswer(partsDataset("<ROW PARTNO_=\"81'00554\"/>")) << true << "8100554"
        << ""
        << "";
    // A stray apostrophe after the attribute does not stop parsing.
    QTest::newRow("stray apostrophe in a tag")
        << xkbrAnswer(partsDataset("<ROW PARTNO_=\"8100554\"'/>")) << true << "8100554"
        << ""
        << "";
    // CR LF is removed from values and between elements alike.
    QTest::newRow("CR LF inside a value and between elements")
        << xkbrAnswer("<Main_InputProductKey Value=\"RMKW-GF\r\n-10\"/>\r\n" +
                      partsDataset("<ROW PARTNO_=\"8100\r\n554\"/>"))
        << true << "8100554"
        << "RMKW-GF-10"
        << "";
    // A document of another shape parses with every field empty.
    QTest::newRow("another document: unknown key")
        << QByteArray("<Document><ApplicationParameter/></Document>") << true << ""
        << ""
        << "";
    // Only input that cannot be read as XML at all gives no answer.
    QTest::newRow("not XML") << QByteArray("<html><body>Service unavailable") << false << ""
                             << ""
                             << "";
}

void TestServiceClient::productKeyAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, parses);
    QFETCH(QString, partNo);
    QFETCH(QString, inputKey1);
    QFETCH(QString, inputKey2);
    const std::optional<ProductKeyAnswer> answer = parseProductKeyAnswer(body);
    QCOMPARE(answer.has_value(), parses);
    if (answer) {
        QCOMPARE(answer->partNo, partNo);
        QCOMPARE(answer->inputKey1, inputKey1);
        QCOMPARE(answer->inputKey2, inputKey2);
    }
}

void TestServiceClient::productKeyUrlKeepsTheKeyInItsParameter()
{
    const QString shop = QStringLiteral("https://shop.varnok.example/");
    // A plain key is appended unchanged after kProductKeyPath.
    QCOMPARE(productKeyUrl(shop, QStringLiteral("8NQKZ7B3D2F")),
             shop + kProductKeyPath + QStringLiteral("8NQKZ7B3D2F"));
    // &, = and # in the key are encoded, so the key stays one query value and starts no fragment.
    const QUrl url(productKeyUrl(shop, QStringLiteral("A&b=c#d")));
    QVERIFY(url.isValid());
    QVERIFY(!url.hasFragment());
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems().size(), 1);
    // The key lives in the item1 parameter and decodes back to exactly the input.
    QCOMPARE(query.queryItemValue(QStringLiteral("item1"), QUrl::FullyDecoded), QStringLiteral("A&b=c#d"));
    // The shop's trailing slash and the path join without a doubled slash.
    QCOMPARE(url.path(), QStringLiteral("/spc/de_de/spare-parts-catalogue-backend/v1/partsLegacyXml"));
}

// QTEST_GUILESS_MAIN runs a QCoreApplication, whose event loop the network calls, QTest::qWait and
// QTRY_VERIFY need. The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestServiceClient)
#include "test_service_client.moc"
