#pragma once

#include "catalogue/list_columns.h"

#include <QList>
#include <QTreeView>

#include <array>
#include <span>

class QLabel;

namespace partscope {

class ProductListModel;
enum class MenuCommand;
class Session;
enum class ProductLink;
enum class PictureKind;
struct RowsUpdate;

// The product list. Clicks, keys and the wheel go through the list's decision rules; what they
// decide happens in the session, or, for focus moves and zoom, in the window through signals.
class ProductListView final : public QTreeView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductListView)

public:
    explicit ProductListView(Session &session, QWidget *parent = nullptr);

    void applyTexts();
    void showRows(const RowsUpdate &update);
    // Selects and centres the focused row; clears the selection when it is hidden or none.
    void showFocus(int recordId);

    // Stored column widths (0 keeps the default) and positions.
    void restoreColumns(std::span<const int> widths, std::span<const int> storedPositions);
    std::array<int, kFixedColumnCount> columnWidths() const;
    QList<int> storedPositions() const;
    // The designation column takes the room the other columns leave.
    void fitDesignationColumn();

    // The picture archive is open: the thumbnail column shows its pictures.
    void showThumbnails();

Q_SIGNALS:
    void typedIntoSearch(const QString &text);
    void searchFocusRequested();
    void zoomStep(int step);
    // The colour legend, at the height of globalY; dismissed by a click on another header.
    void legendRequested(int globalY);
    void legendDismissed();
    // A page of the shown product from the row menu, opened as the tool bar opens it.
    void productLinkRequested(partscope::ProductLink link);
    // "is Accessory of..": the window of the products the shown one is an accessory of.
    void accessoryOfRequested();
    // "Table line": the selected products for mails and documents.
    void tableCopyRequested();
    // A picture of the shown product as a bitmap on the clipboard.
    void pictureCopyRequested(partscope::PictureKind kind);

protected:
    bool event(QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Right click and the menu key: the row menu of the row under the mouse or the focused row.
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Typing goes to the search field (one row selected) or nowhere; the view's own type-ahead
    // would replace a selection of several rows by a row that starts with the letter.
    void keyboardSearch(const QString &) override {}
    // Over the thumbnail column: the row's large picture beside it; elsewhere it goes.
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool keyPressed(QKeyEvent *event);
    void showPicturePopup(const QModelIndex &index);
    // What a click does, also for the keys that count as one.
    void click();
    void showLegend(int headerSection);
    void showColumns();
    void runRowCommand(MenuCommand command, int globalY);

    Session &m_session;
    QLabel *m_picturePopup = nullptr; // the large picture of the row under the mouse
    int m_popupRow = -1;
    ProductListModel *m_model = nullptr;
    bool m_settingSelection = false;
    int m_pressedKey = 0; // the last key pressed in the list, so that a release only counts after it
};

} // namespace partscope
