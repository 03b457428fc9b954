/*
 * Pads sales organisations and customer numbers with leading zeros, and builds a per-country table
 * of sales organisations from the packs' locale lines.
 */
#include "sales_organisation.h"

#include "language/language_packs.h"

namespace partscope {

QString padSalesOrganisation(const QString &value)
{
    // e.g. "12" gives "0012"; a longer value keeps its last four characters.
    return QString(QStringLiteral("000") + value).right(4);
}

QString padCustomerNumber(const QString &value)
{
    // e.g. "123" gives "0000000123"; a longer value keeps its last ten characters.
    return QString(QStringLiteral("0000000") + value).right(10);
}

CountrySalesOrgTable::CountrySalesOrgTable(const LanguagePacks &packs)
{
    for (int pack = 0; pack < packs.count(); ++pack) {
        // e.g. "GB" from the locale "en-gb_gb"; the raw value is stored and padded only on lookup.
        const QString country = packs.text(pack, TextId::Locale).right(2).toUpper();
        if (!m_table.contains(country)) {
            m_table.insert(country, packs.text(pack, TextId::SalesOrganisation)); // the first pack of a country wins
        }
    }
}

QString CountrySalesOrgTable::salesOrganisation(const QString &country) const
{
    const auto it = m_table.constFind(country.toUpper());
    return it == m_table.cend() ? QString() : padSalesOrganisation(*it);
}

} // namespace partscope
