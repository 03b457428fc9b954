/*
 * Tests the product tree built from catalogue tables, along with its helpers: region masks, the
 * added-tree-node file and its product slots, wildcard patterns, list filters and tree search.
 * fillTables writes a small in-memory catalogue into CatalogueTables. Fixture builds a ProductList
 * from it with customer keys, a product filter and an additional-product group, parses the
 * added-tree-node file, writes its product slots into the list, and only then builds the
 * ProductTree. Most tests create a fresh Fixture and either look up nodes by node id through
 * indexOfNode, or call selectNode and read row visibility back from the list. One test loads the
 * embedded catalogue instead and checks every row against its catalogue nodes.
 */
#include "catalogue/additional_tree_nodes.h"
#include "catalogue/catalogue_tables.h"
#include "catalogue/list_filters.h"
#include "catalogue/product_list.h"
#include "catalogue/product_tree.h"
#include "catalogue/tree_search.h"
#include "catalogue/resource_source.h"
#include "extensions/extension_inputs.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace partscope;

// Registers ListFilters with Qt's meta-type system, so QTest::addColumn<ListFilters> and QFETCH
// can carry it as a test column.
Q_DECLARE_METATYPE(partscope::ListFilters)

namespace {

// Appended after a space to the top catalogue node's name, as in "Products L4 1.2.3". A rename
// replaces it with the version passed there.
const QString kVersion = QStringLiteral("1.2.3");

// The fixture's lists are set directly; nothing is read from a source.
class NoResources final : public ResourceSource
{
public:
    // Answers every resource name with an empty byte array. The tables therefore hold only what
    // fillTables assigns to them.
    QByteArray bytes(const QString &) const override { return {}; }
};

// One catalogue tree line with its node name and web key. fillTables reads the three fields in
// parallel, so the i-th tree line, the i-th block of names and the i-th key belong to the same
// node.
struct NodeFixture
{
    // "nodeId;parentId;region mask". "X" is not a hex digit and leaves the mask at 0. An empty
    // mask is also 0.
    const char *line;
    // Base name; fillTables writes it once per language with an " L<language>" suffix.
    const char *name;
    // Copied unchanged into TreeNode::webKey; webPageLink builds the shop link from it.
    const char *webKey;
};

// Products (1) > Drives (2) > Cylinders (3), Grippers (4); Products > Valves (5) > Solenoid valves (6);
// Orphans (7) names a parent that does not exist.
const NodeFixture kNodes[] = {
    {"1;0;X", "Products", "100000"},   {"2;1;X", "Drives", "100100"}, {"3;2;40", "Cylinders", "CYL_VAR"},
    {"4;2;10", "Grippers", "4800194"}, {"5;1;X", "Valves", "100200"}, {"6;5;", "Solenoid valves", "4800291"},
    {"7;99;1f", "Orphans", "4800300"},
};

struct ProductFixture
{
    // Part number, matched by the favourites filter, the customer keys and the product sections of
    // the added-node file.
    const char *partNo;
    // Type code, which the tests use to find a row and to list visible rows.
    const char *type;
    const char *btn;
    // Each value is one of the two lines fillTables writes to bnnId.
    const char *xyno;
    // Five catalogue node slots; an empty slot names no node. A row belongs to a node through any
    // slot: DSBC-50-200 uses only the third.
    std::array<const char *, 5> treeNodes;
};

// Listed in the sort-key order that fillTables assigns (1 to 6). ORPH-1 hangs only under the
// orphan node 7, NOTREE under no node at all, and DSBC-32-100 under two leaves.
const ProductFixture kProducts[] = {
    {"10000", "GRIF-25-    -PPV-A", "F", "0000", {"4", "", "", "", ""}},
    {"8100554", "DSBC-32-100", "", "0000", {"3", "6", "", "", ""}},
    {"9997", "VUVG-L14", "", "0001", {"6", "", "", "", ""}},
    {"555", "ORPH-1", "", "0001", {"7", "", "", "", ""}},
    {"556", "NOTREE", "", "0001", {"", "", "", "", ""}},
    {"557", "DSBC-50-200", "", "0000", {"", "", "3", "", ""}},
};

// Settings gives the colour. The TreeNodes lines get ids from 8000 by their position, so Left is
// 8002, Right 8003 and Spares 8004. The unreadable line becomes an "ERROR" node with id 0. Section
// [1.1] puts 8100554 under Left, and [2] puts 556 under Spares.
const QStringList kAdditionalTreeNodesFile = {
    QStringLiteral("[Settings]"),
    QStringLiteral("Color=$00112233"),
    QStringLiteral("[TreeNodes]"),
    QStringLiteral("0=Customer branch"),
    QStringLiteral("1 = Assemblies"),
    QStringLiteral("1.1=Left"),
    QStringLiteral("1.2=Right"),
    QStringLiteral("2=Spares"),
    QStringLiteral("bad line"),
    QStringLiteral("[1.1]"),
    QStringLiteral("8100554"),
    QStringLiteral("[2]"),
    QStringLiteral("556"),
};

// For example ("Drives", 4) gives "Drives L4"; the suffix lets the tests see which language's name
// the tree picked.
QString nodeNameIn(const char *base, int languageM)
{
    return QString::fromUtf8(base) + QStringLiteral(" L") + QString::number(languageM);
}

// Each product column list starts with a header line ahead of its six data rows.
// LookupList::fromLines turns every list into a table column.
void fillTables(CatalogueTables &t)
{
    QStringList treeLines;
    QStringList names;
    QStringList keys;
    for (const NodeFixture &n : kNodes) {
        treeLines << QString::fromLatin1(n.line);
        keys << QString::fromLatin1(n.webKey);
        // Writes 26 names per node, for languages 1 to 26 in order. Building with language 4 must
        // pick each node's " L4" entry.
        for (int m = 1; m <= 26; ++m) {
            names << nodeNameIn(n.name, m);
        }
    }
    t.treeNodeLines = LookupList::fromLines(treeLines);
    t.nodeNames = LookupList::fromLines(names);
    t.foxNodeIds = LookupList::fromLines(keys);

    QStringList partNo{QStringLiteral("partnoAsString")};
    QStringList type{QStringLiteral("type")};
    QStringList btn{QStringLiteral("btnPZ")};
    QStringList xyno{QStringLiteral("bnn_id")};
    QStringList sort{QStringLiteral("sortTypeNumber")};
    // A column of empty values behind a header, shared by the four product columns the tests do
    // not use.
    QStringList empty{QStringLiteral("header")};
    // One list per node slot, each holding one value per product.
    std::array<QStringList, 5> nodes;
    int sortKey = 0;
    for (const ProductFixture &p : kProducts) {
        partNo << QString::fromLatin1(p.partNo);
        type << QString::fromLatin1(p.type);
        btn << QString::fromLatin1(p.btn);
        xyno << QString::fromLatin1(p.xyno);
        // Sort keys follow kProducts' order. The expected visible orders in selectNode_data list
        // the catalogue rows in that same order.
        sort << QString::number(++sortKey);
        empty << QString();
        for (std::size_t s = 0; s < 5; ++s) {
            nodes[s] << QString::fromLatin1(p.treeNodes[s]);
        }
    }
    ProductTable &pt = t.products;
    pt.partNo = LookupList::fromLines(partNo);
    pt.type = LookupList::fromLines(type);
    pt.btn = LookupList::fromLines(btn);
    pt.xyno = LookupList::fromLines(xyno);
    pt.sortType = LookupList::fromLines(sort);
    pt.packingUnit = LookupList::fromLines(empty);
    pt.pic = LookupList::fromLines(empty);
    pt.sym = LookupList::fromLines(empty);
    pt.accessoryLinks = LookupList::fromLines(empty);
    for (std::size_t s = 0; s < 5; ++s) {
        pt.treeNodes[s] = LookupList::fromLines(nodes[s]);
    }
    // One line for each distinct xyno value used by the products.
    t.bnnId = LookupList::fromLines({QStringLiteral("0000"), QStringLiteral("0001")});
    QStringList strings;
    // Two product strings per language, for languages 1 to 31 in order.
    for (int language = 1; language <= 31; ++language) {
        strings << QStringLiteral("Parallel gripper L%1").arg(language)
                << QStringLiteral("Solenoid valve L%1").arg(language);
    }
    t.productStrings = LookupList::fromLines(strings);
    // One outdated product with type code OLD-1. selectNode_data expects it only when outdated
    // products are shown.
    t.outdatedProducts = LookupList::fromLines({QStringLiteral("42;OLD-1;Fitting")});
}

// The fixture catalogue with every kind of extension: a product filter, customer keys, an
// additional-product group and the added tree branch.
struct Fixture
{
    // The steps run in dependency order. The list must exist before a record can be edited or
    // slots planned. The slots are written before the tree is built. outdatedShown goes both into
    // the list options and into the tree extras, where it sets the check box of node 9999.
    explicit Fixture(bool outdatedShown)
    {
        fillTables(tables);
        // Index 1 is product filter 2. The tree shows it as node 8502 "Favourites", and selecting
        // that node shows exactly 9997 and 556.
        ProductFilterInput &favourites = inputs.filters[1];
        favourites.partNumbers = {QStringLiteral("9997"), QStringLiteral("556")};
        favourites.buttonVisible = true;
        favourites.showInTree = true;
        favourites.description = QStringLiteral("Favourites");
        inputs.customerKeys.panelShown = true;
        inputs.customerKeys.description = QStringLiteral("Our numbers");
        // A key with only a part number. Node 8500 shows the existing 9997 row for it.
        CustomerKey untyped;
        untyped.customerNumber = QStringLiteral("C-1");
        untyped.partNo = QStringLiteral("9997");
        // A key with a type code gets its own row, "MYKEY | A1". That row follows the gripper in
        // display order and shares its catalogue nodes.
        CustomerKey typed;
        typed.customerNumber = QStringLiteral("C-2");
        typed.partNo = QStringLiteral("10000");
        typed.typeCode = QStringLiteral("MYKEY");
        typed.secondCode = QStringLiteral("A1");
        inputs.customerKeys.keys = {untyped, typed};
        AdditionalProductsInput &additional = inputs.additionalProducts;
        additional.present = true;
        // The last field, 2, puts ADD-TYPE into group 2. That group is index 1 here and appears as
        // the checked node 9001 "Own stock".
        additional.lines = {QStringLiteral("A-1;ADD-TYPE;Extra thing;;2")};
        additional.groupChecked[1] = true;
        additional.groupDescriptions[1] = QStringLiteral("Own stock");

        ProductListOptions options;
        options.outdatedProducts = outdatedShown;
        // Must come first: the range mark and the slot planning both work on the records this
        // creates.
        list.build(tables, options, inputs);
        // The fixture has no quick-delivery list; mark one row as the list build would.
        list.mutableRecord(idOf(QStringLiteral("DSBC-50-200"))).rangeMark = QStringLiteral("A");

        added = parseAdditionalTreeNodes(kAdditionalTreeNodesFile);
        // 8100554 gets node 8002 in its first free extraTreeNodes slot, and 556 gets node 8004.
        applyExtraTreeNodeSlots(list, planExtraTreeNodeSlots(added, list));

        TreeExtras extras;
        extras.programVersion = kVersion;
        extras.outdatedShown = outdatedShown;
        extras.outdatedCaption = QStringLiteral("Outdated");
        extras.additionalNodes = added.nodes;
        extras.extensions = &inputs;
        // Language 4 and region 3 as in buildsCatalogueNodes_data. The tree reads the extension
        // inputs through the pointer in extras.
        tree.build(tables, 4, 3, extras);
    }

