#pragma once

#include "catalogue/list_columns.h"
#include "presentation/colours.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtCore/qnamespace.h>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace partscope {

class LanguagePacks;
class ProductList;
struct CustomerKeysInput;
struct ExtensionInputs;
struct ProductRecord;

// How the product list looks: texts, colours and marks per cell, the column model, the
// multi-selection panel, the row counter, the legend and the list's key decisions. The list view
// asks these per visible cell and paints what they return.

// The customer search keys as the list needs them: by part number, with their type codes as the
// list shows them, so that a cell needs no walk over all keys.
class CustomerKeyIndex final
{
public:
    CustomerKeyIndex() = default;
    explicit CustomerKeyIndex(const CustomerKeysInput &keys);

    bool panelShown() const { return m_panelShown; }
    bool fastType() const { return m_fastType; }
    // The row takes the customer colour: the panel is shown and a key has the row's part number,
    // unless the row is configurable ("F") or X-length ("X") and its type code is not that key's.
    bool coloursRow(const ProductRecord &record) const;
    // The customer number of the key a customer-key row was built from: same part number and
    // type code; null when there is none.
    QString customerNumberOf(const ProductRecord &record) const;

private:
    struct Key
    {
        QString typeCode; // "type | second" when the key has a second code
        QString customerNumber;
    };
    QHash<QString, std::vector<Key>> m_byPartNo;
    bool m_panelShown = false;
    bool m_fastType = false;
};

// One extension information column, from its AdditionalInformation file.
struct ExtensionColumnStyle
{
    bool inUse = false; // the file is loaded, so the column is shown
    QString title;      // AdditionalInformationDescription
    QString emptyText;  // EmptyValueAdditionalInformation: the text of rows without an entry
    int colour = ListColour::White;
    bool alignLeft = false;
    int forcedPosition = 0; // ForceColumnPosition; 0 when the column is not forced
};

struct AdditionalGroupStyle
{
    QString description;
    int background = ListColour::AdditionalGroupBack;
    int font = ListColour::AdditionalGroupFont;
};

struct ProductFilterStyle
{
    QString caption; // FilterDescriptionShort
    int colour = ListColour::ProductFilterCaption;
};

// What the presentation reads besides the row: extension-file texts and colours, the customer keys
// and the current visual column order.
struct ListPresentationContext
{
    CustomerKeyIndex customerKeys;
    QString customerDescription; // AdditionalSearchDescription
    int customerColour = ListColour::CustomerLegend;
    int customerMarkColour = ListColour::CustomerLegendMark;
    bool additionalProductsPresent = false;
    std::array<AdditionalGroupStyle, 9> additionalGroups;
    std::array<ProductFilterStyle, 9> productFilters;
    std::array<ExtensionColumnStyle, kExtensionColumnCount> extensionColumns;
    bool pictureArchiveOpen = false;
    std::vector<int> visualOrder; // column indexes left to right; empty: index order

    // Keys, group descriptions and filter captions from the inputs; colours keep their defaults and
    // extension columns stay unused until the files' settings are filled in.
    static ListPresentationContext fromInputs(const ExtensionInputs &inputs);

    // Additional-product group 1 to 9 of a row (tree node slot 0 minus 8999); 0 when none.
    static int additionalGroupOf(const ProductRecord &record);
};

// ---- Column model

// Column 14 only with the picture archive open; extension columns only when their file is loaded.
bool isColumnShown(int column, const ListPresentationContext &context);
// Captions in the pack's language: "★", program texts 44, 14, 43, 144, the extension titles and an
// empty caption above the thumbnails.
std::array<QString, kListColumnCount> columnCaptions(const LanguagePacks &packs, int pack,
                                                     const ListPresentationContext &context);
Qt::Alignment columnAlignment(int column, const ListPresentationContext &context);
QString cellText(const ProductRecord &record, int column, const ListPresentationContext &context);

// Visual order from the stored ColPos values (position of each column; missing values keep the
// column's index): sorted by position, then column 0 first and column 14 second, then each forced
// extension column (forcedPositions[k - 1], 0 for none) moved to its position.
std::vector<int> visualColumnOrder(std::span<const int> storedPositions, std::span<const int> forcedPositions = {});
// The ColPos values to store for a visual order.
std::array<int, kListColumnCount> storedColumnPositions(std::span<const int> visualOrder);

// ---- Colours and marks

// Background of a cell as a Windows colour number; later rules override earlier ones.
int cellBackground(const ProductRecord &record, int column, const ListPresentationContext &context);

struct CellMark
{
    QString text;
    int colour = 0;
    bool stopwatch = false; // the quick-delivery mark, which windows draw as an icon
};

