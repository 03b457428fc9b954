#pragma once

#include <QHash>
#include <QString>

namespace partscope {

class LanguagePacks;

// Country (last two letters of a pack's locale, upper case) -> sales organisation of the first
// pack of that country; looked up without regard to case.
class CountrySalesOrgTable final
{
public:
    explicit CountrySalesOrgTable(const LanguagePacks &packs);
    // Four digits, or empty for an unknown country.
    QString salesOrganisation(const QString &country) const;
    bool contains(const QString &country) const { return m_table.contains(country.toUpper()); }

private:
    QHash<QString, QString> m_table;
};

// The last four characters of "000" + value; the last ten of "0000000" + value.
QString padSalesOrganisation(const QString &value);
QString padCustomerNumber(const QString &value);

} // namespace partscope
