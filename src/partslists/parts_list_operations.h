#pragma once

#include "partslists/parts_list.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace partscope {

// A product row of the main window's list as it goes into a parts list.
struct ProductToAdd
{
    QString partNo;
    QString typeCode;
    QString designation;
    QString packingUnit;
    QString marker;    // "", "F", "X", "RCX", "VDT", "A" customer-defined, "O" phased out
    QString rangeMark; // "A": quickly available in the region
    QString link;      // a customer-defined product's own link
    bool isGroupHeader = false;
    std::uint32_t groupColour = PartsListColour::White; // a customer-defined product's group colour
    std::array<QString, 9> addInfo;                     // empty for columns switched off
};

// A customer search key: a customer's number for a part number (and type).
struct CustomerKeyEntry
{
    QString partNo;
    QString type;
    QString type2;
    QString customerNumber;
};

// What the main window's fields and panels give to the items it adds.
struct AddContext
{
    QString quantity = QStringLiteral("1"); // EditNo
    QString id1;                            // EditID1, EditID2
    QString id2;
    bool id2Visible = true;
    QString xLength;                       // Edit_X
    QString xLengthTypeCode;               // the first X-length product's type code with the length filled in
    std::optional<QString> toolMarketCode; // the configuration code button, when shown
    QString shippingDate;
    QString orderIdRemark; // the shown order ID when it starts with "C"
    bool customerFileEncrypted = false;
    bool customerPanel = false;
    bool showFastType = false;
    std::uint32_t customerLegendColour = PartsListColour::White;
    QString selectedCustomerNumber;
    std::vector<CustomerKeyEntry> customerKeys;
    std::uint32_t outdatedColour = PartsListColour::Outdated;
};

struct ItemsToAdd
{
    QList<PartsListItem> items;
    bool freeEntry = false; // nothing was selected: one entry from the search fields, appended
};

// The items for the selected products in their order (headings and, while the customer file is
// enciphered, customer-defined products left out); one free entry when nothing is selected.
ItemsToAdd itemsToAdd(const std::vector<ProductToAdd> &selected, const AddContext &context);

enum class InsertAt
{
    End,
    Before, // each directly before the item: several end up in reverse order
    After   // after the item in their order
};
// Puts the items into the list relative to the item at index (-1: none) and numbers each by its
// place; returns the indexes of the new items.
std::vector<int> insertItems(PartsList &list, const QList<PartsListItem> &items, InsertAt where, int index);

// What replaces a list item when the user exchanges it for the shown product.
struct ExchangeInputs
{
    ProductToAdd product; // the shown product
    QString id1;          // the search fields and the length field
    QString id2;
    bool id2Visible = true;
    QString xLength;
    QString shippingDate;
    QString customerNumber; // the customer box's choice, when the panel shows it
    std::uint32_t outdatedColour = PartsListColour::Outdated;
};
// The item becomes the shown product; its remark records the order codes it had ("old ➡ new");
// quantity and line number stay.
void exchangeItem(PartsListItem &item, const ExchangeInputs &in);

// Deletes the items at the indexes; returns the index to select next (-1 when the list is empty).
int deleteItems(PartsList &list, std::vector<int> indexes);

enum class MoveDirection
{
    Up,
    Down,
    First,
    Last
};
// Moves the items at the indexes; returns their indexes afterwards (ascending).
std::vector<int> moveItems(PartsList &list, std::vector<int> indexes, MoveDirection direction);

// Sorts by a column: whole numbers by value before other texts, which compare without regard to
// case; equal items keep their order.
void sortItems(PartsList &list, int column, bool descending);

// Multiplies the whole-number quantities of the items at the indexes; others stay.
void multiplyQuantities(PartsList &list, const std::vector<int> &indexes, qint64 factor);

// Rounds every whole-number quantity up to a multiple of its positive whole-number packing unit.
void roundToPackingUnits(PartsList &list);

// Merges later items with equal ID1 and ID2 (without regard to case, ID1 not empty) into the first,
// adding their quantities; with onlyPackingUnitsAboveOne items whose packing unit is "1" stay. A
// quantity that is not a whole number stops the merging there: the error text says which.
std::optional<QString> consolidate(PartsList &list, bool onlyPackingUnitsAboveOne);

// Appends copies of the items at the indexes of one list to another (or the same) list.
void copyItems(const PartsList &from, const std::vector<int> &indexes, PartsList &to);

// The list for the online shop's import: UTF-8 with byte-order mark, CR LF, a header line with
// the captions of part number, quantity, customer part number and stroke, then one line per item
// numbered 10, 20, …; commas in ID1 become points. Fields with a comma, quote or line break are
// quoted.
struct VendorCsvCaptions
{
    QString partNo;
    QString quantity;
    QString custPartNo;
    QString stroke;
};
QByteArray vendorCsv(const PartsList &list, const VendorCsvCaptions &captions);

// A whole number as a parts list keeps it ("12", not "12.0" or "1e3").
std::optional<qint64> wholeNumber(const QString &text);

} // namespace partscope
