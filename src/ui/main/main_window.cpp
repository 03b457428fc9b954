#include "main_window.h"

#include "catalogue/colours.h"
#include "catalogue/list_presentation.h"
#include "catalogue/tree_search.h"
#include "search/detail_view.h"
#include "search/text_rules.h"
#include "shell/settings_store.h"
#include "shell/workspace.h"
#include "ui/main/product_list_model.h"
#include "ui/main/product_tree_model.h"
#include "ui/main/type_cell_delegate.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace partscope {

namespace {

// Program texts of the language pack used by this window.
constexpr int kStrokeCaption = 11;
constexpr int kSearchLabel = 13;
constexpr int kSearchPlaceholder = 27;
constexpr int kPhasedOut = 176;
constexpr int kStopwatchRange = 277;
constexpr int kTypeCaption = 44;
constexpr int kDesignationCaption = 43;
constexpr int kProductsSelected = 150;
constexpr int kDocumentation = 17;
constexpr int kDatasheet = 18;
constexpr int kAccessories = 19;
constexpr int kCad = 20;
constexpr int kSpareParts = 24;
constexpr int kBasket = 25;
constexpr int kCopy = 28;
constexpr int kUserManual = 29;

constexpr int kPanelStandard = 15987699;
constexpr int kPanelXLength = 15792127;
constexpr int kPanelConfigurable = 16252912;
constexpr int kPanelQuickDelivery = 16578802;
constexpr int kPanelEmpty = 15985663;
constexpr int kWhite = 16777215;

const char *const kRmkwType = "RMKW-GF-10-10-P-A";
const char *const kDefaultPartNo = "8100554";

void setBackground(QWidget *w, int windowsColour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fromWindowsColour(windowsColour));
    p.setColor(QPalette::Base, fromWindowsColour(windowsColour));
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

void setTextIfChanged(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text) {
        edit->setText(text);
    }
}

} // namespace

