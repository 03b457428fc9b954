// The online services in the session, against a stand-in gateway on 127.0.0.1: the delivery-date
// button's answer on the button, and a failing gateway's message.
#include "catalogue/resource_source.h"
#include "services/spare_parts_bom.h"
#include "shell/installation_settings.h"
#include "shell/session.h"
#include "support/gateway_stub.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace partscope;

// Registers PriceCustomer with Qt's meta-type system, which QTest::addColumn and QFETCH need to
// hold it in a data row.
Q_DECLARE_METATYPE(partscope::PriceCustomer)

class TestOnlineServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test; every session of the suite shares these resources, so they
    // must outlive the sessions.
    void initTestCase() { m_resources = std::make_unique<EmbeddedResources>(); }
    void deliveryDateOnTheButton();
    void failingGatewaySaysWhy();
    void withoutKeyNoButton();
    void orderIdTypedIntoTheSearch();
    void configurationChecked();
    void configurationDocument();
    void staffCustomerFields_data();
    void staffCustomerFields();
    void deliveryPlans_data();
    void deliveryPlans();
    void priceOfTheChosenCustomerBesideTheDate();
    void partsListDeliveryDates();
    void partsListRunCancelled();
    void partsListRunFollowsItsItems();
    void checkedRows_data();
    void checkedRows();
    void partsListConfigurationCheck();
    void productKeyTypedIntoTheSearch();
    void typedOrderCodesChecked();
    void bomAnswers_data();
    void bomAnswers();
    void sparePartsUnderTheProduct();

private:
    // A started session whose installation points at the gateway (with key, or without); before
    // prepares it ahead of the start (staff mode, identity).
    std::unique_ptr<Session> sessionFor(const test::GatewayStub &gateway, const QByteArray &key,
                                        const std::function<void(Session &)> &before = {},
                                        const QByteArray &moreSettings = {})
    {
        // The settings file lives in the suite's temporary folder and is rewritten on each call,
        // so a session reads only its own call's gateway, key and extra settings.
        const QString ini = m_dir.filePath(QStringLiteral("Partscope.ini"));
        QFile file(ini);
        if (!file.open(QIODevice::WriteOnly)) {
            return nullptr;
        }
        // moreSettings goes after the [Services] section, so a caller can add whole sections such
        // as [Hosts].
        file.write("[Services]\r\nApiGatewayBaseUrl=" + gateway.base().toLatin1() + "\r\nApiGatewayKey=" + key +
                   "\r\nRequestTimeoutSeconds=5\r\n" + moreSettings);
        file.close();
        auto session = std::make_unique<Session>(*m_resources);
        // The installation is set before start(), and the before hook runs between the two, so
        // staff mode and identity are in place when the session starts.
        session->setInstallation(InstallationSettings::fromFile(ini));
        if (before) {
            before(*session);
        }
        connect(session.get(), &Session::detailChanged, session.get(), [] {});
        // A null result means the start or the selection of 8100554 failed; every test checks it
        // first, and every session starts with 8100554 shown.
        if (!session->start(StartChoices{}) || !session->selectProduct(QStringLiteral("8100554"), true).found) {
            return nullptr;
        }
        return session;
    }

    // One folder for the whole suite; each sessionFor call overwrites the same ini file in it.
    QTemporaryDir m_dir;
    std::unique_ptr<EmbeddedResources> m_resources;
};

void TestOnlineServices::deliveryDateOnTheButton()
{
    test::GatewayStub gateway;
    // The answer lists status, reason phrase, JSON body and further fields; its one item carries
    // the delivery date 2025-03-07.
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
    // With a non-empty key the delivery-date button is shown.
    QVERIFY(session->detail().deliveryDateVisible);
    QSignalSpy shown(session.get(), &Session::detailChanged);
    // The request is asynchronous; QTRY_VERIFY keeps processing events until the flag is set or
    // five seconds pass.
    session->requestDeliveryDate();
    QTRY_VERIFY(session->detail().deliveryDateAnswered);
    // The date in the system's short format followed by a space, where a price follows for staff
    // with a chosen customer (see priceOfTheChosenCustomerBesideTheDate).
    QCOMPARE(session->detail().deliveryDateText,
             QLocale::system().toString(QDate(2025, 3, 7), QLocale::ShortFormat) + QLatin1Char(' '));
    QCOMPARE(gateway.requests.size(), 1);
    // The key goes as the Authorization header's whole value.
    QCOMPARE(gateway.requests[0].header("Authorization"), QByteArray("0123456789abcdef0123456789abcdef"));
    // The request gives the quantity as the string "1", while the answer holds REQ_QTY as a
    // number.
    QVERIFY(gateway.requests[0].body.contains("\"MATERIAL\": \"8100554\",\"REQ_QTY\": \"1\""));
    // Another product: the button's own caption again.
    QVERIFY(session->selectProduct(QStringLiteral("GRIF-25-80-PPV-A"), true).found);
    // Selecting another product resets the answered flag, so the button shows its own caption
    // again.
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
    // The message joins the status code and the reason phrase; the HTML body is not shown.
    QCOMPARE(failed[0][0].toString(), QStringLiteral("Error retrieving delivery date: 500 Internal Server Error"));
    QVERIFY(!session->detail().deliveryDateAnswered);
}

void TestOnlineServices::withoutKeyNoButton()
{
    test::GatewayStub gateway;
    // An empty key hides the button; no answers are registered, as nothing should be asked.
    const std::unique_ptr<Session> session = sessionFor(gateway, "");
    QVERIFY(session);
    QVERIFY(!session->detail().deliveryDateVisible);
}

