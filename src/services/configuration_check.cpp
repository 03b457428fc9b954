/*
 * Builds and reads the messages of the configuration service. buildCallXml fills a fixed XML
 * template, the two body functions wrap that XML in JSON text for a check or a document request,
 * and parseCheckAnswer and parseDocumentAnswer turn the HTTP status and JSON reply into a
 * ConfigurationAnswer or an error message through one shared parser. The remaining functions
 * present what a check changed: a message, a PDF file name and an updated parts-list row. Nothing
 * is shared between calls; the JSON bodies are assembled as text lines with the
 * service_conventions helpers.
 */
#include "configuration_check.h"

#include "services/service_conventions.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace partscope {

namespace {

// The order codes and OID are in the template, so they keep this order; elements writeNode creates
// are appended after existing children, so HEADMATNO comes after OID and CALLERID after
// FUNCTION2CALL. An empty value removes the template element.
const char kTemplate[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Y25VPC_EXT_CONF_CALL>"
                         "<SY_INFOS><FUNCTION2CALL>NEW</FUNCTION2CALL></SY_INFOS><SD_ITEM><ORDERCODE_01/>"
                         "<ORDERCODE_02/><OID/></SD_ITEM></Y25VPC_EXT_CONF_CALL>";

// Writes a value to an element path from the root, making the elements that are missing; an empty
// value removes the element when the whole path is there.
void writeNode(QDomDocument &document, const QString &path, const QString &value)
{
    // SkipEmptyParts drops the empty part before the leading "/", so the first name must equal the
    // root's tag or nothing is written.
    const QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QDomElement element = document.documentElement();
    if (names.isEmpty() || element.tagName() != names.front()) {
        return;
    }
    for (qsizetype i = 1; i < names.size(); ++i) {
        // With several same-named children only the first is followed.
        QDomElement next = element.firstChildElement(names[i]);
        if (next.isNull()) {
            // Nothing to remove, and no empty elements are created for an empty value.
            if (value.isEmpty()) {
                return;
            }
            next = document.createElement(names[i]);
            element.appendChild(next);
        }
        element = next;
    }
    if (value.isEmpty()) {
        // Only the last element of the path is removed; its parents stay, so an empty orderId
        // removes OID but keeps SD_ITEM.
        element.parentNode().removeChild(element);
        return;
    }
    // Old content is cleared so the value replaces, rather than joins, any existing text.
    while (element.hasChildNodes()) {
        element.removeChild(element.firstChild());
    }
    element.appendChild(document.createTextNode(value));
}

QString flag(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

std::variant<ConfigurationAnswer, QString> parseAnswer(int status, const QString &statusText, const QByteArray &body,
                                                       const QString &errorPrefix, const char *resultKey, bool document)
{
    // 400 gives the default answer: success false, no result and no errors.
    if (status == 400) {
        return ConfigurationAnswer{};
    }
    if (status != 200) {
        return statusErrorMessage(errorPrefix, status, statusText);
    }
    // One message holding the raw body serves every malformed shape that follows.
    const QString failure = parseFailureMessage(QStringLiteral("Error processing ConsistencyCheck service result: "),
                                                QString::fromUtf8(body));
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !parsed.isObject()) {
        return failure;
    }
    const QJsonObject top = parsed.object();
    const QJsonValue statusValue = top.value(QStringLiteral("status"));
    if (!statusValue.isString()) {
        return failure;
    }
    ConfigurationAnswer answer;
    const QJsonValue result = top.value(QLatin1String(resultKey));
    // A missing or null result leaves the text empty; any other non-text value fails.
    if (!result.isUndefined() && !result.isNull()) {
        if (!result.isString()) {
            return failure;
        }
        answer.result = result.toString();
    }
    const QJsonValue errors = top.value(QStringLiteral("errors"));
    if (!errors.isUndefined()) {
        if (!errors.isArray()) {
            return failure;
        }
        for (const QJsonValue &e : errors.toArray()) {
            // Each error contributes its "message" plus CRLF, so errors "A" and "B" give
            // "A\r\nB\r\n"; an entry that is no object adds an empty line.
            answer.errors += e.toObject().value(QStringLiteral("message")).toString() + QStringLiteral("\r\n");
        }
    }
    // A document counts as successful when it has any result text, whatever its status; a check
    // succeeds when status reads "TRUE" in any case.
    answer.success = document ? !answer.result.isEmpty()
                              : statusValue.toString().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    return answer;
}

} // namespace

QString buildCallXml(const CallXml &call)
{
    QDomDocument document;
    document.setContent(QByteArray(kTemplate));
    const QString root = QStringLiteral("/Y25VPC_EXT_CONF_CALL");
    writeNode(document, root + QStringLiteral("/SY_INFOS/CALLERID"), call.callerId);
    writeNode(document, root + QStringLiteral("/SY_INFOS/LANGUAGE_GUI"), call.guiLanguage);
    writeNode(document, root + QStringLiteral("/SY_INFOS/COUNTRY"), call.country);
    writeNode(document, root + QStringLiteral("/SY_INFOS/TYPEFINDING"),
              call.typeFinding ? QStringLiteral("Y") : QStringLiteral("N"));
    // Only the configuration values are trimmed; caller, language and country are written as
    // given.
    writeNode(document, root + QStringLiteral("/SD_ITEM/HEADMATNO"), call.headMaterialNumber.trimmed());
    writeNode(document, root + QStringLiteral("/SD_ITEM/ORDERCODE_01"), call.orderCode1.trimmed());
    writeNode(document, root + QStringLiteral("/SD_ITEM/ORDERCODE_02"), call.orderCode2.trimmed());
    writeNode(document, root + QStringLiteral("/SD_ITEM/OID"), call.orderId.trimmed());
    // The declaration as the template has it, the elements on one line.
    QString elements;
    QTextStream out(&elements);
    document.documentElement().save(out, -1);
    // Saving the root element writes no declaration of its own, so it is prepended here.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>") + elements;
}

QByteArray checkConsistencyBody(const QString &callXml, bool characteristics, bool variantConditions,
                                bool returnItemsXmlOnError)
{
    // The flags go in as quoted words "True" or "False"; only callXml needs escaping, since the
    // rest are fixed texts.
    return joinBodyLines(
               {QStringLiteral("{\"Characteristics\": \"") + flag(characteristics) + QStringLiteral("\","),
                QStringLiteral("\"ReturnItemsXMLOnError\": \"") + flag(returnItemsXmlOnError) + QStringLiteral("\","),
                QStringLiteral("\"VariantConditions\": \"") + flag(variantConditions) + QStringLiteral("\","),
                QStringLiteral("\"callXml\":\"") + escapeJsonText(callXml) + QStringLiteral("\""), QStringLiteral("}")})
        .toUtf8();
}

QByteArray configurationDocumentBody(const QString &callXml, const QString &language, const QString &country)
{
    // Language and country are two letters of the pack's site code; escaped all the same.
    return joinBodyLines({QStringLiteral("{\"callXml\":\"") + escapeJsonText(callXml) + QStringLiteral("\","),
                          QStringLiteral("\"DocumentLanguage\": \"") + escapeJsonText(language) + QStringLiteral("\","),
                          QStringLiteral("\"DocumentCountry\": \"") + escapeJsonText(country) + QStringLiteral("\""),
                          QStringLiteral("}")})
        .toUtf8();
}

std::variant<ConfigurationAnswer, QString> parseCheckAnswer(int status, const QString &statusText,
                                                            const QByteArray &body)
{
    // Each service names its result key; the check's result is the items XML.
    return parseAnswer(status, statusText, body, QStringLiteral("Config check error: "), "itemsXML", false);
}

std::variant<ConfigurationAnswer, QString> parseDocumentAnswer(int status, const QString &statusText,
                                                               const QByteArray &body)
{
    return parseAnswer(status, statusText, body, QStringLiteral("GetConfigurationDatasheet: "), "documentAsPDF", true);
}

QString configurationChangeMessage(const ConfigurationChange &c)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString blanks = QStringLiteral("  ");
    // A new part number puts old and new on one line each; otherwise each part number sits above
    // its codes with a blank line between old and new.
    if (c.partNoChanged()) {
        return QStringLiteral("✖ ") + c.oldPartNo + QStringLiteral(" - ") + c.oldCode1 + blanks + c.oldCode2 + crlf +
               QStringLiteral("✔ ") + c.newPartNo + QStringLiteral(" - ") + c.newCode1 + blanks + c.newCode2;
    }
    return QStringLiteral("✖ ") + c.oldPartNo + crlf + c.oldCode1 + blanks + c.oldCode2 + crlf + crlf +
           QStringLiteral("✔ ") + c.newPartNo + crlf + c.newCode1 + blanks + c.newCode2;
}

