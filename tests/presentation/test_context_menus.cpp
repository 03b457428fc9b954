/*
 * Checks the context menus built by rowMenu and treeMenu. flatten walks the nested MenuEntry tree,
 * keeping commands as FlatEntry records and heading texts apart. commands() then reduces those
 * records to a sorted, de-duplicated list of command numbers, so a row compares menus as sets
 * without regard to order. The data rows build their expected sets from kCopyFormats, kPages,
 * kGeneral and kBuiltForAProduct, combined with join(). MenuCommandSet::builtNow() versus all()
 * decides which entries are marked later, and the loops in rowMenu and treeMenu check that rule on
 * each entry.
 */
#include "catalogue/catalogue_tables.h"
#include "catalogue/resource_source.h"
#include "language/app_texts.h"
#include "language/language_packs.h"
#include "presentation/context_menus.h"

#include <QTest>

#include <algorithm>

using namespace partscope;

namespace {

// Pack numbers for LanguagePacks. captionsFollowThePack compares German and Polish captions
// against the English ones.
constexpr int kEnglishPack = 10;
constexpr int kPolishPack = 47; // PL – Polski PL
constexpr int kGermanPack = 4;

using C = MenuCommand;

// A command entry with its submenu nesting removed. argument carries per-command data, such as the
// parts list number for AddToPartsList. later marks a command whose feature is not in the built
// set.
struct FlatEntry
{
    MenuCommand command;
    int argument;
    QString text;
    bool enabled;
    bool later;
};

// Recurses depth-first into submenus, so nested commands keep their menu order in out. Entries of
// any other kind are dropped.
void flatten(const std::vector<MenuEntry> &entries, std::vector<FlatEntry> &out, QStringList &headings)
{
    for (const MenuEntry &e : entries) {
        if (e.kind == MenuEntry::Kind::Command) {
            out.push_back({e.command, e.argument, e.text, e.enabled, e.later});
        } else if (e.kind == MenuEntry::Kind::Heading) {
            headings.append(e.text);
        } else if (e.kind == MenuEntry::Kind::Submenu) {
            flatten(e.entries, out, headings);
        }
    }
}

// A command such as AddToPartsList appears once per list, so duplicates are dropped before
// sorting. With enabledOnly set, disabled entries, which include every later one, are left out.
QList<int> commands(const std::vector<FlatEntry> &entries, bool enabledOnly)
{
    QList<int> list;
    for (const FlatEntry &e : entries) {
        if ((!enabledOnly || e.enabled) && !list.contains(static_cast<int>(e.command))) {
            list.append(static_cast<int>(e.command));
        }
    }
    std::sort(list.begin(), list.end());
    return list;
}

// Casts to int and sorts, so lists written as MenuCommand literals match the form commands()
// returns.
QList<int> sorted(std::initializer_list<MenuCommand> list)
{
    QList<int> ints;
    for (const MenuCommand c : list) {
        ints.append(static_cast<int>(c));
    }
    std::sort(ints.begin(), ints.end());
    return ints;
}

// Every action is switched on; most rows use this as the normal product case.
ActionStates allActions()
{
    ActionStates a;
    a.documentation = a.datasheet = a.cad = a.copy = a.circuitDrawing = a.basket = a.spareParts = a.userManual =
        a.accessories = true;
    return a;
}

// What the detail panel offers for a phased-out product: no copying, no basket.
ActionStates outdatedActions()
{
    // Starts from allActions, so only copy and basket differ from the normal case.
    ActionStates a = allActions();
    a.copy = false;
    a.basket = false;
    return a;
}

// The copy-to-clipboard formats; together with kPages and kGeneral they form the core of a single
// product's menu.
const QList<int> kCopyFormats =
    sorted({C::CopyPartNo, C::CopyPartNoType, C::CopyPartNoTypeDesignation, C::CopyPartNoTypeDesignationPackingUnit,
            C::CopyType, C::CopyTypePartNo, C::CopyTypePartNoDesignation, C::CopyDesignation,
            C::CopyDesignationPartNoType, C::CopyDesignationTypePartNo, C::CopyPhoto, C::CopyLineDrawing, C::CopySymbol,
            C::CopyCompleteInformation, C::CopyTableLine});
const QList<int> kPages = sorted({C::ShowOnline, C::ShowDocumentation, C::ShowDatasheet, C::ShowOperatingInstructions,
                                  C::ShowAccessoriesPage, C::ShowSpareParts, C::ShowCad});
// Present in every row menu, even when the click hits no row.
const QList<int> kGeneral = sorted({C::SelectAll, C::ShowLegend});
// What this version carries out of a product's menu: the text copies and the pages but the product page.
const QList<int> kBuiltForAProduct = sorted({C::CopyPartNo,
                                             C::CopyPartNoType,
                                             C::CopyPartNoTypeDesignation,
                                             C::CopyPartNoTypeDesignationPackingUnit,
                                             C::CopyType,
                                             C::CopyTypePartNo,
                                             C::CopyTypePartNoDesignation,
                                             C::CopyDesignation,
                                             C::CopyDesignationPartNoType,
                                             C::CopyDesignationTypePartNo,
                                             C::CopyPhoto,
                                             C::CopyLineDrawing,
                                             C::CopySymbol,
                                             C::CopyCompleteInformation,
                                             C::CopyTableLine,
                                             C::ExpandAccessories,
                                             C::ShowIsAccessoryOf,
                                             C::AddToPartsList,
                                             C::ShowOnline,
                                             C::ShowDocumentation,
                                             C::ShowDatasheet,
                                             C::ShowOperatingInstructions,
                                             C::ShowAccessoriesPage,
                                             C::ShowSpareParts,
                                             C::ShowCad});

// Union of the given sets, without duplicates and sorted, so the order of the parts does not
// change the result.
QList<int> join(std::initializer_list<QList<int>> parts)
{
    QList<int> all;
    for (const QList<int> &p : parts) {
        for (const int c : p) {
            if (!all.contains(c)) {
                all.append(c);
            }
        }
    }
    std::sort(all.begin(), all.end());
    return all;
}

} // namespace

