/*
 * Drives the main window's state: it wraps the workspace (catalogue, list, tree, search fields and
 * filters), the settings store and the search history, and reports what changed through signals.
 * Each command runs its work through run(), which collects flags in a Changes value and passes
 * them to publish() only when the work succeeds; a failure instead causes a full resync and the
 * failed signal. Start-up is create() followed by activate(), and settings and window geometry are
 * written only after activation has completed. Links, copies and picture and archive lookups read
 * the focused list row and the last computed detail.
 */
#include "session.h"

#include "catalogue/accessories.h"
#include "language/system_language.h"
#include "output/office_handoff.h"
#include "output/product_links.h"
#include "output/url_encoding.h"
#include "output/web_search_link.h"
#include "presentation/colour_legend.h"
#include "presentation/colours.h"
#include "search/text_rules.h"
#include "shell/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaMethod>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <exception>

namespace partscope {

namespace {

// The catalogue's showcase, shown when the last product is gone.
const QString kShowcasePartNo = QStringLiteral("8100554");
// Written into the first search field at activation when the stored last product cannot be found
// and the showcase part number is shown instead.
const QString kShowcaseTypeCode = QStringLiteral("RMKW-GF-10-10-P-A");

// Our exceptions carry UTF-8 (std::string from QString::toStdString).
QString failureText(const char *what)
{
    // The prefix is fixed English text; only the exception's message is appended, decoded as
    // UTF-8.
    return QStringLiteral("Partscope could not complete this step: ") + QString::fromUtf8(what);
}

} // namespace

Session::Session(const ResourceSource &resources, QObject *parent) : QObject(parent), m_workspace(resources) {}

Session::~Session() = default;

// Flags are collected in a local Changes value and published only after the work returns normally,
// so views never see flags for a step that threw halfway. An exception of any kind is caught here:
// the views are resynchronised, then failed() is emitted with the message. No exception leaves a
// public command.
template <typename Work> void Session::run(Work &&work)
{
    try {
        Changes changes;
        work(changes);
        publish(changes);
    } catch (const std::exception &e) {
        resyncAfterFailure();
        fail(failureText(e.what()));
    } catch (...) {
        resyncAfterFailure();
        fail(failureText("unknown error"));
    }
}

void Session::resyncAfterFailure()
{
    // The failed work may have rebuilt part of the state: every view reads it afresh, so none
    // keeps rows or nodes that are gone.
    if (!m_created) {
        // Before create() has finished there is no list or tree for the views to read again, so
        // only the failure itself is reported.
        return;
    }
    // The catch-all below keeps a second failure during the resync from escaping run(); the caller
    // then sees only the original failure message.
    try {
        Changes c;
        // A full refresh: tree and rows rebuilt, the row counter reset to every row, and filters,
        // tree search, focus and detail all re-sent.
        rebuildList(c, false);
        c.filters = true;
        c.treeSearch = true;
        c.focus = true;
        c.detail = true;
        publish(c);
    } catch (...) {
        // Nothing more to show than the failure itself.
    }
}

void Session::fail(const QString &message)
{
    Q_EMIT failed(message);
}

void Session::publish(const Changes &c)
{
    // Structure first, so that views never read texts or rows of a model that is out of date.
    if (c.treeRebuilt) {
        // A tree rebuild is signalled before rows and texts, because the views rebind their models
        // to the new structure before they read anything else.
        Q_EMIT treeRebuilt(c.keepTreeExpansion);
    }
    if (c.rows) {
        Q_EMIT rowsChanged(c.rowsUpdate);
    }
    if (c.texts) {
        Q_EMIT textsChanged();
    }
    if (c.rowCounter) {
        Q_EMIT rowCounterChanged(rowCounter());
    }
    if (c.filters) {
        Q_EMIT filtersChanged(filters());
    }
    if (c.treeSearch) {
        Q_EMIT treeSearchChanged(m_treeSearchText);
    }
    if (c.treeNode) {
        Q_EMIT treeNodeChanged(m_treeNode);
    }
    if (c.focus) {
        Q_EMIT focusChanged(list().focusedId());
    }
    // The detail is computed for those who show it; it also rewrites the search fields, which a
    // command-line lookup must not see.
    if (c.detail) {
        // The detail panel replaces the lines of a multi-selection.
        m_multiSelection.reset();
        // The detail is computed only when something listens for it. A session without a detail
        // listener keeps its search fields exactly as the search left them.
        if (isSignalConnected(QMetaMethod::fromSignal(&Session::detailChanged))) {
            computeDetail();
            Q_EMIT detailChanged(m_detail);
            // The detail can ask for the history timer to restart; this happens only after the new
            // detail has been emitted.
            if (m_detail.restartHistoryTimer) {
                restartHistoryTimer();
            }
        }
    }
    if (c.multiSelection) {
        Q_EMIT multiSelectionChanged(*c.multiSelection);
    }
}

// ---- Start

void Session::setInstallation(InstallationSettings settings)
{
    m_workspace.setInstallation(std::move(settings));
}

void Session::setStaffMode(bool on)
{
    m_workspace.setStaffMode(on);
}

void Session::setExtensions(ExtensionInputs inputs)
{
    m_workspace.setExtensions(std::move(inputs));
}

bool Session::create(SettingsStore &store, const QString &systemLanguage)
{
    // The whole start runs inside run(), so a throw anywhere leaves m_created false and the call
    // returns false instead of throwing.
    run([&](Changes &) {
        m_store = &store;
        m_systemLanguage = systemLanguage;
        // The catalogue tables come first: the settings context below needs the staff mode that
        // loading sets.
        m_workspace.loadAtCreation();
        // The language of the system gives the default pack and region; the settings may override.
        const PackChoice detected = choosePackForLanguage(systemLanguage);
        m_settingsContext.staffMode = m_workspace.staffMode();
        m_settingsContext.detectedLanguageIndex = detected.pack;
        m_settingsContext.languageDefaultRegion = detected.regionCode;
        // All settings are loaded at once and kept in m_settings. Later commands edit that copy,
        // and saveSettings() writes it back.
        m_settings = loadAppSettings(store, m_settingsContext);
        // Stored history entries go ahead of anything recorded later in this session.
        m_history.restore(m_settings.history.entries);
        const MainWindowSettings &s = m_settings.mainWindow;
        m_workspace.extensions().additionalProducts.groupChecked = s.extensionCategories;
        StartChoices choices;
        choices.pack = chooseStartPack(s.overwriteLanguage, s.overwriteLanguageIndex, systemLanguage).pack;
        // A stored code that maps to no sales region starts the session world-wide.
        choices.region = salesRegionFromCode(s.productRange).value_or(SalesRegion::Worldwide);
        choices.outdatedProducts = s.outdatedProducts;
        choices.search.matchcode = s.matchcode;
        choices.search.liveIdSearch = s.liveIdSearch;
        createWith(choices);
    });
    // false when the work threw (run() catches the exception), true once createWith() has
    // completed.
    return m_created;
}

bool Session::create(const StartChoices &choices)
{
    // Starts without a settings store: m_store stays null, so activate() skips everything that
    // restores stored values and saveSettings() never writes.
    run([&](Changes &) {
        m_workspace.loadAtCreation();
        createWith(choices);
    });
    return m_created;
}

void Session::createWith(const StartChoices &choices)
{
    // A pack that cannot be applied falls back to English, so a session is never created without a
    // language.
    if (!m_workspace.applyLanguage(choices.pack)) {
        m_workspace.applyLanguage(LanguagePacks::kEnglishPack);
    }
    // The campaign id depends on the pack actually applied, so it is read only after the fallback
    // above.
    m_campaignId = m_workspace.installation().campaignId(m_workspace.language().pack);
    m_workspace.setArticleRegion(choices.region);
    m_workspace.setOutdatedProducts(choices.outdatedProducts);
    m_workspace.searchSettings() = choices.search;
    // Set last: when any step above throws, the session stays uncreated and activate() will refuse
    // to run.
    m_created = true;
}

bool Session::activate()
{
    // Activation happens once. Repeated calls, or calls before a successful create(), just report
    // the current state without doing any work.
    if (!m_created || m_activated) {
        return m_activated;
    }
    run([&](Changes &c) {
        m_workspace.loadAtFirstActivation();
        // The staff fields need the price-user table, so they are computed before
        // releasePriceUsers() frees it.
        m_staffCustomer =
            staffCustomerFields(m_workspace.staffMode(), m_userName, m_computerName,
                                m_workspace.installation().countryFieldUsers(), m_workspace.tables().priceUsers);
        m_workspace.tables().releasePriceUsers();
        // From here on a failure still leaves the session activated. Without m_startupCompleted,
        // however, neither the settings nor window geometry are ever written.
        m_activated = true;
        rebuildList(c, false);
        loadPartsLists();
        connectOnlineLookups();
        // A session created without a store has nothing stored to restore; it shows the list as
        // rebuilt and no product.
        if (!m_store) {
            return;
        }
        const MainWindowSettings &s = m_settings.mainWindow;
        if (m_staffCustomer.customerBoxShown) {
            m_customerText = s.editCustNo;
        }
        SearchFields &fields = m_workspace.fields();
        // The stored search texts are put back before the stored product is selected, so the
        // selection sees them.
        fields.editId1 = s.lastId1;
        fields.editId2 = s.lastId2;
        fields.editX = s.lastX;
        ProductSearch &search = m_workspace.search();
        SelectOutcome shown = search.SelectProduct(s.lastPartNo, false, false, fields, m_workspace.searchSettings());
        const bool found = shown.found;
        if (!found) {
            // When the last product is gone, the fixed showcase product is shown instead; found
            // stays false so its type code is written below.
            shown = search.SelectProduct(kShowcasePartNo, false, false, fields, m_workspace.searchSettings());
        }
        applySearchEffects(shown.effects, c);
        // The list's click handler runs once for the shown row: its type code goes into the first
        // search field, as after any first click.
        if (const int focused = list().focusedId(); focused >= 0) {
            const SearchFieldTexts texts = searchFieldsForRow(list().typeCodeOf(focused));
            fields.editId1 = texts.id1;
            fields.editId2 = texts.id2;
            fields.editX.clear();
        }
        if (!found) {
            fields.editId1 = kShowcaseTypeCode;
        }
        afterSearch(c);
        // Set only when every step above succeeded. Marking the store and taking its notice below
        // depend on it.
        m_startupCompleted = true;
    });
    // Done after run(), so the views have already received the activation's changes before any
    // store notice arrives as a failure.
    if (m_startupCompleted && m_store) {
        m_store->markStartupCompleted();
        const QString notice = m_store->takeFailureNotice();
        if (!notice.isEmpty()) {
            fail(notice);
        }
    }
    return m_activated;
}

bool Session::start(const StartChoices &choices)
{
    // The && stops at a failed create(), so activate() is not attempted on an uncreated session.
    return create(choices) && activate();
}

// ---- Reading

QString Session::rowCounter() const
{
    // Combines the count last published through setVisibleRows() with the list's total row count.
    return rowCounterText(m_visibleRows, list().rowCount());
}

StopwatchTexts Session::stopwatch() const
{
    return stopwatchTexts(packs(), language().pack, language().locale);
}

// Gives -1 both for no node and for a node id the current tree does not contain.
int Session::treeNodeIndex() const
{
    // Extension files may give a node the id 0, which stands for no node here.
    return m_treeNode.nodeId == TreeNodeId::None ? -1 : tree().indexOfNode(m_treeNode.nodeId);
}

QUrl Session::treeNodeWebPage() const
{
    const int index = treeNodeIndex();
    // With no node, or a node the current tree does not hold, there is no page.
    if (index < 0) {
        return {};
    }
    const LanguageContext &lang = language();
    const QUrl url(ProductTree::webPageLink(tree().node(index), m_workspace.installation().shopBase(lang.pack),
                                            lang.countryPath, QString()));
    // Only web addresses are opened.
    const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    // Any invalid address, or a scheme other than http or https, becomes an empty QUrl, so callers
    // test isEmpty() before opening anything.
    return url.isValid() && web ? url : QUrl();
}

// ---- Shared steps

void Session::setVisibleRows(int rows, Changes &c)
{
    // Only stores the count and flags the counter. The rowCounterChanged signal carries the text
    // that rowCounter() builds at publish time.
    m_visibleRows = rows;
    c.rowCounter = true;
}

void Session::rebuildList(Changes &c, bool keepTreeExpansion)
{
    c.treeRebuilt = true;
    c.keepTreeExpansion = keepTreeExpansion;
    c.rows = true;
    // The rebuilt flag in rowsUpdate tells the row view to drop everything it holds instead of
    // updating rows in place.
    c.rowsUpdate.rebuilt = true;
    // A new tree has no selected node.
    m_treeNode = {};
    c.treeNode = true;
    // Straight after a rebuild every row counts as visible. For example, a list of 350 rows shows
    // a counter built from 350 and 350.
    setVisibleRows(list().rowCount(), c);
}

void Session::afterSearch(Changes &c)
{
    c.rows = true;
    // The counter changes only when the list has rows and the visible count really moved. For
    // example, 350 visible narrowing to 12 flags the counter; an empty list keeps the count it
    // had.
    const int visible = list().visibleRowCount();
    if (list().rowCount() > 0 && m_visibleRows != visible) {
        setVisibleRows(visible, c);
    }
    c.focus = true;
    c.detail = true;
}

void Session::applySearchEffects(const SearchEffects &effects, Changes &c)
{
    // The flag is raised only when there was text to clear, so an empty tree search causes no
    // signal.
    if (effects.treeSearchReset && !m_treeSearchText.isEmpty()) {
        m_treeSearchText.clear();
        c.treeSearch = true;
    }
    // Browsing, and a hit in commit mode, show every row again: no tree node filters the list.
    if ((effects.filterButtonsReleased || effects.columnFiltersOff) && m_treeNode.nodeId != TreeNodeId::None) {
        m_treeNode = {};
        c.treeNode = true;
    }
    ListFilters &filters = m_workspace.listFilters();
    // The filters are copied before any change so the filters signal is sent only when something
    // actually changed.
    const ListFilters before = filters;
    // A search shows every row: the stopwatch and product-filter buttons are released.
    if (effects.filterButtonsReleased) {
        filters.stopwatch = false;
        filters.productFilterDown.fill(false);
    }
    // A found product switches off the column filters; their texts stay for next time.
    if (effects.columnFiltersOff) {
        filters.type.on = false;
        filters.designation.on = false;
        for (ListFilters::ExtensionFilter &e : filters.extensions) {
            e.on = false;
        }
        filters.customerKeys = false;
    }
    // The || keeps flags already raised by earlier steps of the same command; these effects never
    // lower one.
    c.filters = c.filters || filters != before;
    c.detail = c.detail || effects.refreshDetail;
    if (effects.restartHistoryTimer) {
        // A product found while browsing means the history menu is no longer in the way.
        m_history.setMenuOpen(false);
        restartHistoryTimer();
    }
}

void Session::refreshDetail()
{
    run([](Changes &c) { c.detail = true; });
}

void Session::computeDetail()
{
    // Collects every input the detail computation needs from the list, the search fields and the
    // extensions, then computes the view. Afterwards the portal state, the selected customer key
    // and the rewritten search fields are taken back from the result, so each call starts from
    // what the previous one left.
    const ProductList &rows = list();
    DetailInputs in;
    const int id = rows.focusedId();
    // The focused record is held in a local optional so that in.focused can point at it; the
    // pointer is used only while this function runs.
    const std::optional<ProductRecord> focused = id >= 0 ? std::optional(rows.record(id)) : std::nullopt;
    in.focused = focused ? &*focused : nullptr;
    in.fields = m_workspace.fields();
    in.refill = m_refill;
    in.selectedCustomerKey = m_customerKey;
    // The refill request applies to one computation only; it is cleared as soon as it has been
    // read.
    m_refill = false;
    in.staffMode = m_workspace.staffMode();
    in.packs = &m_workspace.packs();
    in.pack = language().pack;
    in.lists = DetailLists::of(m_workspace.tables());
    in.extensions = &m_workspace.extensions();
    const ExtensionInputs &extensions = m_workspace.extensions();
    // Extension columns are numbered 1 to 9 for the detail but stored from index 0. For example, k
    // = 3 reads informationColumns[2].
    for (int k = 1; k <= 9; ++k) {
        const InformationColumnInput &column = extensions.informationColumns[static_cast<std::size_t>(k - 1)];
        if (column.loaded) {
            in.extensionColumns.push_back({k, column.title, static_cast<int>(column.colour), column.emptyText});
        }
    }
    in.extensionMessagesInUse = extensions.message.present;
    if (in.focused && extensions.message.present) {
        const auto message = extensions.message.messages.constFind(in.focused->partNo);
        if (message != extensions.message.messages.cend()) {
            in.extensionMessage = message->first;
            // A message without its own link falls back to the message file's shared document
            // link.
            in.extensionMessageLink = message->second.isEmpty() ? extensions.message.documentLink : message->second;
        }
    }
    in.portalButton = m_portal;
    in.browsers = m_browsers;
    in.onlineServices = m_workspace.installation().onlineFeaturesEnabled();
    m_detail = computeDetailView(in);
    // The configuration check's verdict stays while its product is shown.
    if (m_configuration && focused && focused->partNo == m_configuration->partNo) {
        m_detail.configurationState = m_configuration->state;
        if (!m_configuration->orderId.isEmpty()) {
            m_detail.orderIdLabelVisible = true;
            m_detail.orderIdCaption = m_configuration->orderId;
        }
    }
    // The service's answer stays on the button while its product is shown.
    if (m_deliveryAnswer && focused && focused->partNo == m_deliveryAnswer->first && m_detail.deliveryDateVisible) {
        m_detail.deliveryDateText = m_deliveryAnswer->second;
        m_detail.deliveryDateAnswered = true;
    }
    if (m_detail.windowTitle) {
        *m_detail.windowTitle += extensions.titleSuffix; // the extension folder's description
    }
    m_portal = m_detail.portalButton;
    m_customerKey = m_detail.customerBox.selectedKey;
    // The detail may rewrite the search fields; the workspace takes them over, so the next search
    // starts from the texts the user sees.
    m_workspace.fields() = m_detail.fields;
}

// ---- Search

void Session::searchKeyReleased(const SearchFields &typed, bool enter)
{
    // Set inside run() and acted on after it, so the Enter actions are requested only once the
    // changes of this call have been published.
    bool enterActions = false;
    run([&](Changes &c) {
        SearchFields &fields = m_workspace.fields();
        if (enter) {
            // An order ID that waited for Enter is resolved; otherwise Enter runs the chosen actions.
            if (fields.waitForEnter) {
                searchFromInputInto(typed, c);
            } else {
                enterActions = true;
            }
            return;
        }
        fields.editId1 = typed.editId1;
        fields.editId2 = typed.editId2;
        // Typed text that needs Enter is only stored and marked; no search runs until
        // searchKeyReleased() is called with enter set.
        if (waitsForEnter(fields.editId1.toUpper())) {
            fields.waitForEnter = true;
            return;
        }
        searchFromInputInto(typed, c);
    });
    if (enterActions) {
        Q_EMIT enterActionsRequested(typed);
    }
}

// Returns false both when nothing was found and when the search threw (run() caught it).
bool Session::searchFromInput(const SearchFields &typed)
{
    bool found = false;
    run([&](Changes &c) { found = searchFromInputInto(typed, c); });
    return found;
}

bool Session::searchFromInputInto(const SearchFields &typed, Changes &c)
{
    SearchFields &fields = m_workspace.fields();
    fields.editId1 = typed.editId1;
    fields.editId2 = typed.editId2;
    fields.editX = typed.editX;
    fields.waitForEnter = false;
    // Once a search has come from typed input, a later language change rebuilds the list and
    // searches the shown product again (see changeLanguage()).
    m_fieldsUsed = true;
    // The first argument is passed as true on every search from input that goes through here.
    const auto outcome = m_workspace.search().SearchFromInput(true, fields, m_workspace.searchSettings());
    applySearchEffects(outcome.effects, c);
    afterSearch(c);
    return outcome.found;
}

void Session::lengthTyped(const QString &length)
{
    run([&](Changes &c) {
        SearchFields &fields = m_workspace.fields();
        fields.editX = length;
        // The new length is stored even with no focused row; then nothing else changes and no
        // signal is raised.
        if (const int id = list().focusedId(); id >= 0) {
            // A valid length completes the shown type code, in the label and the search field;
            // an invalid one completes nothing.
            const ProductRecord &r = list().record(id);
            // When the length does not complete the code, the first search field falls back to the
            // row's plain type code.
            fields.editId1 =
                completeWithLength(m_workspace.tables().xLengths, r.partNo, r.typeCode, length).value_or(r.typeCode);
            c.detail = true;
        }
    });
}

SelectOutcome Session::selectProduct(const QString &text, bool commit)
{
    SelectOutcome outcome;
    run([&](Changes &c) {
        SearchFields &fields = m_workspace.fields();
        // All search fields are cleared first, so only the given text takes part in the selection.
        fields = {};
        fields.editId1 = text;
        outcome = m_workspace.search().SelectProduct(text, commit, false, fields, m_workspace.searchSettings());
        applySearchEffects(outcome.effects, c);
        afterSearch(c);
    });
    return outcome;
}

bool Session::chooseCustomerKey(int index)
{
    const std::vector<CustomerKey> &keys = m_workspace.extensions().customerKeys.keys;
    // An index outside the loaded customer keys is refused before anything changes.
    if (index < 0 || static_cast<std::size_t>(index) >= keys.size()) {
        return false;
    }
    const CustomerKey &key = keys[static_cast<std::size_t>(index)];
    SelectOutcome outcome;
    run([&](Changes &c) {
        SearchFields &fields = m_workspace.fields();
        fields = {};
        fields.editId1 = key.typeCode.isEmpty() ? key.partNo : key.typeCode;
        fields.editId2 = key.secondCode;
        fields.editId2Visible = !key.secondCode.isEmpty();
        // With a second code, the search text joins both codes with " | "; otherwise it is the
        // first field alone.
        const QString text =
            key.secondCode.isEmpty() ? fields.editId1 : fields.editId1 + QStringLiteral(" | ") + key.secondCode;
        // The chosen key is remembered for the detail computation, which may replace it with the
        // key the detail ends up selecting.
        m_customerKey = index;
        m_refill = true;
        outcome = m_workspace.search().SelectProduct(text, true, true, fields, m_workspace.searchSettings());
        // A second attempt happens only when the first search used a customer type code; when it
        // already used the part number, there is nothing else to try.
        if (!outcome.found && !key.typeCode.isEmpty()) {
            // A key whose customer type code is no row of the list still shows its product.
            fields.editId1 = key.partNo;
            outcome = m_workspace.search().SelectProduct(key.partNo, true, true, fields, m_workspace.searchSettings());
        }
        applySearchEffects(outcome.effects, c);
        afterSearch(c);
    });
    return outcome.found;
}

bool Session::chooseHistoryEntry(int index)
{
    // An index outside the history is refused, and the menu state is left as it is.
    if (index < 0 || index >= m_history.items().size()) {
        return false;
    }
    // The entry is taken by value, so the search below works on its own copy of the codes.
    const THistoryItem entry = m_history.items().at(index);
    m_history.setMenuOpen(false);
    SelectOutcome outcome;
    run([&](Changes &c) {
        SearchEffects effects;
        effects.treeSearchReset = true;
        SearchFields &fields = m_workspace.fields();
        fields = {};
        fields.editId1 = entry.id1;
        fields.editId2 = entry.id2;
        fields.editId2Visible = !entry.id2.isEmpty();
        m_refill = true;
        ProductSearch &search = m_workspace.search();
        outcome = search.SelectProduct(entry.id1, true, true, fields, m_workspace.searchSettings());
        // An order code that was resolved online is no row of the list: it is checked again, whatever
        // the live-search setting says, since the user asked for exactly this product.
        const QString codes = entry.id2.isEmpty() ? entry.id1 : entry.id1 + QLatin1Char('\t') + entry.id2;
        if (!outcome.found && m_orderCodeCheck &&
            m_workspace.tables().orderCodeStarts.contains(QStringView(codes).left(2))) {
            if (const auto result = m_orderCodeCheck->check(codes)) {
                fields.editId1 = result->orderCode1;
                fields.editId2 = result->orderCode2;
                fields.editId2Visible = !result->orderCode2.isEmpty();
                const SelectOutcome checked =
                    search.SelectProduct(result->partNo, false, false, fields, m_workspace.searchSettings());
                // The found flag of the online result replaces the one from the first search; its
                // effects are merged and the detail is forced to refresh.
                outcome.found = checked.found;
                effects.merge(checked.effects);
                effects.refreshDetail = true;
            }
        }
        // The first search's effects are merged after those of the online result, so both reach
        // applySearchEffects() in a single call.
        effects.merge(outcome.effects);
        applySearchEffects(effects, c);
        // Only the product shown stays selected, whatever was selected before.
        ProductList &rows = m_workspace.list();
        if (const int focused = rows.focusedId(); focused >= 0) {
            rows.selectOnly(focused);
        } else {
            rows.clearSelection();
        }
        afterSearch(c);
    });
    return outcome.found;
}

void Session::extensionValuesSaved(const QString &partNo, const std::array<std::optional<bool>, 9> &filters,
                                   const std::array<std::optional<QString>, 4> &information)
{
    changeListOptions([&] {
        ExtensionInputs &inputs = m_workspace.extensions();
        // Each filter that was not given leaves its membership unchanged; true adds the part
        // number and false removes it.
        for (std::size_t k = 0; k < filters.size(); ++k) {
            if (filters[k]) {
                QSet<QString> &members = inputs.filters[k].partNumbers;
                if (*filters[k]) {
                    members.insert(partNo);
                } else {
                    members.remove(partNo);
                }
            }
        }
        for (std::size_t k = 0; k < information.size(); ++k) {
            if (information[k]) {
                auto slot = inputs.information.find(partNo);
                // The first value saved for a part number creates its entry from the information
                // defaults, then sets only the values that were given.
                if (slot == inputs.information.end()) {
                    slot = inputs.information.insert(partNo, inputs.informationDefaults);
                }
                (*slot)[k] = *information[k];
            }
        }
        // The workspace is rebuilt inside changeListOptions(), so the list is rebuilt afterwards
        // and the shown product selected again.
        m_workspace.rebuild();
    });
}

ShopSites Session::shopSites() const
{
    const LanguageContext &language = m_workspace.language();
    const InstallationSettings &installation = m_workspace.installation();
    ShopSites sites;
    sites.shop.shopBase = installation.shopBase(language.pack);
    sites.shop.countryPath = language.countryPath;
    // Two forms of the same campaign parameter: campaignQ begins with '?' for an address without a
    // query, campaignA with '&' for appending to one.
    sites.shop.campaignQ = QStringLiteral("?fwacid=") + m_campaignId;
    sites.shop.campaignA = QStringLiteral("&fwacid=") + m_campaignId;
    sites.supportFileServer = installation.supportFileServerBase();
    sites.locale = language.locale;
    sites.spareLocale = language.spareLocale;
    sites.staffCadApplication = installation.staffCadApplication();
    sites.toolMarketPortal = installation.toolMarketPortal();
    sites.eplanDataPortal = installation.eplanDataPortal();
    return sites;
}

QString Session::productLink(ProductLink kind) const
{
    const ProductList &rows = list();
    const int id = rows.focusedId();
    // Returns an empty string when no row is focused, and also for a group heading, which has no
    // product.
    if (id < 0) {
        return {};
    }
    const ProductRecord r = rows.record(id);
    if (r.isGroupHeader) {
        return {};
    }
    const ShopSites sites = shopSites();
    ProductLinkInputs p;
    // The part number goes through the customer keys' vendorPartNo() mapping, so links use that
    // number rather than the row's own.
    p.partNo = m_workspace.extensions().customerKeys.vendorPartNo(r.partNo);
    p.marker = r.marker;
    p.typeCode = r.typeCode;
    p.fields = m_workspace.fields();
    p.idCodeToolListed = m_workspace.tables().idCodeToolPartNumbers.indexOf(r.partNo) >= 0;
    // Additional products bring their own pages (as the detail panel shows them).
    const DetailLinkRequests &own = m_detail.links;
    // Rows marked "A" (additional products) take several links from the row or the detail panel
    // instead of building them.
    const bool additional = r.marker == QLatin1String("A");
    p.rowLink = additional ? own.documentation : QString();
    p.manualOrderCodes = own.manualCarriesOrderCodes;
    switch (kind) {
    case ProductLink::Accessories:
        return accessoriesLink(p, sites);
    case ProductLink::Datasheet:
        return additional ? r.datasheetLink : datasheetLink(p, sites);
    case ProductLink::Documentation:
        return additional ? downloadsLink(p, sites) : documentationLink(p, sites);
    case ProductLink::UserManual:
        return additional ? r.symbolId : userManualLink(p, sites);
    case ProductLink::SpareParts:
        return sparePartsLink(p, sites);
    case ProductLink::Cad:
        return cadLink(p, sites);
    case ProductLink::Basket:
        return basketLink(p, sites);
    case ProductLink::ReliabilityDatasheet:
        // Empty unless the detail panel currently shows the reliability toolbar.
        return m_detail.reliabilityToolBarVisible ? reliabilityDatasheetLink(p.partNo, sites) : QString();
    case ProductLink::Downloads:
        return downloadsLink(p, sites);
    case ProductLink::StaffCad:
        return staffCadLink(p, sites);
    case ProductLink::ToolMarket:
        return toolMarketLink(p, sites);
    case ProductLink::Eplan:
        return additional ? QString() : eplanLink(p.partNo, sites);
    case ProductLink::Photo:
        return mediaLink(r.pictureId, MediaSize::View, !additional, sites);
    case ProductLink::Symbol:
        return mediaLink(r.symbolId, MediaSize::View, !additional, sites);
    case ProductLink::ProductPage: {
        WebSearchState state;
        state.hasFocusedRow = true;
        state.partNo = p.partNo;
        state.typeCode = r.typeCode;
        state.marker = r.marker;
        // Additional products: their picture link, else a support-portal search; phased-out ones
        // the support portal's downloads of the part number.
        state.rowLink = additional ? r.pictureId : QString();
        ProductLinkInputs portal = p;
        // The portal search ignores the row's own link, so it is cleared on a copy of the inputs.
        portal.rowLink.clear();
        state.onlineSearchLink = downloadsLink(portal, sites);
        state.fields = p.fields;
        state.matchcode = m_workspace.searchSettings().matchcode;
        state.xLengthPanelVisible = r.marker == QLatin1String("X");
        state.typeCodeLabel = m_detail.typeCodeLabel.isEmpty() ? r.typeCode : m_detail.typeCodeLabel;
        state.chosenThroughCustomerBox = m_customerKey >= 0;
        return partscope::webSearchLink(state, sites.shop);
    }
    }
    // Reached only for a value outside the listed kinds.
    return {};
}

QString Session::selectedProductsLink(bool compare) const
{
    QStringList partNumbers;
    for (const int id : list().selectedIds()) {
        // Group headings are skipped; when only headings are selected, the result is empty.
        if (!list().isGroupHeader(id)) {
            partNumbers.append(list().partNoOf(id));
        }
    }
    if (partNumbers.isEmpty()) {
        return {};
    }
    const ShopSites sites = shopSites();
    return compare ? compareLink(partNumbers, sites) : showSelectedLink(partNumbers, sites);
}

std::optional<CopySource> Session::copySource() const
{
    const int id = list().focusedId();
    if (id < 0) {
        return std::nullopt;
    }
    const ProductRecord r = list().record(id);
    if (r.isGroupHeader) {
        return std::nullopt;
    }
    CopySource c;
    // The detail panel's labels take precedence over the row's values while a product is shown and
    // the label is not empty.
    c.partNo = m_detail.hasProduct && !m_detail.partNoLabel.isEmpty() ? m_detail.partNoLabel : r.partNo;
    c.typeCode = m_detail.hasProduct && !m_detail.typeCodeLabel.isEmpty() ? m_detail.typeCodeLabel : r.typeCode;
    c.designation = r.designation;
    const SearchFields &f = m_workspace.fields();
    c.id1 = f.editId1;
    c.id2 = f.editId2;
    c.id2Shown = f.editId2Visible;
    // The detail's quantity text is used when the detail has one; otherwise the row's packing
    // unit.
    c.packingUnit = m_detail.quantityText.value_or(r.packingUnit);
    // An order ID is copied only while its label is visible in the detail panel.
    c.orderId = m_detail.orderIdLabelVisible ? m_detail.orderIdCaption.value_or(QString()) : QString();
    for (std::size_t k = 0; k < c.information.size(); ++k) {
        c.information[k] = r.addInfo[k];
    }
    return c;
}

std::optional<CompleteInformationInput> Session::copiedProduct() const
{
    const std::optional<CopySource> source = copySource();
    if (!source) {
        return std::nullopt;
    }
    // Reading the focused record here is covered by the check above: copySource() returned a
    // value, so a non-heading row is focused.
    const ProductRecord r = list().record(list().focusedId());
    const ShopSites sites = shopSites();
    CompleteInformationInput in;
    in.partNo = source->partNo;
    in.typeCode = source->typeCode;
    in.designation = source->designation;
    in.marker = r.marker;
    in.id1 = source->id1;
    in.id2 = source->id2;
    in.id2Shown = source->id2Shown;
    // The current length from the search fields is inserted into the row's type code.
    in.completedTypeCode = insertLength(r.typeCode, m_workspace.fields().editX);
    in.orderId = source->orderId;
    in.coreRange = r.rangeMark == QLatin1String("A");
    in.productPage = productLink(ProductLink::ProductPage);
    in.searchBase = sites.shop.shopBase + sites.shop.countryPath + QStringLiteral("/search?text=");
    in.campaignA = sites.shop.campaignA;
    in.iconBase = sites.supportFileServer + QStringLiteral("Public/PNEUMATIC/SOFTWARE_SERVICE/Pictures/icon/");
    // The condensed form needs both the otrs option and staff mode.
    in.condensed = m_settings.mainWindow.otrs && m_workspace.staffMode();
    return in;
}

std::optional<RichCopy> Session::linkSnippet(ProductLink kind) const
{
    const std::optional<CompleteInformationInput> product = copiedProduct();
    const QString link = productLink(kind);
    // No snippet is made without a copyable product or without a link for this kind.
    if (!product || link.isEmpty()) {
        return std::nullopt;
    }
    LinkSnippetInput in;
    // A datasheet snippet is the only kind made without the header.
    in.withHeader = kind != ProductLink::Datasheet;
    in.languageLine = text(TextId::LanguageCaption) + QStringLiteral(": ") + packs().title(language().pack);
    in.title = linkTitle(kind);
    in.link = link;
    return partscope::linkSnippet(*product, in);
}

QString Session::webSearchLink() const
{
    const int id = list().focusedId();
    if (id >= 0) {
        // With a focused row this is the product page, whatever the online-search label says.
        return productLink(ProductLink::ProductPage);
    }
    // Without a product: the online-search label's target for what was typed.
    const DetailLinkRequests &links = m_detail.links;
    ProductLinkInputs p;
    p.fields = m_workspace.fields();
    switch (links.onlineSearch) {
    case OnlineSearchTarget::RowLink:
        return links.onlineSearchArgument;
    case OnlineSearchTarget::SupportPortalDownloads:
        // Marker "O" builds the support portal's downloads for the given argument as part number.
        p.marker = QStringLiteral("O");
        p.partNo = links.onlineSearchArgument;
        return downloadsLink(p, shopSites());
    case OnlineSearchTarget::SupportPortalSearch:
    case OnlineSearchTarget::Unchanged:
        break;
    }
    p.marker = QStringLiteral("A"); // the portal's search of the typed text
    if (links.onlineSearch == OnlineSearchTarget::SupportPortalSearch) {
        p.fields.editId1 = links.onlineSearchArgument;
    }
    // With nothing typed (after trimming) there is no search address.
    return p.fields.editId1.trimmed().isEmpty() ? QString() : downloadsLink(p, shopSites());
}

std::optional<RichCopy> Session::webSearchSnippet() const
{
    const QString link = webSearchLink();
    if (link.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<CompleteInformationInput> product = copiedProduct();
    LinkSnippetInput in;
    // Without a product the snippet has no header, and the product part is built from empty
    // inputs.
    in.withHeader = product.has_value();
    in.languageLine = text(TextId::LanguageCaption) + QStringLiteral(": ") + packs().title(language().pack);
    // The button's hint can span several lines; the title is made into a single line.
    in.title = QString(m_detail.searchButtonHint).replace(QLatin1Char('\n'), QLatin1Char(' '));
    in.link = link;
    return partscope::linkSnippet(product.value_or(CompleteInformationInput{}), in);
}

QString Session::linkTitle(ProductLink kind) const
{
    switch (kind) {
    case ProductLink::Accessories:
        return text(TextId::Accessories);
    case ProductLink::Datasheet:
        return text(TextId::Datasheet);
    case ProductLink::Documentation:
        return text(TextId::Documentation);
    case ProductLink::UserManual:
        return text(TextId::OperatingInstructions);
    case ProductLink::SpareParts:
        return text(TextId::SpareParts);
    case ProductLink::Cad:
    case ProductLink::StaffCad:
        return text(TextId::Cad);
    case ProductLink::Basket:
        return text(TextId::AddToOnlineBasket);
    case ProductLink::ReliabilityDatasheet:
        return text(TextId::ReliabilityDatasheet);
    case ProductLink::Eplan:
        return QStringLiteral("EPLAN Data Portal");
    case ProductLink::ProductPage:
    case ProductLink::Downloads:
    case ProductLink::ToolMarket:
    case ProductLink::Photo:
    case ProductLink::Symbol:
        break;
    }
    // Kinds without their own caption get the product's designation and type code, or an empty
    // title when no product is shown.
    const std::optional<CopySource> source = copySource();
    return source ? source->designation + QLatin1Char(' ') + source->typeCode : QString();
}

std::optional<RichCopy> Session::completeInformationCopy(const std::optional<ProductTableColumns> &options) const
{
    std::optional<CompleteInformationInput> product = copiedProduct();
    if (!product) {
        return std::nullopt;
    }
    // Without the copy dialog's choices (the copy button) everything the product has.
    ProductTableColumns all;
    // Copying without the dialog's choices turns on every column and link.
    all.picture = all.symbol = all.partNo = all.packingUnit = true;
    all.information.fill(true);
    all.links.fill(true);
    const ProductTableColumns &on = options ? *options : all;
    // copySource() cannot be empty here, because copiedProduct() above returned a product.
    const std::optional<CopySource> source = copySource();
    const ProductRecord r = list().record(list().focusedId());
    const ShopSites sites = shopSites();
    CompleteInformationInput &in = *product;
    // Only catalogue rows (neither "A" nor "O") get pictures, symbols and the link block.
    const bool catalogueRow = r.marker != QLatin1String("A") && r.marker != QLatin1String("O");
    in.photoUrl = catalogueRow && on.picture ? mediaLink(r.pictureId, MediaSize::View, true, sites) : QString();
    in.symbolUrl = catalogueRow && on.symbol ? mediaLink(r.symbolId, MediaSize::View, true, sites) : QString();
    if (on.partNo) {
        in.tableLines.push_back({text(TextId::PartNo), source->partNo});
    }
    if (on.packingUnit) {
        in.tableLines.push_back({text(TextId::PackingUnit), source->packingUnit});
    }
    // Information whose file keeps it off the clipboard stays in the program.
    const ExtensionInputs &ext = m_workspace.extensions();
    for (std::size_t k = 0; k < ext.informationColumns.size(); ++k) {
        const InformationColumnInput &column = ext.informationColumns[k];
        if (on.information[k] && column.loaded && column.clipboard && !source->information[k].isEmpty()) {
            in.tableLines.push_back({column.title, source->information[k]});
        }
    }
    // A customer key line is added only when the remembered index still points into the loaded
    // keys.
    if (m_customerKey >= 0 && std::size_t(m_customerKey) < ext.customerKeys.keys.size()) {
        in.tableLines.push_back(
            {ext.customerKeys.description, ext.customerKeys.keys[std::size_t(m_customerKey)].customerNumber});
    }
    if (catalogueRow) {
        const auto link = [&](TableLink column, const QString &title, const QString &address, const char *icon) {
            if (on.link(column)) {
                in.links.push_back({title, address, QLatin1String(icon)});
            }
        };
        link(TableLink::Documentation, text(TextId::Documentation), productLink(ProductLink::Documentation),
             "icon_doc.gif");
        link(TableLink::UserManual, text(TextId::OperatingInstructions), productLink(ProductLink::UserManual),
             "icon_catalog.gif");
        link(TableLink::Datasheet, text(TextId::Datasheet), productLink(ProductLink::Datasheet), "icon_file.gif");
        link(TableLink::ReliabilityDatasheet, text(TextId::ReliabilityDatasheet),
             productLink(ProductLink::ReliabilityDatasheet), "icon_options.gif");
        link(TableLink::Eplan, QStringLiteral("EPLAN Data Portal"), eplanLink(r.partNo, sites),
             "icon_link_external.gif");
        link(TableLink::Accessories, text(TextId::Accessories), productLink(ProductLink::Accessories),
             "icon_accessories.gif");
        link(TableLink::Cad, text(TextId::Cad) + QStringLiteral("/Eplan"), productLink(ProductLink::Cad),
             "icon_cad.gif");
        link(TableLink::SpareParts, text(TextId::SpareParts), productLink(ProductLink::SpareParts), "icon_tool.gif");
        // The basket link is left empty unless the detail panel offers the basket action.
        link(TableLink::AddToBasket, text(TextId::AddToOnlineBasket),
             m_detail.actions.basket ? productLink(ProductLink::Basket) : QString(), "icon_cart.gif");
    }
    return completeInformation(in);
}

namespace {

// A checking tool installed on Windows names its program under its registry key; elsewhere the
// menu offers the download page.
QString registeredProgram(const QString &key)
{
#ifdef Q_OS_WIN
    // The current user's registry hive is asked before the machine-wide one; the first path that
    // names an existing file is used.
    for (const char *root : {"HKEY_CURRENT_USER\\", "HKEY_LOCAL_MACHINE\\"}) {
        const QSettings registry(QLatin1String(root) + key, QSettings::NativeFormat);
        const QString program = registry.value(QStringLiteral("Bin")).toString();
        if (!program.isEmpty() && QFileInfo(program).isFile()) {
            return program;
        }
    }
#else
    Q_UNUSED(key)
#endif
    return {};
}

} // namespace

const Session::Archives &Session::archivesOfLanguage()
{
    const LanguageContext &l = language();
    // Both archives are reopened when the language's archive code changed. They are also tried
    // again on each call while neither could be opened, so an archive added later is found.
    if (m_archives.archiveCode != l.archiveCode || (!m_archives.datasheets && !m_archives.catalogue)) {
        const QDir folder(m_programFolder);
        const QString password = m_workspace.installation().archivePassword();
        m_archives.archiveCode = l.archiveCode;
        // Without a program folder there is nothing to open; both stay null, and callers then go
        // on to online links.
        m_archives.datasheets = m_programFolder.isEmpty()
                                    ? nullptr
                                    : DocumentArchive::open(folder.filePath(QStringLiteral("Datasheets.") +
                                                                            l.archiveCode + QStringLiteral(".DAT")),
                                                            password);
        m_archives.catalogue =
            m_programFolder.isEmpty()
                ? nullptr
                : DocumentArchive::open(
                      folder.filePath(QStringLiteral("Catalog.") + l.catalogueArchiveCode + QStringLiteral(".CAT")),
                      password);
    }
    return m_archives;
}

// Where documents taken from the archives or made by services are written for the PDF reader: the
// user's own cache, which nobody else can prepare or swap files in.
QString Session::documentFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/documents");
}

void Session::loadPictureArchive()
{
    // The archive is requested at most once per session, since the flag is set before the worker
    // starts, even if syncing or opening later fails.
    if (m_pictureArchiveRequested || m_programFolder.isEmpty()) {
        return;
    }
    m_pictureArchiveRequested = true;
    const QString source = QDir(m_programFolder).filePath(QStringLiteral("Pictures.PIC"));
    const QString copy = pictureArchiveCopyPath();
    const QString password = m_workspace.installation().archivePassword();
    // Runs on a worker; everything it needs is captured by value, and the archive's lists are read
    // there as well, so the session's thread does not do that work.
    m_workers.start([this, source, copy, password] {
        std::shared_ptr<DocumentArchive> archive;
        // The program folder's archive is synced to the user's own copy first; only that copy is
        // opened.
        if (syncPictureArchive(source, copy)) {
            archive = DocumentArchive::open(copy, password);
            if (archive) {
                archive->readListsNow();
            }
        }
        // Delivered to the session's thread; dropped with the event if the session is gone.
        QMetaObject::invokeMethod(
            this,
            [this, archive] {
                // The checked flag is set whether or not the archive opened; picturesReady is sent
                // only when it opened, and pictureArchiveChecked reports either outcome.
                m_pictureArchiveChecked = true;
                if (archive) {
                    m_pictureArchive = archive;
                    Q_EMIT picturesReady();
                }
                Q_EMIT pictureArchiveChecked(archive != nullptr);
            },
            Qt::QueuedConnection);
    });
}

QString Session::clientAgent() const
{
    const QString version = QStringLiteral(PARTSCOPE_VERSION);
    // The last two characters of the version are dropped. For example, a version string of 7
    // characters contributes its first 5; one shorter than 2 contributes nothing.
    return QStringLiteral("Partscope") + version.left(std::max<qsizetype>(0, version.size() - 2)) + QLatin1Char('[') +
           m_systemLanguage + QStringLiteral("];") + m_settings.mainWindow.guid;
}

QString Session::pictureCacheFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/PictureCache");
}

