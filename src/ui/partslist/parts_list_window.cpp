/*
 * Builds the parts-list window: a toolbar, a tab bar with one tab per list, a stack holding one
 * table per list, and a status line with the line number and counts. The session owns the lists
 * and the active index, and each button, menu and key hands its change to a session call. When the
 * session emits partsListsChanged with a list index, or a negative one meaning all, showLists
 * reads the lists back and restores the selection. The export and run rows are child objects that
 * share the toolbar; applyTexts relabels all of them. The flags m_moving and m_refreshing keep
 * selections made by the code from showing a product in the main window.
 */
#include "parts_list_window.h"

#include "shell/session.h"
#include "ui/icons.h"
#include "ui/partslist/parts_list_exports.h"
#include "ui/partslist/parts_list_model.h"
#include "ui/partslist/parts_list_runs.h"
#include "ui/placement_pictures.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace partscope {

namespace {

// Pairs each placement with its caption; the order here is the order of the placement menu, and
// applyTexts uses the same pairs to find a placement's caption and icon.
constexpr std::array<std::pair<PartsListPlacement, TextId>, 6> kPlacements = {{
    {PartsListPlacement::Top, TextId::AlignTop},
    {PartsListPlacement::Left, TextId::AlignLeft},
    {PartsListPlacement::Right, TextId::AlignRight},
    {PartsListPlacement::Bottom, TextId::AlignBottom},
    {PartsListPlacement::Integrated, TextId::AlignIntegrated},
    {PartsListPlacement::None, TextId::AlignUndocked},
}};

// A table that says whether a cell is being edited (its state is for subclasses only).
class PartsListTable final : public QTableView
{
public:
    using QTableView::QTableView;
    // state() is protected in QAbstractItemView, so this subclass exists only to expose the
    // editing state.
    bool editing() const { return state() == EditingState; }
};

bool isEditing(const QTableView *view)
{
    // The cast holds because the constructor makes every view a PartsListTable.
    return static_cast<const PartsListTable *>(view)->editing();
}

QString exportFolder(const Session &session)
{
    // An empty stored export path falls back to the user's download folder.
    const QString stored = session.exportSettings().path;
    return stored.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) : stored;
}

} // namespace