    // Scans rows in display order and returns the first with this type code, or -1 when no row has
    // it.
    int idOf(const QString &typeCode) const
    {
        for (const int id : list.displayOrder()) {
            if (list.record(id).typeCode == typeCode) {
                return id;
            }
        }
        return -1;
    }

    // Collects the type codes of visible rows in display order, the form used by the selectNode
    // expectations.
    QStringList visibleTypes() const
    {
        QStringList out;
        for (const int id : list.displayOrder()) {
            if (list.isVisible(id)) {
                out << list.record(id).typeCode;
            }
        }
        return out;
    }

    // Declared before tables on purpose: members are initialised in declaration order, and tables
    // is constructed with a reference to source.
    NoResources source;
    CatalogueTables tables{source};
    ExtensionInputs inputs;
    ProductList list;
    AdditionalTreeNodesFile added;
    ProductTree tree;
};

// "id name", with " [x]" or " [ ]" for a check box.
QStringList describeTopLevel(const ProductTree &tree)
{
    QStringList out;
    for (const int index : tree.topLevel()) {
        const TreeNode &n = tree.node(index);
        QString text = QString::number(n.nodeId) + QLatin1Char(' ') + n.name;
        // checked is an optional; a node without a value has no check box and gets no suffix.
        if (n.checked) {
            text += *n.checked ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        }
        out << text;
    }
    return out;
}

// A gripper row for the list-filter tests. addInfo slot 2 is what extension filter 3
// (extensions[2]) reads, the range mark satisfies the stopwatch filter, and filter flag 4
// satisfies product filter 5.
ProductRecord filterSubject()
{
    ProductRecord r;
    r.partNo = QStringLiteral("10000");
    r.typeCode = QStringLiteral("GRIF-25-    -PPV-A");
    r.designation = QStringLiteral("Parallel gripper");
    r.addInfo.set(2, QStringLiteral("Store 7"));
    r.rangeMark = QStringLiteral("A");
    r.filterFlags[4] = true;
    return r;
}

} // namespace

