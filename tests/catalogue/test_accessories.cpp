// Accessory groups of a product and the reverse lookup, on the embedded catalogue, with its
// regional lists leaving accessories out.
#include "catalogue/accessories.h"
#include "catalogue/catalogue_tables.h"
#include "catalogue/product_list.h"
#include "catalogue/resource_source.h"
#include "extensions/extension_inputs.h"

#include <QSet>
#include <QTest>

#include <memory>

using namespace partscope;

// Every test reads the embedded catalogue loaded once in initTestCase. Each test builds its own
// ProductList, so region filtering can differ from test to test.
class TestAccessories : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void groupsOfAProduct();
    void regionLeavesAccessoriesOutButCountsThem();
    void brokenLinksStopTheExpansion();
    void reverseLookup();

private:
    ProductList build(SalesRegion region = SalesRegion::Worldwide) const
    {
        // Only the article region is chosen; the other options keep their defaults, and the third
        // argument is default-constructed.
        ProductListOptions options;
        options.articleRegion = region;
        ProductList list;
        list.build(*m_tables, options, {});
        return list;
    }

    std::unique_ptr<EmbeddedResources> m_resources;
    std::unique_ptr<CatalogueTables> m_tables;
};

void TestAccessories::initTestCase()
{
    m_resources = std::make_unique<EmbeddedResources>();
    m_tables = std::make_unique<CatalogueTables>(*m_resources);
    // Both groups are loaded, creation before activation, because the accessory link and group
    // tables arrive with the activation group.
    m_tables->loadCreationGroup();
    m_tables->loadActivationGroup();
}

void TestAccessories::groupsOfAProduct()
{
    const ProductList list = build();
    // The part number must exist in the worldwide list, and its links must hold a comma, so the
    // expansion yields at least two groups.
    const int id = list.idByPartNo(u"8100554");
    QVERIFY(id >= 0);
    const QString links = list.record(id).accessoryLinks;
    QVERIFY(links.contains(QLatin1Char(',')));
    // The 4 is the node-name language. The complete flag means that every link resolved.
    const AccessoryExpansion english = expandAccessories(*m_tables, list, links, 4);
    QVERIFY(english.complete);
    // There is one group per comma-separated link: links "3,7" give two groups.
    QCOMPARE(english.groups.size(), std::size_t(links.count(QLatin1Char(',')) + 1));
    const AccessoryGroup &first = english.groups.front();
    QCOMPARE(first.heading(), first.name + QStringLiteral(" [") + QString::number(first.count) + QLatin1Char(']'));
    // Every accessory listed is a product of the list, in the order of the group's line.
    const int k = links.section(QLatin1Char(','), 0, 0).toInt();
    // Link k reads line k + 1 of accessoryLinkTable, one past its header. The first field of that
    // line is the group id, and the rest are accessory part numbers.
    const QStringList line = m_tables->accessoryLinkTable.at(k + 1).split(QLatin1Char(','));
    // The count leaves out the group id field.
    QCOMPARE(first.count, line.size() - 1);
    QCOMPARE(list.partNoOf(first.ids.front()), line[1]);
    // Names follow the node-name language; a group without a name line says "Error".
    QCOMPARE(accessoryGroupName(*m_tables, line[0], 4), first.name);
    // A different language yields a different name, which shows the language argument reaches the
    // lookup.
    QVERIFY(accessoryGroupName(*m_tables, line[0], 2) != first.name);
    QCOMPARE(accessoryGroupName(*m_tables, QStringLiteral("NoSuchGroup"), 4), QStringLiteral("Error"));
}

void TestAccessories::regionLeavesAccessoriesOutButCountsThem()
{
    const ProductList world = build();
    const ProductList region = build(SalesRegion::DACH);
    // A product of the region with an accessory the region does not sell.
    bool seen = false;
    // The search stops at the first regional product with a group that lists fewer accessories
    // than the same group worldwide.
    for (int i = 0; i < region.rowCount() && !seen; ++i) {
        const ProductRecord r = region.record(region.idAt(i));
        if (r.accessoryLinks.isEmpty()) {
            continue;
        }
        const AccessoryExpansion regional = expandAccessories(*m_tables, region, r.accessoryLinks, 4);
        const AccessoryExpansion worldwide = expandAccessories(*m_tables, world, r.accessoryLinks, 4);
        for (std::size_t g = 0; g < regional.groups.size(); ++g) {
            if (regional.groups[g].ids.size() < worldwide.groups[g].ids.size()) {
                // The count still matches the worldwide count, so it follows the link line and not
                // the products the region keeps.
                QCOMPARE(regional.groups[g].count, worldwide.groups[g].count);
                seen = true;
            }
        }
    }
    QVERIFY(seen);
}

void TestAccessories::brokenLinksStopTheExpansion()
{
    const ProductList list = build();
    // This value equals the table's line count, so the link read at index beyond + 1 is past the
    // end. Link 0 resolves, the second link fails, and the expansion reports itself incomplete.
    const qsizetype beyond = m_tables->accessoryLinkTable.count();
    const AccessoryExpansion partial =
        expandAccessories(*m_tables, list, QStringLiteral("0,") + QString::number(beyond) + QStringLiteral(",1"), 4);
    QVERIFY(!partial.complete);
    QCOMPARE(partial.groups.size(), std::size_t(1)); // the group before the bad index stays
    // Text that is not a link index gives no groups.
    QVERIFY(expandAccessories(*m_tables, list, QStringLiteral("x"), 4).groups.empty());
}

void TestAccessories::reverseLookup()
{
    const ProductList list = build();
    // The first accessory on the first link line after the header is expected to belong to more
    // than three products.
    const QStringList line = m_tables->accessoryLinkTable.at(1).split(QLatin1Char(','));
    const QString accessory = line.value(1);
    const AccessoryOf all = productsWithAccessory(*m_tables, list, accessory);
    QVERIFY(all.ids.size() > 3 && !all.capped);
    // Every product listed has a link whose line names the accessory, and none twice.
    QSet<QString> partNumbers;
    for (const int id : all.ids) {
        const ProductRecord r = list.record(id);
        QVERIFY(!partNumbers.contains(r.partNo));
        partNumbers.insert(r.partNo);
        bool names = false;
        // Each link is read one line past the header, as in groupsOfAProduct, and the group id
        // field is skipped.
        for (const QString &k : r.accessoryLinks.split(QLatin1Char(','))) {
            const QStringList fields = m_tables->accessoryLinkTable.at(k.toInt() + 1).split(QLatin1Char(','));
            names = names || fields.mid(1).contains(accessory);
        }
        QVERIFY2(names, qPrintable(r.partNo));
    }
    // The cap cuts the list and says so.
    const AccessoryOf capped = productsWithAccessory(*m_tables, list, accessory, 3);
    // With a cap of 3, exactly three ids come back, the first one equals the uncapped first, and
    // the capped flag is set.
    QCOMPARE(capped.ids.size(), std::size_t(3));
    QVERIFY(capped.capped);
    QCOMPARE(capped.ids.front(), all.ids.front());
    // Nobody's accessory.
    QVERIFY(productsWithAccessory(*m_tables, list, QStringLiteral("8100554")).ids.empty());
}

QTEST_GUILESS_MAIN(TestAccessories)
#include "test_accessories.moc"