// An order ID typed into the search field: the gateway names the configuration, the search shows
// its product with its order codes; a failing service is not asked again.
void TestOnlineServices::orderIdTypedIntoTheSearch()
{
    test::GatewayStub gateway;
    // ITEMSXML is XML inside a JSON string, naming the part number and the order codes of the
    // configuration.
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
    // Typed into the first field, the ID goes to the gateway and the search focuses the product
    // the answer names.
    QVERIFY(session->searchFromInput(typed));
    QCOMPARE(session->list().partNoOf(session->list().focusedId()), QStringLiteral("8100554"));
    QCOMPARE(gateway.requests.size(), 1);
    QCOMPARE(gateway.requests[0].target, QByteArray("/products/config/orderid/v2/XML4OID"));
    // The body carries only the typed order ID.
    QCOMPARE(gateway.requests[0].body, QByteArray("{\"orderid\":\"C12345678\"}"));

    // From here the same path answers 503.
    gateway.answers.insert("/products/config/orderid/v2/XML4OID",
                           {503, "Service Unavailable", "", {}, test::StubAnswer::Mode::Whole, 0});
    typed.editId1 = QStringLiteral("C87654321");
    session->searchFromInput(typed);
    // The failure is remembered by the search.
    QVERIFY(session->workspace().search().orderIdServiceFailed());
    typed.editId1 = QStringLiteral("C11112222");
    session->searchFromInput(typed);
    // Of the two later searches only the first reaches the gateway: one success plus one failure
    // makes two requests.
    QCOMPARE(gateway.requests.size(), 2); // not asked again
}

namespace {

// The first configurable product of the list, shown with its type code as order code.
QString showConfigurable(Session &session)
{
    const ProductList &list = session.list();
    // Walks the list in display order and takes the first top-level product whose record marker is
    // "F"; an empty result means the list has none, which callers check.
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
    // The checked configuration names the shown part number with the codes CFG-32-100-N and Z2,
    // which differ from the typed CFG-32-100-X.
    const QByteArray items = "<Items><Item_Varnok><MatNo>" + partNo.toUtf8() +
                             "</MatNo><SAP_Configuration><OrderCode_01>CFG-32-100-N</OrderCode_01>"
                             "<OrderCode_02>Z2</OrderCode_02></SAP_Configuration></Item_Varnok></Items>";
    gateway.answers.insert(
        "/products/config/cps/v1/CheckConsistency",
        {200, "OK", "{\"status\": \"TRUE\", \"itemsXML\": \"" + items + "\"}", {}, test::StubAnswer::Mode::Whole, 0});
    // A valid check is followed by a second request for the configuration's order ID.
    gateway.answers.insert(
        "/products/config/orderid/v2/OID4XML",
        {200, "OK", "{\"STATUS\": \"TRUE\", \"OID\": \"C4711000\"}", {}, test::StubAnswer::Mode::Whole, 0});
    std::optional<ConfigurationChange> change;
    // The last change the signal reports is kept to compare old and new codes.
    connect(session.get(), &Session::configurationChanged, this,
            [&change](const ConfigurationChange &c) { change = c; });
    // The user's order codes in the search fields.
    session->setOrderCodes(QStringLiteral("CFG-32-100-X"), QString());
    session->checkConfiguration();
    // The caption shows the ID from OID4XML once both answers are in.
    QTRY_COMPARE(session->detail().orderIdCaption.value_or(QString()), QStringLiteral("C4711000"));
    QCOMPARE(session->detail().configurationState, DetailView::ConfigurationState::Ok);
    // The checked code replaces the one typed in the search field.
    QCOMPARE(session->workspace().fields().editId1, QStringLiteral("CFG-32-100-N"));
    QVERIFY(change);
    QCOMPARE(change->oldCode1, QStringLiteral("CFG-32-100-X"));
    QCOMPARE(change->newCode2, QStringLiteral("Z2"));
    QCOMPARE(gateway.requests.size(), 2);
    const test::StubRequest &check = gateway.requests[0];
    // The typed code goes into the check request wrapped in SD_ITEM and ORDERCODE_01; the body is
    // printed if the check fails.
    QVERIFY2(check.body.contains("<SD_ITEM><ORDERCODE_01>CFG-32-100-X</ORDERCODE_01></SD_ITEM>"),
             check.body.constData());
    QVERIFY(check.body.startsWith("{\"Characteristics\": \"True\""));
    QVERIFY(check.header("User-Agent").startsWith("Partscope"));
    // The second request passes the checked items XML on.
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
    // A FALSE status with an error list turns the state to Invalid and the order ID caption to
    // "X".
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
    // Bytes starting with the PDF signature "%PDF-".
    const QByteArray pdf = "%PDF-1.4 configuration";
    // The document comes base64-encoded in documentAsPDF.
    gateway.answers.insert("/products/config/cps/v1/CreateOverview",
                           {200,
                            "OK",
                            "{\"status\": \"TRUE\", \"documentAsPDF\": \"" + pdf.toBase64() + "\"}",
                            {},
                            test::StubAnswer::Mode::Whole,
                            0});
    QSignalSpy ready(session.get(), &Session::documentReady);
    // true asks CreateOverview and false CreateDatasheet, as the registered paths show.
    session->requestConfigurationDocument(true);
    QTRY_COMPARE(ready.size(), 1);
    // documentReady carries the path of the file written.
    QFile written(ready[0][0].toString());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), pdf);
    // The request names the document's language and country as en and gb.
    QVERIFY(gateway.requests[0].body.contains("\"DocumentLanguage\": \"en\",\"DocumentCountry\": \"gb\""));

    // Not a PDF: nothing written, the user told.
    gateway.answers.insert("/products/config/cps/v1/CreateDatasheet",
                           {200,
                            "OK",
                            "{\"status\": \"TRUE\", \"documentAsPDF\": \"" + QByteArray("<script>").toBase64() + "\"}",
                            {},
                            test::StubAnswer::Mode::Whole,
                            0});
    // The second answer decodes to an HTML tag, not a PDF.
    QSignalSpy failed(session.get(), &Session::failed);
    session->requestConfigurationDocument(false);
    QTRY_COMPARE(failed.size(), 1);
    // failed gets a fixed message and documentReady is not emitted again, so its count stays 1.
    QCOMPARE(failed[0][0].toString(),
             QStringLiteral("Datasheet not implemented, invalid configuration, or server not reachable"));
    QCOMPARE(ready.size(), 1);
}