std::optional<ProductRecord> Session::shownCatalogueProduct() const
{
    const int id = list().focusedId();
    // No product for no focus or a group heading; additional ("A") and phased-out ("O") rows are
    // excluded just below.
    if (id < 0 || list().isGroupHeader(id)) {
        return std::nullopt;
    }
    ProductRecord r = list().record(id);
    if (r.marker == QLatin1String("A") || r.marker == QLatin1String("O")) {
        return std::nullopt;
    }
    return r;
}

QString Session::webPictureUrl(PictureKind kind) const
{
    const std::optional<ProductRecord> shown = shownCatalogueProduct();
    if (!shown) {
        return {};
    }
    const ProductRecord &r = *shown;
    const ShopSites sites = shopSites();
    switch (kind) {
    case PictureKind::Photo:
        return mediaLink(r.pictureId, MediaSize::List, true, sites);
    case PictureKind::SmallSymbol:
        return mediaLink(r.symbolId, MediaSize::Drawing, true, sites);
    case PictureKind::Symbol:
        return mediaLink(r.symbolId, MediaSize::View, true, sites);
    case PictureKind::Thumbnail:
        // Thumbnails are offered only from the archive, so there is no web address for them.
        break; // thumbnails come from the archive only
    }
    return {};
}

std::optional<QByteArray> Session::archivePicture(PictureKind kind, const QString &partNo) const
{
    // Empty until the picture archive has been loaded.
    return m_pictureArchive ? m_pictureArchive->picture(kind, partNo) : std::nullopt;
}

