// The online services in the session, against a stand-in gateway on 127.0.0.1: the delivery-date
// button's answer on the button, and a failing gateway's message.
#include "catalogue/resource_source.h"
#include "shell/installation_settings.h"
#include "shell/session.h"
#include "support/gateway_stub.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace partscope;

class TestOnlineServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_resources = std::make_unique<EmbeddedResources>(); }
    void deliveryDateOnTheButton();
    void failingGatewaySaysWhy();
    void withoutKeyNoButton();
    void orderIdTypedIntoTheSearch();
    void configurationChecked();
    void configurationDocument();

private:
    // A started session whose installation points at the gateway (with key, or without).
    std::unique_ptr<Session> sessionFor(const test::GatewayStub &gateway, const QByteArray &key)
    {
        const QString ini = m_dir.filePath(QStringLiteral("Partscope.ini"));
        QFile file(ini);
        if (!file.open(QIODevice::WriteOnly)) {
            return nullptr;
        }
        file.write("[Services]\r\nApiGatewayBaseUrl=" + gateway.base().toLatin1() + "\r\nApiGatewayKey=" + key +
                   "\r\nRequestTimeoutSeconds=5\r\n");
        file.close();
        auto session = std::make_unique<Session>(*m_resources);
        session->setInstallation(InstallationSettings::fromFile(ini));
        connect(session.get(), &Session::detailChanged, session.get(), [] {});
        if (!session->start(StartChoices{}) || !session->selectProduct(QStringLiteral("8100554"), true).found) {
            return nullptr;
        }
        return session;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<EmbeddedResources> m_resources;
};

void TestOnlineServices::deliveryDateOnTheButton()
{
    test::GatewayStub gateway;
    gateway.answers.insert("/sales/sales-document/v1/order_simulate",
                           {200,
                            "OK",
                            "{\"ITEMS\": [{\"MATERIAL\": \"8100554\", \"IDENTCODE1\": \"\", \"IDENTCODE2\": \"\","
                            " \"SAP_DLV_DATE\": \"2025-03-07\", \"SAP_DLV_PLANT\": \"DE01\", \"SAP_MESSAGE\": \"\","
                            " \"REQ_QTY\": 1, \"SAP_RETCODE\": 0, \"XLENGTH\": \"\"}], \"SAP_RETURN_MESSAGES\": []}",
                            {},
                            test::StubAnswer::Mode::Whole,
                            0});
    const std::unique_ptr<Session> session = sessionFor(gateway, "0123456789abcdef0123456789abcdef");
    QVERIFY(session);
    QVERIFY(session->detail().deliveryDateVisible);
    QSignalSpy shown(session.get(), &Session::detailChanged);
    session->requestDeliveryDate();
    QTRY_VERIFY(session->detail().deliveryDateAnswered);
    QCOMPARE(session->detail().deliveryDateText,
             QLocale::system().toString(QDate(2025, 3, 7), QLocale::ShortFormat) + QLatin1Char(' '));
    QCOMPARE(gateway.requests.size(), 1);
    QCOMPARE(gateway.requests[0].header("Authorization"), QByteArray("0123456789abcdef0123456789abcdef"));
    QVERIFY(gateway.requests[0].body.contains("\"MATERIAL\": \"8100554\",\"REQ_QTY\": \"1\""));
    // Another product: the button's own caption again.
    QVERIFY(session->selectProduct(QStringLiteral("GRIF-25-80-PPV-A"), true).found);
    QVERIFY(!session->detail().deliveryDateAnswered);
}

void TestOnlineServices::failingGatewaySaysWhy()
{
    test::GatewayStub gateway;
    gateway.answers.insert("/sales/sales-document/v1/order_simulate",
                           {500, "Internal Server Error", "<html>down</html>", {}, test::StubAnswer::Mode::Whole, 0});
    const std::unique_ptr<Session> session = sessionFor(gateway, "0123456789abcdef0123456789abcdef");
    QVERIFY(session);
    QSignalSpy failed(session.get(), &Session::failed);
    session->requestDeliveryDate();
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed[0][0].toString(), QStringLiteral("Error retrieving delivery date: 500 Internal Server Error"));
    QVERIFY(!session->detail().deliveryDateAnswered);
}