PartsListWindow::PartsListWindow(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("PartListForm"));
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto *tools = new QHBoxLayout;
    tools->setSpacing(1);
    layout->addLayout(tools);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("SmartTabs"));
    m_tabs->setExpanding(false);
    m_tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    // Tabs are created empty, and showLists sets their texts; a tab's index equals its list's
    // index, which the currentChanged handler relies on.
    for (int n = 0; n < kPartsLists; ++n) {
        m_tabs->addTab(QString());
    }
    layout->addWidget(m_tabs);
    m_tables = new QStackedWidget(this);
    layout->addWidget(m_tables, 1);
    for (int n = 0; n < kPartsLists; ++n) {
        auto *view = new PartsListTable(m_tables);
        view->setObjectName(QStringLiteral("ListView%1").arg(n + 1));
        // The model is parented to its view, so both are deleted together.
        auto *model = new PartsListModel(session, n, view);
        view->setModel(model);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
        view->verticalHeader()->setVisible(false);
        // Rows are the font's height plus 6 pixels.
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
        view->horizontalHeader()->setSectionsClickable(true);
        view->horizontalHeader()->setHighlightSections(false);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // The filter handles Delete and Ctrl+X on each table; see eventFilter.
        view->installEventFilter(this);
        connect(view, &QWidget::customContextMenuRequested, this, &PartsListWindow::openMenu);
        connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, &PartsListWindow::sortBy);
        // Counts are redrawn for a selection change in any table, but only the active list reports
        // chosen items.
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, n] {
            showCounts();
            if (n != m_session.activePartsList()) {
                return;
            }
            const std::vector<int> rows = selectedRows();
            Q_EMIT chosenItemsChanged(rows);
            // One item chosen by the user: the main window shows its product.
            if (rows.size() == 1 && !m_moving && !m_refreshing) {
                m_session.showPartsListItem(n, rows.front());
            }
        });
        // A resize reaches the session only when the width differs from the stored one, and
        // showLists blocks these signals while applying stored widths, so applying them does not
        // write back.
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this, n](int column, int, int size) {
            std::array<int, kPartsListColumns> widths = m_session.partsLists()[static_cast<std::size_t>(n)].widths;
            if (column >= 0 && column < kPartsListColumns && widths[static_cast<std::size_t>(column)] != size) {
                widths[static_cast<std::size_t>(column)] = size;
                m_session.setPartsListWidths(n, widths);
            }
        });
        m_views[static_cast<std::size_t>(n)] = view;
        m_models[static_cast<std::size_t>(n)] = model;
        m_tables->addWidget(view);
    }
    auto *status = new QHBoxLayout;
    m_lineLabel = new QLabel(this);
    m_lineLabel->setObjectName(QStringLiteral("LabelLineNo"));
    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("LabelCount"));
    status->addWidget(m_lineLabel);
    status->addStretch(1);
    status->addWidget(m_countLabel);
    layout->addLayout(status);
    buildTools();
    for (QToolButton *b : m_buttons) {
        tools->addWidget(b);
    }
    // Exports get a callback instead of a row list, so they read the selection at the moment of
    // the click.
    m_exports = new PartsListExports(m_session, *this, [this] { return selectedRows(); });
    for (QToolButton *b : m_exports->buttons()) {
        tools->addWidget(b);
    }
    m_runs = new PartsListRuns(m_session, this);
    tools->addWidget(m_runs);
    tools->addStretch(1);
    // This runs after the export and run rows exist, because showButtonCaptions also covers their
    // buttons.
    showButtonCaptions(m_session.mainWindowSettings().buttonsWithText);

    // Only the session is told here; the table stack is switched in showLists.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { m_session.setActivePartsList(index); });
    connect(m_tabs, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const int tab = m_tabs->tabAt(at);
        if (tab < 0) {
            return;
        }
        QMenu menu(this);
        QAction *rename = menu.addAction(m_session.text(TextId::RenameList));
        // Renaming happens only when the menu's single action is chosen, not when the menu is
        // dismissed.
        if (menu.exec(m_tabs->mapToGlobal(at)) == rename) {
            renameList(tab);
        }
    });
    connect(&m_session, &Session::partsListsChanged, this, &PartsListWindow::showLists);
    applyTexts();
    showLists(-1);
    resize(640, 350);
}

