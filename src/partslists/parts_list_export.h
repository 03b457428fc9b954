#pragma once

#include "output/rich_copy.h"
#include "output/xlsx_workbook.h"
#include "partslists/parts_list.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace partscope {

// ---- Plain copies for order entry.

// One line per item, part number and quantity with the separator between; every line, the last
// included, ends with CR LF.
QString partNumberLines(const QList<PartsListItem> &items, const QString &separator);

// The lines of an SAP sales order: a head line, then per item its position × 10, the part number
// (or "=*" for a configured item, whose type differs from its order code) and the quantity, and
// the item again for reference.
QString sapOrderLines(const QList<PartsListItem> &items, const QString &partNoCaption, const QString &quantityCaption);

// The SAP import file's lines, 14 tab-separated fields each. Tabs and line breaks inside a field
// become blanks, so every line keeps its field count.
QStringList sapImportLines(const QList<PartsListItem> &items);

// The manufacturer of a designation: the text in its first square brackets, else "Varnok".
QString sapManufacturer(const QString &designation);

// Lines in the Windows-1252 code page, each ended by CR LF; lossyLines are the (0-based) lines
// with characters the code page lacks, written as "?".
struct CodePageText
{
    QByteArray bytes;
    QList<int> lossyLines;
};
CodePageText toWindows1252(const QStringList &lines);
// The same in UTF-8, where nothing is lost.
CodePageText toUtf8Lines(const QStringList &lines);

// ---- The spreadsheet of one or several lists.

inline constexpr int kExportFields = 20;
inline constexpr int kLinkKinds = 12;

// What the export knows of an item beyond its texts: from the catalogue, the pictures and the
// links of the current language (and of the additional languages).
struct ExportItemFacts
{
    bool inCatalogue = false;
    QString marker;
    QString productLink; // the product page with the item's codes (its own link when custom)
    std::array<QString, kLinkKinds> links;
    std::array<std::array<QString, kLinkKinds>, 4> languageLinks;
    QByteArray photo, drawing, symbol; // PNG; empty when there is none
    QString photoUrl, drawingUrl, symbolUrl;
    QString pictureId, symbolId;              // of the media server
    QList<QPair<QString, QString>> datasheet; // quick-datasheet names and values
};

struct ExportChoices
{
    // ExportOptions in the words of the export (see export_settings.h for the stored form).
    bool colourCodes = false;
    bool lineNumbers = false;
    bool photo = false, drawing = false, symbol = false;
    bool picturesAsLinks = false;
    std::vector<int> fields; // checked field numbers in the user's order
    bool multiLine = false;
    bool typeLink = true;
    bool qrType = false, qrPartNo = false, qrLinks = false;
    bool datasheetColumns = false, datasheetSingleCell = false;
    std::vector<int> linkKinds;      // checked kinds, 0 … 11 ascending
    std::vector<int> extraLanguages; // 0 … 3: which additional language slots are checked
    bool allInOne = false, nameInColumn = false, nameInRow = false;
};

// The words of the sheet: header captions and link texts in the current language.
struct ExportCaptions
{
    std::array<QString, kExportFields> fields; // by field number
    QString photo, drawing, symbol, type, partNo, datasheet;
    std::array<QString, kLinkKinds> linkHeaders; // column heads and shown link texts
    std::array<QString, kLinkKinds> linkTexts;
    QString currentLanguage;              // the name shown after the kinds that have languages
    std::array<QString, 4> languageNames; // of the additional language slots
    QString partsListWord;                // "Parts list", for lists without a name
};

// Whether a link kind has a column per additional language.
bool linkKindHasLanguages(int kind);

// The worksheet name a list gets: its name without the characters file names cannot hold, its
// first 23 characters and the item count; "Parts list" and the index without a name. The writer
// makes it valid for the format.
QString listSheetName(const PartsList &list, int index, const QString &partsListWord);

// The spreadsheet's fill of a row colour (the list's soft colours become strong ones).
std::uint32_t colourCodeFill(std::uint32_t rowColour);

using ExportFacts = std::function<ExportItemFacts(const PartsListItem &item, int index)>;
// Whether additional information n (1 to 9) of an item may be exported; the first 11 items of a
// list always may.
using InformationExportable = std::function<bool(int n)>;

// The sheets of the chosen lists: one each, or one for all; empty lists are left out.
std::vector<XlsxSheet> spreadsheetSheets(const std::vector<const PartsList *> &lists, const ExportChoices &choices,
                                         const ExportCaptions &captions, const ExportFacts &facts,
                                         const InformationExportable &exportable);

// ---- The table copy: an HTML table with links and pictures, and its text with tabs.

struct TableCopyWords
{
    std::array<QString, kPartsListColumns> columns; // captions of the list's columns
    QString photo, drawing, symbol;
    QString links; // the head of the links column
    std::array<QString, 4> languageNames;
    QString addToBasket;
};

struct TableCopySites
{
    QString shopBase;  // ends with "/"
    QString iconBase;  // of the link icons
    QString campaignA; // "&fwacid=…"
};

// The items at positions (0-based, ascending) of the list; numbers, line numbers and basket
// parameters keep each item's position in the list. Every text is escaped for HTML, and only
// http(s) links become links.
RichCopy partsListTable(const PartsList &list, const std::vector<int> &positions, const ExportChoices &choices,
                        bool tableHeader, bool basketLink, const TableCopyWords &words, const TableCopySites &sites,
                        const ExportFacts &facts, const InformationExportable &copyable);

// A QR code of a text as a PNG for a cell, and its width in points.
QByteArray qrPng(const QString &text, double *widthPt = nullptr);

} // namespace partscope
