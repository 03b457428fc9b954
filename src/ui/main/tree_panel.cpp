/*
 * Hosts the product tree view with a search field above it and handles what the tree does beyond
 * drawing. Each edit of the field goes to the session at once, and 300 ms after the last edit rows
 * that treeSearchVisibility rules out are hidden. Picking a node asks the session to filter by it,
 * while showTreeNode mirrors the session's node back without sending it again. Resting the mouse
 * on a node for 250 ms shows a pop-up of its products' archive photos. The panel also handles name
 * tooltips, the context menu, wheel zoom and keeping expansion across rebuilds.
 */
#include "tree_panel.h"

#include "catalogue/tree_search.h"
#include "presentation/list_presentation.h"
#include "shell/session.h"
#include "ui/main/bidi_text_delegate.h"
#include "ui/main/context_menu.h"
#include "ui/main/product_tree_model.h"
#include "ui/main/tree_picture_popup.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace partscope {

namespace {

constexpr int kTreeSearchDelayMs = 300;
constexpr int kHotNodeDelayMs = 250;

} // namespace

TreePanel::TreePanel(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("EditTreeSearch"));
    m_search->setClearButtonEnabled(true);
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(kTreeSearchDelayMs);
    // The session gets the text at every keystroke; only the row hiding waits, and each edit
    // restarts the single-shot timer.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_session.setTreeSearchText(text);
        m_searchTimer->start();
    });
    connect(m_searchTimer, &QTimer::timeout, this, &TreePanel::applyTreeSearch);

    m_view = new QTreeView(this);
    m_view->setObjectName(QStringLiteral("ProductTree"));
    m_view->setHeaderHidden(true);
    m_view->setUniformRowHeights(true);
    m_view->setItemDelegate(new BidiTextDelegate(m_view));
    // Mouse tracking lets MouseMove reach the filter with no button pressed, which the hover
    // pop-up needs.
    m_view->viewport()->installEventFilter(this);
    m_view->viewport()->setMouseTracking(true);
    m_view->installEventFilter(this); // the menu key reaches the view, a right click its viewport
    m_hotNodeTimer = new QTimer(this);
    m_hotNodeTimer->setSingleShot(true);
    m_hotNodeTimer->setInterval(kHotNodeDelayMs);
    connect(m_hotNodeTimer, &QTimer::timeout, this, &TreePanel::showNodePictures);
    m_model = new ProductTreeModel(session.tree(), this);
    m_view->setModel(m_model);
    // currentChanged covers both mouse and keyboard moves; selectNode ignores it while
    // showTreeNode is moving the current index.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { selectNode(current); });
    connect(m_model, &ProductTreeModel::checkToggled, this,
            [this](int nodeId, bool checked) { m_session.setTreeNodeChecked(nodeId, checked); });
    layout->addWidget(m_search);
    layout->addWidget(m_view);
}

void TreePanel::applyTexts()
{
    m_search->setPlaceholderText(m_session.text(TextId::SearchLabel) + QStringLiteral("..."));
    // Renames in place, so the tree's expansion survives a change of language.
    m_model->namesChanged();
}

void TreePanel::selectNode(const QModelIndex &index)
{
    const int node = m_model->nodeIndex(index);
    // m_showingNode is set while the panel mirrors the session's node, so that change is not sent
    // back to the session.
    if (node < 0 || m_showingNode) {
        return;
    }
    // The wait cursor covers the session's work, which finishes before this returns; the override
    // and the restore must stay paired.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_session.selectTreeNode(m_session.tree().node(node).nodeId);
    QApplication::restoreOverrideCursor();
}

// Stores node ids instead of tree positions, since positions can change in a rebuild. Call this
// before the model is reset, while its indexes still match the views.
void TreePanel::rememberExpansion()
{
    m_expandedNodeIds.clear();
    const ProductTree &tree = m_session.tree();
    for (int i = 0; i < tree.count(); ++i) {
        const QModelIndex index = m_model->indexOfNode(i);
        if (index.isValid() && m_view->isExpanded(index)) {
            m_expandedNodeIds.append(tree.node(i).nodeId);
        }
    }
}

void TreePanel::showRebuiltTree(bool keepExpansion)
{
    // Resets the model, opens the top level, then expands each remembered id again, looked up by
    // id in the new tree. The list is cleared either way, so each rebuild needs a fresh
    // rememberExpansion.
    m_model->reset();
    expandTopLevel();
    if (keepExpansion) {
        for (const int id : std::as_const(m_expandedNodeIds)) {
            m_view->expand(m_model->indexOfNode(m_session.tree().indexOfNode(id)));
        }
    }
    m_expandedNodeIds.clear();
}

void TreePanel::expandTopLevel()
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        m_view->expand(m_model->index(row, 0));
    }
}

