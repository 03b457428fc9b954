#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

namespace partscope {

inline const QString kCheckConsistencyPath = QStringLiteral("/products/config/cps/v1/CheckConsistency");
inline const QString kCreateDatasheetPath = QStringLiteral("/products/config/cps/v1/CreateDatasheet");
inline const QString kCreateOverviewPath = QStringLiteral("/products/config/cps/v1/CreateOverview");

// The configuration service's call XML: who calls, in which language and country (documents only),
// whether the type is to be found, and the configuration by head part number, order codes and
// order ID. Empty values leave their element out.
struct CallXml
{
    QString callerId = QStringLiteral("PZK");
    QString guiLanguage; // documents only
    QString country;     // documents only
    bool typeFinding = true;
    QString headMaterialNumber;
    QString orderCode1;
    QString orderCode2;
    QString orderId;
};
QString buildCallXml(const CallXml &call);

// The bodies of a check and of a configuration document (datasheet or overview).
QByteArray checkConsistencyBody(const QString &callXml, bool characteristics = true, bool variantConditions = true,
                                bool returnItemsXmlOnError = false);
QByteArray configurationDocumentBody(const QString &callXml, const QString &language, const QString &country);

// An answer of the configuration service: success, its result (the items XML or the document in
// Base64) and its error messages joined line by line.
struct ConfigurationAnswer
{
    bool success = false;
    QString result;
    QString errors;
};
// status: the HTTP status; 400 is an unsuccessful answer, not an error. The error message for a
// failing status or an answer that is no such object.
std::variant<ConfigurationAnswer, QString> parseCheckAnswer(int status, const QString &statusText,
                                                            const QByteArray &body);
std::variant<ConfigurationAnswer, QString> parseDocumentAnswer(int status, const QString &statusText,
                                                               const QByteArray &body);

// What a configuration check changed in the shown configuration.
struct ConfigurationChange
{
    QString oldPartNo, oldCode1, oldCode2;
    QString newPartNo, newCode1, newCode2;

    bool changed() const { return newPartNo != oldPartNo || newCode1 != oldCode1 || newCode2 != oldCode2; }
    bool partNoChanged() const { return newPartNo != oldPartNo; }
};
// The message that says so: another part number on two lines ("✖ old - codes", "✔ new - codes"),
// other codes with the part number above them.
QString configurationChangeMessage(const ConfigurationChange &change);

// The file name of a configuration document: part number, order codes, for the datasheet the word
// for datasheet, ".pdf"; characters a file name cannot hold removed, at most 125 characters.
QString configurationDocumentFileName(const QString &partNo, const QString &orderCode1, const QString &orderCode2,
                                      bool datasheet, const QString &datasheetWord);

// A parts-list row after a successful check in the "IC Check" run: the checked part number and
// order codes and the remark that says what happened. The order ID may be empty.
struct CheckedRow
{
    QString partNo;
    QString code1;
    QString code2;
    QString remarks;
};
CheckedRow checkedRow(const CheckedRow &row, const QString &checkedPartNo, const QString &checkedCode1,
                      const QString &checkedCode2, const QString &orderId);

} // namespace partscope