void PartsListWindow::buildTools()
{
    // Each button is appended to m_buttons, whose order is the toolbar order; applyTexts and
    // showCounts find buttons by object name, so the names here must match theirs.
    const auto button = [this](const char *name, auto &&action, const char *icon = nullptr) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        if (icon) {
            b->setIcon(toolIcon(icon));
        }
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, action);
        m_buttons.push_back(b);
        return b;
    };
    button(
        "ButtonLoad", [this] { load(); }, "load");
    button(
        "ButtonSave", [this] { save(); }, "save");
    button(
        "ButtonSaveVarnokFormat", [this] { saveCsv(); }, "maker-format");
    button(
        "Import_From_xKBR", [this] { importXkbr(); }, "basket-import");
    button(
        "Cut", [this] { deleteSelected(); }, "delete-selected");
    button(
        "DelAll", [this] { deleteAll(); }, "delete-all");
    // The four move buttons take no icon; their captions are arrow glyphs set in applyTexts.
    button("MoveFirst", [this] { moveSelection(MoveDirection::First); });
    QToolButton *up = button("MoveUp", [this] { moveSelection(MoveDirection::Up); });
    QToolButton *down = button("MoveDown", [this] { moveSelection(MoveDirection::Down); });
    button("MoveLast", [this] { moveSelection(MoveDirection::Last); });
    // Held down, the move buttons go on moving.
    for (QToolButton *b : {up, down}) {
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(350);
        b->setAutoRepeatInterval(350);
    }
    // The multiply button does nothing on click; InstantPopup opens its menu on press instead.
    QToolButton *times = button("CurrentSelectionQuantity", [] {});
    auto *multiplyMenu = new QMenu(times);
    fillMultiplyMenu(multiplyMenu);
    times->setMenu(multiplyMenu);
    times->setPopupMode(QToolButton::InstantPopup);
    button(
        "BtnRoundPackagingUnits", [this] { m_session.roundPartsListToPackingUnits(m_session.activePartsList()); },
        "packaging-unit");
    button(
        "BtnConsolidate", [this] { consolidateItems(); }, "consolidate");
    button(
        "ButtonAutoFit", [this] { fitColumns(); }, "autofit");
    m_placement = button("ButtonPlacement", [] {});
    auto *placementMenu = new QMenu(m_placement);
    placementMenu->setObjectName(QStringLiteral("PopupMenuPlacement"));
    auto *group = new QActionGroup(placementMenu);
    for (const auto &[placement, text] : kPlacements) {
        QAction *a = placementMenu->addAction(placementIcon(placement), QString());
        a->setCheckable(true);
        a->setData(static_cast<int>(placement));
        group->addAction(a);
        // The placement is copied into an init-capture because a structured binding cannot be
        // captured directly before C++20.
        connect(a, &QAction::triggered, this, [this, p = placement] {
            m_session.setPartsListPlacement(p);
            applyTexts();
            Q_EMIT placementChosen();
        });
    }
    // Check marks are set each time the menu opens, since the placement may have been changed
    // elsewhere.
    connect(placementMenu, &QMenu::aboutToShow, this, [this, placementMenu] {
        for (QAction *a : placementMenu->actions()) {
            a->setChecked(a->data().toInt() == static_cast<int>(m_session.partsListPlacement()));
        }
    });
    m_placement->setMenu(placementMenu);
    m_placement->setPopupMode(QToolButton::InstantPopup);
}

void PartsListWindow::applyTexts()
{
    const Session &s = m_session;
    // Captions and hints are matched by object name, so a button whose name is missing here keeps
    // an empty caption.
    const std::pair<const char *, QString> captions[] = {
        {"ButtonLoad", s.text(TextId::LoadList)},
        {"ButtonSave", s.text(TextId::SaveList)},
        {"ButtonSaveVarnokFormat", QStringLiteral("Varnok Format")},
        {"Import_From_xKBR", s.text(TextId::XkbrInsert)},
        {"Cut", s.text(TextId::DeleteSelectedItems)},
        {"DelAll", s.text(TextId::DeleteAllItems)},
        {"MoveFirst", QStringLiteral("⤒")},
        {"MoveUp", QStringLiteral("↑")},
        {"MoveDown", QStringLiteral("↓")},
        {"MoveLast", QStringLiteral("⤓")},
        {"CurrentSelectionQuantity", QStringLiteral("× …")},
        {"BtnRoundPackagingUnits", s.text(TextId::PackagingUnit)},
        {"BtnConsolidate", s.text(TextId::ConsolidateSameItems)},
        {"ButtonAutoFit", s.text(TextId::AutoFitColumns)},
        {"ButtonPlacement", s.text(TextId::PartsListAlignment)},
    };
    // Hints are applied after captions, so for these five buttons they replace the
    // caption-as-tooltip.
    const std::pair<const char *, QString> hints[] = {
        {"ButtonSaveVarnokFormat",
         QStringLiteral("Save parts list in Varnok csv file format for import in Online Shop")},
        {"MoveFirst", s.text(TextId::MoveToTop)},
        {"MoveUp", s.text(TextId::MoveUp)},
        {"MoveDown", s.text(TextId::MoveDown)},
        {"MoveLast", s.text(TextId::MoveToBottom)},
    };
    for (QToolButton *b : m_buttons) {
        for (const auto &[name, text] : captions) {
            if (b->objectName() == QLatin1String(name)) {
                b->setText(text);
                b->setToolTip(text);
            }
        }
        for (const auto &[name, text] : hints) {
            if (b->objectName() == QLatin1String(name)) {
                b->setToolTip(text);
            }
        }
    }
    // The placement button shows the current placement's icon and a tooltip such as "Alignment:
    // Left".
    for (const auto &[placement, text] : kPlacements) {
        if (placement == s.partsListPlacement()) {
            m_placement->setToolTip(s.text(TextId::PartsListAlignment) + QStringLiteral(": ") + s.text(text));
            m_placement->setIcon(placementIcon(placement));
        }
    }
    if (QMenu *menu = m_placement->menu()) {
        for (QAction *a : menu->actions()) {
            for (const auto &[placement, text] : kPlacements) {
                if (a->data().toInt() == static_cast<int>(placement)) {
                    a->setText(s.text(text));
                }
            }
        }
    }
    m_runs->applyTexts();
    m_exports->applyTexts();
    // Each model refreshes to reread its column captions in the new language.
    for (PartsListModel *model : m_models) {
        model->refresh();
    }
}

