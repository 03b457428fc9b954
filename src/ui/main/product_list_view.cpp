#include "product_list_view.h"

#include "presentation/list_presentation.h"
#include "shell/session.h"
#include "ui/link_opening.h"
#include "ui/main/bidi_text_delegate.h"
#include "ui/main/context_menu.h"
#include "ui/main/list_cell_delegate.h"
#include "ui/main/product_list_model.h"
#include "ui/main/type_cell_delegate.h"
#include "ui/rich_clipboard.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

namespace partscope {

namespace {

// Initial widths of the columns 0 to 4; the extension columns appear with their files.
constexpr std::array<int, kFixedColumnCount> kDefaultWidths = {20, 220, 90, 320, 50};

} // namespace

ProductListView::ProductListView(Session &session, QWidget *parent) : QTreeView(parent), m_session(session)
{
    setObjectName(QStringLiteral("ProductList"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAllColumnsShowFocus(true);
    // A frame in the highlight colour shows where the keys go.
    setStyleSheet(QStringLiteral("QTreeView#ProductList:focus { border: 2px solid palette(highlight); }"));
    m_model = new ProductListModel(session.workspace(), this);
    setModel(m_model);
    setItemDelegate(new ListCellDelegate(this));
    setItemDelegateForColumn(columnIndex(ListColumn::Type), new TypeCellDelegate(this));
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(columnIndex(ListColumn::Type), Qt::AscendingOrder);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(true);
    connect(header(), &QHeaderView::sectionClicked, this, &ProductListView::showLegend);
    // Another column dragged wider or narrower: the designation gives or takes the difference.
    connect(header(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column != columnIndex(ListColumn::Designation)) {
            fitDesignationColumn();
        }
    });
    connect(header(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) { m_session.sortList(column, order == Qt::AscendingOrder); });
    // What the list calls a click: the focus or the selection moved, or a row was clicked on
    // (also the one already shown). The session refreshes only what is new.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { click(); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { click(); });
    connect(this, &QAbstractItemView::clicked, this, [this] { click(); });
    for (int c = 0; c < kFixedColumnCount; ++c) {
        setColumnWidth(c, kDefaultWidths[static_cast<std::size_t>(c)]);
    }
    for (int c = kFixedColumnCount; c < kListColumnCount; ++c) {
        setColumnHidden(c, true);
    }
}

void ProductListView::applyTexts()
{
    // Every row's texts change: a pending layout redraws them all, and the view then skips
    // working out, cell by cell, which part of it the change touches.
    scheduleDelayedItemsLayout();
    m_model->textsChanged();
}

void ProductListView::showRows(const RowsUpdate &update)
{
    m_model->refresh(update.rebuilt);
    if (update.rebuilt) {
        showColumns();
        // A new list comes in catalogue order; the header says so.
        const QSignalBlocker blocker(header());
        header()->setSortIndicator(columnIndex(ListColumn::Type), Qt::AscendingOrder);
    }
    if (update.scrollToFirst && m_model->rowCount() > 0) {
        scrollTo(m_model->index(0, columnIndex(ListColumn::Type)));
    }
}

void ProductListView::mouseMoveEvent(QMouseEvent *event)
{
    QTreeView::mouseMoveEvent(event);
    showPicturePopup(indexAt(event->position().toPoint()));
}

void ProductListView::leaveEvent(QEvent *event)
{
    QTreeView::leaveEvent(event);
    showPicturePopup({});
}

void ProductListView::showPicturePopup(const QModelIndex &index)
{
    const bool overThumbnail =
        index.isValid() && index.column() == columnIndex(ListColumn::Thumbnail) && !isColumnHidden(index.column());
    const int row = overThumbnail ? index.row() : -1;
    if (row == m_popupRow) {
        return;
    }
    m_popupRow = row;
    QImage picture;
    if (row >= 0) {
        // Catalogue rows only: extension files' own groups (nodes from 8500) bring no archive picture.
        const ProductRecord r = m_session.list().record(m_model->recordId(row));
        if (!r.isGroupHeader && r.treeNodes[0] < 8500) {
            if (const std::optional<QByteArray> bytes = m_session.archivePicture(PictureKind::Photo, r.partNo)) {
                picture = QImage::fromData(*bytes);
            }
        }
    }
    if (picture.isNull()) {
        if (m_picturePopup) {
            m_picturePopup->hide();
        }
        return;
    }
    if (!m_picturePopup) {
        m_picturePopup = new QLabel(viewport());
        m_picturePopup->setObjectName(QStringLiteral("ListPicturePopup"));
        m_picturePopup->setFrameShape(QFrame::Box);
        m_picturePopup->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_picturePopup->setPixmap(QPixmap::fromImage(picture));
    m_picturePopup->adjustSize();
    // Right of the thumbnail column, at the row's height, inside the list.
    const QRect cell = visualRect(index);
    const int top = std::min(cell.top(), std::max(0, viewport()->height() - m_picturePopup->height()));
    m_picturePopup->move(cell.right() + 2, top);
    m_picturePopup->show();
    m_picturePopup->raise();
}

void ProductListView::showThumbnails()
{
    m_model->setThumbnails(
        [this](const QString &partNo) { return m_session.archivePicture(PictureKind::Thumbnail, partNo); });
    // The thumbnails' large pictures follow the mouse.
    setMouseTracking(true);
    // Thumbnails as high as a line of text, so that rows keep their height.
    const int side = fontMetrics().height();
    setIconSize(QSize(side, side));
    showColumns();
    setColumnWidth(columnIndex(ListColumn::Thumbnail), side + 8);
}

void ProductListView::showColumns()
{
    for (int c = 0; c < kListColumnCount; ++c) {
        setColumnHidden(c, !isColumnShown(c, m_model->presentation()));
    }
}

void ProductListView::showFocus(int recordId)
{
    const int row = recordId >= 0 ? m_model->rowOf(recordId) : -1;
    m_settingSelection = true;
    if (row < 0) {
        selectionModel()->clear();
    } else {
        const QModelIndex index = m_model->index(row, columnIndex(ListColumn::Type));
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    m_settingSelection = false;
}

void ProductListView::click()
{
    if (m_settingSelection) {
        return;
    }
    const QModelIndexList rows = selectionModel()->selectedRows();
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(rows.size()));
    for (const QModelIndex &row : rows) {
        ids.push_back(m_model->recordId(row.row()));
    }
    const QModelIndex current = currentIndex();
    m_session.clickList(ids, current.isValid() ? m_model->recordId(current.row()) : -1);
}

bool ProductListView::event(QEvent *event)
{
    // Key presses are seen here, before Tab moves the focus along the window.
    if (event->type() == QEvent::KeyPress && keyPressed(static_cast<QKeyEvent *>(event))) {
        return true;
    }
    return QTreeView::event(event);
}

bool ProductListView::keyPressed(QKeyEvent *event)
{
    m_pressedKey = event->key();
    // Ctrl+C copies the products, not the text of whichever cell was clicked last.
    if (event->matches(QKeySequence::Copy)) {
        const TextCopyResult copy = m_session.selectionCopyText();
        if (!copy.text.isEmpty()) {
            copyTextToClipboard(copy.text, copy.own);
        }
        return true;
    }
    // Rows counted by range: Ctrl+A selects every row, and a key must not list them all.
    int selected = 0;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        selected += range.height();
    }
    const ListKeyDecision decision = decideListKeyPress(event->key(), event->modifiers(), event->text(), selected);
    switch (decision.action) {
    case ListKeyAction::TypeIntoSearchField:
        Q_EMIT typedIntoSearch(decision.text);
        return true;
    case ListKeyAction::FocusSearchField:
        Q_EMIT searchFocusRequested();
        return true;
    case ListKeyAction::RefreshAsClick:
        // Ctrl+A: the view selects every row first.
        QTimer::singleShot(0, this, &ProductListView::click);
        return false;
    default:
        return false;
    }
}

void ProductListView::keyReleaseEvent(QKeyEvent *event)
{
    QTreeView::keyReleaseEvent(event);
    // A key pressed in the search field (Up, Down) moves the focus here and is released here:
    // only a key the list saw pressed counts, and once, not for every auto-repeat.
    const bool ownKey = event->key() == m_pressedKey && !event->isAutoRepeat();
    m_pressedKey = 0;
    if (ownKey && decideListKeyRelease(event->key()).action == ListKeyAction::RefreshAsClick) {
        click();
    }
}

void ProductListView::wheelEvent(QWheelEvent *event)
{
    const int step = partscope::zoomStep(decideListWheel(event->modifiers(), event->angleDelta().y()).action);
    if (step != 0) {
        Q_EMIT zoomStep(step);
        event->accept();
        return;
    }
    QTreeView::wheelEvent(event);
}

void ProductListView::showLegend(int headerSection)
{
    if (headerSection == columnIndex(ListColumn::Marker)) {
        Q_EMIT legendRequested(QCursor::pos().y());
    } else {
        Q_EMIT legendDismissed();
    }
}

void ProductListView::restoreColumns(std::span<const int> widths, std::span<const int> storedPositions)
{
    for (std::size_t c = 0; c < widths.size() && c < static_cast<std::size_t>(kFixedColumnCount); ++c) {
        if (widths[c] > 0) {
            setColumnWidth(static_cast<int>(c), widths[c]);
        }
    }
    // The dragged column order, with the mark column first and the thumbnails second; information
    // columns whose file forces a position take it.
    std::array<int, kExtensionColumnCount> forced{};
    const std::array<InformationColumnInput, 9> &columns = m_session.workspace().extensions().informationColumns;
    for (std::size_t k = 0; k < forced.size() && k < columns.size(); ++k) {
        forced[k] = columns[k].loaded ? columns[k].forcedPosition : 0;
    }
    const std::vector<int> order = visualColumnOrder(storedPositions, forced);
    for (int visual = 0; visual < static_cast<int>(order.size()); ++visual) {
        header()->moveSection(header()->visualIndex(order[static_cast<std::size_t>(visual)]), visual);
    }
}

std::array<int, kFixedColumnCount> ProductListView::columnWidths() const
{
    std::array<int, kFixedColumnCount> widths{};
    for (int c = 0; c < kFixedColumnCount; ++c) {
        widths[static_cast<std::size_t>(c)] = columnWidth(c);
    }
    return widths;
}

QList<int> ProductListView::storedPositions() const
{
    std::vector<int> visual;
    for (int v = 0; v < kListColumnCount; ++v) {
        visual.push_back(header()->logicalIndex(v));
    }
    const auto positions = storedColumnPositions(visual);
    return QList<int>(positions.begin(), positions.end());
}

void ProductListView::fitDesignationColumn()
{
    // The designation takes the spare width, or gives it back down to a readable minimum.
    const int designation = columnIndex(ListColumn::Designation);
    int used = 0;
    for (int c = 0; c < kListColumnCount; ++c) {
        used += isColumnHidden(c) || c == designation ? 0 : columnWidth(c);
    }
    const int minimum = fontMetrics().averageCharWidth() * 24;
    setColumnWidth(designation, qMax(minimum, viewport()->width() - used));
}

void ProductListView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    fitDesignationColumn();
}

void ProductListView::contextMenuEvent(QContextMenuEvent *event)
{
    // From the viewport the position is the viewport's; the menu key names no position.
    const bool keyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QModelIndex at = keyboard ? currentIndex() : indexAt(event->pos());
    const ProductList &list = m_session.list();
    RowMenuInput input;
    input.listRows = m_model->rowCount();
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            input.selectedProducts += list.isGroupHeader(m_model->recordId(row)) ? 0 : 1;
        }
    }
    if (at.isValid()) {
        const ProductRecord &record = list.record(m_model->recordId(at.row()));
        input.target = record.isGroupHeader ? RowMenuTarget::GroupHeading : RowMenuTarget::Product;
        input.hasAccessories = !record.accessoryLinks.isEmpty();
    }
    // The click before the menu showed the row: the detail panel knows what it offers.
    input.actions = m_session.detail().actions;
    input.reliabilityDatasheet = m_session.detail().reliabilityToolBarVisible;
    input.photo = m_session.hasProductPicture(PictureKind::Photo);
    input.symbol = m_session.hasProductPicture(PictureKind::Symbol);
    for (const PartsList &partsList : m_session.partsLists()) {
        input.partsListCaptions.append(partsList.tabText());
    }
    const QPoint position = contextMenuPosition(*this, *event);
    QMenu *menu = createContextMenu(rowMenu(input, m_session.packs(), m_session.language().pack),
                                    m_session.text(AppText::LaterVersion), this,
                                    [this, position](MenuCommand command, int argument) {
                                        if (command == MenuCommand::AddToPartsList) {
                                            m_session.addSelectionToPartsList(argument - 1);
                                            return;
                                        }
                                        runRowCommand(command, position.y());
                                    });
    menu->setObjectName(QStringLiteral("ProductListMenu"));
    menu->popup(position);
    event->accept();
}

