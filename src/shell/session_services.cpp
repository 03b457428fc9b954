// The session's calls of the maker's online services.
#include "search/text_rules.h"
#include "services/configuration_check.h"
#include "services/order_ids.h"
#include "session.h"

#include <QDir>
#include <QSaveFile>

namespace partscope {

namespace {

// The search's order-ID step over the gateway: the items XML of the order ID, read for part number,
// order codes and hub value. nullopt for a failing service (the search then stops asking).
class GatewayOrderIds final : public OrderIdResolver
{
public:
    explicit GatewayOrderIds(ServiceClient &client) : m_client(client) {}

    std::optional<OrderIdResolution> ResolveOrderId(const QString &orderId) override
    {
        if (m_client.busy()) {
            return OrderIdResolution{}; // not now: nothing found, but the service has not failed
        }
        const ServiceReply reply =
            m_client.sendAndWait(jsonRequest(kOrderIdToItemsPath, orderIdRequestBody(orderId.trimmed())));
        if (!reply.answered() || reply.status != 200) {
            return std::nullopt;
        }
        const std::variant<OrderIdAnswer, QString> answer = parseOrderIdAnswer(reply.body, QStringLiteral("ITEMSXML"));
        const OrderIdAnswer *read = std::get_if<OrderIdAnswer>(&answer);
        if (!read) {
            return std::nullopt;
        }
        return read->success ? readItemsXml(read->result) : OrderIdResolution{};
    }

private:
    ServiceClient &m_client;
};

} // namespace

void Session::connectOnlineLookups()
{
    if (!m_workspace.installation().onlineFeaturesEnabled()) {
        return;
    }
    m_orderIds = std::make_unique<GatewayOrderIds>(services());
    m_workspace.search().setOnlineLookups(m_orderIds.get(), nullptr, nullptr);
}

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
    if (r.marker == QLatin1String("F")) {
        codes.code1 = fields.editId1;
        codes.code2 = fields.editId2Visible ? fields.editId2 : QString();
    } else if (r.marker == QLatin1String("X")) {
        codes.code1 =
            completeWithLength(m_workspace.tables().xLengths, r.partNo, r.typeCode, fields.editX).value_or(r.typeCode);
        codes.xLength = fields.editX.toInt();
    }
    return codes;
}

std::variant<ServiceRequest, QString> Session::deliveryDateCall(const std::optional<QString> &quantityText) const
{
    const int id = list().focusedId();
    if (id < 0 || list().isGroupHeader(id)) {
        return QString();
    }
    const ProductRecord r = list().record(id);
    const LanguageContext &l = language();
    DeliveryDateRequest request;
    request.customerNumber = l.customerNumber;
    request.salesOrganisation = l.salesOrganisation;
    bool ok = false;
    request.customerNumber.toInt(&ok);
    if (request.customerNumber.isEmpty() || !ok) {
        return QStringLiteral("ERROR: Wrong Customer# ") + request.customerNumber;
    }
    const IdentCodes codes = identCodesOf(r);
    DeliveryDateItem item;
    item.material = r.partNo;
    item.identCode1 = codes.code1;
    item.identCode2 = codes.code2;
    item.xLength = codes.xLength;
    const QString quantity = quantityText.value_or(m_detail.quantityText.value_or(QStringLiteral("1")));
    bool whole = false;
    item.quantity = quantity.trimmed().toInt(&whole);
    if (!whole) {
        return QStringLiteral("'%1' is not a valid integer value").arg(quantity);
    }
    request.items.append(item);
    return jsonRequest(kDeliveryDatePath, deliveryDateRequestBody(request));
}

std::variant<QString, QString> Session::deliveryDateTextOf(const ServiceReply &reply) const
{
    if (!reply.answered()) {
        return std::variant<QString, QString>(std::in_place_index<1>, reply.transportError);
    }
    if (reply.status != 200) {
        return std::variant<QString, QString>(
            std::in_place_index<1>,
            statusErrorMessage(QStringLiteral("Error retrieving delivery date: "), reply.status, reply.statusText));
    }
    const std::variant<DeliveryDateResponse, QString> parsed = parseDeliveryDateResponse(reply.body);
    if (const QString *error = std::get_if<QString>(&parsed)) {
        return std::variant<QString, QString>(std::in_place_index<1>, *error);
    }
    const DeliveryDateResponse &response = std::get<DeliveryDateResponse>(parsed);
    return std::variant<QString, QString>(
        std::in_place_index<0>, deliveryDateDisplay(response.items.front(), QString(), text(TextId::OnRequest),
                                                    m_workspace.staffMode(), QLocale::system()));
}

void Session::requestDeliveryDate()
{
    const std::variant<ServiceRequest, QString> call = deliveryDateCall();
    if (const QString *why = std::get_if<QString>(&call)) {
        if (!why->isEmpty()) {
            fail(*why);
        }
        return;
    }
    const QString partNo = list().partNoOf(list().focusedId());
    services().send(std::get<ServiceRequest>(call), [this, partNo](const ServiceReply &reply) {
        const std::variant<QString, QString> shown = deliveryDateTextOf(reply);
        if (shown.index() == 1) {
            fail(std::get<1>(shown));
            return;
        }
        m_deliveryAnswer = std::make_pair(partNo, std::get<0>(shown));
        refreshDetail();
    });
}