// Additional products bring their pictures in the extension folder, not in the maker's archive.
QString Session::shownArchivePartNo() const
{
    const int id = list().focusedId();
    if (!m_pictureArchive || id < 0 || list().isGroupHeader(id)) {
        return {};
    }
    const ProductRecord r = list().record(id);
    // Unlike shownCatalogueProduct(), only "A" rows are excluded here; phased-out rows still look
    // up their pictures in the archive.
    return r.marker == QLatin1String("A") ? QString() : r.partNo;
}

std::optional<QByteArray> Session::productPicture(PictureKind kind)
{
    const QString partNo = shownArchivePartNo();
    // Dereferencing is covered by the check above: a non-empty part number means the archive is
    // loaded.
    return partNo.isEmpty() ? std::nullopt : m_pictureArchive->picture(kind, partNo);
}

bool Session::hasProductPicture(PictureKind kind) const
{
    const QString partNo = shownArchivePartNo();
    return !partNo.isEmpty() && m_pictureArchive->hasPicture(kind, partNo);
}

QString Session::localDatasheet()
{
    const std::optional<ProductRecord> shown = shownCatalogueProduct();
    const Archives &archives = archivesOfLanguage();
    if (!shown || !archives.datasheets) {
        return {};
    }
    // The archive stores each datasheet under its part number plus ".pdf"; the extracted file gets
    // a name that also carries the archive code.
    const QString entry = shown->partNo + QStringLiteral(".pdf");
    return extractDocument(*archives.datasheets, entry, datasheetFileName(entry, language().archiveCode),
                           documentFolder());
}