void TreePanel::showTreeSearch(const QString &text)
{
    if (m_search->text() != text) {
        // Blocking signals keeps text set from outside from being written back to the session or
        // restarting the timer. The search runs at once, and any pending delayed one is stopped.
        const QSignalBlocker blocker(m_search);
        m_search->setText(text);
    }
    m_searchTimer->stop();
    applyTreeSearch();
}

void TreePanel::showTreeNode()
{
    const int index = m_session.treeNodeIndex();
    const QModelIndex shown = index >= 0 ? m_model->indexOfNode(index) : QModelIndex();
    // Nothing is done when the view already shows that node, which also avoids a needless scroll.
    if (shown == m_view->currentIndex()) {
        return;
    }
    m_showingNode = true;
    if (shown.isValid()) {
        m_view->setCurrentIndex(shown);
        m_view->scrollTo(shown);
    } else {
        // When the session has no node, the view's selection is cleared.
        m_view->selectionModel()->clear();
    }
    m_showingNode = false;
}

void TreePanel::revealFilteringNode()
{
    const int index = m_session.treeNodeIndex();
    if (index < 0) {
        return;
    }
    const QModelIndex shown = m_model->indexOfNode(index);
    // Every ancestor is expanded so the filtering node's row can be seen, then the view scrolls to
    // it.
    for (QModelIndex up = shown.parent(); up.isValid(); up = up.parent()) {
        m_view->expand(up);
    }
    m_view->scrollTo(shown);
}

void TreePanel::applyTreeSearch()
{
    const QString text = m_search->text();
    // The node that filters the list stays in sight, whatever the search text.
    const std::vector<bool> visible = treeSearchVisibility(m_session.tree(), text, m_session.treeNodeIndex());
    std::vector<QModelIndex> stack;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        stack.push_back(m_model->index(row, 0));
    }
    while (!stack.empty()) {
        const QModelIndex i = stack.back();
        stack.pop_back();
        // visible is indexed by tree position, which is each index's internal id.
        m_view->setRowHidden(i.row(), i.parent(), !visible[static_cast<std::size_t>(m_model->nodeIndex(i))]);
        for (int row = 0; row < m_model->rowCount(i); ++row) {
            stack.push_back(m_model->index(row, 0, i));
        }
    }
    // A blank text restores the default shape: only the top level open, plus the path to the
    // filtering node. Any other text opens everything, so every match can be seen.
    if (text.trimmed().isEmpty()) {
        m_view->collapseAll();
        expandTopLevel();
        revealFilteringNode();
    } else {
        m_view->expandAll();
    }
}

void TreePanel::setViewFont(const QFont &font)
{
    m_view->setFont(font);
}

bool TreePanel::showNameTip(const QPoint &pos)
{
    // Only a name the panel cuts off needs its tooltip.
    const QModelIndex index = m_view->indexAt(pos);
    if (!index.isValid()) {
        return false;
    }
    const QString name = index.data(Qt::DisplayRole).toString();
    const QRect cell = m_view->visualRect(index);
    const int needed = m_view->sizeHintForIndex(index).width();
    // Both outcomes return true, so the view shows no tooltip of its own. Example: a cell starting
    // at x 40 whose text needs 200 px reaches 240 in a 220 px viewport, so the name is shown.
    if (cell.left() + needed <= m_view->viewport()->width()) {
        QToolTip::hideText();
        return true;
    }
    // Passing the cell keeps the tip up while the mouse stays inside it.
    QToolTip::showText(m_view->viewport()->mapToGlobal(pos), name, m_view->viewport(), cell);
    return true;
}