class TestProductTree final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs each test slot once per row that its "_data" slot adds, with the row's values
    // taken by QFETCH.
    void regionMask_data();
    void regionMask();
    void buildsCatalogueNodes_data();
    void buildsCatalogueNodes();
    void specialNodesInOrder_data();
    void specialNodesInOrder();
    void selectNode_data();
    void selectNode();
    void selectWithoutNodeChangesNothing();
    void additionalTreeNodes_data();
    void additionalTreeNodes();
    void additionalTreeNodeSlots();
    void renameFollowsLanguage();
    void webPageLink_data();
    void webPageLink();
    void wildcard_data();
    void wildcard();
    void listFilters_data();
    void listFilters();
    void embeddedCatalogueTree();
    void treeSearch_data();
    void treeSearch();
};

// The mask is read as two hex digits in either case. Every row fits the rule that region r reads
// bit 7 - r of the value. For example, 0x40 has bit 6, which region 1 reads but region 3 does not,
// while 0x10 has bit 4, which region 3 reads. Region 8 is not marked even with FF.
void TestProductTree::regionMask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("region");
    QTest::addColumn<bool>("marked");

    QTest::newRow("40, DACH") << QStringLiteral("40") << 0x40 << 3 << false;
    QTest::newRow("10, DACH") << QStringLiteral("10") << 0x10 << 3 << true;
    QTest::newRow("40, NAM") << QStringLiteral("40") << 0x40 << 1 << true;
    QTest::newRow("lower case bf, EMEA") << QStringLiteral("bf") << 0xBF << 0 << true;
    QTest::newRow("lower case bf, NAM") << QStringLiteral("bf") << 0xBF << 1 << false;
    QTest::newRow("FF, SAM") << QStringLiteral("FF") << 0xFF << 7 << true;
    QTest::newRow("invalid second repeats first") << QStringLiteral("1G") << 0x11 << 7 << true;
    QTest::newRow("invalid first counts as 0") << QStringLiteral("G1") << 0x01 << 3 << false;
    QTest::newRow("missing second repeats first") << QStringLiteral("8") << 0x88 << 4 << true;
    QTest::newRow("empty") << QString() << 0 << 3 << false;
    QTest::newRow("region out of range") << QStringLiteral("FF") << 0xFF << 8 << false;
}

void TestProductTree::regionMask()
{
    QFETCH(QString, mask);
    QFETCH(int, value);
    QFETCH(int, region);
    QFETCH(bool, marked);
    // regionMaskValue is cast to int so QCOMPARE compares values of one type.
    QCOMPARE(int(regionMaskValue(mask)), value);
    QCOMPARE(regionMaskHasRegion(mask, region), marked);
}

// lineIndex is the node's position among the tree lines; added nodes have -1. The orphan expects
// parentId 0 because its parent 99 does not exist, so it stays at the top level. With region 3,
// the orphan's mask 1f gives 0x1F, whose bit 4 is set, so it is marked for quick delivery.
void TestProductTree::buildsCatalogueNodes_data()
{
    QTest::addColumn<int>("nodeId");
    QTest::addColumn<int>("parentId"); // 0: top level
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("webKey");
    QTest::addColumn<bool>("hasChildren");
    QTest::addColumn<bool>("quickDelivery");
    QTest::addColumn<int>("lineIndex");

    // Node-name language 4, quick-delivery region 3 (DACH).
    QTest::newRow("top node with version")
        << 1 << 0 << QStringLiteral("Products L4 1.2.3") << QStringLiteral("100000") << true << false << 0;
    QTest::newRow("inner node") << 2 << 1 << QStringLiteral("Drives L4") << QStringLiteral("100100") << true << false
                                << 1;
    QTest::newRow("leaf 40 not marked") << 3 << 2 << QStringLiteral("Cylinders L4") << QStringLiteral("CYL_VAR")
                                        << false << false << 2;
    QTest::newRow("leaf 10 marked") << 4 << 2 << QStringLiteral("Grippers L4") << QStringLiteral("4800194") << false
                                    << true << 3;
    QTest::newRow("leaf without mask") << 6 << 5 << QStringLiteral("Solenoid valves L4") << QStringLiteral("4800291")
                                       << false << false << 5;
    QTest::newRow("parent not found, lower-case mask")
        << 7 << 0 << QStringLiteral("Orphans L4") << QStringLiteral("4800300") << false << true << 6;
    // The added node Left has no web key and no tree line. Its parent is Assemblies (8001).
    QTest::newRow("added branch") << 8002 << 8001 << QStringLiteral("Left") << QString() << false << false << -1;
}

// Builds a fixture per row and checks the node's fields. It checks the parent link in both
// directions: the parent index, and the node's presence in the parent's children.
void TestProductTree::buildsCatalogueNodes()
{
    QFETCH(int, nodeId);
    QFETCH(int, parentId);
    QFETCH(QString, name);
    QFETCH(QString, webKey);
    QFETCH(bool, hasChildren);
    QFETCH(bool, quickDelivery);
    QFETCH(int, lineIndex);

    const Fixture f(false);
    const int index = f.tree.indexOfNode(nodeId);
    QVERIFY(index >= 0);
    const TreeNode &node = f.tree.node(index);
    QCOMPARE(node.name, name);
    QCOMPARE(node.webKey, webKey);
    QCOMPARE(node.hasChildren, hasChildren);
    QCOMPARE(node.quickDelivery, quickDelivery);
    QCOMPARE(node.lineIndex, lineIndex);
    // Neither catalogue nodes nor added nodes carry a check box.
    QVERIFY(!node.checked.has_value());
    if (parentId == 0) {
        QCOMPARE(node.parent, -1);
    } else {
        QCOMPARE(node.parent, f.tree.indexOfNode(parentId));
        const std::vector<int> &siblings = f.tree.node(node.parent).children;
        QVERIFY(std::find(siblings.begin(), siblings.end(), index) != siblings.end());
    }
    // Counts only nodes from tree lines; the added and special nodes are not included.
    QCOMPARE(f.tree.catalogueNodeCount(), 7);
    // Children keep the order of their lines.
    const TreeNode &top = f.tree.node(f.tree.indexOfNode(1));
    QCOMPARE(top.children, (std::vector<int>{f.tree.indexOfNode(2), f.tree.indexOfNode(5)}));
}

