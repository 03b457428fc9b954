#pragma once

#include "catalogue/accessories.h"
#include "catalogue/document_archive.h"
#include "catalogue/operating_instructions.h"
#include "output/archive_versions.h"
#include "output/copy_formats.h"
#include "output/engineering_tools.h"
#include "output/link_opener.h"
#include "output/product_links.h"
#include "output/product_table.h"
#include "output/rich_copy.h"
#include "partslists/list_stream.h"
#include "partslists/parts_list_export.h"
#include "partslists/parts_list_operations.h"
#include "partslists/xkbr_import.h"
#include "presentation/detail_view.h"
#include "presentation/list_presentation.h"
#include "search/online_lookups.h"
#include "services/configuration_check.h"
#include "services/delivery_and_price.h"
#include "services/service_client.h"
#include "shell/app_settings.h"
#include "shell/export_settings.h"
#include "shell/search_history.h"
#include "shell/settings_choices.h"
#include "shell/window_geometry.h"
#include "shell/workspace.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <span>
#include <variant>

namespace partscope {

class ResourceSource;
class SettingsStore;

// A product found on the clipboard: whether it is phased out, for the warning.
struct ClipboardHit
{
    bool found = false;
    bool phasedOut = false;
    QString partNo;
    QString designation;
};

// The export's choices from the stored options and where several lists' names go.
ExportChoices exportChoicesOf(const ExportOptions &options, bool allInOne, bool nameInColumn, bool nameInRow);

// What a start applies when no settings store is read (command line, tests).
struct StartChoices
{
    int pack = LanguagePacks::kEnglishPack;
    SalesRegion region = SalesRegion::Worldwide;
    bool outdatedProducts = false;
    SearchSettings search;
};

// How the rows of the product list changed.
struct RowsUpdate
{
    bool rebuilt = false;       // a new list: columns and presentation may differ
    bool scrollToFirst = false; // a filter was applied: show the first visible row
};

// The tree node that filters the list, as the filter bar shows it.
struct TreeNodeView
{
    int nodeId = 0; // 0: no node; filters apply to this node again
    bool webPageButtonShown = false;
    QString webPageHint;
};

// The window's own share of the settings: geometry, columns and zoom.
struct WindowLayout
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int treeWidth = 0;
    int zoomFactor = 12;
    std::array<int, kFixedColumnCount> columnWidths{};
    QList<int> columnPositions;
};

// The links of the shown product that the tool bar opens.
enum class ProductLink
{
    Accessories,
    Datasheet,
    Documentation,
    UserManual,
    SpareParts,
    Cad,
    Basket,
    ProductPage,          // "Show Online": the product's shop page, or a search for what was typed
    ReliabilityDatasheet, // only products of the reliability list
    Downloads,            // the support portal's downloads
    StaffCad,
    ToolMarket,
    Eplan,
    Photo, // the 378×283 pictures of the media server
    Symbol
};

// The text filters above the list that a button switches on and off.
enum class ColumnFilter
{
    Type,
    Designation,
    // Extension information columns 1 to 9 whose file shows a filter field.
    Extension1,
    Extension2,
    Extension3,
    Extension4,
    Extension5,
    Extension6,
    Extension7,
    Extension8,
    Extension9
};

// The one place where the working state changes. Windows call its operations and show what its
// signals announce; the command line and the tests start through it as well. Each operation
// announces each kind of change at most once, after its work is done, and reports anything its
// work throws through failed() instead of letting it reach a slot.
class Session final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Session)