MainWindow::MainWindow(Workspace &workspace, SettingsStore &settings, const QString &systemLanguage, QWidget *parent)
    : QMainWindow(parent), m_workspace(workspace), m_store(settings)
{
    setObjectName(QStringLiteral("MainWindow"));
    m_workspace.loadAtCreation();

    // The language of the system gives the default pack and region; the settings may override.
    const PackChoice detected = choosePackForLanguage(systemLanguage);
    m_settingsContext.staffMode = m_workspace.staffMode();
    m_settingsContext.detectedLanguageIndex = detected.pack;
    m_settingsContext.languageDefaultRegion = detected.regionCode;
    m_settings = loadAppSettings(m_store, m_settingsContext);
    const PackChoice choice = chooseStartPack(m_settings.mainWindow.overwriteLanguage,
                                              m_settings.mainWindow.overwriteLanguageIndex, systemLanguage);
    if (!m_workspace.applyLanguage(choice.pack)) {
        m_workspace.applyLanguage(10);
    }
    m_workspace.setArticleRegion(
        salesRegionFromCode(m_settings.mainWindow.productRange).value_or(SalesRegion::Worldwide));
    m_workspace.setOutdatedProducts(m_settings.mainWindow.outdatedProducts);
    m_workspace.searchSettings().matchcode = m_settings.mainWindow.matchcode;
    m_workspace.searchSettings().liveIdSearch = m_settings.mainWindow.liveIdSearch;

    buildWidgets();
    applyTexts();
    SearchHooks hooks;
    hooks.resetTreeFilter = [this] { resetTreeSearch(); };
    // A search shows every row: the stopwatch and product-filter buttons are released.
    hooks.releaseFilterButtons = [this] {
        const QSignalBlocker blocker(m_stopwatchFilter);
        m_stopwatchFilter->setChecked(false);
        ListFilters &filters = m_workspace.listFilters();
        filters.stopwatch = false;
        filters.productFilterDown.fill(false);
    };
    // A found product switches off the column filters (type, designation, extension texts).
    hooks.switchOffColumnFilters = [this] {
        for (QToolButton *button : {m_typeFilterButton, m_designationFilterButton}) {
            const QSignalBlocker blocker(button);
            button->setChecked(false);
        }
        m_typeFilter->setVisible(false);
        m_designationFilter->setVisible(false);
        m_listFilterTimer->stop();
        ListFilters &filters = m_workspace.listFilters();
        filters.type.on = false;
        filters.designation.on = false;
        for (auto &e : filters.extensions) {
            e.on = false;
        }
        filters.customerKeys = false;
    };
    m_workspace.search().setHooks(hooks);
    if (m_settings.mainWindow.windowWidth > 0 && m_settings.mainWindow.windowHeight > 0) {
        resize(m_settings.mainWindow.windowWidth, m_settings.mainWindow.windowHeight);
    }
    if (m_settings.mainWindow.treeWidth > 0) {
        m_splitter->setSizes({m_settings.mainWindow.treeWidth, qMax(400, width() - m_settings.mainWindow.treeWidth)});
    }
    for (int c = 0; c < 5; ++c) {
        if (m_settings.mainWindow.columnWidths[static_cast<std::size_t>(c)] > 0) {
            m_listView->setColumnWidth(c, m_settings.mainWindow.columnWidths[static_cast<std::size_t>(c)]);
        }
    }
    // The dragged column order, with the mark column first and the thumbnails second.
    const std::vector<int> order = visualColumnOrder(std::span<const int>(
        m_settings.mainWindow.columnPositions.constData(), m_settings.mainWindow.columnPositions.size()));
    QHeaderView *header = m_listView->header();
    for (int visual = 0; visual < static_cast<int>(order.size()); ++visual) {
        header->moveSection(header->visualIndex(order[static_cast<std::size_t>(visual)]), visual);
    }
    applyZoom(m_settings.mainWindow.zoomFactor);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWidgets()
{
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);

    // Search row: language box, search fields, X-length panel.
    auto *searchRow = new QHBoxLayout;
    m_languageBox = new QComboBox(central);
    m_languageBox->setObjectName(QStringLiteral("LanguageCB"));
    m_languageBox->setMaxVisibleItems(40);
    for (int p = 0; p < m_workspace.packs().count(); ++p) {
        m_languageBox->addItem(m_workspace.packs().title(p));
    }
    m_languageBox->setCurrentIndex(m_workspace.language().pack);
    connect(m_languageBox, &QComboBox::activated, this, &MainWindow::changeLanguage);
    m_searchLabel = new QLabel(central);
    m_searchLabel->setObjectName(QStringLiteral("LabelSearchFor"));
    m_editId1 = new QLineEdit(central);
    m_editId1->setObjectName(QStringLiteral("EditID1"));
    m_editId1->setClearButtonEnabled(true);
    m_editId1->setMinimumWidth(260);
    m_editId1->installEventFilter(this);
    m_editId2 = new QLineEdit(central);
    m_editId2->setObjectName(QStringLiteral("EditID2"));
    m_editId2->setVisible(false);
    m_editId2->installEventFilter(this);
    m_xLengthPanel = new QWidget(central);
    m_xLengthPanel->setObjectName(QStringLiteral("Panel_XLength"));
    auto *xRow = new QHBoxLayout(m_xLengthPanel);
    xRow->setContentsMargins(0, 0, 0, 0);
    m_labelX = new QLabel(m_xLengthPanel);
    m_labelX->setObjectName(QStringLiteral("Label_X"));
    m_editX = new QLineEdit(m_xLengthPanel);
    m_editX->setObjectName(QStringLiteral("Edit_X"));
    m_editX->setMaximumWidth(80);
    m_editX->installEventFilter(this);
    m_labelX2 = new QLabel(m_xLengthPanel);
    m_labelX2->setObjectName(QStringLiteral("LabelX2"));
    xRow->addWidget(m_labelX);
    xRow->addWidget(m_editX);
    xRow->addWidget(m_labelX2);
    m_xLengthPanel->setVisible(false);
    searchRow->addWidget(m_languageBox);
    searchRow->addWidget(m_searchLabel);
    searchRow->addWidget(m_editId1, 1);
    searchRow->addWidget(m_editId2);
    searchRow->addWidget(m_xLengthPanel);
    outer->addLayout(searchRow);

    // Detail panel of the shown product.
    m_detailPanel = new QWidget(central);
    m_detailPanel->setObjectName(QStringLiteral("PanelSingleSelect"));
    auto *detail = new QVBoxLayout(m_detailPanel);
    auto *codes = new QHBoxLayout;
    m_labelPartNo = new QLabel(m_detailPanel);
    m_labelPartNo->setObjectName(QStringLiteral("LabelPartNo"));
    m_labelTypeCode = new QLabel(m_detailPanel);
    m_labelTypeCode->setObjectName(QStringLiteral("LabelTypeCode"));
    m_editNo = new QLineEdit(m_detailPanel);
    m_editNo->setObjectName(QStringLiteral("EditNo"));
    m_editNo->setMaximumWidth(70);
    m_labelStar = new QLabel(m_detailPanel);
    m_labelStar->setObjectName(QStringLiteral("LabelStar"));
    for (QLabel *l : {m_labelPartNo, m_labelTypeCode}) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.3);
        l->setFont(f);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    m_labelStar3 = new QLabel(QStringLiteral("⏱"), m_detailPanel);
    m_labelStar3->setObjectName(QStringLiteral("LabelStar3"));
    m_portalButton = new QToolButton(m_detailPanel);
    m_portalButton->setObjectName(QStringLiteral("BtnToolMarket"));
    m_portalButton->setVisible(false);
    codes->addWidget(m_labelPartNo);
    codes->addWidget(m_labelTypeCode, 1);
    codes->addWidget(m_labelStar);
    codes->addWidget(m_labelStar3);
    codes->addWidget(m_portalButton);
    codes->addWidget(m_editNo);
    m_labelDescription = new QLabel(m_detailPanel);
    m_labelDescription->setObjectName(QStringLiteral("LabelDESCRIPTION"));
    m_labelDescription->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_outdatedBanner = new QLabel(m_detailPanel);
    m_outdatedBanner->setObjectName(QStringLiteral("PanelOutdatedProducts"));
    m_outdatedBanner->setVisible(false);
    detail->addLayout(codes);
    detail->addWidget(m_labelDescription);
    detail->addWidget(m_outdatedBanner);
    outer->addWidget(m_detailPanel);

    // Several rows selected: their lines instead of one product.
    m_multiPanel = new QWidget(central);
    m_multiPanel->setObjectName(QStringLiteral("PanelMultiSelect"));
    auto *multi = new QVBoxLayout(m_multiPanel);
    m_multiLabel = new QLabel(m_multiPanel);
    m_multiLabel->setObjectName(QStringLiteral("LabelMultiSelect"));
    m_multiLines = new QLabel(m_multiPanel);
    m_multiLines->setObjectName(QStringLiteral("MemoMultiSelect"));
    m_multiLines->setTextInteractionFlags(Qt::TextSelectableByMouse);
    multi->addWidget(m_multiLabel);
    multi->addWidget(m_multiLines);
    m_multiPanel->setVisible(false);
    outer->addWidget(m_multiPanel);

    // Product actions; each follows the enable rules of the shown product. Their features
    // (documents, CAD, copies, baskets, services) are connected as they arrive.
    m_toolBar = addToolBar(QStringLiteral("Product"));
    m_toolBar->setObjectName(QStringLiteral("ToolBarMain"));
    auto action = [this](const char *name) {
        QAction *a = m_toolBar->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_actDocumentation = action("BtnDocumentation");
    m_actDatasheet = action("BtnDataSheet");
    m_actCad = action("BtnCAD");
    m_actCopy = action("BtnCopyAll");
    m_actAccessories = action("BtnAccessories");
    m_actSpareParts = action("BtnSpareParts");
    m_actUserManual = action("BtnUserManual");
    m_actBasket = action("BtnAdd2Basket");
    m_actDeliveryDate = action("BtnDeliveryDate");

    // Filters and the row counter above the list. A column filter is switched on by its button,
    // which widens the field next to it; off, only the button remains.
    auto *filterRow = new QHBoxLayout;
    m_typeFilterButton = new QToolButton(central);
    m_typeFilterButton->setObjectName(QStringLiteral("ImageFilterType"));
    m_typeFilterButton->setCheckable(true);
    m_typeFilterButton->setText(QStringLiteral("⧩"));
    m_typeFilter = new QLineEdit(central);
    m_typeFilter->setObjectName(QStringLiteral("EditFilterByType"));
    m_typeFilter->setClearButtonEnabled(true);
    m_designationFilterButton = new QToolButton(central);
    m_designationFilterButton->setObjectName(QStringLiteral("ImageFilterDesignation"));
    m_designationFilterButton->setCheckable(true);
    m_designationFilterButton->setText(QStringLiteral("⧩"));
    m_designationFilter = new QLineEdit(central);
    m_designationFilter->setObjectName(QStringLiteral("EditFilterByDesignation"));
    m_designationFilter->setClearButtonEnabled(true);
    for (QLineEdit *edit : {m_typeFilter, m_designationFilter}) {
        edit->setFixedWidth(122 - 22);
        edit->setVisible(false);
    }
    connect(m_typeFilterButton, &QToolButton::toggled, this,
            [this](bool on) { toggleColumnFilter(m_typeFilterButton, m_typeFilter, on); });
    connect(m_designationFilterButton, &QToolButton::toggled, this,
            [this](bool on) { toggleColumnFilter(m_designationFilterButton, m_designationFilter, on); });
    m_stopwatchFilter = new QToolButton(central);
    m_stopwatchFilter->setObjectName(QStringLiteral("BtnFilterCoreRange"));
    m_stopwatchFilter->setText(QStringLiteral("⏱"));
    m_stopwatchFilter->setCheckable(true);
    m_rowCounter = new QLabel(central);
    m_rowCounter->setObjectName(QStringLiteral("NoOfItemsInProductList"));
    filterRow->addWidget(m_typeFilterButton);
    filterRow->addWidget(m_typeFilter);
    filterRow->addWidget(m_designationFilterButton);
    filterRow->addWidget(m_designationFilter);
    filterRow->addWidget(m_stopwatchFilter);
    filterRow->addStretch(1);
    m_webPageButton = new QToolButton(central);
    m_webPageButton->setObjectName(QStringLiteral("BtnTreeWebPage"));
    m_webPageButton->setText(QStringLiteral("🌐"));
    m_webPageButton->setVisible(false);
    connect(m_webPageButton, &QToolButton::clicked, this, [this] {
        const int node = m_treeModel->nodeIndex(m_treeView->currentIndex());
        if (node < 0) {
            return;
        }
        const LanguageContext &language = m_workspace.language();
        const QString link =
            ProductTree::webPageLink(m_workspace.tree().node(node), m_workspace.installation().shopBase(language.pack),
                                     language.countryPath, QString());
        const QUrl url(link);
        // Only web addresses are opened.
        if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))) {
            QDesktopServices::openUrl(url);
        }
    });
    filterRow->addWidget(m_webPageButton);
    filterRow->addWidget(m_rowCounter);
    outer->addLayout(filterRow);

    m_listFilterTimer = new QTimer(this);
    m_listFilterTimer->setSingleShot(true);
    m_listFilterTimer->setInterval(1000);
    connect(m_listFilterTimer, &QTimer::timeout, this, &MainWindow::applyListFilters);
    connect(m_typeFilter, &QLineEdit::textChanged, m_listFilterTimer, qOverload<>(&QTimer::start));
    connect(m_designationFilter, &QLineEdit::textChanged, m_listFilterTimer, qOverload<>(&QTimer::start));
    connect(m_stopwatchFilter, &QToolButton::toggled, this, &MainWindow::applyListFilters);

    // Tree (with its search box) and list.
    m_splitter = new QSplitter(Qt::Horizontal, central);
    auto *treePane = new QWidget(m_splitter);
    auto *treeLayout = new QVBoxLayout(treePane);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    m_treeSearch = new QLineEdit(treePane);
    m_treeSearch->setObjectName(QStringLiteral("EditTreeSearch"));
    m_treeSearch->setClearButtonEnabled(true);
    m_treeFilterTimer = new QTimer(this);
    m_treeFilterTimer->setSingleShot(true);
    m_treeFilterTimer->setInterval(300);
    connect(m_treeSearch, &QLineEdit::textChanged, m_treeFilterTimer, qOverload<>(&QTimer::start));
    connect(m_treeFilterTimer, &QTimer::timeout, this, &MainWindow::applyTreeSearch);
    m_treeView = new QTreeView(treePane);
    m_treeView->viewport()->installEventFilter(this);
    treeLayout->addWidget(m_treeSearch);
    treeLayout->addWidget(m_treeView);
    m_treeView->setObjectName(QStringLiteral("ProductTree"));
    m_treeView->setHeaderHidden(true);
    m_treeView->setUniformRowHeights(true);
    m_treeModel = new ProductTreeModel(m_workspace.tree(), this);
    m_treeView->setModel(m_treeModel);
    connect(m_treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { onTreeNodeSelected(current); });
    connect(m_treeModel, &ProductTreeModel::checkToggled, this, &MainWindow::onTreeCheckToggled);

    m_listView = new QTreeView(m_splitter);
    m_listView->setObjectName(QStringLiteral("ProductList"));
    m_listView->setRootIsDecorated(false);
    m_listView->setUniformRowHeights(true);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listView->setAllColumnsShowFocus(true);
    m_listModel = new ProductListModel(m_workspace, this);
    m_listView->setModel(m_listModel);
    m_listView->setItemDelegateForColumn(1, new TypeCellDelegate(m_listView));
    m_listView->setSortingEnabled(false);
    m_listView->header()->setSectionsClickable(true);
    m_listView->header()->setSortIndicatorShown(true);
    m_listView->header()->setSortIndicator(1, Qt::AscendingOrder);
    m_listView->header()->setStretchLastSection(false);
    m_listView->header()->setSectionsMovable(true);
    connect(m_listView->header(), &QHeaderView::sectionClicked, this, &MainWindow::showLegend);
    m_listView->viewport()->installEventFilter(this);
    connect(m_listView->header(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        m_listModel->sort(column, order);
        showFocusedRow();
    });
    m_listView->installEventFilter(this);
    connect(m_listView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { onListRowActivated(current); });
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::onListSelectionChanged);
    m_listView->setColumnWidth(0, 20);
    m_listView->setColumnWidth(1, 220);
    m_listView->setColumnWidth(2, 90);
    m_listView->setColumnWidth(3, 320);
    m_listView->setColumnWidth(4, 50);
    for (int c = 5; c < ProductListModel::kColumns; ++c) {
        m_listView->setColumnHidden(c, true); // extension columns appear with their files
    }
    m_splitter->addWidget(treePane);
    m_splitter->addWidget(m_listView);

    // Colour legend, shown by a click on the mark column's header.
    m_legendPanel = new QWidget(this, Qt::Popup);
    m_legendPanel->setObjectName(QStringLiteral("PanelHintColorCodes"));
    new QVBoxLayout(m_legendPanel);
    m_splitter->setStretchFactor(1, 3);
    m_splitter->setSizes({250, 750});
    outer->addWidget(m_splitter, 1);

    setCentralWidget(central);
    resize(1100, 760);
}

