// Invariants of the embedded catalogue: a generator or data change that breaks the alignment
// of the columns, the counts, the encodings or a named example fails here.
#include "catalogue/catalogue_tables.h"
#include "catalogue/resource_source.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

using namespace partscope;

// Each slot checks one property of the catalogue data compiled into the program; initTestCase
// loads the tables once, and the cases only read them.
class TestGeneratedCatalogue final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void countsAndEncodings_data();
    void countsAndEncodings();
    void productColumnsAreAligned();
    void partNumbersSortedAsText();
    void regionListsAreOrderedSubsequences();
    void treeIsWellFormed();
    void accessoryLinksPointToProducts();
    void xLengthProductsHaveRanges();
    void namedExamplesExist();
    void companionListsNameRealRows();
    void languagePacksAreComplete();
    void designationsAndNodeNamesAreTranslated();
    void designationsNeitherContradictNorRepeat();
    void typeCodesAgreeWithTheirDesignations();
    void fittingsPairThreadsAndTubesThatExist();
    void typeCodesAreUniqueButForSecondPartNumbers();
    void treeReadsAsACatalogue();
    void qualifiersAgreeWithTheirNoun_data();
    void qualifiersAgreeWithTheirNoun();

private:
    // An empty tree-node value passes only when mayBeEmpty is set; otherwise it must parse as a
    // node id from 1 to 1644, the number of TREENODES_ lines.
    static bool treeNodeOk(QStringView value, bool mayBeEmpty);
    // Every catalogue row as (type code, English designation split at ", ").
    struct Row
    {
        QString partNo;
        QString type;
        // Text before the first ", " of the English designation; a designation without a comma
        // leaves quals empty.
        QString kind;
        QStringList quals;
    };
    std::vector<Row> englishRows() const;

    // Part numbers from row 1 on; row 0 of the list is its header line.
    QSet<QString> m_partNumbers;
    // Maps a part number to its product row; value() on an unknown part number gives 0, the header
    // row.
    QHash<QString, int> m_rowOf;
    std::unique_ptr<EmbeddedResources> m_resources;
    // Built from *m_resources in initTestCase and declared after it, so it is destroyed before the
    // resources it was made from.
    std::unique_ptr<CatalogueTables> m_tables;
};

// Both load groups are loaded before any case runs, since the cases read products, region lists
// and string tables without loading anything themselves.
void TestGeneratedCatalogue::initTestCase()
{
    m_resources = std::make_unique<EmbeddedResources>();
    m_tables = std::make_unique<CatalogueTables>(*m_resources);
    m_tables->loadCreationGroup();
    m_tables->loadActivationGroup();
    const LookupList &parts = m_tables->products.partNo;
    // Starting at 1 skips the header "partnoAsString", so the stored rows are the same RowIndex
    // values that ProductTable uses.
    for (qsizetype r = 1; r < parts.count(); ++r) {
        m_partNumbers.insert(parts.at(r));
        m_rowOf.insert(parts.at(r), int(r));
    }
}

// Each row names an embedded resource, the range its line count must fall in, the byte-order mark
// it must start with and, where given, its first line. Several counts hang together: PARTNO_ has
// 35914 lines, a header plus 35913 products, matching the 35913 header-less lines of each TREENODE
// column; NODENAMES 42744 is 1644 nodes times 26 languages; PRODUCTSTRINGS 24211 is 31 blocks of
// the 781 BNN_ID lines.
void TestGeneratedCatalogue::countsAndEncodings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minLines");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QString>("header");

    const QByteArray utf8("\xEF\xBB\xBF");
    const QByteArray utf16("\xFF\xFE");
    const QByteArray none;
    // Leaving header empty skips the first-line check for that resource.
    auto row = [&](const char *name, int lo, int hi, const QByteArray &mark, const char *header = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << lo << hi << mark << QString::fromLatin1(header);
    };
    row("PARTNO_", 35914, 35914, utf8, "partnoAsString");
    row("TYPE_", 35914, 35914, utf8, "type");
    row("PACKINGUNIT_", 35914, 35914, utf8, "packingUnit;packSize");
    row("SORTTYPE_", 35914, 35914, utf8, "sortTypeNumber");
    row("BTN_", 35914, 35914, utf8, "btnPZ");
    row("PIC_", 35914, 35914, utf8, "pictureFileNamePZ");
    row("SYM_", 35914, 35914, utf8, "symbolFileNamePZ");
    row("XYNO_", 35914, 35914, utf8, "bnn_id");
    row("ACCDATAARTICLEIDTOLINK", 35914, 35914, utf8, "linkIdPZList");
    for (const char *t : {"TREENODE1", "TREENODE2", "TREENODE3", "TREENODE4", "TREENODE5"}) {
        row(t, 35913, 35913, utf8);
    }
    for (const char *a : {"ARTICLES_DACH", "ARTICLES_EMEA", "ARTICLES_GCN", "ARTICLES_IN", "ARTICLES_NAM",
                          "ARTICLES_NAS", "ARTICLES_SAM", "ARTICLES_SEA"}) {
        // Region lists differ in length from region to region, so they get a range instead of one
        // count.
        row(a, 32850, 35187, utf8);
    }
    for (const char *l : {"LFP_DACH", "LFP_EMEA", "LFP_GCN", "LFP_IN", "LFP_NAM", "LFP_NAS", "LFP_SAM", "LFP_SEA"}) {
        row(l, 319, 2938, utf8);
    }
    row("BNN_ID", 781, 781, utf8);
    row("PRODUCTSTRINGS", 24211, 24211, utf8);
    row("TREENODES_", 1644, 1644, utf8);
    row("NODENAMES", 42744, 42744, utf8);
    row("FOXNODEID", 1644, 1644, utf8);
    // The only UTF-16 resource; FF FE is the little-endian byte-order mark.
    row("OUTDATEDPRODUCTS", 20525, 20525, utf16);
    row("RELDATASHEET", 8601, 8601, utf8);
    row("PARTNOIDCODETOOL", 291, 291, utf8);
    // These three have no mark at all and must therefore be plain ASCII.
    row("ZWEIZEILIGERIDCODE", 149, 149, none);
    row("LBSTARTIDCODE", 100, 100, none);
    row("PARTNO_TOOLMARKET", 31, 31, none);
    row("PRICEUSERS", 1518, 1518, utf8);
    row("ACCGROUPID", 29, 29, utf8, "linkGroupIdPZ");
    // 729 lines are one header plus 28 groups times 26 languages, the 28 being ACCGROUPID's 29
    // lines less its header; accessoryLinksPointToProducts checks the same sum.
    row("ACCTXT", 729, 729, utf8, "txt");
    row("ACCDATALINKTOACCARTICLEIDLISTPZ", 7774, 7774, utf8, "linkGroupId,articleIdAccListSorted");
    row("X_PARTNO", 554, 554, utf8, "partnoAsString");
    row("UNITID", 554, 554, utf8, "unitIdConverted");
    row("VALMIN", 554, 554, utf8, "valueMinWConvertedString");
    row("VALMAX", 554, 554, utf8, "valueMaxWConvertedString");
    // 19632 lines are 67 language packs of 293 lines plus one final empty line, as
    // languagePacksAreComplete checks.
    row("PROGRAMSTRINGS", 19632, 19632, utf8);
}