std::variant<ServiceRequest, QString> Session::priceCall(const QString &customerText, const QString &countryField) const
{
    const int id = list().focusedId();
    if (id < 0 || list().isGroupHeader(id)) {
        return QString();
    }
    // Country → sales organisation from every pack, the first pack of a country counting.
    CountrySalesOrganisations table;
    for (int pack = 0; pack < LanguagePacks::kPackCount; ++pack) {
        table.add(packs().text(pack, TextId::Locale), packs().text(pack, TextId::SalesOrganisation));
    }
    const ChosenCustomer customer = chosenCustomer(customerText, countryField, table);
    if (customer.customerNumber.isEmpty()) {
        return QStringLiteral("ERROR: Wrong Customer# ") + customerText;
    }
    const IdentCodes codes = identCodesOf(list().record(id));
    PriceRequest request{customer.customerNumber, customer.salesOrganisation, QStringLiteral("EN"), {}};
    const QString quantity = m_detail.quantityText.value_or(QStringLiteral("1"));
    request.items.append({list().partNoOf(id), codes.code1, codes.code2, quantity.trimmed().toInt()});
    return jsonRequest(pricePath(request), priceRequestBody(request));
}

std::variant<QString, QString> Session::priceTextOf(const ServiceReply &reply) const
{
    using Result = std::variant<QString, QString>;
    if (!reply.answered()) {
        return Result(std::in_place_index<1>, reply.transportError);
    }
    if (reply.status != 200) {
        return Result(std::in_place_index<1>,
                      statusErrorMessage(QStringLiteral("Error retrieving price: "), reply.status, reply.statusText));
    }
    const std::variant<QList<PriceAnswer>, QString> parsed = parsePriceResponse(reply.body);
    if (const QString *error = std::get_if<QString>(&parsed)) {
        return Result(std::in_place_index<1>, *error);
    }
    const PriceAnswer &first = std::get<QList<PriceAnswer>>(parsed).front();
    if (first.net == 0) {
        return Result(std::in_place_index<0>, text(TextId::OnRequest));
    }
    return Result(std::in_place_index<0>, formatPrice(first.net, first.currency, QLocale::system()));
}

void Session::setOrderCodes(const QString &code1, const QString &code2)
{
    SearchFields &fields = m_workspace.fields();
    fields.editId1 = code1;
    fields.editId2 = code2;
    fields.editId2Visible = fields.editId2Visible || !code2.isEmpty();
    m_configuration.reset(); // other codes are not verified yet
    refreshDetail();
}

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
        change.oldCode1 =
            completeWithLength(m_workspace.tables().xLengths, r.partNo, r.typeCode, fields.editX).value_or(r.typeCode);
    } else {
        change.oldCode1 = fields.editId1.trimmed();
        change.oldCode2 = fields.editId2Visible ? fields.editId2.trimmed() : QString();
    }
    const auto verdict = [this](const QString &partNo, DetailView::ConfigurationState state, const QString &orderId) {
        m_configuration = ConfigurationVerdict{partNo, state, orderId};
        refreshDetail();
    };
    // Nothing to check: the plain type code, or a number where an order code belongs.
    bool number = false;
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
                        if (!checked.success) {
                            verdict(change.oldPartNo, DetailView::ConfigurationState::Invalid, QStringLiteral("X"));
                            return;
                        }
                        const OrderIdResolution codes = readItemsXml(checked.result);
                        change.newPartNo = codes.partNo.isEmpty() ? change.oldPartNo : codes.partNo;
                        change.newCode1 = codes.orderCode1;
                        change.newCode2 = codes.orderCode2;
                        if (change.partNoChanged()) {
                            selectProduct(change.newPartNo, true);
                        }
                        SearchFields &f = m_workspace.fields();
                        f.editId1 = change.newCode1;
                        f.editId2 = change.newCode2;
                        f.editId2Visible = f.editId2Visible || !change.newCode2.isEmpty();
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
    const QByteArray body =
        (QStringLiteral("{\"ITEMSXML\":\"") + escapeJsonText(itemsXml) + QStringLiteral("\"}")).toUtf8();
    services().send(jsonRequest(kItemsToOrderIdPath, body), [this, partNo](const ServiceReply &reply) {
        QString orderId = QStringLiteral("X");
        if (reply.answered() && reply.status == 200) {
            const auto answer = parseOrderIdAnswer(reply.body, QStringLiteral("OID"));
            if (const OrderIdAnswer *read = std::get_if<OrderIdAnswer>(&answer);
                read && read->success && !read->result.trimmed().isEmpty()) {
                orderId = read->result.trimmed();
            }
        }
        if (m_configuration && m_configuration->partNo == partNo) {
            m_configuration->orderId = orderId;
            refreshDetail();
        }
    });
}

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
            if (QDir().mkpath(documentFolder())) {
                path = QDir(documentFolder()).filePath(name);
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
