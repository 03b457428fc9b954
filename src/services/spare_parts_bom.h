#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace partscope {

// The spare parts of a product resolved by order code, from the maker's spare-parts service.

// The service's path for order code 1, and order code 2 when that field is shown ("code1|code2"),
// percent-encoded so that the codes stay one query value.
QString bomPath(const QString &orderCode1, const QString &orderCode2);

struct BomEntry
{
    QString partNo;
    QString type;
    QString designation;
    qint64 quantity = 0;
};

// The entries of an answer: an object, or an array whose first element is one, with the array
// "bomEntities"; entries without a part number are left out, a missing quantity counts 1, one
// that is no number 0, and entries of equal part number and type are merged by adding their
// quantities. nullopt for an answer of another shape.
std::optional<QList<BomEntry>> parseBomAnswer(const QByteArray &body);

} // namespace partscope