// Registers ActionStates with Qt's meta-type system, so QTest::addColumn and QFETCH can carry it
// as a column.
Q_DECLARE_METATYPE(partscope::ActionStates)

class TestContextMenus final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rowMenu_data();
    void rowMenu();
    void pictureCopiesNeedAPicture();
    void partsListsAreNumbered();
    void captionsFollowThePack();
    void treeMenu_data();
    void treeMenu();

private:
    std::unique_ptr<EmbeddedResources> m_resources;
    std::unique_ptr<CatalogueTables> m_tables;
    std::unique_ptr<LanguagePacks> m_packs;
};

void TestContextMenus::initTestCase()
{
    m_resources = std::make_unique<EmbeddedResources>();
    m_tables = std::make_unique<CatalogueTables>(*m_resources);
    m_tables->loadCreationGroup();
    m_packs = std::make_unique<LanguagePacks>(m_tables->programStrings);
}

void TestContextMenus::rowMenu_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("listRows");
    QTest::addColumn<bool>("accessories");
    QTest::addColumn<ActionStates>("actions");
    QTest::addColumn<bool>("reliability");
    QTest::addColumn<bool>("allBuilt");
    QTest::addColumn<QList<int>>("present"); // every command of the menu
    QTest::addColumn<QList<int>>("enabled");
    QTest::addColumn<QString>("heading");

    // The target is stored as an int column; rowMenu() casts it back to RowMenuTarget.
    const int product = static_cast<int>(RowMenuTarget::Product);
    const int groupHeading = static_cast<int>(RowMenuTarget::GroupHeading);
    const int none = static_cast<int>(RowMenuTarget::None);
    // Every command a single product's menu lists, built or not.
    const QList<int> single = join({kCopyFormats, kPages, kGeneral,
                                    sorted({C::ExpandAccessories, C::ShowIsAccessoryOf, C::AddToPartsList,
                                            C::AddToOnlineBasket, C::InsertInCircuitPad})});
    // Every command the multiple-selection menu lists. It has no copy formats or pages, only
    // CopyTableLine.
    const QList<int> selection = join({kGeneral, sorted({C::CopyTableLine, C::CompareProducts, C::AddToPartsList,
                                                         C::AddToOnlineBasket, C::InsertInCircuitPad})});

    // Under builtNow the menu still lists every command, but only kGeneral and kBuiltForAProduct
    // are enabled. The basket and the circuit pad stay present yet later.
    QTest::newRow("product row in this version") << product << 1 << 500 << true << allActions() << false << false
                                                 << single << join({kGeneral, kBuiltForAProduct}) << QString();
    QTest::newRow("product row once every feature is built")
        << product << 1 << 500 << true << allActions() << false << true << single << single << QString();
    // With no accessories and with copy and basket off, ExpandAccessories, the copies and
    // AddToOnlineBasket are listed but disabled. The pages stay enabled.
    QTest::newRow("phased-out product: no copy, no basket")
        << product << 1 << 500 << false << outdatedActions() << false << true << single
        << join({kPages, kGeneral, sorted({C::ShowIsAccessoryOf, C::AddToPartsList, C::InsertInCircuitPad})})
        << QString();
    // ShowReliabilityDatasheet is present only when the reliability flag is true.
    QTest::newRow("product with a reliability datasheet")
        << product << 1 << 500 << true << allActions() << true << true
        << join({single, sorted({C::ShowReliabilityDatasheet})})
        << join({single, sorted({C::ShowReliabilityDatasheet})}) << QString();
    // A group heading offers only the general commands, whether one row or three are selected.
    QTest::newRow("group heading") << groupHeading << 1 << 500 << false << allActions() << false << true << kGeneral
                                   << kGeneral << QString();
    QTest::newRow("group heading among selected rows")
        << groupHeading << 3 << 500 << false << allActions() << false << true << kGeneral << kGeneral << QString();
    // More than one selected product gives the selection menu, headed with the count.
    QTest::newRow("three selected rows") << product << 3 << 500 << false << allActions() << false << true << selection
                                         << selection << QStringLiteral("3 products selected");
    QTest::newRow("three selected rows in this version")
        << product << 3 << 500 << false << allActions() << false << false << selection
        << join({kGeneral, sorted({C::CopyTableLine, C::CompareProducts, C::AddToPartsList})})
        << QStringLiteral("3 products selected");
    // The target is None, yet 25 selected rows still give the selection menu. CompareProducts is
    // listed but disabled at this count.
    QTest::newRow("25 selected rows: too many to compare")
        << none << 25 << 500 << false << allActions() << false << true << selection
        << join({kGeneral, sorted({C::CopyTableLine, C::AddToPartsList, C::AddToOnlineBasket, C::InsertInCircuitPad})})
        << QStringLiteral("25 products selected");
    // With 6000 of 35000 rows selected, only CopyTableLine stays enabled beside the general
    // commands.
    QTest::newRow("6000 selected rows: too many for a parts list")
        << product << 6000 << 35000 << false << allActions() << false << true << selection
        << join({kGeneral, sorted({C::CopyTableLine})}) << QStringLiteral("6000 products selected");
    // A click below the rows with nothing selected gives only the general commands.
    QTest::newRow("below the rows") << none << 0 << 500 << false << allActions() << false << true << kGeneral
                                    << kGeneral << QString();
    // With no rows and no actions, SelectAll is disabled and only ShowLegend stays usable.
    QTest::newRow("empty list") << none << 0 << 0 << false << ActionStates{} << false << true << kGeneral
                                << sorted({C::ShowLegend}) << QString();
}