void ProductListView::runRowCommand(MenuCommand command, int globalY)
{
    // Text formats of the shown product.
    static const std::array<std::pair<MenuCommand, TextCopy>, 10> copies = {{
        {MenuCommand::CopyPartNo, TextCopy::PartNo},
        {MenuCommand::CopyPartNoType, TextCopy::PartNoType},
        {MenuCommand::CopyPartNoTypeDesignation, TextCopy::PartNoTypeDesignation},
        {MenuCommand::CopyPartNoTypeDesignationPackingUnit, TextCopy::PartNoTypeDesignationPackingUnit},
        {MenuCommand::CopyType, TextCopy::Type},
        {MenuCommand::CopyTypePartNo, TextCopy::TypePartNo},
        {MenuCommand::CopyTypePartNoDesignation, TextCopy::TypePartNoDesignation},
        {MenuCommand::CopyDesignation, TextCopy::Designation},
        {MenuCommand::CopyDesignationPartNoType, TextCopy::DesignationPartNoType},
        {MenuCommand::CopyDesignationTypePartNo, TextCopy::DesignationTypePartNo},
    }};
    for (const auto &[menu, format] : copies) {
        if (menu == command) {
            if (const std::optional<CopySource> source = m_session.copySource()) {
                const TextCopyResult copy = copyText(format, *source);
                copyTextToClipboard(copy.text, copy.own);
            }
            return;
        }
    }
    if (command == MenuCommand::CompareProducts) {
        openLink(this, m_session.selectedProductsLink(true), m_session.mainWindowSettings().browser);
        return;
    }
    // The shown pictures as bitmaps: the photo (also for the drawing entry) and the symbol.
    if (command == MenuCommand::CopyPhoto || command == MenuCommand::CopyLineDrawing ||
        command == MenuCommand::CopySymbol) {
        Q_EMIT pictureCopyRequested(command == MenuCommand::CopySymbol ? PictureKind::Symbol : PictureKind::Photo);
        return;
    }
    if (command == MenuCommand::ShowIsAccessoryOf) {
        Q_EMIT accessoryOfRequested();
        return;
    }
    if (command == MenuCommand::ExpandAccessories) {
        m_session.expandAccessories();
        return;
    }
    if (command == MenuCommand::CopyTableLine) {
        Q_EMIT tableCopyRequested();
        return;
    }
    if (command == MenuCommand::CopyCompleteInformation) {
        if (const std::optional<RichCopy> copy = m_session.completeInformationCopy()) {
            putOnClipboard(*copy);
        }
        return;
    }
    static const std::array<std::pair<MenuCommand, ProductLink>, 9> links = {{
        {MenuCommand::ShowOnline, ProductLink::ProductPage},
        {MenuCommand::ShowReliabilityDatasheet, ProductLink::ReliabilityDatasheet},
        {MenuCommand::ShowDocumentation, ProductLink::Documentation},
        {MenuCommand::ShowDatasheet, ProductLink::Datasheet},
        {MenuCommand::ShowOperatingInstructions, ProductLink::UserManual},
        {MenuCommand::ShowAccessoriesPage, ProductLink::Accessories},
        {MenuCommand::ShowSpareParts, ProductLink::SpareParts},
        {MenuCommand::ShowCad, ProductLink::Cad},
        {MenuCommand::AddToOnlineBasket, ProductLink::Basket},
    }};
    for (const auto &[menu, link] : links) {
        if (menu == command) {
            Q_EMIT productLinkRequested(link);
            return;
        }
    }
    switch (command) {
    case MenuCommand::SelectAll:
        selectAll(); // as Ctrl+A
        break;
    case MenuCommand::ShowLegend:
        Q_EMIT legendRequested(globalY);
        break;
    default:
        break;
    }
}

} // namespace partscope
