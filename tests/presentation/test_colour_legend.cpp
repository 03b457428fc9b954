/*
 * Checks the colour rules of the presentation layer with Qt Test. describe() turns a TreeNodeLook
 * into a short string such as "plain italic 14455040", so each data row can state the expected
 * look as text. The treeNodeLook rows feed depth, leaf and quick-delivery flags into
 * partscope::treeNodeLook. The legend rows feed a language pack, a locale and the outdated flag
 * into colourLegend, then compare its list labels and tree entries. initTestCase builds the tables
 * and packs once, before any row runs, and legend() reads them through m_packs.
 */
#include "catalogue/catalogue_tables.h"
#include "catalogue/resource_source.h"
#include "language/language_packs.h"
#include "presentation/colour_legend.h"

#include <QTest>

using namespace partscope;

namespace {

// Pack numbers handed to LanguagePacks. With its locale, the English row expects the "Quickly
// available" caption and the US row the "Stopwatch" one, so the first legend label follows pack
// and locale.
constexpr int kEnglishPack = 10;
constexpr int kUsPack = 17;

// Starts from "bold" or "plain", then appends " italic" and the colour number only when they are
// set, so an unset colour adds nothing. For example, italic with colour 14455040 and no bold gives
// "plain italic 14455040".
QString describe(const TreeNodeLook &look)
{
    QString s = look.bold ? QStringLiteral("bold") : QStringLiteral("plain");
    if (look.italic) {
        s += QStringLiteral(" italic");
    }
    if (look.textColour) {
        s += QLatin1Char(' ') + QString::number(*look.textColour);
    }
    return s;
}

} // namespace

class TestColourLegend final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void treeNodeLook_data();
    void treeNodeLook();
    void legend_data();
    void legend();

private:
    // Members are destroyed in reverse declaration order: packs, then tables, then resources. That
    // is the reverse of how initTestCase builds each one from the one before.
    std::unique_ptr<EmbeddedResources> m_resources;
    std::unique_ptr<CatalogueTables> m_tables;
    std::unique_ptr<LanguagePacks> m_packs;
};

void TestColourLegend::initTestCase()
{
    m_resources = std::make_unique<EmbeddedResources>();
    m_tables = std::make_unique<CatalogueTables>(*m_resources);
    // programStrings comes from this load, and the packs are built from it on the next line, so
    // the load has to come first.
    m_tables->loadCreationGroup();
    m_packs = std::make_unique<LanguagePacks>(m_tables->programStrings);
}

void TestColourLegend::treeNodeLook_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("leaf");
    QTest::addColumn<bool>("quickDelivery");
    QTest::addColumn<QString>("look");

    // Depth 0 and 1 are bold and depth 2 is plain, so boldness stops after the second level.
    QTest::newRow("top node") << 0 << false << false << "bold";
    QTest::newRow("second level") << 1 << false << false << "bold";
    QTest::newRow("third level") << 2 << false << false << "plain";
    QTest::newRow("family") << 3 << true << false << "plain italic";
    QTest::newRow("quick-delivery family") << 3 << true << true << "plain italic 14455040";
    // A leaf at depth 0 is styled like a family, not like a bold top node, so the leaf flag
    // outweighs depth.
    QTest::newRow("special top-level node without children") << 0 << true << false << "plain italic";
    // Quick delivery on a non-leaf node adds no colour, so the colour needs the leaf flag as well.
    QTest::newRow("group never takes the stopwatch colour") << 2 << false << true << "plain";
}

void TestColourLegend::treeNodeLook()
{
    QFETCH(int, depth);
    QFETCH(bool, leaf);
    QFETCH(bool, quickDelivery);
    QFETCH(QString, look);
    QCOMPARE(describe(partscope::treeNodeLook(depth, leaf, quickDelivery)), look);
}

void TestColourLegend::legend_data()
{
    QTest::addColumn<int>("pack");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("outdatedListed");
    QTest::addColumn<QStringList>("listLabels"); // text and mark colour

    // Every row shares these four kind labels after the quick-delivery label. Each string is the
    // label text, a space and its mark colour, in the form legend() builds.
    const QStringList kinds = {QStringLiteral("Catalogue Range 3618615"), QStringLiteral("X-Length 38655"),
                               QStringLiteral("Configurable 3970560"), QStringLiteral("Accessory 9142904")};
    QTest::newRow("outdated products not listed")
        << kEnglishPack << "en-gb_gb" << false
        << QStringList{QStringLiteral("⏱ Quickly available and ready to ship 14455040")} + kinds;
    // The phased-out label comes last, and only when outdatedListed is true.
    QTest::newRow("outdated products listed")
        << kEnglishPack << "en-gb_gb" << true
        << QStringList{QStringLiteral("⏱ Quickly available and ready to ship 14455040")} + kinds +
               QStringList{QStringLiteral("Phased-out products 1638608")};
    QTest::newRow("stopwatch range in the Americas")
        << kUsPack << "en-us_us" << false << QStringList{QStringLiteral("⏱ Stopwatch Product Range 14455040")} + kinds;
}

void TestColourLegend::legend()
{
    QFETCH(int, pack);
    QFETCH(QString, locale);
    QFETCH(bool, outdatedListed);
    QFETCH(QStringList, listLabels);

    // A default ListPresentationContext is passed, so the rows vary only pack, locale and the
    // outdated flag.
    const ColourLegend legend = colourLegend(*m_packs, pack, locale, ListPresentationContext{}, outdatedListed);
    QCOMPARE(legend.title, QStringLiteral("Colours in the list and the tree"));
    QStringList labels;
    for (const LegendLabel &l : legend.listLabels) {
        labels.append(l.text + QLatin1Char(' ') + QString::number(l.markColour));
    }
    QCOMPARE(labels, listLabels);
    // The tree's entries look like the nodes they describe.
    QStringList tree;
    for (const TreeLegendEntry &e : legend.treeEntries) {
        tree.append(e.text + QStringLiteral(": ") + describe(e.look));
    }
    // The title and these three tree entries are expected unchanged in every row, the US pack
    // included.
    QCOMPARE(tree,
             (QStringList{QStringLiteral("Product group: bold"), QStringLiteral("Product family: plain italic"),
                          QStringLiteral("Product family with quickly available products: plain italic 14455040")}));
}

QTEST_GUILESS_MAIN(TestColourLegend)
#include "test_colour_legend.moc"