void TestOnlineServices::withoutKeyNoButton()
{
    test::GatewayStub gateway;
    const std::unique_ptr<Session> session = sessionFor(gateway, "");
    QVERIFY(session);
    QVERIFY(!session->detail().deliveryDateVisible);
}

// An order ID typed into the search field: the gateway names the configuration, the search shows
// its product with its order codes; a failing service is not asked again.
void TestOnlineServices::orderIdTypedIntoTheSearch()
{
    test::GatewayStub gateway;
    gateway.answers.insert(
        "/products/config/orderid/v2/XML4OID",
        {200,
         "OK",
         "{\"STATUS\": \"true\", \"ITEMSXML\": \"<Items><Item_Varnok><MatNo>8100554</MatNo><SAP_Configuration>"
         "<OrderCode_01>RMKW-GF-10-10-P-A</OrderCode_01><OrderCode_02>Z2</OrderCode_02></SAP_Configuration>"
         "</Item_Varnok></Items>\"}",
         {},
         test::StubAnswer::Mode::Whole,
         0});
    const std::unique_ptr<Session> session = sessionFor(gateway, "0123456789abcdef0123456789abcdef");
    QVERIFY(session);
    SearchFields typed;
    typed.editId1 = QStringLiteral("C12345678");
    QVERIFY(session->searchFromInput(typed));
    QCOMPARE(session->list().partNoOf(session->list().focusedId()), QStringLiteral("8100554"));
    QCOMPARE(gateway.requests.size(), 1);
    QCOMPARE(gateway.requests[0].target, QByteArray("/products/config/orderid/v2/XML4OID"));
    QCOMPARE(gateway.requests[0].body, QByteArray("{\"orderid\":\"C12345678\"}"));

    gateway.answers.insert("/products/config/orderid/v2/XML4OID",
                           {503, "Service Unavailable", "", {}, test::StubAnswer::Mode::Whole, 0});
    typed.editId1 = QStringLiteral("C87654321");
    session->searchFromInput(typed);
    QVERIFY(session->workspace().search().orderIdServiceFailed());
    typed.editId1 = QStringLiteral("C11112222");
    session->searchFromInput(typed);
    QCOMPARE(gateway.requests.size(), 2); // not asked again
}

namespace {

// The first configurable product of the list, shown with its type code as order code.
QString showConfigurable(Session &session)
{
    const ProductList &list = session.list();
    for (const int id : list.displayOrder()) {
        if (list.isTopLevelProduct(id) && list.record(id).marker == QLatin1String("F")) {
            session.selectProduct(list.partNoOf(id), true);
            return list.partNoOf(id);
        }
    }
    return {};
}

} // namespace