// Expected top-level order: catalogue top nodes, then added top nodes, customer keys, product
// filters, outdated products, and finally the additional-product groups.
void TestProductTree::specialNodesInOrder_data()
{
    QTest::addColumn<bool>("keysInTree");
    QTest::addColumn<bool>("groupsInTree");
    QTest::addColumn<bool>("outdatedShown");
    QTest::addColumn<QStringList>("topLevel");

    // The two catalogue nodes without a parent come first, then the added top nodes in file order,
    // including the ERROR node from the unreadable line.
    const QStringList catalogue{QStringLiteral("1 Products L4 1.2.3"), QStringLiteral("7 Orphans L4"),
                                QStringLiteral("8000 Customer branch"), QStringLiteral("0 ERROR")};
    // Adds customer keys 8500, product filters 2 and 5 as 8502 and 8505, and 9999. Its box follows
    // outdatedShown. Groups 9000 and 9001 come last, with boxes that follow groupChecked.
    QTest::newRow("everything") << true << true << true
                                << catalogue +
                                       QStringList{
                                           QStringLiteral("8500 Our numbers"),  QStringLiteral("8502 Favourites"),
                                           QStringLiteral("8505 Discounted"),   QStringLiteral("9999 Outdated [x]"),
                                           QStringLiteral("9000 Standard [ ]"), QStringLiteral("9001 Own stock [x]")};
    // With both flags off, 8500 and the group nodes are left out, while 9999 stays with an empty
    // box.
    QTest::newRow("keys and groups not in tree")
        << false << false << false
        << catalogue + QStringList{QStringLiteral("8502 Favourites"), QStringLiteral("8505 Discounted"),
                                   QStringLiteral("9999 Outdated [ ]")};
}

void TestProductTree::specialNodesInOrder()
{
    QFETCH(bool, keysInTree);
    QFETCH(bool, groupsInTree);
    QFETCH(bool, outdatedShown);
    QFETCH(QStringList, topLevel);

    Fixture f(outdatedShown);
    // Works on a copy, so the fixture's own inputs stay as they were. extras points at this copy.
    ExtensionInputs inputs = f.inputs;
    inputs.customerKeys.showInTree = keysInTree;
    inputs.additionalProducts.showInTree = groupsInTree;
    // Gives group 1 a description, so it appears as node 9000 "Standard".
    inputs.additionalProducts.groupDescriptions[0] = QStringLiteral("Standard");
    // Filter 5 is shown; filter 3 has no button; filter 4 is kept out of the tree. Nodes take the
    // filter's long description, not its button caption.
    const auto filter = [](bool button, bool inTree, const char *caption, const char *description) {
        ProductFilterInput input;
        input.buttonVisible = button;
        input.showInTree = inTree;
        input.caption = QString::fromUtf8(caption);
        input.description = QString::fromUtf8(description);
        return input;
    };
    // Index 4 is product filter 5, shown as node 8505.
    inputs.filters[4] = filter(true, true, "Disc", "Discounted");
    inputs.filters[2] = filter(false, true, "No b", "No button");
    inputs.filters[3] = filter(true, false, "Not ", "Not in tree");

    TreeExtras extras;
    extras.programVersion = kVersion;
    extras.outdatedShown = outdatedShown;
    extras.outdatedCaption = QStringLiteral("Outdated");
    extras.additionalNodes = f.added.nodes;
    extras.extensions = &inputs;
    f.tree.build(f.tables, 4, 3, extras);
    QCOMPARE(describeTopLevel(f.tree), topLevel);

    // The customer-key node needs the key panel as well.
    inputs.customerKeys.panelShown = false;
    // The rebuild sees panelShown through the extensions pointer, so 8500 disappears although
    // showInTree is still set.
    f.tree.build(f.tables, 4, 3, extras);
    QCOMPARE(f.tree.indexOfNode(TreeNodeId::CustomerKeys), -1);
}