void PartsListWindow::showButtonCaptions(bool withText)
{
    std::vector<QToolButton *> buttons = m_buttons;
    // The export and run buttons are appended after the window's own buttons, in toolbar order.
    for (const std::vector<QToolButton *> &more : {m_exports->buttons(), m_runs->buttons()}) {
        buttons.insert(buttons.end(), more.begin(), more.end());
    }
    for (QToolButton *b : buttons) {
        showButtonCaption(*b, withText);
    }
}

QTableView *PartsListWindow::activeTable() const
{
    // Indexes by the session's active list, which is expected to lie from 0 to kPartsLists - 1.
    return m_views[static_cast<std::size_t>(m_session.activePartsList())];
}

std::vector<int> PartsListWindow::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : activeTable()->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // The selection model returns rows in the order they were chosen; after sorting, the first
    // entry is the topmost row, which showCounts and selectRows rely on.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PartsListWindow::selectRows(const std::vector<int> &rows)
{
    QTableView *view = activeTable();
    QItemSelection selection;
    for (const int row : rows) {
        // Rows outside the model are skipped silently, and each valid row is selected across all
        // columns.
        if (row >= 0 && row < view->model()->rowCount()) {
            selection.select(view->model()->index(row, 0), view->model()->index(row, view->model()->columnCount() - 1));
        }
    }
    // ClearAndSelect with an empty list clears the selection.
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty() && rows.front() >= 0 && rows.front() < view->model()->rowCount()) {
        // NoUpdate moves the current index to the first row without touching the selection just
        // made.
        view->selectionModel()->setCurrentIndex(view->model()->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
        view->scrollTo(view->model()->index(rows.front(), 0));
    }
}

void PartsListWindow::showLists(int changed)
{
    // Reselecting after a refresh is no choice of the user's.
    const QScopedValueRollback<bool> refreshing(m_refreshing, true);
    const int active = m_session.activePartsList();
    for (int n = 0; n < kPartsLists; ++n) {
        const PartsList &list = m_session.partsLists()[static_cast<std::size_t>(n)];
        m_tabs->setTabText(n, list.tabText());
        PartsListModel *model = m_models[static_cast<std::size_t>(n)];
        QTableView *view = m_views[static_cast<std::size_t>(n)];
        // The rows and the widths as the session has them; the selection stays where it was.
        // Only the list that changed is read again (all of them after a load).
        if ((changed < 0 || changed == n) && !isEditing(view)) {
            std::vector<int> rows;
            if (n == active) {
                // The selection is taken before refresh() because the model reset clears it.
                rows = selectedRows();
            }
            model->refresh();
            for (int c = 0; c < kPartsListColumns; ++c) {
                if (view->horizontalHeader()->sectionSize(c) != list.widths[static_cast<std::size_t>(c)]) {
                    // Signals are blocked so that this resize is not written back to the session.
                    const QSignalBlocker blocker(view->horizontalHeader());
                    view->setColumnWidth(c, list.widths[static_cast<std::size_t>(c)]);
                }
            }
            if (n == active) {
                // Example: rows {2, 5} with the list now at 4 items become {2}.
                rows.erase(std::remove_if(rows.begin(), rows.end(), [&list](int r) { return r >= list.items.size(); }),
                           rows.end());
                selectRows(rows);
            }
        }
    }
    {
        // Blocked so that setting the tab does not call setActivePartsList again.
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(active);
    }
    m_tables->setCurrentIndex(active);
    const PartsList &list = m_session.partsLists()[static_cast<std::size_t>(active)];
    setWindowTitle(m_session.text(TextId::PartsList) + QStringLiteral(" - ") + list.tabText());
    showCounts();
}