void MainWindow::applyTexts()
{
    const Workspace &w = m_workspace;
    m_searchLabel->setText(w.text(kSearchLabel));
    m_editId1->setPlaceholderText(w.text(kSearchPlaceholder));
    m_labelX->setText(QLatin1Char(' ') + w.text(kStrokeCaption) + QLatin1Char(' '));
    m_typeFilter->setPlaceholderText(w.text(kTypeCaption));
    m_designationFilter->setPlaceholderText(w.text(kDesignationCaption));
    m_typeFilterButton->setToolTip(w.text(243) + QLatin1Char(' ') + w.text(kTypeCaption)); // "Filter by"
    m_designationFilterButton->setToolTip(w.text(243) + QLatin1Char(' ') + w.text(kDesignationCaption));
    m_stopwatchFilter->setToolTip(QStringLiteral("⏱ ") + w.text(kStopwatchRange));
    m_treeSearch->setPlaceholderText(w.text(kSearchLabel) + QStringLiteral("..."));
    m_actDocumentation->setText(w.text(kDocumentation));
    m_actDatasheet->setText(w.text(kDatasheet));
    m_actCad->setText(w.text(kCad));
    m_actCopy->setText(w.text(kCopy));
    m_actAccessories->setText(w.text(kAccessories));
    m_actSpareParts->setText(w.text(kSpareParts));
    m_actUserManual->setText(w.text(kUserManual));
    m_actBasket->setText(w.text(kBasket));
    const bool rtl = w.language().rightToLeft;
    setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    m_listModel->textsChanged();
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
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        const int left =
            qBound(area.left(), m_settings.mainWindow.windowLeft, qMax(area.left(), area.right() - width()));
        const int top = qBound(area.top(), m_settings.mainWindow.windowTop, qMax(area.top(), area.bottom() - height()));
        move(left, top);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_workspace.loadAtFirstActivation();
    m_workspace.tables().releasePriceUsers();
    rebuildViews();

    // The product shown when the program last closed, silently; else the catalogue's showcase.
    SearchFields &fields = m_workspace.fields();
    fields.editId1 = m_settings.mainWindow.lastId1;
    fields.editId2 = m_settings.mainWindow.lastId2;
    fields.editX = m_settings.mainWindow.lastX;
    ProductSearch &search = m_workspace.search();
    const bool found =
        search.SelectProduct(m_settings.mainWindow.lastPartNo, false, false, fields, m_workspace.searchSettings());
    if (!found) {
        search.SelectProduct(QString::fromLatin1(kDefaultPartNo), false, false, fields, m_workspace.searchSettings());
    }
    // The list's click handler runs once for the shown row: its type code goes into the first
    // search field, as after any first click.
    if (const int focused = m_workspace.list().focusedId(); focused >= 0) {
        const SearchFieldTexts texts = searchFieldsForRow(m_workspace.list().record(focused));
        fields.editId1 = texts.id1;
        fields.editId2 = texts.id2;
        fields.editX.clear();
    }
    // The designation column takes the room that the stored widths leave.
    int used = 0;
    for (int c = 0; c < ProductListModel::kColumns; ++c) {
        used += m_listView->isColumnHidden(c) ? 0 : m_listView->columnWidth(c);
    }
    const int spare = m_listView->viewport()->width() - used - m_listView->verticalScrollBar()->sizeHint().width();
    if (spare > 0) {
        m_listView->setColumnWidth(3, m_listView->columnWidth(3) + spare);
    }
    afterSearch();
    if (!found) {
        m_workspace.fields().editId1 = QString::fromLatin1(kRmkwType);
        m_editId1->setText(m_workspace.fields().editId1);
    }
    m_listView->setFocus();
    QApplication::restoreOverrideCursor();
    m_startupCompleted = true;
    m_store.markStartupCompleted();
    const QString notice = m_store.takeFailureNotice();
    if (!notice.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Partscope"), notice);
    }
    Q_EMIT startupFinished();
}

