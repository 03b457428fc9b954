// The answers of the maker's services, as the gateway or anyone between sends them, and the file
// server's folder pages: every parser must give a result or its error message.
#include "output/archive_versions.h"
#include "services/configuration_check.h"
#include "services/delivery_and_price.h"
#include "services/order_ids.h"
#include "services/product_key.h"
#include "services/spare_parts_bom.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace partscope;
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    (void)parseDeliveryDateResponse(body);
    (void)parsePriceResponse(body);
    (void)parseOrderIdAnswer(body, QStringLiteral("ITEMSXML"));
    (void)parseOrderIdAnswer(body, QStringLiteral("OID"));
    for (const int status : {200, 400, 500}) {
        (void)parseCheckAnswer(status, QStringLiteral("OK"), body);
        (void)parseDocumentAnswer(status, QStringLiteral("Bad Request"), body);
    }
    (void)readItemsXml(QString::fromUtf8(body));
    (void)parseProductKeyAnswer(body);
    (void)parseBomAnswer(body);
    (void)onlineVersionDate(QString::fromUtf8(body), QStringLiteral("Pictures.PIC"));
    return 0;
}