namespace {

// A 200 OK answer with the given body, sent whole at once.
test::StubAnswer ok(const QByteArray &body)
{
    return {200, "OK", body, {}, test::StubAnswer::Mode::Whole, 0};
}

// A delivery answer with one item dated date; its material is empty, so the same answer serves any
// part number asked.
QByteArray deliveryAnswer(const QByteArray &date)
{
    return "{\"ITEMS\": [{\"MATERIAL\": \"\", \"IDENTCODE1\": \"\", \"IDENTCODE2\": \"\", \"SAP_DLV_DATE\": \"" + date +
           "\", \"SAP_DLV_PLANT\": \"DE01\", \"SAP_MESSAGE\": \"\", \"REQ_QTY\": 1, \"SAP_RETCODE\": 0,"
           " \"XLENGTH\": \"\"}], \"SAP_RETURN_MESSAGES\": []}";
}

// Formats like the session's date text, so the expectations follow the machine's locale.
QString shortDate(int year, int month, int day)
{
    return QLocale::system().toString(QDate(year, month, day), QLocale::ShortFormat);
}

const QByteArray kKey = "0123456789abcdef0123456789abcdef";

// The items of the active list, column by column.
QStringList column(const Session &session, PartsListColumn c)
{
    // Only the first list is read.
    QStringList texts;
    for (const PartsListItem &item : session.partsLists()[0].items) {
        texts.append(item[c]);
    }
    return texts;
}

// A list of the given products, one item each.
bool fillList(Session &session, const QStringList &partNos)
{
    for (const QString &partNo : partNos) {
        // Fails when a product is not found or the add does not yield exactly one item, so a list
        // of n products has n items.
        if (!session.selectProduct(partNo, true).found || session.addSelectionToPartsList(0).size() != 1) {
            return false;
        }
    }
    return true;
}

} // namespace

void TestOnlineServices::staffCustomerFields_data()
{
    QTest::addColumn<bool>("staff");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("computer");
    QTest::addColumn<bool>("countryShown");
    QTest::addColumn<bool>("boxShown");
    QTest::addColumn<QString>("country");
    // In these rows the computer name carries the country as its second and third letters: XDEWS01
    // expects DE, xplws01 expects PL.
    const QString de = QStringLiteral("XDEWS01");
    QTest::newRow("not staff") << false << QStringLiteral("MARDOR") << QStringLiteral("XPLWS01") << false << false
                               << QString();
    // The customer-box list holds upper-case names, and the lower-case login still matches it.
    QTest::newRow("price user, any case")
        << true << QStringLiteral("mardor") << de << false << true << QStringLiteral("DE");
    // Any staff user on a PL computer gets the customer box.
    QTest::newRow("Poland") << true << QStringLiteral("someone") << QStringLiteral("xplws01") << false << true
                            << QStringLiteral("PL");
    // A user of the country-field list gets the country field but no customer box.
    QTest::newRow("country-field user") << true << QStringLiteral("kelbau") << de << true << false
                                        << QStringLiteral("DE");
    // Staff in neither list get neither field, but the country is still set.
    QTest::newRow("neither") << true << QStringLiteral("someone") << de << false << false << QStringLiteral("DE");
}

void TestOnlineServices::staffCustomerFields()
{
    QFETCH(bool, staff);
    QFETCH(QString, user);
    QFETCH(QString, computer);
    // The fourth argument lists the users with the country field, the LookupList those with the
    // customer box.
    const StaffCustomerFields f =
        partscope::staffCustomerFields(staff, user, computer, {QStringLiteral("KELBAU")},
                                       LookupList::fromLines({QStringLiteral("MARDOR"), QStringLiteral("SIMRUT")}));
    QTEST(f.countryShown, "countryShown");
    QTEST(f.customerBoxShown, "boxShown");
    QTEST(f.country, "country");
}

void TestOnlineServices::deliveryPlans_data()
{
    QTest::addColumn<PriceCustomer>("customer");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("suppressPrice");
    QTest::addColumn<QString>("answer"); // shown at once; empty: the services are asked
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("pricePath"); // empty: no price asked
    QTest::addColumn<QString>("deliveryCustomer");
    QTest::addColumn<QString>("deliveryOrganisation");
    // The pack's own customer and sales organisation, not in staff mode; plans without a usable
    // chosen customer fall back to these.
    const PriceCustomer pack{QStringLiteral("0000081403"), QStringLiteral("0002"), false, false, {}, {}};
    // A staff customer with the box shown, the text the user typed and the country field's value.
    const auto staff = [&pack](const QString &text, const QString &country) {
        PriceCustomer c = pack;
        c.staffMode = true;
        c.customerBoxShown = true;
        c.customerText = text;
        c.country = country;
        return c;
    };
    const QString name = QStringLiteral("Maschinenbau DE 12345678");
    const QString priceOf = QStringLiteral("/sales/prices/v2/products/customer/12345678/salesorg/");
    // Not staff: delivery for the pack's customer, no price and no message.
    QTest::newRow("the pack's customer") << pack << QStringLiteral("1") << false << QString() << QString() << QString()
                                         << QStringLiteral("0000081403") << QStringLiteral("0002");
    // The text "... DE 12345678" gives customer 12345678; its DE picks the table's "2", expected
    // as 0002, though the country field says PL.
    QTest::newRow("chosen customer and country")
        << staff(name, QStringLiteral("PL")) << QStringLiteral("2") << false << QString() << QString()
        << priceOf + QStringLiteral("0002") << QStringLiteral("12345678") << QStringLiteral("0002");
    // Without a country in the text, the country field's PL gives 1100.
    QTest::newRow("name and number: the country field's")
        << staff(QStringLiteral("Maschinenbau 12345678"), QStringLiteral("PL")) << QStringLiteral("1") << false
        << QString() << QString() << priceOf + QStringLiteral("1100") << QStringLiteral("12345678")
        << QStringLiteral("1100");
    // No number in the text: an error answer at once, and nothing asked.
    QTest::newRow("words only") << staff(QStringLiteral("Maschinenbau GmbH"), QStringLiteral("PL"))
                                << QStringLiteral("1") << false << QStringLiteral("ERROR: Wrong Customer# ")
                                << QString() << QString() << QString() << QString();
    // 99999999999 exceeds 32 bits (2^32 − 1 = 4294967295), so the number is refused in the answer.
    QTest::newRow("beyond 32 bits") << staff(QStringLiteral("Big DE 99999999999"), QStringLiteral("PL"))
                                    << QStringLiteral("1") << false
                                    << QStringLiteral("ERROR: Wrong Customer# 99999999999") << QString() << QString()
                                    << QString() << QString();
    QTest::newRow("price suppressed: the pack's customer")
        << staff(name, QStringLiteral("PL")) << QStringLiteral("1") << true << QString() << QString() << QString()
        << QStringLiteral("0000081403") << QStringLiteral("0002");
    // An empty country field gives no price, even with DE in the text.
    QTest::newRow("no country: no price")
        << staff(name, QString()) << QStringLiteral("1") << false << QString() << QString() << QString()
        << QStringLiteral("0000081403") << QStringLiteral("0002");
    PriceCustomer notStaff = staff(name, QStringLiteral("PL"));
    notStaff.staffMode = false;
    QTest::newRow("not staff: no price") << notStaff << QStringLiteral("1") << false << QString() << QString()
                                         << QString() << QStringLiteral("0000081403") << QStringLiteral("0002");
    // "1,5" is no whole number: only the error is set.
    QTest::newRow("quantity no whole number")
        << pack << QStringLiteral("1,5") << false << QString() << QStringLiteral("'1,5' is not a valid integer value")
        << QString() << QString() << QString();
}