void TestContextMenus::rowMenu()
{
    QFETCH(int, target);
    QFETCH(int, selected);
    QFETCH(int, listRows);
    QFETCH(bool, accessories);
    QFETCH(ActionStates, actions);
    QFETCH(bool, reliability);
    QFETCH(bool, allBuilt);
    QFETCH(QList<int>, present);
    QFETCH(QList<int>, enabled);
    QFETCH(QString, heading);

    RowMenuInput input;
    input.target = static_cast<RowMenuTarget>(target);
    input.selectedProducts = selected;
    input.listRows = listRows;
    input.hasAccessories = accessories;
    input.actions = actions;
    input.reliabilityDatasheet = reliability;
    // Photo and symbol are both set so that the picture copies depend only on the action states;
    // pictureCopiesNeedAPicture varies them.
    input.photo = input.symbol = true;
    // allBuilt picks the complete command set. Otherwise builtNow() leaves the commands outside it
    // marked later.
    const MenuCommandSet built = allBuilt ? MenuCommandSet::all() : MenuCommandSet::builtNow();
    std::vector<FlatEntry> entries;
    QStringList headings;
    flatten(partscope::rowMenu(input, *m_packs, kEnglishPack, built), entries, headings);

    QCOMPARE(commands(entries, false), present);
    QCOMPARE(commands(entries, true), enabled);
    QCOMPARE(headings.join(QLatin1Char('|')), heading);
    // An entry whose feature is not built says so and cannot be chosen.
    for (const FlatEntry &e : entries) {
        // later must match exactly the absence from the built set, a later entry must never be
        // enabled, and each entry needs a caption.
        QCOMPARE(e.later, !built.contains(e.command));
        QVERIFY(!(e.later && e.enabled));
        QVERIFY(!e.text.isEmpty());
    }
}

void TestContextMenus::pictureCopiesNeedAPicture()
{
    // With a photo but no symbol, CopyPhoto and CopyLineDrawing are enabled while CopySymbol is
    // not.
    RowMenuInput input;
    input.target = RowMenuTarget::Product;
    input.selectedProducts = 1;
    input.listRows = 500;
    input.actions.copy = true;
    input.photo = true; // a photo, but no symbol
    std::vector<FlatEntry> entries;
    QStringList headings;
    // Uses builtNow, in which all three picture copies are built (they are in kBuiltForAProduct),
    // so only the picture flags decide.
    flatten(partscope::rowMenu(input, *m_packs, kEnglishPack, MenuCommandSet::builtNow()), entries, headings);
    const QList<int> enabled = commands(entries, true);
    QVERIFY(enabled.contains(int(C::CopyPhoto)) && enabled.contains(int(C::CopyLineDrawing)));
    QVERIFY(!enabled.contains(int(C::CopySymbol)));
}