Session::LocalDocuments Session::localCatalogueDocuments()
{
    LocalDocuments result;
    // Additional and phased-out products have their own pages.
    const std::optional<ProductRecord> shown = shownCatalogueProduct();
    if (!shown) {
        return result;
    }
    const Archives &archives = archivesOfLanguage();
    // Reported separately so that callers can tell "no catalogue archive" from "archive without
    // this product".
    result.archivePresent = archives.catalogue != nullptr;
    if (!archives.catalogue) {
        return result;
    }
    for (const QString &name : archives.catalogue->catalogueDocuments(shown->partNo)) {
        const QString entry = name + QStringLiteral(".pdf");
        const QString path = extractDocument(*archives.catalogue, entry, entry, documentFolder());
        // Documents that fail to extract are left out; the others are still returned.
        if (!path.isEmpty()) {
            result.files.append(path);
        }
    }
    return result;
}

AccessoryOf Session::shownProductIsAccessoryOf() const
{
    const int id = list().focusedId();
    if (id < 0 || list().isGroupHeader(id)) {
        return {};
    }
    // Empty for no focus or a heading; otherwise the products that list the shown part number as
    // an accessory.
    return productsWithAccessory(m_workspace.tables(), list(), list().partNoOf(id));
}

WindowGeometry Session::windowGeometry(SecondaryWindow window) const
{
    // Without a store, windows get a default-constructed geometry.
    return m_store ? readWindowGeometry(*m_store, window, m_settingsContext) : WindowGeometry{};
}