bool MainWindow::saveSettings()
{
    if (!m_startupCompleted) {
        return false;
    }
    const SearchFields &fields = m_workspace.fields();
    m_settings.mainWindow.lastId1 = fields.editId1;
    m_settings.mainWindow.lastId2 = fields.editId2;
    m_settings.mainWindow.lastX = fields.editX;
    const int focused = m_workspace.list().focusedId();
    if (focused >= 0) {
        m_settings.mainWindow.lastPartNo = m_workspace.list().record(focused).partNo;
    }
    m_settings.mainWindow.productRange = salesRegionCode(m_workspace.articleRegion());
    m_settings.mainWindow.outdatedProducts = m_workspace.outdatedProducts();
    m_settings.mainWindow.matchcode = m_workspace.searchSettings().matchcode;
    m_settings.mainWindow.liveIdSearch = m_workspace.searchSettings().liveIdSearch;
    const QRect frame = normalGeometry();
    m_settings.mainWindow.windowLeft = frame.left();
    m_settings.mainWindow.windowTop = frame.top();
    m_settings.mainWindow.windowWidth = frame.width();
    m_settings.mainWindow.windowHeight = frame.height();
    m_settings.mainWindow.treeWidth = m_splitter->sizes().value(0);
    for (int c = 0; c < 5; ++c) {
        m_settings.mainWindow.columnWidths[static_cast<std::size_t>(c)] = m_listView->columnWidth(c);
    }
    std::vector<int> visual;
    for (int v = 0; v < ProductListModel::kColumns; ++v) {
        visual.push_back(m_listView->header()->logicalIndex(v));
    }
    const auto positions = storedColumnPositions(visual);
    m_settings.mainWindow.columnPositions = QList<int>(positions.begin(), positions.end());
    m_settings.mainWindow.zoomFactor = m_zoom;
    return saveAppSettings(m_store, m_settings, m_settingsContext);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    saveSettings();
    QMainWindow::closeEvent(event);
}

