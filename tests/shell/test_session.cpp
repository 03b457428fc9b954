#include "catalogue/resource_source.h"
#include "presentation/tree_pictures.h"
#include "shell/installation_settings.h"
#include "shell/session.h"
#include "shell/settings_store.h"
#include "support/test_archives.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>

using namespace partscope;

namespace {

// The embedded catalogue with one resource missing, as a damaged installation would have it.
class ResourcesWithout final : public ResourceSource
{
public:
    ResourcesWithout(const ResourceSource &all, QString missing) : m_all(all), m_missing(std::move(missing)) {}
    QByteArray bytes(const QString &name) const override
    {
        return name.compare(m_missing, Qt::CaseInsensitive) == 0 ? QByteArray() : m_all.bytes(name);
    }

private:
    const ResourceSource &m_all;
    QString m_missing;
};

enum class Op
{
    TypeInSearchField,
    SelectTreeNode,
    ListPhasedOut,
    ChangeLanguage,
    SwitchTypeFilterOn,
    PressStopwatch,
    ClickTwoRows,
    ClickOneRow,
};

// Every signal of the session, by name, with a spy on it.
std::map<QString, std::unique_ptr<QSignalSpy>> spyOnEverySignal(Session &session)
{
    std::map<QString, std::unique_ptr<QSignalSpy>> spies;
    auto add = [&](const char *name, auto signal) {
        spies[QLatin1String(name)] = std::make_unique<QSignalSpy>(&session, signal);
    };
    add("texts", &Session::textsChanged);
    add("treeAboutToBeRebuilt", &Session::treeAboutToBeRebuilt);
    add("treeRebuilt", &Session::treeRebuilt);
    add("rows", &Session::rowsChanged);
    add("rowCounter", &Session::rowCounterChanged);
    add("filters", &Session::filtersChanged);
    add("treeSearch", &Session::treeSearchChanged);
    add("treeNode", &Session::treeNodeChanged);
    add("focus", &Session::focusChanged);
    add("detail", &Session::detailChanged);
    add("multiSelection", &Session::multiSelectionChanged);
    add("failed", &Session::failed);
    return spies;
}

} // namespace

class TestSession final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void operationAnnouncesEachChangeOnce_data();
    void operationAnnouncesEachChangeOnce();
    void failureArrivesAsSignal_data();
    void failureArrivesAsSignal();
    void linksOfTheShownProduct();
    void copiesForMails();
    void documentsFromTheArchives();
    void operatingInstructionsAndArchiveVersions();
    void picturesOfATreeNode();
    void treePopupSizes_data();
    void treePopupSizes();
    void informationKeptOffTheClipboard();
    void identificationOfOnlineRequests();

private:
    std::unique_ptr<EmbeddedResources> m_resources;
};

void TestSession::initTestCase()
{
    m_resources = std::make_unique<EmbeddedResources>();
}

// The tool bar's links follow the shown product, the pack's country and the campaign of the
// language chosen at the start.
void TestSession::linksOfTheShownProduct()
{
    Session session(*m_resources);
    StartChoices french;
    french.pack = 28; // FR – Français FR
    QVERIFY(session.start(french));
    QVERIFY(session.selectProduct(QStringLiteral("8100554"), true).found);
    const InstallationSettings defaults;
    const QString shop = defaults.shopBase(28) + QStringLiteral("fr/fr");
    const QString campaign = defaults.campaignId(28);
    QCOMPARE(session.productLink(ProductLink::Accessories),
             shop + QStringLiteral("/a/8100554?tab=ACCESSORIES&jumpToAnchor=true&fwacid=") + campaign);
    QCOMPARE(session.productLink(ProductLink::Cad),
             shop + QStringLiteral("/a/8100554?autoShowCad=true&fwacid=") + campaign);
    QCOMPARE(session.productLink(ProductLink::Basket),
             defaults.shopBase(28) +
                 QStringLiteral("ols/addtobasket/wrap?m_1=8100554&q_1=1&ic1_1=&ic2_1=&xm_1=&fwacid=") + campaign);
    // The comparison lists the selected products in selection order.
    const ProductList &rows = session.list();
    const int first = rows.idAt(0);
    const int second = rows.idAt(1);
    session.clickList(std::vector<int>{second, first}, second);
    QCOMPARE(session.selectedProductsLink(true), shop + QStringLiteral("/article-comparison?articles=") +
                                                     rows.partNoOf(second) + QLatin1Char(',') + rows.partNoOf(first) +
                                                     QStringLiteral("&fwacid=") + campaign);
    // A phased-out product shows its downloads on the support portal.
    session.setOutdatedProducts(true);
    const QString outdated = session.workspace().tables().outdatedProducts.at(0).section(QLatin1Char(';'), 0, 0);
    QVERIFY(session.selectProduct(outdated, true).found);
    QCOMPARE(rows.record(rows.focusedId()).marker, QStringLiteral("O"));
    QCOMPARE(session.productLink(ProductLink::ProductPage),
             shop + QStringLiteral("/a/") + outdated +
                 QStringLiteral("?tab=DOWNLOADS&supportPortalTab=technical_documentation&fwacid=") + campaign);
    // A language chosen later changes the country, not the campaign.
    QVERIFY(session.selectProduct(QStringLiteral("8100554"), true).found);
    session.changeLanguage(4); // DE – Deutsch DE
    QVERIFY(session.productLink(ProductLink::Datasheet)
                .startsWith(defaults.shopBase(4) +
                            QStringLiteral("de/de/a/download-document/datasheet/8100554?fwacid=") + campaign));
}