public:
    explicit Session(const ResourceSource &resources, QObject *parent = nullptr);
    ~Session() override;

    // Before the start.
    void setInstallation(InstallationSettings settings);
    void setStaffMode(bool on);
    // The extension files as read; the check boxes of additional-product groups come from the settings.
    void setExtensions(ExtensionInputs inputs);

    // Main-window creation: PARTNO_, the article lists and the packs; then the settings of the store
    // (or the given choices) choose language, region and options.
    bool create(SettingsStore &store, const QString &systemLanguage);
    bool create(const StartChoices &choices);
    // First activation: the remaining lists, the product list and tree, and the product shown
    // when the program last closed (silently; else the catalogue's showcase). Runs once.
    bool activate();
    // Both halves, for the command line and tests.
    bool start(const StartChoices &choices);
    bool created() const { return m_created; }
    bool activated() const { return m_activated; }
    bool startupCompleted() const { return m_startupCompleted; }

    // ---- Reading: everything is const from outside.
    const Workspace &workspace() const { return m_workspace; }
    const ProductList &list() const { return m_workspace.list(); }
    const ProductTree &tree() const { return m_workspace.tree(); }
    const LanguagePacks &packs() const { return m_workspace.packs(); }
    const LanguageContext &language() const { return m_workspace.language(); }
    QString text(TextId id) const { return m_workspace.text(id); }
    QString text(AppText id) const { return m_workspace.text(id); }
    const SearchFields &fields() const { return m_workspace.fields(); }
    const ListFilters &filters() const { return m_workspace.listFilters(); }
    const QString &treeSearchText() const { return m_treeSearchText; }
    const TreeNodeView &treeNode() const { return m_treeNode; }
    // The index in the tree of the node that filters the list; -1 when none does.
    int treeNodeIndex() const;
    QString rowCounter() const;
    // The quick-delivery texts of the current pack (label, legend, hint).
    StopwatchTexts stopwatch() const;
    const DetailView &detail() const { return m_detail; }
    // The shop page of the selected tree node; empty unless it is a web address.
    QUrl treeNodeWebPage() const;
    // What the main window restores of its own at the start (valid after create()).
    const MainWindowSettings &mainWindowSettings() const { return m_settings.mainWindow; }
    // The check marks of the clipboard, Enter and other menus, by item name; kept at close.
    bool menuCheck(const QString &name) const
    {
        return m_settings.mainWindow.menuChecks.value(name, settingDefault(name, m_settingsContext).toBool());
    }
    void setMenuCheck(const QString &name, bool checked) { m_settings.mainWindow.menuChecks[name] = checked; }
    // The action bound to function key F1 … F12 (its entry's tag; 200: none); kept at close.
    int functionKeyTag(int key) const
    {
        return key >= 1 && key <= 12 ? m_settings.mainWindow.functionKeyTags[static_cast<std::size_t>(key - 1)] : 200;
    }
    void setFunctionKeyTag(int key, int tag)
    {
        if (key >= 1 && key <= 12) {
            m_settings.mainWindow.functionKeyTags[static_cast<std::size_t>(key - 1)] = tag;
        }
    }

    // ---- Operations.

    // A key released in EditID1 or EditID2 (not Ctrl, not auto-repeat): searches at once, or, for
    // input that waits for it, on Enter.
    void searchKeyReleased(const SearchFields &typed, bool enter);
    // The search of the first search field with the texts of the three fields; true when a
    // product was found.
    bool searchFromInput(const SearchFields &typed);
    // A key released in Edit_X: the typed length completes the shown type code.
    void lengthTyped(const QString &length);
    // A text another program copied: cleaned, then searched as a customer key, a part number or
    // type code, an order code in two lines, a configuration code or order ID (resolved online),
    // and with "X" for "*"; the product found is shown.
    ClipboardHit searchFromClipboard(const QString &copied);
    // A text found and selected as another program hands it over (browse or commit mode).
    SelectOutcome selectProduct(const QString &text, bool commit);
    // A customer key chosen in the customer box (index into the keys of the extension files): its
    // customer type code, or the part number, is searched and the box keeps the choice.
    bool chooseCustomerKey(int index);
    // What the search-key editor saved for a part number: the filters whose membership changed
    // (1 to 9) and the information values written (1 to 4). The list shows them at once.
    void extensionValuesSaved(const QString &partNo, const std::array<std::optional<bool>, 9> &filters,
                              const std::array<std::optional<QString>, 4> &information);
    // A link of the shown product, built for the current language; empty without one.
    QString productLink(ProductLink kind) const;
    // The shop's comparison of the selected products (or their list, compare off): their part
    // numbers in selection order, group headings left out.
    QString selectedProductsLink(bool compare) const;
    // What the copy formats take from the shown product; nullopt without one.
    std::optional<CopySource> copySource() const;
    // The complete information of the shown product for mails and documents; nullopt without one.
    // options: the copy dialog's choices of fields, pictures and links; without, everything.
    std::optional<RichCopy> completeInformationCopy(const std::optional<ProductTableColumns> &options = {}) const;
    // One link of the shown product with its header block, for a mail ("&Copy", "Outlook").
    std::optional<RichCopy> linkSnippet(ProductLink kind) const;
    QString linkTitle(ProductLink kind) const;
    // The web-search button beside the search field: the shown product's page, or without one the
    // support-portal search of what was typed; and its link for a mail.
    QString webSearchLink() const;
    std::optional<RichCopy> webSearchSnippet() const;
    // Which browsers the search button's menu offers.
    void setInstalledBrowsers(const InstalledBrowsers &browsers) { m_browsers = browsers; }
    // The folder beside the program where the document archives lie.
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    // The shown product's datasheet from the datasheet archive of the language, written into the
    // user's cache folder; empty without archive, entry or product (the web datasheet then).
    QString localDatasheet();
    // A picture of the shown product from the picture archive (encoded as stored); nullopt without
    // archive, product or picture. The archive's working copy is brought up to date from the
    // program folder when first asked for.
    std::optional<QByteArray> productPicture(PictureKind kind);
    // Whether the shown product has that picture in the archive, without reading it.
    bool hasProductPicture(PictureKind kind) const;
    // Whether the picture archive holds that picture of a part number, without reading it.
    bool hasArchivePicture(PictureKind kind, const QString &partNo) const
    {
        return m_pictureArchive && m_pictureArchive->hasPicture(kind, partNo);
    }
    // A picture of any part number from the picture archive (the list's thumbnails).
    std::optional<QByteArray> archivePicture(PictureKind kind, const QString &partNo) const;
    // The picture archive is brought up to date and opened in the background once the program
    // folder is known (its first copy moves 60 MB): picturesReady() says when it is open.
    void loadPictureArchive();
    bool pictureArchivePresent() const { return m_pictureArchive != nullptr; }
    // The archive was looked for and is not there (its download is offered then).
    bool pictureArchiveMissing() const { return m_pictureArchiveChecked && !m_pictureArchive; }
    // Where the media server has the picture when the archive lacks it; empty for thumbnails and
    // for products without one.
    QString webPictureUrl(PictureKind kind) const;
    // The web-picture cache's folder (the user's own cache) and the identification online
    // requests send: "Partscope" + version + "[" + system language + "];" + installation ID.
    QString pictureCacheFolder() const;
    QString clientAgent() const;
    // The shown product's catalogue pages from the catalogue archive of the language.
    struct LocalDocuments
    {
        bool archivePresent = false;
        QStringList files; // empty: the part number is not in the archive
    };
    LocalDocuments localCatalogueDocuments();
    // What a link action opens: for the datasheet and the documentation the local documents of
    // the archives when they hold them, else the link (after a note when the catalogue archive
    // lacks the product).
    struct DocumentOpening
    {
        QStringList files;
        bool notInArchive = false;
        QString link;
        // The user manual: the shown product's documents of the operating-instructions archive,
        // for the user to choose from (the link then stays empty).
        QList<InstructionDocument> instructions;
    };
    DocumentOpening documentOpening(ProductLink kind);
    // An operating instruction written into the user's cache folder for the PDF reader; empty
    // when the archive lacks it or it cannot be written.
    QString extractInstruction(const InstructionDocument &document);
    // The language code of the operating instructions that the window's language reads ("de",
    // "zh-CN" …).
    QString instructionLanguage() const;
    // The archives beside the program: whether each is there and its version date.
    struct ArchiveVersion
    {
        bool present = false;
        QDate date;
    };
    ArchiveVersion archiveVersion(ArchiveKind kind);
    // The caption of an archive's version menu item.
    QString versionMenuCaption(ArchiveKind kind);
    // What a version check of an archive compares, before the folder page is fetched.
    VersionCheckInput versionCheckInput(ArchiveKind kind);
    VersionCheckTexts versionCheckTexts() const;
    // Where the picture archive is downloaded from and to (its working copy).
    QUrl pictureArchiveDownloadUrl() const;
    QString pictureArchiveCopyPath() const;
    // The shop's new products, and the maker's site of the language's country (the logo).
    QString newProductsPage() const;
    QString countrySitePage() const { return language().countrySite; }
    // The products that list the shown product as an accessory (at most 500).
    AccessoryOf shownProductIsAccessoryOf() const;
    // A secondary window's stored place; written back when it closes.
    WindowGeometry windowGeometry(SecondaryWindow window) const;
    void saveWindowGeometry(SecondaryWindow window, const WindowGeometry &geometry);
    // The shown product's accessories as rows under it: a heading per group, then the group's
    // products the list holds.
    void expandAccessories();
    // The engineering-tools menu for the current language (installed tools start directly).
    std::vector<EngineeringTool> engineeringToolsMenu() const;
    // The subject of a mail draft of the shown product; the prefix alone without one.
    QString handOffSubject(const QString &prefix) const;
    // The selected products without group headers, and their table for mails and documents.
    int selectedProductCount() const;
    // Ctrl+C in the list: the shown product as part number, type and designation (an X-length
    // type completed), several selected products one such line each.
    TextCopyResult selectionCopyText() const;
    RichCopy productTableCopy(const ProductTableColumns &columns) const;
    // ---- Online services of the maker's gateway (hidden without a key in the installation).
    // A text the services give, or the error message for the user (index 1).
    using ServiceText = std::variant<QString, QString>;
    // The delivery-date button: the shown product's shipping date (and, for staff with a chosen
    // customer, its price) is asked for; the answer becomes the button's caption, a failure
    // arrives as failed(). Nothing happens without a product or while a request runs.
    void requestDeliveryDate();
    // What the button asks for the shown product; none without one. quantity: another than the
    // quantity field's.
    std::optional<DeliveryQuery> shownDeliveryQuery(const std::optional<QString> &quantity = std::nullopt) const;
    // The delivery-date text of a query: the price first when the staff's customer box asks for
    // one, then the date. done is called once, from the event loop; false while a request runs.
    bool fetchDeliveryText(const DeliveryQuery &query, std::function<void(const ServiceText &)> done);
    ServiceClient &services();
    // The call for the net price of the shown product for the customer of a customer-box text (a
    // number, or words ending in country and number); the reason when none can be asked.
    std::variant<ServiceRequest, QString> priceCall(const QString &customerText, const QString &countryField) const;
    // The price text of an answer ("12,50 EUR", "On request" for no net price), or the error.
    ServiceText priceTextOf(const ServiceReply &reply) const;
    // The staff's country field and customer box (prices); both hidden for everybody else.
    void setStaffIdentity(const QString &userName, const QString &computerName);
    // The user's domain, whose number the settings dialog shows.
    void setUserDomain(const QString &domain) { m_userDomain = domain; }
    const StaffCustomerFields &staffCustomer() const { return m_staffCustomer; }
    // The entries of the customer box (the customers file), and the chosen or typed customer.
    QStringList customerEntries() const;
    QString customerText() const { return m_customerText; }
    void setCustomerText(const QString &text) { m_customerText = text; }
    void setCountryField(const QString &country) { m_staffCustomer.country = country.trimmed().toUpper(); }
    // The configuration check of the shown configurable (or length-variable) product: the service
    // checks its order codes; the checked codes go into the search fields (another part number is
    // searched), the order ID into its label, the verdict into the check buttons' colour.
    void checkConfiguration();
    // Order codes typed into the search fields of a shown configurable product (no search).
    void setOrderCodes(const QString &code1, const QString &code2);
    // A datasheet (or overview) of the shown configuration from the service, written into the
    // user's cache folder; documentReady() gives its path.
    void requestConfigurationDocument(bool overview);

    // ---- Runs over the active parts list, one item after the other, cancelled between items:
    // delivery dates (and prices) into DelTime, and the configuration check of its configurable
    // items into Remarks. One run at a time; progress() tells where it stands.
    bool runPartsListDeliveryDates();
    bool runPartsListConfigurationCheck();
    void cancelPartsListRun();
    bool partsListRunning() const { return m_batch.has_value(); }
    // The pause between a check and the order ID of its configuration (the service's pace).
    void setConfigurationCheckPause(int ms) { m_checkPauseMs = ms; }

    // ---- Exports of parts lists.
    // The captions of the parts-list columns (the last is the position "#").
    QStringList partsListCaptions() const;
    struct SpreadsheetRequest
    {
        std::vector<int> lists; // 0 … 9
        ExportOptions options;
        bool allInOne = false;
        bool nameInColumn = false;
        bool nameInRow = false;
    };
    // The chosen lists as an .xlsx workbook, written whole or not at all.
    bool exportSpreadsheet(const SpreadsheetRequest &request, const QString &path, QString &error) const;
    ExportCaptions exportCaptions(const ExportOptions &options) const;
    // The items (all, or those at the positions of only) as an HTML table with its text.
    RichCopy partsListTableCopy(int list, const ExportOptions &options, const std::vector<int> &only = {}) const;
    // Part number and quantity per line, tab- or comma-separated.
    QString partsListPartNumbers(int list, bool tabs) const;
    // The lines of an SAP sales order.
    QString partsListSapOrder(int list) const;
    // The SAP import file in its code page, with the lines that lose characters in it.
    CodePageText partsListSapImport(int list) const;

    // ---- Parts lists: ten lists, one of them active in the parts-list window. Every change is
    // kept in the settings store within a second, so a crash loses at most the last second.
    const std::array<PartsList, kPartsLists> &partsLists() const { return m_partsLists; }
    int activePartsList() const { return m_activePartsList; }
    void setActivePartsList(int list);
    // The selected products of the product list into a list (0 to 9): appended, or before or after
    // the item at index; without a selection one free entry from the search fields, appended.
    // Returns the indexes of the new items.
    std::vector<int> addSelectionToPartsList(int list, InsertAt where = InsertAt::End, int index = -1);
    // The item at row becomes the shown product (one product row chosen, no heading and no
    // customer-defined product); false when that is not so.
    bool exchangePartsListItem(int list, int row);
    // One item chosen in a list: the main window searches for its order code, type or ID1 and
    // shows the product with the item's codes and length.
    void showPartsListItem(int list, int row);
    // Returns the index to select next, -1 for none.
    int deletePartsListItems(int list, const std::vector<int> &indexes);
    std::vector<int> movePartsListItems(int list, const std::vector<int> &indexes, MoveDirection direction);
    // Sorts by a column; the same column again sorts the other way round.
    void sortPartsList(int list, int column);
    bool partsListSortedDescending() const { return m_partsListSortDescending; }
    int partsListSortColumn() const { return m_partsListSortColumn; }
    void multiplyPartsListQuantities(int list, const std::vector<int> &indexes, qint64 factor);
    void roundPartsListToPackingUnits(int list);
    // nullopt when every equal item was merged, else why the merging stopped.
    std::optional<QString> consolidatePartsList(int list, bool onlyPackingUnitsAboveOne);
    void copyPartsListItems(int from, const std::vector<int> &indexes, int to);
    // Empties the lists; with resetNames they get their default names ("Parts list" and the number).
    void clearPartsLists(const std::vector<int> &lists, bool resetNames);
    void renamePartsList(int list, const QString &name);
    // An in-place edit of one cell.
    void setPartsListText(int list, int row, PartsListColumn column, const QString &text);
    void setPartsListWidths(int list, const std::array<int, kPartsListColumns> &widths);
    // Files the user keeps, written whole or not at all. Loading replaces the active list and
    // names it after the file; a file that cannot be read leaves the list as it was. false and a
    // reason on failure.
    bool loadPartsListFile(const QString &path, QString &error);
    bool savePartsListFile(int list, const QString &path, QString &error) const;
    bool saveVendorCsv(int list, const QString &path, QString &error) const;
    // The xKBR basket's items from its clipboard text into the active list: each part number
    // looked up in the catalogue. Returns how many were added; tooManyLines when the text was
    // refused.
    XkbrClipboard importXkbrBasket(const QString &clipboardText);
    // The lists with more items than start quickly (shown as a note when the program closes).
    QStringList partsListsOverNoticeLimit() const;
    static constexpr int kPartsListNoticeLimit = 2500;
    // Where the parts-list window stands and whether it is shown; kept at close.
    PartsListPlacement partsListPlacement() const { return m_settings.partsLists.placement; }
    void setPartsListPlacement(PartsListPlacement placement) { m_settings.partsLists.placement = placement; }
    bool partsListWindowShown() const { return m_settings.partsLists.showWindow; }
    void setPartsListWindowShown(bool shown) { m_settings.partsLists.showWindow = shown; }

    // The key the customer box shows; -1 for its description.
    int selectedCustomerKey() const { return m_customerKey; }

    // A click, or what counts as one (Up/Down, Ctrl+A), on the list: the selected rows in
    // selection order and the focused row.
    void clickList(std::span<const int> selectedIds, int focusedId);
    void sortList(int column, bool ascending);

    // A tree node chosen (0: none); the list shows its rows.
    TreeSelection selectTreeNode(int nodeId);
    void setTreeNodeChecked(int nodeId, bool checked);
    void setTreeSearchText(const QString &text);
    void resetTreeSearch();

    void switchColumnFilter(ColumnFilter filter, bool on);
    void setColumnFilterText(ColumnFilter filter, const QString &text);
    void setStopwatchFilter(bool down);
    // The customer-key filter: only rows that have a customer search key.
    void setCustomerKeyFilter(bool down);
    // Product-filter button k (1 to 9) of the extension files pressed or released.
    void setProductFilter(int k, bool down);
    // The current tree node applied again with the filters (the list filter timer).
    void applyListFilters();

    void changeLanguage(int pack);
    void setArticleRegion(SalesRegion region);
    void setOutdatedProducts(bool on);
    void setSearchSettings(const SearchSettings &settings);
    // What copying several products includes (the copy dialog's choices), kept for next time.
    const ExportSettings &exportSettings() const { return m_settings.exports; }
    // The folder the last export or saved list went to, where the next one is proposed.
    void setExportFolder(const QString &folder) { m_settings.exports.path = folder; }
    void setExportOptions(const ExportOptions &options) { m_settings.exports.options = options; }
    void setCopyTableChoices(const std::array<bool, 25> &columns, bool lineNumbers, bool star, bool colourCodes);

    // ---- The settings dialog: what it shows when it opens, and its choices taken over when it
    // closes. A changed region is kept for the next start; an override naming another pack applies
    // that pack now. The result says what the windows have to redo.
    SettingsChoices settingsChoices() const;
    SettingsChange applySettingsChoices(const SettingsChoices &choices);
    IdentityLabels identityLabels() const;

    // Writes the settings with the window's layout; false before a completed start or when the
    // store cannot take them.
    bool saveSettings(const WindowLayout &layout);

    // ---- Search history: a shown product is recorded once it has stayed for kHistoryDelayMs.
    static constexpr int kHistoryDelayMs = 3000;
    const SearchHistory &history() const { return m_history; }
    // The history menu is on screen: nothing is recorded until it closes.
    void setHistoryMenuOpen(bool open) { m_history.setMenuOpen(open); }
    // Searches the codes of an entry again (list index); true when a product was found.
    bool chooseHistoryEntry(int index);
    void deleteHistory();
    // What the history timer runs when it fires.
    void historyTimerFired();
    bool historyTimerActive() const;