void Session::saveWindowGeometry(SecondaryWindow window, const WindowGeometry &geometry)
{
    // Ignored without a store and before activation has completed, so a failed start never
    // overwrites stored positions.
    if (m_store && m_startupCompleted) {
        writeWindowGeometry(*m_store, window, geometry);
    }
}

void Session::expandAccessories()
{
    // Asked before the rows change: the answer is waited for.
    const std::optional<ProductList::ChildGroup> spareParts = sparePartsOfShown();
    run([&](Changes &c) {
        ProductList &rows = m_workspace.list();
        const int id = rows.focusedId();
        if (id < 0 || rows.isGroupHeader(id)) {
            return;
        }
        const AccessoryExpansion expansion = partscope::expandAccessories(
            m_workspace.tables(), rows, rows.record(id).accessoryLinks, language().nodeLanguage);
        std::vector<ProductList::ChildGroup> groups;
        // The spare-parts group, when there is one, comes before every accessory group.
        if (spareParts) {
            groups.push_back(*spareParts);
        }
        for (const AccessoryGroup &group : expansion.groups) {
            groups.push_back({group.heading(), group.ids, {}});
        }
        // The focused row gets the groups as children; c.focus is raised because the positions of
        // the rows change.
        rows.expand(id, groups);
        c.rows = true;
        c.focus = true; // the rows were laid out anew: the product stays the one shown
    });
}

