/*
 * Builds the main window's panels and tool bars around one Session and runs start-up and shutdown.
 * It wires the session's signals to the panels, and the panels' requests back to the session or to
 * each other. The constructor's order matters: panels are built first, then signals are connected,
 * texts applied and the stored layout restored. The rest of the catalogue is read only after the
 * first show, through firstActivation. One zoom position is kept here and pushed into the list and
 * tree fonts. Closing closes the parts-list window, then saves geometry, splitter width, zoom and
 * column layout through the session.
 */
#include "main_window.h"

#include "shell/session.h"
#include "ui/copy_delivery.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/accessory_of_window.h"
#include "ui/link_opening.h"
#include "ui/main/archive_commands.h"
#include "ui/main/clipboard_monitor.h"
#include "ui/main/colour_legend_panel.h"
#include "ui/main/customer_key_panel.h"
#include "ui/main/detail_panel.h"
#include "ui/main/engineering_bar.h"
#include "ui/main/function_key_commands.h"
#include "ui/main/history_button.h"
#include "ui/main/link_sender.h"
#include "ui/main/list_filter_bar.h"
#include "ui/main/parts_list_bar.h"
#include "ui/main/parts_list_dock.h"
#include "ui/main/price_customer_panel.h"
#include "ui/main/product_actions.h"
#include "ui/main/product_commands.h"
#include "ui/main/product_list_view.h"
#include "ui/main/product_pictures.h"
#include "ui/main/quick_start_bar.h"
#include "ui/main/search_bar.h"
#include "ui/main/tree_panel.h"
#include "ui/main/window_options.h"
#include "ui/pack_font.h"
#include "ui/rich_clipboard.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace partscope {

namespace {

// Bounds of the zoom position; applyZoom clamps every request into this range.
constexpr int kMinimumZoom = 1;
constexpr int kMaximumZoom = 24;

} // namespace

