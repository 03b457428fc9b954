// partscope-gateway-stub [--port N] [--settings FILE [--shop]]
// A stand-in for the maker's API gateway on 127.0.0.1 that answers the delivery-date and price
// services with plausible dates, resolves every order ID ("C" and 4 to 12 digits) to 8100554, gives
// a configuration an order ID drawn from its request, accepts every order code of three fields or
// more as checked, answers datasheets and overviews with a one-page PDF, and resolves every product
// key on the web site's lookup path to 8100554. It prints every request it gets. With --settings it
// writes an installation-settings file that points Partscope at it (copy it beside the program as
// Partscope.ini, or give it to partscope-cli --installation); with --shop as well, the file sends
// the web site's lookups here too, and with them its links and pictures.
#include "support/gateway_stub.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>
#include <QXmlStreamReader>

#include <cstdio>
#include <optional>
#include <utility>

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

// Every product key names 8100554, which the search then finds by its part number.
QByteArray productKeyAnswer()
{
    return "<xKBR:Document xmlns:xKBR=\"urn:xkbr\"><xKBR:ApplicationParameter><xKBRDocument>"
           "<Main_InputProductKey Value=\"8100554\"/><Main_Input2ProductKey Value=\"\"/>"
           "<xKBRDataset Name=\"Parts\"><DATAPACKET><ROWDATA><ROW PARTNO_=\"8100554\"/></ROWDATA></DATAPACKET>"
           "</xKBRDataset></xKBRDocument></xKBR:ApplicationParameter></xKBR:Document>";
}

using partscope::test::StubAnswer;
using partscope::test::StubRequest;

StubAnswer jsonAnswer(const QJsonObject &object)
{
    return {200, "OK", QJsonDocument(object).toJson(QJsonDocument::Compact), {}, {}, 0};
}

// Partscope escapes an apostrophe in its bodies as \', which JSON does not know; the stand-in takes
// it as the apostrophe meant.
QByteArray withPlainApostrophes(const QByteArray &body)
{
    QByteArray plain;
    plain.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] == '\\' && i + 1 < body.size()) {
            if (body[i + 1] != '\'') {
                plain += '\\';
            }
            ++i;
        }
        plain += body[i];
    }
    return plain;
}

struct CallCodes
{
    QString orderCode1;
    QString orderCode2;
};

// The first ORDERCODE_01 and ORDERCODE_02 under /Y25VPC_EXT_CONF_CALL/SD_ITEM; nullopt for a call
// that is no XML.
std::optional<CallCodes> readCallCodes(const QString &callXml)
{
    CallCodes codes;
    bool seen1 = false;
    bool seen2 = false;
    QStringList path;
    QXmlStreamReader reader(callXml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement()) {
            path.removeLast();
            continue;
        }
        if (!reader.isStartElement()) {
            continue;
        }
        path.append(reader.qualifiedName().toString());
        if (path.size() != 3 || path[0] != QLatin1String("Y25VPC_EXT_CONF_CALL") ||
            path[1] != QLatin1String("SD_ITEM")) {
            continue;
        }
        QString *code = nullptr;
        if (path[2] == QLatin1String("ORDERCODE_01") && !std::exchange(seen1, true)) {
            code = &codes.orderCode1;
        } else if (path[2] == QLatin1String("ORDERCODE_02") && !std::exchange(seen2, true)) {
            code = &codes.orderCode2;
        }
        if (code) {
            *code = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            path.removeLast(); // reading the text consumed the end of the element
        }
    }
    if (reader.hasError()) {
        return std::nullopt;
    }
    return codes;
}