QString Session::newProductsPage() const
{
    return newProductsLink(text(TextId::NewProducts), QStringLiteral(PARTSCOPE_VERSION), shopSites());
}

Session::DocumentOpening Session::documentOpening(ProductLink kind)
{
    // Each kind tries its local source first and returns early on success; anything not found
    // locally falls through to the online link.
    DocumentOpening opening;
    if (kind == ProductLink::Datasheet) {
        if (const QString file = localDatasheet(); !file.isEmpty()) {
            opening.files.append(file);
            return opening;
        }
    }
    if (kind == ProductLink::Documentation) {
        const LocalDocuments local = localCatalogueDocuments();
        if (!local.files.isEmpty()) {
            opening.files = local.files;
            return opening;
        }
        // The catalogue archive exists but holds nothing for this product; the caller still gets
        // the online link below.
        opening.notInArchive = local.archivePresent;
    }
    if (kind == ProductLink::UserManual) {
        if (const std::optional<ProductRecord> shown = shownCatalogueProduct()) {
            opening.instructions = instructionsArchive().index.documentsOf(shown->partNo);
            if (!opening.instructions.isEmpty()) {
                return opening;
            }
        }
    }
    opening.link = productLink(kind);
    return opening;
}

const Session::Instructions &Session::instructionsArchive()
{
    // The archive is opened at most once: the flag is set before opening, so a failed open is not
    // retried.
    if (m_instructions.opened || m_programFolder.isEmpty()) {
        return m_instructions;
    }
    m_instructions.opened = true;
    const QString path = QDir(m_programFolder).filePath(QStringLiteral("OperatingInstructions.CAT"));
    std::unique_ptr<DocumentArchive> archive =
        DocumentArchive::open(path, m_workspace.installation().archivePassword());
    if (!archive) {
        return m_instructions;
    }
    // Both index files are read from the archive; the list of files is required, while the
    // document ids may be missing and then count as empty.
    const std::optional<QByteArray> files = archive->entry(QStringLiteral("OPINSTRFILES.TXT"));
    if (!files) {
        return m_instructions; // without its list of documents the archive is of no use
    }
    m_instructions.index =
        InstructionIndex(archive->entry(QStringLiteral("OPINSTRDOCIDS.TXT")).value_or(QByteArray()), *files);
    // The date comes from the archive's own version entry when it has one, else from the file's
    // modification date.
    m_instructions.date = archive->contains(QStringLiteral("Version.txt")) ? archive->versionDate()
                                                                           : QFileInfo(path).lastModified().date();
    // The archive is stored only after every check passed, so any early return above leaves
    // archive null, which callers test.
    m_instructions.archive = std::move(archive);
    return m_instructions;
}

QString Session::extractInstruction(const InstructionDocument &document)
{
    const Instructions &instructions = instructionsArchive();
    if (!instructions.archive) {
        return {};
    }
    return extractDocument(*instructions.archive, document.entry, document.entry, documentFolder());
}

QString Session::instructionLanguage() const
{
    // The pack's locale ("de-at_at", "zh-tw_tw") names the language first; the archive has one
    // Chinese.
    const QString code = language().locale.left(2).toLower();
    // Only the first two letters count, lower-cased. For example, "de-at_at" gives "de", and
    // "zh-tw_tw" gives "zh", which becomes "zh-CN".
    return code == QLatin1String("zh") ? QStringLiteral("zh-CN") : code;
}

Session::ArchiveVersion Session::archiveVersion(ArchiveKind kind)
{
    switch (kind) {
    case ArchiveKind::Pictures:
        if (m_pictureArchive) {
            return {true, m_pictureArchive->versionDate()};
        }
        // An archive that is not loaded is reported as not present with a default date.
        return {};
    case ArchiveKind::Datasheets:
        // Asking for the version may open the language's archives for the first time.
        if (const Archives &a = archivesOfLanguage(); a.datasheets) {
            return {true, a.datasheets->versionDate()};
        }
        return {};
    case ArchiveKind::Catalogue:
        if (const Archives &a = archivesOfLanguage(); a.catalogue) {
            return {true, a.catalogue->versionDate()};
        }
        return {};
    case ArchiveKind::OperatingInstructions:
        if (const Instructions &i = instructionsArchive(); i.archive) {
            return {true, i.date};
        }
        return {};
    }
    return {};
}

QString Session::versionMenuCaption(ArchiveKind kind)
{
    return partscope::versionMenuCaption(text(TextId::CheckForNewVersionNow), archiveVersion(kind).date,
                                         QLocale::system());
}

VersionCheckInput Session::versionCheckInput(ArchiveKind kind)
{
    const LanguageContext &l = language();
    VersionCheckInput in;
    in.folderUrl = archiveFolderUrl(kind, shopSites().supportFileServer);
    switch (kind) {
    case ArchiveKind::Pictures:
        in.fileName = QStringLiteral("Pictures.PIC");
        break;
    case ArchiveKind::Datasheets:
        // These names match the files that archivesOfLanguage() and instructionsArchive() open, so
        // local and online versions are compared for the same file.
        in.fileName = QStringLiteral("Datasheets.") + l.archiveCode + QStringLiteral(".DAT");
        break;
    case ArchiveKind::Catalogue:
        in.fileName = QStringLiteral("Catalog.") + l.catalogueArchiveCode + QStringLiteral(".CAT");
        break;
    case ArchiveKind::OperatingInstructions:
        in.fileName = QStringLiteral("OperatingInstructions.CAT");
        break;
    }
    const ArchiveVersion version = archiveVersion(kind);
    in.present = version.present;
    in.localDate = version.date;
    // The folder is absolute, ends with a separator and uses the platform's separators.
    in.programFolder = QDir::toNativeSeparators(QDir(m_programFolder).absolutePath() + QLatin1Char('/'));
    in.analytics = shopSites().shop.campaignQ;
    return in;
}

VersionCheckTexts Session::versionCheckTexts() const
{
    return {text(TextId::LatestVersion),   text(TextId::NewVersionForDownload), text(TextId::NewVersionAvailable),
            text(TextId::YourVersionDate), text(TextId::OnlineVersionDate),     text(TextId::PleaseDownload),
            text(TextId::AndCopyTo)};
}

QUrl Session::pictureArchiveDownloadUrl() const
{
    return QUrl(shopSites().supportFileServer + QStringLiteral("Partscope/Pictures.PIC"));
}

QString Session::pictureArchiveCopyPath() const
{
    // The user's own copy that loadPictureArchive() syncs and opens, not the file in the program
    // folder.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Pictures.PIC");
}

std::vector<EngineeringTool> Session::engineeringToolsMenu() const
{
    const InstallationSettings &installation = m_workspace.installation();
    EngineeringToolSites tools;
    tools.energySaving = installation.energySavingServices(language().pack);
    tools.maintenancePortal = installation.maintenancePortal();
    tools.staffLookupPortal = installation.staffProductLookupPortal();
    // Each tool's program path is empty when the tool is not registered, and always empty off
    // Windows.
    tools.valveCheckingTool = registeredProgram(QStringLiteral("Software\\Varnok\\TVL-Check"));
    tools.processValveTool = registeredProgram(QStringLiteral("Software\\Varnok\\ProcessValveAutomation"));
    return engineeringTools(shopSites(), tools, m_workspace.staffMode());
}

QString Session::handOffSubject(const QString &prefix) const
{
    const std::optional<CopySource> source = copySource();
    HandOffSubjectInput in;
    in.prefix = prefix;
    if (source) {
        in.designation = source->designation;
        in.typeCode = source->typeCode;
        in.partNo = source->partNo;
        in.condensed = m_settings.mainWindow.otrs && m_workspace.staffMode();
        const ExtensionInputs &ext = m_workspace.extensions();
        for (std::size_t k = 0; k < in.information.size(); ++k) {
            const InformationColumnInput &column = ext.informationColumns[k];
            // Each information value carries whether its column may leave the program (loaded and
            // allowed on the clipboard).
            in.information[k] = {source->information[k], column.loaded && column.clipboard};
        }
    } else {
        // Without a shown product, the subject is built from the prefix alone.
        in.withProduct = false;
    }
    return partscope::handOffSubject(in);
}

int Session::selectedProductCount() const
{
    const ProductList &rows = list();
    const std::vector<int> ids = rows.selectedIds();
    // Group headings are not counted.
    return static_cast<int>(std::count_if(ids.begin(), ids.end(), [&](int id) { return !rows.isGroupHeader(id); }));
}

TextCopyResult Session::selectionCopyText() const
{
    // Zero or one selected product copies the focused product's single line; without a product the
    // result is empty.
    if (selectedProductCount() <= 1) {
        const std::optional<CopySource> source = copySource();
        return source ? copyText(TextCopy::PartNoTypeDesignation, *source) : TextCopyResult{};
    }
    const ProductList &rows = list();
    QStringList lines;
    for (const int id : rows.selectedIds()) {
        if (!rows.isGroupHeader(id)) {
            lines.append(rows.partNoOf(id) + QLatin1Char('\t') + rows.typeCodeOf(id) + QLatin1Char('\t') +
                         rows.designationOf(id));
        }
    }
    // Several products give one tab-separated line each, joined by CRLF; the second member marks
    // the text as a multi-line copy.
    return {lines.join(QStringLiteral("\r\n")), true};
}

