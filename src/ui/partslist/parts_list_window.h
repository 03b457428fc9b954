#pragma once

#include <QList>
#include <QUrl>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QTableView;
class QToolButton;

namespace partscope {

class PartsListModel;
class PartsListExports;
class PartsListRuns;
class Session;
enum class MoveDirection;

// The parts-list window (PartListForm): a tab per list, the active list's table below it edited in
// place, and the buttons of the list operations. It stands free, beside the main window or inside
// it, as the placement menu says.
class PartsListWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartsListWindow)

public:
    explicit PartsListWindow(Session &session, QWidget *parent = nullptr);

    void applyTexts();
    // With captions beside the pictures, or pictures only.
    void showButtonCaptions(bool withText);
    // The table of the active list (ListView1 … ListView10).
    QTableView *activeTable() const;
    std::vector<int> selectedRows() const;
    void selectRows(const std::vector<int> &rows);
    // Files dropped here or on the main window: each ".PZL" one loads into the active list in turn.
    void loadDroppedFiles(const QList<QUrl> &urls);

Q_SIGNALS:
    // The placement menu chose another place; the main window moves the window there.
    void placementChosen();
    // The chosen rows of the active list changed (not by a move).
    void chosenItemsChanged(const std::vector<int> &rows);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTools();
    // changed: the list to read again, -1 for all.
    void showLists(int changed);
    void showCounts();
    void openMenu(const QPoint &at);
    void sortBy(int column);
    void moveSelection(MoveDirection direction);
    void deleteSelected();
    void deleteAll();
    void multiply(qint64 factor);
    void askMultiply();
    void consolidateItems();
    void renameList(int list);
    void load();
    void save();
    void saveCsv();
    void saveActiveList(const QString &title, const QString &filter, const QString &suffix,
                        const std::function<bool(int, const QString &, QString &)> &write);
    void importXkbr();
    void fitColumns();
    void fillCopyMenu(QMenu *menu);
    void fillMultiplyMenu(QMenu *menu);

    Session &m_session;
    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_tables = nullptr;
    std::array<QTableView *, 10> m_views{};
    std::array<PartsListModel *, 10> m_models{};
    QLabel *m_lineLabel = nullptr;
    QLabel *m_countLabel = nullptr;
    QToolButton *m_placement = nullptr;
    PartsListRuns *m_runs = nullptr;
    PartsListExports *m_exports = nullptr;
    std::vector<QToolButton *> m_buttons;
    bool m_refreshing = false;
    bool m_moving = false; // a move reselects its items: no lookup in the main window then
};

} // namespace partscope