void PartsListWindow::showCounts()
{
    const std::vector<int> rows = selectedRows();
    const PartsList &list = m_session.partsLists()[static_cast<std::size_t>(m_session.activePartsList())];
    // Example: rows {3, 7} of 10 items show "4" as the line and "2/10 " as the count.
    m_lineLabel->setText(rows.empty() ? QString() : QString::number(rows.front() + 1));
    m_countLabel->setText(QString::number(rows.size()) + QLatin1Char('/') + QString::number(list.items.size()) +
                          QLatin1Char(' '));
    for (QToolButton *b : m_buttons) {
        const QString name = b->objectName();
        // Move, cut and multiply are usable only while rows are selected.
        if (name.startsWith(QLatin1String("Move")) || name == QLatin1String("Cut") ||
            name == QLatin1String("CurrentSelectionQuantity")) {
            b->setEnabled(!rows.empty());
        }
    }
}

bool PartsListWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *view = qobject_cast<QTableView *>(watched);
    // Keys are taken only while no editor is open, so Delete inside a cell editor still edits
    // text.
    if (view && event->type() == QEvent::KeyPress && !isEditing(view)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete) {
            deleteSelected();
            return true;
        }
        // Only plain Ctrl+X counts, with no other modifier, and it opens the delete-all dialog
        // rather than cutting.
        if (key->key() == Qt::Key_X && key->modifiers() == Qt::ControlModifier) {
            deleteAll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PartsListWindow::openMenu(const QPoint &at)
{
    const std::vector<int> rows = selectedRows();
    // The selection count is shown in each entry, for example " [3]".
    const QString count = QStringLiteral(" [%1]").arg(rows.size());
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PopupMenuPartsList"));
    QAction *cut =
        menu.addAction(m_session.text(TextId::DeleteSelectedItems) + count, this, &PartsListWindow::deleteSelected);
    cut->setObjectName(QStringLiteral("PartsListCut"));
    cut->setEnabled(!rows.empty());
    QMenu *copy = menu.addMenu(m_session.text(TextId::CurrentSelection) + count + QStringLiteral(" > ") +
                               m_session.text(TextId::Copy) + QStringLiteral(".."));
    copy->setObjectName(QStringLiteral("CopyToList"));
    fillCopyMenu(copy);
    copy->setEnabled(!rows.empty());
    QMenu *times = menu.addMenu(m_session.text(TextId::CurrentSelection) + count + QStringLiteral(" > ") +
                                m_session.text(TextId::Quantity) + QStringLiteral(".."));
    times->setObjectName(QStringLiteral("CurrentSelectionQuantity"));
    fillMultiplyMenu(times);
    times->setEnabled(!rows.empty());
    menu.addSeparator();
    menu.addAction(m_session.text(TextId::PackagingUnit), this,
                   [this] { m_session.roundPartsListToPackingUnits(m_session.activePartsList()); });
    menu.addAction(m_session.text(TextId::ConsolidateSameItems), this, &PartsListWindow::consolidateItems);
    menu.addAction(m_session.text(TextId::AutoFitColumns), this, &PartsListWindow::fitColumns);
    menu.addSeparator();
    menu.addAction(m_session.text(TextId::DeleteAllItems), this, &PartsListWindow::deleteAll)
        ->setObjectName(QStringLiteral("PartsListDeleteAll"));
    menu.exec(activeTable()->viewport()->mapToGlobal(at));
}

void PartsListWindow::fillCopyMenu(QMenu *menu)
{
    for (int n = 0; n < kPartsLists; ++n) {
        // Every list appears in the copy menu, the active one included.
        QAction *to = menu->addAction(m_session.partsLists()[static_cast<std::size_t>(n)].tabText());
        to->setObjectName(QStringLiteral("CopyToList%1").arg(n + 1));
        connect(to, &QAction::triggered, this,
                [this, n] { m_session.copyPartsListItems(m_session.activePartsList(), selectedRows(), n); });
    }
}

void PartsListWindow::fillMultiplyMenu(QMenu *menu)
{
    // The captions are padded so the factors line up in the menu.
    const std::pair<const char *, qint64> factors[] = {
        {"x   2", 2}, {"x   3", 3}, {"x   4", 4}, {"x   5", 5}, {"x 10", 10}};
    for (const auto &[caption, factor] : factors) {
        connect(menu->addAction(QString::fromLatin1(caption)), &QAction::triggered, this,
                [this, f = factor] { multiply(f); });
    }
    connect(menu->addAction(QStringLiteral("x ....")), &QAction::triggered, this, &PartsListWindow::askMultiply);
}

void PartsListWindow::sortBy(int column)
{
    // The first model's caption serves for any list, as all models read the same captions from the
    // session.
    const QString caption = m_models[0]->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const auto answer = QMessageBox::question(this, windowTitle(),
                                              m_session.text(TextId::ReallySortBy) + QStringLiteral(" >") + caption +
                                                  QStringLiteral("<\r\n\r\n") + m_session.text(TextId::NoUndo));
    if (answer != QMessageBox::Yes) {
        return;
    }
    // The sort indicator is set on every view, since the session keeps a single descending flag
    // for all lists.
    m_session.sortPartsList(m_session.activePartsList(), column);
    for (QTableView *view : m_views) {
        view->horizontalHeader()->setSortIndicatorShown(true);
        view->horizontalHeader()->setSortIndicator(column, m_session.partsListSortedDescending() ? Qt::DescendingOrder
                                                                                                 : Qt::AscendingOrder);
    }
}

void PartsListWindow::moveSelection(MoveDirection direction)
{
    // m_moving is raised around the move so that selectRows does not count as the user choosing an
    // item.
    m_moving = true;
    const std::vector<int> moved = m_session.movePartsListItems(m_session.activePartsList(), selectedRows(), direction);
    selectRows(moved);
    m_moving = false;
}

void PartsListWindow::deleteSelected()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) {
        return;
    }
    const int next = m_session.deletePartsListItems(m_session.activePartsList(), rows);
    // The session returns the row to select after deleting; a negative value clears the selection.
    selectRows(next >= 0 ? std::vector<int>{next} : std::vector<int>{});
}