QString configurationDocumentFileName(const QString &partNo, const QString &orderCode1, const QString &orderCode2,
                                      bool datasheet, const QString &datasheetWord)
{
    // Part number "123", codes "AB" and "CD" without datasheet give "123-AB-CD.pdf"; datasheetWord
    // follows the codes with no separator.
    QString name = partNo + QLatin1Char('-') + orderCode1;
    if (!orderCode2.isEmpty()) {
        name += QLatin1Char('-') + orderCode2;
    }
    if (datasheet) {
        name += datasheetWord;
    }
    name += QStringLiteral(".pdf");
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|&#$[]");
    // The filter runs on the whole assembled name, so characters from the datasheet word are
    // removed too.
    name.removeIf([](QChar c) { return forbidden.contains(c); });
    // The limit covers the whole name including ".pdf".
    return name.left(125);
}

} // namespace partscope

namespace partscope {

// Rules apply in order, each later one overwriting the remark: the plain "Config. OK", then a new
// part number, then new codes.
CheckedRow checkedRow(const CheckedRow &row, const QString &checkedPartNo, const QString &checkedCode1,
                      const QString &checkedCode2, const QString &orderId)
{
    CheckedRow r = row;
    r.remarks = orderId + QStringLiteral(" Config. OK");
    // An empty checked part number keeps the row's own.
    if (!checkedPartNo.isEmpty() && checkedPartNo != row.partNo) {
        r.partNo = checkedPartNo;
        r.remarks =
            QStringLiteral("Config. OK - new Part no./Type ") + checkedPartNo + QStringLiteral(" / ") + checkedCode1;
    }
    // Later news wins: new codes say so even when the part number changed too.
    if (checkedCode1 != row.code1.trimmed()) {
        r.code1 = checkedCode1;
        r.code2 = checkedCode2;
        r.remarks = QStringLiteral("Config. OK - new Code: ") + checkedCode1;
    }
    return r;
}

} // namespace partscope