// The snippets, subjects and tables that leave through the clipboard and mail drafts, taken from
// the shown and the selected products as the window shows them.
void TestSession::copiesForMails()
{
    Session session(*m_resources);
    // The detail panel's view of the product: completed X-length codes come from it.
    QObject::connect(&session, &Session::detailChanged, &session, [] {});
    QVERIFY(session.start(StartChoices{}));
    QVERIFY(session.selectProduct(QStringLiteral("8100554"), true).found);
    QCOMPARE(session.handOffSubject(QStringLiteral("Datasheet")),
             QStringLiteral("Datasheet: Compact cylinder RMKW-GF-10-10-P-A 8100554 "));
    const QString datasheet = session.productLink(ProductLink::Datasheet);
    QCOMPARE(session.linkSnippet(ProductLink::Datasheet)->text,
             QStringLiteral("Language: EN – English GB\r\nData sheet --> ") + datasheet + QStringLiteral("\r\n"));
    QVERIFY(session.linkSnippet(ProductLink::Cad)->text.startsWith(QStringLiteral("Compact cylinder\r\n")));
    // Not every product has every page: no snippet without its link.
    QVERIFY(!session.linkSnippet(ProductLink::ReliabilityDatasheet));
    QCOMPARE(session.webSearchLink(), session.productLink(ProductLink::ProductPage));
    // Nothing found: the web search looks for the typed text on the support portal.
    SearchFields typed;
    typed.editId1 = QStringLiteral("NO SUCH & CODE");
    QVERIFY(!session.searchFromInput(typed));
    const QString portal = session.webSearchLink();
    QVERIFY2(portal.contains(QStringLiteral("/gb/en/search?text=NO+SUCH+%26+CODE&tab=DOWNLOADS")), qPrintable(portal));
    QVERIFY(session.detail().onlineSearchLabelVisible);
    QVERIFY(session.webSearchSnippet()->text.endsWith(QStringLiteral(" --> ") + portal + QStringLiteral("\r\n")));

    // Two products selected: rows in list order, whatever the order of the clicks.
    const ProductList &rows = session.list();
    QVERIFY(session.selectProduct(QStringLiteral("GRIF-25-80-PPV-A"), true).found);
    const int xLength = rows.focusedId();
    QVERIFY(session.selectProduct(QStringLiteral("8100554"), true).found);
    session.clickList(std::vector<int>{xLength, rows.focusedId()}, rows.focusedId());
    QCOMPARE(session.selectedProductCount(), 2);
    ProductTableColumns columns;
    columns.partNo = true;
    columns.type = true;
    columns.links[static_cast<std::size_t>(TableLink::Datasheet)] = true;
    const RichCopy table = session.productTableCopy(columns);
    const QStringList lines = table.text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral("Part no.\tType\tLinks\t"));
    QVERIFY(lines.value(1).startsWith(QStringLiteral("8057748\tGRIF-25-    -PPV-A\t")));
    QCOMPARE(lines.value(2), QStringLiteral("8100554\tRMKW-GF-10-10-P-A\t") + datasheet + QLatin1Char('\t'));
    QVERIFY(lines.value(3).isEmpty());
}