void TestOnlineServices::deliveryPlans()
{
    QFETCH(PriceCustomer, customer);
    QFETCH(QString, quantity);
    QFETCH(bool, suppressPrice);
    // Keys are language_country in lower case, values the sales organisation numbers.
    CountrySalesOrganisations table;
    table.add(QStringLiteral("de_de"), QStringLiteral("2"));
    table.add(QStringLiteral("pl_pl"), QStringLiteral("1100"));
    DeliveryQuery query;
    query.quantityText = quantity;
    query.partNo = QStringLiteral("8100554");
    query.suppressPrice = suppressPrice;
    const DeliveryPlan plan = planDeliveryText(query, customer, table);
    QTEST(plan.answer.value_or(QString()), "answer");
    QTEST(plan.error, "error");
    // pricePath turns the planned price request into its URL path; no price request gives an empty
    // string.
    QTEST(plan.price ? pricePath(*plan.price) : QString(), "pricePath");
    QTEST(plan.delivery.customerNumber, "deliveryCustomer");
    QTEST(plan.delivery.salesOrganisation, "deliveryOrganisation");
    if (plan.price) {
        // The price request has one item with the quantity as an integer.
        QCOMPARE(plan.price->items.size(), 1);
        QCOMPARE(plan.price->items[0].quantity, quantity.toInt());
    }
}

// Staff with a customer chosen: the customer's price first, then the date for that customer, both
// on the button.
void TestOnlineServices::priceOfTheChosenCustomerBesideTheDate()
{
    test::GatewayStub gateway;
    gateway.answers.insert("/sales/sales-document/v1/order_simulate", ok(deliveryAnswer("2025-03-07")));
    // A prefix answer serves any target starting with the price path, whatever customer and
    // organisation follow.
    gateway.prefixAnswers.append(
        {"/sales/prices/v2/products/",
         ok("{\"GetNetPriceResponse\": {\"materials\": {\"item\": [{\"material\": \"8100554\", \"icode1\": \"\","
            " \"icode2\": \"\", \"currency\": \"EUR\", \"pricedate\": \"\", \"unit\": \"ST\", \"messages\": \"\","
            " \"net\": 12.5, \"quantity\": 1}]}}}")});
    // Staff mode and identity are set before start; "someone" on XPLWS01 gets the customer box, as
    // in staffCustomerFields.
    const std::unique_ptr<Session> session = sessionFor(gateway, kKey, [](Session &s) {
        s.setStaffMode(true);
        s.setStaffIdentity(QStringLiteral("someone"), QStringLiteral("XPLWS01"));
    });
    QVERIFY(session);
    QVERIFY(session->staffCustomer().customerBoxShown);
    session->setCustomerText(QStringLiteral("Maschinenbau DE 12345678"));
    session->requestDeliveryDate();
    QTRY_VERIFY(session->detail().deliveryDateAnswered);
    // Date, a space, then the net price formatted with its currency in the system locale.
    QCOMPARE(session->detail().deliveryDateText,
             shortDate(2025, 3, 7) + QLatin1Char(' ') + formatPrice(12.5, QStringLiteral("EUR"), QLocale::system()));
    QCOMPARE(gateway.requests.size(), 2);
    // The price is asked first, for 12345678 with the DE organisation 0002.
    QCOMPARE(gateway.requests[0].target, QByteArray("/sales/prices/v2/products/customer/12345678/salesorg/0002"));
    // The delivery request then names the same customer and organisation.
    QVERIFY2(gateway.requests[1].body.contains("\"CUSTOMER_NUMBER\": \"12345678\",\"SALES_ORG\": \"0002\""),
             gateway.requests[1].body.constData());
}

