/*
 * Builds and edits parts lists: it turns selected products into new items (or one free item from
 * the typed identifiers), rewrites an item for a replacement product, and inserts, deletes, moves,
 * sorts, scales, rounds, merges and copies items in place. Quantities and packing units are held
 * as text and read through wholeNumber, so each arithmetic step skips or reports text that is not
 * a whole number and checks for 64-bit overflow. Index arguments that fall outside the list are
 * dropped. vendorCsv writes one list as a comma-separated file for a vendor.
 */
#include "parts_list_operations.h"

#include <QtNumeric>

#include <algorithm>

namespace partscope {

// Surrounding blanks are ignored: " 12 " gives 12, while "1.5", "12a" or an empty text give no
// value.
std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

namespace {

// The n-th field between '|' characters, untrimmed: for "ABC | 123", n = 1 gives " 123"; a field
// past the last one is empty.
QString barField(const QString &type, int n)
{
    return type.section(QLatin1Char('|'), n, n);
}

// The marker is tested in the order O, A, F, X; any other marker falls back to the range mark,
// where only "A" gives the quick-delivery colour.
std::uint32_t kindColour(const ProductToAdd &p, const AddContext &c)
{
    if (p.marker == QLatin1String("O")) {
        return c.outdatedColour;
    }
    if (p.marker == QLatin1String("A")) {
        return p.groupColour;
    }
    if (p.marker == QLatin1String("F")) {
        return PartsListColour::Configurable;
    }
    if (p.marker == QLatin1String("X")) {
        return PartsListColour::XLength;
    }
    return p.rangeMark == QLatin1String("A") ? PartsListColour::QuickDelivery : PartsListColour::White;
}

// Without the customer panel there is no number. The first kept item takes the selected customer
// number. Otherwise a key with the same part number and no type wins; failing that, F and X items
// need a key whose type, or "type | type2", equals the type code, while other items take any key
// with the part number.
QString customerPartNo(const ProductToAdd &p, int k, const AddContext &c)
{
    if (!c.customerPanel) {
        return {};
    }
    if (k == 1) {
        return c.selectedCustomerNumber;
    }
    for (const CustomerKeyEntry &key : c.customerKeys) {
        if (key.partNo == p.partNo && key.type.isEmpty()) {
            return key.customerNumber;
        }
    }
    const bool configured = p.marker == QLatin1String("F") || p.marker == QLatin1String("X");
    for (const CustomerKeyEntry &key : c.customerKeys) {
        if (key.partNo != p.partNo) {
            continue;
        }
        if (!configured || key.type == p.typeCode || key.type + QStringLiteral(" | ") + key.type2 == p.typeCode) {
            return key.customerNumber;
        }
    }
    return {};
}

} // namespace

// k counts only the products kept, so the typed identifiers, tool-market code and x-length go to
// the first kept product even when group headers come before it.
ItemsToAdd itemsToAdd(const std::vector<ProductToAdd> &selected, const AddContext &c)
{
    ItemsToAdd result;
    // With nothing selected, one custom item with quantity 1 is made whose part number, type and
    // Id1 are all the typed id1.
    if (selected.empty()) {
        PartsListItem free;
        free[PartsListColumn::Quantity] = QStringLiteral("1");
        free[PartsListColumn::PartNo] = c.id1;
        free[PartsListColumn::Type] = c.id1;
        free[PartsListColumn::Id1] = c.id1;
        free[PartsListColumn::Id2] = c.id2;
        free.custom = true;
        result.items.append(free);
        result.freeEntry = true;
        return result;
    }
    int k = 0;
    for (const ProductToAdd &p : selected) {
        if (p.isGroupHeader || (p.marker == QLatin1String("A") && c.customerFileEncrypted)) {
            continue;
        }
        ++k;
        PartsListItem item;
        const CustomerKeyEntry *key = nullptr;
        if (c.customerPanel) {
            const auto found = std::find_if(c.customerKeys.cbegin(), c.customerKeys.cend(),
                                            [&p](const CustomerKeyEntry &e) { return e.type == p.typeCode; });
            key = found == c.customerKeys.cend() ? nullptr : &*found;
        }
        // A single selection takes the typed quantity; with several, each item starts at its
        // product's packing unit.
        item[PartsListColumn::Quantity] = selected.size() <= 1 ? c.quantity : p.packingUnit;
        // A customer key is found by type code; it replaces the part number only when the fast
        // type is shown.
        item[PartsListColumn::PartNo] = key && c.showFastType ? key->customerNumber : p.partNo;
        item[PartsListColumn::Type] = p.typeCode;
        item[PartsListColumn::Designation] = p.designation;
        const QString &kind = p.marker;
        if (kind == QLatin1String("X")) {
            // Only the first kept X item carries the x-length type code and length; later ones
            // take their identifiers from the type code.
            if (k == 1) {
                item[PartsListColumn::Id1] = c.xLengthTypeCode;
                item[PartsListColumn::Stroke] = c.xLength;
            } else {
                item[PartsListColumn::Id1] = barField(p.typeCode, 0);
                item[PartsListColumn::Id2] = barField(p.typeCode, 1).trimmed();
            }
        } else if (kind == QLatin1String("F") || kind == QLatin1String("A")) {
            // For the first F or A item a tool-market code, when present, takes the place of the
            // typed identifiers.
            if (k == 1 && c.toolMarketCode) {
                item[PartsListColumn::Id1] = *c.toolMarketCode;
            } else if (k == 1) {
                item[PartsListColumn::Id1] = c.id1.trimmed();
                item[PartsListColumn::Id2] = c.id2.trimmed();
            } else {
                item[PartsListColumn::Id1] = barField(p.typeCode, 0).trimmed();
                item[PartsListColumn::Id2] = barField(p.typeCode, 1).trimmed();
            }
        } else if (kind == QLatin1String("VDT") || kind == QLatin1String("RCX")) {
            item[PartsListColumn::Id1] = c.toolMarketCode.value_or(QString());
        } else {
            item[PartsListColumn::Id1] = barField(p.typeCode, 0);
            item[PartsListColumn::Id2] = barField(p.typeCode, 1).trimmed();
        }
        item.link = kind == QLatin1String("A") ? p.link : QString();
        item.custom = kind == QLatin1String("A");
        item.rowColour = kindColour(p, c);
        // A matching customer key overrides the colour from kindColour and marks the item custom.
        if (key) {
            item.rowColour = c.customerLegendColour;
            item.custom = true;
        }
        item[PartsListColumn::Remarks] = c.orderIdRemark;
        item[PartsListColumn::DelTime] = c.shippingDate;
        for (int n = 1; n <= 9; ++n) {
            item[addInfoColumn(n)] = p.addInfo[static_cast<std::size_t>(n - 1)];
        }
        item[PartsListColumn::CustPartNo] = customerPartNo(p, k, c);
        item[PartsListColumn::PackingUnit] = p.packingUnit;
        result.items.append(item);
    }
    return result;
}

// Overwrites the item's remarks with its old identifiers, an arrow and the new ones: old Id1 "A",
// Id2 "B", new id1 "C" with id2 hidden gives "A|B➡C". The link is cleared, and the colour follows
// the new product.
void exchangeItem(PartsListItem &item, const ExchangeInputs &in)
{
    const ProductToAdd &p = in.product;
    QString remark = item[PartsListColumn::Id1];
    if (!item[PartsListColumn::Id2].isEmpty()) {
        remark += QLatin1Char('|') + item[PartsListColumn::Id2];
    }
    remark += QStringLiteral("➡") + in.id1;
    if (in.id2Visible) {
        remark += QLatin1Char('|') + in.id2;
    }
    item[PartsListColumn::Remarks] = remark;
    item[PartsListColumn::PartNo] = p.partNo;
    item[PartsListColumn::Type] = p.typeCode;
    item[PartsListColumn::Designation] = p.designation;
    item[PartsListColumn::Id1] = in.id1;
    item[PartsListColumn::Id2] = in.id2Visible ? in.id2 : QString();
    item[PartsListColumn::Stroke] = in.xLength;
    item.link.clear();
    item.custom = p.marker == QLatin1String("A") || p.marker == QLatin1String("O");
    // A copy is coloured so the product itself keeps range mark "B".
    ProductToAdd coloured = p;
    if (coloured.rangeMark == QLatin1String("B")) {
        coloured.rangeMark = QStringLiteral("A"); // both region marks give the region's colour here
    }
    // A default context whose only set field is the outdated colour; kindColour reads the group
    // colour from the product.
    AddContext colours;
    colours.outdatedColour = in.outdatedColour;
    item.rowColour = kindColour(coloured, colours);
    item[PartsListColumn::DelTime] = in.shippingDate;
    for (int n = 1; n <= 9; ++n) {
        item[addInfoColumn(n)] = p.addInfo[static_cast<std::size_t>(n - 1)];
    }
    item[PartsListColumn::PackingUnit] = p.packingUnit;
    item[PartsListColumn::CustPartNo] = in.customerNumber;
}

// Before and After count only when index lies inside the list; otherwise each item is appended.
// With After the items keep their order after index; with Before each goes to index, so later
// items land above earlier ones: X, Y before 2 gives Y at 2 and X at 3.
std::vector<int> insertItems(PartsList &list, const QList<PartsListItem> &items, InsertAt where, int index)
{
    std::vector<int> placed;
    const int count = static_cast<int>(list.items.size());
    const bool relative = where != InsertAt::End && index >= 0 && index < count;
    for (qsizetype k = 0; k < items.size(); ++k) {
        int at = static_cast<int>(list.items.size());
        if (relative && where == InsertAt::After) {
            at = index + static_cast<int>(k) + 1;
        } else if (relative && where == InsertAt::Before) {
            at = index;
        }
        PartsListItem item = items[k];
        // The line number is the item's position at the moment it is inserted.
        item[PartsListColumn::LineNo] = QString::number(at + 1);
        list.items.insert(at, item);
        // Items placed before earlier ones of this call push those on.
        for (int &p : placed) {
            if (p >= at) {
                ++p;
            }
        }
        placed.push_back(at);
    }
    // The returned positions are the items' final places, ascending.
    std::sort(placed.begin(), placed.end());
    return placed;
}

// Duplicates and invalid indexes are dropped first; removing from the highest index down keeps the
// lower indexes pointing at the right items.
int deleteItems(PartsList &list, std::vector<int> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    indexes.erase(
        std::remove_if(indexes.begin(), indexes.end(), [&list](int i) { return i < 0 || i >= list.items.size(); }),
        indexes.end());
    if (indexes.empty()) {
        return -1;
    }
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        list.items.removeAt(*it);
    }
    if (list.items.isEmpty()) {
        return -1;
    }
    // The row to select next: the lowest deleted index, limited to the new last row. Deleting 3
    // and 4 of 5 items leaves 3 and returns 2; -1 means nothing was deleted or the list is now
    // empty.
    return std::min(indexes.front(), static_cast<int>(list.items.size()) - 1);
}