// webButton is expected only for catalogue nodes with a web key (1, 2 and 3 here). Node 0 is the
// ERROR node from the added file; selecting it shows every row, subject only to the list filters
// and the outdated setting. It is also the only node expected to ask for scrolling to the first
// visible row.
void TestProductTree::selectNode_data()
{
    QTest::addColumn<int>("nodeId");
    QTest::addColumn<bool>("outdatedShown");
    QTest::addColumn<ListFilters>("filters");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<bool>("webButton");

    const ListFilters none;
    ListFilters typeFilter;
    // Becomes "*DSBC*100*" as filter text: it matches DSBC-32-100 but not DSBC-50-200.
    typeFilter.type = {true, QStringLiteral("dsbc*100")};
    ListFilters stopwatch;
    stopwatch.stopwatch = true;
    ListFilters designation;
    designation.designation = {true, QStringLiteral("valve")};
    const QString grif = QStringLiteral("GRIF-25-    -PPV-A");
    const QString key = QStringLiteral("MYKEY | A1");

    // Node 1 covers rows under nodes 2 to 6, including the customer-key row. It excludes ORPH-1
    // (under the separate top node 7), NOTREE, ADD-TYPE and, even with outdated shown, OLD-1.
    QTest::newRow("top node: everything under the catalogue")
        << 1 << true << none
        << QStringList{grif, key, QStringLiteral("DSBC-32-100"), QStringLiteral("VUVG-L14"),
                       QStringLiteral("DSBC-50-200")}
        << true;
    QTest::newRow("leaf through any slot")
        << 3 << false << none << QStringList{QStringLiteral("DSBC-32-100"), QStringLiteral("DSBC-50-200")} << true;
    QTest::newRow("inner node with type filter")
        << 2 << false << typeFilter << QStringList{QStringLiteral("DSBC-32-100")} << true;
    // Only DSBC-50-200 has the range mark that the fixture sets, so only it passes the stopwatch
    // filter.
    QTest::newRow("leaf with stopwatch filter")
        << 3 << false << stopwatch << QStringList{QStringLiteral("DSBC-50-200")} << true;
    QTest::newRow("node without catalogue node: all rows") << 0 << true << none
                                                           << QStringList{grif,
                                                                          key,
                                                                          QStringLiteral("DSBC-32-100"),
                                                                          QStringLiteral("VUVG-L14"),
                                                                          QStringLiteral("ORPH-1"),
                                                                          QStringLiteral("NOTREE"),
                                                                          QStringLiteral("DSBC-50-200"),
                                                                          QStringLiteral("OLD-1"),
                                                                          QStringLiteral("ADD-TYPE")}
                                                           << false;
    QTest::newRow("node without catalogue node, designation filter")
        << 0 << false << designation
        << QStringList{QStringLiteral("VUVG-L14"), QStringLiteral("ORPH-1"), QStringLiteral("NOTREE")} << false;
    // Node 8500 shows the typed key's own row and the row of the part with the untyped key.
    QTest::newRow("customer keys") << 8500 << false << none << QStringList{key, QStringLiteral("VUVG-L14")} << false;
    // The type filter would reject both rows; this node selects by the filter's part numbers
    // alone.
    QTest::newRow("product filter 2 ignores the list filters")
        << 8502 << false << typeFilter << QStringList{QStringLiteral("VUVG-L14"), QStringLiteral("NOTREE")} << false;
    QTest::newRow("outdated off: nothing") << 9999 << false << none << QStringList{} << false;
    QTest::newRow("outdated on") << 9999 << true << none << QStringList{QStringLiteral("OLD-1")} << false;
    QTest::newRow("additional-product group 2")
        << 9001 << false << none << QStringList{QStringLiteral("ADD-TYPE")} << false;
    // 8001 covers its child Left (8002), where 8100554 was placed; Right (8003) holds no product.
    QTest::newRow("added branch node") << 8001 << false << none << QStringList{QStringLiteral("DSBC-32-100")} << false;
    // The whole outline hangs under 8000, so 556 under Spares (8004) appears too.
    QTest::newRow("added top node") << 8000 << false << none
                                    << QStringList{QStringLiteral("DSBC-32-100"), QStringLiteral("NOTREE")} << false;
}

void TestProductTree::selectNode()
{
    QFETCH(int, nodeId);
    QFETCH(bool, outdatedShown);
    QFETCH(ListFilters, filters);
    QFETCH(QStringList, visible);
    QFETCH(bool, webButton);

    Fixture f(outdatedShown);
    // A previous selection must not leak into the next one.
    f.tree.selectNode(6, f.list, ListFilters(), f.inputs);
    // The result must agree with the list: the count and first id of the visible rows, plus the
    // selected node's name.
    const TreeSelection result = f.tree.selectNode(nodeId, f.list, filters, f.inputs);
    QVERIFY(result.applied);
    QCOMPARE(f.visibleTypes(), visible);
    QCOMPARE(result.visibleRows, visible.size());
    QCOMPARE(result.firstVisibleId, visible.isEmpty() ? -1 : f.idOf(visible.front()));
    QCOMPARE(result.webPageButtonShown, webButton);
    // Only node 0 is expected to ask for a scroll.
    QCOMPARE(result.scrollToFirstVisible, nodeId == 0);
    QCOMPARE(result.nodeName, f.tree.node(f.tree.indexOfNode(nodeId)).name);
}

// Neither an unknown node id nor node index -1 applies a selection. The list keeps the visibility
// from selecting node 3.
void TestProductTree::selectWithoutNodeChangesNothing()
{
    Fixture f(false);
    f.tree.selectNode(3, f.list, ListFilters(), f.inputs);
    const QStringList before = f.visibleTypes();
    const TreeSelection result = f.tree.selectNode(4242, f.list, ListFilters(), f.inputs);
    QVERIFY(!result.applied);
    QCOMPARE(f.visibleTypes(), before);
    QVERIFY(!f.tree.selectNodeAt(-1, f.list, ListFilters(), f.inputs).applied);
}

// Ids are 8000 plus the line's position, counting unreadable lines. Every row fits the rule that a
// node's parent is the latest earlier node of lower depth. Key 0 has depth 0, and a key with n
// parts has depth n. So in "2, 2.1.1, 2.1.2", both later lines hang under 2. hasChildren is set on
// each node that some later line hangs under.
void TestProductTree::additionalTreeNodes_data()
{
    QTest::addColumn<QStringList>("treeNodes"); // lines of section TreeNodes
    QTest::addColumn<QStringList>("expected");  // "id<parent name" + " +" when it has children

    QTest::newRow("outline example") << QStringList{QStringLiteral("0=Root"), QStringLiteral("1=A"),
                                                    QStringLiteral("1.1=B"), QStringLiteral("1.2=C"),
                                                    QStringLiteral("2=D")}
                                     << QStringList{QStringLiteral("8000<0 Root +"), QStringLiteral("8001<8000 A +"),
                                                    QStringLiteral("8002<8001 B"), QStringLiteral("8003<8001 C"),
                                                    QStringLiteral("8004<8000 D")};
    QTest::newRow("skipped level hangs under the line before")
        << QStringList{QStringLiteral("0=Root"), QStringLiteral("1=A"),     QStringLiteral("1.1=B"),
                       QStringLiteral("2=C"),    QStringLiteral("2.1.1=D"), QStringLiteral("2.1.2=E")}
        << QStringList{QStringLiteral("8000<0 Root +"), QStringLiteral("8001<8000 A +"), QStringLiteral("8002<8001 B"),
                       QStringLiteral("8003<8000 C +"), QStringLiteral("8004<8003 D"),   QStringLiteral("8005<8003 E")};
    QTest::newRow("second branch at depth three")
        << QStringList{QStringLiteral("0=Root"),  QStringLiteral("1=A"), QStringLiteral("1.1=B"),
                       QStringLiteral("1.1.1=C"), QStringLiteral("2=D"), QStringLiteral("2.1=E"),
                       QStringLiteral("2.1.1=F")}
        << QStringList{QStringLiteral("8000<0 Root +"), QStringLiteral("8001<8000 A +"),
                       QStringLiteral("8002<8001 B +"), QStringLiteral("8003<8002 C"),
                       QStringLiteral("8004<8000 D +"), QStringLiteral("8005<8004 E +"),
                       QStringLiteral("8006<8005 F")};
    // A line without "=", a non-numeric part or a seven-part key each becomes id 0, parent 0, name
    // ERROR. They still use up a number, so A is 8004.
    QTest::newRow("unreadable lines keep the numbering")
        << QStringList{QStringLiteral("0=Root"), QStringLiteral("no equals sign"), QStringLiteral("1.x=Letters"),
                       QStringLiteral("1.2.3.4.5.6.7=Too deep"), QStringLiteral("1=A")}
        << QStringList{QStringLiteral("8000<0 Root +"), QStringLiteral("0<0 ERROR"), QStringLiteral("0<0 ERROR"),
                       QStringLiteral("0<0 ERROR"), QStringLiteral("8004<8000 A")};
}

