/*
 * Text rules shared by the service request builders: JSON string escaping, zero-padded sales
 * organisation and customer numbers from a language pack, country and language from a site code,
 * and a country table where the first entry wins.
 */
#include "service_conventions.h"

namespace partscope {

QString escapeJsonText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0:
            // Returns what was built so far; every character after a NUL is dropped.
            return out;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\'':
            out += QStringLiteral("\\'");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString salesOrganisationCode(const QString &line)
{
    // "12" gives "0012", "" gives "000", and a longer line keeps its last four characters: "12345"
    // gives "2345".
    return QString(QStringLiteral("000") + line).right(4);
}

QString siteCountry(const QString &siteCode)
{
    return siteCode.right(2);
}

QString siteLanguage(const QString &siteCode)
{
    return siteCode.left(2);
}

QString serviceCustomerNumber(const QString &line, const QString &siteCode, bool staffMode)
{
    static const QStringList withoutNumber{QStringLiteral("bg"), QStringLiteral("in"), QStringLiteral("mx"),
                                           QStringLiteral("pe"), QStringLiteral("il"), QStringLiteral("kr"),
                                           QStringLiteral("th")};
    // Staff always get a number; others get none on the listed countries' sites.
    if (!staffMode && withoutNumber.contains(siteCountry(siteCode))) {
        return {};
    }
    // "12345" gives "0000012345"; a longer line keeps its last ten characters.
    return QString(QStringLiteral("0000000") + line).right(10);
}

void CountrySalesOrganisations::add(const QString &siteCode, const QString &salesOrganisation)
{
    // Stored upper-cased; lookup returns the first match without regard to case, so a later pack
    // of the same country is never found.
    m_entries.append({siteCountry(siteCode).toUpper(), salesOrganisation});
}

QString CountrySalesOrganisations::lookup(const QString &country) const
{
    for (const auto &[key, value] : m_entries) {
        if (key.compare(country, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

QString statusErrorMessage(const QString &prefix, int status, const QString &statusText)
{
    // E.g. the prefix, then "404", a blank and "Not Found".
    return prefix + QString::number(status) + QLatin1Char(' ') + statusText;
}

QString parseFailureMessage(const QString &prefix, const QString &response)
{
    return prefix + response;
}

} // namespace partscope