void TestGeneratedCatalogue::countsAndEncodings()
{
    QFETCH(QString, name);
    QFETCH(int, minLines);
    QFETCH(int, maxLines);
    QFETCH(QByteArray, mark);
    QFETCH(QString, header);

    // A null array means no resource of that name exists.
    const QByteArray bytes = m_resources->bytes(name);
    QVERIFY2(!bytes.isNull(), qPrintable(name));
    // Without a mark the encoding cannot be told from the bytes, so every byte must be below 0x80,
    // where UTF-8 and Latin-1 read alike.
    if (mark.isEmpty()) {
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF") && !bytes.startsWith("\xFF\xFE"));
        for (const char c : bytes) {
            QVERIFY2(static_cast<unsigned char>(c) < 0x80, "a resource without mark holds ASCII only");
        }
    } else {
        QVERIFY(bytes.startsWith(mark));
    }
    // The header comparison below expects the first line's text without the byte-order mark that
    // the raw bytes start with.
    const LookupList list = LookupList::fromBytes(bytes);
    QVERIFY2(list.count() >= minLines && list.count() <= maxLines, qPrintable(QString::number(list.count())));
    if (!header.isEmpty()) {
        QCOMPARE(list.at(0), header);
    }
}

// Walks every product row once, checking each column's format and collecting the few cross-row
// counts that are checked at the end.
void TestGeneratedCatalogue::productColumnsAreAligned()
{
    const ProductTable &p = m_tables->products;
    const QRegularExpression designationId(QStringLiteral("^\\d{4}$"));
    const QRegularExpression packing(QStringLiteral("^[1-9]\\d*(;[1-9]\\d*)?$"));
    QSet<int> sortNumbers;
    QSet<QString> typeCodes;
    int twice = 0;
    int unknownDesignations = 0;
    int sharedPictures = 0;
    QSet<QString> pictures;
    // RowIndex runs from 1 to productCount inclusive, so row 0, the header, is never read as a
    // product.
    for (RowIndex r = 1; r <= p.productCount(); ++r) {
        bool ok = false;
        const int sort = p.value(ProductColumn::SortType, r).toInt(&ok);
        QVERIFY(ok);
        // Sort numbers must be unique and lie between 1 and 69999.
        QVERIFY2(sort > 0 && sort < 70000, "catalogue sort numbers stay below the outdated products' 70,000");
        QVERIFY(!sortNumbers.contains(sort));
        sortNumbers.insert(sort);

        const QString type = p.value(ProductColumn::Type, r).toString();
        QVERIFY(!type.isEmpty());
        // Counts a type code each time it reappears, so a code on three rows adds 2.
        twice += typeCodes.contains(type) ? 1 : 0;
        typeCodes.insert(type);

        const QStringView marker = p.value(ProductColumn::Btn, r);
        QVERIFY(marker.isEmpty() || marker == u"F" || marker == u"X" || marker == u"RCX");
        // Products marked F or X need a gap of four spaces between two dashes in their type code.
        if (marker == u"F" || marker == u"X") {
            QVERIFY2(type.contains(QStringLiteral("-    -")), qPrintable(type));
        }
        // The packing unit is one positive number, or two joined by ";", without leading zeros;
        // the designation id is exactly four digits.
        QVERIFY(packing.match(p.value(ProductColumn::PackingUnit, r)).hasMatch());
        QVERIFY(designationId.match(p.value(ProductColumn::Xyno, r)).hasMatch());
        // A well-formed id may still be missing from BNN_ID; between 1 and 9 such products are
        // allowed.
        unknownDesignations += m_tables->bnnId.indexOf(p.value(ProductColumn::Xyno, r)) < 0 ? 1 : 0;
        const QString picture = p.value(ProductColumn::Pic, r).toString();
        sharedPictures += pictures.contains(picture) ? 1 : 0;
        pictures.insert(picture);
        // Only the first tree-node column is required here; treeIsWellFormed checks the other
        // four.
        QVERIFY(treeNodeOk(p.value(ProductColumn::TreeNode1, r), false));
    }
    QVERIFY2(twice > 0 && twice < 20, "a few type codes occur twice");
    QVERIFY(unknownDesignations > 0 && unknownDesignations < 10);
    // Integer half of the product count: more rows than that must reuse a picture name already
    // seen.
    QVERIFY2(sharedPictures > p.productCount() / 2, "many products share a picture");
}

