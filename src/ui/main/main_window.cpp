#include "main_window.h"

#include "catalogue/picture_cache.h"
#include "output/link_opener.h"
#include "shell/session.h"
#include "shell/web_pictures.h"
#include "ui/copy_delivery.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/accessory_of_window.h"
#include "ui/link_opening.h"
#include "ui/main/colour_legend_panel.h"
#include "ui/main/customer_key_panel.h"
#include "ui/main/detail_panel.h"
#include "ui/main/list_filter_bar.h"
#include "ui/main/product_actions.h"
#include "ui/main/product_list_view.h"
#include "ui/main/quick_start_bar.h"
#include "ui/main/search_bar.h"
#include "ui/main/tree_panel.h"
#include "ui/pack_font.h"
#include "ui/rich_clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace partscope {

namespace {

constexpr int kMinimumZoom = 1;
constexpr int kMaximumZoom = 24;

} // namespace

MainWindow::MainWindow(Session &session, QWidget *parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("MainWindow"));
    Q_ASSERT(session.created());
    m_baseFont = QApplication::font();
    // Shown once the operation that failed has finished, never from inside it.
    connect(&m_session, &Session::failed, this, &MainWindow::showFailure, Qt::QueuedConnection);
    m_pictureCache = std::make_unique<PictureCache>(m_session.pictureCacheFolder(), 14);
    m_webPictures = new WebPictures(*m_pictureCache, m_session.clientAgent(),
                                    m_session.workspace().installation().requestTimeoutSeconds(), this);
    connect(m_webPictures, &WebPictures::ready, this, &MainWindow::webPictureArrived);
    buildPanels();
    // The picture archive opens in the background; the shown product's pictures and the
    // thumbnails follow then.
    connect(&m_session, &Session::picturesReady, this, [this] {
        showPictures();
        m_listView->showThumbnails();
    });
    m_session.loadPictureArchive();
    connectSession();
    connectPanels();
    applyTexts();
    restoreLayout();
}

MainWindow::~MainWindow() = default;

QImage MainWindow::productPicture(PictureKind kind)
{
    const std::optional<QByteArray> bytes = m_session.productPicture(kind);
    return bytes ? QImage::fromData(*bytes) : QImage();
}

void MainWindow::showPictures()
{
    // The archive first; what it lacks comes from the media server, shown when it arrives.
    m_photo = productPicture(PictureKind::Photo);
    m_symbol = productPicture(PictureKind::SmallSymbol);
    m_photoUrl = m_photo.isNull() ? QUrl(m_session.webPictureUrl(PictureKind::Photo)) : QUrl();
    m_symbolUrl = m_symbol.isNull() ? QUrl(m_session.webPictureUrl(PictureKind::SmallSymbol)) : QUrl();
    for (const QUrl &url : {m_photoUrl, m_symbolUrl}) {
        if (!url.isEmpty()) {
            m_webPictures->request(url);
        }
    }
    m_detailPanel->showPictures(m_photo, m_symbol, m_session.mainWindowSettings().maxPhotoWidth);
}

void MainWindow::webPictureArrived(const QUrl &url, const QByteArray &jpeg)
{
    if (url != m_photoUrl && url != m_symbolUrl) {
        return; // another product is shown by now
    }
    (url == m_photoUrl ? m_photo : m_symbol) = QImage::fromData(jpeg);
    m_detailPanel->showPictures(m_photo, m_symbol, m_session.mainWindowSettings().maxPhotoWidth);
}

void MainWindow::openProductLink(ProductLink link)
{
    // Datasheets and catalogue pages come from the archives beside the program when they hold
    // them: at once, and without a connection.
    if (link == ProductLink::Datasheet) {
        if (const QString file = m_session.localDatasheet(); !file.isEmpty()) {
            openLink(this, file, m_session.mainWindowSettings().browser);
            return;
        }
    }
    if (link == ProductLink::Documentation) {
        const Session::LocalDocuments local = m_session.localCatalogueDocuments();
        if (!local.files.isEmpty()) {
            for (const QString &file : local.files) {
                openLink(this, file, m_session.mainWindowSettings().browser);
            }
            return;
        }
        if (local.archivePresent) {
            QMessageBox::information(this, QStringLiteral("No PDF"),
                                     QStringLiteral("No local PDF found. Lets try online"));
        }
    }
    openLink(this, m_session.productLink(link), m_session.mainWindowSettings().browser);
}

namespace {

// The Browser setting's number of a menu's browser entry: 1 Firefox, 2 Chrome, 4 Edge.
int browserSetting(LinkTarget target, int chosen)
{
    switch (target) {
    case LinkTarget::Firefox:
        return 1;
    case LinkTarget::Chrome:
        return 2;
    case LinkTarget::Edge:
        return 4;
    default:
        return chosen;
    }
}

} // namespace