void TestProductTree::additionalTreeNodes()
{
    QFETCH(QStringList, treeNodes);
    QFETCH(QStringList, expected);

    // The lower-case header shows that the section name is matched regardless of case.
    const AdditionalTreeNodesFile file =
        parseAdditionalTreeNodes(QStringList{QStringLiteral("[treenodes]")} + treeNodes);
    QStringList described;
    for (const AdditionalTreeNode &n : file.nodes) {
        described << QString::number(n.id) + QLatin1Char('<') + QString::number(n.parentId) + QLatin1Char(' ') +
                         n.name + (n.hasChildren ? QStringLiteral(" +") : QString());
    }
    QCOMPARE(described, expected);
    // Without a Settings section, the colour stays at the default.
    QCOMPARE(file.color, AdditionalTreeNodesFile::kDefaultColor);
}

void TestProductTree::additionalTreeNodeSlots()
{
    Fixture f(false);
    // "$00112233" is read as hex.
    QCOMPARE(f.added.color, 0x00112233u);
    // The spaces around "=" in "1 = Assemblies" are trimmed from the name.
    QCOMPARE(f.added.nodes.front(), (AdditionalTreeNode{8000, 0, QStringLiteral("Customer branch"), true}));
    QCOMPARE(f.added.nodes[1], (AdditionalTreeNode{8001, 8000, QStringLiteral("Assemblies"), true}));

    // Rows whose slots are partly or fully taken: the first free slot, or none.
    const int grif = f.idOf(QStringLiteral("GRIF-25-    -PPV-A"));
    const int keyRow = f.idOf(QStringLiteral("MYKEY | A1"));
    const int valve = f.idOf(QStringLiteral("VUVG-L14"));
    // The valve's slots are all taken, while the gripper has free slots 1, 3 and 4.
    f.list.mutableRecord(valve).extraTreeNodes = {8100, 8101, 8102, 8103, 8104};
    f.list.mutableRecord(grif).extraTreeNodes = {8100, 0, 8102, 0, 0};
    const AdditionalTreeNodesFile file = parseAdditionalTreeNodes(
        {QStringLiteral("[TreeNodes]"), QStringLiteral("0=Root"), QStringLiteral("1=A"), QStringLiteral("2=B"),
         QStringLiteral("[1]"), QStringLiteral("10000"), QStringLiteral("9997"), QStringLiteral("unknown"),
         QStringLiteral("[2]"), QStringLiteral("10000")});
    // 9997 gets no slot because its row is full, and "unknown" matches no row. The gripper's two
    // sections land in slots 1 and 3, so planning skips slots it has already handed out even
    // though it writes nothing.
    const std::vector<ExtraTreeNodeSlot> slots = planExtraTreeNodeSlots(file, f.list);
    // 10000's first row in display order is the catalogue row, not its customer-key row.
    QCOMPARE(slots, (std::vector<ExtraTreeNodeSlot>{{grif, 1, 8001}, {grif, 3, 8002}}));
    QCOMPARE(f.list.record(grif).extraTreeNodes[1], std::int16_t{0}); // planning does not write
    applyExtraTreeNodeSlots(f.list, slots);
    QCOMPARE(f.list.record(grif).extraTreeNodes, (std::array<std::int16_t, 5>{8100, 8001, 8102, 8002, 0}));
    // The key row shares part number 10000 but receives no slot.
    QCOMPARE(f.list.record(keyRow).extraTreeNodes, (std::array<std::int16_t, 5>{}));
}

// Renames to language 2 with a new version and outdated caption. Names must change while the node
// ids and parents stay the same. Added nodes keep the names from their file.
void TestProductTree::renameFollowsLanguage()
{
    Fixture f(false);
    std::vector<std::pair<int, int>> structure;
    for (const TreeNode &n : f.tree.nodes()) {
        structure.emplace_back(n.nodeId, n.parent);
    }
    f.tree.rename(f.tables, 2, QStringLiteral("2.0"), QStringLiteral("Auslaufprodukte"));

    std::vector<std::pair<int, int>> after;
    for (const TreeNode &n : f.tree.nodes()) {
        after.emplace_back(n.nodeId, n.parent);
    }
    QCOMPARE(after, structure);
    QCOMPARE(describeTopLevel(f.tree),
             (QStringList{QStringLiteral("1 Products L2 2.0"), QStringLiteral("7 Orphans L2"),
                          QStringLiteral("8000 Customer branch"), QStringLiteral("0 ERROR"),
                          QStringLiteral("8500 Our numbers"), QStringLiteral("8502 Favourites"),
                          QStringLiteral("9999 Auslaufprodukte [ ]"), QStringLiteral("9001 Own stock [x]")}));
    QCOMPARE(f.tree.node(f.tree.indexOfNode(6)).name, QStringLiteral("Solenoid valves L2"));
    QCOMPARE(f.tree.node(f.tree.indexOfNode(8003)).name, QStringLiteral("Right"));
}

// Expected link: base, then region path, then "/c/-id_pim" plus the key for nodes with children or
// "/p/-id_" plus the key for leaves, then the suffix. A node without a key gets an empty link.
void TestProductTree::webPageLink_data()
{
    QTest::addColumn<int>("nodeId");
    QTest::addColumn<QString>("link");

    QTest::newRow("node with children") << 2 << QStringLiteral("https://shop.example/gb/en/c/-id_pim100100?fwacid=ab");
    QTest::newRow("leaf") << 3 << QStringLiteral("https://shop.example/gb/en/p/-id_CYL_VAR?fwacid=ab");
    QTest::newRow("node without web key") << 8001 << QString();
}