void TestOnlineServices::partsListDeliveryDates()
{
    test::GatewayStub gateway;
    gateway.answers.insert("/sales/sales-document/v1/order_simulate", ok(deliveryAnswer("2025-03-07")));
    const std::unique_ptr<Session> session = sessionFor(gateway, kKey);
    QVERIFY(session);
    QVERIFY(
        fillList(*session, {QStringLiteral("8100554"), QStringLiteral("GRIF-25-80-PPV-A"), QStringLiteral("8100554")}));
    // Only the second item's quantity changes, to 7.
    session->setPartsListText(0, 1, PartsListColumn::Quantity, QStringLiteral("7"));
    QStringList counters;
    // Progress carries a counter text and a running flag; a report with running false is recorded
    // as "end".
    connect(session.get(), &Session::partsListRunProgress, this,
            [&counters](const QString &, const QString &counter, bool running) {
                counters.append(running ? counter : QStringLiteral("end"));
            });
    QVERIFY(session->runPartsListDeliveryDates());
    // A second start is refused while the first run is going.
    QVERIFY(!session->runPartsListDeliveryDates()); // one run at a time
    QTRY_VERIFY(!session->partsListRunning());
    const QString date = shortDate(2025, 3, 7) + QLatin1Char(' ');
    QCOMPARE(column(*session, PartsListColumn::DelTime), QStringList({date, date, date}));
    // One counter before each item's request, 0/3 to 2/3, then 3/3 after the last answer, then the
    // end.
    QCOMPARE(counters, QStringList({QStringLiteral("0/3"), QStringLiteral("1/3"), QStringLiteral("2/3"),
                                    QStringLiteral("3/3"), QStringLiteral("end")}));
    // One request per item, the repeated product included.
    QCOMPARE(gateway.requests.size(), 3);
    // The second request carries the edited quantity.
    QVERIFY(gateway.requests[1].body.contains("\"REQ_QTY\": \"7\""));
}

// A cancel between items: the items before it keep their dates, the rest stay empty; a service
// error ends the run and says why.
void TestOnlineServices::partsListRunCancelled()
{
    test::GatewayStub gateway;
    gateway.answers.insert("/sales/sales-document/v1/order_simulate", ok(deliveryAnswer("2025-03-07")));
    const std::unique_ptr<Session> session = sessionFor(gateway, kKey);
    QVERIFY(session);
    QVERIFY(fillList(*session, {QStringLiteral("8100554"), QStringLiteral("8100554"), QStringLiteral("8100554")}));
    // 2/3 is reported after the first answer has landed, so cancelling there leaves only the first
    // item dated and one request sent.
    const QMetaObject::Connection canceller = connect(session.get(), &Session::partsListRunProgress, session.get(),
                                                      [&session](const QString &, const QString &counter, bool) {
                                                          if (counter == QLatin1String("2/3")) {
                                                              session->cancelPartsListRun();
                                                          }
                                                      });
    QVERIFY(session->runPartsListDeliveryDates());
    QTRY_VERIFY(!session->partsListRunning());
    QCOMPARE(column(*session, PartsListColumn::DelTime),
             QStringList({shortDate(2025, 3, 7) + QLatin1Char(' '), QString(), QString()}));
    QCOMPARE(gateway.requests.size(), 1);

    // The next run must not be cancelled.
    disconnect(canceller);
    // The order simulation now answers 404.
    gateway.answers.insert("/sales/sales-document/v1/order_simulate",
                           {404, "Not Found", "", {}, test::StubAnswer::Mode::Whole, 0});
    QSignalSpy failed(session.get(), &Session::failed);
    QVERIFY(session->runPartsListDeliveryDates());
    QTRY_VERIFY(!session->partsListRunning());
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed[0][0].toString(), QStringLiteral("Error retrieving delivery date: 404 Not Found"));
    QCOMPARE(gateway.requests.size(), 2); // the first item's error ended the run
    // After the failed run no item has a date, the first item's date from the cancelled run
    // included.
    QCOMPARE(column(*session, PartsListColumn::DelTime), QStringList({QString(), QString(), QString()}));
}

// The user moves and deletes items while a run goes on: each answer lands on the item it was
// asked for, and a deleted item is not asked for.
void TestOnlineServices::partsListRunFollowsItsItems()
{
    test::GatewayStub gateway;
    // Each answer comes 300 ms late, leaving time to edit the list while the first one is on its
    // way.
    test::StubAnswer slow = ok(deliveryAnswer("2025-03-07"));
    slow.delayMs = 300;
    gateway.answers.insert("/sales/sales-document/v1/order_simulate", slow);
    const std::unique_ptr<Session> session = sessionFor(gateway, kKey);
    QVERIFY(session);
    // GRIF-25-80-PPV-A has the part number 8057748, as the part-number column below shows.
    QVERIFY(
        fillList(*session, {QStringLiteral("8100554"), QStringLiteral("GRIF-25-80-PPV-A"), QStringLiteral("8021164")}));
    QVERIFY(session->runPartsListDeliveryDates());
    QTRY_COMPARE(gateway.requests.size(), 1); // the first item's answer is on its way
    // Moving item 0 to the end gives GRIF-25-80-PPV-A, 8021164, 8100554, so index 1 is 8021164.
    session->movePartsListItems(0, {0}, MoveDirection::Last);
    session->deletePartsListItems(0, {1}); // 8021164, not asked yet
    QTRY_VERIFY(!session->partsListRunning());
    QCOMPARE(column(*session, PartsListColumn::PartNo),
             QStringList({QStringLiteral("8057748"), QStringLiteral("8100554")}));
    const QString date = shortDate(2025, 3, 7) + QLatin1Char(' ');
    // The outstanding answer lands on 8100554 at its new last place, and GRIF-25-80-PPV-A gets its
    // own.
    QCOMPARE(column(*session, PartsListColumn::DelTime), QStringList({date, date}));
    // The deleted 8021164 is never asked; only two requests go out, in the order shown.
    QCOMPARE(gateway.requests.size(), 2);
    QVERIFY(gateway.requests[0].body.contains("\"MATERIAL\": \"8100554\""));
    QVERIFY(gateway.requests[1].body.contains("\"MATERIAL\": \"8057748\""));
}