std::vector<int> moveItems(PartsList &list, std::vector<int> indexes, MoveDirection direction)
{
    const int count = static_cast<int>(list.items.size());
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(), [count](int i) { return i < 0 || i >= count; }),
                  indexes.end());
    // chosen mirrors the list, one flag per row, and is moved along with the items so the chosen
    // positions can be read off at the end.
    std::vector<bool> chosen(static_cast<std::size_t>(count), false);
    for (const int i : indexes) {
        chosen[static_cast<std::size_t>(i)] = true;
    }
    const auto move = [&](int from, int to) {
        list.items.move(from, to);
        const bool flag = chosen[static_cast<std::size_t>(from)];
        chosen.erase(chosen.begin() + from);
        chosen.insert(chosen.begin() + to, flag);
    };
    switch (direction) {
    case MoveDirection::Up:
        // Scanning from the top, each chosen item steps above an unchosen neighbour, so a block
        // moves as a whole: chosen 1 and 2 of 4 end at 0 and 1; a chosen item at the top, or under
        // another that cannot move, stays.
        for (int i = 1; i < count; ++i) {
            if (chosen[static_cast<std::size_t>(i)] && !chosen[static_cast<std::size_t>(i - 1)]) {
                move(i, i - 1);
            }
        }
        break;
    case MoveDirection::Down:
        // Scanning from the bottom for the same reason when moving down.
        for (int i = count - 2; i >= 0; --i) {
            if (chosen[static_cast<std::size_t>(i)] && !chosen[static_cast<std::size_t>(i + 1)]) {
                move(i, i + 1);
            }
        }
        break;
    case MoveDirection::First:
    case MoveDirection::Last: {
        // The chosen items in their order at the top (or the bottom), the others after (before) them.
        QList<PartsListItem> front;
        QList<PartsListItem> rest;
        for (int i = 0; i < count; ++i) {
            (chosen[static_cast<std::size_t>(i)] ? front : rest).append(list.items[i]);
        }
        const int moved = static_cast<int>(front.size());
        list.items = direction == MoveDirection::First ? front + rest : rest + front;
        std::fill(chosen.begin(), chosen.end(), false);
        const int start = direction == MoveDirection::First ? 0 : count - moved;
        std::fill(chosen.begin() + start, chosen.begin() + start + moved, true);
        break;
    }
    }
    // The chosen items' new positions, ascending.
    std::vector<int> result;
    for (int i = 0; i < count; ++i) {
        if (chosen[static_cast<std::size_t>(i)]) {
            result.push_back(i);
        }
    }
    return result;
}

