/*
 * Turns product records and a presentation context into what the product list shows: which columns
 * appear and in what order, their captions and alignment, cell texts, background colours, marks,
 * the legend and the multi-selection panel. It also decides how clicks, keys and the wheel are
 * handled. ListPresentationContext::fromInputs collects the styling inputs once: customer keys,
 * additional-product groups, filters and extension columns. The free functions then read that
 * context for each cell and keep no state of their own. Backgrounds are built by successive
 * overrides, so later rules beat earlier ones. The click and key functions only return decisions,
 * which the caller carries out, feeding back flags such as ignoreNextClick.
 */
#include "list_presentation.h"

#include "catalogue/product_list.h"
#include "catalogue/product_record.h"
#include "catalogue/product_tree.h"
#include "extensions/extension_inputs.h"
#include "language/language_packs.h"
#include "language/pack_sentences.h"

#include <algorithm>
#include <numeric>

namespace partscope {

namespace {

// Ctrl+A is reduced to character code 1, which Ctrl+A produces as a control character, so it is
// detected whether or not the event carries text.
constexpr int kCtrlACharacter = 1;
// With fewer than 10000 selected rows, Ctrl+A refreshes as a click; at 10000 or more it does
// nothing.
constexpr int kCtrlASelectionLimit = 10000;
// Only extension columns 1 … 4 are copied into multi-selection lines, and only while they are
// shown.
constexpr int kExtensionColumnsInSelectionLines = 4;
// Type column rule: the type cell turns maroon when it follows this extension column.
constexpr int kMaroonExtension = 4;

bool isMarker(const ProductRecord &record, QLatin1String marker)
{
    return record.marker == marker;
}

bool isQuickDelivery(const ProductRecord &record)
{
    return record.rangeMark == QLatin1String("A");
}

const ExtensionColumnStyle &extensionStyle(const ListPresentationContext &context, int column)
{
    // Valid only for extension columns, which every caller checks first.
    return context.extensionColumns[static_cast<std::size_t>(column - kFirstExtensionColumn)];
}

// Whether the shown column just left of the type column is the given one.
bool typeColumnFollows(int column, const ListPresentationContext &context)
{
    // Walks the columns in display order, using visualOrder or else logical order. It remembers
    // the last shown column before Type is reached. If nothing shown precedes Type, previous stays
    // -1. Example: Marker, Thumbnail (hidden), extension 4, then Type gives extension 4.
    int previous = -1;
    auto visit = [&](int c) {
        if (c == static_cast<int>(ListColumn::Type)) {
            return true;
        }
        if (isColumnShown(c, context)) {
            previous = c;
        }
        return false;
    };
    if (context.visualOrder.empty()) {
        for (int c = 0; c < kListColumnCount; ++c) {
            if (visit(c)) {
                break;
            }
        }
    } else {
        for (const int c : context.visualOrder) {
            if (visit(c)) {
                break;
            }
        }
    }
    return previous == column;
}

// Column 0 carries one mark colour per row kind; the first matching kind wins.
int markColour(const ProductRecord &record, const ListPresentationContext &context, bool customerColoured)
{
    // An "A" record whose tree node maps to no group in 1 … 9 falls through to the later checks.
    if (isMarker(record, QLatin1String("A"))) {
        if (const int group = ListPresentationContext::additionalGroupOf(record)) {
            return context.additionalGroups[static_cast<std::size_t>(group - 1)].background;
        }
    }
    if (isMarker(record, QLatin1String("O"))) {
        return ListColour::OutdatedMark;
    }
    if (isMarker(record, QLatin1String("F"))) {
        return ListColour::ConfigurableMark;
    }
    if (isMarker(record, QLatin1String("X"))) {
        return ListColour::XLengthMark;
    }
    if (isMarker(record, QLatin1String("T"))) {
        return context.customerMarkColour;
    }
    if (isQuickDelivery(record)) {
        return ListColour::QuickDeliveryMark;
    }
    if (record.isGroupHeader) {
        return ListColour::GroupHeadingMark;
    }
    // cellBackground passes customerColoured in, so the customer-key lookup runs once per cell.
    if (customerColoured) {
        return context.customerMarkColour;
    }
    return ListColour::CatalogueMark;
}

QString selectionLine(const ProductRecord &record, const ListPresentationContext &context)
{
    // The line is tab-separated: type, part number and designation, then each shown extension
    // column through cellText, so the empty-text placeholders appear as in the list.
    QString line = record.typeCode + QLatin1Char('\t') + record.partNo + QLatin1Char('\t') + record.designation;
    for (int k = 1; k <= kExtensionColumnsInSelectionLines; ++k) {
        const int column = extensionColumn(k);
        if (isColumnShown(column, context)) {
            line += QLatin1Char('\t') + cellText(record, column, context);
        }
    }
    return line;
}

} // namespace

// ---- Customer keys

CustomerKeyIndex::CustomerKeyIndex(const CustomerKeysInput &keys)
    : m_panelShown(keys.panelShown), m_fastType(keys.showFastType)
{
    // Keys are grouped by part number; several keys for one part number are kept in input order.
    for (const CustomerKey &key : keys.keys) {
        m_byPartNo[key.partNo].push_back({key.displayTypeCode(), key.customerNumber});
    }
}

bool CustomerKeyIndex::coloursRow(const ProductRecord &record) const
{
    // A hidden panel disables customer colouring entirely; customerNumberOf does not check the
    // panel.
    if (!m_panelShown) {
        return false;
    }
    const auto found = m_byPartNo.constFind(record.partNo);
    if (found == m_byPartNo.cend()) {
        return false;
    }
    const bool configurable = isMarker(record, QLatin1String("F")) || isMarker(record, QLatin1String("X"));
    if (!configurable) {
        // For an ordinary product, any key on its part number colours the row.
        return true;
    }
    // A configurable product stands for many type codes: only the key's own one is the customer's.
    return std::any_of(found->cbegin(), found->cend(), [&](const Key &key) { return key.typeCode == record.typeCode; });
}

QString CustomerKeyIndex::customerNumberOf(const ProductRecord &record) const
{
    // A default QString is null, which cellText uses to fall back to the vendor part number.
    const auto found = m_byPartNo.constFind(record.partNo);
    if (found == m_byPartNo.cend()) {
        return {};
    }
    for (const Key &key : *found) {
        if (key.typeCode == record.typeCode) {
            return key.customerNumber;
        }
    }
    return {};
}

// ---- Context

ListPresentationContext ListPresentationContext::fromInputs(const ExtensionInputs &inputs)
{
    ListPresentationContext context;
    context.customerKeys = CustomerKeyIndex(inputs.customerKeys);
    context.customerDescription = inputs.customerKeys.description;
    context.additionalProductsPresent = inputs.additionalProducts.present;
    for (std::size_t g = 0; g < context.additionalGroups.size(); ++g) {
        context.additionalGroups[g].description = inputs.additionalProducts.groupDescriptions[g];
        // Descriptions are always copied, but group colours only when additional products are
        // present; otherwise the defaults stay.
        if (inputs.additionalProducts.present) {
            context.additionalGroups[g].background = static_cast<int>(inputs.additionalProducts.backColours[g]);
            context.additionalGroups[g].font = static_cast<int>(inputs.additionalProducts.fontColours[g]);
        }
    }
    for (std::size_t k = 0; k < context.productFilters.size(); ++k) {
        // Filters whose button is hidden keep their default caption and colour.
        if (inputs.filters[k].buttonVisible) {
            context.productFilters[k].caption = inputs.filters[k].caption;
            context.productFilters[k].colour = static_cast<int>(inputs.filters[k].colour);
        }
    }
    // Only the shorter of the two ranges is copied; any remaining extension columns keep their
    // default style.
    for (std::size_t k = 0; k < std::min(context.extensionColumns.size(), inputs.informationColumns.size()); ++k) {
        const InformationColumnInput &in = inputs.informationColumns[k];
        ExtensionColumnStyle &style = context.extensionColumns[k];
        style.inUse = in.loaded;
        style.title = in.title;
        style.emptyText = in.emptyText;
        style.colour = static_cast<int>(in.colour);
        style.alignLeft = in.alignLeft;
        style.forcedPosition = in.forcedPosition;
    }
    return context;
}

int ListPresentationContext::additionalGroupOf(const ProductRecord &record)
{
    // Node FirstAdditionalGroup + 2 gives group 3. Anything outside 1 … 9 gives 0, which callers
    // treat as no group.
    const int group = record.treeNodes[0] - TreeNodeId::FirstAdditionalGroup + 1;
    return group >= 1 && group <= 9 ? group : 0;
}

// ---- Column model

bool isColumnShown(int column, const ListPresentationContext &context)
{
    // The thumbnail column is shown only while the picture archive is open, and extension columns
    // only while in use.
    if (column == static_cast<int>(ListColumn::Thumbnail)) {
        return context.pictureArchiveOpen;
    }
    if (isExtensionColumn(column)) {
        return extensionStyle(context, column).inUse;
    }
    return column >= 0 && column < kListColumnCount;
}

std::array<QString, kListColumnCount> columnCaptions(const LanguagePacks &packs, int pack,
                                                     const ListPresentationContext &context)
{
    std::array<QString, kListColumnCount> captions;
    captions[static_cast<int>(ListColumn::Marker)] = QStringLiteral("★");
    captions[static_cast<int>(ListColumn::Type)] = packs.text(pack, TextId::Type);
    captions[static_cast<int>(ListColumn::PartNo)] = packs.text(pack, TextId::PartNo);
    captions[static_cast<int>(ListColumn::Designation)] = packs.text(pack, TextId::Designation);
    captions[static_cast<int>(ListColumn::PackingUnit)] = packs.text(pack, TextId::PackingUnit);
    // Extension titles are set even for columns not in use.
    for (int k = 1; k <= kExtensionColumnCount; ++k) {
        captions[static_cast<std::size_t>(extensionColumn(k))] = context.extensionColumns[std::size_t(k - 1)].title;
    }
    return captions;
}

Qt::Alignment columnAlignment(int column, const ListPresentationContext &context)
{
    // Part number and packing unit are right-aligned. Extension columns are right-aligned unless
    // their style asks for left. All cells are vertically centred.
    bool right = column == static_cast<int>(ListColumn::PartNo) || column == static_cast<int>(ListColumn::PackingUnit);
    if (isExtensionColumn(column)) {
        right = !extensionStyle(context, column).alignLeft;
    }
    return (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QString cellText(const ProductRecord &record, int column, const ListPresentationContext &context)
{
    switch (column) {
    case static_cast<int>(ListColumn::Type):
        return record.typeCode;
    case static_cast<int>(ListColumn::PartNo):
        // A part number starting with '-' shows its group's description; without a group it falls
        // through to the checks below.
        if (record.partNo.startsWith(QLatin1Char('-'))) {
            // Additional products without a vendor part number show what group they belong to.
            if (const int group = ListPresentationContext::additionalGroupOf(record)) {
                return context.additionalGroups[static_cast<std::size_t>(group - 1)].description;
            }
        }
        // Rows marked "T" show the customer number only when fast type is on and a key with the
        // same type code exists.
        if (isMarker(record, QLatin1String("T")) && context.customerKeys.fastType()) {
            const QString customerNumber = context.customerKeys.customerNumberOf(record);
            if (!customerNumber.isNull()) {
                return customerNumber;
            }
        }
        return record.partNo;
    case static_cast<int>(ListColumn::Designation):
        return record.designation;
    case static_cast<int>(ListColumn::PackingUnit):
        return record.packingUnit;
    default:
        break;
    }
    // Marker, thumbnail and unknown columns have no text.
    if (!isExtensionColumn(column)) {
        return {};
    }
    // Group headers leave the first extension column blank rather than showing its placeholder.
    if (column == kFirstExtensionColumn && record.isGroupHeader) {
        return {};
    }
    // An empty text means the file has no entry for the part number.
    const QString &text = record.addInfo[static_cast<std::size_t>(column - kFirstExtensionColumn)];
    return text.isEmpty() ? extensionStyle(context, column).emptyText : text;
}

std::vector<int> visualColumnOrder(std::span<const int> storedPositions, std::span<const int> forcedPositions)
{
    // Starts from the logical order and stable-sorts it by stored position. Columns beyond the
    // stored list use their own index, and ties keep logical order. Marker is then pinned to 0 and
    // Thumbnail to 1, and forced extension positions are applied in order, so a later move can
    // shift an earlier one.
    std::vector<int> order(kListColumnCount);
    std::iota(order.begin(), order.end(), 0);
    auto positionOf = [&](int column) {
        return column < static_cast<int>(storedPositions.size()) ? storedPositions[std::size_t(column)] : column;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return positionOf(a) < positionOf(b); });

    auto moveTo = [&order](int column, int position) {
        order.erase(std::find(order.begin(), order.end(), column));
        // Positions are clamped after removal; for example, forced position 99 puts the column
        // last.
        position = std::clamp(position, 0, static_cast<int>(order.size()));
        order.insert(order.begin() + position, column);
    };
    moveTo(static_cast<int>(ListColumn::Marker), 0);
    moveTo(static_cast<int>(ListColumn::Thumbnail), 1);
    for (std::size_t k = 0; k < forcedPositions.size() && k < std::size_t(kExtensionColumnCount); ++k) {
        // A forced position of 0 means "not forced", so no extension column can displace the
        // marker this way.
        if (forcedPositions[k] != 0) {
            moveTo(extensionColumn(static_cast<int>(k) + 1), forcedPositions[k]);
        }
    }
    return order;
}

std::array<int, kListColumnCount> storedColumnPositions(std::span<const int> visualOrder)
{
    // This is the inverse of the display order. Example: {0, 1, 5, 2} gives positions[5] = 2 and
    // positions[2] = 3. Columns not listed keep their own index, and out-of-range entries are
    // ignored.
    std::array<int, kListColumnCount> positions;
    std::iota(positions.begin(), positions.end(), 0);
    for (std::size_t i = 0; i < visualOrder.size(); ++i) {
        const int column = visualOrder[i];
        if (column >= 0 && column < kListColumnCount) {
            positions[static_cast<std::size_t>(column)] = static_cast<int>(i);
        }
    }
    return positions;
}

// ---- Colours and marks

int cellBackground(const ProductRecord &record, int column, const ListPresentationContext &context)
{
    // Each rule below overwrites the last, so the order sets priority. For example, an outdated
    // quick-delivery row ends up QuickDeliveryRow, and a group heading beats everything.
    int colour = ListColour::White;
    if (isMarker(record, QLatin1String("O"))) {
        colour = ListColour::OutdatedRow;
    }
    if (isMarker(record, QLatin1String("F"))) {
        colour = ListColour::ConfigurableRow;
    } else if (isMarker(record, QLatin1String("X"))) {
        colour = ListColour::XLengthRow;
    }
    if (isQuickDelivery(record)) {
        colour = ListColour::QuickDeliveryRow;
    }
    const bool customerColoured = context.customerKeys.coloursRow(record);
    if (customerColoured) {
        colour = context.customerColour;
    }
    if (isMarker(record, QLatin1String("A"))) {
        if (const int group = ListPresentationContext::additionalGroupOf(record)) {
            const AdditionalGroupStyle &style = context.additionalGroups[static_cast<std::size_t>(group - 1)];
            // An additional row with an empty bnnId takes the group's font colour as its
            // background.
            colour = record.bnnId.isEmpty() ? style.font : style.background;
        }
    }
    if (record.isGroupHeader) {
        colour = ListColour::GroupHeadingRow;
    }
    // The marker column ignores the row colour; customerColoured is still computed first so
    // markColour can reuse it.
    if (column == static_cast<int>(ListColumn::Marker)) {
        return markColour(record, context, customerColoured);
    }
    if (isExtensionColumn(column)) {
        const ExtensionColumnStyle &style = extensionStyle(context, column);
        // A coloured extension column overrides the row colour only where the cell shows something
        // other than its placeholder.
        if (style.colour != ListColour::White && cellText(record, column, context) != style.emptyText) {
            colour = style.colour;
        }
    }
    return colour;
}

CellDecoration cellDecoration(const ProductRecord &record, int column, const ListPresentationContext &context)
{
    CellDecoration decoration;
    // Group headings are bold in every column; the marks below go on the type column only.
    if (record.isGroupHeader) {
        decoration.bold = true;
        decoration.textColour = ListColour::QuickDeliveryMark;
    }
    if (column != static_cast<int>(ListColumn::Type)) {
        return decoration;
    }
    if (isQuickDelivery(record)) {
        decoration.marks.push_back({QStringLiteral("⏱"), ListColour::QuickDeliveryMark, true});
    }
    // Each set filter flag adds one mark with that filter's caption and colour.
    for (std::size_t k = 0; k < record.filterFlags.size(); ++k) {
        if (record.filterFlags[k]) {
            const ProductFilterStyle &filter = context.productFilters[k];
            decoration.marks.push_back({filter.caption, filter.colour});
        }
    }
    const int maroonColumn = extensionColumn(kMaroonExtension);
    // The type text turns maroon only when a shown extension column 4 sits directly left of it and
    // that cell holds a real value.
    if (!record.isGroupHeader && typeColumnFollows(maroonColumn, context) &&
        cellText(record, maroonColumn, context) != extensionStyle(context, maroonColumn).emptyText) {
        decoration.textColour = ListColour::Maroon;
    }
    return decoration;
}

// ---- Multi-selection panel

MultiSelectionActions multiSelectionActions(int count)
{
    MultiSelectionActions actions;
    // Zero or a negative count leaves every action off.
    if (count <= 0) {
        return actions;
    }
    // The limits are exclusive. A count of 50 allows basket, circuit drawing and parts list but
    // neither compare; a count of 2 allows all five.
    actions.addToBasket = count < 100;
    actions.insertIntoCircuitDrawing = count < 100;
    actions.addToPartsList = count < 5000;
    actions.productCompare = count < 20;
    actions.cadCompare = count < 3;
    return actions;
}

MultiSelectionPanel multiSelectionPanel(std::span<const ProductRecord *const> selected,
                                        const ListPresentationContext &context, const QString &selectedText,
                                        const QString &language)
{
    MultiSelectionPanel panel;
    for (const ProductRecord *record : selected) {
        // Null pointers and group headings are neither listed nor counted.
        if (record == nullptr || record->isGroupHeader) {
            continue;
        }
        ++panel.count;
        // The first kMultiSelectionListedLines rows are listed, then a single "..." line; further
        // rows are only counted.
        if (panel.count <= kMultiSelectionListedLines) {
            panel.lines.append(selectionLine(*record, context));
        } else if (panel.count == kMultiSelectionListedLines + 1) {
            panel.lines.append(QStringLiteral("..."));
        }
    }
    panel.countLabel = countedText(selectedText, panel.count, language);
    panel.actions = multiSelectionActions(panel.count);
    return panel;
}

MultiSelectionPanel multiSelectionPanel(const ProductList &list, std::span<const int> selectedIds,
                                        const ListPresentationContext &context, const QString &selectedText,
                                        const QString &language)
{
    // Records are copied into their own vector, and pointers are taken only after it is filled, so
    // they stay valid for the call.
    std::vector<ProductRecord> records;
    records.reserve(selectedIds.size());
    for (const int id : selectedIds) {
        records.push_back(list.record(id));
    }
    std::vector<const ProductRecord *> pointers;
    for (const ProductRecord &r : records) {
        pointers.push_back(&r);
    }
    return multiSelectionPanel(pointers, context, selectedText, language);
}

// ---- Row counter

QString rowCounterText(int visibleRows, int topLevelRows)
{
    // For example, 12 and 40 give "12/40".
    return QString::number(visibleRows) + QLatin1Char('/') + QString::number(topLevelRows);
}

// ---- Legend

StopwatchTexts stopwatchTexts(const LanguagePacks &packs, int pack, QStringView locale)
{
    // The last two characters of the locale name the country: "en_US" gives "us". The US, Mexico
    // and Canada get the range text with a linked label.
    const QString country = locale.right(2).toString().toLower();
    const bool americas =
        country == QLatin1String("us") || country == QLatin1String("mx") || country == QLatin1String("ca");
    const QString quicklyAvailable = packs.text(pack, TextId::QuicklyAvailable);
    StopwatchTexts texts;
    if (americas) {
        const QString range = packs.text(pack, TextId::StopwatchRange);
        texts.label = QLatin1Char(' ') + range;
        texts.linked = true;
        texts.legend = QStringLiteral("⏱ ") + range;
        texts.hint = range + QStringLiteral("\r\n") + quicklyAvailable;
    } else {
        texts.label = quicklyAvailable;
        texts.legend = QStringLiteral("⏱ ") + quicklyAvailable;
        texts.hint = quicklyAvailable;
    }
    return texts;
}

std::vector<LegendLabel> legendLabels(const LanguagePacks &packs, int pack, QStringView locale,
                                      const ListPresentationContext &context, bool outdatedListed)
{
    std::vector<LegendLabel> labels;
    // There are always sixteen labels, in this order: stopwatch, four range texts, customer keys,
    // outdated and nine groups. Unused ones are hidden rather than left out.
    const StopwatchTexts stopwatch = stopwatchTexts(packs, pack, locale);
    {
        LegendLabel label;
        label.entry = LegendEntry::Stopwatch;
        label.text = stopwatch.legend;
        label.hint = stopwatch.hint;
        label.markColour = ListColour::QuickDeliveryMark;
        labels.push_back(label);
    }
    auto addText = [&](LegendEntry entry, TextId textId, int mark) {
        LegendLabel label;
        label.entry = entry;
        label.text = packs.text(pack, textId);
        label.markColour = mark;
        labels.push_back(label);
    };
    addText(LegendEntry::CatalogueRange, TextId::CatalogueRange, ListColour::CatalogueMark);
    addText(LegendEntry::XLength, TextId::XLength, ListColour::XLengthMark);
    addText(LegendEntry::Configurable, TextId::Configurable, ListColour::ConfigurableMark);
    addText(LegendEntry::Accessory, TextId::Accessory, ListColour::GroupHeadingMark);
    {
        LegendLabel label;
        label.entry = LegendEntry::CustomerKeys;
        label.text = QLatin1Char(' ') + context.customerDescription;
        label.markColour = context.customerMarkColour;
        label.background = context.customerColour;
        label.visible = context.customerKeys.panelShown();
        labels.push_back(label);
    }
    {
        LegendLabel label;
        label.entry = LegendEntry::Outdated;
        label.text = packs.text(pack, TextId::PhasedOutProducts);
        label.markColour = ListColour::OutdatedMark;
        label.visible = outdatedListed;
        // When no outdated products are listed, the label also collapses to height 0.
        label.height = outdatedListed ? kOutdatedLegendHeight : 0;
        labels.push_back(label);
    }
    for (int g = 1; g <= 9; ++g) {
        const AdditionalGroupStyle &style = context.additionalGroups[static_cast<std::size_t>(g - 1)];
        LegendLabel label;
        label.entry = LegendEntry::AdditionalGroup;
        label.group = g;
        label.text = style.description;
        label.markColour = style.background;
        label.textColour = style.font;
        // A group's label appears only when additional products are present and that group has a
        // description.
        label.visible = context.additionalProductsPresent && !style.description.isEmpty();
        labels.push_back(label);
    }
    return labels;
}

// ---- Clicks and keys

SearchFieldTexts searchFieldsForRow(const QString &typeCode)
{
    const QLatin1String separator(" | ");
    // The type code is split at the first " | ". "ABC | 123" fills both fields with "ABC" and
    // "123"; without the separator, the whole text goes to the first field.
    const qsizetype at = typeCode.indexOf(separator);
    if (at < 0) {
        return {typeCode, {}};
    }
    return {typeCode.left(at), typeCode.mid(at + separator.size())};
}

ListClickDecision decideListClick(const ListClickState &state)
{
    ListClickDecision decision;
    // With several rows selected, the multi-selection panel is shown and ignoreNextClick is
    // carried over unchanged.
    if (state.selectedRows > 1) {
        decision.action = ListClickAction::ShowMultiSelection;
        decision.ignoreNextClick = state.ignoreNextClick;
        return decision;
    }
    if (state.selectedRows < 1) {
        decision.ignoreNextClick = state.ignoreNextClick;
        return decision;
    }
    if (state.focusedIsGroupHeading) {
        // A click on a heading sets the flag, so the click that follows it is swallowed.
        decision.ignoreNextClick = true;
        return decision;
    }
    if (state.ignoreNextClick) {
        // The click that followed a heading click (the second half of a double click) is swallowed once.
        return decision;
    }
    decision.action = ListClickAction::ShowRow;
    // Search fields are cleared only on the first click since start.
    decision.clearSearchFields = state.firstClickSinceStart;
    return decision;
}

ListKeyDecision decideListKeyPress(int key, Qt::KeyboardModifiers modifiers, QStringView text, int selectedRows)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    int character = 0;
    if (ctrl && key == Qt::Key_A) {
        character = kCtrlACharacter;
    } else if (text.size() == 1) {
        character = text.front().unicode();
    }
    // Tab is checked before Ctrl+A, so Ctrl+Tab still focuses the search field.
    if (key == Qt::Key_Tab) {
        return {ListKeyAction::FocusSearchField, {}};
    }
    if (character == kCtrlACharacter) {
        return {selectedRows < kCtrlASelectionLimit ? ListKeyAction::RefreshAsClick : ListKeyAction::None, {}};
    }
    // Shortcuts with Ctrl, Alt or Meta are no typing.
    const bool typing = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Printable ASCII (32 … 126) is forwarded only with exactly one row selected. "a" with one row
    // gives TypeIntoSearchField "a"; with two rows it gives nothing.
    if (typing && character >= 32 && character <= 126 && selectedRows == 1) {
        return {ListKeyAction::TypeIntoSearchField, QString(QChar(character))};
    }
    return {};
}

ListKeyDecision decideListKeyRelease(int key)
{
    // Releasing an arrow key refreshes as a click, so the shown row follows keyboard navigation.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        return {ListKeyAction::RefreshAsClick, {}};
    }
    return {};
}

ListKeyDecision decideListWheel(Qt::KeyboardModifiers modifiers, int angleDelta)
{
    // The wheel zooms only with Ctrl held: a positive delta zooms in, a negative one zooms out.
    if (!modifiers.testFlag(Qt::ControlModifier) || angleDelta == 0) {
        return {};
    }
    return {angleDelta > 0 ? ListKeyAction::ZoomIn : ListKeyAction::ZoomOut, {}};
}

int zoomStep(ListKeyAction action)
{
    // Maps the zoom decisions to +1 and -1 steps; every other action gives 0.
    switch (action) {
    case ListKeyAction::ZoomIn:
        return 1;
    case ListKeyAction::ZoomOut:
        return -1;
    default:
        return 0;
    }
}

} // namespace partscope
