/*
 * Resolves accessory relations from the catalogue tables: group names in a chosen language, the
 * accessory groups that a product's link indexes expand to, and the reverse search for products
 * whose links name a given part number. Link indexes address lines of the link table, whose first
 * field is a group key and whose remaining fields are accessory part numbers; the product list
 * turns those part numbers into row ids.
 */
#include "accessories.h"

#include "catalogue/catalogue_tables.h"
#include "catalogue/product_list.h"

#include <QSet>

#include <algorithm>

namespace partscope {

QString accessoryGroupName(const CatalogueTables &tables, const QString &groupKey, int nodeLanguage)
{
    // Line g of the group keys is group g (the header is line 0); its names follow 26 per group.
    const qsizetype group = tables.accessoryGroupIds.indexOf(groupKey);
    const qsizetype line = (group - 1) * 26 + nodeLanguage;
    if (group < 1 || nodeLanguage < 1 || nodeLanguage > 26 || line >= tables.accessoryGroupTexts.count()) {
        return QStringLiteral("Error");
    }
    return tables.accessoryGroupTexts.at(line);
}

AccessoryExpansion expandAccessories(const CatalogueTables &tables, const ProductList &list,
                                     const QString &accessoryLinks, int nodeLanguage)
{
    AccessoryExpansion expansion;
    const LookupList &links = tables.accessoryLinkTable;
    for (const QString &indexText : accessoryLinks.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qsizetype k = indexText.trimmed().toLongLong(&ok);
        // Link index k is line k + 1 (after the header).
        if (!ok || k < 0 || k + 1 >= links.count()) {
            expansion.complete = false;
            return expansion;
        }
        const QStringList fields = links.at(k + 1).split(QLatin1Char(','));
        if (tables.accessoryGroupIds.indexOf(fields.value(0)) < 1) {
            expansion.complete = false;
            return expansion;
        }
        AccessoryGroup group;
        group.name = accessoryGroupName(tables, fields.value(0), nodeLanguage);
        // The count covers every listed accessory, while ids keep only those the product list
        // holds, so a heading can read [3] above two rows.
        group.count = static_cast<int>(fields.size()) - 1;
        for (qsizetype f = 1; f < fields.size(); ++f) {
            if (const int id = list.idByPartNo(fields[f].trimmed()); id >= 0) {
                group.ids.push_back(id);
            }
        }
        expansion.groups.push_back(std::move(group));
    }
    return expansion;
}

AccessoryOf productsWithAccessory(const CatalogueTables &tables, const ProductList &list, const QString &partNo,
                                  int cap)
{
    AccessoryOf result;
    // The link indexes whose line lists the part number among its accessories.
    QSet<QString> indexes;
    const LookupList &links = tables.accessoryLinkTable;
    for (qsizetype line = 1; line < links.count(); ++line) {
        const QStringView text = links.line(line);
        // A cheap substring test comes first. Field 0 holds the group key and is skipped, and only
        // an exact trimmed match counts.
        if (!text.contains(partNo)) {
            continue; // most lines: no split needed
        }
        const QStringList fields = text.toString().split(QLatin1Char(','));
        for (qsizetype f = 1; f < fields.size(); ++f) {
            if (fields[f].trimmed() == partNo) {
                // Stored as text so it compares directly with the trimmed link indexes of each
                // record.
                indexes.insert(QString::number(line - 1));
                break;
            }
        }
    }
    if (indexes.isEmpty()) {
        return result;
    }
    QSet<QString> listed;
    for (const int id : list.displayOrder()) {
        if (list.isGroupHeader(id)) {
            continue;
        }
        const ProductRecord r = list.record(id);
        if (r.accessoryLinks.isEmpty()) {
            continue;
        }
        const QStringList own = r.accessoryLinks.split(QLatin1Char(','), Qt::SkipEmptyParts);
        const bool lists = std::any_of(own.cbegin(), own.cend(),
                                       [&indexes](const QString &k) { return indexes.contains(k.trimmed()); });
        // The first record of a part number in display order is the one kept. The flag is set as
        // soon as the cap-th id is added.
        if (lists && !listed.contains(r.partNo)) {
            listed.insert(r.partNo);
            result.ids.push_back(id);
            if (static_cast<int>(result.ids.size()) >= cap) {
                result.capped = true;
                break;
            }
        }
    }
    return result;
}

} // namespace partscope