MainWindow::MainWindow(Session &session, QWidget *parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("MainWindow"));
    setAcceptDrops(true);
    Q_ASSERT(session.created());
    // Kept so that each language pack derives its font from the same base, never from a font an
    // earlier pack set.
    m_baseFont = QApplication::font();
    // Shown once the operation that failed has finished, never from inside it.
    connect(&m_session, &Session::failed, this, &MainWindow::showFailure, Qt::QueuedConnection);
    m_links = new LinkSender(m_session, this);
    buildPanels();
    // The picture archive opens in the background; the shown product's pictures and the
    // thumbnails follow then.
    connect(&m_session, &Session::picturesReady, this, [this] {
        m_pictures->show();
        m_listView->showThumbnails();
    });
    m_session.loadPictureArchive();
    // Both connect steps use panels made in buildPanels, the legend included. applyTexts and
    // restoreLayout then fill the built panels.
    connectSession();
    connectPanels();
    applyTexts();
    restoreLayout();
    m_options->applyAtStart();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildPanels()
{
    m_session.setInstalledBrowsers(menuBrowsers());
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    m_searchBar = new SearchBar(m_session, central);
    m_detailPanel = new DetailPanel(central);
    auto *customerKeys = new CustomerKeyPanel(m_session, central);
    m_actions = new ProductActions(this);
    addToolBar(m_actions);
    m_links->serve(*m_actions, *m_searchBar, *m_detailPanel);
    connect(m_actions, &ProductActions::deliveryDateRequested, &m_session, &Session::requestDeliveryDate);
    m_pictures = new ProductPictures(m_session, *m_detailPanel, this);
    // The archives' version entries and the picture archive's download.
    auto *archives = new ArchiveCommands(m_session, this);
    archives->serve(*m_actions, *m_detailPanel);
    connect(m_detailPanel, &DetailPanel::pictureCopyRequested, m_pictures, &ProductPictures::copy);
    connect(m_detailPanel, &DetailPanel::configurationCheckRequested, &m_session, &Session::checkConfiguration);
    connect(m_detailPanel, &DetailPanel::configurationDocumentRequested, &m_session,
            &Session::requestConfigurationDocument);
    // The message box is titled with the part-number text or the type text, whichever the
    // configuration change altered.
    connect(&m_session, &Session::configurationChanged, this, [this](const ConfigurationChange &change) {
        QMessageBox::information(this, m_session.text(change.partNoChanged() ? TextId::PartNo : TextId::Type),
                                 configurationChangeMessage(change));
    });
    m_engineering = new EngineeringBar(m_session, *m_links, this);
    addToolBar(m_engineering);
    auto *quickStart = new QuickStartBar(m_session, this);
    quickStart->setVisible(quickStart->hasButtons());
    addToolBar(quickStart);
    connect(quickStart, &QuickStartBar::closeRequested, this, &QWidget::close);
    m_filterBar = new ListFilterBar(m_session, central);
    m_splitter = new QSplitter(Qt::Horizontal, central);
    m_treePanel = new TreePanel(m_session, m_splitter);
    m_listView = new ProductListView(m_session, m_splitter);
    connect(m_listView, &ProductListView::productLinkRequested, m_links, &LinkSender::openProductLink);
    connect(m_listView, &ProductListView::pictureCopyRequested, m_pictures, &ProductPictures::copy);
    connect(m_listView, &ProductListView::accessoryOfRequested, this, [this] {
        // The accessory window is made on first request and reused afterwards.
        if (!m_accessoryOf) {
            m_accessoryOf = new AccessoryOfWindow(m_session, this);
        }
        m_accessoryOf->showFor();
    });
    connect(m_listView, &ProductListView::tableCopyRequested, this, [this] {
        // One product with part of its codes selected in the search fields: just that part.
        const QString selected = m_searchBar->selectedText();
        if (m_session.selectedProductCount() == 1 && !selected.isEmpty()) {
            copyTextToClipboard(selected, true);
            return;
        }
        copySelectedProducts(this, m_session);
    });
    m_splitter->addWidget(m_treePanel);
    m_splitter->addWidget(m_listView);
    // The list, at index 1, takes three times the tree's share of extra width. The 250/750 split
    // is only a start, which restoreLayout may replace.
    m_splitter->setStretchFactor(1, 3);
    m_splitter->setSizes({250, 750});
    // The lists above, an integrated parts-list window below.
    auto *partsSplitter = new QSplitter(Qt::Vertical, central);
    partsSplitter->setObjectName(QStringLiteral("SplitterPartsList"));
    partsSplitter->addWidget(m_splitter);
    partsSplitter->setStretchFactor(0, 3);
    // The parts-list buttons stand in the row of the list's filters, which has room to spare, so
    // that they never fall into a tool bar's overflow.
    auto *partsListBar = new PartsListBar(m_session, central);
    m_partsList = new PartsListDock(m_session, *this, *partsSplitter, *partsListBar);

    // The staff's price customer stands in the search row.
    m_priceCustomer = new PriceCustomerPanel(m_session, central);
    // What a copy in another program and Enter do, on two buttons at the end of the search row.
    m_commands = std::make_unique<ProductCommands>(m_session, *this, *m_links, *m_pictures);
    auto *clipboard = new ClipboardMonitor(m_session, *this, *m_commands);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchBar, 1);
    searchRow->addWidget(m_priceCustomer);
    searchRow->addWidget(clipboard->clipboardButton());
    searchRow->addWidget(clipboard->enterButton());
    m_functionKeys = new FunctionKeyCommands(m_session, *this, *m_commands);
    searchRow->addWidget(m_functionKeys->button());
    // WindowOptions is made last among the commands, because it takes the actions, pictures, parts
    // list and archives built above.
    m_options = new WindowOptions(m_session, *this, *m_actions, *m_pictures, *m_partsList, *archives);
    outer->addLayout(searchRow);
    outer->addWidget(customerKeys);
    outer->addWidget(m_detailPanel);
    connect(&m_session, &Session::detailChanged, customerKeys, &CustomerKeyPanel::showDetail);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(m_filterBar, 1);
    filterRow->addWidget(new HistoryButton(m_session, central)); // the row has room to spare
    filterRow->addWidget(partsListBar);
    filterRow->addWidget(m_options->button());
    outer->addLayout(filterRow);
    outer->addWidget(partsSplitter, 1);
    setCentralWidget(central);
    m_legend = new ColourLegendPanel(m_session, central); // over the panels, placed when shown
}

