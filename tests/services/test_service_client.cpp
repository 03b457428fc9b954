// What every online service shares: the escaping of body texts, the numbers a pack gives the
// services, and the client against a stand-in gateway on 127.0.0.1 (headers as sent, the key only
// to the gateway, every way an answer can fail).
#include "services/service_client.h"
#include "services/service_conventions.h"
#include "support/gateway_stub.h"

#include <QTest>

using namespace partscope;
using Mode = test::StubAnswer::Mode;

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
};

void TestServiceClient::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("quote, backslash, apostrophe") << "a\"b\\c'd"
                                                  << "a\\\"b\\\\c\\'d";
    QTest::newRow("CR LF becomes \\n") << "one\r\ntwo"
                                       << "one\\ntwo";
    QTest::newRow("tab stays") << "a\tb"
                               << "a\tb";
    QTest::newRow("ends at NUL") << QString(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")) << "ab";
    QTest::newRow("plain") << "DSBC-32-100-PPVA-N3"
                           << "DSBC-32-100-PPVA-N3";
}

void TestServiceClient::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(escapeJsonText(text), escaped);
    QCOMPARE(joinBodyLines({QStringLiteral("{\"a\": "), QStringLiteral("1}")}), QStringLiteral("{\"a\": 1}"));
}

void TestServiceClient::packNumbers()
{
    QCOMPARE(salesOrganisationCode(QStringLiteral("2")), QStringLiteral("0002"));
    QCOMPARE(salesOrganisationCode(QStringLiteral("760")), QStringLiteral("0760"));
    QCOMPARE(serviceCustomerNumber(QStringLiteral("81403"), QStringLiteral("de_de"), false),
             QStringLiteral("0000081403"));
    QCOMPARE(serviceCustomerNumber(QString(), QStringLiteral("de_de"), false), QStringLiteral("0000000"));
    QCOMPARE(serviceCustomerNumber(QStringLiteral("81403"), QStringLiteral("ko_kr"), false), QString());
    QCOMPARE(serviceCustomerNumber(QStringLiteral("81403"), QStringLiteral("ko_kr"), true),
             QStringLiteral("0000081403"));
    QCOMPARE(siteCountry(QStringLiteral("en-gb_ie")), QStringLiteral("ie"));
    QCOMPARE(siteLanguage(QStringLiteral("en-gb_ie")), QStringLiteral("en"));
    CountrySalesOrganisations table;
    table.add(QStringLiteral("de-ch_ch"), QStringLiteral("1300"));
    table.add(QStringLiteral("fr-ch_ch"), QStringLiteral("9999"));
    table.add(QStringLiteral("de_de"), QStringLiteral("2"));
    QCOMPARE(table.lookup(QStringLiteral("ch")), QStringLiteral("1300"));
    QCOMPARE(table.lookup(QStringLiteral("DE")), QStringLiteral("2"));
    QVERIFY(table.lookup(QStringLiteral("fr")).isEmpty());
    QCOMPARE(statusErrorMessage(QStringLiteral("Error retrieving price: "), 404, QStringLiteral("Not Found")),
             QStringLiteral("Error retrieving price: 404 Not Found"));
}

void TestServiceClient::requestAsSent()
{
    test::GatewayStub gateway;
    gateway.answers.insert("/sales/prices/v2/products/customer/0000081403/salesorg/0002",
                           {200, "OK", "{\"ok\": true}", {}, Mode::Chunked, 0});
    ServiceClient client(gateway.base(), QStringLiteral("0123456789abcdefABCDEF0123456789"), 5);
    QVERIFY(client.enabled());
    ServiceRequest request;
    request.path = QStringLiteral("/sales/prices/v2/products/customer/0000081403/salesorg/0002");
    request.headers = {{"Content-type", "application/json"}};
    request.body = QByteArray("{\"partNo\": \"8100554\", \"text\": \"\xC3\xA4\"}");
    const ServiceReply reply = client.sendAndWait(request);
    QVERIFY2(reply.answered(), qPrintable(reply.transportError));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, QByteArray("{\"ok\": true}"));
    QCOMPARE(gateway.requests.size(), 1);
    const test::StubRequest &sent = gateway.requests[0];
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.target, QByteArray("/sales/prices/v2/products/customer/0000081403/salesorg/0002"));
    QCOMPARE(sent.header("Content-type"), QByteArray("application/json"));
    QCOMPARE(sent.header("Authorization"), QByteArray("0123456789abcdefABCDEF0123456789"));
    QCOMPARE(sent.body, request.body);
}

void TestServiceClient::failures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("statusText");
    QTest::newRow("400 with a message") << 400 << QByteArray("Bad Request") << QByteArray("{\"messages\":[\"x\"]}")
                                        << int(Mode::Whole) << 0 << true << "Bad Request";
    QTest::newRow("404") << 404 << QByteArray("Not Found") << QByteArray() << int(Mode::Whole) << 0 << true
                         << "Not Found";
    QTest::newRow("500 with HTML") << 500 << QByteArray("Internal Server Error") << QByteArray("<html>oops</html>")
                                   << int(Mode::Whole) << 0 << true << "Internal Server Error";
    QTest::newRow("200, not JSON") << 200 << QByteArray("OK") << QByteArray("<html/>") << int(Mode::Whole) << 0 << true
                                   << "OK";
    QTest::newRow("cut short") << 200 << QByteArray("OK") << QByteArray("{\"a\":") << int(Mode::Truncated) << 0 << false
                               << "";
    QTest::newRow("stalled beyond the time-out")
        << 200 << QByteArray("OK") << QByteArray() << int(Mode::Stall) << 0 << false << "";
    QTest::newRow("headers slower than the time-out")
        << 200 << QByteArray("OK") << QByteArray("{}") << int(Mode::SlowHeaders) << 3000 << false << "";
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
        QVERIFY(!reply.transportError.isEmpty());
    }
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
    ServiceClient client(gateway.base(), QStringLiteral("SECRETKEY"), 2);
    ServiceRequest request;
    request.path = QStringLiteral("/service");
    const ServiceReply reply = client.sendAndWait(request);
    QVERIFY(!reply.answered());
    QTest::qWait(100);
    QVERIFY(elsewhere.requests.isEmpty());
    // A path that leaves the gateway's host is not sent at all.
    request.path = QStringLiteral("@localhost:%1/steal").arg(elsewhere.port());
    QVERIFY(!client.sendAndWait(request).answered());
    QVERIFY(elsewhere.requests.isEmpty());
}

void TestServiceClient::requestsDoNotNest()
{
    test::GatewayStub gateway;
    gateway.answers.insert("/slow", {200, "OK", "{}", {}, Mode::Whole, 300});
    ServiceClient client(gateway.base(), QStringLiteral("KEY"), 5);
    ServiceRequest request;
    request.path = QStringLiteral("/slow");
    bool first = false;
    QVERIFY(client.send(request, [&first](const ServiceReply &) { first = true; }));
    QVERIFY(client.busy());
    QVERIFY(!client.send(request, [](const ServiceReply &) { QFAIL("a nested request ran"); }));
    QTRY_VERIFY(first);
    QCOMPARE(gateway.requests.size(), 1);
    // Without a key the services are off.
    QVERIFY(!ServiceClient(gateway.base(), QString(), 5).enabled());
}

QTEST_GUILESS_MAIN(TestServiceClient)
#include "test_service_client.moc"