void TestProductTree::webPageLink()
{
    QFETCH(int, nodeId);
    QFETCH(QString, link);
    const Fixture f(false);
    QCOMPARE(ProductTree::webPageLink(f.tree.node(f.tree.indexOfNode(nodeId)), u"https://shop.example/", u"gb/en",
                                      u"?fwacid=ab"),
             link);
    // The hint is "<first> (<second>)", a newline, then the node name in double quotes.
    QCOMPARE(treeNodeWebHint(u"Search", u"Online shop", u"Drives"), QStringLiteral("Search (Online shop)\n\"Drives\""));
}

// Filter texts are upper-cased and wrapped in "*". Plain patterns are anchored at both ends and
// compare characters exactly. "?" stands for exactly one character, and "*" for any run, including
// none.
void TestProductTree::wildcard_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<bool>("filterText"); // pattern is a filter text: upper-cased and wrapped in "*"

    // 3000 A's for the slow-miss rows; long70 is 70 B's followed by "?", making one segment of 71
    // characters.
    const QString as = QString(3000, QLatin1Char('A'));
    const QString long70 = QString(70, QLatin1Char('B')) + QLatin1Char('?');
    QTest::newRow("filter text, gap in the type code")
        << QStringLiteral("grif*ppv") << QStringLiteral("GRIF-25-    -PPV-A") << true << true;
    QTest::newRow("filter text is wrapped, not anchored")
        << QStringLiteral("25-") << QStringLiteral("GRIF-25-    -PPV-A") << true << true;
    QTest::newRow("order matters") << QStringLiteral("*PPV*GRIF*") << QStringLiteral("GRIF-25-    -PPV-A") << false
                                   << false;
    QTest::newRow("? is one character") << QStringLiteral("A?C") << QStringLiteral("ABC") << true << false;
    QTest::newRow("? is not zero characters") << QStringLiteral("A?C") << QStringLiteral("AC") << false << false;
    QTest::newRow("? is not two characters") << QStringLiteral("A?C") << QStringLiteral("ABBC") << false << false;
    QTest::newRow("anchored without star") << QStringLiteral("ABC") << QStringLiteral("XABC") << false << false;
    QTest::newRow("empty matches empty") << QString() << QString() << true << false;
    QTest::newRow("empty pattern") << QString() << QStringLiteral("A") << false << false;
    QTest::newRow("star matches empty") << QStringLiteral("*") << QString() << true << false;
    QTest::newRow("prefix and suffix must not overlap")
        << QStringLiteral("AB*BA") << QStringLiteral("ABA") << false << false;
    QTest::newRow("prefix and suffix adjacent") << QStringLiteral("AB*YZ") << QStringLiteral("ABYZ") << true << false;
    QTest::newRow("repeated segments") << QStringLiteral("*A*A*A*") << QStringLiteral("xAyAzA") << true << false;
    QTest::newRow("too few repeats") << QStringLiteral("*A*A*A*") << QStringLiteral("AA") << false << false;
    QTest::newRow("? inside a middle segment") << QStringLiteral("*A?C*") << QStringLiteral("xxABCyy") << true << false;
    QTest::newRow("equal characters only") << QStringLiteral("*a*") << QStringLiteral("A") << false << false;
    // A 3000-character text with many stars, or with a long run of "?", must still end in a miss.
    QTest::newRow("many stars, long miss") << QStringLiteral("*A*A*A*A*A*A*A*A*B*") << as << false << false;
    QTest::newRow("long run of ? over long text")
        << QStringLiteral("*") + QString(40, QLatin1Char('?')) + QStringLiteral("B*") << as << false << false;
    // 71 B's cover the 70 B's plus the one character for "?". Plain 70 B's lack that character, so
    // the next row misses.
    QTest::newRow("segment over 64 characters")
        << QStringLiteral("*") + long70 + QStringLiteral("*")
        << QStringLiteral("xx") + QString(71, QLatin1Char('B')) + QStringLiteral("yy") << true << false;
    QTest::newRow("segment over 64 characters, miss")
        << QStringLiteral("*") + long70 + QStringLiteral("*") << QString(70, QLatin1Char('B')) << false << false;
}

void TestProductTree::wildcard()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QFETCH(bool, filterText);
    // fromFilterText applies the upper-casing and wrapping; the constructor takes the pattern as
    // it is.
    const WildcardPattern p = filterText ? WildcardPattern::fromFilterText(pattern) : WildcardPattern(pattern);
    QCOMPARE(p.matches(text), matches);
}

// active is the expected anyActive(), and passes whether filterSubject() gets through with the
// customer keys built in listFilters.
void TestProductTree::listFilters_data()
{
    QTest::addColumn<ListFilters>("filters");
    QTest::addColumn<bool>("typedKeyOnly"); // the customer keys hold no key for the row's part number
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("passes");

    // Starts from default filters and applies one change, so each row differs only where its
    // lambda writes.
    auto with = [](auto change) {
        ListFilters f;
        change(f);
        return f;
    };
    QTest::newRow("none") << ListFilters() << false << false << true;
    QTest::newRow("type matches anywhere") << with([](ListFilters &f) {
        f.type = {true, QStringLiteral("grif*ppv")};
    }) << false << true << true;
    // Upper-casing does not help here, because segment order still matters: PPV comes after GRIF
    // in the type code.
    QTest::newRow("type compared as it is") << with([](ListFilters &f) {
        f.type = {true, QStringLiteral("PPV*GRIF")};
    }) << false << true << false;
    // Switched on with no text, the filter counts as active but rejects nothing.
    QTest::newRow("type filter on, empty text") << with([](ListFilters &f) {
        f.type = {true, QString()};
    }) << false << true << true;
    QTest::newRow("type filter off ignores its text") << with([](ListFilters &f) {
        f.type = {false, QStringLiteral("XYZ")};
    }) << false << false << true;
    QTest::newRow("designation ignores case") << with([](ListFilters &f) {
        f.designation = {true, QStringLiteral("gripper")};
    }) << false << true << true;
    // extensions[2] reads the subject's addInfo slot 2, "Store 7". "st?re" matches it regardless
    // of case, with "?" standing for the "o".
    QTest::newRow("extension 3") << with([](ListFilters &f) {
        f.extensions[2] = {true, true, QStringLiteral("st?re")};
    }) << false << true << true;
    QTest::newRow("extension 3 miss") << with([](ListFilters &f) {
        f.extensions[2] = {true, true, QStringLiteral("store 8")};
    }) << false << true << false;
    // With the first flag false, the column counts as not in use: the filter is inactive and its
    // text is ignored.
    QTest::newRow("extension column not in use") << with([](ListFilters &f) {
        f.extensions[2] = {false, true, QStringLiteral("store 8")};
    }) << false << false << true;
    QTest::newRow("stopwatch") << with([](ListFilters &f) { f.stopwatch = true; }) << false << true << true;
    // productFilterDown[4] matches the subject's filterFlags[4]. Product filter 1 needs
    // filterFlags[0], which the subject does not set.
    QTest::newRow("product filter 5") << with([](ListFilters &f) { f.productFilterDown[4] = true; }) << false << true
                                      << true;
    QTest::newRow("product filter 1") << with([](ListFilters &f) { f.productFilterDown[0] = true; }) << false << true
                                      << false;
    // A key whose part number matches the row and that has no type code lets the row pass. A key
    // with a type code does not, as the next row shows.
    QTest::newRow("customer key for the part number")
        << with([](ListFilters &f) { f.customerKeys = true; }) << false << true << true;
    QTest::newRow("customer keys of other products")
        << with([](ListFilters &f) { f.customerKeys = true; }) << true << true << false;
    // The stopwatch and type filters pass, but "valve" is not in the designation, so the row
    // fails.
    QTest::newRow("all must hold") << with([](ListFilters &f) {
        f.stopwatch = true;
        f.type = {true, QStringLiteral("GRIF")};
        f.designation = {true, QStringLiteral("valve")};
    }) << false << true << false;
}