// Part numbers are sorted as strings, so "10000" comes first and "9997" last, although 9997 is the
// smaller number.
void TestGeneratedCatalogue::partNumbersSortedAsText()
{
    const LookupList &parts = m_tables->products.partNo;
    QCOMPARE(parts.at(1), QStringLiteral("10000"));
    QCOMPARE(parts.at(parts.count() - 1), QStringLiteral("9997"));
    const QRegularExpression digits(QStringLiteral("^[1-9]\\d*$"));
    for (qsizetype r = 1; r < parts.count(); ++r) {
        // Digits only, and no leading zero.
        QVERIFY(digits.match(parts.line(r)).hasMatch());
        if (r > 1) {
            // A strictly smaller predecessor rules out repeats as well as disorder.
            QVERIFY2(parts.line(r - 1).compare(parts.line(r)) < 0, "sorted as text, no duplicates");
        }
    }
}

// Checks that each region's article list is the part-number list with rows left out but none
// reordered, and that its quick-delivery list holds only articles sold in that region.
void TestGeneratedCatalogue::regionListsAreOrderedSubsequences()
{
    const LookupList &parts = m_tables->products.partNo;
    for (SalesRegion region : kListedRegions) {
        const LookupList &articles = m_tables->articles(region);
        qsizetype cursor = 0;
        // Greedy walk: the cursor advances whenever the next expected article turns up. With parts
        // 10000, 10001, 10002 and articles 10000, 10002, the cursor ends at 2, the article count;
        // an article that is out of order or absent stops it short.
        for (qsizetype r = 1; r < parts.count() && cursor < articles.count(); ++r) {
            if (articles.line(cursor) == parts.line(r)) {
                ++cursor;
            }
        }
        QVERIFY2(cursor == articles.count(), qPrintable(regionCode(region)));
        const QSet<QString> sold = [&] {
            QSet<QString> s;
            for (qsizetype i = 0; i < articles.count(); ++i) {
                s.insert(articles.at(i));
            }
            return s;
        }();
        const LookupList &quick = m_tables->quickDelivery(region);
        // Quick-delivery lists are only checked for membership, not for order.
        for (qsizetype i = 0; i < quick.count(); ++i) {
            QVERIFY2(sold.contains(quick.at(i)), "quick-delivery products are sold in their region");
        }
    }
    // Region lists have no header: their first line is already a part number.
    QCOMPARE(m_tables->articles(SalesRegion::DACH).at(0), QStringLiteral("10000"));
}

bool TestGeneratedCatalogue::treeNodeOk(QStringView value, bool mayBeEmpty)
{
    if (value.isEmpty()) {
        return mayBeEmpty;
    }
    bool ok = false;
    const int id = value.toInt(&ok);
    return ok && id >= 1 && id <= 1644;
}

// Each TREENODES_ line is "id;parent;mask". Ids are the line number plus 1, only the first line
// has parent 0, and because seen holds only earlier ids, every parent precedes its children, which
// also rules out cycles. The mask is "X", empty or two hex digits.
void TestGeneratedCatalogue::treeIsWellFormed()
{
    const LookupList &nodes = m_tables->treeNodeLines;
    QSet<int> seen;
    const QRegularExpression mask(QStringLiteral("^([0-9A-Fa-f]{2})?$"));
    for (qsizetype n = 0; n < nodes.count(); ++n) {
        const QStringList f = nodes.at(n).split(QLatin1Char(';'));
        QCOMPARE(f.size(), 3);
        QCOMPARE(f[0].toInt(), int(n) + 1); // ids rise with the line
        const int parent = f[1].toInt();
        QVERIFY2(parent == 0 ? n == 0 : seen.contains(parent), "a parent comes before its children");
        QVERIFY(f[2] == QLatin1String("X") || mask.match(f[2]).hasMatch());
        seen.insert(f[0].toInt());
    }
    for (RowIndex r = 1; r <= m_tables->products.productCount(); ++r) {
        for (int c = 0; c < 5; ++c) {
            // The five tree-node columns are consecutive values in ProductColumn, so adding c to
            // TreeNode1 reaches each of them; the first must be set, the others may be empty.
            const auto column = static_cast<ProductColumn>(int(ProductColumn::TreeNode1) + c);
            QVERIFY(treeNodeOk(m_tables->products.value(column, r), c > 0));
        }
    }
    // Node names come 26 per node, one per language, and each node has exactly one FOXNODEID line.
    QCOMPARE(m_tables->nodeNames.count(), nodes.count() * 26);
    QCOMPARE(m_tables->foxNodeIds.count(), nodes.count());
}