// An out-of-range column leaves the list unchanged. The sort is stable, so items with equal keys
// keep their order; ascending, "10", "9", "b", "A" become 9, 10, A, b, and descending puts the
// texts first, then the numbers from largest down.
void sortItems(PartsList &list, int column, bool descending)
{
    if (column < 0 || column >= kPartsListColumns) {
        return;
    }
    const auto c = static_cast<PartsListColumn>(column);
    // Whole numbers first, by value; then the other texts without regard to case. One key per item
    // keeps the order strict and weak, which comparing numbers as numbers and the rest as text
    // pair by pair would not be ("9" < "10" < "1a" < "9").
    const auto less = [c](const PartsListItem &a, const PartsListItem &b) {
        const std::optional<qint64> x = wholeNumber(a[c]);
        const std::optional<qint64> y = wholeNumber(b[c]);
        if (x && y) {
            return *x < *y;
        }
        if (x || y) {
            return x.has_value();
        }
        return a[c].compare(b[c], Qt::CaseInsensitive) < 0;
    };
    if (descending) {
        std::stable_sort(list.items.begin(), list.items.end(),
                         [&less](const PartsListItem &a, const PartsListItem &b) { return less(b, a); });
    } else {
        std::stable_sort(list.items.begin(), list.items.end(), less);
    }
}