// The delete-all dialog: a check box per list (the active one checked), one for all, and one that
// gives the emptied lists their default names again.
void PartsListWindow::deleteAll()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("PartsListFormDeleteAllItems"));
    const QString caption = m_session.text(TextId::DeleteAllItems) + QLatin1Char('?');
    dialog.setWindowTitle(caption);
    auto *layout = new QVBoxLayout(&dialog);
    auto *box = new QGroupBox(caption, &dialog);
    auto *boxes = new QVBoxLayout(box);
    // The toggle handler captures this array by reference; that is sound because the dialog is
    // modal and ends before the function returns.
    std::array<QCheckBox *, kPartsLists> lists{};
    for (int n = 0; n < kPartsLists; ++n) {
        auto *check = new QCheckBox(m_session.partsLists()[static_cast<std::size_t>(n)].tabText(), box);
        check->setObjectName(QStringLiteral("CheckList%1").arg(n + 1));
        check->setChecked(n == m_session.activePartsList());
        boxes->addWidget(check);
        lists[static_cast<std::size_t>(n)] = check;
    }
    auto *all = new QCheckBox(m_session.text(TextId::SelectAll), box);
    all->setObjectName(QStringLiteral("CheckAll"));
    // Unchecking "all" also unchecks every list, the active one included.
    connect(all, &QCheckBox::toggled, &dialog, [&lists](bool on) {
        for (QCheckBox *c : lists) {
            c->setChecked(on);
        }
    });
    auto *reset = new QCheckBox(m_session.text(TextId::ResetListNames), box);
    reset->setObjectName(QStringLiteral("CheckResetNames"));
    boxes->addWidget(all);
    boxes->addWidget(reset);
    layout->addWidget(box);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (QTableView *view = activeTable(); isEditing(view)) {
        view->setFocus(); // an open editor is committed first
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    std::vector<int> chosen;
    for (int n = 0; n < kPartsLists; ++n) {
        if (lists[static_cast<std::size_t>(n)]->isChecked()) {
            chosen.push_back(n);
        }
    }
    // The chosen lists may be empty if the user unchecked all of them; they go to the session as
    // they are.
    m_session.clearPartsLists(chosen, reset->isChecked());
}