// Each accessory link line after the header is a group id followed by part numbers, all split at
// commas.
void TestGeneratedCatalogue::accessoryLinksPointToProducts()
{
    const LookupList &links = m_tables->accessoryLinkTable;
    for (qsizetype k = 1; k < links.count(); ++k) {
        const QStringList fields = links.at(k).split(QLatin1Char(','));
        QVERIFY(fields.size() >= 2);
        // indexOf must be at least 1, past the ACCGROUPID header line.
        QVERIFY2(m_tables->accessoryGroupIds.indexOf(fields[0]) >= 1, qPrintable(fields[0]));
        for (qsizetype i = 1; i < fields.size(); ++i) {
            QVERIFY2(m_partNumbers.contains(fields[i]), qPrintable(fields[i]));
        }
    }
    const ProductTable &p = m_tables->products;
    for (RowIndex r = 1; r <= p.productCount(); ++r) {
        const QStringView list = p.value(ProductColumn::AccessoryLinks, r);
        if (list.isEmpty()) {
            continue;
        }
        for (const QStringView index : list.split(QLatin1Char(','))) {
            bool ok = false;
            const int k = index.toInt(&ok);
            QVERIFY(ok && k >= 0 && k + 1 < links.count());
        }
    }
    // One header line plus 26 language texts per group, with the group count excluding its own
    // header: 1 + 28 × 26 = 729.
    QCOMPARE(m_tables->accessoryGroupTexts.count(), 1 + (m_tables->accessoryGroupIds.count() - 1) * 26);
}

void TestGeneratedCatalogue::xLengthProductsHaveRanges()
{
    const ProductTable &p = m_tables->products;
    QSet<QString> xProducts;
    for (RowIndex r = 1; r <= p.productCount(); ++r) {
        if (p.value(ProductColumn::Btn, r) == u"X") {
            xProducts.insert(p.value(ProductColumn::PartNo, r).toString());
        }
    }
    // The 554 entries match the 554 lines of X_PARTNO, header included, so index 0 is skipped
    // below.
    QCOMPARE(m_tables->xLengths.size(), std::size_t(554));
    for (std::size_t i = 1; i < m_tables->xLengths.size(); ++i) {
        const TXLengthInfo &x = m_tables->xLengths[i];
        // Each length range must belong to a product marked X.
        QVERIFY2(xProducts.contains(x.partNo), qPrintable(x.partNo));
        QVERIFY(x.unit == QLatin1String("mm") || x.unit == QLatin1String("m") || x.unit == QLatin1String("\""));
        QVERIFY(x.minimum.toDouble() < x.maximum.toDouble());
    }
}

// Spot checks that particular products, type codes and prefixes are in the catalogue with the
// expected column values.
void TestGeneratedCatalogue::namedExamplesExist()
{
    const ProductTable &p = m_tables->products;
    auto typeOf = [&](const char *partNo) {
        // A part number missing from m_rowOf reads row 0, which holds the column's header, so the
        // comparison fails on that text.
        return p.value(ProductColumn::Type, m_rowOf.value(QString::fromLatin1(partNo))).toString();
    };
    QCOMPARE(typeOf("8100554"), QStringLiteral("RMKW-GF-10-10-P-A"));
    QCOMPARE(p.value(ProductColumn::AccessoryLinks, m_rowOf.value(QStringLiteral("8100554"))), u"1,6650");
    // indexOf must be above 0 because index 0 is the header line of the type list.
    const qsizetype grif = p.type.indexOf(u"GRIF-25-    -PPV-A");
    QVERIFY(grif > 0);
    QCOMPARE(p.value(ProductColumn::Btn, RowIndex(grif)), u"X");
    for (const char *type : {"PZ-1/8-6-I-100", "WTX-24DC/AC", "PZ-1/2-10", "BLOY-125-    -PPV-A"}) {
        QVERIFY2(p.type.indexOf(QString::fromLatin1(type)) > 0, type);
    }
    QVERIFY(p.xyno.indexOf(u"0139") > 0);
    QCOMPARE(p.value(ProductColumn::Btn, m_rowOf.value(QStringLiteral("8024299"))), u"RCX");
    for (const char *partNo : {"8073655", "8102172", "8108611", "197330", "8079933", "547965"}) {
        QVERIFY2(m_partNumbers.contains(QString::fromLatin1(partNo)), partNo);
    }
    // Each flag turns true once any type code has that prefix or part; all four must be found.
    bool lawt = false, zorke = false, pz = false, tmhxe = false;
    for (RowIndex r = 1; r <= p.productCount(); ++r) {
        const QStringView t = p.value(ProductColumn::Type, r);
        lawt = lawt || t.startsWith(u"LAWT");
        zorke = zorke || t.startsWith(u"ZORKE");
        pz = pz || t.startsWith(u"PZ-1/2-10");
        tmhxe = tmhxe || t.contains(u"TM-HXE");
    }
    QVERIFY(lawt && zorke && pz && tmhxe);

    int inch = 0;
    const LookupList &outdated = m_tables->outdatedProducts;
    for (qsizetype i = 0; i < outdated.count(); ++i) {
        // Outdated lines have no header and three ";" fields, the first being a part number that
        // must not be a current one; the second field of at least one line must hold an inch sign.
        const QStringList f = outdated.at(i).split(QLatin1Char(';'));
        QCOMPARE(f.size(), 3);
        QVERIFY2(!m_partNumbers.contains(f[0]), "phased-out products have their own part numbers");
        inch += f[1].contains(QLatin1Char('"')) ? 1 : 0;
    }
    QVERIFY(inch > 0);
}

// These lists are read from index 0 because they have no header line.
void TestGeneratedCatalogue::companionListsNameRealRows()
{
    for (const LookupList *list : {&m_tables->reliabilityDatasheets, &m_tables->idCodeToolPartNumbers,
                                   &m_tables->twoLineOrderCodes, &m_tables->toolMarketPartNumbers}) {
        for (qsizetype i = 0; i < list->count(); ++i) {
            QVERIFY2(m_partNumbers.contains(list->at(i)), qPrintable(list->at(i)));
        }
    }
    QCOMPARE(m_tables->orderCodeStarts.count(), 105);
    for (qsizetype i = 0; i < m_tables->orderCodeStarts.count(); ++i) {
        QCOMPARE(m_tables->orderCodeStarts.line(i).size(), 2);
        // indexOf returns the first match, so it equals i only if no earlier line holds the same
        // code.
        QCOMPARE(m_tables->orderCodeStarts.indexOf(m_tables->orderCodeStarts.line(i)), i); // no duplicates
    }
}