RichCopy Session::productTableCopy(const ProductTableColumns &columns) const
{
    const ProductList &rows = list();
    const ShopSites sites = shopSites();
    const int pack = language().pack;
    const ExtensionInputs &ext = m_workspace.extensions();
    const ListPresentationContext presentation = ListPresentationContext::fromInputs(ext);
    ProductTableInput in;
    in.columns = columns;
    in.iconBase = sites.supportFileServer + QStringLiteral("Public/PNEUMATIC/SOFTWARE_SERVICE/Pictures/icon/");
    for (std::size_t k = 0; k < in.information.size(); ++k) {
        const InformationColumnInput &column = ext.informationColumns[k];
        in.information[k] = {column.title, column.loaded, !column.clipboard, column.emptyText};
    }
    const auto captions = columnCaptions(packs(), pack, presentation);
    ProductTableCaptions &c = in.captions;
    c.photo = text(TextId::Photo);
    c.symbol = text(TextId::Symbol);
    c.partNo = captions[std::size_t(columnIndex(ListColumn::PartNo))];
    c.type = captions[std::size_t(columnIndex(ListColumn::Type))];
    c.description = captions[std::size_t(columnIndex(ListColumn::Designation))];
    c.packingUnit = captions[std::size_t(columnIndex(ListColumn::PackingUnit))];
    c.links = text(TextId::Links);
    const ColourLegend legend = colourLegend(packs(), pack, language().locale, presentation, rows.outdatedShown());
    for (const LegendLabel &label : legend.listLabels) {
        switch (label.entry) {
        case LegendEntry::Stopwatch:
            c.coreRange = label.text;
            break;
        case LegendEntry::Outdated:
            c.outdated = label.text;
            break;
        case LegendEntry::Configurable:
            c.configurable = label.text;
            break;
        case LegendEntry::XLength:
            c.strokeLength = label.text;
            break;
        case LegendEntry::AdditionalGroup:
            // Only groups 1 to 8 have a slot; group g fills index g - 1, and its colour becomes an
            // upper-case colour name.
            if (label.group >= 1 && label.group <= 8) {
                c.categoryNames[std::size_t(label.group - 1)] = label.text;
                c.categoryColours[std::size_t(label.group - 1)] =
                    fromWindowsColour(label.background.value_or(label.markColour)).name().toUpper();
            }
            break;
        default:
            break;
        }
    }
    using Builder = QString (*)(const ProductLinkInputs &, const ShopSites &);
    // The same builder is applied to every catalogue row; the reliability and plugin links are
    // handled separately below.
    const std::array<std::pair<TableLink, Builder>, 7> builders = {{
        {TableLink::Documentation, documentationLink},
        {TableLink::UserManual, userManualLink},
        {TableLink::Datasheet, datasheetLink},
        {TableLink::Accessories, accessoriesLink},
        {TableLink::Cad, cadLink},
        {TableLink::SpareParts, sparePartsLink},
        {TableLink::AddToBasket, basketLink},
    }};
    const DetailLists lists = DetailLists::of(m_workspace.tables());
    for (const int id : rows.selectedIds()) {
        const ProductRecord r = rows.record(id);
        const bool additional = r.marker == QLatin1String("A");
        // Additional products of a file enciphered for someone stay out of what leaves the program.
        if (r.isGroupHeader || (additional && ext.additionalProducts.restricted)) {
            continue;
        }
        ProductTableRow row;
        row.partNo = r.partNo;
        row.type = r.typeCode;
        row.description = r.designation;
        row.packingUnit = r.packingUnit;
        row.marker = r.marker;
        row.outdated = r.marker == QLatin1String("O");
        const int group = ListPresentationContext::additionalGroupOf(r);
        // Additional products in groups 1 to 8 get a category number. For example, group 1 gives
        // 9000 and group 8 gives 9007; other rows get 0.
        row.additionalCategory = additional && group >= 1 && group <= 8 ? 8999 + group : 0;
        row.coreRange = r.rangeMark == QLatin1String("A");
        const bool catalogueRow = !additional && !row.outdated;
        row.photoUrl = catalogueRow ? mediaLink(r.pictureId, MediaSize::View, true, sites) : QString();
        row.symbolUrl = catalogueRow ? mediaLink(r.symbolId, MediaSize::View, true, sites) : QString();
        // Additional rows link to their picture id; other rows link to the shop's search for the
        // path-encoded part number, with the campaign appended.
        row.link = additional ? r.pictureId
                              : sites.shop.shopBase + sites.shop.countryPath + QStringLiteral("/search?text=") +
                                    PathEncode(r.partNo) + sites.shop.campaignA;
        for (std::size_t k = 0; k < row.information.size(); ++k) {
            row.information[k] = r.addInfo[k];
        }
        if (catalogueRow) {
            ProductLinkInputs p;
            p.partNo = r.partNo;
            p.marker = r.marker;
            p.typeCode = r.typeCode;
            p.fields.editId1 = r.typeCode;
            for (const auto &[column, build] : builders) {
                row.links[std::size_t(column)] = build(p, sites);
            }
            // The reliability link appears only when the table lists the part number.
            const bool reliability = lists.reliabilityDatasheets && lists.reliabilityDatasheets->indexOf(r.partNo) >= 0;
            row.links[std::size_t(TableLink::ReliabilityDatasheet)] =
                reliability ? reliabilityDatasheetLink(r.partNo, sites) : QString();
            row.links[std::size_t(TableLink::Eplan)] = eplanLink(r.partNo, sites);
        }
        in.rows.push_back(std::move(row));
    }
    return productTable(in);
}

// ---- List

void Session::clickList(std::span<const int> selectedIds, int focusedId)
{
    run([&](Changes &c) {
        ProductList &rows = m_workspace.list();
        // The previous focus is read before the selection is replaced, so a move of the focus can
        // be detected.
        const int previousFocus = rows.focusedId();
        // The list's selection and focused row are the core's, whatever the click decides.
        rows.select(selectedIds, focusedId);
        // The ignore-next-click flag lasts until the focus moves.
        if (focusedId != previousFocus) {
            m_ignoreNextClick = false;
        }
        ListClickState state;
        state.selectedRows = static_cast<int>(selectedIds.size());
        state.focusedIsGroupHeading = focusedId >= 0 && rows.isGroupHeader(focusedId);
        state.ignoreNextClick = m_ignoreNextClick;
        state.firstClickSinceStart = !m_clickedSinceStart;
        const ListClickDecision decision = decideListClick(state);
        // The decision sets the flag for the next click.
        m_ignoreNextClick = decision.ignoreNextClick;
        switch (decision.action) {
        case ListClickAction::Ignore:
            break;
        case ListClickAction::ShowRow:
            if (focusedId >= 0) {
                showRow(focusedId, decision.clearSearchFields, focusedId != previousFocus, c);
                // Set only when a row was really shown, so ignored clicks still count as "before
                // the first click".
                m_clickedSinceStart = true;
            }
            break;
        case ListClickAction::ShowMultiSelection: {
            std::vector<int> ids(selectedIds.begin(), selectedIds.end());
            // The panel lists the selected rows in their on-screen order, not in the order the
            // view reported them.
            std::sort(ids.begin(), ids.end(),
                      [&rows](int a, int b) { return rows.displayPosition(a) < rows.displayPosition(b); });
            MultiSelectionPanel panel = multiSelectionPanel(
                rows, ids, ListPresentationContext::fromInputs(m_workspace.extensions()),
                text(TextId::ProductsSelected), AppTexts::languageOfPack(m_workspace.language().pack));
            // One gesture reaches here more than once (focus and selection change separately).
            if (!m_multiSelection || *m_multiSelection != panel) {
                m_multiSelection = panel;
                c.multiSelection = std::move(panel);
            }
            break;
        }
        }
    });
}

// Builds the search fields the row would show and takes them over only when they differ, the focus
// moved or a multi-selection panel was showing. Each of these cases also flags the detail.
void Session::showRow(int id, bool clearFields, bool focusMoved, Changes &c)
{
    SearchFields &fields = m_workspace.fields();
    SearchFields shown = fields;
    if (clearFields) {
        shown.editId1.clear();
        shown.editId2.clear();
        shown.editX.clear();
    }
    // The row's type code goes into the first search field ("type | second" into both).
    const SearchFieldTexts texts = searchFieldsForRow(list().typeCodeOf(id));
    // The row's texts replace the first two fields and the length is emptied.
    shown.editId1 = texts.id1;
    shown.editId2 = texts.id2;
    shown.editX.clear();
    // One gesture reaches here more than once; the panel refreshes when something is new.
    if (focusMoved || m_multiSelection || shown.editId1 != fields.editId1 || shown.editId2 != fields.editId2 ||
        shown.editX != fields.editX) {
        fields = shown;
        c.detail = true;
    }
}

void Session::sortList(int column, bool ascending)
{
    run([&](Changes &c) {
        // Sorting keeps the same rows; only their order and the focus are re-sent.
        m_workspace.list().sortBy(column, ascending);
        c.rows = true;
        c.focus = true;
    });
}

// ---- Tree

TreeSelection Session::selectTreeNode(int nodeId)
{
    TreeSelection selection;
    run([&](Changes &c) {
        // The workspace applies the node's selection first; the session then records the node and
        // moves the focus.
        selection = m_workspace.selectTreeNode(nodeId);
        applyTreeSelection(selection, nodeId, c);
        focusAfterTreeSelection(selection, false, c);
    });
    return selection;
}

void Session::focusAfterTreeSelection(const TreeSelection &selection, bool writeTypeCode, Changes &c)
{
    // The focused row stays when it is still shown; else the first row shown takes the focus.
    ProductList &rows = m_workspace.list();
    // A focus that a tree or filter change hides moves to the first visible row; with no visible
    // row both selection and focus are cleared.
    if (rows.focusedId() < 0 || !rows.isVisible(rows.focusedId())) {
        if (selection.firstVisibleId >= 0) {
            rows.selectOnly(selection.firstVisibleId);
        } else {
            rows.clearSelection();
            rows.clearFocus();
        }
    } else {
        // A focus that is still visible stays, and becomes the only selected row.
        rows.selectOnly(rows.focusedId());
    }
    // Filter buttons pass true so the new row's type code is written into the search fields; tree
    // selection passes false.
    if (writeTypeCode && rows.focusedId() >= 0) {
        SearchFields &fields = m_workspace.fields();
        const SearchFieldTexts texts = searchFieldsForRow(rows.typeCodeOf(rows.focusedId()));
        fields.editId1 = texts.id1;
        fields.editId2 = texts.id2;
        fields.editX.clear();
    }
    c.focus = true;
    c.detail = true;
}

void Session::applyTreeSelection(const TreeSelection &selection, int nodeId, Changes &c)
{
    // A node id the tree does not contain is recorded as no node.
    m_treeNode.nodeId = tree().indexOfNode(nodeId) >= 0 ? nodeId : TreeNodeId::None;
    m_treeNode.webPageButtonShown = selection.webPageButtonShown;
    m_treeNode.webPageHint =
        treeNodeWebHint(text(TextId::SearchPlaceholder), text(TextId::OnlineShop), selection.nodeName);
    c.treeNode = true;
    c.rows = true;
    setVisibleRows(selection.visibleRows, c);
}