void TestProductTree::listFilters()
{
    QFETCH(ListFilters, filters);
    QFETCH(bool, typedKeyOnly);
    QFETCH(bool, active);
    QFETCH(bool, passes);

    // One key for part 10000, which has a type code only in the typedKeyOnly rows.
    CustomerKeysInput keys;
    CustomerKey key;
    key.partNo = QStringLiteral("10000");
    if (typedKeyOnly) {
        key.typeCode = QStringLiteral("OTHER");
    }
    keys.keys.push_back(key);
    QCOMPARE(filters.anyActive(), active);
    QCOMPARE(filters.passes(filterSubject(), keys), passes);
}

// The shipped catalogue: every TREENODES_ line becomes a node and the top node shows every row
// that hangs under a catalogue node.
void TestProductTree::embeddedCatalogueTree()
{
    const EmbeddedResources resources;
    CatalogueTables tables(resources);
    // Both groups are loaded before the list is built from the tables.
    tables.loadCreationGroup();
    tables.loadActivationGroup();
    const ExtensionInputs inputs;
    ProductList list;
    list.build(tables, ProductListOptions(), inputs);

    TreeExtras extras;
    extras.programVersion = kVersion;
    extras.outdatedCaption = QStringLiteral("Outdated");
    extras.extensions = &inputs;
    ProductTree tree;
    // Quick-delivery region 0; the test checks counts and visibility only.
    tree.build(tables, 4, 0, extras);
    // The catalogue node count is pinned to the embedded data; the one extra node in count() is
    // 9999.
    QCOMPARE(tree.catalogueNodeCount(), 1644);
    QCOMPARE(tree.count(), 1645); // and node 9999

    const TreeNode &top = tree.node(tree.topLevel().front());
    QCOMPARE(top.lineIndex, 0);
    QVERIFY(top.name.endsWith(QStringLiteral(" ") + kVersion));

    QSet<int> catalogueIds;
    for (const TreeNode &n : tree.nodes()) {
        // Collects the ids of nodes that came from tree lines.
        if (n.lineIndex >= 0) {
            catalogueIds.insert(n.nodeId);
        }
    }
    const TreeSelection result = tree.selectNode(top.nodeId, list, ListFilters(), inputs);
    int expected = 0;
    // Each row must be visible exactly when one of its five slots names a catalogue node.
    for (const int id : list.displayOrder()) {
        const ProductRecord &r = list.record(id);
        const bool hangs = std::any_of(r.treeNodes.begin(), r.treeNodes.end(),
                                       [&](std::int16_t v) { return catalogueIds.contains(v); });
        QCOMPARE(list.isVisible(id), hangs);
        expected += hangs ? 1 : 0;
    }
    // Guards against the check passing trivially with nothing visible.
    QVERIFY(expected > 0);
    QCOMPARE(result.visibleRows, expected);
    QVERIFY(result.webPageButtonShown);
}

void TestProductTree::treeSearch_data()
{
    // keptNodeId 0 means no node is kept; otherwise that node's index is passed in.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("keptNodeId");
    QTest::addColumn<QList<int>>("visibleIds");
    // The check boxes of the phased-out products (9999) and of the group "Own stock" (9001)
    // stay whatever is typed.
    QTest::newRow("a match keeps its ancestors") << QStringLiteral(" grip ") << 0 << QList<int>{1, 2, 4, 9001, 9999};
    QTest::newRow("no match") << QStringLiteral("zzz") << 0 << QList<int>{9001, 9999};
    // The kept node 6 and its ancestors 5 and 1 stay visible next to the match and its own
    // ancestors.
    QTest::newRow("the node that filters the list stays")
        << QStringLiteral("grip") << 6 << QList<int>{1, 2, 4, 5, 6, 9001, 9999};
    // With empty text, all 17 nodes of this tree are visible, including the ERROR node 0.
    QTest::newRow("empty text shows all")
        << QString() << 6
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8000, 8001, 8002, 8003, 8004, 8500, 8502, 9001, 9999};
}

void TestProductTree::treeSearch()
{
    QFETCH(QString, text);
    QFETCH(int, keptNodeId);
    QFETCH(QList<int>, visibleIds);
    Fixture f(false);
    TreeExtras extras;
    extras.outdatedCaption = QStringLiteral("Outdated");
    extras.additionalNodes = f.added.nodes;
    extras.extensions = &f.inputs;
    // Rebuilt without a program version, so the top node's name has no version suffix.
    f.tree.build(f.tables, 4, 3, extras);
    const std::vector<bool> visible =
        treeSearchVisibility(f.tree, text, keptNodeId ? f.tree.indexOfNode(keptNodeId) : -1);
    QList<int> ids;
    for (int i = 0; i < f.tree.count(); ++i) {
        if (visible[static_cast<std::size_t>(i)]) {
            ids.append(f.tree.node(i).nodeId);
        }
    }
    // Both sides are sorted, so only the set of visible ids matters, not the tree order.
    std::sort(ids.begin(), ids.end());
    std::sort(visibleIds.begin(), visibleIds.end());
    QCOMPARE(ids, visibleIds);
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestProductTree)
#include "test_product_tree.moc"