void MainWindow::sendWebSearch(LinkTarget target)
{
    if (target == LinkTarget::Copy || target == LinkTarget::Outlook) {
        if (const std::optional<RichCopy> snippet = m_session.webSearchSnippet()) {
            deliverRichCopy(this, m_session, *snippet,
                            target == LinkTarget::Outlook ? CopyDelivery::Outlook : CopyDelivery::Clipboard,
                            m_session.handOffSubject({}));
        }
        return;
    }
    openLink(this, m_session.webSearchLink(), browserSetting(target, m_session.mainWindowSettings().browser));
}

void MainWindow::sendLink(ProductLink link, LinkTarget target)
{
    switch (target) {
    case LinkTarget::Copy:
    case LinkTarget::Outlook:
        if (const std::optional<RichCopy> snippet = m_session.linkSnippet(link)) {
            const bool mail = target == LinkTarget::Outlook;
            deliverRichCopy(this, m_session, *snippet, mail ? CopyDelivery::Outlook : CopyDelivery::Clipboard,
                            m_session.handOffSubject(m_session.linkTitle(link)));
        }
        break;
    case LinkTarget::Firefox:
    case LinkTarget::Chrome:
    case LinkTarget::Edge:
        openLink(this, m_session.productLink(link), browserSetting(target, m_session.mainWindowSettings().browser));
        break;
    case LinkTarget::Address:
        copyTextToClipboard(m_session.productLink(link), true);
        break;
    }
}

// The engineering tools: web tools of the shop for the current language, and the checking tools
// that start directly where they are installed.
QToolBar *MainWindow::buildEngineeringTools()
{
    auto *bar = new QToolBar(QStringLiteral("Engineering"), this);
    bar->setObjectName(QStringLiteral("ToolBarEngineering"));
    m_engineeringButton = new QToolButton(bar);
    m_engineeringButton->setObjectName(QStringLiteral("BtnEngineeringTools"));
    m_engineeringButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_engineeringButton);
    m_engineeringButton->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        for (const EngineeringTool &tool : m_session.engineeringToolsMenu()) {
            QAction *entry = menu->addAction(tool.caption);
            entry->setObjectName(tool.name);
            entry->setEnabled(!tool.link.isEmpty());
            connect(entry, &QAction::triggered, this, [this, tool] {
                if (tool.program) {
                    if (!QProcess::startDetached(tool.link, {})) {
                        QMessageBox::warning(this, tool.caption, QStringLiteral("Couldn't start %1").arg(tool.link));
                    }
                } else {
                    openLink(this, tool.link, m_session.mainWindowSettings().browser);
                }
            });
        }
    });
    bar->addWidget(m_engineeringButton);
    const auto page = [this, bar](const char *name, QString (Session::*link)() const) {
        QAction *action = bar->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                [this, link] { openLink(this, (m_session.*link)(), m_session.mainWindowSettings().browser); });
        return action;
    };
    m_newProducts = page("BtnNewProducts", &Session::newProductsPage);
    // The maker's name opens its site for the language's country.
    page("BtnLogo", &Session::countrySitePage)->setText(QStringLiteral("Varnok"));
    return bar;
}

