#pragma once

#include "presentation/tree_pictures.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QWidget>

class QContextMenuEvent;
class QLineEdit;
class QTimer;
class QTreeView;

namespace partscope {

class ProductTreeModel;
enum class MenuCommand;
class Session;
class TreePicturePopup;

// The product tree with its search box. Choosing a node filters the list through the session;
// the search box hides the branches without a match.
class TreePanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TreePanel)

public:
    explicit TreePanel(Session &session, QWidget *parent = nullptr);

    void applyTexts();
    // Before the tree is rebuilt: which nodes are open, to open them again when asked.
    void rememberExpansion();
    void showRebuiltTree(bool keepExpansion);
    // The session cleared or set the search text.
    void showTreeSearch(const QString &text);
    // The node that filters the list (none after a search): selected and scrolled to.
    void showTreeNode();
    void setViewFont(const QFont &font);
    // The window's zoom position (1 to 24), which sizes the picture pop-up.
    void setZoomPosition(int zoom) { m_zoom = zoom; }

Q_SIGNALS:
    void zoomStep(int step);
    void legendRequested(int globalY);
    // The menu asks for the selected node's shop page, which the web-page button opens.
    void webPageRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectNode(const QModelIndex &index);
    void applyTreeSearch();
    void expandTopLevel();
    void revealFilteringNode();
    bool showNameTip(const QPoint &pos);
    // Right click and the menu key: the menu of the selected node.
    void openMenu(const QContextMenuEvent &event);
    void runTreeCommand(MenuCommand command, int globalY);
    // The mouse over the tree: at rest on a node for a moment, that node's pictures beside it.
    void trackHotNode(const QPoint &pos);
    void showNodePictures();
    void hideNodePictures();

    Session &m_session;
    QLineEdit *m_search = nullptr;
    QTreeView *m_view = nullptr;
    ProductTreeModel *m_model = nullptr;
    QTimer *m_searchTimer = nullptr;
    QList<int> m_expandedNodeIds;
    bool m_showingNode = false; // the tree follows the session: no selection of its own
    QTimer *m_hotNodeTimer = nullptr;
    QPersistentModelIndex m_hotNode;   // under the mouse
    QPersistentModelIndex m_shownNode; // whose pictures the pop-up shows
    TreeNodeProducts m_nodeProducts;
    TreePicturePopup *m_popup = nullptr;
    int m_zoom = 12;
};

} // namespace partscope
