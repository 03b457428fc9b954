// The session's calls of the maker's online services.
#include "search/text_rules.h"
#include "services/configuration_check.h"
#include "services/order_ids.h"
#include "services/product_key.h"
#include "services/spare_parts_bom.h"
#include "session.h"
#include "shell/http_get.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkInformation>
#include <QSaveFile>
#include <QTimer>

namespace partscope {

namespace {

// The search's order-ID step over the gateway: the items XML of the order ID, read for part number,
// order codes and hub value. nullopt for a failing service (the search then stops asking).
class GatewayOrderIds final : public OrderIdResolver
{
public:
    // Holds only a reference to the session's gateway client, so that client must outlive this
    // resolver.
    explicit GatewayOrderIds(ServiceClient &client) : m_client(client) {}

    // Three outcomes: nullopt for an unanswered, non-200 or unreadable reply; an empty resolution
    // when the client is busy or the service reports no success; otherwise the part number and
    // codes read from the returned items XML. The call blocks in sendAndWait until the gateway
    // answers.
    std::optional<OrderIdResolution> ResolveOrderId(const QString &orderId) override
    {
        if (m_client.busy()) {
            return OrderIdResolution{}; // not now: nothing found, but the service has not failed
        }
        // The order ID is trimmed before it goes into the request body, so " 123 " and "123" ask
        // the same thing.
        const ServiceReply reply =
            m_client.sendAndWait(jsonRequest(kOrderIdToItemsPath, orderIdRequestBody(orderId.trimmed())));
        if (!reply.answered() || reply.status != 200) {
            return std::nullopt;
        }
        // The answer's result is read from its "ITEMSXML" field; the QString alternative of the
        // variant is a parse error and counts as a failing service, like a transport error.
        const std::variant<OrderIdAnswer, QString> answer = parseOrderIdAnswer(reply.body, QStringLiteral("ITEMSXML"));
        const OrderIdAnswer *read = std::get_if<OrderIdAnswer>(&answer);
        if (!read) {
            return std::nullopt;
        }
        // An answered call the service marks unsuccessful is "not found", not a failure, so the
        // search keeps using this step.
        return read->success ? readItemsXml(read->result) : OrderIdResolution{};
    }

private:
    ServiceClient &m_client;
};

// The search's check of typed order codes ("code1" or "code1<TAB>code2"): the configuration
// service's checked codes and part number, nothing when it finds the configuration invalid.
class GatewayOrderCodeCheck final : public LiveOrderCodeCheck
{
public:
    // The client agent is sent with every consistency check this object makes.
    GatewayOrderCodeCheck(ServiceClient &client, QString clientAgent)
        : m_client(client), m_clientAgent(std::move(clientAgent))
    {
    }

    // Every negative case, a busy client included, gives nullopt, so the caller cannot tell
    // "invalid" from "not asked".
    std::optional<Result> check(const QString &orderCodes) override
    {
        if (m_client.busy()) {
            return std::nullopt;
        }
        CallXml call;
        // section() splits at the first tab: "A\tB" gives "A" and "B", while "A" alone gives "A"
        // and an empty second code, because a missing section reads as empty.
        call.orderCode1 = orderCodes.section(QLatin1Char('\t'), 0, 0);
        call.orderCode2 = orderCodes.section(QLatin1Char('\t'), 1, 1);
        const ServiceReply reply = m_client.sendAndWait(
            jsonRequest(kCheckConsistencyPath, checkConsistencyBody(buildCallXml(call)), m_clientAgent));
        if (!reply.answered()) {
            return std::nullopt;
        }
        // The status goes to the parser instead of being checked here, so a non-200 reply comes
        // back as the error alternative and ends as nullopt below.
        const auto answer = parseCheckAnswer(reply.status, reply.statusText, reply.body);
        const ConfigurationAnswer *checked = std::get_if<ConfigurationAnswer>(&answer);
        if (!checked || !checked->success) {
            return std::nullopt;
        }
        // The check's result is read as items XML, the same form the order-ID service returns.
        const OrderIdResolution codes = readItemsXml(checked->result);
        if (codes.partNo.isEmpty()) {
            return std::nullopt; // nothing to show
        }
        return Result{codes.partNo, codes.orderCode1, codes.orderCode2};
    }

private:
    ServiceClient &m_client;
    QString m_clientAgent;
};

// The search's product-key step: the maker's web site names the product a device's key belongs
// to. The search waits for it, without user input, within the installation's time-out.
class WebProductKeys final : public ProductKeyLookup
{
public:
    // The time-out is clamped to at least one second: 0 or -5 gives 1000 ms, 30 gives 30000 ms.
    WebProductKeys(std::function<QString()> shopBase, QString clientAgent, int timeoutSeconds)
        : m_shopBase(std::move(shopBase)), m_clientAgent(std::move(clientAgent)),
          m_timeoutMs(std::max(1, timeoutSeconds) * 1000)
    {
    }