void TestGeneratedCatalogue::languagePacksAreComplete()
{
    const LookupList &s = m_tables->programStrings;
    const int packLines = int(s.count() / 67);
    QCOMPARE(packLines, 293);
    QCOMPARE(s.at(s.count() - 1), QString());
    const QRegularExpression languages(QStringLiteral("^(\\d+),(\\d+)$"));
    for (int p = 0; p < 67; ++p) {
        const int base = p * packLines;
        QCOMPARE(s.at(base + 1), QStringLiteral("=============="));
        const auto m = languages.match(s.line(base + 2));
        QVERIFY(m.hasMatch());
        QVERIFY(m.captured(1).toInt() >= 1 && m.captured(1).toInt() <= 31);
        QVERIFY(m.captured(2).toInt() >= 1 && m.captured(2).toInt() <= 26);
        QVERIFY(s.at(base + 8).endsWith(QLatin1String(".example")));
        QCOMPARE(s.at(base + 292), QStringLiteral("XXX"));
    }
    // Pack 10 is English GB; its "6,4" points to product-string block 6 and node-name language 4,
    // the same English positions that englishRows and the node-name checks use.
    QCOMPARE(s.at(10 * packLines), QStringLiteral("EN – English GB"));
    QCOMPARE(s.at(10 * packLines + 2), QStringLiteral("6,4"));
    QCOMPARE(s.at(10 * packLines + 276), QStringLiteral("Size of pack"));
}

// PRODUCTSTRINGS is 31 blocks of b lines each, block L starting at (L-1)*b, with English as block
// 6, hence 5*b.
void TestGeneratedCatalogue::designationsAndNodeNamesAreTranslated()
{
    const LookupList &strings = m_tables->productStrings;
    const int b = int(strings.count() / 31);
    // German (L 4) and Japanese (L 13) read differently from English (L 6) for most designations.
    for (const int language : {4, 13, 22}) {
        int same = 0;
        for (int k = 0; k < b; ++k) {
            same += strings.line((language - 1) * b + k) == strings.line(5 * b + k) ? 1 : 0;
        }
        // b/20 is 39 for the 781 designations, so at most 38 may equal the English text.
        QVERIFY2(same < b / 20, qPrintable(QStringLiteral("language %1: %2 English").arg(language).arg(same)));
    }
    const LookupList &names = m_tables->nodeNames;
    QCOMPARE(names.at(0 * 26 + 3), QStringLiteral("Products")); // node-name language 4 is English
    QVERIFY(names.at(0 * 26 + 2) != names.at(0 * 26 + 3));      // language 3 is German
}

// Joins each product with its English designation through the position of its designation id in
// BNN_ID; products whose id is not in BNN_ID are left out, so there are fewer rows than products.
std::vector<TestGeneratedCatalogue::Row> TestGeneratedCatalogue::englishRows() const
{
    const ProductTable &p = m_tables->products;
    const qsizetype b = m_tables->productStrings.count() / 31;
    std::vector<Row> rows;
    for (RowIndex r = 1; r <= p.productCount(); ++r) {
        const qsizetype k = m_tables->bnnId.indexOf(p.value(ProductColumn::Xyno, r));
        if (k < 0) {
            continue; // the few unknown designation ids read "XXX"
        }
        QStringList parts = m_tables->productStrings.at(5 * b + k).split(QStringLiteral(", "));
        const QString kind = parts.takeFirst();
        rows.push_back(
            {p.value(ProductColumn::PartNo, r).toString(), p.value(ProductColumn::Type, r).toString(), kind, parts});
    }
    return rows;
}

namespace {

// Summary for a failure message: the total count and the first five entries joined by "; ".
QString firstExamples(const QStringList &faults)
{
    return QStringLiteral("%1 faults, e.g. %2").arg(faults.size()).arg(faults.mid(0, 5).join(QStringLiteral("; ")));
}

} // namespace

