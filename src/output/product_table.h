#pragma once

#include "output/rich_copy.h"

#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace partscope {

// The icon links of the links cell, in the order they appear in it.
enum class TableLink
{
    Documentation,
    UserManual,
    Datasheet,
    ReliabilityDatasheet,
    Accessories,
    Cad,
    Eplan,
    SpareParts,
    AddToBasket
};
inline constexpr int kTableLinkCount = 9;

// Beyond this many rows a table of pictures and quick datasheets gets too heavy for a mail.
inline constexpr int kProductTableRichRowLimit = 100;
inline constexpr int kQuickDatasheetMaxNames = 101;
inline constexpr int kQuickDatasheetMaxProducts = 100;
// Protected information is shown for the first rows only, so a copy can't export the whole file.
inline constexpr int kProtectedInformationRows = 10;

// Which columns the copy of several selected products holds, left to right.
struct ProductTableColumns
{
    bool lineNumbers = false;
    bool star = false;
    bool colourCodes = false;
    bool picture = false; // the photo
    bool symbol = false;
    bool partNo = false;
    bool type = false;
    bool description = false;
    bool packingUnit = false;
    std::array<bool, 9> information{};
    std::array<bool, kTableLinkCount> links{}; // indexed by TableLink
    bool quickDatasheet = false;

    bool link(TableLink l) const { return links[static_cast<int>(l)]; }
    bool anyLink() const;

    friend bool operator==(const ProductTableColumns &, const ProductTableColumns &) = default;
};

// The multi-copy dialog's settings: MulitSelect1 … 25 (1 type, 2 part number, 3 description,
// 4 symbol, 5 drawing, 6 documentation, 7 manual, 8 datasheet, 9 accessories, 10 CAD, 11 spare parts,
// 12 add to basket, 13/14 information 1/2, 15 EPLAN, 16 quick datasheet, 17 packing unit,
// 18 … 24 information 3 … 9, 25 reliability datasheet) and WithLineNumbersMulit, CB_StarMulit,
// CB_ColourCodesMulit.
ProductTableColumns productTableColumns(const std::array<bool, 25> &multiSelect, bool lineNumbers, bool star,
                                        bool colourCodes);

// More than kProductTableRichRowLimit rows: no picture, symbol or quick-datasheet columns.
// The dialog also disables those switches then.
ProductTableColumns limitedForRowCount(ProductTableColumns columns, int rowCount);

// An extension-information column as its file describes it.
struct TableInformation
{
    QString title;
    bool loaded = false;
    bool isProtected = false; // encrypted file or NotShowOnClipboard
    QString emptyValue;       // EmptyValueAdditionalInformation, shown after the first rows when protected
};

struct ProductTableCaptions
{
    QString photo;
    QString symbol;
    QString partNo; // product-list column titles
    QString type;
    QString description;
    QString packingUnit;
    QString links; // the links group
    // Legend
    QString coreRange;
    std::array<QString, 8> categoryNames;   // additional categories 9000 … 9007
    std::array<QString, 8> categoryColours; // their legend colours, "#RRGGBB"
    QString outdated;
    QString configurable;
    QString strokeLength;
};

// One selected product row.
struct ProductTableRow
{
    QString partNo;
    QString type; // the text to show in the type column
    QString description;
    QString packingUnit;
    QString marker;             // kind: "", "F", "X", "T", "A" (additional), "O" (outdated), ...
    bool outdated = false;      // marker "O" counts as outdated as well
    int additionalCategory = 0; // 9000 … 9007 for additional products, else 0
    bool coreRange = false;     // the quick-delivery mark
    QString photoUrl;           // 378×283 media addresses; empty without picture
    QString symbolUrl;
    QString link; // part number and type: the product search, or an additional product's own link
    std::array<QString, 9> information;
    std::array<QString, kTableLinkCount> links;              // indexed by TableLink; empty when the product has none
    std::vector<std::pair<QString, QString>> quickDatasheet; // name, value
};

struct ProductTableInput
{
    ProductTableColumns columns;
    std::array<TableInformation, 9> information;
    ProductTableCaptions captions;
    QString iconBase; // SupportFileServerBase + "Public/PNEUMATIC/SOFTWARE_SERVICE/Pictures/icon/"
    // The selected product rows in list order. The caller leaves out group header rows and the
    // additional products whose file is encrypted for a user, a domain or staff.
    std::vector<ProductTableRow> rows;
};

// The table of several selected products for the clipboard: a header row, one row per product
// and a legend of the colour codes that occurred. Applies limitedForRowCount() itself.
RichCopy productTable(const ProductTableInput &in);

} // namespace partscope