// The check of a configurable product's order codes: the service's codes replace the typed ones,
// the order ID of the checked configuration shows, and the buttons turn green; an invalid one red.
void TestOnlineServices::configurationChecked()
{
    test::GatewayStub gateway;
    const std::unique_ptr<Session> session = sessionFor(gateway, "0123456789abcdef0123456789abcdef");
    QVERIFY(session);
    const QString partNo = showConfigurable(*session);
    QVERIFY(!partNo.isEmpty());
    const QByteArray items = "<Items><Item_Varnok><MatNo>" + partNo.toUtf8() +
                             "</MatNo><SAP_Configuration><OrderCode_01>CFG-32-100-N</OrderCode_01>"
                             "<OrderCode_02>Z2</OrderCode_02></SAP_Configuration></Item_Varnok></Items>";
    gateway.answers.insert(
        "/products/config/cps/v1/CheckConsistency",
        {200, "OK", "{\"status\": \"TRUE\", \"itemsXML\": \"" + items + "\"}", {}, test::StubAnswer::Mode::Whole, 0});
    gateway.answers.insert(
        "/products/config/orderid/v2/OID4XML",
        {200, "OK", "{\"STATUS\": \"TRUE\", \"OID\": \"C4711000\"}", {}, test::StubAnswer::Mode::Whole, 0});
    std::optional<ConfigurationChange> change;
    connect(session.get(), &Session::configurationChanged, this,
            [&change](const ConfigurationChange &c) { change = c; });
    // The user's order codes in the search fields.
    session->setOrderCodes(QStringLiteral("CFG-32-100-X"), QString());
    session->checkConfiguration();
    QTRY_COMPARE(session->detail().orderIdCaption.value_or(QString()), QStringLiteral("C4711000"));
    QCOMPARE(session->detail().configurationState, DetailView::ConfigurationState::Ok);
    QCOMPARE(session->workspace().fields().editId1, QStringLiteral("CFG-32-100-N"));
    QVERIFY(change);
    QCOMPARE(change->oldCode1, QStringLiteral("CFG-32-100-X"));
    QCOMPARE(change->newCode2, QStringLiteral("Z2"));
    QCOMPARE(gateway.requests.size(), 2);
    const test::StubRequest &check = gateway.requests[0];
    QVERIFY2(check.body.contains("<SD_ITEM><ORDERCODE_01>CFG-32-100-X</ORDERCODE_01></SD_ITEM>"),
             check.body.constData());
    QVERIFY(check.body.startsWith("{\"Characteristics\": \"True\""));
    QVERIFY(check.header("User-Agent").startsWith("Partscope"));
    QVERIFY(gateway.requests[1].body.startsWith("{\"ITEMSXML\":\"<Items>"));

    // An invalid configuration: red, and the order ID "X".
    gateway.answers.insert("/products/config/cps/v1/CheckConsistency",
                           {200,
                            "OK",
                            "{\"status\": \"FALSE\", \"errors\": [{\"message\": \"no\"}]}",
                            {},
                            test::StubAnswer::Mode::Whole,
                            0});
    session->setOrderCodes(QStringLiteral("CFG-32-999-X"), QString());
    session->checkConfiguration();
    QTRY_COMPARE(session->detail().configurationState, DetailView::ConfigurationState::Invalid);
    QCOMPARE(session->detail().orderIdCaption.value_or(QString()), QStringLiteral("X"));
}

// A configuration document: written into the user's cache only when it is a PDF.
void TestOnlineServices::configurationDocument()
{
    test::GatewayStub gateway;
    const std::unique_ptr<Session> session = sessionFor(gateway, "0123456789abcdef0123456789abcdef");
    QVERIFY(session);
    QVERIFY(!showConfigurable(*session).isEmpty());
    const QByteArray pdf = "%PDF-1.4 configuration";
    gateway.answers.insert("/products/config/cps/v1/CreateOverview",
                           {200,
                            "OK",
                            "{\"status\": \"TRUE\", \"documentAsPDF\": \"" + pdf.toBase64() + "\"}",
                            {},
                            test::StubAnswer::Mode::Whole,
                            0});
    QSignalSpy ready(session.get(), &Session::documentReady);
    session->requestConfigurationDocument(true);
    QTRY_COMPARE(ready.size(), 1);
    QFile written(ready[0][0].toString());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), pdf);
    QVERIFY(gateway.requests[0].body.contains("\"DocumentLanguage\": \"en\",\"DocumentCountry\": \"gb\""));

    // Not a PDF: nothing written, the user told.
    gateway.answers.insert("/products/config/cps/v1/CreateDatasheet",
                           {200,
                            "OK",
                            "{\"status\": \"TRUE\", \"documentAsPDF\": \"" + QByteArray("<script>").toBase64() + "\"}",
                            {},
                            test::StubAnswer::Mode::Whole,
                            0});
    QSignalSpy failed(session.get(), &Session::failed);
    session->requestConfigurationDocument(false);
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed[0][0].toString(),
             QStringLiteral("Datasheet not implemented, invalid configuration, or server not reachable"));
    QCOMPARE(ready.size(), 1);
}

QTEST_GUILESS_MAIN(TestOnlineServices)
#include "test_online_services.moc"
