#include "tree_panel.h"

#include "catalogue/tree_search.h"
#include "presentation/list_presentation.h"
#include "shell/session.h"
#include "ui/main/bidi_text_delegate.h"
#include "ui/main/product_tree_model.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace partscope {

namespace {

constexpr int kTreeSearchDelayMs = 300;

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
    m_view->viewport()->installEventFilter(this);
    m_model = new ProductTreeModel(session.tree(), this);
    m_view->setModel(m_model);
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
    m_model->namesChanged();
}

void TreePanel::selectNode(const QModelIndex &index)
{
    const int node = m_model->nodeIndex(index);
    if (node < 0) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_session.selectTreeNode(m_session.tree().node(node).nodeId);
    QApplication::restoreOverrideCursor();
}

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
        const QSignalBlocker blocker(m_search);
        m_search->setText(text);
    }
    m_searchTimer->stop();
    applyTreeSearch();
}

void TreePanel::applyTreeSearch()
{
    const QString text = m_search->text();
    const std::vector<bool> visible = treeSearchVisibility(m_session.tree(), text);
    std::vector<QModelIndex> stack;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        stack.push_back(m_model->index(row, 0));
    }
    while (!stack.empty()) {
        const QModelIndex i = stack.back();
        stack.pop_back();
        m_view->setRowHidden(i.row(), i.parent(), !visible[static_cast<std::size_t>(m_model->nodeIndex(i))]);
        for (int row = 0; row < m_model->rowCount(i); ++row) {
            stack.push_back(m_model->index(row, 0, i));
        }
    }
    if (text.trimmed().isEmpty()) {
        m_view->collapseAll();
        expandTopLevel();
    } else {
        m_view->expandAll();
    }
}

void TreePanel::setViewFont(const QFont &font)
{
    m_view->setFont(font);
}

bool TreePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const int step = partscope::zoomStep(decideListWheel(wheel->modifiers(), wheel->angleDelta().y()).action);
        if (step != 0) {
            Q_EMIT zoomStep(step);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace partscope