void MainWindow::buildPanels()
{
    // The browser entries of the menus: Firefox and Chrome where installed, Edge always.
    const BrowserPaths &browsers = installedBrowsers();
    InstalledBrowsers offered;
    offered.firefox = !browsers.firefox.isEmpty();
    offered.chrome = !browsers.chrome.isEmpty();
    offered.edge = true;
    m_session.setInstalledBrowsers(offered);
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    m_searchBar = new SearchBar(m_session, central);
    m_detailPanel = new DetailPanel(central);
    auto *customerKeys = new CustomerKeyPanel(m_session, central);
    m_actions = new ProductActions(this);
    addToolBar(m_actions);
    m_actions->setLinkSource([this](ProductLink link) { return m_session.productLink(link); });
    connect(m_actions, &ProductActions::copyRequested, this, [this](CopyDelivery delivery) {
        if (const std::optional<RichCopy> copy = m_session.completeInformationCopy()) {
            deliverRichCopy(this, m_session, *copy, delivery, m_session.handOffSubject({}));
        }
    });
    connect(m_actions, &ProductActions::linkRequested, this, &MainWindow::openProductLink);
    connect(m_actions, &ProductActions::linkTargetChosen, this, &MainWindow::sendLink);
    connect(m_searchBar, &SearchBar::webSearchRequested, this,
            [this] { openLink(this, m_session.webSearchLink(), m_session.mainWindowSettings().browser); });
    connect(m_searchBar, &SearchBar::webSearchTargetChosen, this, &MainWindow::sendWebSearch);
    connect(m_detailPanel, &DetailPanel::linkActivated, this,
            [this](const QString &link) { openLink(this, link, m_session.mainWindowSettings().browser); });
    connect(m_detailPanel, &DetailPanel::onlineSearchRequested, this,
            [this] { openLink(this, m_session.webSearchLink(), m_session.mainWindowSettings().browser); });
    addToolBar(buildEngineeringTools());
    auto *quickStart = new QuickStartBar(m_session, this);
    quickStart->setVisible(quickStart->hasButtons());
    addToolBar(quickStart);
    connect(quickStart, &QuickStartBar::closeRequested, this, &QWidget::close);
    m_filterBar = new ListFilterBar(m_session, central);
    m_splitter = new QSplitter(Qt::Horizontal, central);
    m_treePanel = new TreePanel(m_session, m_splitter);
    m_listView = new ProductListView(m_session, m_splitter);
    connect(m_listView, &ProductListView::productLinkRequested, this, &MainWindow::openProductLink);
    connect(m_listView, &ProductListView::pictureCopyRequested, this, [this](PictureKind kind) {
        if (const QImage picture = productPicture(kind); !picture.isNull()) {
            auto *data = new QMimeData;
            data->setImageData(picture);
            setClipboard(data, true);
        }
    });
    connect(m_listView, &ProductListView::accessoryOfRequested, this, [this] {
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
    m_splitter->setStretchFactor(1, 3);
    m_splitter->setSizes({250, 750});
    outer->addWidget(m_searchBar);
    outer->addWidget(customerKeys);
    outer->addWidget(m_detailPanel);
    connect(&m_session, &Session::detailChanged, customerKeys, &CustomerKeyPanel::showDetail);
    outer->addWidget(m_filterBar);
    outer->addWidget(m_splitter, 1);
    setCentralWidget(central);
    m_legend = new ColourLegendPanel(m_session, central); // over the panels, placed when shown
}

void MainWindow::connectSession()
{
    Session *s = &m_session;
    connect(s, &Session::textsChanged, this, &MainWindow::applyTexts);
    connect(s, &Session::treeAboutToBeRebuilt, m_treePanel, &TreePanel::rememberExpansion);
    connect(s, &Session::treeRebuilt, m_treePanel, &TreePanel::showRebuiltTree);
    connect(s, &Session::treeSearchChanged, m_treePanel, &TreePanel::showTreeSearch);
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
        showPictures();
        m_actions->setStates(view);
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
    m_engineeringButton->setText(m_session.text(TextId::Engineering));
    m_newProducts->setText(m_session.text(TextId::NewProducts));
    m_filterBar->applyTexts();
    m_treePanel->applyTexts();
    m_listView->applyTexts();
    m_legend->refresh();
    // For the whole application: list headers mirror their captions by its direction only, and the
    // message boxes and tool tips follow the pack as well.
    QApplication::setLayoutDirection(m_session.language().rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // A new application font re-lays out every widget: only when the pack asks for another.
    if (const QFont font = fontForPack(m_baseFont, m_session.language()); font != QApplication::font()) {
        QApplication::setFont(font);
        applyZoom(m_zoom);
    }
}

void MainWindow::restoreLayout()
{
    const MainWindowSettings &s = m_session.mainWindowSettings();
    m_listView->restoreColumns(s.columnWidths,
                               std::span<const int>(s.columnPositions.constData(), s.columnPositions.size()));
    applyZoom(s.zoomFactor);
    if (s.windowSizeStored && s.windowWidth > 0 && s.windowHeight > 0) {
        resize(s.windowWidth, s.windowHeight);
    } else {
        resize(firstStartSize(s.treeWidth));
    }
    if (s.treeWidth > 0) {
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
    font.setPointSizeF(font.pointSizeF() * (0.5 + m_zoom / 24.0));
    m_listView->setFont(font);
    m_treePanel->setViewFont(font);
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
    if (!m_firstActivationPending) {
        return;
    }
    m_firstActivationPending = false;
    // The stored position, kept inside the work area of the screen the window is on.
    const MainWindowSettings &s = m_session.mainWindowSettings();
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(qBound(area.left(), s.windowLeft, qMax(area.left(), area.right() - width())),
             qBound(area.top(), s.windowTop, qMax(area.top(), area.bottom() - height())));
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_session.activate();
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
    const QRect frame = normalGeometry();
    layout.left = frame.left();
    layout.top = frame.top();
    layout.width = frame.width();
    layout.height = frame.height();
    layout.treeWidth = m_splitter->sizes().value(0);
    layout.zoomFactor = m_zoom;
    layout.columnWidths = m_listView->columnWidths();
    layout.columnPositions = m_listView->storedPositions();
    return m_session.saveSettings(layout);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    saveSettings();
    QMainWindow::closeEvent(event);
}

void MainWindow::showFailure(const QString &message)
{
    QMessageBox::warning(this, QStringLiteral("Partscope"), message);
}

} // namespace partscope