void TestContextMenus::partsListsAreNumbered()
{
    RowMenuInput input;
    input.target = RowMenuTarget::Product;
    input.selectedProducts = 1;
    // One row in the list is enough for the parts-list entries to appear.
    input.listRows = 1;
    std::vector<FlatEntry> entries;
    QStringList headings;
    flatten(partscope::rowMenu(input, *m_packs, kEnglishPack, MenuCommandSet::all()), entries, headings);
    QStringList lists;
    for (const FlatEntry &e : entries) {
        if (e.command == C::AddToPartsList) {
            lists.append(QString::number(e.argument) + QLatin1Char('=') + e.text);
        }
    }
    // Ten AddToPartsList entries come out, one per list. Each has the list number 1 to 10 as its
    // argument and "Parts list N" as its text.
    QCOMPARE(lists.size(), 10);
    QCOMPARE(lists.first(), QStringLiteral("1=Parts list 1"));
    QCOMPARE(lists.last(), QStringLiteral("10=Parts list 10"));
}

void TestContextMenus::captionsFollowThePack()
{
    RowMenuInput input;
    input.target = RowMenuTarget::Product;
    input.selectedProducts = 1;
    input.listRows = 1;
    // Called without a command set, so rowMenu's default set is used. The front entry must be the
    // copy submenu.
    const std::vector<MenuEntry> menu = partscope::rowMenu(input, *m_packs, kGermanPack);
    QCOMPARE(menu.front().kind, MenuEntry::Kind::Submenu);
    QCOMPARE(menu.front().text, m_packs->text(kGermanPack, TextId::CopyToClipboard));
    // The second copy format is captioned with the pack's own part number and type texts, joined
    // with " + ".
    QCOMPARE(menu.front().entries[1].text, m_packs->text(kGermanPack, TextId::PartNo) + QStringLiteral(" + ") +
                                               m_packs->text(kGermanPack, TextId::Type));
    // The German caption must not equal the English one, so a pack that fell back to English would
    // fail here.
    QVERIFY(menu.front().entries[1].text != QStringLiteral("Part no. + Type"));
    // The last entry is the legend command, captioned from AppTexts rather than from the
    // LanguagePacks lines.
    QCOMPARE(menu.back().text, AppTexts::text(kGermanPack, AppText::LegendTitle));

    // The heading of a multiple selection counts in the pack's own words and plural.
    input.selectedProducts = 3;
    QCOMPARE(partscope::rowMenu(input, *m_packs, kEnglishPack).front().text, QStringLiteral("3 products selected"));
    // The count reaches the heading in each pack's own word order and plural form, as the Polish
    // row shows for 3.
    QCOMPARE(partscope::rowMenu(input, *m_packs, kPolishPack).front().text, QStringLiteral("Wybrano 3 produkty"));
}

void TestContextMenus::treeMenu_data()
{
    QTest::addColumn<bool>("webPage");
    QTest::addColumn<bool>("hasNodes");
    QTest::addColumn<QList<int>>("enabled");

    // The tree menu's enabled entries depend on two flags: whether the node has a shop page and
    // whether the tree has nodes.
    QTest::newRow("node with a shop page")
        << true << true << sorted({C::TreeNodeWebPage, C::ExpandAll, C::CollapseAll, C::ShowLegend});
    QTest::newRow("node without a shop page") << false << true << sorted({C::ExpandAll, C::CollapseAll, C::ShowLegend});
    QTest::newRow("empty tree") << false << false << sorted({C::ShowLegend});
}

void TestContextMenus::treeMenu()
{
    QFETCH(bool, webPage);
    QFETCH(bool, hasNodes);
    QFETCH(QList<int>, enabled);

    std::vector<FlatEntry> entries;
    QStringList headings;
    // treeMenu receives the flags in the order webPage, then hasNodes.
    flatten(partscope::treeMenu({webPage, hasNodes}, *m_packs, kEnglishPack), entries, headings);
    // All four commands are listed in every row; only which ones are enabled changes.
    QCOMPARE(commands(entries, false), sorted({C::TreeNodeWebPage, C::ExpandAll, C::CollapseAll, C::ShowLegend}));
    QCOMPARE(commands(entries, true), enabled);
    // Everything the tree menu offers works in this version: a disabled entry is not "later".
    for (const FlatEntry &e : entries) {
        QVERIFY(!e.later);
    }
    // The first entry's caption is "Show Online" in the English pack.
    QCOMPARE(entries.front().text, QStringLiteral("Show Online"));
}

QTEST_GUILESS_MAIN(TestContextMenus)
#include "test_context_menus.moc"