Q_SIGNALS:
    void textsChanged();
    void treeAboutToBeRebuilt();
    void treeRebuilt(bool keepExpansion);
    void rowsChanged(const partscope::RowsUpdate &update);
    void rowCounterChanged(const QString &text);
    void filtersChanged(const partscope::ListFilters &filters);
    void treeSearchChanged(const QString &text);
    void treeNodeChanged(const partscope::TreeNodeView &node);
    void focusChanged(int recordId);
    void detailChanged(const partscope::DetailView &view);
    void multiSelectionChanged(const partscope::MultiSelectionPanel &panel);
    // Something went wrong; the text is for the user.
    void failed(const QString &message);
    // The configuration check answered and changed part number or order codes.
    void configurationChanged(const partscope::ConfigurationChange &change);
    // A document of a service is written and can be opened.
    void documentReady(const QString &path);
    // Items or the name of a list changed, or it became the active one; -1: every list changed.
    void partsListsChanged(int list);
    // Enter in a search field (no order ID waiting for it): the chosen Enter actions run.
    void enterActionsRequested(const partscope::SearchFields &typed);
    // A parts-list run advanced: its header and "i/n"; running false when it ended.
    void partsListRunProgress(const QString &header, const QString &counter, bool running);
    // The picture archive is open: pictures can be shown.
    void picturesReady();
    // The background opening of the picture archive is over: present says whether it opened.
    void pictureArchiveChecked(bool present);
    // An entry was recorded or the history emptied or restored.
    void historyChanged();