// The datasheet and catalogue archives beside the program, for the language's archive code.
void TestSession::documentsFromTheArchives()
{
    QTemporaryDir program;
    QVERIFY(!test::makeArchive(
                 program.path(), QStringLiteral("Datasheets.EN.DAT"),
                 {{QStringLiteral("Version.txt"), "2025-03-14"}, {QStringLiteral("8100554.pdf"), "%PDF datasheet"}})
                 .isEmpty());
    QVERIFY(!test::makeArchive(program.path(), QStringLiteral("Catalog.EN.CAT"),
                               {{QStringLiteral("Version.txt"), "2025-03-14"},
                                {QStringLiteral("PARTNO_.TXT"), "8100554\r\n"},
                                {QStringLiteral("PDF.TXT"), "compact;compact2\r\n"},
                                {QStringLiteral("compact.pdf"), "%PDF one"},
                                {QStringLiteral("compact2.pdf"), "%PDF two"}})
                 .isEmpty());
    Session session(*m_resources);
    session.setProgramFolder(program.path());
    QVERIFY(session.start(StartChoices{}));
    QVERIFY(session.selectProduct(QStringLiteral("8100554"), true).found);
    const QString datasheet = session.localDatasheet();
    QVERIFY(datasheet.endsWith(QStringLiteral("/8100554EN.pdf")));
    QFile file(datasheet);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("%PDF datasheet"));
    Session::LocalDocuments pages = session.localCatalogueDocuments();
    QVERIFY(pages.archivePresent);
    QCOMPARE(pages.files.size(), 2);
    QVERIFY(pages.files[1].endsWith(QStringLiteral("/compact2.pdf")));
    QCOMPARE(session.documentOpening(ProductLink::Documentation).files, pages.files);
    QVERIFY(session.documentOpening(ProductLink::Documentation).link.isEmpty());
    // A product the archives do not hold: the web pages instead (the caller says so for the
    // catalogue pages).
    QVERIFY(session.selectProduct(QStringLiteral("GRIF-25-80-PPV-A"), true).found);
    QVERIFY(session.localDatasheet().isEmpty());
    pages = session.localCatalogueDocuments();
    QVERIFY(pages.archivePresent && pages.files.isEmpty());
    // The documentation action then says so and goes online; the datasheet goes online at once.
    const Session::DocumentOpening documentation = session.documentOpening(ProductLink::Documentation);
    QVERIFY(documentation.notInArchive && documentation.files.isEmpty());
    QCOMPARE(documentation.link, session.productLink(ProductLink::Documentation));
    const Session::DocumentOpening sheet = session.documentOpening(ProductLink::Datasheet);
    QVERIFY(!sheet.notInArchive && sheet.files.isEmpty() && !sheet.link.isEmpty());
    // German has archives of its own: none here.
    session.changeLanguage(4);
    QVERIFY(session.selectProduct(QStringLiteral("8100554"), true).found);
    QVERIFY(session.localDatasheet().isEmpty());
    QVERIFY(!session.localCatalogueDocuments().archivePresent);
}