void MainWindow::rebuildViews()
{
    m_treeModel->reset();
    for (int row = 0; row < m_treeModel->rowCount(); ++row) {
        m_treeView->expand(m_treeModel->index(row, 0));
    }
    m_listModel->refresh(true);
    for (int c = 0; c < ProductListModel::kColumns; ++c) {
        m_listView->setColumnHidden(c, !isColumnShown(c, m_listModel->presentation()));
    }
    m_lastTreeVisibleRows = m_workspace.list().rowCount();
    updateRowCounter(m_lastTreeVisibleRows);
}

void MainWindow::changeLanguage(int pack)
{
    if (!m_workspace.applyLanguage(pack)) {
        return;
    }
    applyTexts();
    m_treeModel->namesChanged();
    if (m_fieldsUsed) {
        // Designations and the tree follow the language; the list is rebuilt for the new
        // quick-delivery region and the shown part number searched again.
        const int focused = m_workspace.list().focusedId();
        const QString partNo = focused >= 0 ? m_workspace.list().record(focused).partNo : QString();
        const QList<int> expanded = expandedNodeIds();
        m_workspace.rebuild();
        rebuildViews();
        expandNodes(expanded);
        if (!partNo.isEmpty()) {
            m_workspace.search().SelectProduct(partNo, true, true, m_workspace.fields(), m_workspace.searchSettings());
        }
    }
    afterSearch();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editId1 || watched == m_editId2) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                m_listView->setFocus();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                static_cast<QLineEdit *>(watched)->selectAll();
                return true;
            }
            if (key->key() == Qt::Key_Tab) {
                // To the quantity field when the product's tool bar is shown, else to the list.
                if (m_toolBar->isVisible()) {
                    m_editNo->setFocus();
                    m_editNo->selectAll();
                } else {
                    m_listView->setFocus();
                }
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            static_cast<QLineEdit *>(watched)->selectAll();
            return true;
        } else if (event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Control || key->isAutoRepeat()) {
                return false;
            }
            SearchFields &fields = m_workspace.fields();
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (fields.waitForEnter) {
                    searchFromInput();
                }
                return false;
            }
            fields.editId1 = m_editId1->text();
            fields.editId2 = m_editId2->text();
            if (waitsForEnter(fields.editId1.toUpper())) {
                fields.waitForEnter = true;
                return false;
            }
            searchFromInput();
        }
    } else if (watched == m_editX && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        SearchFields &fields = m_workspace.fields();
        fields.editX = m_editX->text();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            searchFromInput();
            m_editX->setFocus();
        } else if (const int id = m_workspace.list().focusedId(); id >= 0) {
            // The typed length completes the shown type code, in the label and the search field.
            fields.editId1 = insertLength(m_workspace.list().record(id).typeCode, fields.editX);
            refreshDetail();
        }
    } else if (event->type() == QEvent::Wheel && m_listView && m_treeView &&
               (watched == m_listView->viewport() || watched == m_treeView->viewport())) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            applyZoom(m_zoom + (wheel->angleDelta().y() > 0 ? 1 : -1));
            return true;
        }
    } else if (watched == m_listView && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool printable = text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() <= 126 &&
                               !(key->modifiers() & Qt::ControlModifier);
        if (printable && m_listView->selectionModel()->selectedRows().size() <= 1) {
            // Typing in the list starts a new search with that character.
            m_editId1->setFocus();
            m_editId1->setText(text);
            m_editId1->setCursorPosition(1);
            m_workspace.fields().editId1 = text;
            searchFromInput();
            return true;
        }
        if (key->key() == Qt::Key_Tab) {
            m_editId1->setFocus();
            m_editId1->selectAll();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::searchFromInput()
{
    SearchFields &fields = m_workspace.fields();
    fields.editId1 = m_editId1->text();
    fields.editId2 = m_editId2->text();
    fields.editX = m_editX->text();
    fields.waitForEnter = false;
    m_fieldsUsed = true;
    m_workspace.search().SearchFromInput(true, fields, m_workspace.searchSettings());
    afterSearch();
}

void MainWindow::afterSearch()
{
    m_listModel->refresh();
    if (m_workspace.list().rowCount() > 0 && m_lastTreeVisibleRows != m_listModel->rowCount()) {
        m_lastTreeVisibleRows = m_listModel->rowCount();
        updateRowCounter(m_lastTreeVisibleRows);
    }
    showFocusedRow();
    refreshDetail();
}

void MainWindow::showFocusedRow()
{
    const int id = m_workspace.list().focusedId();
    const int row = id >= 0 ? m_listModel->rowOf(id) : -1;
    m_settingSelection = true;
    if (row < 0) {
        m_listView->selectionModel()->clear();
    } else {
        const QModelIndex index = m_listModel->index(row, 1);
        m_listView->selectionModel()->setCurrentIndex(index,
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_listView->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    m_settingSelection = false;
}

void MainWindow::refreshDetail()
{
    const ProductList &list = m_workspace.list();
    DetailInputs in;
    const int id = list.focusedId();
    in.focused = id >= 0 ? &list.record(id) : nullptr;
    in.fields = m_workspace.fields();
    in.refill = false;
    in.staffMode = m_workspace.staffMode();
    in.packs = &m_workspace.packs();
    in.pack = m_workspace.language().pack;
    in.lists = DetailLists::of(m_workspace.tables());
    in.extensions = &m_workspace.extensions();
    in.portalButton = m_portal;
    const DetailView v = computeDetailView(in);
    m_portal = v.portalButton;
    m_workspace.fields() = v.fields;

    m_multiPanel->setVisible(false);
    m_detailPanel->setVisible(true);
    setBackground(m_detailPanel, v.panelColour);
    m_labelPartNo->setText(v.partNoLabel);
    m_labelTypeCode->setText(v.typeCodeLabel);
    m_labelDescription->setText(v.designationLabel);
    if (v.quantityText) {
        m_editNo->setText(*v.quantityText);
    }
    if (v.quantityBackground) {
        setBackground(m_editNo, *v.quantityBackground);
    }
    m_xLengthPanel->setVisible(v.xLengthPanelVisible);
    if (v.strokeCaption) {
        m_labelX->setText(*v.strokeCaption);
    }
    if (v.lengthRangeText) {
        m_labelX2->setText(*v.lengthRangeText);
    }
    if (v.lengthBackground && v.lengthTextColour) {
        QPalette p = m_editX->palette();
        p.setColor(QPalette::Base, fromWindowsColour(*v.lengthBackground));
        p.setColor(QPalette::Text, fromWindowsColour(*v.lengthTextColour));
        m_editX->setPalette(p);
    }
    m_outdatedBanner->setVisible(v.banner.visible);
    if (v.banner.visible) {
        m_outdatedBanner->setText(v.banner.text);
        setBackground(m_outdatedBanner, v.banner.background);
        QPalette p = m_outdatedBanner->palette();
        p.setColor(QPalette::WindowText, fromWindowsColour(v.banner.textColour));
        m_outdatedBanner->setPalette(p);
    }
    m_labelStar->setText(QStringLiteral("⏱ ") + m_workspace.text(kStopwatchRange));
    m_labelStar->setVisible(v.starVisible);
    m_labelStar3->setVisible(v.star3Visible);
    m_portalButton->setText(v.portalButton.caption);
    m_portalButton->setVisible(v.portalButton.visible);

    m_toolBar->setVisible(v.mainToolBarVisible);
    m_actDocumentation->setEnabled(v.actions.documentation);
    m_actDatasheet->setEnabled(v.actions.datasheet);
    m_actCad->setEnabled(v.actions.cad);
    m_actCopy->setEnabled(v.actions.copy);
    m_actAccessories->setEnabled(v.actions.accessories);
    m_actSpareParts->setEnabled(v.actions.spareParts);
    m_actUserManual->setEnabled(v.actions.userManual);
    m_actBasket->setEnabled(v.actions.basket);
    m_actDeliveryDate->setVisible(v.deliveryDateVisible);
    m_actDeliveryDate->setText(v.deliveryDateText);
    m_editId1->setToolTip(v.searchButtonHint);
    if (v.windowTitle) {
        setWindowTitle(*v.windowTitle);
    }
    for (QLineEdit *e : {m_editId1, m_editId2}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, fromWindowsColour(v.searchFieldColour));
        e->setPalette(p);
    }
    const SearchFields &fields = v.fields;
    m_editId2->setVisible(fields.editId2Visible);
    setTextIfChanged(m_editId1, fields.editId1);
    setTextIfChanged(m_editId2, fields.editId2);
    setTextIfChanged(m_editX, fields.editX);
}

void MainWindow::onListSelectionChanged()
{
    if (m_settingSelection) {
        return;
    }
    const QModelIndexList rows = m_listView->selectionModel()->selectedRows();
    if (rows.size() < 2) {
        return;
    }
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(rows.size()));
    for (const QModelIndex &row : rows) {
        ids.push_back(m_listModel->recordId(row.row()));
    }
    std::sort(ids.begin(), ids.end(), [this](int a, int b) {
        return m_workspace.list().displayPosition(a) < m_workspace.list().displayPosition(b);
    });
    const MultiSelectionPanel panel =
        multiSelectionPanel(m_workspace.list(), ids, m_listModel->presentation(), m_workspace.text(kProductsSelected));
    m_multiLabel->setText(panel.countLabel);
    m_multiLines->setText(panel.lines.join(QLatin1Char('\n')));
    m_multiPanel->setVisible(true);
    m_xLengthPanel->setVisible(false);
    m_outdatedBanner->setVisible(false);
    m_portalButton->setVisible(false);
}

void MainWindow::onListRowActivated(const QModelIndex &index)
{
    if (m_settingSelection || !index.isValid()) {
        return;
    }
    // A row chosen in the list: its type code goes into the first search field.
    const int id = m_listModel->recordId(index.row());
    ProductList &list = m_workspace.list();
    list.selectOnly(id);
    SearchFields &fields = m_workspace.fields();
    const SearchFieldTexts texts = searchFieldsForRow(list.record(id));
    fields.editId1 = texts.id1;
    fields.editId2 = texts.id2;
    fields.editX.clear();
    refreshDetail();
}

void MainWindow::onTreeNodeSelected(const QModelIndex &index)
{
    const int node = m_treeModel->nodeIndex(index);
    if (node < 0) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TreeSelection selection = m_workspace.selectTreeNode(m_workspace.tree().node(node).nodeId);
    m_webPageButton->setVisible(selection.webPageButtonShown);
    m_webPageButton->setToolTip(
        treeNodeWebHint(m_editId1->placeholderText(), m_workspace.text(74), selection.nodeName));
    m_listModel->refresh();
    m_lastTreeVisibleRows = selection.visibleRows;
    updateRowCounter(selection.visibleRows);
    ProductList &list = m_workspace.list();
    if (list.focusedId() < 0 || !list.isVisible(list.focusedId())) {
        if (selection.firstVisibleId >= 0) {
            list.selectOnly(selection.firstVisibleId);
        } else {
            list.clearSelection();
            list.clearFocus();
        }
    }
    showFocusedRow();
    refreshDetail();
    QApplication::restoreOverrideCursor();
}

void MainWindow::onTreeCheckToggled(int nodeId, bool checked)
{
    if (nodeId == 9999) {
        m_workspace.setOutdatedProducts(checked);
        rebuildViews();
        afterSearch();
    }
}

void MainWindow::applyListFilters()
{
    ListFilters &filters = m_workspace.listFilters();
    filters.type = {m_typeFilterButton->isChecked(), m_typeFilter->text()};
    filters.designation = {m_designationFilterButton->isChecked(), m_designationFilter->text()};
    filters.stopwatch = m_stopwatchFilter->isChecked();
    const QModelIndex current = m_treeView->currentIndex();
    const int node = m_treeModel->nodeIndex(current);
    const TreeSelection selection = m_workspace.selectTreeNode(node >= 0 ? m_workspace.tree().node(node).nodeId : 0);
    m_listModel->refresh();
    m_lastTreeVisibleRows = selection.visibleRows;
    updateRowCounter(selection.visibleRows);
    if (m_listModel->rowCount() > 0) {
        m_listView->scrollTo(m_listModel->index(0, 1));
    }
}

void MainWindow::applyTreeSearch()
{
    const QString text = m_treeSearch->text();
    const std::vector<bool> visible = treeSearchVisibility(m_workspace.tree(), text);
    std::vector<QModelIndex> stack;
    for (int row = 0; row < m_treeModel->rowCount(); ++row) {
        stack.push_back(m_treeModel->index(row, 0));
    }
    while (!stack.empty()) {
        const QModelIndex i = stack.back();
        stack.pop_back();
        m_treeView->setRowHidden(i.row(), i.parent(), !visible[static_cast<std::size_t>(m_treeModel->nodeIndex(i))]);
        for (int row = 0; row < m_treeModel->rowCount(i); ++row) {
            stack.push_back(m_treeModel->index(row, 0, i));
        }
    }
    if (text.trimmed().isEmpty()) {
        m_treeView->collapseAll();
        for (int row = 0; row < m_treeModel->rowCount(); ++row) {
            m_treeView->expand(m_treeModel->index(row, 0));
        }
    } else {
        m_treeView->expandAll();
    }
}

void MainWindow::resetTreeSearch()
{
    if (!m_treeSearch->text().isEmpty()) {
        m_treeSearch->clear();
        m_treeFilterTimer->stop();
        applyTreeSearch();
    }
}

void MainWindow::showLegend(int headerSection)
{
    if (headerSection != 0) {
        m_legendPanel->hide();
        return;
    }
    QLayout *layout = m_legendPanel->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::vector<LegendLabel> labels =
        legendLabels(m_workspace.packs(), m_workspace.language().pack, m_workspace.language().locale,
                     m_listModel->presentation(), m_workspace.outdatedProducts());
    for (const LegendLabel &l : labels) {
        if (!l.visible) {
            continue;
        }
        auto *label = new QLabel(QStringLiteral("<span style=\"color:%1\">■</span> %2")
                                     .arg(fromWindowsColour(l.markColour).name(), l.text.toHtmlEscaped()),
                                 m_legendPanel);
        label->setToolTip(l.hint);
        if (l.background) {
            setBackground(label, *l.background);
        }
        layout->addWidget(label);
    }
    m_legendPanel->adjustSize();
    const QPoint at = mapToGlobal(QPoint(0, mapFromGlobal(QCursor::pos()).y()));
    m_legendPanel->move(at);
    m_legendPanel->show();
}

void MainWindow::applyZoom(int zoom)
{
    // Zoom positions 1 to 24 scale the list and tree fonts around the default position 12.
    m_zoom = qBound(1, zoom, 24);
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * (0.5 + m_zoom / 24.0));
    m_listView->setFont(font);
    m_treeView->setFont(font);
}

QList<int> MainWindow::expandedNodeIds() const
{
    QList<int> ids;
    for (int i = 0; i < m_workspace.tree().count(); ++i) {
        const QModelIndex index = m_treeModel->indexOfNode(i);
        if (index.isValid() && m_treeView->isExpanded(index)) {
            ids.append(m_workspace.tree().node(i).nodeId);
        }
    }
    return ids;
}

void MainWindow::expandNodes(const QList<int> &nodeIds)
{
    for (const int id : nodeIds) {
        m_treeView->expand(m_treeModel->indexOfNode(m_workspace.tree().indexOfNode(id)));
    }
}

void MainWindow::toggleColumnFilter(QToolButton *button, QLineEdit *edit, bool on)
{
    Q_UNUSED(button);
    edit->setVisible(on);
    if (on) {
        resetTreeSearch();
        edit->setFocus();
        if (edit->text().isEmpty()) {
            return; // applied once text is typed
        }
    }
    m_listFilterTimer->stop();
    applyListFilters();
}

void MainWindow::updateRowCounter(int visibleRows)
{
    m_rowCounter->setText(QString::number(visibleRows) + QLatin1Char('/') +
                          QString::number(m_workspace.list().rowCount()));
}

} // namespace partscope