void TestOnlineServices::checkedRows_data()
{
    QTest::addColumn<QStringList>("row");     // part number, order code 1, order code 2
    QTest::addColumn<QStringList>("checked"); // part number, order codes 1 and 2, order ID
    QTest::addColumn<QStringList>("after");   // part number, order codes 1 and 2, remark
    // Only spaces differ from the checked code: the row keeps its typed text and the remark is the
    // order ID plus " Config. OK".
    QTest::newRow("as typed") << QStringList{QStringLiteral("8000001"), QStringLiteral(" ABC-1 "), QString()}
                              << QStringList{QStringLiteral("8000001"), QStringLiteral("ABC-1"), QString(),
                                             QStringLiteral("C1234567")}
                              << QStringList{QStringLiteral("8000001"), QStringLiteral(" ABC-1 "), QString(),
                                             QStringLiteral("C1234567 Config. OK")};
    // Changed codes replace the row's and the remark names the new first code; the order ID is not
    // in it.
    QTest::newRow("new codes") << QStringList{QStringLiteral("8000001"), QStringLiteral("abc-1"), QString()}
                               << QStringList{QStringLiteral("8000001"), QStringLiteral("ABC-1"), QStringLiteral("Z"),
                                              QStringLiteral("C1")}
                               << QStringList{QStringLiteral("8000001"), QStringLiteral("ABC-1"), QStringLiteral("Z"),
                                              QStringLiteral("Config. OK - new Code: ABC-1")};
    // Only the part number changed: the remark names part number and code.
    QTest::newRow("new part number") << QStringList{QStringLiteral("8000001"), QStringLiteral("ABC-1"), QString()}
                                     << QStringList{QStringLiteral("8000002"), QStringLiteral("ABC-1"), QString(),
                                                    QString()}
                                     << QStringList{QStringLiteral("8000002"), QStringLiteral("ABC-1"), QString(),
                                                    QStringLiteral("Config. OK - new Part no./Type 8000002 / ABC-1")};
    // When part number and code both change, the remark names the code alone.
    QTest::newRow("new part number and code: the code is said")
        << QStringList{QStringLiteral("8000001"), QStringLiteral("ABC-1"), QStringLiteral("Y")}
        << QStringList{QStringLiteral("8000002"), QStringLiteral("ABD-1"), QString(), QString()}
        << QStringList{QStringLiteral("8000002"), QStringLiteral("ABD-1"), QString(),
                       QStringLiteral("Config. OK - new Code: ABD-1")};
    // An answer without part number keeps the row's; the empty order ID leaves the remark starting
    // with a space.
    QTest::newRow("no part number in the answer")
        << QStringList{QStringLiteral("8000001"), QStringLiteral("ABC-1"), QString()}
        << QStringList{QString(), QStringLiteral("ABC-1"), QString(), QString()}
        << QStringList{QStringLiteral("8000001"), QStringLiteral("ABC-1"), QString(), QStringLiteral(" Config. OK")};
}

void TestOnlineServices::checkedRows()
{
    QFETCH(QStringList, row);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, after);
    // The row's fourth field, its remark, starts empty; the checked values follow as part number,
    // two codes and order ID.
    const CheckedRow r =
        checkedRow({row[0], row[1], row[2], QString()}, checked[0], checked[1], checked[2], checked[3]);
    QCOMPARE((QStringList{r.partNo, r.code1, r.code2, r.remarks}), after);
}

// "IC Check": only configurable items are checked, each with its own codes; new codes replace the
// item's, a server error marks the item and the run goes on.
void TestOnlineServices::partsListConfigurationCheck()
{
    test::GatewayStub gateway;
    const std::unique_ptr<Session> session = sessionFor(gateway, kKey);
    QVERIFY(session);
    // No pause between items, so the run ends within QTRY's wait.
    session->setConfigurationCheckPause(0);
    const QString configurable = showConfigurable(*session);
    QVERIFY(!configurable.isEmpty());
    // 8100554's marker is not "F", so the check skips it.
    QVERIFY(session->list().record(session->list().idByPartNo(QStringLiteral("8100554"))).marker != QLatin1String("F"));
    // Two configurable items with one other in between.
    QVERIFY(fillList(*session, {configurable, QStringLiteral("8100554"), configurable}));
    // The first item's code has spaces and differs from the answer's CFG-NEW; the third matches
    // it.
    session->setPartsListText(0, 0, PartsListColumn::Id1, QStringLiteral(" CFG-OLD "));
    session->setPartsListText(0, 2, PartsListColumn::Id1, QStringLiteral("CFG-NEW"));
    session->setPartsListText(0, 1, PartsListColumn::Remarks, QStringLiteral("mine"));
    // Every check answers TRUE with CFG-NEW and Z2, whatever was sent.
    gateway.answers.insert("/products/config/cps/v1/CheckConsistency",
                           ok("{\"status\": \"TRUE\", \"itemsXML\": \"<Items><Item_Varnok><SAP_Configuration>"
                              "<OrderCode_01>CFG-NEW</OrderCode_01><OrderCode_02>Z2</OrderCode_02>"
                              "</SAP_Configuration></Item_Varnok></Items>\"}"));
    gateway.answers.insert("/products/config/orderid/v2/OID4XML", ok("{\"STATUS\": \"TRUE\", \"OID\": \"C4711000\"}"));
    QVERIFY(session->runPartsListConfigurationCheck());
    QTRY_VERIFY(!session->partsListRunning());
    // The first item gets the new-code remark, the third its order ID with " Config. OK".
    QCOMPARE(column(*session, PartsListColumn::Remarks),
             QStringList(
                 {QStringLiteral("Config. OK - new Code: CFG-NEW"), QString(), QStringLiteral("C4711000 Config. OK")}));
    QCOMPARE(column(*session, PartsListColumn::Id1),
             QStringList({QStringLiteral("CFG-NEW"), session->partsLists()[0].items[1][PartsListColumn::Id1],
                          QStringLiteral("CFG-NEW")}));
    // The answer's codes replace both of the first item's codes.
    QCOMPARE(session->partsLists()[0].items[0][PartsListColumn::Id2], QStringLiteral("Z2"));
    // A check and an order-ID request for each of the two configurable items; none for 8100554.
    QCOMPARE(gateway.requests.size(), 4);
    // The first item's code goes out without its spaces.
    QVERIFY(gateway.requests[0].body.contains("<ORDERCODE_01>CFG-OLD</ORDERCODE_01>"));
    QCOMPARE(gateway.requests[1].target, QByteArray("/products/config/orderid/v2/OID4XML"));

    // From now on every check fails with 500.
    gateway.answers.insert("/products/config/cps/v1/CheckConsistency",
                           {500, "Internal Server Error", "<html/>", {}, test::StubAnswer::Mode::Whole, 0});
    QVERIFY(session->runPartsListConfigurationCheck());
    QTRY_VERIFY(!session->partsListRunning());
    // Each configurable item is marked "Server Error" in turn, so the first error does not end the
    // run.
    QCOMPARE(column(*session, PartsListColumn::Remarks),
             QStringList({QStringLiteral("Server Error"), QString(), QStringLiteral("Server Error")}));
}