// Checks every English designation for a mutually exclusive pair of qualifiers, for a qualifier
// that repeats a word of the kind, and for a qualifier given twice.
void TestGeneratedCatalogue::designationsNeitherContradictNorRepeat()
{
    const std::pair<const char *, const char *> excluded[] = {{"normally closed", "normally open"},
                                                              {"double-acting", "single-acting"},
                                                              {"metric", "inch"},
                                                              {"with plug", "with cable"}};
    // Words are runs of four or more ASCII letters taken from lower-cased text, so words of three
    // letters or fewer never count as shared.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{4,}"));
    auto words = [](const QString &text) {
        QSet<QString> out;
        for (auto it = word.globalMatch(text.toLower()); it.hasNext();) {
            out.insert(it.next().captured());
        }
        return out;
    };
    const LookupList &strings = m_tables->productStrings;
    const qsizetype b = strings.count() / 31;
    QStringList faults;
    for (qsizetype k = 0; k < b; ++k) {
        const QString text = strings.at(5 * b + k);
        QStringList quals = text.split(QStringLiteral(", "));
        const QSet<QString> kindWords = words(quals.takeFirst());
        for (const auto &[one, other] : excluded) {
            if (quals.contains(QLatin1String(one)) && quals.contains(QLatin1String(other))) {
                faults << text;
            }
        }
        for (const QString &q : quals) {
            // A repeated qualifier is recorded once per copy, and a designation can be recorded
            // under several checks, so the count can exceed the number of designations.
            if (words(q).intersects(kindWords) || quals.count(q) > 1) {
                faults << text;
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(firstExamples(faults)));
}

// Each rule relates a type code to its English designation and returns true when the row agrees or
// is not concerned; every rule runs over all rows and reports its own list of disagreeing rows.
void TestGeneratedCatalogue::typeCodesAgreeWithTheirDesignations()
{
    // Matches a whole dash-separated field such as "3/2NC" or "2x3/2", capturing the two numbers
    // and an optional suffix; for "-5/2-" it captures 5 and 2 and no suffix.
    static const QRegularExpression function(QStringLiteral("(?:^|-)(?:2x)?(\\d)/(\\d)(NC|NO|[GEB])?(?:-|$)"));
    // Matches a whole field such as "24DC", "230AC" or "24DC/AC".
    static const QRegularExpression voltage(QStringLiteral("(?:^|-)(?:\\d+(?:DC|AC)|24DC/AC)(?:-|$)"));
    // Matches NPT, an inch sign, or a code whose second field is a fraction followed by a number;
    // that last form also matches "PZ-1/8-6", which the inch rule therefore leaves out.
    static const QRegularExpression inchSize(QStringLiteral("NPT|\"|^[^-]+-\\d/\\d+-\\d+"));
    const QStringList valves = {QStringLiteral("Solenoid valve"), QStringLiteral("Pneumatic valve"),
                                QStringLiteral("Manually operated valve"),
                                QStringLiteral("Mechanically operated valve"), QStringLiteral("Media valve")};
    struct Rule
    {
        const char *name;
        std::function<bool(const Row &)> holds;
    };
    const Rule rules[] = {
        {"normally closed or open only on 2/2 and 3/2 valves, as the code says",
         [&](const Row &r) {
             const bool nc = r.quals.contains(QStringLiteral("normally closed"));
             if (!nc && !r.quals.contains(QStringLiteral("normally open"))) {
                 return true;
             }
             const QRegularExpressionMatch m = function.match(r.type);
             // Needs a match whose second number is 2, first number 2 or 3, and whose suffix
             // agrees with the qualifier: "3/2NC" passes for normally closed, "5/2" fails.
             return m.hasMatch() && m.captured(2) == u"2" && (m.captured(1) == u"2" || m.captured(1) == u"3") &&
                    m.captured(3) == (nc ? u"NC" : u"NO");
         }},
        {"a coil voltage only on solenoid valves and their plug sockets",
         [&](const Row &r) {
             return !voltage.match(r.type).hasMatch() || r.kind == u"Solenoid valve" || r.kind == u"Plug socket";
         }},
        {"media valves switch 2/2 or 3/2",
         [&](const Row &r) {
             const QRegularExpressionMatch m = function.match(r.type);
             // Any function field whose first number is not 5 passes, so "3/2" and "2/2" do and
             // "5/2" does not.
             return r.kind != u"Media valve" || (m.hasMatch() && m.captured(1) != u"5");
         }},
        {"every valve names its function",
         [&](const Row &r) { return !valves.contains(r.kind) || function.match(r.type).hasMatch(); }},
        {"inch products have inch sizes, metric ones none",
         [&](const Row &r) {
             // PZ- codes are left out because their fraction is a pipe thread on a connector for
             // metric tube.
             const bool inch = inchSize.match(r.type).hasMatch() && !r.type.startsWith(u"PZ-");
             return (!r.quals.contains(QStringLiteral("inch")) || inch) &&
                    (!r.quals.contains(QStringLiteral("metric")) || !inch);
         }},
        {"double-acting quarter turn actuators are DA, single-acting ones SR",
         [&](const Row &r) {
             if (!r.kind.startsWith(u"Quarter")) {
                 return true;
             }
             const QStringList f = r.type.split(QLatin1Char('-'));
             // Splitting at "-" makes DA and SR match only as whole fields.
             return (f.contains(u"DA") || f.contains(u"SR")) &&
                    (!r.quals.contains(QStringLiteral("double-acting")) || f.contains(u"DA")) &&
                    (!r.quals.contains(QStringLiteral("single-acting")) || f.contains(u"SR"));
         }},
        {"quarter turn actuators have no nominal size or body material",
         [&](const Row &r) {
             const QStringList f = r.type.split(QLatin1Char('-'));
             return !r.kind.startsWith(u"Quarter") || (!f.contains(u"V4A") && !f.contains(u"MS") && !f.contains(u"GG"));
         }},
        {"adjustable cushioning is PPV, a through piston rod S2, in the cylinder's code",
         [&](const Row &r) {
             // Electric cylinders, and kinds that do not end in "cylinder", are skipped.
             if (!r.kind.endsWith(u"cylinder") || r.kind.startsWith(u"Electric")) {
                 return true;
             }
             // The through-rod check works both ways: the qualifier needs "-S2" and "-S2" needs
             // the qualifier, while PPV is only required when cushioning is named.
             return (!r.quals.contains(QStringLiteral("with adjustable cushioning")) || r.type.contains(u"PPV")) &&
                    r.quals.contains(QStringLiteral("with through piston rod")) == r.type.contains(u"-S2");
         }},
        {"IO-Link valve terminals and motor controllers are on the IO bus",
         [&](const Row &r) {
             return !r.quals.contains(QStringLiteral("with IO-Link")) ||
                    (r.kind != u"Valve terminal" && r.kind != u"Motor controller") ||
                    r.type.split(QLatin1Char('-')).contains(u"IO");
         }},
        {"semi-rotary drives name an angle, never an open stroke",
         [&](const Row &r) {
             const QStringList f = r.type.split(QLatin1Char('-'));
             // The third dash field must be 90, 180 or 270; f.size() > 2 guards the index.
             return r.kind != u"Semi-rotary drive" ||
                    (f.size() > 2 &&
                     QStringList{QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")}.contains(f[2]));
         }},
        {"a shock absorber's stroke fits its thread",
         [&](const Row &r) {
             static const QHash<QString, QStringList> strokes = {
                 {QStringLiteral("M5"), {QStringLiteral("4")}},
                 {QStringLiteral("M8"), {QStringLiteral("5"), QStringLiteral("8")}},
                 {QStringLiteral("M10"), {QStringLiteral("8"), QStringLiteral("10")}},
                 {QStringLiteral("M12"), {QStringLiteral("10"), QStringLiteral("12")}},
                 {QStringLiteral("M14"), {QStringLiteral("12")}},
                 {QStringLiteral("M20"), {QStringLiteral("20")}},
                 {QStringLiteral("M25"), {QStringLiteral("25")}}};
             const QStringList f = r.type.split(QLatin1Char('-'));
             // The second field is the thread and the third the stroke; "M8" allows 5 or 8, and a
             // thread missing from the table gives an empty list, so the row fails.
             return r.kind != u"Shock absorber" || (f.size() > 2 && strokes.value(f[1]).contains(f[2]));
         }},
    };
    const std::vector<Row> rows = englishRows();
    // Nearly all 35913 products have a known designation id, so fewer than 35000 rows would mean
    // the rules ran over too few products.
    QVERIFY(rows.size() > 35000);
    for (const Rule &rule : rules) {
        QStringList faults;
        for (const Row &r : rows) {
            if (!rule.holds(r)) {
                // Each entry shows the type code and the rebuilt designation, kind first.
                faults << r.type + QStringLiteral(" (") + (QStringList{r.kind} + r.quals).join(QStringLiteral(", ")) +
                              QLatin1Char(')');
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1String(rule.name) + QStringLiteral(": ") + firstExamples(faults)));
    }
}

void TestGeneratedCatalogue::fittingsPairThreadsAndTubesThatExist()
{
    // Tube outside diameter -> threads a connector for that tube is made with: a reference written
    // from the trade's tables, kept here on purpose beside the generator's own.
    const QHash<QString, QStringList> threadsOf = {
        {QStringLiteral("3"), {QStringLiteral("M3"), QStringLiteral("M5")}},
        {QStringLiteral("4"),
         {QStringLiteral("M5"), QStringLiteral("M7"), QStringLiteral("G1/8"), QStringLiteral("R1/8")}},
        {QStringLiteral("6"),
         {QStringLiteral("M5"), QStringLiteral("M7"), QStringLiteral("G1/8"), QStringLiteral("R1/8"),
          QStringLiteral("G1/4"), QStringLiteral("R1/4")}},
        {QStringLiteral("8"),
         {QStringLiteral("G1/8"), QStringLiteral("R1/8"), QStringLiteral("G1/4"), QStringLiteral("R1/4"),
          QStringLiteral("G3/8"), QStringLiteral("R3/8")}},
        {QStringLiteral("10"),
         {QStringLiteral("G1/4"), QStringLiteral("R1/4"), QStringLiteral("G3/8"), QStringLiteral("R3/8"),
          QStringLiteral("G1/2")}},
        {QStringLiteral("12"),
         {QStringLiteral("G1/4"), QStringLiteral("R1/4"), QStringLiteral("G3/8"), QStringLiteral("R3/8"),
          QStringLiteral("G1/2")}},
        {QStringLiteral("14"), {QStringLiteral("G3/8"), QStringLiteral("R3/8"), QStringLiteral("G1/2")}},
        {QStringLiteral("16"), {QStringLiteral("G1/2")}},
        {QStringLiteral("1/8\""), {QStringLiteral("1/8NPT")}},
        {QStringLiteral("5/32\""), {QStringLiteral("1/8NPT")}},
        {QStringLiteral("1/4\""), {QStringLiteral("1/8NPT"), QStringLiteral("1/4NPT")}},
        {QStringLiteral("5/16\""), {QStringLiteral("1/8NPT"), QStringLiteral("1/4NPT")}},
        {QStringLiteral("3/8\""), {QStringLiteral("1/4NPT"), QStringLiteral("3/8NPT")}},
        {QStringLiteral("1/2\""), {QStringLiteral("3/8NPT"), QStringLiteral("1/2NPT")}},
    };
    // Only these kinds are checked; in their codes the second dash field is the thread and the
    // third the tube's outside diameter.
    const QStringList fittings = {QStringLiteral("Push-in fitting"),     QStringLiteral("Push-in L-connector"),
                                  QStringLiteral("Push-in T-connector"), QStringLiteral("Flow control valve"),
                                  QStringLiteral("Non-return valve"),    QStringLiteral("Shuttle valve"),
                                  QStringLiteral("Quick exhaust valve"), QStringLiteral("Vacuum filter"),
                                  QStringLiteral("Quick coupling")};
    QStringList faults;
    int checked = 0;
    for (const Row &r : englishRows()) {
        if (!fittings.contains(r.kind)) {
            continue;
        }
        const QStringList f = r.type.split(QLatin1Char('-'));
        // "PZ-1/8-6" writes the parallel pipe thread without its letter.
        const QString thread = !f.value(1).isEmpty() && f.value(1).front().isDigit() && !f.value(1).endsWith(u"NPT")
                                   ? u'G' + f.value(1)
                                   : f.value(1);
        ++checked;
        // A tube size missing from the table gives an empty list, so the row is recorded as a
        // mismatch.
        if (!threadsOf.value(f.value(2)).contains(thread)) {
            faults << r.type;
        }
    }
    // Makes sure the kind filter matched enough rows, so the check cannot pass on an almost empty
    // set.
    QVERIFY(checked > 1000);
    QVERIFY2(faults.isEmpty(), qPrintable(firstExamples(faults)));
}

void TestGeneratedCatalogue::typeCodesAreUniqueButForSecondPartNumbers()
{
    // A few products have a second part number: the same type code, designation and packing unit
    // on another row. Any other repeated type code is a generator fault.
    const ProductTable &p = m_tables->products;
    // The QStringView keys point into the product table, which stays alive for the whole test.
    QHash<QStringView, RowIndex> first;
    int seconds = 0;
    QStringList faults;
    for (RowIndex r = 1; r <= p.productCount(); ++r) {
        const QStringView type = p.value(ProductColumn::Type, r);
        const auto it = first.constFind(type);
        if (it == first.cend()) {
            first.insert(type, r);
            continue;
        }
        ++seconds;
        // A repeat must match the first row's designation id and packing unit; other columns may
        // differ.
        if (p.value(ProductColumn::Xyno, *it) != p.value(ProductColumn::Xyno, r) ||
            p.value(ProductColumn::PackingUnit, *it) != p.value(ProductColumn::PackingUnit, r)) {
            faults << type.toString();
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(firstExamples(faults)));
    // Between 1 and 6 repeats; productColumnsAreAligned, by its own count, allows up to 19.
    QVERIFY2(seconds >= 1 && seconds <= 6, qPrintable(QString::number(seconds)));
}

void TestGeneratedCatalogue::treeReadsAsACatalogue()
{
    const LookupList &lines = m_tables->treeNodeLines;
    const LookupList &names = m_tables->nodeNames;
    QHash<int, int> lineOf;
    QHash<int, int> children;
    std::vector<int> parents;
    // Indexes each node's line by id, records its parent and counts the children of each parent,
    // the root's parent 0 included.
    for (qsizetype n = 0; n < lines.count(); ++n) {
        const QStringList f = lines.at(n).split(QLatin1Char(';'));
        lineOf.insert(f[0].toInt(), int(n));
        parents.push_back(f[1].toInt());
        ++children[f[1].toInt()];
    }
    int largest = 0;
    for (auto it = children.cbegin(); it != children.cend(); ++it) {
        largest = std::max(largest, it.value());
    }
    // Long families are split into sub-groups instead of standing flat under their kind.
    QVERIFY2(largest <= 40, qPrintable(QString::number(largest)));
    QStringList faults;
    // In every language, a node below the root needs a name that is not empty and differs from its
    // parent's; lineOf turns the parent id into its line, whose names start at line × 26.
    for (int language = 0; language < 26; ++language) {
        for (qsizetype n = 0; n < lines.count(); ++n) {
            const int parent = parents[std::size_t(n)];
            if (parent == 0) {
                continue;
            }
            const QString name = names.at(n * 26 + language);
            if (name.isEmpty() || name == names.at(qsizetype(lineOf.value(parent)) * 26 + language)) {
                faults << QStringLiteral("language %1: %2").arg(language + 1).arg(name);
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(firstExamples(faults)));
    // A kind's families are headed by its plural (English and French node-name languages 4 and 7).
    bool plural = false;
    for (qsizetype n = 0; n < lines.count(); ++n) {
        // Indexes 3 and 6 are node-name languages 4 and 7; one node must carry both plural
        // headings.
        plural =
            plural || (names.at(n * 26 + 3) == u"Standard cylinders" && names.at(n * 26 + 6) == u"Vérins normalisés");
    }
    QVERIFY(plural);
}

// Product-string language numbers are counted from 1 like the blocks of PRODUCTSTRINGS: 9 is
// French, 8 Spanish and 18 Polish.
void TestGeneratedCatalogue::qualifiersAgreeWithTheirNoun_data()
{
    QTest::addColumn<int>("language"); // product-string language L
    QTest::addColumn<QString>("agreeing");
    QTest::addColumn<QString>("wrong");
    QTest::newRow("fr feminine") << 9 << QStringLiteral("Vanne pour fluides, normalement fermée")
                                 << QStringLiteral("Vanne pour fluides, normalement fermé");
    QTest::newRow("fr masculine") << 9 << QStringLiteral("Électrodistributeur, normalement fermé")
                                  << QStringLiteral("Électrodistributeur, normalement fermée");
    QTest::newRow("es masculine") << 8 << QStringLiteral("Terminal de válvulas, servopilotado")
                                  << QStringLiteral("Terminal de válvulas, servopilotada");
    QTest::newRow("es feminine") << 8 << QStringLiteral("Electroválvula, normalmente cerrada")
                                 << QStringLiteral("Electroválvula, normalmente cerrado");
    QTest::newRow("pl masculine") << 18 << QStringLiteral("Zawór do mediów, normalnie zamknięty")
                                  << QStringLiteral("Zawór do mediów, normalnie zamknięta");
}

// Collects block L whole, lines (L-1)*b to L*b-1, then requires the agreeing designation as an
// exact line and the wrongly inflected one nowhere in the block.
void TestGeneratedCatalogue::qualifiersAgreeWithTheirNoun()
{
    QFETCH(int, language);
    QFETCH(QString, agreeing);
    QFETCH(QString, wrong);
    const LookupList &strings = m_tables->productStrings;
    const qsizetype b = strings.count() / 31;
    QStringList block;
    for (qsizetype k = 0; k < b; ++k) {
        block << strings.at((language - 1) * b + k);
    }
    QVERIFY(block.contains(agreeing));
    QVERIFY(!block.contains(wrong));
}

QTEST_GUILESS_MAIN(TestGeneratedCatalogue)
#include "test_generated_catalogue.moc"