void MainWindow::connectSession()
{
    Session *s = &m_session;
    connect(s, &Session::textsChanged, this, &MainWindow::applyTexts);
    // The tree panel is told both before and after a rebuild, so it can carry its expanded nodes
    // across it.
    connect(s, &Session::treeAboutToBeRebuilt, m_treePanel, &TreePanel::rememberExpansion);
    connect(s, &Session::treeRebuilt, m_treePanel, &TreePanel::showRebuiltTree);
    connect(s, &Session::treeSearchChanged, m_treePanel, &TreePanel::showTreeSearch);
    // One rows signal updates both the list and the colour legend.
    connect(s, &Session::rowsChanged, m_listView, &ProductListView::showRows);
    connect(s, &Session::rowsChanged, m_legend, &ColourLegendPanel::refresh);
    connect(s, &Session::focusChanged, m_listView, &ProductListView::showFocus);
    connect(s, &Session::rowCounterChanged, m_filterBar, &ListFilterBar::showRowCounter);
    connect(s, &Session::filtersChanged, m_filterBar, &ListFilterBar::showFilters);
    connect(s, &Session::treeNodeChanged, m_filterBar, &ListFilterBar::showTreeNode);
    connect(s, &Session::treeNodeChanged, m_treePanel, [this] { m_treePanel->showTreeNode(); });
    connect(s, &Session::detailChanged, this, [this](const DetailView &view) {
        m_searchBar->show(view);
        m_detailPanel->show(view);
        m_pictures->show();
        m_actions->setStates(view);
        // The title changes only when the view carries one; otherwise the previous title stays.
        if (view.windowTitle) {
            setWindowTitle(*view.windowTitle);
        }
    });
    connect(s, &Session::multiSelectionChanged, this, [this](const MultiSelectionPanel &panel) {
        m_searchBar->showMultiSelection();
        m_detailPanel->showMultiSelection(panel);
    });
}

void MainWindow::connectPanels()
{
    // Window-wide keys: Ctrl+F to the search field, Ctrl+Q to quit (settings are saved on close).
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, m_searchBar, &SearchBar::focusSearch);
    auto *quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    // Ctrl+Q goes through close, so closeEvent still saves the settings.
    connect(quit, &QShortcut::activated, this, &QWidget::close);
    connect(m_searchBar, &SearchBar::listFocusRequested, m_listView, [this] { m_listView->setFocus(); });
    // Tab goes to the quantity field while the product's tool bar is shown, else to the list.
    connect(m_searchBar, &SearchBar::tabPressed, this, [this] {
        if (m_actions->isEnabled()) {
            m_detailPanel->focusQuantity();
        } else {
            m_listView->setFocus();
        }
    });
    connect(m_listView, &ProductListView::typedIntoSearch, m_searchBar, &SearchBar::typeText);
    connect(m_listView, &ProductListView::searchFocusRequested, m_searchBar, &SearchBar::focusSearch);
    // The list and the tree step the same zoom position, so a step in either rescales both fonts.
    connect(m_listView, &ProductListView::zoomStep, this, [this](int step) { applyZoom(m_zoom + step); });
    connect(m_treePanel, &TreePanel::zoomStep, this, [this](int step) { applyZoom(m_zoom + step); });
    connect(m_listView, &ProductListView::legendRequested, m_legend, &ColourLegendPanel::showAt);
    connect(m_listView, &ProductListView::legendDismissed, m_legend, &QWidget::hide);
    connect(m_treePanel, &TreePanel::legendRequested, m_legend, &ColourLegendPanel::showAt);
    connect(m_treePanel, &TreePanel::webPageRequested, m_filterBar, &ListFilterBar::openWebPage);
    connect(m_searchBar, &SearchBar::aboutRequested, this, [this] { AboutDialog::openFor(m_session, this); });
}

void MainWindow::applyTexts()
{
    m_searchBar->applyTexts();
    m_detailPanel->applyTexts(m_session.stopwatch(), m_session.text(TextId::Quantity));
    m_actions->applyTexts(m_session);
    m_engineering->applyTexts();
    m_partsList->applyTexts();
    m_filterBar->applyTexts();
    m_treePanel->applyTexts();
    m_listView->applyTexts();
    m_legend->refresh();
    m_options->applyTexts();
    // For the whole application: list headers mirror their captions by its direction only, and the
    // message boxes and tool tips follow the pack as well.
    QApplication::setLayoutDirection(m_session.language().rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // A new application font re-lays out every widget: only when the pack asks for another.
    if (const QFont font = fontForPack(m_baseFont, m_session.language()); font != QApplication::font()) {
        QApplication::setFont(font);
        // The list and tree fonts derive from the application font, so they are scaled again at
        // the current zoom.
        applyZoom(m_zoom);
    }
}

void MainWindow::restoreLayout()
{
    const MainWindowSettings &s = m_session.mainWindowSettings();
    // The stored positions are passed as a span over the list's own data.
    m_listView->restoreColumns(s.columnWidths,
                               std::span<const int>(s.columnPositions.constData(), s.columnPositions.size()));
    applyZoom(s.zoomFactor);
    // The stored size is used only when it is marked stored and both sides are positive; otherwise
    // a first-start size is computed.
    if (s.windowSizeStored && s.windowWidth > 0 && s.windowHeight > 0) {
        resize(s.windowWidth, s.windowHeight);
    } else {
        resize(firstStartSize(s.treeWidth));
    }
    if (s.treeWidth > 0) {
        // The tree gets its stored width and the list the rest, but never less than 400. A
        // 300-pixel tree in a 1000-pixel window gives {300, 700}; in a 600-pixel window the list
        // still asks for 400.
        m_splitter->setSizes({s.treeWidth, qMax(400, width() - s.treeWidth)});
    }
}

QSize MainWindow::firstStartSize(int treeWidth) const
{
    // Wide enough for every tool-bar action and every list column, as far as the screen allows.
    int columns = 0;
    for (const int w : m_listView->columnWidths()) {
        columns += w;
    }
    const int margins = 2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin) + 40;
    const int wanted = qMax(m_actions->sizeHint().width(), treeWidth + columns) + margins;
    // For example, a 900-pixel tool bar, a 250-pixel tree and columns summing to 800 give 1050
    // plus margins. A width under 1000 is raised to 1000, and the screen's work area less 20 by 40
    // caps both sides.
    QSize size(qMax(wanted, 1000), 760);
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        size = size.boundedTo(QSize(area.width() - 20, area.height() - 40));
    }
    return size;
}