namespace {

// A product key: ten symbols and the check symbol their weighted sum gives.
QString productKey(const QString &ten)
{
    // 31 symbols, so sum % 31 picks one of them as the check symbol.
    const QString alphabet = QStringLiteral("0123456789BCDFGHJKLMNPQRSTVWXYZ");
    qint64 sum = 0;
    for (qsizetype k = 0; k < ten.size(); ++k) {
        // The k-th symbol's index is weighted by 2^k; qint64 keeps the sum of ten weights exact.
        sum += alphabet.indexOf(ten[k]) * (qint64(1) << k);
    }
    // For "0000000001" only the last symbol counts: 1 × 2^9 = 512, 512 % 31 = 16, which is J,
    // giving "0000000001J".
    return ten + alphabet[static_cast<qsizetype>(sum % 31)];
}

// An XML answer echoing partNo as the input key; only a non-empty partNo gets a ROW, so an empty
// one answers without a product.
QByteArray xkbrAnswer(const QByteArray &partNo)
{
    return "<xKBR:Document xmlns:xKBR=\"urn:xkbr\"><xKBR:ApplicationParameter><xKBRDocument>"
           "<Main_InputProductKey Value=\"" +
           partNo + "\"/><Main_Input2ProductKey Value=\"\"/><xKBRDataset Name=\"Parts\"><DATAPACKET><ROWDATA>" +
           (partNo.isEmpty() ? QByteArray() : "<ROW PARTNO_=\"" + partNo + "\"/>") +
           "</ROWDATA></DATAPACKET></xKBRDataset></xKBRDocument></xKBR:ApplicationParameter></xKBR:Document>";
}

} // namespace

// A device's product key: the web site names its product, which the search shows; an unknown key
// shows nothing. The web site gets no gateway key.
void TestOnlineServices::productKeyTypedIntoTheSearch()
{
    test::GatewayStub site;
    // The product key is appended after item1=.
    const QByteArray path = "/spc/de_de/spare-parts-catalogue-backend/v1/partsLegacyXml?item1=";
    const QString key = productKey(QStringLiteral("8X4BC0D1FG"));
    // The site knows this key; any other it answers without a product.
    site.responder = [&](const test::StubRequest &r) -> std::optional<test::StubAnswer> {
        return ok(xkbrAnswer(r.target == path + key.toLatin1() ? "8100554" : ""));
    };
    // ShopBase points at the same local server, with a trailing slash.
    const std::unique_ptr<Session> session =
        sessionFor(site, kKey, {}, "[Hosts]\r\nShopBase=" + site.base().toLatin1() + "/\r\n");
    QVERIFY(session);
    // Another product first, so the focus on 8100554 can only come from the key.
    QVERIFY(session->selectProduct(QStringLiteral("GRIF-25-80-PPV-A"), true).found);
    SearchFields typed;
    // The key is typed in lower case; the match on the upper-case target shows it is sent
    // upper-cased.
    typed.editId1 = key.toLower();
    QVERIFY(session->searchFromInput(typed));
    QCOMPARE(session->list().partNoOf(session->list().focusedId()), QStringLiteral("8100554"));
    QCOMPARE(site.requests.size(), 1);
    QCOMPARE(site.requests[0].method, QByteArray("GET"));
    QVERIFY(site.requests[0].header("User-Agent").startsWith("Partscope"));
    // The web site's request carries the user agent but no gateway key.
    QVERIFY(!site.requests[0].hasHeader("Authorization"));

    // A well-formed key the site does not know: the search fails and nothing is focused.
    typed.editId1 = productKey(QStringLiteral("0000000001"));
    QVERIFY(!session->searchFromInput(typed));
    QCOMPARE(session->list().focusedId(), -1);
}

// Order codes the catalogue does not know, typed with the live check on: the configuration
// service checks them and the search shows the product with the checked codes.
void TestOnlineServices::typedOrderCodesChecked()
{
    test::GatewayStub gateway;
    gateway.answers.insert("/products/config/cps/v1/CheckConsistency",
                           ok("{\"status\": \"TRUE\", \"itemsXML\": \"<Items><Item_Varnok><MatNo>8100554</MatNo>"
                              "<SAP_Configuration><OrderCode_01>RMKW-GF-10-10-P-A-CHK</OrderCode_01>"
                              "</SAP_Configuration></Item_Varnok></Items>\"}"));
    const std::unique_ptr<Session> session = sessionFor(gateway, kKey);
    QVERIFY(session);
    session->setSearchSettings({false, true});
    const LookupList &starts = session->workspace().tables().orderCodeStarts;
    QVERIFY(!starts.isEmpty());
    SearchFields typed;
    // The first two characters of a known start plus an invented rest, which the catalogue does
    // not hold.
    typed.editId1 = starts.at(0).left(2) + QStringLiteral("QQ-99-ZZZ-Q");
    QVERIFY(session->searchFromInput(typed));
    QCOMPARE(session->list().partNoOf(session->list().focusedId()), QStringLiteral("8100554"));
    // The search field shows the code from the check.
    QCOMPARE(session->workspace().fields().editId1, QStringLiteral("RMKW-GF-10-10-P-A-CHK"));
    QCOMPARE(gateway.requests.size(), 1);
    // The check request carries the code as typed.
    QVERIFY(
        gateway.requests[0].body.contains(QByteArray("<ORDERCODE_01>" + typed.editId1.toUtf8() + "</ORDERCODE_01>")));
}