// Invalid indexes are skipped and a repeated index is multiplied again; a quantity that is not a
// whole number, or whose product overflows, stays as it is.
void multiplyQuantities(PartsList &list, const std::vector<int> &indexes, qint64 factor)
{
    for (const int i : indexes) {
        if (i < 0 || i >= list.items.size()) {
            continue;
        }
        QString &quantity = list.items[i][PartsListColumn::Quantity];
        qint64 product = 0;
        if (const std::optional<qint64> q = wholeNumber(quantity); q && !qMulOverflow(*q, factor, &product)) {
            quantity = QString::number(product);
        }
    }
}

// Rounds each quantity up to a multiple of its packing unit: 7 with unit 5 gives (7 + 4) / 5 = 2,
// so 10. Items without a whole quantity or a positive whole packing unit, or whose result would
// overflow, are left alone.
void roundToPackingUnits(PartsList &list)
{
    for (PartsListItem &item : list.items) {
        const std::optional<qint64> q = wholeNumber(item[PartsListColumn::Quantity]);
        const std::optional<qint64> p = wholeNumber(item[PartsListColumn::PackingUnit]);
        if (!q || !p || *p <= 0) {
            continue;
        }
        qint64 rounded = 0;
        qint64 sum = 0;
        if (!qAddOverflow(*q, *p - 1, &sum) && !qMulOverflow(*p, sum / *p, &rounded)) {
            item[PartsListColumn::Quantity] = QString::number(rounded);
        }
    }
}

