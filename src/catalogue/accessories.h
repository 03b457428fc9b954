#pragma once

#include <QString>

#include <vector>

namespace partscope {

class CatalogueTables;
class ProductList;

// The name of an accessory group in node-name language M (1 to 26); "Error" when the group or its
// name is missing.
QString accessoryGroupName(const CatalogueTables &tables, const QString &groupKey, int nodeLanguage);

// One heading of an expanded product: the group's name, how many accessories the group lists, and
// those of them that the product list holds (ids, in the group's order). An accessory not sold in
// the region is counted but not shown.
struct AccessoryGroup
{
    QString name;
    int count = 0;
    std::vector<int> ids;

    // The heading row's text: name + " [" + count + "]".
    QString heading() const { return name + QStringLiteral(" [") + QString::number(count) + QLatin1Char(']'); }
};

struct AccessoryExpansion
{
    std::vector<AccessoryGroup> groups;
    // False when a link index beyond the link table or an unknown group stopped the expansion;
    // the groups before it stay.
    bool complete = true;
};

// The accessory groups of a product's accessory links ("1,6650": link indexes separated by ",").
AccessoryExpansion expandAccessories(const CatalogueTables &tables, const ProductList &list,
                                     const QString &accessoryLinks, int nodeLanguage);

// The products that list a part number among their accessories, in display order, each part number
// once, at most cap of them.
struct AccessoryOf
{
    std::vector<int> ids;
    bool capped = false; // the cap was reached: "[>500]"
};
inline constexpr int kAccessoryOfCap = 500;
AccessoryOf productsWithAccessory(const CatalogueTables &tables, const ProductList &list, const QString &partNo,
                                  int cap = kAccessoryOfCap);

} // namespace partscope
