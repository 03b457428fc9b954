#include "app_settings.h"

#include "settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

#include <algorithm>

namespace partscope {

namespace {

const QString kEmptySlot = QStringLiteral("X");

struct GeometryNames
{
    QString left;
    QString top;
    QString width;
    QString height;
};

GeometryNames geometryNames(SecondaryWindow window)
{
    switch (window) {
    case SecondaryWindow::ReverseAccessories:
        return {QStringLiteral("RevAccWindowPositionLeft"), QStringLiteral("RevAccWindowPositionTop"),
                QStringLiteral("RevAccWindowWidth"), QStringLiteral("RevAccWindowHeight")};
    case SecondaryWindow::CadDownload:
        return {QStringLiteral("FormCADPositionLeft"), QStringLiteral("FormCADPositionTop"),
                QStringLiteral("FormCADWidth"), QStringLiteral("FormCADHeight")};
    case SecondaryWindow::Preview3D:
        return {QStringLiteral("Window3DPreviewLeft"), QStringLiteral("Window3DPreviewTop"),
                QStringLiteral("Window3DPreviewWidth"), QStringLiteral("Window3DPreviewHeight")};
    case SecondaryWindow::Diagram:
        return {QStringLiteral("DiagramWindowPositionLeft"), QStringLiteral("DiagramWindowPositionTop"),
                QStringLiteral("DiagramWindowWidth"), QStringLiteral("DiagramWindowHeight")};
    case SecondaryWindow::PartsList:
        return {QStringLiteral("ClpBrdLeft"), QStringLiteral("ClpBrdTop"), QStringLiteral("ClpBrdWidth"),
                QStringLiteral("ClpBrdHeight")};
    }
    return {};
}

struct PlacementName
{
    PartsListPlacement placement;
    QString name;
};

const std::array<PlacementName, 6> &placementNames()
{
    static const std::array<PlacementName, 6> names = {{
        {PartsListPlacement::Top, QStringLiteral("PL_TOP")},
        {PartsListPlacement::Bottom, QStringLiteral("PL_BOTTOM")},
        {PartsListPlacement::Left, QStringLiteral("PL_LEFT")},
        {PartsListPlacement::Right, QStringLiteral("PL_RIGHT")},
        {PartsListPlacement::None, QStringLiteral("PL_NONE")},
        {PartsListPlacement::Integrated, QStringLiteral("PL_INTEGRATED")},
    }};
    return names;
}

QString numbered(const QString &prefix, int n, const QString &suffix = {})
{
    return prefix + QString::number(n) + suffix;
}

// Reads with the table's default, the one place where defaults live.
class Reader final
{
public:
    Reader(const SettingsStore &store, const SettingsContext &context) : m_store(store), m_context(context) {}

    bool b(const QString &name) const { return m_store.readBool(name, m_context); }
    int i(const QString &name) const { return m_store.readInteger(name, m_context); }
    QString s(const QString &name) const { return m_store.readString(name, m_context); }
    int defaultInt(const QString &name) const { return settingDefault(name, m_context).toInt(); }
    bool isDefaultTrue(const QString &name) const { return settingDefault(name, m_context).toBool(); }

    SettingsContext &context() { return m_context; }

private:
    const SettingsStore &m_store;
    SettingsContext m_context;
};

// Writes collect whether every value reached the store.
class Writer final
{
public:
    explicit Writer(SettingsStore &store) : m_store(store) {}

    void b(const QString &name, bool value) { m_ok = m_store.writeBool(name, value) && m_ok; }
    void i(const QString &name, int value) { m_ok = m_store.writeInteger(name, value) && m_ok; }
    void s(const QString &name, const QString &value) { m_ok = m_store.writeString(name, value) && m_ok; }
    void bin(const QString &name, const QByteArray &value) { m_ok = m_store.writeBinaryStream(name, value) && m_ok; }

    void geometry(SecondaryWindow window, const std::optional<WindowGeometry> &g)
    {
        if (!g) {
            return;
        }
        const GeometryNames names = geometryNames(window);
        i(names.left, g->left);
        i(names.top, g->top);
        i(names.width, g->width);
        i(names.height, g->height);
    }