void MainWindow::applyZoom(int zoom)
{
    // Zoom positions 1 to 24 scale the list and tree fonts around the default position 12.
    m_zoom = qBound(kMinimumZoom, zoom, kMaximumZoom);
    QFont font = QApplication::font();
    // The factor is 0.5 + zoom / 24: position 12 gives 1.0, 24 gives 1.5 and 1 about 0.54. A
    // 10-point font at position 18 becomes 12.5 points.
    font.setPointSizeF(font.pointSizeF() * (0.5 + m_zoom / 24.0));
    m_listView->setFont(font);
    m_treePanel->setViewFont(font);
    m_treePanel->setZoomPosition(m_zoom);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_firstActivationPending) {
        // The rest of the catalogue is read once the window is on screen.
        QTimer::singleShot(0, this, &MainWindow::firstActivation);
    }
}

void MainWindow::firstActivation()
{
    // Guards against a second queued call, since showEvent can fire again before the first
    // activation runs.
    if (!m_firstActivationPending) {
        return;
    }
    m_firstActivationPending = false;
    // The stored position, kept inside the work area of the screen the window is on.
    const MainWindowSettings &s = m_session.mainWindowSettings();
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // The stored position is kept inside the work area. In a 1920-wide area, a 1200-wide
        // window can sit at most at x = 719, so a stored 1500 becomes 719. qMax keeps the upper
        // bound from falling below the lower one when the window is wider than the area.
        move(qBound(area.left(), s.windowLeft, qMax(area.left(), area.right() - width())),
             qBound(area.top(), s.windowTop, qMax(area.top(), area.bottom() - height())));
    }
    // The wait cursor covers the whole activation and is restored before the signal is emitted.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The session is activated first; the parts list, price customer, function keys and list then
    // build on the activated session.
    m_session.activate();
    m_partsList->place();
    m_priceCustomer->showFields();
    m_functionKeys->build();
    m_listView->fitDesignationColumn();
    m_listView->setFocus();
    QApplication::restoreOverrideCursor();
    Q_EMIT startupFinished();
}

bool MainWindow::startupCompleted() const
{
    return m_session.startupCompleted();
}

bool MainWindow::saveSettings()
{
    WindowLayout layout;
    // normalGeometry is stored, so a maximised or minimised window saves its restored frame.
    const QRect frame = normalGeometry();
    layout.left = frame.left();
    layout.top = frame.top();
    layout.width = frame.width();
    layout.height = frame.height();
    // Index 0 of the horizontal splitter is the tree; value gives 0 when the splitter reports no
    // sizes.
    layout.treeWidth = m_splitter->sizes().value(0);
    layout.zoomFactor = m_zoom;
    layout.columnWidths = m_listView->columnWidths();
    layout.columnPositions = m_listView->storedPositions();
    return m_session.saveSettings(layout);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Any drag that carries URLs is accepted here; dropEvent passes every URL on to the parts
    // list.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

// Parts lists dropped on the main window load as on the parts-list window.
void MainWindow::dropEvent(QDropEvent *event)
{
    m_partsList->loadDroppedFiles(event->mimeData()->urls());
    event->acceptProposedAction();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // On each move or resize of the main window, the parts-list window is asked to follow it.
    m_partsList->follow();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_partsList->follow();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The parts-list window is closed before the settings are written.
    m_partsList->close();
    saveSettings();
    QMainWindow::closeEvent(event);
}

void MainWindow::showFailure(const QString &message)
{
    // Queued from Session::failed, so the warning appears once the failing operation has returned.
    QMessageBox::warning(this, QStringLiteral("Partscope"), message);
}

} // namespace partscope