// The user manual of a product the operating-instructions archive holds is a choice of its
// documents; the version check knows each archive's date and file.
void TestSession::operatingInstructionsAndArchiveVersions()
{
    QTemporaryDir program;
    const QString archive =
        test::makeArchive(program.path(), QStringLiteral("OperatingInstructions.CAT"),
                          {{QStringLiteral("OPINSTRDOCIDS.TXT"), "8100554;7,8\r\n"},
                           {QStringLiteral("OPINSTRFILES.TXT"), "DOCID;FILE;LANG;DESC1;DESC2;KIND\r\n"
                                                                "7;docs/ba_de.pdf;de;Kompaktzylinder;;88\r\n"
                                                                "8;ba_en.pdf;en;Compact cylinder;;88\r\n"},
                           {QStringLiteral("docs/ba_de.pdf"), "%PDF Bedienungsanleitung"}});
    QVERIFY(!archive.isEmpty());
    // Without "Version.txt" the archive's date is the file's.
    QFile file(archive);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime(QDate(2025, 6, 2), QTime(12, 0)), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(!test::makeArchive(program.path(), QStringLiteral("Datasheets.EN.DAT"),
                               {{QStringLiteral("Version.txt"), "2025-03-14"}})
                 .isEmpty());
    Session session(*m_resources);
    session.setProgramFolder(program.path());
    QVERIFY(session.start(StartChoices{}));
    QVERIFY(session.selectProduct(QStringLiteral("8100554"), true).found);

    const Session::DocumentOpening manual = session.documentOpening(ProductLink::UserManual);
    QVERIFY(manual.link.isEmpty() && manual.files.isEmpty());
    QCOMPARE(manual.instructions.size(), 2);
    QCOMPARE(manual.instructions[0].entry, QStringLiteral("docs/ba_de.pdf"));
    const QString extracted = session.extractInstruction(manual.instructions[0]);
    QVERIFY(extracted.endsWith(QStringLiteral("/ba_de.pdf")));
    QFile pdf(extracted);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QCOMPARE(pdf.readAll(), QByteArray("%PDF Bedienungsanleitung"));
    // Listed but not in the archive: nothing to open.
    QVERIFY(session.extractInstruction(manual.instructions[1]).isEmpty());
    QCOMPARE(session.instructionLanguage(), QStringLiteral("en"));

    const VersionCheckInput instructions = session.versionCheckInput(ArchiveKind::OperatingInstructions);
    QVERIFY(instructions.present);
    QCOMPARE(instructions.localDate, QDate(2025, 6, 2));
    QCOMPARE(instructions.fileName, QStringLiteral("OperatingInstructions.CAT"));
    QVERIFY(instructions.folderUrl.endsWith(QStringLiteral("Partscope/OperatingInstructions/")));
    const VersionCheckInput datasheets = session.versionCheckInput(ArchiveKind::Datasheets);
    QVERIFY(datasheets.present);
    QCOMPARE(datasheets.localDate, QDate(2025, 3, 14));
    QCOMPARE(datasheets.fileName, QStringLiteral("Datasheets.EN.DAT"));
    const VersionCheckInput catalogue = session.versionCheckInput(ArchiveKind::Catalogue);
    QVERIFY(!catalogue.present && !catalogue.localDate.isValid());
    QCOMPARE(session.versionMenuCaption(ArchiveKind::Datasheets),
             session.text(TextId::CheckForNewVersionNow) + QStringLiteral(" (") +
                 QLocale::system().toString(QDate(2025, 3, 14), QLocale::ShortFormat) + QLatin1Char(')'));

    // A product without documents in the archive opens the support portal.
    QVERIFY(session.selectProduct(QStringLiteral("GRIF-25-80-PPV-A"), true).found);
    const Session::DocumentOpening web = session.documentOpening(ProductLink::UserManual);
    QVERIFY(web.instructions.isEmpty());
    QCOMPARE(web.link, session.productLink(ProductLink::UserManual));
}

// A tree node's pictures: a family shows its first product's, a group one per child family; a
// new order of the list gives the first products anew.
void TestSession::picturesOfATreeNode()
{
    Session session(*m_resources);
    QVERIFY(session.start(StartChoices{}));
    const ProductList &list = session.list();
    const ProductTree &tree = session.tree();
    const int family = list.treeNodesOf(list.idByPartNo(u"8100554"))[0];
    const int familyIndex = tree.indexOfNode(family);
    QVERIFY(familyIndex >= 0 && tree.node(familyIndex).children.empty());
    const auto firstOfFamily = [&list, family] {
        for (const int id : list.displayOrder()) {
            if (list.isTopLevelProduct(id) && list.record(id).treeNodes[0] == family) {
                return id;
            }
        }
        return -1;
    };
    const auto every = [](const QString &) { return true; };
    TreeNodeProducts products;
    products.update(list);
    std::vector<TreePictureTile> tiles = treePictureTiles(tree, list, familyIndex, products, every);
    QCOMPARE(tiles.size(), std::size_t(1));
    QCOMPARE(tiles[0].rowId, firstOfFamily());
    QCOMPARE(tiles[0].label, treeTileLabel(tree.node(familyIndex)));
    QVERIFY(!tiles[0].label.contains(QLatin1Char(' ')) || tiles[0].label.endsWith(QStringLiteral(" ★")));
    // Without a picture there is no tile.
    QVERIFY(treePictureTiles(tree, list, familyIndex, products, [](const QString &) { return false; }).empty());

    // The group above: one tile per child family, in the tree's order, the family of 8100554 among them.
    const int group = tree.node(familyIndex).parent;
    tiles = treePictureTiles(tree, list, group, products, every);
    QVERIFY(!tiles.empty() && tiles.size() <= tree.node(group).children.size());
    const auto ofFamily = std::find_if(tiles.cbegin(), tiles.cend(), [&](const TreePictureTile &t) {
        return t.label == treeTileLabel(tree.node(familyIndex));
    });
    QVERIFY(ofFamily != tiles.cend());
    QCOMPARE(ofFamily->rowId, firstOfFamily());

    // Sorted the other way round, the family's first product is another one.
    const int before = firstOfFamily();
    session.sortList(2, false);
    products.update(list);
    tiles = treePictureTiles(tree, list, familyIndex, products, every);
    QCOMPARE(tiles.size(), std::size_t(1));
    QCOMPARE(tiles[0].rowId, firstOfFamily());
    QVERIFY(tiles[0].rowId != before);

    // Phased-out products and the other nodes outside the catalogue show nothing.
    QVERIFY(treePictureTiles(tree, list, tree.indexOfNode(TreeNodeId::Outdated), products, every).empty());
}