void PartsListWindow::multiply(qint64 factor)
{
    const std::vector<int> rows = selectedRows();
    m_session.multiplyPartsListQuantities(m_session.activePartsList(), rows, factor);
    // The same rows are reselected after the session changes their quantities.
    selectRows(rows);
}

void PartsListWindow::askMultiply()
{
    bool ok = false;
    const QString answer = QInputDialog::getText(this, m_session.text(TextId::Quantity), QStringLiteral("x"),
                                                 QLineEdit::Normal, QString(), &ok);
    // A factor is applied only if the dialog was confirmed and the text parses as a whole number;
    // "abc" or Cancel does nothing.
    if (const std::optional<qint64> factor = wholeNumber(answer); ok && factor) {
        multiply(*factor);
    }
}

void PartsListWindow::consolidateItems()
{
    const QString caption = m_session.text(TextId::ConsolidateSameItems) + QLatin1Char('?');
    QMessageBox ask(QMessageBox::Question, caption, caption, QMessageBox::Ok | QMessageBox::Cancel, this);
    auto *onlyPacks = new QCheckBox(m_session.text(TextId::OnlyPacksAboveOne), &ask);
    ask.setCheckBox(onlyPacks);
    if (ask.exec() != QMessageBox::Ok) {
        return;
    }
    // The session returns a message only when it stopped; that message is shown as a warning.
    if (const std::optional<QString> stopped =
            m_session.consolidatePartsList(m_session.activePartsList(), onlyPacks->isChecked())) {
        QMessageBox::warning(this, caption, *stopped);
    }
}

void PartsListWindow::renameList(int list)
{
    const QString current = m_session.partsLists()[static_cast<std::size_t>(list)].name;
    bool ok = false;
    const QString name = QInputDialog::getText(
        this, m_session.text(TextId::RenameList) + QStringLiteral(" >") + current + QLatin1Char('<'),
        m_session.text(TextId::NewName), QLineEdit::Normal, current, &ok);
    // An empty name is passed on too, as long as OK was pressed.
    if (ok) {
        m_session.renamePartsList(list, name);
    }
}

void PartsListWindow::load()
{
    const QString start = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString path = QFileDialog::getOpenFileName(this, m_session.text(TextId::LoadList), start,
                                                      QStringLiteral("Partscope parts list files (*.PZL)"));
    if (path.isEmpty()) {
        return;
    }
    QString error;
    if (!m_session.loadPartsListFile(path, error)) {
        QMessageBox::warning(this, m_session.text(TextId::LoadList),
                             QDir::toNativeSeparators(path) + QStringLiteral("\n\n") + error);
    }
}