// An order code of three fields or more is a configuration the stand-in accepts as it is, upper-
// cased and without a part number.
StubAnswer checkAnswer(const StubRequest &request)
{
    const StubAnswer badRequest{400, "Bad Request", "Bad Request", {}, {}, 0};
    QJsonParseError error{};
    const QJsonDocument body = QJsonDocument::fromJson(withPlainApostrophes(request.body), &error);
    const QJsonValue callXml = body.object().value(QStringLiteral("callXml"));
    if (error.error != QJsonParseError::NoError || !callXml.isString()) {
        return badRequest;
    }
    const std::optional<CallCodes> codes = readCallCodes(callXml.toString());
    if (!codes) {
        return badRequest;
    }
    const QString code1 = codes->orderCode1.trimmed().toUpper();
    const QString code2 = codes->orderCode2.trimmed().toUpper();
    if (code1.split(QLatin1Char('-'), Qt::SkipEmptyParts).size() < 3) {
        return jsonAnswer({{QStringLiteral("status"), QStringLiteral("FALSE")},
                           {QStringLiteral("itemsXML"), QString()},
                           {QStringLiteral("errors"),
                            QJsonArray{QJsonObject{
                                {QStringLiteral("message"), QStringLiteral("The stand-in knows no such option.")}}}}});
    }
    const QString items = QStringLiteral("<Items><Item_Varnok><MatNo></MatNo><SAP_Configuration><OrderCode_01>") +
                          code1.toHtmlEscaped() + QStringLiteral("</OrderCode_01><OrderCode_02>") +
                          code2.toHtmlEscaped() +
                          QStringLiteral("</OrderCode_02></SAP_Configuration></Item_Varnok></Items>");
    return jsonAnswer({{QStringLiteral("status"), QStringLiteral("TRUE")}, {QStringLiteral("itemsXML"), items}});
}

// The same configuration always gets the same order ID.
StubAnswer orderIdForItems(const StubRequest &request)
{
    const QString id =
        QStringLiteral("C%1").arg(static_cast<qulonglong>(qHash(request.body) % 10000000), 7, 10, QLatin1Char('0'));
    return jsonAnswer({{QStringLiteral("STATUS"), QStringLiteral("TRUE")}, {QStringLiteral("OID"), id}});
}

// A one-page PDF with one line of text. The cross-reference table holds the objects' true offsets,
// so a viewer opens it without repairing it.
QByteArray onePagePdf(const QByteArray &line)
{
    const QByteArray content = "BT /F1 20 Tf 72 770 Td (" + line + ") Tj ET";
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >>"
        " /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Every entry is 20 bytes, its line end included.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets) {
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

StubAnswer documentAnswer(const QByteArray &line)
{
    return jsonAnswer({{QStringLiteral("status"), QStringLiteral("TRUE")},
                       {QStringLiteral("documentAsPDF"), QString::fromLatin1(onePagePdf(line).toBase64())}});
}

// The services that answer from what they are sent; the rest are scripted in main().
std::optional<StubAnswer> serviceAnswer(const StubRequest &request)
{
    if (request.method != "POST") {
        return std::nullopt;
    }
    const QByteArray path = request.target.split('?').value(0);
    if (path == "/products/config/cps/v1/CheckConsistency") {
        return checkAnswer(request);
    }
    if (path == "/products/config/orderid/v2/OID4XML") {
        return orderIdForItems(request);
    }
    if (path == "/products/config/cps/v1/CreateDatasheet") {
        return documentAnswer("Stand-in configuration datasheet");
    }
    if (path == "/products/config/cps/v1/CreateOverview") {
        return documentAnswer("Stand-in configuration overview");
    }
    return std::nullopt;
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
          QStringLiteral("FILE")},
         {QStringLiteral("shop"),
          QStringLiteral("With --settings: send the web site's lookups here as well (links and pictures too).")}});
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
    gateway.prefixAnswers.append(
        {"/spc/de_de/spare-parts-catalogue-backend/v1/partsLegacyXml", {200, "OK", productKeyAnswer(), {}, {}, 0}});
    gateway.responder = serviceAnswer;
    if (parser.isSet(QStringLiteral("settings"))) {
        QSaveFile file(parser.value(QStringLiteral("settings")));
        QByteArray ini = "[Services]\r\nApiGatewayBaseUrl=" + gateway.base().toLatin1() + "\r\nApiGatewayKey=" + kKey +
                         "\r\nRequestTimeoutSeconds=10\r\n";
        // The web site's base stays the real one unless asked: links and pictures use it too.
        if (parser.isSet(QStringLiteral("shop"))) {
            ini += "[Hosts]\r\nShopBase=" + gateway.base().toLatin1() + "/\r\n";
        }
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