void TestSession::treePopupSizes_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("default zoom, wide window") << 12 << 0.45 << 1000 << 4;
    QTest::newRow("smallest zoom, three fit") << 1 << 0.15 << 520 << 3;
    QTest::newRow("largest zoom, no room") << 24 << 0.777272727 << 100 << 1;
}

void TestSession::treePopupSizes()
{
    QFETCH(int, zoom);
    QFETCH(double, factor);
    QFETCH(int, width);
    QFETCH(int, columns);
    QVERIFY(std::abs(treePopupZoomFactor(zoom) - factor) < 1e-6);
    QCOMPARE(treePopupColumns(width, 170), columns);
}

// An information file that keeps its values off the clipboard (NotShowOnClipboard, or enciphered
// for someone) gives nothing to copies and mails; the other columns do.
void TestSession::informationKeptOffTheClipboard()
{
    ExtensionInputs inputs;
    for (std::size_t k = 0; k < 2; ++k) {
        inputs.informationColumns[k].loaded = true;
        inputs.informationColumns[k].title = k == 0 ? QStringLiteral("Stock") : QStringLiteral("Net price");
    }
    inputs.informationColumns[1].clipboard = false;
    inputs.information.insert(QStringLiteral("8100554"), {QStringLiteral("120"), QStringLiteral("41,20 €")});
    Session session(*m_resources);
    QObject::connect(&session, &Session::detailChanged, &session, [] {});
    session.setExtensions(std::move(inputs));
    QVERIFY(session.start(StartChoices{}));
    QVERIFY(session.selectProduct(QStringLiteral("8100554"), true).found);
    const RichCopy copy = *session.completeInformationCopy();
    QVERIFY(copy.text.contains(QStringLiteral("Stock : 120\r\n")));
    QVERIFY(!copy.text.contains(QStringLiteral("41,20")) && !copy.html.contains(QStringLiteral("41,20")));
    // In the table of several products only the first ten rows show it.
    ProductTableColumns columns;
    columns.partNo = true;
    columns.information = {true, true};
    session.clickList(std::vector<int>{session.list().focusedId()}, session.list().focusedId());
    QVERIFY(session.productTableCopy(columns).text.contains(QStringLiteral("8100554\t120\t41,20 €\t")));
}

// What online requests send as their agent: the version without its last two characters, the
// system's language and the installation ID the first start created and stored.
void TestSession::identificationOfOnlineRequests()
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("Partscope.conf")));
    Session session(*m_resources);
    QVERIFY(session.create(store, QStringLiteral("DEU")));
    const QString guid = session.mainWindowSettings().guid;
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}$")).match(guid).hasMatch());
    const QString version = QStringLiteral(PARTSCOPE_VERSION);
    QCOMPARE(session.clientAgent(), QStringLiteral("Partscope") + version.chopped(2) + QStringLiteral("[DEU];") + guid);
}

