#include "product_key.h"

#include <QDomDocument>
#include <QUrl>

namespace partscope {

namespace {

// The first child element of that (qualified) name; null when there is none.
QDomElement child(const QDomElement &parent, const char *name)
{
    return parent.isNull() ? QDomElement() : parent.firstChildElement(QLatin1String(name));
}

// The first dataset of the document whose Name is "Parts"; the answer may carry others before it.
QDomElement partsDataset(const QDomElement &document)
{
    for (QDomElement d = child(document, "xKBRDataset"); !d.isNull();
         d = d.nextSiblingElement(QStringLiteral("xKBRDataset"))) {
        if (d.attribute(QStringLiteral("Name")) == QLatin1String("Parts")) {
            return d;
        }
    }
    return {};
}

} // namespace

QString productKeyUrl(const QString &shopBase, const QString &key)
{
    return shopBase + kProductKeyPath + QString::fromLatin1(QUrl::toPercentEncoding(key));
}

std::optional<ProductKeyAnswer> parseProductKeyAnswer(const QByteArray &body)
{
    // A line break inside an attribute value would read as a blank and a stray apostrophe can break
    // the XML, so both are dropped before it is read.
    QByteArray text = body;
    text.replace("\r\n", QByteArray());
    text.replace('\'', QByteArray());
    QDomDocument parsed;
    if (!parsed.setContent(text, false)) {
        return std::nullopt;
    }
    const QDomElement root = parsed.documentElement();
    const QDomElement document = root.tagName() == QLatin1String("xKBR:Document")
                                     ? child(child(root, "xKBR:ApplicationParameter"), "xKBRDocument")
                                     : QDomElement();
    ProductKeyAnswer answer;
    const QDomElement row = child(child(child(partsDataset(document), "DATAPACKET"), "ROWDATA"), "ROW");
    answer.partNo = row.attribute(QStringLiteral("PARTNO_"));
    answer.inputKey1 = child(document, "Main_InputProductKey").attribute(QStringLiteral("Value"));
    answer.inputKey2 = child(document, "Main_Input2ProductKey").attribute(QStringLiteral("Value"));
    return answer;
}

} // namespace partscope