void TestOnlineServices::bomAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("entries"); // "part number/type/quantity"; "none": not an answer
    // Five entities: a part number with spaces and quantity "2", one without part number, the same
    // part and type with the number 3, another type with "two", and one without quantity.
    const QByteArray entities = "\"bomEntities\": [{\"partNo\": \" 8100554 \", \"type\": \"T1\", \"quantity\": \"2\"},"
                                "{\"partNo\": \"\", \"type\": \"no part number\"},"
                                "{\"partNo\": \"8100554\", \"type\": \"T1\", \"quantity\": 3},"
                                "{\"partNo\": \"8100554\", \"type\": \"T2\", \"quantity\": \"two\"},"
                                "{\"partNo\": \"9999999\", \"type\": \"Seal kit\"}]";
    // Trimmed part numbers with equal types merge: T1 sums 2 and 3 to 5; the empty part number is
    // dropped, "two" counts 0 and a missing quantity 1.
    const QStringList merged{QStringLiteral("8100554/T1/5"), QStringLiteral("8100554/T2/0"),
                             QStringLiteral("9999999/Seal kit/1")};
    QTest::newRow("object") << QByteArray("{" + entities + "}") << merged;
    // An array is read through its first object; the trailing {} adds nothing.
    QTest::newRow("array of objects") << QByteArray("[{" + entities + "}, {}]") << merged;
    // An empty bomEntities list is an answer with no entries, unlike the empty array below.
    QTest::newRow("no entries") << QByteArray("{\"bomEntities\": []}") << QStringList();
    // An array without objects is no answer.
    QTest::newRow("empty array") << QByteArray("[]") << QStringList{QStringLiteral("none")};
    QTest::newRow("entities not a list") << QByteArray("{\"bomEntities\": {}}") << QStringList{QStringLiteral("none")};
    QTest::newRow("not JSON") << QByteArray("<html/>") << QStringList{QStringLiteral("none")};
}

void TestOnlineServices::bomAnswers()
{
    QFETCH(QByteArray, body);
    const std::optional<QList<BomEntry>> parsed = parseBomAnswer(body);
    QStringList entries;
    // nullopt becomes the single entry "none", so each row compares one list.
    if (!parsed) {
        entries.append(QStringLiteral("none"));
    } else {
        for (const BomEntry &e : *parsed) {
            entries.append(e.partNo + QLatin1Char('/') + e.type + QLatin1Char('/') + QString::number(e.quantity));
        }
    }
    QTEST(entries, "entries");
}

// A product whose spare parts go by order code: expanding it lists them first, its catalogue
// record where there is one, the service's words otherwise. The key goes as "x-apikey".
void TestOnlineServices::sparePartsUnderTheProduct()
{
    test::GatewayStub gateway;
    // Any target starting with the bom path gets this answer.
    gateway.prefixAnswers.append(
        {"/spc/spare-parts-catalogue-backend/v1/bom",
         ok("[{\"bomEntities\": [{\"partNo\": \"8100554\", \"type\": \"Piston\", \"quantity\": \"2\"},"
            "{\"partNo\": \"9999999\", \"type\": \"Seal kit\", \"designation\": \"Seals\", \"quantity\": \"1\"}]}]")});
    const std::unique_ptr<Session> session = sessionFor(gateway, kKey);
    QVERIFY(session);
    // Part numbers whose spare parts go by order code; the first one also in the product list is
    // used.
    const LookupList &byOrderCode = session->workspace().tables().idCodeToolPartNumbers;
    QString partNo;
    for (qsizetype i = 0; i < byOrderCode.count() && partNo.isEmpty(); ++i) {
        if (session->list().idByPartNo(byOrderCode.at(i)) >= 0) {
            partNo = byOrderCode.at(i);
        }
    }
    QVERIFY(!partNo.isEmpty());
    QVERIFY(session->selectProduct(partNo, true).found);
    // The code holds '/', a space and '#', which must be escaped in the query.
    session->setOrderCodes(QStringLiteral("ABC-1/2 #3"), QString());
    session->expandAccessories();
    const ProductList &list = session->list();
    const std::span<const int> children = list.children(list.focusedId());
    // A heading and at least the two service entries.
    QVERIFY(children.size() >= 3);
    // The heading child comes first, naming the typed order code followed by "[2]".
    QCOMPARE(list.typeCodeOf(children[0]), QStringLiteral("Spare parts ABC-1/2 #3 [2]"));
    // 8100554 is in the catalogue, so its record's designation is used, with the service's type as
    // type code.
    QCOMPARE(list.record(children[1]).designation, list.record(list.idByPartNo(QStringLiteral("8100554"))).designation);
    QCOMPARE(list.typeCodeOf(children[1]), QStringLiteral("Piston"));
    // The quantity lands in the packing-unit field.
    QCOMPARE(list.record(children[1]).packingUnit, QStringLiteral("2"));
    QCOMPARE(list.partNoOf(children[2]), QStringLiteral("9999999"));
    // 9999999 is not in the catalogue, so the service's designation shows.
    QCOMPARE(list.record(children[2]).designation, QStringLiteral("Seals"));
    QCOMPARE(gateway.requests.size(), 1);
    const test::StubRequest &asked = gateway.requests[0];
    QCOMPARE(asked.method, QByteArray("GET"));
    // '/' becomes %2F, the space %20 and '#' %23.
    QCOMPARE(asked.target, QByteArray("/spc/spare-parts-catalogue-backend/v1/bom?bomId=ABC-1%2F2%20%233"));
    QCOMPARE(asked.header("x-apikey"), kKey);
    QVERIFY(!asked.hasHeader("Authorization"));
    QVERIFY(asked.header("User-Agent").startsWith("Partscope"));

    // Two codes join with '|', escaped as %7C: "A-1|Z 2" becomes A-1%7CZ%202.
    QCOMPARE(bomPath(QStringLiteral("A-1"), QStringLiteral("Z 2")),
             QStringLiteral("/spc/spare-parts-catalogue-backend/v1/bom?bomId=A-1%7CZ%202"));

    // A product whose spare parts do not go by order code asks nothing.
    QVERIFY(session->selectProduct(QStringLiteral("8100554"), true).found);
    // The request count stays 1.
    session->expandAccessories();
    QCOMPARE(gateway.requests.size(), 1);
}

QTEST_GUILESS_MAIN(TestOnlineServices)
#include "test_online_services.moc"