// Each later item whose Id1 and Id2 match an earlier one, ignoring case, is added into the earlier
// one's quantity and removed. An item with an empty Id1, or, when asked, with packing unit exactly
// "1", starts no merge.
std::optional<QString> consolidate(PartsList &list, bool onlyPackingUnitsAboveOne)
{
    for (qsizetype a = 0; a < list.items.size(); ++a) {
        PartsListItem &first = list.items[a];
        if (first[PartsListColumn::Id1].isEmpty() ||
            (onlyPackingUnitsAboveOne && first[PartsListColumn::PackingUnit] == QLatin1String("1"))) {
            continue;
        }
        // b advances only when nothing was removed, since removal shifts the next item to b.
        for (qsizetype b = a + 1; b < list.items.size();) {
            const PartsListItem &later = list.items[b];
            const bool equal =
                first[PartsListColumn::Id1].compare(later[PartsListColumn::Id1], Qt::CaseInsensitive) == 0 &&
                first[PartsListColumn::Id2].compare(later[PartsListColumn::Id2], Qt::CaseInsensitive) == 0;
            if (!equal) {
                ++b;
                continue;
            }
            const std::optional<qint64> x = wholeNumber(first[PartsListColumn::Quantity]);
            const std::optional<qint64> y = wholeNumber(later[PartsListColumn::Quantity]);
            qint64 sum = 0;
            // The message names the later quantity unless the first one is not a number; merges
            // done before this stay in the list.
            if (!x || !y || qAddOverflow(*x, *y, &sum)) {
                return QStringLiteral("'%1' is not a valid quantity")
                    .arg(x ? later[PartsListColumn::Quantity] : first[PartsListColumn::Quantity]);
            }
            first[PartsListColumn::Quantity] = QString::number(sum);
            list.items.removeAt(b);
        }
    }
    return std::nullopt;
}

// Items are appended in the order given; invalid indexes are skipped and a repeated index copies
// the item again.
void copyItems(const PartsList &from, const std::vector<int> &indexes, PartsList &to)
{
    QList<PartsListItem> copies;
    for (const int i : indexes) {
        if (i >= 0 && i < from.items.size()) {
            copies.append(from.items[i]);
        }
    }
    to.items.append(copies);
}

namespace {

// A field holding a comma, quote, CR or LF is wrapped in quotes with inner quotes doubled: a"b
// becomes "a""b"; others stay bare.
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r'))) {
        return text;
    }
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

QByteArray vendorCsv(const PartsList &list, const VendorCsvCaptions &captions)
{
    QStringList lines{QStringLiteral("Position Number,") + csvField(captions.partNo) + QLatin1Char(',') +
                      csvField(captions.quantity) + QLatin1Char(',') + csvField(captions.custPartNo) +
                      QStringLiteral(",ID1,ID2,") + csvField(captions.stroke)};
    for (qsizetype i = 0; i < list.items.size(); ++i) {
        const PartsListItem &item = list.items[i];
        // Positions run 10, 20, 30 by list order. Commas in Id1 become dots, so Id1 is never
        // quoted for a comma.
        lines.append(QString::number(i * 10 + 10) + QLatin1Char(',') + csvField(item[PartsListColumn::PartNo]) +
                     QLatin1Char(',') + csvField(item[PartsListColumn::Quantity]) + QLatin1Char(',') +
                     csvField(item[PartsListColumn::CustPartNo]) + QLatin1Char(',') +
                     csvField(QString(item[PartsListColumn::Id1]).replace(QLatin1Char(','), QLatin1Char('.'))) +
                     QLatin1Char(',') + csvField(item[PartsListColumn::Id2]) + QLatin1Char(',') +
                     csvField(item[PartsListColumn::Stroke]));
    }
    // UTF-8 with a byte order mark in front; lines are joined by CR LF and the last one also ends
    // with CR LF.
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + QByteArray("\r\n");
}

} // namespace partscope