// Asks where to save the active list (proposed under its name in the export folder) and writes it
// there; the folder is proposed again next time.
void PartsListWindow::saveActiveList(const QString &title, const QString &filter, const QString &suffix,
                                     const std::function<bool(int, const QString &, QString &)> &write)
{
    const int active = m_session.activePartsList();
    const QString proposed =
        QDir(exportFolder(m_session)).filePath(m_session.partsLists()[static_cast<std::size_t>(active)].name);
    QFileDialog dialog(this, title, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().constFirst();
    // The wait cursor covers only the write and is restored before any message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool saved = write(active, path, error);
    QApplication::restoreOverrideCursor();
    if (!saved) {
        QMessageBox::warning(this, title,
                             QStringLiteral("Cannot write parts list ") + QDir::toNativeSeparators(path) +
                                 QStringLiteral(": ") + error);
        return;
    }
    // The folder is remembered only after a successful write.
    m_session.setExportFolder(QFileInfo(path).absolutePath());
}

void PartsListWindow::save()
{
    saveActiveList(m_session.text(TextId::SaveList), QStringLiteral("Partscope parts list files (*.PZL)"),
                   QStringLiteral("PZL"), [this](int list, const QString &path, QString &error) {
                       return m_session.savePartsListFile(list, path, error);
                   });
}

void PartsListWindow::saveCsv()
{
    // An empty list is not written, and no message is shown.
    if (m_session.partsLists()[static_cast<std::size_t>(m_session.activePartsList())].items.isEmpty()) {
        return;
    }
    saveActiveList(
        QStringLiteral("Varnok Format"), QStringLiteral("Varnok List Format (*.csv)"), QStringLiteral("csv"),
        [this](int list, const QString &path, QString &error) { return m_session.saveVendorCsv(list, path, error); });
}

// The basket's instructions, then its items from the clipboard.
void PartsListWindow::importXkbr()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("TxKBRImportExport"));
    dialog.setWindowTitle(m_session.text(TextId::XkbrInsert));
    auto *layout = new QVBoxLayout(&dialog);
    auto *box = new QGroupBox(m_session.text(TextId::XkbrInstructions), &dialog);
    auto *steps = new QVBoxLayout(box);
    steps->addWidget(new QLabel(QStringLiteral("1. ") + m_session.text(TextId::XkbrSelectItems), box));
    steps->addWidget(new QLabel(QStringLiteral("2. ") + m_session.text(TextId::XkbrOpenMenu), box));
    steps->addWidget(new QLabel(QStringLiteral("3. ") + m_session.text(TextId::XkbrCopyItems), box));
    layout->addWidget(box);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *ok = buttons->addButton(m_session.text(TextId::OkButton), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.adjustSize();
    // The dialog is placed relative to the window, half its own width across and 80 pixels down,
    // in global coordinates.
    dialog.move(mapToGlobal(QPoint(dialog.width() / 2, 80)));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The clipboard is read only after OK, so items copied in another program while the dialog is
    // open are what gets imported.
    const XkbrClipboard basket = m_session.importXkbrBasket(QGuiApplication::clipboard()->text());
    QApplication::restoreOverrideCursor();
    if (basket.tooManyLines) {
        QMessageBox::information(this, m_session.text(TextId::XkbrInsert),
                                 QStringLiteral("The clipboard holds more than 199 lines; the basket import takes "
                                                "at most 198 items at a time."));
    }
}

void PartsListWindow::fitColumns()
{
    QTableView *view = activeTable();
    std::array<int, kPartsListColumns> widths =
        m_session.partsLists()[static_cast<std::size_t>(m_session.activePartsList())].widths;
    // The last column is not fitted and keeps its stored width.
    for (int c = 0; c < kPartsListColumns - 1; ++c) {
        view->resizeColumnToContents(c);
        // The larger of the contents width and the header's hint is kept, so the caption is not
        // cut off.
        widths[static_cast<std::size_t>(c)] =
            std::max(view->columnWidth(c), view->horizontalHeader()->sectionSizeHint(c));
    }
    // Only the session is updated here; the views take the new widths when showLists applies them.
    m_session.setPartsListWidths(m_session.activePartsList(), widths);
}

void PartsListWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Any drag carrying URLs is accepted here; files are filtered only when they are dropped.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

// Dropped ".PZL" files load one after the other into the active list (the last one stays); other
// files are left alone.
void PartsListWindow::dropEvent(QDropEvent *event)
{
    loadDroppedFiles(event->mimeData()->urls());
    event->acceptProposedAction();
}

void PartsListWindow::loadDroppedFiles(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        const QString path = url.toLocalFile();
        // The suffix test is case-sensitive, so "list.pzl" is skipped.
        if (!path.endsWith(QLatin1String(".PZL"))) {
            continue;
        }
        QString error;
        // Each failing file gets its own warning, and the loop goes on with the next file.
        if (!m_session.loadPartsListFile(path, error)) {
            QMessageBox::warning(this, m_session.text(TextId::LoadList),
                                 QDir::toNativeSeparators(path) + QStringLiteral("\n\n") + error);
        }
    }
}

} // namespace partscope
