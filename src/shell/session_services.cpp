// The session's calls of the maker's online services.
#include "search/text_rules.h"
#include "services/order_ids.h"
#include "session.h"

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
        ServiceRequest call;
        call.path = kOrderIdToItemsPath;
        call.headers = {{"Content-type", "application/json"}};
        call.body = orderIdRequestBody(orderId.trimmed());
        const ServiceReply reply = m_client.sendAndWait(call);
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

std::variant<DeliveryDateRequest, QString>
Session::deliveryDateRequestForShownProduct(const std::optional<QString> &quantityText) const
{
    const int id = list().focusedId();
    if (id < 0 || list().isGroupHeader(id)) {
        return QString();
    }
    const ProductRecord r = list().record(id);
    const SearchFields &fields = m_workspace.fields();
    const LanguageContext &l = language();
    DeliveryDateRequest request;
    request.customerNumber = l.customerNumber;
    request.salesOrganisation = l.salesOrganisation;
    bool ok = false;
    request.customerNumber.toInt(&ok);
    if (request.customerNumber.isEmpty() || !ok) {
        return QStringLiteral("ERROR: Wrong Customer# ") + request.customerNumber;
    }
    DeliveryDateItem item;
    item.material = r.partNo;
    if (r.marker == QLatin1String("F")) {
        item.identCode1 = fields.editId1;
        item.identCode2 = fields.editId2Visible ? fields.editId2 : QString();
    } else if (r.marker == QLatin1String("X")) {
        item.identCode1 =
            completeWithLength(m_workspace.tables().xLengths, r.partNo, r.typeCode, fields.editX).value_or(r.typeCode);
        item.xLength = fields.editX.toInt();
    }
    const QString quantity = quantityText.value_or(m_detail.quantityText.value_or(QStringLiteral("1")));
    bool whole = false;
    item.quantity = quantity.trimmed().toInt(&whole);
    if (!whole) {
        return QStringLiteral("'%1' is not a valid integer value").arg(quantity);
    }
    request.items.append(item);
    return request;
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
    const std::variant<DeliveryDateRequest, QString> built = deliveryDateRequestForShownProduct();
    if (const QString *why = std::get_if<QString>(&built)) {
        if (!why->isEmpty()) {
            fail(*why);
        }
        return;
    }
    const DeliveryDateRequest &request = std::get<DeliveryDateRequest>(built);
    ServiceRequest call;
    call.path = kDeliveryDatePath;
    call.headers = {{"Content-type", "application/json"}};
    call.body = deliveryDateRequestBody(request);
    const QString partNo = request.items.front().material;
    services().send(call, [this, partNo](const ServiceReply &reply) {
        const std::variant<QString, QString> shown = deliveryDateTextOf(reply);
        if (shown.index() == 1) {
            fail(std::get<1>(shown));
            return;
        }
        m_deliveryAnswer = std::make_pair(partNo, std::get<0>(shown));
        refreshDetail();
    });
}

} // namespace partscope