bool TreePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::ToolTip) {
        return showNameTip(static_cast<QHelpEvent *>(event)->pos());
    }
    if ((watched == m_view || watched == m_view->viewport()) && event->type() == QEvent::ContextMenu) {
        openMenu(*static_cast<QContextMenuEvent *>(event));
        // Consumed, so the view's own context-menu handling does not run as well.
        return true;
    }
    if (watched == m_view->viewport() && event->type() == QEvent::MouseMove) {
        trackHotNode(static_cast<QMouseEvent *>(event)->position().toPoint());
    }
    if (watched == m_view->viewport() && (event->type() == QEvent::Leave || event->type() == QEvent::Wheel ||
                                          event->type() == QEvent::MouseButtonPress)) {
        // Leaving, scrolling or clicking hides the pop-up and stops its timer; the event itself
        // goes on.
        hideNodePictures();
    }
    if (watched == m_view->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const int step = partscope::zoomStep(decideListWheel(wheel->modifiers(), wheel->angleDelta().y()).action);
        // Zoom is applied only when decideListWheel maps the modifiers and direction to a zoom
        // action; step 0 lets the view scroll as usual.
        if (step != 0) {
            Q_EMIT zoomStep(step);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TreePanel::trackHotNode(const QPoint &pos)
{
    const QModelIndex index = m_view->indexAt(pos);
    // A new hovered node hides the pop-up unless it is the node already shown.
    if (index != m_hotNode) {
        m_hotNode = index;
        if (index != m_shownNode) {
            hideNodePictures();
        }
    }
    // The pop-up waits until the mouse rests.
    if (index.isValid() && index != m_shownNode) {
        // Each move over a node that is not shown yet restarts the timer, so the pop-up appears
        // once the mouse has rested for 250 ms.
        m_hotNodeTimer->start();
    }
}

void TreePanel::showNodePictures()
{
    const int node = m_model->nodeIndex(m_hotNode);
    // A pop-up needs a hovered node, a picture archive and the showTreePicPopup setting.
    if (node < 0 || !m_session.pictureArchivePresent() || !m_session.mainWindowSettings().showTreePicPopup) {
        return;
    }
    // The node-product data is refreshed from the current list before the tiles are chosen.
    m_nodeProducts.update(m_session.list());
    const std::vector<TreePictureTile> tiles =
        treePictureTiles(m_session.tree(), m_session.list(), node, m_nodeProducts, [this](const QString &partNo) {
            return m_session.hasArchivePicture(PictureKind::Photo, partNo);
        });
    if (tiles.empty()) {
        return;
    }
    // The scale combines the pop-up zoom factor with the screen's DPI relative to 96. Example: a
    // factor of 1.0 at 144 dpi gives 1.5, so a 100×80 photo becomes 150×120.
    const double scale = treePopupZoomFactor(m_zoom) * logicalDpiX() / 96.0;
    std::vector<TreePicturePopup::Tile> shown;
    int tileWidth = 0;
    for (const TreePictureTile &tile : tiles) {
        const std::optional<QByteArray> bytes = m_session.archivePicture(PictureKind::Photo, tile.partNo);
        const QImage picture = bytes ? QImage::fromData(*bytes) : QImage();
        // Missing or undecodable photos are skipped, so tiles can be fewer than treePictureTiles
        // returned.
        if (picture.isNull()) {
            continue;
        }
        // std::max keeps each side at least 1 px when the scale is very small.
        const QImage scaled =
            picture.scaled(std::max(1, qRound(picture.width() * scale)), std::max(1, qRound(picture.height() * scale)),
                           Qt::KeepAspectRatio, Qt::SmoothTransformation);
        tileWidth = std::max(tileWidth, scaled.width());
        shown.push_back({scaled, tile.label, tile.quickDelivery});
    }
    if (shown.empty()) {
        return;
    }
    QWidget *area = window();
    // The pop-up is a child of the top-level window so it can reach past the tree, and it is
    // recreated when the panel sits in another window.
    if (!m_popup || m_popup->parentWidget() != area) {
        delete m_popup;
        m_popup = new TreePicturePopup(area);
    }
    // Beside the tree, level with the node, in as many columns as the window has room for.
    const QRect cell = m_view->visualRect(m_hotNode);
    // x lies 4 px right of the tree's right edge and y is level with the node's cell, both in
    // window coordinates.
    const QPoint topLeft(m_view->mapTo(area, QPoint(m_view->width() + 4, 0)).x(),
                         m_view->viewport()->mapTo(area, cell.topLeft()).y());
    // The width from that x to the window's right edge is split into tiles counted as the widest
    // scaled width plus 12.
    const int columns = treePopupColumns(area->width() - topLeft.x(), tileWidth + 12);
    m_popup->showTiles(shown, columns, topLeft);
    // Recorded so that moving within the same node neither hides the pop-up nor starts the timer
    // again.
    m_shownNode = m_hotNode;
}

void TreePanel::hideNodePictures()
{
    m_hotNodeTimer->stop();
    // Clearing the shown node lets the next rest on the same node show the pop-up again.
    m_shownNode = QPersistentModelIndex();
    if (m_popup) {
        m_popup->hide();
    }
}

void TreePanel::openMenu(const QContextMenuEvent &event)
{
    // A right click on a node has selected it already.
    TreeMenuInput input;
    // The web-page entry depends on the session having a page for the node.
    input.webPage = !m_session.treeNodeWebPage().isEmpty();
    input.hasNodes = m_model->rowCount() > 0;
    const QPoint position = contextMenuPosition(*m_view, event);
    QMenu *menu = createContextMenu(
        treeMenu(input, m_session.packs(), m_session.language().pack), m_session.text(AppText::LaterVersion), this,
        [this, position](MenuCommand command, int) { runTreeCommand(command, position.y()); });
    menu->setObjectName(QStringLiteral("ProductTreeMenu"));
    menu->popup(position);
}

void TreePanel::runTreeCommand(MenuCommand command, int globalY)
{
    switch (command) {
    case MenuCommand::TreeNodeWebPage:
        Q_EMIT webPageRequested();
        break;
    case MenuCommand::ExpandAll:
        m_view->expandAll();
        break;
    case MenuCommand::CollapseAll:
        m_view->collapseAll();
        break;
    case MenuCommand::ShowLegend:
        Q_EMIT legendRequested(globalY);
        break;
    // The other commands are not handled by the tree panel.
    default:
        break;
    }
}

} // namespace partscope