struct CellDecoration
{
    bool bold = false;
    std::optional<int> textColour; // the view's default when unset
    std::vector<CellMark> marks;   // drawn right-aligned, the first rightmost, each left of the previous
};

CellDecoration cellDecoration(const ProductRecord &record, int column, const ListPresentationContext &context);

// ---- Multi-selection panel

struct MultiSelectionActions
{
    bool addToBasket = false;
    bool insertIntoCircuitDrawing = false;
    bool addToPartsList = false;
    bool productCompare = false;
    bool cadCompare = false;

    bool operator==(const MultiSelectionActions &) const = default;
};

inline constexpr int kMultiSelectionListedLines = 19;

struct MultiSelectionPanel
{
    int count = 0;     // selected product rows, group headings not counted
    QStringList lines; // at most 19 rows and then "..."
    QString countLabel;
    MultiSelectionActions actions;

    bool operator==(const MultiSelectionPanel &) const = default;
};

MultiSelectionActions multiSelectionActions(int count);
// Selected rows in selection order; selectedText is program text 150 of a pack in language
// (which decides its plural form when the text carries one).
MultiSelectionPanel multiSelectionPanel(std::span<const ProductRecord *const> selected,
                                        const ListPresentationContext &context, const QString &selectedText,
                                        const QString &language);
MultiSelectionPanel multiSelectionPanel(const ProductList &list, std::span<const int> selectedIds,
                                        const ListPresentationContext &context, const QString &selectedText,
                                        const QString &language);

// ---- Row counter NoOfItemsInProductList

QString rowCounterText(int visibleRows, int topLevelRows);

// ---- Legend

// The quick-delivery texts differ for the countries "us", "mx" and "ca" (last two letters of the
// pack's locale): those link the stopwatch label to the quick-delivery page.
struct StopwatchTexts
{
    QString label;
    bool linked = false;
    QString legend; // also the hint of the stopwatch filter button
    QString hint;
};
StopwatchTexts stopwatchTexts(const LanguagePacks &packs, int pack, QStringView locale);

enum class LegendEntry
{
    Stopwatch,
    CatalogueRange,
    XLength,
    Configurable,
    Accessory,
    CustomerKeys,
    Outdated,
    AdditionalGroup
};

struct LegendLabel
{
    LegendEntry entry = LegendEntry::CatalogueRange;
    int group = 0; // additional-product group 1 to 9
    QString text;
    QString hint;
    int markColour = 0;            // the colour square, as the rows' column 0
    std::optional<int> background; // label background, when it has its own
    std::optional<int> textColour; // label text, when it has its own
    bool visible = true;
    int height = 0; // 0: the layout's default
};

inline constexpr int kOutdatedLegendHeight = 22;

// Outdated text: program text 182; the customer legend is " " + the key file's description.
std::vector<LegendLabel> legendLabels(const LanguagePacks &packs, int pack, QStringView locale,
                                      const ListPresentationContext &context, bool outdatedListed);

// ---- Clicks and keys

struct SearchFieldTexts
{
    QString id1;
    QString id2;
};
// A row's type code for EditID1, split at " | " into EditID1 and EditID2.
SearchFieldTexts searchFieldsForRow(const QString &typeCode);

enum class ListClickAction
{
    Ignore,
    ShowRow,           // single selection: hide the multi-selection panels, fill the fields, refresh
    ShowMultiSelection // multiSelectionPanel()
};

struct ListClickState
{
    int selectedRows = 0;
    bool focusedIsGroupHeading = false;
    bool ignoreNextClick = false;
    bool firstClickSinceStart = false;
};

struct ListClickDecision
{
    ListClickAction action = ListClickAction::Ignore;
    bool ignoreNextClick = false; // the flag's new value
    bool clearSearchFields = false;
};

ListClickDecision decideListClick(const ListClickState &state);

enum class ListKeyAction
{
    None,
    TypeIntoSearchField, // focus EditID1, text := ListKeyDecision::text, caret at the end
    RefreshAsClick,
    FocusSearchField, // focus EditID1 and select its text
    ZoomIn,
    ZoomOut
};

struct ListKeyDecision
{
    ListKeyAction action = ListKeyAction::None;
    QString text;
};

// text is the typed text of the event; Ctrl+A counts as character 1 whatever the platform types.
ListKeyDecision decideListKeyPress(int key, Qt::KeyboardModifiers modifiers, QStringView text, int selectedRows);
ListKeyDecision decideListKeyRelease(int key);
ListKeyDecision decideListWheel(Qt::KeyboardModifiers modifiers, int angleDelta);
// +1 for ZoomIn, -1 for ZoomOut, 0 for any other action.
int zoomStep(ListKeyAction action);

} // namespace partscope