private:
    // The shown product's identification for the header block of rich copies.
    std::optional<CompleteInformationInput> copiedProduct() const;

    // What an operation changed; publish() announces it.
    struct Changes
    {
        bool texts = false;
        bool treeRebuilt = false;
        bool keepTreeExpansion = false;
        bool rows = false;
        RowsUpdate rowsUpdate;
        bool rowCounter = false;
        bool filters = false;
        bool treeSearch = false;
        bool treeNode = false;
        bool focus = false;
        bool detail = false;
        std::optional<MultiSelectionPanel> multiSelection;
    };

    template <typename Work> void run(Work &&work);
    template <typename Change> void changeListOptions(Change &&change);
    void publish(const Changes &changes);
    void fail(const QString &message);
    void resyncAfterFailure();

    void createWith(const StartChoices &choices);
    void rebuildList(Changes &c, bool keepTreeExpansion);
    void afterSearch(Changes &c);
    void applySearchEffects(const SearchEffects &effects, Changes &c);
    bool searchFromInputInto(const SearchFields &typed, Changes &c);
    void showRow(int id, bool clearFields, bool focusMoved, Changes &c);
    void applyTreeSelection(const TreeSelection &selection, int nodeId, Changes &c);
    void focusAfterTreeSelection(const TreeSelection &selection, bool writeTypeCode, Changes &c);
    void applyFilters(bool writeTypeCode, Changes &c);
    void reselect(const QString &partNo, const QString &typeCode);
    void setVisibleRows(int rows, Changes &c);
    void computeDetail();
    // Shows the detail again (an answer of a service changed it).
    void refreshDetail();

    Workspace m_workspace;
    SettingsStore *m_store = nullptr;
    SettingsContext m_settingsContext;
    AppSettings m_settings;
    InstalledBrowsers m_browsers;
    QString m_programFolder;
    QString m_systemLanguage; // three letters, as the system names its language
    // The datasheet and catalogue archives of the language, opened when first asked for.
    struct Archives
    {
        QString archiveCode; // the language they belong to
        std::unique_ptr<DocumentArchive> datasheets;
        std::unique_ptr<DocumentArchive> catalogue;
    };
    Archives m_archives;
    // The operating-instructions archive and its lists, opened when first asked for.
    struct Instructions
    {
        bool opened = false;
        std::unique_ptr<DocumentArchive> archive;
        InstructionIndex index;
        QDate date; // "Version.txt", else the file's date
    };
    Instructions m_instructions;
    const Instructions &instructionsArchive();
    bool m_pictureArchiveRequested = false;
    bool m_pictureArchiveChecked = false;
    std::shared_ptr<DocumentArchive> m_pictureArchive;
    // The part number whose archive pictures the shown product has; empty without.
    QString shownArchivePartNo() const;
    // The focused catalogue product (not a heading, additional or phased-out row).
    std::optional<ProductRecord> shownCatalogueProduct() const;
    const Archives &archivesOfLanguage();
    bool m_created = false;
    bool m_activated = false;
    bool m_startupCompleted = false;
    bool m_fieldsUsed = false;
    int m_visibleRows = 0;   // the row counter's first number
    TreeNodeView m_treeNode; // the node that filters the list
    QString m_treeSearchText;
    int m_customerKey = -1;
    QString m_campaignId; // of the language at the start; later language changes keep it
    // The sites of the links for the current language and the campaign of the start.
    ShopSites shopSites() const;
    bool m_refill = false; // the next detail refresh fills the search fields from the product
    PortalButtonView m_portal;
    DetailView m_detail;
    bool m_ignoreNextClick = false;
    bool m_clickedSinceStart = false;
    std::optional<MultiSelectionPanel> m_multiSelection; // while the panel shows it
    std::unique_ptr<ServiceClient> m_services;
    std::unique_ptr<OrderIdResolver> m_orderIds;
    std::unique_ptr<ProductKeyLookup> m_productKeys;
    std::unique_ptr<LiveOrderCodeCheck> m_orderCodeCheck;
    // The search's online steps over the gateway, when the installation names one.
    void connectOnlineLookups();
    std::optional<std::pair<QString, QString>> m_deliveryAnswer; // part number, the button's text
    // The last configuration check: its part number, verdict and order ID ("X" when none).
    struct ConfigurationVerdict
    {
        QString partNo;
        DetailView::ConfigurationState state = DetailView::ConfigurationState::NotVerified;
        QString orderId;
    };
    std::optional<ConfigurationVerdict> m_configuration;
    void askOrderIdFor(const QString &itemsXml, const QString &partNo);
    PriceCustomer priceCustomer() const;
    // The photo and symbol of a part number as a workbook takes them (PNG), drawn once per export.
    struct ExportPicture
    {
        QByteArray photo;
        QByteArray symbol;
    };
    using ExportPictures = QHash<QString, ExportPicture>;
    ExportItemFacts exportFactsOf(const PartsListItem &item, const ExportChoices &choices,
                                  const ExportPictures &pictures) const;
    // The spare parts of the shown product from the maker's service, for products resolved by
    // order code; none offline or without an answer.
    std::optional<ProductList::ChildGroup> sparePartsOfShown();
    StaffCustomerFields m_staffCustomer;
    QString m_userName;
    QString m_computerName;
    QString m_userDomain;
    QString m_customerText;
    // A run over a parts list: which, where it stands, whether the user cancelled.
    struct BatchRun
    {
        bool check = false; // the configuration check, else delivery dates
        int list = 0;
        int next = 0;
        int count = 0;
        QString header;
        QList<PartsListItem> items; // as the run began: results go to these items, wherever they are
    };
    std::optional<BatchRun> m_batch;
    int m_checkPauseMs = 2000;
    QTimer *m_batchPause = nullptr;
    void batchStep();
    void batchItemDone();
    void endBatch();
    void checkBatchItem(int row);
    // Where the item a run asked for stands now; -1 when it is gone or changed.
    int batchRowOf(int list, int row, const PartsListItem &asked) const;
    static QString documentFolder();
    struct IdentCodes
    {
        QString code1;
        QString code2;
        int xLength = 0;
    };
    IdentCodes identCodesOf(const ProductRecord &r) const;
    std::array<PartsList, kPartsLists> m_partsLists;
    int m_activePartsList = 0;
    int m_partsListSortColumn = -1;
    bool m_partsListSortDescending = false;
    std::array<bool, kPartsLists> m_partsListDirty{};
    QTimer *m_partsListSaver = nullptr;
    void loadPartsLists();
    AddInfoLookup informationLookup() const;
    // Catalogue items take their designation in the new language; the user's own keep theirs.
    void redesignatePartsLists();
    void partsListChanged(int list);
    void persistPartsLists();
    void storePartsListsInSettings();
    AddContext partsListAddContext() const;
    std::vector<ProductToAdd> selectedProductsToAdd() const;
    bool validPartsList(int list) const { return list >= 0 && list < kPartsLists; }
    SearchHistory m_history;
    QTimer *m_historyTimer = nullptr; // made when first started
    void restartHistoryTimer();
    // Background work (the picture archive); declared last, so that it is waited for first when
    // the session goes.
    QThreadPool m_workers;
};

} // namespace partscope
