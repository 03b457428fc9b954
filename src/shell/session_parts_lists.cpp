// The session's parts lists: the operations the parts-list window and the main window's add
// actions call, and their persistence in the settings store and in files.
#include "partslists/list_stream.h"
#include "search/text_rules.h"
#include "session.h"
#include "shell/settings_store.h"

#include <QFileInfo>
#include <QSaveFile>

namespace partscope {

namespace {

// A change is kept in the store this long after it was made, together with the changes after it.
constexpr int kPartsListSaveDelayMs = 1000;

// QSaveFile writes to a temporary file and replaces the target only on commit, so an open error, a
// short write or a failed commit leaves any existing file unchanged and reports the file's error
// text.
bool writeWhole(const QString &path, const QByteArray &bytes, QString &error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

// The extension information of a part number as a list read takes it: empty for columns whose
// file is not loaded.
AddInfoLookup Session::informationLookup() const
{
    const ExtensionInputs &extensions = m_workspace.extensions();
    // The function keeps a reference to the workspace's extension inputs and indexes by n − 1, so
    // n runs from 1 to 9 and the function must not outlive the workspace.
    return [&extensions](int n, const QString &partNo) {
        return extensions.informationColumns[static_cast<std::size_t>(n - 1)].loaded
                   ? extensions.informationValue(partNo, n)
                   : QString();
    };
}

// Rebuilds every parts list from the settings read at start, replacing whatever the lists held.
void Session::loadPartsLists()
{
    const PartsListSettings &s = m_settings.partsLists;
    const AddInfoLookup lookup = informationLookup();
    for (int n = 0; n < kPartsLists; ++n) {
        PartsList &list = m_partsLists[static_cast<std::size_t>(n)];
        list = PartsList{};
        // A name never stored is made now, in the language chosen after the settings were read.
        const bool stored = m_store && m_store->contains(Setting::PartsListName, n + 1);
        list.name =
            stored ? s.names[static_cast<std::size_t>(n)] : defaultPartsListName(text(TextId::PartsList), n + 1);
        const ListStreamContent content = readListStream(s.streams[static_cast<std::size_t>(n)], lookup);
        list.items = content.items;
        // Widths are taken from the stream only when it carried them; otherwise the freshly reset
        // defaults stay.
        if (content.widths) {
            std::copy(content.widths->begin(), content.widths->end(), list.widths.begin());
        }
        // A positive width stored on its own for column 20 overrides the one from the stream; zero
        // or less keeps the stream's value.
        if (const int w = s.column20Widths[static_cast<std::size_t>(n)]; w > 0) {
            list.widths[20] = w;
        }
    }
    // A stored tab index outside the lists is pulled to the nearest one, e.g. −3 becomes 0.
    m_activePartsList = std::clamp(s.tabIndex, 0, kPartsLists - 1);
    // −1 stands in for a list index because every list was replaced.
    Q_EMIT partsListsChanged(-1);
}

// Refreshes the designation of each catalogue item from the current catalogue, e.g. after the
// language changed. Custom items and part numbers no longer found keep their text.
void Session::redesignatePartsLists()
{
    if (!m_activated) {
        return;
    }
    bool changed = false;
    for (PartsList &list : m_partsLists) {
        for (PartsListItem &item : list.items) {
            if (item.custom) {
                continue;
            }
            const int id = this->list().idByPartNo(item[PartsListColumn::PartNo]);
            if (id >= 0) {
                const QString designation = this->list().designationOf(id);
                changed = changed || designation != item[PartsListColumn::Designation];
                item[PartsListColumn::Designation] = designation;
            }
        }
    }
    // The signal is sent only when at least one designation actually differed.
    if (changed) {
        Q_EMIT partsListsChanged(-1);
    }
}

// The single entry point after any edit: it marks the list dirty, schedules the save and notifies
// the views. An invalid list number is still announced, but no list is marked.
void Session::partsListChanged(int list)
{
    if (validPartsList(list)) {
        m_partsListDirty[static_cast<std::size_t>(list)] = true;
    }
    if (m_store && m_startupCompleted) {
        if (!m_partsListSaver) {
            m_partsListSaver = new QTimer(this);
            m_partsListSaver->setSingleShot(true);
            m_partsListSaver->setInterval(kPartsListSaveDelayMs);
            connect(m_partsListSaver, &QTimer::timeout, this, &Session::persistPartsLists);
        }
        // A running timer is not restarted, so the save follows one second after the first change
        // and takes every change made up to then.
        if (!m_partsListSaver->isActive()) {
            m_partsListSaver->start();
        }
    }
    Q_EMIT partsListsChanged(list);
}

// Copies every list into the settings structure, dirty or not, so the close writes the complete
// current state.
void Session::storePartsListsInSettings()
{
    PartsListSettings &s = m_settings.partsLists;
    s.tabIndex = m_activePartsList;
    for (std::size_t n = 0; n < m_partsLists.size(); ++n) {
        s.names[n] = m_partsLists[n].name;
        s.streams[n] = writeListStream(m_partsLists[n]);
        s.column20Widths[n] = m_partsLists[n].widths[20];
    }
}

// Between the changes and the close: the changed lists, their names and the active list go to the
// store at once, in the format the close writes. A store that could not be read is not rewritten
// behind the user's back.
void Session::persistPartsLists()
{
    // Nothing is written before startup has completed, without a store, or when the store could
    // not be read or written.
    if (!m_store || !m_startupCompleted || !m_store->isReadable() || !m_store->isWritable()) {
        return;
    }
    storePartsListsInSettings();
    const PartsListSettings &s = m_settings.partsLists;
    // The tab index is written on every save, while lists are written only when marked dirty;
    // their dirty marks are cleared once written.
    m_store->writeInteger(Setting::TabIndex, s.tabIndex);
    for (int n = 0; n < kPartsLists; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (!m_partsListDirty[i]) {
            continue;
        }
        m_store->writeString(Setting::PartsListName, s.names[i], n + 1);
        m_store->writeBinaryStream(Setting::PartsListStream, s.streams[i], n + 1);
        m_store->writeInteger(Setting::PartsListColW20, s.column20Widths[i], n + 1);
        m_partsListDirty[i] = false;
    }
    // sync pushes the written values out at once instead of waiting for the close.
    m_store->sync();
}

void Session::setActivePartsList(int list)
{
    // Choosing the list already active does nothing and marks nothing dirty.
    if (!validPartsList(list) || list == m_activePartsList) {
        return;
    }
    m_activePartsList = list;
    // The new active list is marked dirty as well, so its data is written together with the new
    // tab index.
    partsListChanged(list);
}

// Turns every selected row of the product list into the data an add needs, group headers included,
// in the list's selection order.
std::vector<ProductToAdd> Session::selectedProductsToAdd() const
{
    std::vector<ProductToAdd> products;
    const ExtensionInputs &extensions = m_workspace.extensions();
    const AddInfoLookup information = informationLookup();
    for (const int id : list().selectedIds()) {
        const ProductRecord r = list().record(id);
        ProductToAdd p;
        p.partNo = r.partNo;
        p.typeCode = r.typeCode;
        p.designation = r.designation;
        p.packingUnit = r.packingUnit;
        p.marker = r.marker;
        p.rangeMark = r.rangeMark;
        p.isGroupHeader = r.isGroupHeader;
        // For products marked "A" the picture id is used as the link. Only groups 1 to 10 get a
        // font colour, read from index group − 1.
        if (r.marker == QLatin1String("A")) {
            p.link = r.pictureId;
            const int group = ListPresentationContext::additionalGroupOf(r);
            if (group >= 1 && group <= 10) {
                p.groupColour = extensions.additionalProducts.fontColours[static_cast<std::size_t>(group - 1)];
            }
        }
        // Information columns whose file is not loaded give empty strings.
        for (int n = 1; n <= 9; ++n) {
            p.addInfo[static_cast<std::size_t>(n - 1)] = information(n, r.partNo);
        }
        products.push_back(std::move(p));
    }
    return products;
}

AddContext Session::partsListAddContext() const
{
    const SearchFields &fields = m_workspace.fields();
    const ExtensionInputs &extensions = m_workspace.extensions();
    AddContext c;
    // Without a quantity text the added quantity is "1".
    c.quantity = m_detail.quantityText.value_or(QStringLiteral("1"));
    c.id1 = fields.editId1;
    c.id2 = fields.editId2;
    c.id2Visible = fields.editId2Visible;
    c.xLength = fields.editX;
    if (const int id = list().focusedId(); id >= 0 && !list().isGroupHeader(id)) {
        const ProductRecord r = list().record(id);
        // The type code is completed with the typed length when the tables allow it, and stays the
        // plain type code otherwise. Without a focused product, or on a group header, it stays
        // empty.
        c.xLengthTypeCode =
            completeWithLength(m_workspace.tables().xLengths, r.partNo, r.typeCode, fields.editX).value_or(r.typeCode);
    }
    // The shipping date the delivery-date button got from the service; before its answer the
    // button shows only its caption, which is no date.
    c.shippingDate = m_detail.deliveryDateAnswered ? m_detail.deliveryDateText.trimmed() : QString();
    const QString orderId = m_detail.orderIdLabelVisible ? m_detail.orderIdCaption.value_or(QString()) : QString();
    // Only an order-id caption beginning with "C" becomes a remark, and only while its label is
    // visible.
    c.orderIdRemark = orderId.startsWith(QLatin1Char('C')) ? orderId : QString();
    c.customerFileEncrypted = extensions.additionalProducts.restricted;
    const CustomerKeysInput &keys = extensions.customerKeys;
    c.customerPanel = keys.panelShown;
    c.showFastType = keys.showFastType;
    c.customerLegendColour = keys.backColour;
    // m_customerKey out of range, e.g. −1 for no chosen key, leaves the selected customer number
    // empty.
    if (m_customerKey >= 0 && m_customerKey < static_cast<int>(keys.keys.size())) {
        c.selectedCustomerNumber = keys.keys[static_cast<std::size_t>(m_customerKey)].customerNumber;
    }
    for (const CustomerKey &key : keys.keys) {
        c.customerKeys.push_back({key.partNo, key.displayTypeCode(), key.secondCode, key.customerNumber});
    }
    return c;
}

std::vector<int> Session::addSelectionToPartsList(int target, InsertAt where, int index)
{
    if (!validPartsList(target)) {
        return {};
    }
    const ItemsToAdd added = itemsToAdd(selectedProductsToAdd(), partsListAddContext());
    PartsList &list = m_partsLists[static_cast<std::size_t>(target)];
    // A free entry is always appended at the end, whatever position the caller asked for.
    const std::vector<int> placed =
        insertItems(list, added.items, added.freeEntry ? InsertAt::End : where, added.freeEntry ? -1 : index);
    partsListChanged(target);
    return placed;
}

bool Session::exchangePartsListItem(int target, int row)
{
    // A row outside the list, or an invalid list, leaves everything unchanged and returns false.
    if (!validPartsList(target) || row < 0 || row >= m_partsLists[static_cast<std::size_t>(target)].items.size()) {
        return false;
    }
    const std::vector<ProductToAdd> products = selectedProductsToAdd();
    // Exchange needs exactly one selected product that is neither a group header nor marked "A".
    if (products.size() != 1 || products.front().isGroupHeader || products.front().marker == QLatin1String("A")) {
        return false;
    }
    const SearchFields &fields = m_workspace.fields();
    const AddContext context = partsListAddContext();
    ExchangeInputs in;
    in.product = products.front();
    in.id1 = fields.editId1;
    in.id2 = fields.editId2;
    in.id2Visible = fields.editId2Visible;
    in.xLength = fields.editX;
    in.shippingDate = context.shippingDate;
    // The customer number is passed only while the customer panel is shown.
    in.customerNumber = context.customerPanel ? context.selectedCustomerNumber : QString();
    exchangeItem(m_partsLists[static_cast<std::size_t>(target)].items[row], in);
    partsListChanged(target);
    return true;
}

void Session::showPartsListItem(int target, int row)
{
    if (!validPartsList(target) || row < 0 || row >= m_partsLists[static_cast<std::size_t>(target)].items.size()) {
        return;
    }
    const PartsListItem item = m_partsLists[static_cast<std::size_t>(target)].items[row];
    const QString &id1 = item[PartsListColumn::Id1];
    const QString &id2 = item[PartsListColumn::Id2];
    bool found = false;
    // With a second order code both codes are searched together, joined by "|". Otherwise the type
    // code is tried first and the first order code only if that fails and the code is not empty.
    if (!id2.isEmpty()) {
        found = selectProduct(id1 + QLatin1Char('|') + id2, true).found;
    } else {
        found = selectProduct(item[PartsListColumn::Type], true).found ||
                (!id1.isEmpty() && selectProduct(id1, true).found);
    }
    // The stroke length is typed only after a product was found, so it applies to that product.
    if (found && !item[PartsListColumn::Stroke].isEmpty()) {
        lengthTyped(item[PartsListColumn::Stroke]);
    }
}

// Returns what deleteItems gives as the next row, or −1 for an invalid list or an empty index
// list, in which case nothing is marked changed.
int Session::deletePartsListItems(int target, const std::vector<int> &indexes)
{
    if (!validPartsList(target) || indexes.empty()) {
        return -1;
    }
    const int next = deleteItems(m_partsLists[static_cast<std::size_t>(target)], indexes);
    partsListChanged(target);
    return next;
}

std::vector<int> Session::movePartsListItems(int target, const std::vector<int> &indexes, MoveDirection direction)
{
    if (!validPartsList(target) || indexes.empty()) {
        // With nothing to move, the indexes come back unchanged and no change is announced.
        return indexes;
    }
    const std::vector<int> moved = moveItems(m_partsLists[static_cast<std::size_t>(target)], indexes, direction);
    partsListChanged(target);
    return moved;
}

void Session::sortPartsList(int target, int column)
{
    if (!validPartsList(target) || column < 0 || column >= kPartsListColumns) {
        return;
    }
    // Sorting the same column again flips the direction, and a new column starts ascending. The
    // sort state is shared by all lists, so switching lists and sorting the same column number
    // also flips it.
    m_partsListSortDescending = column == m_partsListSortColumn ? !m_partsListSortDescending : false;
    m_partsListSortColumn = column;
    sortItems(m_partsLists[static_cast<std::size_t>(target)], column, m_partsListSortDescending);
    partsListChanged(target);
}

void Session::multiplyPartsListQuantities(int target, const std::vector<int> &indexes, qint64 factor)
{
    if (validPartsList(target)) {
        // The list is marked changed even when no quantity actually changed.
        multiplyQuantities(m_partsLists[static_cast<std::size_t>(target)], indexes, factor);
        partsListChanged(target);
    }
}

void Session::roundPartsListToPackingUnits(int target)
{
    if (validPartsList(target)) {
        roundToPackingUnits(m_partsLists[static_cast<std::size_t>(target)]);
        partsListChanged(target);
    }
}

std::optional<QString> Session::consolidatePartsList(int target, bool onlyPackingUnitsAboveOne)
{
    if (!validPartsList(target)) {
        return std::nullopt;
    }
    // The optional text returned by consolidate is passed on to the caller, and the list is marked
    // changed in either case.
    std::optional<QString> stopped =
        consolidate(m_partsLists[static_cast<std::size_t>(target)], onlyPackingUnitsAboveOne);
    partsListChanged(target);
    return stopped;
}

void Session::copyPartsListItems(int from, const std::vector<int> &indexes, int to)
{
    if (validPartsList(from) && validPartsList(to)) {
        // Only the receiving list is marked changed; the source list is only read.
        copyItems(m_partsLists[static_cast<std::size_t>(from)], indexes, m_partsLists[static_cast<std::size_t>(to)]);
        partsListChanged(to);
    }
}

void Session::clearPartsLists(const std::vector<int> &lists, bool resetNames)
{
    // Invalid list numbers are skipped. Each cleared list is marked and announced on its own.
    for (const int n : lists) {
        if (!validPartsList(n)) {
            continue;
        }
        PartsList &list = m_partsLists[static_cast<std::size_t>(n)];
        list.items.clear();
        if (resetNames) {
            // "Parts list" and the number without a blank, as the reset has always named them.
            list.name = text(TextId::PartsList) + QString::number(n + 1);
        }
        partsListChanged(n);
    }
}

void Session::renamePartsList(int target, const QString &name)
{
    if (validPartsList(target)) {
        m_partsLists[static_cast<std::size_t>(target)].name = name;
        partsListChanged(target);
    }
}

void Session::setPartsListText(int target, int row, PartsListColumn column, const QString &value)
{
    if (!validPartsList(target)) {
        return;
    }
    PartsList &list = m_partsLists[static_cast<std::size_t>(target)];
    // Writing the value a cell already holds does nothing, so it neither marks the list dirty nor
    // schedules a save.
    if (row < 0 || row >= list.items.size() || list.items[row][column] == value) {
        return;
    }
    list.items[row][column] = value;
    partsListChanged(target);
}

void Session::setPartsListWidths(int target, const std::array<int, kPartsListColumns> &widths)
{
    // Unchanged widths leave the list untouched and schedule no save.
    if (validPartsList(target) && m_partsLists[static_cast<std::size_t>(target)].widths != widths) {
        m_partsLists[static_cast<std::size_t>(target)].widths = widths;
        partsListChanged(target);
    }
}

// Replaces the active list's items with those of a list file. An unreadable or incomplete file
// sets the error and leaves the list as it was.
bool Session::loadPartsListFile(const QString &path, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const ListStreamContent content = readListStream(file.readAll(), informationLookup());
    if (!content.complete) {
        error = QStringLiteral("The file is no parts list or it is damaged.");
        return false;
    }
    PartsList &list = m_partsLists[static_cast<std::size_t>(m_activePartsList)];
    list.items = content.items;
    // Widths are replaced only when the file carries them.
    if (content.widths) {
        std::copy(content.widths->begin(), content.widths->end(), list.widths.begin());
    }
    // The list takes the file name without its last suffix, e.g. "pumps.v2.lst" becomes
    // "pumps.v2".
    list.name = QFileInfo(path).completeBaseName();
    partsListChanged(m_activePartsList);
    return true;
}

bool Session::savePartsListFile(int target, const QString &path, QString &error) const
{
    // An invalid list returns false without setting an error text.
    if (!validPartsList(target)) {
        return false;
    }
    return writeWhole(path, writeListStream(m_partsLists[static_cast<std::size_t>(target)]), error);
}

bool Session::saveVendorCsv(int target, const QString &path, QString &error) const
{
    if (!validPartsList(target)) {
        return false;
    }
    // The part-number, quantity and length captions come in the current language; the customer
    // part-number caption is fixed.
    VendorCsvCaptions captions{text(TextId::PartNo), text(TextId::Quantity), QStringLiteral("Customer part no."),
                               text(TextId::XLength)};
    return writeWhole(path, vendorCsv(m_partsLists[static_cast<std::size_t>(target)], captions), error);
}

// Appends each basket line from the clipboard to the end of the active list. Catalogue products
// are filled from their record, and unknown part numbers become custom items with the first code
// as type.
XkbrClipboard Session::importXkbrBasket(const QString &clipboardText)
{
    XkbrClipboard basket = parseXkbrClipboard(clipboardText);
    PartsList &target = m_partsLists[static_cast<std::size_t>(m_activePartsList)];
    for (const XkbrLine &line : basket.lines) {
        PartsListItem item;
        item[PartsListColumn::Quantity] = line.quantity;
        const int id = list().idByPartNo(line.partNo);
        if (id >= 0) {
            const ProductRecord r = list().record(id);
            item[PartsListColumn::PartNo] = r.partNo;
            item[PartsListColumn::Type] = r.typeCode;
            item[PartsListColumn::Designation] = r.designation;
            item[PartsListColumn::Id1] = line.id1;
            // For products marked "X" the stroke is derived from the first code and the second
            // code is dropped; other products keep both codes.
            if (r.marker == QLatin1String("X")) {
                item[PartsListColumn::Stroke] = strokeFromOrderCode(line.id1);
            } else {
                item[PartsListColumn::Id2] = line.id2;
            }
            item[PartsListColumn::PackingUnit] = r.packingUnit;
            // The colour is chosen in this order: marker "F", then marker "X", then range mark "A"
            // or "B", otherwise white.
            item.rowColour = r.marker == QLatin1String("F")   ? PartsListColour::Configurable
                             : r.marker == QLatin1String("X") ? PartsListColour::XLength
                             : (r.rangeMark == QLatin1String("A") || r.rangeMark == QLatin1String("B"))
                                 ? PartsListColour::QuickDelivery
                                 : PartsListColour::White;
        } else {
            item[PartsListColumn::PartNo] = line.partNo;
            item[PartsListColumn::Type] = line.id1;
            item[PartsListColumn::Id1] = line.id1;
            item[PartsListColumn::Id2] = line.id2;
            item.custom = true;
            item.rowColour = PartsListColour::Unknown;
        }
        insertItems(target, {item}, InsertAt::End, -1);
    }
    // The change is announced once for the whole basket, and not at all when it had no lines.
    if (!basket.lines.isEmpty()) {
        partsListChanged(m_activePartsList);
    }
    return basket;
}

QStringList Session::partsListsOverNoticeLimit() const
{
    QStringList notes;
    for (const PartsList &list : m_partsLists) {
        // Each list above the limit gives one note with its name and item count; lists at the
        // limit give none.
        if (list.items.size() > kPartsListNoticeLimit) {
            notes.append(QStringLiteral("Parts list \"%1\" contains %2 items.").arg(list.name).arg(list.items.size()) +
                         QStringLiteral("\r\nThis will slow down the next application start."));
        }
    }
    return notes;
}

} // namespace partscope