    std::optional<ProductKeyAnswer> lookup(const QString &productKey) override
    {
        // The body is capped at 4 MiB by cappedGet, together with the same time-out.
        constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
        // The shop base is fetched on each lookup, so a language change takes effect without
        // rebuilding this object.
        QNetworkReply *reply =
            cappedGet(m_network, QUrl(productKeyUrl(m_shopBase(), productKey)), m_clientAgent, m_timeoutMs, kMaxBytes);
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        // Both connections are made before the timer starts, so neither the deadline nor the
        // finish can be missed; abort ends the reply with an error, which emits finished and ends
        // the loop.
        QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        deadline.start(m_timeoutMs);
        // A reply that has already finished will not emit finished again, so entering the loop
        // then would wait forever.
        if (!reply->isFinished()) {
            // Other events keep running during the wait, so timers and network replies elsewhere
            // can fire here; only user input is held back.
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        // deleteLater, not delete: the reply is still read below and is freed only once control is
        // back in an event loop.
        reply->deleteLater();
        // A timed-out reply has been aborted and so carries an error; it lands here together with
        // network errors and any HTTP status other than 200.
        if (reply->error() != QNetworkReply::NoError ||
            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
            return std::nullopt;
        }
        return parseProductKeyAnswer(reply->readAll());
    }

private:
    // Called on every lookup, so it must stay valid as long as this object does.
    std::function<QString()> m_shopBase; // the site of the current language
    QString m_clientAgent;
    int m_timeoutMs;
    // A network manager of its own, separate from the gateway client, so this lookup never waits
    // for a busy gateway.
    QNetworkAccessManager m_network;
};

// Whether the computer is connected at all, where the system can tell; assumed so elsewhere.
bool internetReachable()
{
    // The backend is loaded once; later calls find the instance and skip loading.
    if (!QNetworkInformation::instance()) {
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    }
    const QNetworkInformation *information = QNetworkInformation::instance();
    // Only a definite Disconnected counts as offline: with no backend, or reachability Unknown,
    // the answer is true.
    return !information || information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

} // namespace

// Asks the gateway synchronously for the spare parts list of the focused product and builds a list
// group of it; any failed step gives nullopt, so the caller shows nothing.
std::optional<ProductList::ChildGroup> Session::sparePartsOfShown()
{
    const int id = list().focusedId();
    // A negative id, a group header, disabled services or a busy client end the call before any
    // request.
    if (id < 0 || list().isGroupHeader(id) || !services().enabled() || services().busy()) {
        return std::nullopt;
    }
    const QString partNo = list().partNoOf(id);
    // Only part numbers listed in the tool table are asked for, and only while the system does not
    // report the computer offline.
    if (!m_workspace.tables().idCodeToolPartNumbers.contains(partNo) || !internetReachable()) {
        return std::nullopt;
    }
    const SearchFields &fields = m_workspace.fields();
    ServiceRequest request;
    request.method = "GET";
    // The second code joins the path only while its field is visible; a hidden field counts as
    // empty.
    request.path = bomPath(fields.editId1, fields.editId2Visible ? fields.editId2 : QString());
    request.headers = {{"User-Agent", clientAgent().toUtf8()}};
    request.keyHeader = "x-apikey";
    const ServiceReply reply = services().sendAndWait(request);
    if (!reply.answered() || reply.status != 200) {
        return std::nullopt;
    }
    const std::optional<QList<BomEntry>> entries = parseBomAnswer(reply.body);
    // An empty list is treated like a failure, so no group with a zero count is shown.
    if (!entries || entries->isEmpty()) {
        return std::nullopt;
    }
    ProductList::ChildGroup group;
    // With editId1 "ABC" and three entries the heading is the spare-parts text, a space, then "ABC
    // [3]".
    group.heading = text(TextId::SpareParts) + QLatin1Char(' ') + fields.editId1 + QStringLiteral(" [") +
                    QString::number(entries->size()) + QLatin1Char(']');
    for (const BomEntry &entry : *entries) {
        ProductRecord row;
        // A part already in the list brings its whole record; otherwise the row has only part
        // number and designation. In both cases the BOM's type and quantity overwrite typeCode and
        // packingUnit.
        if (const int own = list().idByPartNo(entry.partNo); own >= 0) {
            row = list().record(own);
        } else {
            row.partNo = entry.partNo;
            row.designation = entry.designation;
        }
        row.typeCode = entry.type;
        row.packingUnit = QString::number(entry.quantity);
        group.records.push_back(std::move(row));
    }
    return group;
}

void Session::connectOnlineLookups()
{
    // The product-key lookup is always set up; the two gateway lookups are created only when
    // online features are on, and otherwise their pointers are left as they are.
    const InstallationSettings &installation = m_workspace.installation();
    // The product key is looked up on the web site, which needs no key of the gateway.
    m_productKeys =
        std::make_unique<WebProductKeys>([this] { return m_workspace.installation().shopBase(language().pack); },
                                         clientAgent(), installation.requestTimeoutSeconds());
    if (installation.onlineFeaturesEnabled()) {
        m_orderIds = std::make_unique<GatewayOrderIds>(services());
        m_orderCodeCheck = std::make_unique<GatewayOrderCodeCheck>(services(), clientAgent());
    }
    // The search gets raw pointers while the session keeps ownership; a null pointer there stands
    // for a lookup that is not set up.
    m_workspace.search().setOnlineLookups(m_orderIds.get(), m_productKeys.get(), m_orderCodeCheck.get());
}

// The client is built on first use from the installation settings of that moment and kept; later
// changes to the gateway URL, key or time-out do not reach an existing client.
ServiceClient &Session::services()
{
    if (!m_services) {
        const InstallationSettings &installation = m_workspace.installation();
        m_services = std::make_unique<ServiceClient>(installation.apiGatewayBaseUrl(), installation.apiGatewayKey(),
                                                     installation.requestTimeoutSeconds(), this);
    }
    return *m_services;
}

// The order codes the services get with a product: a configurable one's search fields, a
// length-variable one's type code with its length; none for others.
Session::IdentCodes Session::identCodesOf(const ProductRecord &r) const
{
    const SearchFields &fields = m_workspace.fields();
    IdentCodes codes;
    // Marker "F" takes both search fields, the second only while visible; marker "X" takes the
    // type code completed with the typed length.
    if (r.marker == QLatin1String("F")) {
        codes.code1 = fields.editId1;
        codes.code2 = fields.editId2Visible ? fields.editId2 : QString();
    } else if (r.marker == QLatin1String("X")) {
        // When the length table gives no completion, the plain type code is used.
        codes.code1 =
            completeWithLength(m_workspace.tables().xLengths, r.partNo, r.typeCode, fields.editX).value_or(r.typeCode);
        // toInt gives 0 for empty or non-numeric text, and shownDeliveryQuery treats 0 as "no
        // length".
        codes.xLength = fields.editX.toInt();
    }
    return codes;
}

std::optional<DeliveryQuery> Session::shownDeliveryQuery(const std::optional<QString> &quantity) const
{
    const int id = list().focusedId();
    if (id < 0 || list().isGroupHeader(id)) {
        return std::nullopt;
    }
    const ProductRecord r = list().record(id);
    const IdentCodes codes = identCodesOf(r);
    DeliveryQuery query;
    // The quantity comes from the argument first, then the detail's quantity text, then "1": with
    // neither given, "1" is asked for.
    query.quantityText = quantity.value_or(m_detail.quantityText.value_or(QStringLiteral("1")));
    query.partNo = r.partNo;
    query.identCode1 = codes.code1;
    query.identCode2 = codes.code2;
    // A length of 0 becomes empty text, not "0".
    query.xLengthText = codes.xLength ? QString::number(codes.xLength) : QString();
    return query;
}

// Gathers customer number and sales organisation from the current language, plus the staff mode
// and the staff customer choice, for price and delivery planning.
PriceCustomer Session::priceCustomer() const
{
    PriceCustomer c;
    c.customerNumber = language().customerNumber;
    c.salesOrganisation = language().salesOrganisation;
    c.staffMode = m_workspace.staffMode();
    c.customerBoxShown = m_staffCustomer.customerBoxShown;
    c.customerText = m_customerText;
    c.country = m_staffCustomer.country;
    return c;
}

namespace {

// Country → sales organisation from every pack, the first pack of a country counting.
CountrySalesOrganisations countrySalesOrganisations(const LanguagePacks &packs)
{
    CountrySalesOrganisations table;
    for (int pack = 0; pack < LanguagePacks::kPackCount; ++pack) {
        // Each pack adds its locale text with its sales organisation text.
        table.add(packs.text(pack, TextId::Locale), packs.text(pack, TextId::SalesOrganisation));
    }
    return table;
}

} // namespace

// Returns false only when the client is busy; in every other case done is called later, exactly
// once, with text (index 0) or an error (index 1).
bool Session::fetchDeliveryText(const DeliveryQuery &query, std::function<void(const ServiceText &)> done)
{
    if (services().busy()) {
        return false;
    }
    // The plan can settle the answer or an error without any request; only otherwise are requests
    // sent.
    const DeliveryPlan plan = planDeliveryText(query, priceCustomer(), countrySalesOrganisations(packs()));
    if (plan.answer || !plan.error.isEmpty()) {
        const ServiceText result = plan.answer ? ServiceText(std::in_place_index<0>, *plan.answer)
                                               : ServiceText(std::in_place_index<1>, plan.error);
        // Deferred with a zero timer so done never runs before this function has returned, just as
        // on the request paths.
        QTimer::singleShot(0, this, [done, result] { done(result); });
        return true;
    }
    // askDate copies plan and done, since it runs from a reply callback after this call has ended.
    const auto askDate = [this, done, plan](const QString &priceText) {
        services().send(jsonRequest(kDeliveryDatePath, deliveryDateRequestBody(plan.delivery)),
                        [this, done, priceText](const ServiceReply &reply) {
                            if (!reply.answered()) {
                                done(ServiceText(std::in_place_index<1>, reply.transportError));
                                return;
                            }
                            if (reply.status != 200) {
                                done(ServiceText(std::in_place_index<1>,
                                                 statusErrorMessage(QStringLiteral("Error retrieving delivery date: "),
                                                                    reply.status, reply.statusText)));
                                return;
                            }
                            const std::variant<DeliveryDateResponse, QString> parsed =
                                parseDeliveryDateResponse(reply.body);
                            if (const QString *error = std::get_if<QString>(&parsed)) {
                                done(ServiceText(std::in_place_index<1>, *error));
                                return;
                            }
                            // The first item of the parsed response is shown, together with the
                            // price text when one was asked for.
                            done(ServiceText(std::in_place_index<0>,
                                             deliveryDateDisplay(std::get<DeliveryDateResponse>(parsed).items.front(),
                                                                 priceText, text(TextId::OnRequest),
                                                                 m_workspace.staffMode(), QLocale::system())));
                        });
    };
    // Without a price to ask for, the date is asked for straight away with empty price text.
    if (!plan.price) {
        askDate(QString());
        return true;
    }
    // The price is asked first; a price error ends the chain through done, otherwise its text is
    // handed on to the date request.
    services().send(jsonRequest(pricePath(*plan.price), priceRequestBody(*plan.price)),
                    [this, done, askDate](const ServiceReply &reply) {
                        const ServiceText price = priceTextOf(reply);
                        if (price.index() == 1) {
                            done(price);
                            return;
                        }
                        askDate(std::get<0>(price));
                    });
    return true;
}

void Session::requestDeliveryDate()
{
    // Nothing focused, or a group header, gives no query, and nothing is asked.
    const std::optional<DeliveryQuery> query = shownDeliveryQuery();
    if (!query) {
        return;
    }
    const QString partNo = query->partNo;
    // The part number is copied now, so the answer is stored with the product it was asked for,
    // even if the focus moves meanwhile. A busy client makes fetchDeliveryText return false, and
    // nothing happens.
    fetchDeliveryText(*query, [this, partNo](const ServiceText &shown) {
        if (shown.index() == 1) {
            fail(std::get<1>(shown));
            return;
        }
        m_deliveryAnswer = std::make_pair(partNo, std::get<0>(shown));
        refreshDetail();
    });
}

// Returns the price request for the focused product, an empty string when nothing usable is
// focused, or a message when the customer cannot be resolved: customer text "123" gives "ERROR:
// Wrong Customer# 123".
std::variant<ServiceRequest, QString> Session::priceCall(const QString &customerText, const QString &countryField) const
{
    const std::optional<DeliveryQuery> query = shownDeliveryQuery();
    if (!query) {
        return QString();
    }
    const std::optional<PriceRequest> request =
        priceRequestFor(*query, chosenCustomer(customerText, countryField, countrySalesOrganisations(packs())));
    if (!request) {
        return QStringLiteral("ERROR: Wrong Customer# ") + customerText;
    }
    return jsonRequest(pricePath(*request), priceRequestBody(*request));
}

// Turns a price reply into display text (index 0) or an error message (index 1) for transport
// errors, non-200 statuses and unreadable bodies; the text comes from the first answer in the
// list.
Session::ServiceText Session::priceTextOf(const ServiceReply &reply) const
{
    if (!reply.answered()) {
        return ServiceText(std::in_place_index<1>, reply.transportError);
    }
    if (reply.status != 200) {
        return ServiceText(std::in_place_index<1>, statusErrorMessage(QStringLiteral("Error retrieving price: "),
                                                                      reply.status, reply.statusText));
    }
    const std::variant<QList<PriceAnswer>, QString> parsed = parsePriceResponse(reply.body);
    if (const QString *error = std::get_if<QString>(&parsed)) {
        return ServiceText(std::in_place_index<1>, *error);
    }
    return ServiceText(std::in_place_index<0>, partscope::priceTextOf(std::get<QList<PriceAnswer>>(parsed).front(),
                                                                      text(TextId::OnRequest), QLocale::system()));
}

void Session::setStaffIdentity(const QString &userName, const QString &computerName)
{
    m_userName = userName;
    m_computerName = computerName;
}

QStringList Session::customerEntries() const
{
    // The customer list is offered only while the customer box is shown.
    return m_staffCustomer.customerBoxShown ? m_workspace.extensions().customers : QStringList();
}

void Session::setOrderCodes(const QString &code1, const QString &code2)
{
    SearchFields &fields = m_workspace.fields();
    fields.editId1 = code1;
    fields.editId2 = code2;
    // Visibility of the second field only grows: a non-empty code2 shows it, and an empty one
    // never hides it.
    fields.editId2Visible = fields.editId2Visible || !code2.isEmpty();
    m_configuration.reset(); // other codes are not verified yet
    refreshDetail();
}

// Checks the order codes of a focused "F" or "X" product with the configuration service; the
// verdict, the adopted codes and the order ID then arrive through replies.
void Session::checkConfiguration()
{
    const int id = list().focusedId();
    if (id < 0 || list().isGroupHeader(id)) {
        return;
    }
    const ProductRecord r = list().record(id);
    if (r.marker != QLatin1String("F") && r.marker != QLatin1String("X")) {
        return;
    }
    const SearchFields &fields = m_workspace.fields();
    ConfigurationChange change;
    change.oldPartNo = r.partNo;
    if (r.marker == QLatin1String("X")) {
        // For "X" the code to check is the type code completed with the length, falling back to
        // the plain type code.
        change.oldCode1 =
            completeWithLength(m_workspace.tables().xLengths, r.partNo, r.typeCode, fields.editX).value_or(r.typeCode);
    } else {
        change.oldCode1 = fields.editId1.trimmed();
        change.oldCode2 = fields.editId2Visible ? fields.editId2.trimmed() : QString();
    }
    // Each verdict replaces the stored one and redraws the detail.
    const auto verdict = [this](const QString &partNo, DetailView::ConfigurationState state, const QString &orderId) {
        m_configuration = ConfigurationVerdict{partNo, state, orderId};
        refreshDetail();
    };
    // Nothing to check: the plain type code, or a number where an order code belongs.
    bool number = false;
    // A code made only of digits, such as "12345", sets number and so counts as invalid without
    // asking the service.
    change.oldCode1.toLongLong(&number);
    if (change.oldCode1.isEmpty() || change.oldCode1 == r.typeCode || number) {
        verdict(r.partNo, DetailView::ConfigurationState::Invalid, QStringLiteral("X"));
        return;
    }
    CallXml call;
    call.orderCode1 = change.oldCode1;
    call.orderCode2 = change.oldCode2;
    services().send(jsonRequest(kCheckConsistencyPath, checkConsistencyBody(buildCallXml(call)), clientAgent()),
                    [this, change, verdict](const ServiceReply &reply) mutable {
                        if (!reply.answered()) {
                            fail(reply.transportError);
                            return;
                        }
                        const auto answer = parseCheckAnswer(reply.status, reply.statusText, reply.body);
                        if (const QString *error = std::get_if<QString>(&answer)) {
                            fail(*error);
                            return;
                        }
                        const ConfigurationAnswer &checked = std::get<ConfigurationAnswer>(answer);
                        // A configuration the service rejects becomes an Invalid verdict for the
                        // old part number, not an error message.
                        if (!checked.success) {
                            verdict(change.oldPartNo, DetailView::ConfigurationState::Invalid, QStringLiteral("X"));
                            return;
                        }
                        const OrderIdResolution codes = readItemsXml(checked.result);
                        // When the service names no part number, the old one is kept.
                        change.newPartNo = codes.partNo.isEmpty() ? change.oldPartNo : codes.partNo;
                        change.newCode1 = codes.orderCode1;
                        change.newCode2 = codes.orderCode2;
                        if (change.partNoChanged()) {
                            // When the checked configuration belongs to another part number, that
                            // product is selected before the fields are rewritten.
                            selectProduct(change.newPartNo, true);
                        }
                        SearchFields &f = m_workspace.fields();
                        f.editId1 = change.newCode1;
                        f.editId2 = change.newCode2;
                        f.editId2Visible = f.editId2Visible || !change.newCode2.isEmpty();
                        // The verdict for the new part number is stored before askOrderIdFor is
                        // called, so its reply matches m_configuration and can fill in the order
                        // ID.
                        verdict(change.newPartNo, DetailView::ConfigurationState::Ok, QString());
                        if (change.changed()) {
                            Q_EMIT configurationChanged(change);
                        }
                        askOrderIdFor(checked.result, change.newPartNo);
                    });
}

// The order ID of a checked configuration, for its label ("X" when the service gives none).
void Session::askOrderIdFor(const QString &itemsXml, const QString &partNo)
{
    // The JSON body is built by hand; the items XML goes through escapeJsonText so quotes and
    // control characters in it keep the body valid.
    const QByteArray body =
        (QStringLiteral("{\"ITEMSXML\":\"") + escapeJsonText(itemsXml) + QStringLiteral("\"}")).toUtf8();
    services().send(jsonRequest(kItemsToOrderIdPath, body), [this, partNo](const ServiceReply &reply) {
        // Any failure, or an empty or unsuccessful result, leaves the label at "X".
        QString orderId = QStringLiteral("X");
        if (reply.answered() && reply.status == 200) {
            const auto answer = parseOrderIdAnswer(reply.body, QStringLiteral("OID"));
            if (const OrderIdAnswer *read = std::get_if<OrderIdAnswer>(&answer);
                read && read->success && !read->result.trimmed().isEmpty()) {
                orderId = read->result.trimmed();
            }
        }
        // A reply is applied only while the stored verdict is still for this part number; after
        // setOrderCodes reset it, or after a check of another product, the reply is dropped.
        if (m_configuration && m_configuration->partNo == partNo) {
            m_configuration->orderId = orderId;
            refreshDetail();
        }
    });
}

// Asks the service for an overview or a datasheet PDF of the focused product's configuration, then
// saves it in the document folder and reports its path through documentReady.
void Session::requestConfigurationDocument(bool overview)
{
    const int id = list().focusedId();
    if (id < 0 || list().isGroupHeader(id)) {
        return;
    }
    const QString partNo = list().partNoOf(id);
    const SearchFields &fields = m_workspace.fields();
    const QString code2 = fields.editId2Visible ? fields.editId2 : QString();
    CallXml call;
    call.typeFinding = false;
    call.headMaterialNumber = partNo;
    call.orderCode1 = fields.editId1;
    call.orderCode2 = code2;
    call.guiLanguage = siteLanguage(language().locale);
    call.country = siteCountry(language().locale);
    // The file name is built from the trimmed codes, while the request carries the fields as
    // typed.
    const QString name = configurationDocumentFileName(partNo, fields.editId1.trimmed(), code2.trimmed(), !overview,
                                                       text(TextId::Datasheet));
    const QByteArray body = configurationDocumentBody(buildCallXml(call), call.guiLanguage, call.country);
    services().send(
        jsonRequest(overview ? kCreateOverviewPath : kCreateDatasheetPath, body, clientAgent()),
        [this, name](const ServiceReply &reply) {
            if (!reply.answered()) {
                fail(reply.transportError);
                return;
            }
            const auto answer = parseDocumentAnswer(reply.status, reply.statusText, reply.body);
            if (const QString *error = std::get_if<QString>(&answer)) {
                fail(*error);
                return;
            }
            const ConfigurationAnswer &document = std::get<ConfigurationAnswer>(answer);
            // Only a PDF, decoded strictly, is written and opened.
            const auto decoded =
                QByteArray::fromBase64Encoding(document.result.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!document.success || !decoded || !decoded.decoded.startsWith("%PDF")) {
                fail(QStringLiteral("Datasheet not implemented, invalid configuration, or server not reachable"));
                return;
            }
            QString path;
            // If the folder cannot be made, nothing is written and documentReady gets an empty
            // path.
            if (QDir().mkpath(documentFolder())) {
                path = QDir(documentFolder()).filePath(name);
                // QSaveFile writes to a temporary file and replaces the target only on commit, so
                // a failed write leaves no partial PDF under the name.
                QSaveFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(decoded.decoded) != decoded.decoded.size() ||
                    !file.commit()) {
                    fail(QStringLiteral("Error saving configuration PDF: ") + file.errorString());
                    return;
                }
            }
            Q_EMIT documentReady(path);
        });
}

} // namespace partscope