void Session::setTreeNodeChecked(int nodeId, bool checked)
{
    // The check box of the phased-out products stands for the setting.
    if (nodeId == TreeNodeId::Outdated) {
        // Checking any other node changes nothing here.
        setOutdatedProducts(checked);
    }
}

void Session::setTreeSearchText(const QString &text)
{
    // Only stored; no signal is sent, so views are not told about the text they just reported.
    m_treeSearchText = text;
}

void Session::resetTreeSearch()
{
    run([&](Changes &c) {
        if (!m_treeSearchText.isEmpty()) {
            m_treeSearchText.clear();
            c.treeSearch = true;
        }
    });
}

// ---- Filters

void Session::applyFilters(bool writeTypeCode, Changes &c)
{
    // The current node is selected again, so the list is filtered again under the current filter
    // settings.
    const TreeSelection selection = m_workspace.selectTreeNode(m_treeNode.nodeId);
    c.rows = true;
    // After filtering, the row view scrolls to the first row.
    c.rowsUpdate.scrollToFirst = true;
    setVisibleRows(selection.visibleRows, c);
    // A filter that hides the shown product moves the focus to a row it shows.
    focusAfterTreeSelection(selection, writeTypeCode, c);
}

void Session::applyListFilters()
{
    run([&](Changes &c) { applyFilters(false, c); });
}

// The switch and text of a column's filter: type, designation or extension column k.
struct TextFilterRef
{
    // References into a ListFilters: valid only while that object lives.
    bool &on;
    QString &text;
};

static TextFilterRef textFilterOf(ListFilters &filters, ColumnFilter filter)
{
    if (filter == ColumnFilter::Type) {
        return {filters.type.on, filters.type.text};
    }
    if (filter == ColumnFilter::Designation) {
        return {filters.designation.on, filters.designation.text};
    }
    // Extension filters are numbered from Extension1; the index is clamped to the last extension
    // filter.
    const auto k = static_cast<std::size_t>(static_cast<int>(filter) - static_cast<int>(ColumnFilter::Extension1));
    ListFilters::ExtensionFilter &f = filters.extensions[std::min<std::size_t>(k, filters.extensions.size() - 1)];
    return {f.on, f.text};
}

void Session::switchColumnFilter(ColumnFilter filter, bool on)
{
    run([&](Changes &c) {
        ListFilters &filters = m_workspace.listFilters();
        if (filter >= ColumnFilter::Extension1) {
            const auto k =
                static_cast<std::size_t>(static_cast<int>(filter) - static_cast<int>(ColumnFilter::Extension1));
            // Whether the column is in use is refreshed from the extension file each time the
            // switch changes.
            filters.extensions[k].columnInUse = m_workspace.extensions().informationColumns[k].loaded;
        }
        const TextFilterRef f = textFilterOf(filters, filter);
        f.on = on;
        c.filters = true;
        if (on) {
            // Turning a column filter on clears any tree search text.
            if (!m_treeSearchText.isEmpty()) {
                m_treeSearchText.clear();
                c.treeSearch = true;
            }
            if (f.text.isEmpty()) {
                // The filters signal is still sent so the switch shows its state; the list is
                // filtered once text arrives through the next apply.
                return; // applied once text is typed
            }
        }
        applyFilters(false, c);
    });
}

void Session::setColumnFilterText(ColumnFilter filter, const QString &text)
{
    // Stores the text only; it takes effect with the next switch or apply.
    textFilterOf(m_workspace.listFilters(), filter).text = text;
}

void Session::setStopwatchFilter(bool down)
{
    run([&](Changes &c) {
        m_workspace.listFilters().stopwatch = down;
        c.filters = true;
        // Filter buttons write the newly focused row's type code into the search fields.
        applyFilters(true, c);
    });
}

void Session::setCustomerKeyFilter(bool down)
{
    run([&](Changes &c) {
        m_workspace.listFilters().customerKeys = down;
        c.filters = true;
        applyFilters(true, c);
    });
}

void Session::setProductFilter(int k, bool down)
{
    // Product filters are numbered 1 to 9 and stored from index 0; other numbers are ignored.
    if (k < 1 || k > 9) {
        return;
    }
    run([&](Changes &c) {
        m_workspace.listFilters().productFilterDown[static_cast<std::size_t>(k - 1)] = down;
        c.filters = true;
        applyFilters(true, c);
    });
}

// ---- Language and options

void Session::changeLanguage(int pack)
{
    run([&](Changes &c) {
        // The shown part number is read before the language changes, so it can be searched again
        // in the rebuilt list.
        const int focused = list().focusedId();
        const QString partNo = focused >= 0 ? list().partNoOf(focused) : QString();
        if (!m_workspace.applyLanguage(pack)) {
            // A pack that cannot be applied changes nothing and publishes nothing.
            return;
        }
        c.texts = true;
        // Before any search from typed input, only texts and parts lists follow the new language;
        // the list is not rebuilt.
        if (m_fieldsUsed) {
            // Designations and the tree follow the language; the list is rebuilt for the new
            // quick-delivery region and the shown part number searched again.
            Q_EMIT treeAboutToBeRebuilt();
            m_workspace.rebuild();
            // Unlike an option change, a language change keeps the tree's expansion.
            rebuildList(c, true);
            if (!partNo.isEmpty()) {
                const SelectOutcome again = m_workspace.search().SelectProduct(partNo, true, true, m_workspace.fields(),
                                                                               m_workspace.searchSettings());
                applySearchEffects(again.effects, c);
            }
        }
        redesignatePartsLists();
        afterSearch(c);
    });
}

template <typename Change> void Session::changeListOptions(Change &&change)
{
    run([&](Changes &c) {
        // An option that shapes the list rebuilds list and tree once the catalogue is read.
        if (m_activated) {
            Q_EMIT treeAboutToBeRebuilt();
        }
        // The shown product's part number and type code are captured before the change, because
        // the rebuild replaces the rows.
        const int focused = list().focusedId();
        const QString partNo = focused >= 0 ? list().partNoOf(focused) : QString();
        const QString typeCode = focused >= 0 ? list().typeCodeOf(focused) : QString();
        change();
        if (m_activated) {
            rebuildList(c, false);
            // The product shown stays shown while the new list still has it.
            if (focused >= 0) {
                reselect(partNo, typeCode);
            }
            afterSearch(c);
        }
    });
}

void Session::reselect(const QString &partNo, const QString &typeCode)
{
    ProductList &rows = m_workspace.list();
    int found = -1;
    // The first row in display order with the part number is kept, but a later row that also has
    // the same type code wins. For example, rows 5 (other type) and 9 (same type) give 9; no match
    // leaves the selection unchanged.
    for (const int id : rows.displayOrder()) {
        if (rows.partNoOf(id) != partNo) {
            continue;
        }
        const bool sameType = rows.typeCodeOf(id) == typeCode;
        if (found < 0 || sameType) {
            found = id;
            if (sameType) {
                break;
            }
        }
    }
    if (found >= 0) {
        rows.selectOnly(found);
    }
}

void Session::setArticleRegion(SalesRegion region)
{
    changeListOptions([&] { m_workspace.setArticleRegion(region); });
    // The region code is stored for saving even when the rebuild failed.
    m_settings.mainWindow.productRange = salesRegionCode(region);
}

void Session::setOutdatedProducts(bool on)
{
    changeListOptions([&] { m_workspace.setOutdatedProducts(on); });
}

void Session::setSearchSettings(const SearchSettings &settings)
{
    // Only stored: the next search uses it, and no signal is sent.
    m_workspace.searchSettings() = settings;
}

void Session::setCopyTableChoices(const std::array<bool, 25> &columns, bool lineNumbers, bool star, bool colourCodes)
{
    ExportSettings &e = m_settings.exports;
    e.multiSelect = columns;
    e.withLineNumbersMulti = lineNumbers;
    e.starMulti = star;
    e.colourCodesMulti = colourCodes;
}

// ---- Settings

SettingsChoices Session::settingsChoices() const
{
    return settingsChoicesOf(m_settings, m_workspace.searchSettings());
}

SettingsChange Session::applySettingsChoices(const SettingsChoices &choices)
{
    const SettingsChange change =
        partscope::applySettingsChoices(choices, m_workspace.language().pack, m_settings, m_workspace.searchSettings());
    if (change.languagePack) {
        // A language change goes through changeLanguage(), after the other choices have been
        // applied to the settings.
        changeLanguage(*change.languagePack);
    }
    return change;
}

IdentityLabels Session::identityLabels() const
{
    return partscope::identityLabels(m_userName, m_userDomain, m_systemLanguage, m_workspace.staffMode());
}

bool Session::saveSettings(const WindowLayout &layout)
{
    // Nothing is written before activation has completed or without a store.
    if (!m_store || !m_startupCompleted) {
        return false;
    }
    bool saved = false;
    run([&](Changes &) {
        MainWindowSettings &s = m_settings.mainWindow;
        const SearchFields &fields = m_workspace.fields();
        s.lastId1 = fields.editId1;
        s.lastId2 = fields.editId2;
        s.lastX = fields.editX;
        if (m_workspace.staffMode()) {
            s.editCustNo = m_customerText;
        }
        // With no focused row, the previously stored last part number is kept.
        if (const int focused = list().focusedId(); focused >= 0) {
            s.lastPartNo = list().partNoOf(focused);
        }
        s.outdatedProducts = m_workspace.outdatedProducts();
        s.matchcode = m_workspace.searchSettings().matchcode;
        s.liveIdSearch = m_workspace.searchSettings().liveIdSearch;
        s.windowLeft = layout.left;
        s.windowTop = layout.top;
        s.windowWidth = layout.width;
        s.windowHeight = layout.height;
        s.treeWidth = layout.treeWidth;
        std::copy(layout.columnWidths.begin(), layout.columnWidths.end(), s.columnWidths.begin());
        s.columnPositions = layout.columnPositions;
        s.zoomFactor = layout.zoomFactor;
        storePartsListsInSettings();
        // Only the newest entries, up to the configured maximum, are kept.
        m_settings.history.entries = m_history.entriesToSave(m_settings.history.maxHistoryItems);
        saved = saveAppSettings(*m_store, m_settings, m_settingsContext);
        // The dirty marks are cleared once saveAppSettings() returned, whatever its result; only a
        // throw leaves them set.
        m_partsListDirty.fill(false);
    });
    return saved;
}

} // namespace partscope