    bool ok() const { return m_ok; }

private:
    SettingsStore &m_store;
    bool m_ok = true;
};

PartsListPlacement readPlacement(const Reader &r)
{
    // Six radio items read in order: the last one that reads checked wins; when none does, the
    // item checked by default stays.
    PartsListPlacement placement = PartsListPlacement::Integrated;
    for (const PlacementName &p : placementNames()) {
        if (r.isDefaultTrue(p.name)) {
            placement = p.placement;
        }
    }
    for (const PlacementName &p : placementNames()) {
        if (r.b(p.name)) {
            placement = p.placement;
        }
    }
    return placement;
}

ExportOptions readExportOptions(const Reader &r)
{
    ExportOptions e;
    e.symbol = r.b(QStringLiteral("ExpSym"));
    e.drawing = r.b(QStringLiteral("ExpDrw"));
    e.photo = r.b(QStringLiteral("ExpPhoto"));
    e.asLinks = r.b(QStringLiteral("AsLinks"));
    e.typeLink = r.b(QStringLiteral("TypeLink"));
    e.qrCode = r.b(QStringLiteral("QRCode"));
    e.qrCodeType = r.b(QStringLiteral("QRCodeType"));
    e.qrCodePartNo = r.b(QStringLiteral("QRCodePartNo"));
    e.quickData = r.b(QStringLiteral("QuickData"));
    e.quickDataSingleCell = r.b(QStringLiteral("QuickDataSingleCell"));
    e.multiLine = r.b(QStringLiteral("MultiLine"));
    for (int n = 0; n < 4; ++n) {
        e.addLinkLanguage[n] = r.b(numbered(QStringLiteral("AddLinkLanguage"), n + 1));
        e.addLinkLanguageIndex[n] = r.i(numbered(QStringLiteral("AddLinkLanguageItemIndex"), n + 1));
    }
    e.withTableHeader = r.b(QStringLiteral("WithTableHeader"));
    e.basketLink = r.b(QStringLiteral("CBBasketLink"));
    e.withLineNumbers = r.b(QStringLiteral("WithLineNumbers"));
    e.colourCodes = r.b(QStringLiteral("ColourCodes"));
    for (int n = 0; n < 20; ++n) {
        e.columns[n] = r.b(numbered(QStringLiteral("Exp"), n));
        e.columnOrder[n] = r.i(numbered(QStringLiteral("SortExp"), n));
    }
    for (int n = 0; n < 12; ++n) {
        e.linkColumns[n] = r.b(numbered(QStringLiteral("ExpL"), n));
    }
    return e;
}

void writeExportOptions(Writer &w, const ExportOptions &e)
{
    w.b(QStringLiteral("ExpSym"), e.symbol);
    w.b(QStringLiteral("ExpDrw"), e.drawing);
    w.b(QStringLiteral("ExpPhoto"), e.photo);
    w.b(QStringLiteral("AsLinks"), e.asLinks);
    w.b(QStringLiteral("TypeLink"), e.typeLink);
    w.b(QStringLiteral("QRCode"), e.qrCode);
    w.b(QStringLiteral("QRCodeType"), e.qrCodeType);
    w.b(QStringLiteral("QRCodePartNo"), e.qrCodePartNo);
    w.b(QStringLiteral("QuickData"), e.quickData);
    w.b(QStringLiteral("QuickDataSingleCell"), e.quickDataSingleCell);
    w.b(QStringLiteral("MultiLine"), e.multiLine);
    for (int n = 0; n < 4; ++n) {
        w.b(numbered(QStringLiteral("AddLinkLanguage"), n + 1), e.addLinkLanguage[n]);
    }
    for (int n = 0; n < 4; ++n) {
        w.i(numbered(QStringLiteral("AddLinkLanguageItemIndex"), n + 1), e.addLinkLanguageIndex[n]);
    }
    w.b(QStringLiteral("WithTableHeader"), e.withTableHeader);
    w.b(QStringLiteral("CBBasketLink"), e.basketLink);
    w.b(QStringLiteral("WithLineNumbers"), e.withLineNumbers);
    w.b(QStringLiteral("ColourCodes"), e.colourCodes);
    for (int n = 0; n < 20; ++n) {
        w.b(numbered(QStringLiteral("Exp"), n), e.columns[n]);
    }
    for (int n = 0; n < 20; ++n) {
        w.i(numbered(QStringLiteral("SortExp"), n), e.columnOrder[n]);
    }
    for (int n = 0; n < 12; ++n) {
        w.b(numbered(QStringLiteral("ExpL"), n), e.linkColumns[n]);
    }
}

QList<HistoryEntry> readHistory(const Reader &r, int count)
{
    QList<HistoryEntry> history;
    for (int n = 0; n < count; ++n) {
        const QString partNo = r.s(numbered(QStringLiteral("HistPARTNO_"), n));
        if (partNo == kEmptySlot) {
            continue;
        }
        HistoryEntry e;
        e.partNo = partNo;
        e.displayText = r.s(numbered(QStringLiteral("HistTYPE_"), n));
        e.id1 = r.s(numbered(QStringLiteral("HistID1_"), n));
        e.id2 = r.s(numbered(QStringLiteral("HistID2_"), n));
        e.timestamp = r.s(numbered(QStringLiteral("HistTIMESTAMP_"), n));
        history.append(e);
    }
    return history;
}

void writeHistory(SettingsStore &store, Writer &w, const QList<HistoryEntry> &history, int maxItems)
{
    const qsizetype start = std::max<qsizetype>(0, history.size() - maxItems);
    int n = 0;
    for (qsizetype k = start; k < history.size(); ++k, ++n) {
        const HistoryEntry &e = history.at(k);
        if (e.isEmptySlot()) {
            w.s(numbered(QStringLiteral("HistPARTNO_"), n), kEmptySlot);
            continue;
        }
        w.s(numbered(QStringLiteral("HistPARTNO_"), n), e.partNo);
        w.s(numbered(QStringLiteral("HistTYPE_"), n), e.displayText);
        w.s(numbered(QStringLiteral("HistID1_"), n), e.id1);
        w.s(numbered(QStringLiteral("HistID2_"), n), e.id2);
        w.s(numbered(QStringLiteral("HistTIMESTAMP_"), n), e.timestamp);
    }
    // Slots beyond the written ones would come back when the number of entries grows again, and a
    // deleted history would return at the next start: mark them empty.
    for (; n < kMaxHistoryItems; ++n) {
        const QString name = numbered(QStringLiteral("HistPARTNO_"), n);
        if (store.contains(name) && store.readString(name) != kEmptySlot) {
            w.s(name, kEmptySlot);
        }
    }
}

} // namespace

int productRangeForStoredValue(int stored, int languageDefaultRegion)
{
    if (stored == 0) {
        return languageDefaultRegion;
    }
    if (stored == 1) {
        return 7;
    }
    if (stored < 2 || stored > 10) {
        return 2;
    }
    return stored;
}

QString newInstallationGuid()
{
    const quint32 n = QRandomGenerator::global()->bounded(0x0FFFFFFFu);
    return QStringLiteral("%1").arg(n, 8, 16, QLatin1Char('0')).toUpper();
}

AppSettings loadAppSettings(SettingsStore &store, const SettingsContext &context)
{
    Reader r(store, context);
    AppSettings s;

    s.topPanelExpanded = r.b(QStringLiteral("TopPanelExpanded"));
    s.exportPath = r.s(QStringLiteral("Export_Path"));
    s.guid = r.s(QStringLiteral("GUID"));
    if (s.guid == kEmptySlot) {
        s.guid = newInstallationGuid();
        store.writeString(QStringLiteral("GUID"), s.guid);
        store.sync();
    }
    s.overwriteLanguage = r.b(QStringLiteral("OverwriteLanguage2018_03"));
    r.context().languageOverride = s.overwriteLanguage;
    s.overwriteLanguageIndex = r.i(QStringLiteral("OverwriteLanguageIndex"));
    s.showTreePicPopup = r.b(QStringLiteral("ShowTreePicPopup"));
    s.otrs = r.b(QStringLiteral("OTRS"));
    // With the language override the default range is worldwide (code 2), else the language's.
    s.productRange = productRangeForStoredValue(r.i(QStringLiteral("ProductRange")),
                                                s.overwriteLanguage ? 2 : context.languageDefaultRegion);
    const QStringList menuNames = settingNames(SettingGroup::MenuCheck);
    for (const QString &name : menuNames) {
        s.menuChecks.insert(name, r.b(name));
    }
    s.useOls = r.b(QStringLiteral("UseOLS"));
    s.useCpq = r.b(QStringLiteral("UseCPQ"));
    if (context.offlineConfiguratorInstalled) {
        s.useOfflineConfigurator = r.b(QStringLiteral("UseOfflineConfigurator"));
    }
    s.stayOnTop = r.b(QStringLiteral("StayOnTopNew"));
    s.outdatedProducts = r.b(QStringLiteral("OutdatedProducts"));
    for (int n = 0; n < 9; ++n) {
        s.extensionCategories[n] = r.b(numbered(QStringLiteral("CB"), 9000 + n));
    }
    s.buttonsWithText = r.b(QStringLiteral("ButtonsWithText"));
    s.matchcode = r.b(QStringLiteral("Matchcode"));
    s.liveIdSearch = r.b(QStringLiteral("LiveIDSearch"));
    if (context.eplanToolInstalled) {
        s.eplanTokenCipherText = r.s(QStringLiteral("EPlanPAT"));
    }
    // A value beyond what the settings dialog offers would make every start read that many slots.
    s.maxHistoryItems = std::clamp(r.i(QStringLiteral("MaxHistoryItems")), 0, kMaxHistoryItems);
    s.maxPhotoWidth = r.i(QStringLiteral("MaxPhotoWidth"));
    s.browser = r.i(QStringLiteral("Browser"));
    s.partsLists.placement = readPlacement(r);
    s.withLineNumbersMulti = r.b(QStringLiteral("WithLineNumbersMulit"));
    s.starMulti = r.b(QStringLiteral("CB_StarMulit"));
    s.colourCodesMulti = r.b(QStringLiteral("CB_ColourCodesMulit"));
    for (int n = 0; n < 25; ++n) {
        s.multiSelect[n] = r.b(numbered(QStringLiteral("MulitSelect"), n + 1));
    }
    s.exportOptions = readExportOptions(r);
    for (int n = 0; n < 5; ++n) {
        s.columnWidths[n] = r.i(numbered(QStringLiteral("ColWidth"), n));
    }
    s.windowWidth = r.i(QStringLiteral("WindowWidth"));
    s.windowHeight = r.i(QStringLiteral("WindowHeight"));
    s.treeWidth = r.i(QStringLiteral("TreeWidth"));
    if (s.treeWidth > 1000) {
        s.treeWidth = r.defaultInt(QStringLiteral("TreeWidth"));
    }
    s.panelSubTop = std::max(r.i(QStringLiteral("PanelSubTop")), context.splitterMinimum);
    s.panelPartsListHeight = r.i(QStringLiteral("PanelPartsListHeight"));
    s.history = readHistory(r, s.maxHistoryItems);

    // First activation.
    s.windowLeft = r.i(QStringLiteral("WindowPositionLeft"));
    s.windowTop = r.i(QStringLiteral("WindowPositionTop"));
    s.lastId1 = r.s(QStringLiteral("LastID1"));
    s.lastId2 = r.s(QStringLiteral("LastID2"));
    s.lastX = r.s(QStringLiteral("LastX"));
    s.lastPartNo = r.s(QStringLiteral("LastPartNo"));
    s.zoomFactor = r.i(QStringLiteral("ZoomFactor"));
    s.partsLists.tabIndex = r.i(QStringLiteral("TabIndex"));
    for (int n = 0; n < kPartsListCount; ++n) {
        s.partsLists.names[n] = r.s(numbered(QStringLiteral("PartsList"), n + 1));
        s.partsLists.streams[n] = store.readBinaryStream(numbered(QStringLiteral("PartsListStream"), n + 1));
        s.partsLists.column20Widths[n] = r.i(numbered(QString(), n + 1, QStringLiteral("ColW20")));
    }
    s.partsLists.showWindow = r.b(QStringLiteral("Show_ClipBoard"));
    s.showPdfInBrowser = r.b(QStringLiteral("ShowPDFInBrowser"));
    s.partsLists.fieldSeparatorTab = r.b(QStringLiteral("FieldSeparatorTAB"));
    s.partsLists.quickAddMode1 = r.b(QStringLiteral("QuickAddRB1"));
    for (int n = 0; n < kProductListColumnCount; ++n) {
        s.columnPositions.append(r.i(numbered(QStringLiteral("ColPos"), n)));
    }
    s.lastUpdateChecked = store.readDate(QStringLiteral("LastUpdateChecked"), context);
    if (context.staffMode) {
        s.editCustNo = r.s(QStringLiteral("EditCustNo"));
    }
    for (int n = 0; n < 12; ++n) {
        s.functionKeyTags[n] = r.i(numbered(QStringLiteral("F"), n + 1, QStringLiteral("L")));
    }
    return s;
}

bool saveAppSettings(SettingsStore &store, const AppSettings &s, const SettingsContext &context)
{
    if (!store.startupCompleted()) {
        return false;
    }
    if (!store.isWritable()) {
        return store.sync();
    }
    Writer w(store);

    w.geometry(SecondaryWindow::PartsList, s.partsListWindow);
    w.i(QStringLiteral("TabIndex"), s.partsLists.tabIndex);
    for (int n = 0; n < kPartsListCount; ++n) {
        w.s(numbered(QStringLiteral("PartsList"), n + 1), s.partsLists.names[n]);
    }
    w.b(QStringLiteral("FieldSeparatorTAB"), s.partsLists.fieldSeparatorTab);
    w.b(QStringLiteral("QuickAddRB1"), s.partsLists.quickAddMode1);
    for (int n = 0; n < kPartsListCount; ++n) {
        w.bin(numbered(QStringLiteral("PartsListStream"), n + 1), s.partsLists.streams[n]);
        w.i(numbered(QString(), n + 1, QStringLiteral("ColW20")), s.partsLists.column20Widths[n]);
    }
    for (int n = 0; n < 12; ++n) {
        w.i(numbered(QStringLiteral("F"), n + 1, QStringLiteral("L")), s.functionKeyTags[n]);
    }
    for (qsizetype n = 0; n < s.columnPositions.size(); ++n) {
        w.i(numbered(QStringLiteral("ColPos"), static_cast<int>(n)), s.columnPositions.at(n));
    }
    w.b(QStringLiteral("Show_ClipBoard"), s.partsLists.showWindow);
    w.b(QStringLiteral("ShowPDFInBrowser"), s.showPdfInBrowser);
    writeExportOptions(w, s.exportOptions);
    w.b(QStringLiteral("TopPanelExpanded"), s.topPanelExpanded);
    w.s(QStringLiteral("LastID1"), s.lastId1);
    w.s(QStringLiteral("LastID2"), s.lastId2);
    w.s(QStringLiteral("LastX"), s.lastX);
    w.s(QStringLiteral("LastPartNo"), s.lastPartNo);
    w.i(QStringLiteral("MaxHistoryItems"), s.maxHistoryItems);
    w.i(QStringLiteral("MaxPhotoWidth"), s.maxPhotoWidth);
    w.i(QStringLiteral("Browser"), s.browser);
    w.s(QStringLiteral("Export_Path"), s.exportPath);
    w.s(QStringLiteral("ExePath"), QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    if (context.staffMode) {
        w.s(QStringLiteral("EditCustNo"), s.editCustNo);
    }
    if (!s.eplanTokenCipherText.isEmpty()) {
        w.s(QStringLiteral("EPlanPAT"), s.eplanTokenCipherText);
    }
    w.i(QStringLiteral("ProductRange"), s.productRange);
    w.i(QStringLiteral("WindowPositionLeft"), s.windowLeft);
    w.i(QStringLiteral("WindowPositionTop"), s.windowTop);
    w.i(QStringLiteral("WindowWidth"), s.windowWidth);
    w.i(QStringLiteral("WindowHeight"), s.windowHeight);
    w.i(QStringLiteral("TreeWidth"), s.treeWidth);
    w.geometry(SecondaryWindow::ReverseAccessories, s.reverseAccessoriesWindow);
    w.geometry(SecondaryWindow::CadDownload, s.cadWindow);
    if (s.cadSystem) {
        w.i(QStringLiteral("CADSystem"), *s.cadSystem);
    }
    if (s.cadFormat) {
        w.i(QStringLiteral("CADFormat"), *s.cadFormat);
    }
    w.geometry(SecondaryWindow::Preview3D, s.preview3DWindow);
    if (s.preview3DDocked) {
        w.b(QStringLiteral("3DWindowAlligned"), *s.preview3DDocked);
    }
    w.geometry(SecondaryWindow::Diagram, s.diagramWindow);
    w.i(QStringLiteral("PanelPartsListHeight"), s.panelPartsListHeight);
    if (s.panelSubTop > 0) {
        w.i(QStringLiteral("PanelSubTop"), s.panelSubTop);
    }
    const QStringList menuNames = settingNames(SettingGroup::MenuCheck);
    for (const QString &name : menuNames) {
        const auto it = s.menuChecks.constFind(name);
        w.b(name, it != s.menuChecks.constEnd() ? *it : settingDefault(name, context).toBool());
    }
    w.b(QStringLiteral("OverwriteLanguage2018_03"), s.overwriteLanguage);
    w.i(QStringLiteral("OverwriteLanguageIndex"), s.overwriteLanguageIndex);
    w.b(QStringLiteral("Matchcode"), s.matchcode);
    w.b(QStringLiteral("LiveIDSearch"), s.liveIdSearch);
    if (s.useOfflineConfigurator) {
        w.b(QStringLiteral("UseOfflineConfigurator"), *s.useOfflineConfigurator);
    }
    w.b(QStringLiteral("StayOnTopNew"), s.stayOnTop);
    w.b(QStringLiteral("OutDatedProducts"), s.outdatedProducts);
    for (int n = 0; n < 9; ++n) {
        w.b(numbered(QStringLiteral("CB"), 9000 + n), s.extensionCategories[n]);
    }
    w.b(QStringLiteral("ButtonsWithText"), s.buttonsWithText);
    w.b(QStringLiteral("UseOLS"), s.useOls);
    w.b(QStringLiteral("UseCPQ"), s.useCpq);
    for (const PlacementName &p : placementNames()) {
        w.b(p.name, s.partsLists.placement == p.placement);
    }
    w.b(QStringLiteral("ShowTreePicPopup"), s.showTreePicPopup);
    w.b(QStringLiteral("OTRS"), s.otrs);
    w.i(QStringLiteral("ZoomFactor"), s.zoomFactor);
    for (int n = 0; n < 5; ++n) {
        w.i(numbered(QStringLiteral("ColWidth"), n), s.columnWidths[n]);
    }
    for (int n = 0; n < 9; ++n) {
        if (s.extensionColumnWidths[n]) {
            w.i(numbered(QStringLiteral("ColWidth"), n + 5), *s.extensionColumnWidths[n]);
        }
    }
    w.b(QStringLiteral("WithLineNumbersMulit"), s.withLineNumbersMulti);
    w.b(QStringLiteral("CB_StarMulit"), s.starMulti);
    w.b(QStringLiteral("CB_ColourCodesMulit"), s.colourCodesMulti);
    for (int n = 0; n < 25; ++n) {
        w.b(numbered(QStringLiteral("MulitSelect"), n + 1), s.multiSelect[n]);
    }
    writeHistory(store, w, s.history, std::clamp(s.maxHistoryItems, 0, kMaxHistoryItems));

    const bool synced = store.sync();
    return w.ok() && synced;
}

WindowGeometry readWindowGeometry(const SettingsStore &store, SecondaryWindow window, const SettingsContext &context,
                                  PartsListPlacement placement)
{
    const GeometryNames names = geometryNames(window);
    WindowGeometry g;
    if (window == SecondaryWindow::PartsList && placement != PartsListPlacement::None) {
        g.left = settingDefault(names.left, context).toInt();
        g.top = settingDefault(names.top, context).toInt();
    } else {
        g.left = store.readInteger(names.left, context);
        g.top = store.readInteger(names.top, context);
    }
    g.width = store.readInteger(names.width, context);
    g.height = store.readInteger(names.height, context);
    return g;
}

CadWindowSettings readCadWindowSettings(const SettingsStore &store, const SettingsContext &context)
{
    return {store.readInteger(QStringLiteral("CADSystem"), context),
            store.readInteger(QStringLiteral("CADFormat"), context),
            store.readString(QStringLiteral("CADDownloadPath"), context)};
}

bool writeCadWindowSettings(SettingsStore &store, std::optional<int> system, std::optional<int> format,
                            const QString &downloadPath)
{
    Writer w(store);
    if (system) {
        w.i(QStringLiteral("CADSystem"), *system);
    }
    if (format) {
        w.i(QStringLiteral("CADFormat"), *format);
    }
    w.s(QStringLiteral("CADDownloadPath"), downloadPath);
    const bool synced = store.sync();
    return w.ok() && synced;
}

bool writeLastUpdateChecked(SettingsStore &store, const QDateTime &when)
{
    const bool written = store.writeDate(QStringLiteral("LastUpdateChecked"), when);
    const bool synced = store.sync();
    return written && synced;
}

} // namespace partscope
