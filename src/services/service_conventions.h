#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace partscope {

// A string value as the request bodies of the maker's services carry it between double quotes:
// line feeds as "\n", carriage returns dropped, quote, apostrophe and backslash escaped; the text
// ends at the first NUL. Other characters, tabs included, stay as they are.
QString escapeJsonText(const QString &text);

// A request body from the fragments a request builder collected, without separators.
inline QString joinBodyLines(const QStringList &lines)
{
    return lines.join(QString());
}

// The sales organisation of a language pack (line 3), left-padded with zeros to four digits.
QString salesOrganisationCode(const QString &line);

// The customer number of a language pack (line 6), left-padded with zeros to ten digits; empty
// outside staff mode for the sites of the countries that order without one.
QString serviceCustomerNumber(const QString &line, const QString &siteCode, bool staffMode);

// The two-letter country and language of a site code ("en-gb_ie": "ie" and "en").
QString siteCountry(const QString &siteCode);
QString siteLanguage(const QString &siteCode);

// Country → sales organisation, from every pack in order: the first pack of a country counts;
// countries compare without regard to case.
class CountrySalesOrganisations final
{
public:
    void add(const QString &siteCode, const QString &salesOrganisation);
    // Empty for a country no pack names.
    QString lookup(const QString &country) const;

private:
    QList<QPair<QString, QString>> m_entries;
};

// How an answer of a service failed, in the words the user is shown.
QString statusErrorMessage(const QString &prefix, int status, const QString &statusText);
QString parseFailureMessage(const QString &prefix, const QString &response);

} // namespace partscope