void TestSession::operationAnnouncesEachChangeOnce_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<QStringList>("announced");
    auto row = [](const char *name, Op op, const char *signals) {
        QTest::newRow(name) << op << QString::fromLatin1(signals).split(QLatin1Char(' '));
    };
    row("typing a part number", Op::TypeInSearchField, "rows focus detail");
    row("tree node", Op::SelectTreeNode, "rows rowCounter treeNode focus detail");
    row("phased-out products listed", Op::ListPhasedOut,
        "treeAboutToBeRebuilt treeRebuilt rows rowCounter treeNode focus detail");
    row("language", Op::ChangeLanguage, "texts rows focus detail");
    row("type filter on without text", Op::SwitchTypeFilterOn, "filters");
    row("stopwatch filter", Op::PressStopwatch, "filters rows rowCounter focus detail");
    row("two rows clicked", Op::ClickTwoRows, "multiSelection");
    row("one row clicked", Op::ClickOneRow, "detail");
}

void TestSession::operationAnnouncesEachChangeOnce()
{
    QFETCH(Op, op);
    QFETCH(QStringList, announced);
    Session session(*m_resources);
    QVERIFY(session.start(StartChoices{}));
    const auto spies = spyOnEverySignal(session);
    const ProductList &list = session.list();
    switch (op) {
    case Op::TypeInSearchField: {
        SearchFields typed;
        typed.editId1 = QStringLiteral("8100554");
        session.searchKeyReleased(typed, false);
        QCOMPARE(session.detail().partNoLabel, QStringLiteral("8100554"));
        break;
    }
    case Op::SelectTreeNode:
        session.selectTreeNode(session.tree().node(session.tree().topLevel().front()).nodeId);
        break;
    case Op::ListPhasedOut:
        session.setOutdatedProducts(true);
        QVERIFY(list.outdatedShown());
        break;
    case Op::ChangeLanguage:
        session.changeLanguage(4);
        QCOMPARE(session.text(TextId::Documentation), QStringLiteral("Dokumentation"));
        break;
    case Op::SwitchTypeFilterOn:
        session.switchColumnFilter(ColumnFilter::Type, true);
        QVERIFY(session.filters().type.on);
        break;
    case Op::PressStopwatch:
        session.setStopwatchFilter(true);
        QVERIFY(list.visibleRowCount() < list.rowCount());
        break;
    case Op::ClickTwoRows: {
        const std::vector<int> ids = {list.idAt(1), list.idAt(0)};
        session.clickList(ids, ids.front());
        const auto panel = spies.at(QStringLiteral("multiSelection"))->value(0).value(0).value<MultiSelectionPanel>();
        QCOMPARE(panel.count, 2);
        break;
    }
    case Op::ClickOneRow: {
        const std::vector<int> ids = {list.idAt(2)};
        session.clickList(ids, ids.front());
        QCOMPARE(session.fields().editId1, list.record(ids.front()).typeCode);
        break;
    }
    }
    for (const auto &[name, spy] : spies) {
        QVERIFY2(spy->count() == (announced.contains(name) ? 1 : 0),
                 qPrintable(QStringLiteral("%1 announced %2 times").arg(name).arg(spy->count())));
    }
}

void TestSession::failureArrivesAsSignal_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("created");
    QTest::newRow("read at creation") << QStringLiteral("PROGRAMSTRINGS") << false;
    QTest::newRow("read at activation") << QStringLiteral("NODENAMES") << true;
}

void TestSession::failureArrivesAsSignal()
{
    QFETCH(QString, missing);
    QFETCH(bool, created);
    const ResourcesWithout damaged(*m_resources, missing);
    Session session(damaged);
    QSignalSpy failed(&session, &Session::failed);
    QSignalSpy rows(&session, &Session::rowsChanged);
    QVERIFY(!session.start(StartChoices{}));
    QCOMPARE(failed.count(), 1);
    QVERIFY2(failed.at(0).at(0).toString().contains(missing), qPrintable(failed.at(0).at(0).toString()));
    QCOMPARE(session.created(), created);
    QVERIFY(!session.activated());
    // Views re-read the list after a failure that came after creation; it is empty, not half built.
    QCOMPARE(rows.count(), created ? 1 : 0);
    QCOMPARE(session.list().rowCount(), 0);
    // The session stays usable: a search on the empty list finds nothing and fails no further.
    SearchFields typed;
    typed.editId1 = QStringLiteral("8100554");
    session.searchFromInput(typed);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(session.list().focusedId(), -1);
}

QTEST_GUILESS_MAIN(TestSession)
#include "test_session.moc"
