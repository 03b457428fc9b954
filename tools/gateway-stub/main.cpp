// partscope-gateway-stub [--port N] [--settings FILE]
// A stand-in for the maker's API gateway on 127.0.0.1 that answers the delivery-date and price
// services with plausible dates, resolves every order ID ("C" and 4 to 12 digits) to 8100554, and
// prints every request it gets. With --settings it
// writes an installation-settings file that points Partscope at it (copy it beside the program as
// Partscope.ini, or give it to partscope-cli --installation).
#include "support/gateway_stub.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

constexpr char kKey[] = "STANDIN0GATEWAY0KEY0000000000000";

QByteArray deliveryAnswer()
{
    const QByteArray date = QDate::currentDate().addDays(3).toString(Qt::ISODate).toLatin1();
    return "{\"ITEMS\": [{\"MATERIAL\": \"\", \"IDENTCODE1\": \"\", \"IDENTCODE2\": \"\", \"SAP_DLV_DATE\": \"" + date +
           "\", \"SAP_DLV_PLANT\": \"STAND-IN\", \"SAP_MESSAGE\": \"\", \"REQ_QTY\": 1, \"SAP_RETCODE\": 0,"
           " \"XLENGTH\": \"\"}], \"SAP_RETURN_MESSAGES\": []}";
}

// Every customer pays 12.50 EUR for everything.
QByteArray priceAnswer()
{
    return "{\"GetNetPriceResponse\": {\"materials\": {\"item\": {\"material\": \"\", \"icode1\": \"\","
           " \"icode2\": \"\", \"currency\": \"EUR\", \"pricedate\": \"\", \"unit\": \"ST\", \"messages\": \"\","
           " \"net\": 12.5, \"quantity\": 1}}}}";
}

// Every order ID names the same configuration: 8100554 with its type code as order code.
QByteArray orderIdAnswer()
{
    return "{\"STATUS\": \"TRUE\", \"ITEMSXML\": \"<Items><Item_Varnok><MatNo>8100554</MatNo><SAP_Configuration>"
           "<OrderCode_01>RMKW-GF-10-10-P-A</OrderCode_01><OrderCode_02></OrderCode_02></SAP_Configuration>"
           "</Item_Varnok></Items>\"}";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A stand-in for the maker's API gateway on 127.0.0.1."));
    parser.addHelpOption();
    parser.addOptions(
        {{QStringLiteral("port"), QStringLiteral("Port to listen on (default 8099)."), QStringLiteral("N"),
          QStringLiteral("8099")},
         {QStringLiteral("settings"), QStringLiteral("Write an installation-settings file pointing at this gateway."),
          QStringLiteral("FILE")}});
    parser.process(app);

    partscope::test::GatewayStub gateway(static_cast<quint16>(parser.value(QStringLiteral("port")).toUInt()));
    if (!gateway.listening()) {
        std::fprintf(stderr, "partscope-gateway-stub: cannot listen on port %s\n",
                     qPrintable(parser.value(QStringLiteral("port"))));
        return 1;
    }
    gateway.answers.insert("/sales/sales-document/v1/order_simulate", {200, "OK", deliveryAnswer(), {}, {}, 0});
    gateway.answers.insert("/products/config/orderid/v2/XML4OID", {200, "OK", orderIdAnswer(), {}, {}, 0});
    gateway.prefixAnswers.append({"/sales/prices/v2/products/", {200, "OK", priceAnswer(), {}, {}, 0}});
    if (parser.isSet(QStringLiteral("settings"))) {
        QSaveFile file(parser.value(QStringLiteral("settings")));
        const QByteArray ini = "[Services]\r\nApiGatewayBaseUrl=" + gateway.base().toLatin1() +
                               "\r\nApiGatewayKey=" + kKey + "\r\nRequestTimeoutSeconds=10\r\n";
        if (!file.open(QIODevice::WriteOnly) || file.write(ini) != ini.size() || !file.commit()) {
            std::fprintf(stderr, "partscope-gateway-stub: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    std::printf("partscope-gateway-stub: listening on %s (key %s)\n", qPrintable(gateway.base()), kKey);
    std::fflush(stdout);
    // Every request as it came, for whoever watches.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] {});
    QTimer log;
    qsizetype shown = 0;
    QObject::connect(&log, &QTimer::timeout, [&gateway, &shown] {
        for (; shown < gateway.requests.size(); ++shown) {
            const partscope::test::StubRequest &r = gateway.requests[shown];
            std::printf("%s %s\n%s\n", r.method.constData(), r.target.constData(), r.body.constData());
            std::fflush(stdout);
        }
    });
    log.start(200);
    return QCoreApplication::exec();
}
