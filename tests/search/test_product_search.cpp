/*
 * Checks the product search against a plain linear restatement of its match rules and against
 * fixed cases for browse mode, which selects rows, and commit mode, which also writes the edit
 * fields. referenceFind walks the rows in display order one rule at a time, using ReferenceData
 * prepared per record id, and each test compares ProductSearch's hit with it or with a known part
 * number. Fake lookup classes stand in for the order-ID, product-key and live order-code services
 * and record what they are asked. HandMadeCatalogue and HandMadeList build small lists from "part
 * number;type code" rows. The test functions share m_list, so focus, selection and visibility
 * changed in one test carry over into the next in declaration order.
 */
#include "../catalogue/decoded_resources.h"
#include "catalogue/catalogue_tables.h"
#include "catalogue/product_list.h"
#include "catalogue/resource_source.h"
#include "extensions/extension_inputs.h"
#include "search/online_lookups.h"
#include "search/product_search.h"
#include "search/text_rules.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace partscope;

namespace {

// Per record: the type code's match code and the match codes around its gap (computed once, so
// that the linear rules below stay fast enough for many inputs).
struct ReferenceData
{
    // Each vector is indexed by record id 0..rowCount-1, the same ids displayOrder yields, so
    // referenceFind reads a row's values without searching; a rebuilt list needs a new
    // ReferenceData.
    std::vector<QString> partNos;
    std::vector<QString> typeCodes;
    std::vector<QString> matchCodes;
    // Empty when the type code has no gap; otherwise the match codes of the text before and after
    // the gap, which the commit-mode length rule compares with the two ends of the compact input.
    std::vector<std::optional<std::pair<QString, QString>>> gaps;

    explicit ReferenceData(const ProductList &list)
    {
        for (int id = 0; id < list.rowCount(); ++id) {
            partNos.push_back(list.partNoOf(id));
            typeCodes.push_back(list.typeCodeOf(id));
            const QString &type = typeCodes.back();
            matchCodes.push_back(MatchCode(type));
            const auto split = splitAtGap(type);
            gaps.push_back(split ? std::optional(std::pair(MatchCode(split->head), MatchCode(split->tail)))
                                 : std::nullopt);
        }
    }
};

// The match rules as a plain walk over the rows in display order, one pass per rule. The
// indexed search must give exactly the same answers.
SearchHit referenceFind(const ProductList &list, const ReferenceData &data, const ExtensionInputs &inputs,
                        const QString &text, bool commit, bool refill, bool matchcode)
{
    // The cases "'8100554" and "\"8100554" expect the same row as the bare number, so stripping
    // comes before every rule; upper is the form compared with type codes.
    const QString t = stripSearchText(text);
    const QString upper = t.toUpper();
    SearchHit hit;
    auto rows = list.displayOrder();
    // An integer is tried as a part number: exact match, then a prefix in browse mode only, then
    // customer key numbers. A miss does not return here but falls through to the compact-input
    // rule below.
    if (isIntegerText(t)) {
        for (const int id : rows) {
            // This pass runs to its end before the prefix pass starts, so an exact part number
            // wins even when a prefix row comes earlier in display order.
            if (data.partNos[static_cast<std::size_t>(id)] == t) {
                hit.id = id;
                // In commit mode the type code replaces the typed number in EditID1 and EditID2 is
                // cleared, except with refill, where the search leaves both fields to the detail
                // refresh.
                if (commit && !refill) {
                    hit.setEditId1 = true;
                    hit.editId1 = data.typeCodes[static_cast<std::size_t>(id)];
                    hit.clearEditId2 = true;
                }
                // setEditX with an empty editX clears the length field on every commit hit by part
                // number, with refill or without, as fieldsWrittenInCommitMode expects.
                hit.setEditX = commit;
                return hit;
            }
        }
        if (!commit) {
            for (const int id : rows) {
                if (data.partNos[static_cast<std::size_t>(id)].startsWith(t)) {
                    hit.id = id;
                    return hit;
                }
            }
        }
        // Keys are tried in list order, and each key's type code in display order, so the first
        // key whose number starts with the text decides. A key without a type code is skipped even
        // when its number matches.
        if (inputs.customerKeys.ownKeyRows) {
            for (const CustomerKey &key : inputs.customerKeys.keys) {
                if (key.typeCode.isEmpty() || !key.customerNumber.startsWith(t)) {
                    continue;
                }
                for (const int id : rows) {
                    if (data.typeCodes[static_cast<std::size_t>(id)] == key.typeCode) {
                        hit.id = id;
                        return hit;
                    }
                }
            }
        }
    } else {
        // The text with its decimal separator swapped, so that T-1.25 also matches T-1,25; an
        // empty variant is never compared.
        const QString variant = decimalVariant(upper);
        for (const int id : rows) {
            const QString &type = data.typeCodes[static_cast<std::size_t>(id)];
            if (type.isEmpty()) {
                continue;
            }
            // Match codes stand in for type codes only in browse mode with matchcode on, and never
            // for a type code holding " | "; commit mode always compares the full type code.
            const QString &cmp = !commit && matchcode && !type.contains(QStringLiteral(" | "))
                                     ? data.matchCodes[static_cast<std::size_t>(id)]
                                     : type;
            // Equality and prefix are tested in the same pass, so the first row in display order
            // wins whichever of the two it meets: with rows T-1.25-B then T-1,25, browsing T-1.25
            // selects the first row by prefix.
            if (cmp == upper || (!variant.isEmpty() && cmp == variant)) {
                hit.id = id;
                if (commit) {
                    hit.setEditId1 = true;
                    hit.editId1 = type;
                }
                return hit;
            }
            // Only browse mode accepts a prefix; commit mode needs the whole type code or its
            // variant.
            if (!commit && cmp.startsWith(upper)) {
                hit.id = id;
                return hit;
            }
        }
    }
    // Reached by integers that found nothing and by texts the type-code pass missed. The compact
    // form must equal a row's match code in full, and the four families named here are kept out of
    // this rule.
    const QString compact = compactInput(t);
    if (!compact.isEmpty() && !upper.contains(QStringLiteral("TM-HXE")) && !upper.startsWith(QStringLiteral("LAWT")) &&
        !upper.startsWith(QStringLiteral("ZORKE")) && !upper.startsWith(QStringLiteral("PZ-1/2-10"))) {
        for (const int id : rows) {
            const QString &type = data.typeCodes[static_cast<std::size_t>(id)];
            if (!type.isEmpty() && data.matchCodes[static_cast<std::size_t>(id)] == compact) {
                hit.id = id;
                // A commit writes the found type code only when that code does not already start
                // with the upper-cased text; for example PZ186I100 is replaced by PZ-1/8-6-I-100.
                if (commit && !type.startsWith(upper)) {
                    hit.setEditId1 = true;
                    hit.editId1 = type;
                }
                return hit;
            }
        }
    }
    // Browse mode ends here with no hit; the open-length rule below belongs to commit mode alone.
    if (!commit) {
        return hit;
    }
    for (const int id : rows) {
        const QString &type = data.typeCodes[static_cast<std::size_t>(id)];
        const auto &gap = data.gaps[static_cast<std::size_t>(id)];
        if (!gap) {
            continue;
        }
        // A compact input starting with BLOY125 ends the search with no hit as soon as the first
        // row with a gap is reached. So BLOY-125-300-PPV-A finds nothing, while the BLOY type code
        // with its blank gap was already matched by equality above.
        if (compact.startsWith(QStringLiteral("BLOY125"))) {
            return hit;
        }
        const QString &head = gap->first;
        const QString &tail = gap->second;
        // The input must be strictly longer than head plus tail, so that at least one character is
        // left for the length.
        if (compact.size() <= head.size() + tail.size() || !compact.startsWith(head) || !compact.endsWith(tail)) {
            continue;
        }
        // The length is whatever lies between head and tail; for GRIF-25-80-PPV-A against GRIF-25-
        // -PPV-A the tests expect 80.
        const QString length = compact.mid(head.size(), compact.size() - head.size() - tail.size());
        // A length with a leading zero is refused, so GRIF-25-080-PPV-A finds nothing. An accepted
        // length goes into EditX and into the type code's gap.
        if (!length.startsWith(QLatin1Char('0')) && isIntegerText(length)) {
            hit.id = id;
            hit.setEditX = true;
            hit.editX = length;
            hit.setEditId1 = true;
            hit.editId1 = insertLength(type, length);
            return hit;
        }
    }
    return hit;
}

// Inputs of every kind a user types or pastes, drawn from the list's own rows.
QString generatedInput(const ProductList &list, QRandomGenerator &rng)
{
    // The row is drawn by display position, so inputs follow the list's current rows. cut lies in
    // 1..size of the type code, and is 1 when the type code is empty.
    const ProductRecord &r = list.record(list.idAt(int(rng.bounded(list.rowCount()))));
    const int cut = int(rng.bounded(qMax<qsizetype>(1, r.typeCode.size()))) + 1;
    // Sixteen equally likely kinds of input, each aimed at one of the rules: part numbers, type
    // codes and their cut, lowered or compact forms, decimal variants, lengths, random numbers and
    // random text.
    switch (rng.bounded(16)) {
    case 0:
        return r.partNo;
    case 1:
        // A prefix of one to all characters of the part number, for the browse-mode prefix rule.
        return r.partNo.left(int(rng.bounded(qMax<qsizetype>(1, r.partNo.size()))) + 1);
    case 2:
        return QStringLiteral("'") + r.partNo;
    case 3:
        return r.typeCode;
    case 4:
        return r.typeCode.left(cut);
    case 5:
        return r.typeCode.toLower().left(cut);
    case 6:
        return compactInput(r.typeCode);
    case 7:
        return MatchCode(r.typeCode).left(cut);
    case 8: {
        QString t = r.typeCode;
        // replace changes t in place: a type code with a dot gets commas, one without gets dots
        // instead of its commas, which reaches the decimal-variant rule.
        return t.contains(QLatin1Char('.')) ? t.replace(QLatin1Char('.'), QLatin1Char(','))
                                            : t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    case 9: {
        // One input in four uses 080, whose leading zero the length rule refuses; the others use 1
        // to 2999, as the upper bound of bounded is exclusive.
        const QString length = rng.bounded(4) == 0 ? QStringLiteral("080") : QString::number(rng.bounded(1, 3000));
        return insertLength(r.typeCode, length);
    }
    case 10:
        return QString(r.typeCode).replace(QLatin1Char('-'), QLatin1Char(' '));
    case 11:
        // A random integer of up to seven digits, sent down the integer path whether or not it is
        // a part number.
        return QString::number(rng.bounded(1, 9999999));
    case 12:
        return r.typeCode + QStringLiteral("-ZZ");
    case 13: {
        QString garbage;
        for (int i = 0, n = int(rng.bounded(1, 12)); i < n; ++i) {
            // One to eleven printable ASCII characters, codes 32 to 126.
            garbage += QChar(char16_t(rng.bounded(32, 127)));
        }
        return garbage;
    }
    case 14:
        // BLOY inputs with a length, which must meet the stop in the commit-mode length rule.
        return QStringLiteral("BLOY-125-") + QString::number(rng.bounded(1, 999)) + QStringLiteral("-PPV-A");
    default:
        // A cut type code with a leading blank, hyphen and quote and a trailing blank, for the
        // stripping at the start of the search.
        return QStringLiteral(" -\"") + r.typeCode.left(cut) + QLatin1Char(' ');
    }
}

// Hands out the same answer to every request and counts the calls, so a test can see whether the
// search asked the service at all.
class FakeOrderIds final : public OrderIdResolver
{
public:
    std::optional<OrderIdResolution> answer;
    int calls = 0;
    std::optional<OrderIdResolution> ResolveOrderId(const QString &) override
    {
        ++calls;
        return answer;
    }
};

// Returns answer and keeps the last key asked, showing how the search spells a product key before
// the lookup.
class FakeProductKeys final : public ProductKeyLookup
{
public:
    std::optional<ProductKeyAnswer> answer;
    QString asked;
    std::optional<ProductKeyAnswer> lookup(const QString &key) override
    {
        asked = key;
        return answer;
    }
};

// Keeps every code string sent, in order, so tests can check the joined text and whether any check
// was made.
class FakeLiveCheck final : public LiveOrderCodeCheck
{
public:
    std::optional<Result> answer;
    QStringList asked;
    std::optional<Result> check(const QString &codes) override
    {
        asked.append(codes);
        return answer;
    }
};

// The embedded resources with hand-made product columns in place of the catalogue's own, as a
// catalogue folder may bring rows the built-in catalogue lacks. Each row is "part number;type
// code", in catalogue order.
class HandMadeCatalogue final : public ResourceSource
{
public:
    // embedded is held by reference and must outlive this object. A row ending in ';' gets an
    // empty type code, as the case 7212345; relies on.
    HandMadeCatalogue(const ResourceSource &embedded, const QStringList &rows) : m_embedded(embedded)
    {
        const qsizetype n = rows.size();
        QStringList partNos;
        QStringList types;
        QStringList sortNumbers;
        for (const QString &row : rows) {
            partNos.append(row.section(QLatin1Char(';'), 0, 0));
            types.append(row.section(QLatin1Char(';'), 1));
            // Sort numbers 1, 2, 3 in row order, so the catalogue order is the order of the rows
            // given.
            sortNumbers.append(QString::number(sortNumbers.size() + 1));
        }
        column(QStringLiteral("PARTNO_"), {QStringLiteral("partnoAsString")}, partNos);
        column(QStringLiteral("TYPE_"), {QStringLiteral("type")}, types);
        column(QStringLiteral("PACKINGUNIT_"), {QStringLiteral("packingUnit;packSize")},
               QStringList(n, QStringLiteral("1")));
        column(QStringLiteral("SORTTYPE_"), {QStringLiteral("sortTypeNumber")}, sortNumbers);
        column(QStringLiteral("BTN_"), {QStringLiteral("btnPZ")}, QStringList(n));
        column(QStringLiteral("PIC_"), {QStringLiteral("pictureFileNamePZ")}, QStringList(n));
        column(QStringLiteral("SYM_"), {QStringLiteral("symbolFileNamePZ")}, QStringList(n));
        column(QStringLiteral("XYNO_"), {QStringLiteral("bnn_id")}, QStringList(n, QStringLiteral("0000")));
        column(QStringLiteral("ACCDATAARTICLEIDTOLINK"), {QStringLiteral("linkIdPZList")}, QStringList(n));
        for (int k = 1; k <= 5; ++k) {
            column(QStringLiteral("TREENODE%1").arg(k), {}, QStringList(n)); // no header line
        }
    }

    QByteArray bytes(const QString &name) const override
    {
        // Names are stored in upper case and looked up upper-cased, so any spelling of a replaced
        // column gets the hand-made bytes; every other name is served by the embedded resources.
        const auto own = m_columns.constFind(name.toUpper());
        return own != m_columns.cend() ? *own : m_embedded.bytes(name);
    }

private:
    void column(const QString &name, const QStringList &header, const QStringList &lines)
    {
        // Each column starts with a UTF-8 byte order mark, and every line, header or row, ends
        // with CR LF.
        QByteArray bytes("\xEF\xBB\xBF");
        for (const QString &line : header + lines) {
            bytes += line.toUtf8() + "\r\n";
        }
        m_columns.insert(name, bytes);
    }

    const ResourceSource &m_embedded;
    QHash<QString, QByteArray> m_columns;
};

// A product list of hand-made rows only ("part number;type code", in display order): catalogue
// rows of a hand-made catalogue, or additional products of an extension file beside no catalogue
// row. The two kinds reach the search through different keys.
struct HandMadeList
{
    // With catalogueRows the rows become the whole catalogue through tables of their own.
    // Otherwise the embedded tables are used with an empty set of visible part numbers, and the
    // rows come in as additional products.
    HandMadeList(const ResourceSource &embedded, const CatalogueTables &embeddedTables, bool catalogueRows,
                 const QStringList &rows)
        : tables(&embeddedTables)
    {
        if (catalogueRows) {
            source = std::make_unique<HandMadeCatalogue>(embedded, rows);
            ownTables = std::make_unique<CatalogueTables>(*source);
            ownTables->loadCreationGroup();
            ownTables->loadActivationGroup();
            tables = ownTables.get();
        } else {
            inputs.visiblePartNumbers.emplace();
            inputs.additionalProducts.present = true;
            inputs.additionalProducts.groupChecked.fill(true);
            for (const QString &row : rows) {
                // A fixed tail completes each additional-product line, so only the part number and
                // type code vary between rows.
                inputs.additionalProducts.lines.append(row + QStringLiteral(";Own product;;1;;;;"));
            }
        }
        list.build(*tables, {}, inputs);
    }

    // Declared before ownTables, which is built from *source; members are destroyed in reverse
    // order, so the tables go first.
    std::unique_ptr<HandMadeCatalogue> source;
    std::unique_ptr<CatalogueTables> ownTables;
    // Points at ownTables or at the embedded tables; the search under test is built against the
    // same pointer.
    const CatalogueTables *tables;
    ExtensionInputs inputs;
    ProductList list;
};

} // namespace

class TestProductSearch final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void browseAndCommit_data();
    void browseAndCommit();
    void fieldsWrittenInCommitMode();
    void browseModeShowsAllRowsAndSelects();
    void customerKeyNumbersFindKeyRows();
    void matchcodeRetryFromInput();
    void orderIdResolution();
    void productKeyLookup();
    void liveCheckOnlyForKnownOrderCodeStarts();
    void firstRowWinsAcrossDecimalVariant_data();
    void firstRowWinsAcrossDecimalVariant();
    void rowWithoutTypeCodeFoundByPartNumber_data();
    void rowWithoutTypeCodeFoundByPartNumber();
    void sameResultsAsLinearRules_data();
    void sameResultsAsLinearRules();

private:
    // Returns the first type code in display order that passes test, or an empty string; callers
    // check for empty before using the result.
    QString typeWhere(const std::function<bool(const QString &)> &test) const;
    // Columns: catalogueRows, rows, text, commit, partNo (the part number of the row selected).
    static void addHandMadeColumns();
    void selectsInHandMadeList();

    // Declared before m_tables, which reads from it, so it is destroyed after them.
    std::unique_ptr<EmbeddedResources> m_resources;
    std::unique_ptr<CatalogueTables> m_tables;
    ExtensionInputs m_inputs;
    // Built once in initTestCase with outdated products included and without extension inputs.
    ProductList m_list;
};

void TestProductSearch::initTestCase()
{
    m_resources = std::make_unique<EmbeddedResources>();
    m_tables = std::make_unique<CatalogueTables>(*m_resources);
    m_tables->loadCreationGroup();
    m_tables->loadActivationGroup();
    ProductListOptions options;
    options.outdatedProducts = true;
    m_list.build(*m_tables, options, m_inputs);
}

QString TestProductSearch::typeWhere(const std::function<bool(const QString &)> &test) const
{
    for (const int id : m_list.displayOrder()) {
        if (test(m_list.record(id).typeCode)) {
            return m_list.record(id).typeCode;
        }
    }
    return {};
}

void TestProductSearch::browseAndCommit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("commit");
    QTest::addColumn<QString>("partNo"); // empty: nothing found; "*": as the linear rules say

    QTest::newRow("part number") << QStringLiteral("8100554") << false << QStringLiteral("8100554");
    QTest::newRow("leading apostrophe") << QStringLiteral("'8100554") << false << QStringLiteral("8100554");
    QTest::newRow("leading hyphen") << QStringLiteral("-8100554") << true << QStringLiteral("8100554");
    QTest::newRow("leading quote") << QStringLiteral("\"8100554") << false << QStringLiteral("8100554");
    // Which row a prefix reaches depends on display order, so "*" lets the linear rules decide.
    QTest::newRow("part number prefix") << QStringLiteral("1000") << false << QStringLiteral("*");
    // Commit mode has no prefix rule, so the same text finds nothing.
    QTest::newRow("no prefix in commit mode") << QStringLiteral("1000") << true << QString();
    QTest::newRow("type code") << QStringLiteral("RMKW-GF-10-10-P-A") << true << QStringLiteral("8100554");
    QTest::newRow("type code, lower case") << QStringLiteral("rmkw-gf-10-10-p-a") << true << QStringLiteral("8100554");
    QTest::newRow("compact input without matchcode") << QStringLiteral("PZ186I100") << false << QStringLiteral("*");
    QTest::newRow("compact input with blanks") << QStringLiteral("pz 1/8 6 i 100") << true << QStringLiteral("*");
    QTest::newRow("x-length 80") << QStringLiteral("GRIF-25-80-PPV-A") << true << QStringLiteral("*");
    QTest::newRow("x-length 080") << QStringLiteral("GRIF-25-080-PPV-A") << true << QString();
    QTest::newRow("BLOY125 stops the search") << QStringLiteral("BLOY-125-300-PPV-A") << true << QString();
    // The type code with its blank gap is found by equality before the BLOY stop of the length
    // rule is reached.
    QTest::newRow("BLOY125 type code itself") << QStringLiteral("BLOY-125-    -PPV-A") << true << QStringLiteral("*");
    QTest::newRow("empty") << QString() << true << QString();
    // Control characters, a non-ASCII letter and 10000 digits must all end as misses without
    // failing.
    QTest::newRow("garbage") << QStringLiteral("\u0001\u00ff%%%") << false << QString();
    QTest::newRow("very long") << QString(10000, QLatin1Char('7')) << false << QString();
}

void TestProductSearch::browseAndCommit()
{
    QFETCH(QString, text);
    QFETCH(bool, commit);
    QFETCH(QString, partNo);
    ProductSearch search(m_list, *m_tables, m_inputs);
    SearchFields fields;
    fields.editId1 = text;
    const bool found = search.SelectProduct(text, commit, false, fields, {}).found;
    const SearchHit expected = referenceFind(m_list, ReferenceData(m_list), m_inputs, text, commit, false, false);
    // lastHit must equal the linear rules for every data row, including the rows marked "*" that
    // name no part number.
    QCOMPARE(search.lastHit(), expected);
    if (partNo.isEmpty()) {
        QVERIFY(!found);
        if (!commit) {
            QCOMPARE(m_list.focusedId(), -1); // browse mode clears the selection first
        }
        return;
    }
    QVERIFY(found);
    QCOMPARE(m_list.focusedId(), expected.id);
    if (partNo != QLatin1String("*")) {
        QCOMPARE(m_list.record(m_list.focusedId()).partNo, partNo);
    }
}

void TestProductSearch::fieldsWrittenInCommitMode()
{
    ProductSearch search(m_list, *m_tables, m_inputs);
    // EditID2 and EditX start out non-empty, so the test can see which of them the search clears.
    SearchFields fields{QStringLiteral("8100554"), QStringLiteral("second"), QStringLiteral("55"), true, false};
    QVERIFY(search.SelectProduct(QStringLiteral("8100554"), true, false, fields, {}));
    QCOMPARE(fields.editId1, QStringLiteral("RMKW-GF-10-10-P-A"));
    QVERIFY(fields.editId2.isEmpty());
    QVERIFY(fields.editX.isEmpty());

    // With refill the detail refresh fills the fields; the search leaves EditID1 alone.
    fields = {QStringLiteral("8100554"), QStringLiteral("second"), QStringLiteral("55"), true, false};
    const SelectOutcome refilled = search.SelectProduct(QStringLiteral("8100554"), true, true, fields, {});
    QVERIFY(refilled.found);
    QCOMPARE(fields.editId1, QStringLiteral("8100554"));
    QCOMPARE(fields.editId2, QStringLiteral("second"));
    QVERIFY(fields.editX.isEmpty());
    QVERIFY(refilled.effects.refreshDetail && refilled.effects.refill);

    fields = {};
    QVERIFY(search.SelectProduct(QStringLiteral("GRIF-25-80-PPV-A"), true, false, fields, {}));
    QCOMPARE(fields.editX, QStringLiteral("80"));
    QCOMPARE(fields.editId1, QStringLiteral("GRIF-25-80-PPV-A"));
    QCOMPARE(m_list.record(m_list.focusedId()).typeCode, QStringLiteral("GRIF-25-    -PPV-A"));

    // Compact input: the found type code replaces a text it does not start with.
    fields = {};
    QVERIFY(search.SelectProduct(QStringLiteral("PZ186I100"), true, false, fields, {}));
    QCOMPARE(fields.editId1, QStringLiteral("PZ-1/8-6-I-100"));

    // Excluded families are never found from their compact form.
    const QString lawt = typeWhere([](const QString &t) { return t.startsWith(QLatin1String("LAWT")); });
    QVERIFY(!lawt.isEmpty());
    // The plain type code is found by equality. With blanks for hyphens only the compact rule
    // could match, and that rule leaves LAWT out.
    QVERIFY(search.SelectProduct(lawt, true, false, fields, {}));
    QVERIFY(!search.SelectProduct(QString(lawt).replace(QLatin1Char('-'), QLatin1Char(' ')), true, false, fields, {}));
}

void TestProductSearch::browseModeShowsAllRowsAndSelects()
{
    ProductSearch search(m_list, *m_tables, m_inputs);
    // Hides the fourth row in display order before a browse-mode search.
    m_list.setVisible(m_list.idAt(3), false);
    SearchFields fields;
    const SelectOutcome missed = search.SelectProduct(QStringLiteral("NO-SUCH-TYPE-CODE"), false, false, fields, {});
    QVERIFY(!missed.found);
    // A miss still makes every row visible again.
    QVERIFY(m_list.isVisible(m_list.idAt(3)));
    SearchEffects released;
    released.filterButtonsReleased = true;
    QCOMPARE(missed.effects, released); // no history entry and the column filters stay for a miss
    const SelectOutcome hit = search.SelectProduct(QStringLiteral("8100554"), false, false, fields, {});
    QVERIFY(hit.found);
    // A hit adds to the history and turns the column filters off, but leaves the detail view
    // alone.
    QVERIFY(hit.effects.restartHistoryTimer && hit.effects.columnFiltersOff && !hit.effects.refreshDetail);
    QCOMPARE(m_list.selectedIds(), std::vector<int>{m_list.focusedId()});
    QVERIFY(fields.editId1.isEmpty()); // browse mode never writes the fields

    // A decimal variant finds the type code written with the other separator.
    const QString comma = typeWhere([](const QString &t) { return t.contains(QLatin1String("X1,25")); });
    QVERIFY(!comma.isEmpty());
    const QString dotted = QString(comma).replace(QLatin1Char(','), QLatin1Char('.'));
    // In commit mode the dotted text equals no type code, but its decimal variant equals the one
    // written with a comma.
    QVERIFY(search.SelectProduct(dotted, true, false, fields, {}));
    QCOMPARE(m_list.record(m_list.focusedId()).typeCode, comma);
}

void TestProductSearch::customerKeyNumbersFindKeyRows()
{
    ExtensionInputs inputs;
    inputs.customerKeys.ownKeyRows = true;
    // The first key has no type code and is skipped, although its number starts with 99887; the
    // second key leads to the WTX-24DC/AC row.
    inputs.customerKeys.keys = {
        CustomerKey{QStringLiteral("99887766"), QStringLiteral("8100554"), {}, {}, {}, {}, {}, {}},
        CustomerKey{
            QStringLiteral("99887700"), QStringLiteral("8100554"), QStringLiteral("WTX-24DC/AC"), {}, {}, {}, {}, {}}};
    ProductSearch search(m_list, *m_tables, inputs);
    SearchFields fields;
    // 99887 is an integer, so it reaches the key step only after no part number equals it or, in
    // browse mode, starts with it.
    QVERIFY(search.SelectProduct(QStringLiteral("99887"), false, false, fields, {}));
    QCOMPARE(m_list.record(m_list.focusedId()).typeCode, QStringLiteral("WTX-24DC/AC"));
    QCOMPARE(search.lastHit(),
             referenceFind(m_list, ReferenceData(m_list), inputs, QStringLiteral("99887"), false, false, false));
}

void TestProductSearch::matchcodeRetryFromInput()
{
    ProductSearch search(m_list, *m_tables, m_inputs);
    SearchFields fields;
    fields.editId1 = QStringLiteral("RMKW GF 10");
    SearchSettings off;
    off.liveIdSearch = false;
    QVERIFY(!search.SearchFromInput(true, fields, off).found);

    SearchSettings on = off;
    // Only the matchcode setting differs between the two calls, so it alone turns the miss into a
    // hit.
    on.matchcode = true;
    QVERIFY(search.SearchFromInput(true, fields, on).found);
    const QString found = m_list.record(m_list.focusedId()).typeCode;
    QVERIFY2(MatchCode(found).startsWith(QLatin1String("RMKWGF10")), qPrintable(found));
    // The first row in display order whose match code starts with the typed letters and digits.
    const QString first =
        typeWhere([](const QString &t) { return MatchCode(t).startsWith(QLatin1String("RMKWGF10")); });
    QCOMPARE(found, first);
}

void TestProductSearch::orderIdResolution()
{
    FakeOrderIds orderIds;
    ProductSearch search(m_list, *m_tables, m_inputs);
    // Only the order-ID service is set; the product-key and live-check services stay absent.
    search.setOnlineLookups(&orderIds, nullptr, nullptr);
    SearchSettings settings;
    settings.liveIdSearch = false;

    // Order codes come back: they go into both fields.
    orderIds.answer =
        OrderIdResolution{QStringLiteral("8100554"), QStringLiteral("RMKW-GF-10-10-P-A"), QStringLiteral("Z2"), {}};
    SearchFields fields;
    fields.editId1 = QStringLiteral("C123456");
    QVERIFY(search.SearchFromInput(true, fields, settings).found);
    // The answer's third field goes into EditID2, which is also made visible.
    QCOMPARE(fields.editId2, QStringLiteral("Z2"));
    QVERIFY(fields.editId2Visible);
    QCOMPARE(m_list.record(m_list.focusedId()).partNo, QStringLiteral("8100554"));

    // Only a part number: the portal button takes the order ID.
    orderIds.answer = OrderIdResolution{QStringLiteral("8100554"), {}, {}, {}};
    fields = {};
    fields.editId1 = QStringLiteral("C7654321");
    QVERIFY(search.SearchFromInput(true, fields, settings).found);
    QCOMPARE(fields.editId1, QStringLiteral("8100554"));
    // The typed order ID stays reachable as the portal button's caption.
    QVERIFY(search.portalButton().visible);
    QCOMPARE(search.portalButton().caption, QStringLiteral("C7654321"));

    // A hub value on an X-length product becomes its length.
    const QString grif = m_tables->products.partNo.at(m_tables->products.type.indexOf(u"GRIF-25-    -PPV-A"));
    orderIds.answer = OrderIdResolution{grif, {}, {}, QStringLiteral("250")};
    fields = {};
    fields.editId1 = QStringLiteral("C1111");
    search.SearchFromInput(true, fields, settings);
    // The hub value 250 fills the gap, so GRIF-25-    -PPV-A becomes GRIF-25-250-PPV-A, and the
    // portal button is hidden again.
    QCOMPARE(fields.editId1, QStringLiteral("GRIF-25-250-PPV-A"));
    QCOMPARE(fields.editX, QStringLiteral("250"));
    QVERIFY(!search.portalButton().visible);

    // A failure stops order-ID lookups for the session.
    orderIds.answer.reset();
    // An empty answer counts as a failure: of the two searches after it, only the first one calls
    // the service.
    const int before = orderIds.calls;
    fields = {};
    fields.editId1 = QStringLiteral("C2222");
    search.SearchFromInput(true, fields, settings);
    search.SearchFromInput(true, fields, settings);
    QCOMPARE(orderIds.calls, before + 1);
    QVERIFY(search.orderIdServiceFailed());
}

void TestProductSearch::productKeyLookup()
{
    FakeProductKeys keys;
    FakeLiveCheck live;
    ProductSearch search(m_list, *m_tables, m_inputs);
    search.setOnlineLookups(nullptr, &keys, &live);
    SearchFields fields;
    fields.editId1 = QStringLiteral("bcdfg12345b");
    keys.answer = ProductKeyAnswer{QStringLiteral("8100554"), QStringLiteral("8100554"), {}};
    auto outcome = search.SearchFromInput(true, fields, {});
    // The key typed in lower case reaches the lookup upper-cased.
    QCOMPARE(keys.asked, QStringLiteral("BCDFG12345B"));
    QCOMPARE(outcome.productKey, ProductKeyOutcome::Found);
    QVERIFY(outcome.found);
    QCOMPARE(m_list.record(m_list.focusedId()).partNo, QStringLiteral("8100554"));

    // Not an integer: the codes go to the live order-code check.
    keys.answer = ProductKeyAnswer{QStringLiteral("8100554"), QStringLiteral("03-CODE"), QStringLiteral("Z9")};
    live.answer =
        LiveOrderCodeCheck::Result{QStringLiteral("8100554"), QStringLiteral("03-CODE"), QStringLiteral("Z9")};
    fields = {};
    fields.editId1 = QStringLiteral("BCDFG12345B");
    QVERIFY(search.SearchFromInput(true, fields, {}).found);
    QCOMPARE(live.asked.last(), QStringLiteral("03-CODE\tZ9"));

    keys.answer = ProductKeyAnswer{};
    fields.editId1 = QStringLiteral("BCDFG12345B");
    outcome = search.SearchFromInput(true, fields, {});
    // An empty answer means an unknown key, and no row is focused.
    QCOMPARE(outcome.productKey, ProductKeyOutcome::Unknown);
    QCOMPARE(m_list.focusedId(), -1);

    // A wrong check symbol is searched as a type code.
    fields.editId1 = QStringLiteral("BCDFG12345C");
    keys.asked.clear();
    outcome = search.SearchFromInput(true, fields, {});
    // Only the last character differs from the key the lookup knows, yet the lookup is not asked,
    // so the search rejects the form before any lookup.
    QCOMPARE(outcome.productKey, ProductKeyOutcome::NotAProductKey);
    QVERIFY(keys.asked.isEmpty());
}

void TestProductSearch::liveCheckOnlyForKnownOrderCodeStarts()
{
    FakeLiveCheck live;
    ProductSearch search(m_list, *m_tables, m_inputs);
    search.setOnlineLookups(nullptr, nullptr, &live);
    SearchSettings settings;
    settings.liveIdSearch = true;
    SearchFields fields;
    fields.editId1 = QStringLiteral("03ZZZZQQQ");
    fields.editId2 = QStringLiteral("LINE2");
    fields.editId2Visible = true;
    live.answer = LiveOrderCodeCheck::Result{QStringLiteral("8100554"), QStringLiteral("03ZZZZQQQ"), {}};
    QVERIFY(search.SearchFromInput(true, fields, settings).found);
    // 03 starts a known order code, so the live check gets EditID1 and EditID2 joined by a tab,
    // and EditID2 is hidden after the hit.
    QCOMPARE(live.asked, QStringList{QStringLiteral("03ZZZZQQQ\tLINE2")});
    QVERIFY(!fields.editId2Visible);

    live.asked.clear();
    fields = {};
    fields.editId1 = QStringLiteral("QQZZZZQQQ"); // "QQ" starts no order code
    QVERIFY(!search.SearchFromInput(true, fields, settings).found);
    QVERIFY(live.asked.isEmpty());
    // With liveIdSearch off even a known start is not checked.
    settings.liveIdSearch = false;
    fields.editId1 = QStringLiteral("03ZZZZQQQ");
    QVERIFY(!search.SearchFromInput(true, fields, settings).found);
    QVERIFY(live.asked.isEmpty());
}

// Columns shared by the two hand-made data functions; their test functions both run
// selectsInHandMadeList on the current data row.
void TestProductSearch::addHandMadeColumns()
{
    QTest::addColumn<bool>("catalogueRows");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("commit");
    QTest::addColumn<QString>("partNo");
}

void TestProductSearch::selectsInHandMadeList()
{
    QFETCH(bool, catalogueRows);
    QFETCH(QStringList, rows);
    QFETCH(QString, text);
    QFETCH(bool, commit);
    QFETCH(QString, partNo);
    HandMadeList made(*m_resources, *m_tables, catalogueRows, rows);
    // Every hand-made row must reach the list, and no other row.
    QCOMPARE(made.list.rowCount(), rows.size());
    ProductSearch search(made.list, *made.tables, made.inputs);
    SearchFields fields;
    fields.editId1 = text;
    QVERIFY(search.SelectProduct(text, commit, false, fields, {}).found);
    QCOMPARE(made.list.record(made.list.focusedId()).partNo, partNo);
}

void TestProductSearch::firstRowWinsAcrossDecimalVariant_data()
{
    addHandMadeColumns();
    // Each case runs once as catalogue rows and once as additional products, and both must select
    // the same part number.
    for (const bool catalogueRows : {true, false}) {
        const char *kind = catalogueRows ? "catalogue rows" : "additional products";
        // Browse mode: the first row that equals the text or its decimal variant, or starts with the
        // text, wins.
        QTest::addRow("%s: decimal variant before a longer type code", kind)
            << catalogueRows << QStringList{QStringLiteral("7100001;T-1,25"), QStringLiteral("7100002;T-1.25-B")}
            << QStringLiteral("T-1.25") << false << QStringLiteral("7100001");
        QTest::addRow("%s: typed with a comma", kind)
            << catalogueRows << QStringList{QStringLiteral("7100001;T-1.25"), QStringLiteral("7100002;T-1,25-B")}
            << QStringLiteral("t-1,25") << false << QStringLiteral("7100001");
        QTest::addRow("%s: longer type code before the decimal variant", kind)
            << catalogueRows << QStringList{QStringLiteral("7100001;T-1.25-B"), QStringLiteral("7100002;T-1,25")}
            << QStringLiteral("T-1.25") << false << QStringLiteral("7100001");
        // Commit mode knows no prefix: the decimal variant is the match.
        QTest::addRow("%s: commit mode", kind)
            << catalogueRows << QStringList{QStringLiteral("7100001;T-1.25-B"), QStringLiteral("7100002;T-1,25")}
            << QStringLiteral("T-1.25") << true << QStringLiteral("7100002");
    }
}

void TestProductSearch::firstRowWinsAcrossDecimalVariant()
{
    selectsInHandMadeList();
}

void TestProductSearch::rowWithoutTypeCodeFoundByPartNumber_data()
{
    addHandMadeColumns();
    // The row without a type code stands between two with one; a later row shares its prefix.
    for (const bool catalogueRows : {true, false}) {
        const char *kind = catalogueRows ? "catalogue rows" : "additional products";
        // 7212345 has no type code; the text 72123 is a prefix of it and of 7212399, and the
        // earlier row must win.
        const QStringList rows{QStringLiteral("7200001;A-1"), QStringLiteral("7212345;"),
                               QStringLiteral("7212399;B-2")};
        QTest::addRow("%s: full part number", kind)
            << catalogueRows << rows << QStringLiteral("7212345") << false << QStringLiteral("7212345");
        QTest::addRow("%s: part number prefix", kind)
            << catalogueRows << rows << QStringLiteral("72123") << false << QStringLiteral("7212345");
        QTest::addRow("%s: full part number in commit mode", kind)
            << catalogueRows << rows << QStringLiteral("7212345") << true << QStringLiteral("7212345");
    }
}

void TestProductSearch::rowWithoutTypeCodeFoundByPartNumber()
{
    selectsInHandMadeList();
}

void TestProductSearch::sameResultsAsLinearRules_data()
{
    QTest::addColumn<bool>("prepared");
    QTest::newRow("lists, rows and keys prepared by the build") << true;
    QTest::newRow("lists decoded, rows and keys derived at start") << false;
}

void TestProductSearch::sameResultsAsLinearRules()
{
    QFETCH(bool, prepared);
    const DecodedResources decoded(*m_resources);
    // The cast gives both branches of the conditional one type. The embedded resources bring the
    // prepared lists; the decoded ones make the tables derive them at start.
    const ResourceSource &source = prepared ? static_cast<const ResourceSource &>(*m_resources) : decoded;
    CatalogueTables tables(source);
    tables.loadCreationGroup();
    tables.loadActivationGroup();
    // The path under test is the one taken.
    QCOMPARE(tables.preparedSearchKeys() != nullptr, prepared);
    QCOMPARE(!tables.preparedRows().empty(), prepared);
    QCOMPARE(tables.products.type.isInPlace(), prepared);
    ProductList fullList;
    ProductListOptions fullOptions;
    fullOptions.outdatedProducts = true;
    fullList.build(tables, fullOptions, m_inputs);

    // Smaller lists than the full one, so that the linear rules stay quick for many inputs; the
    // full list gets its own shorter run.
    auto everyNth = [&tables](int start, int step) {
        QSet<QString> visible;
        // Rows from start in steps of step, up to productCount; everyNth(1, 5) takes rows 1, 6, 11
        // and so on.
        for (RowIndex r = start; r <= tables.products.productCount(); r += step) {
            visible.insert(tables.products.partNo.at(r));
        }
        // 8100554 is visible in every small list, whatever the step.
        visible.insert(QStringLiteral("8100554"));
        return visible;
    };
    ExtensionInputs first;
    first.visiblePartNumbers.emplace(everyNth(1, 5));
    // The second list comes from other rows and adds rows from extension files: additional
    // products (one with an open length) and customer key rows of configurable products.
    ExtensionInputs second;
    second.visiblePartNumbers.emplace(everyNth(3, 4));
    second.additionalProducts.present = true;
    second.additionalProducts.groupChecked.fill(true);
    // Forty own products with part numbers -0 to -39 and type codes with a four-blank gap; i = 9
    // gives OWN-12-    -K0.
    for (int i = 0; i < 40; ++i) {
        second.additionalProducts.lines.append(
            QStringLiteral("-%1;OWN-%2-    -K%3;Own product;;1;;;;").arg(i).arg(10 + i % 7).arg(i % 3));
    }
    second.customerKeys.panelShown = true;
    for (RowIndex r = 1; r <= tables.products.productCount(); ++r) {
        // Only rows with btn F that the second list shows get a key, numbered K plus the row and
        // typed CUST-0 to CUST-49.
        if (tables.products.btn.line(r) == u"F" && second.visiblePartNumbers->contains(tables.products.partNo.at(r))) {
            second.customerKeys.keys.push_back({QStringLiteral("K%1").arg(r),
                                                tables.products.partNo.at(r),
                                                QStringLiteral("CUST-%1").arg(r % 50),
                                                QStringLiteral("V2"),
                                                {},
                                                {},
                                                {},
                                                {}});
        }
    }

    // One list and one search throughout, as in the window: the search's index follows the
    // list through a new sort order and a rebuild from other rows.
    ExtensionInputs inputs = first;
    ProductList small;
    // The search is built once here and must keep up with the later sortBy and rebuild of the same
    // list.
    small.build(tables, {}, inputs);
    ProductSearch search(small, tables, inputs);
    ProductSearch full(fullList, tables, m_inputs);

    // A fixed seed gives the same inputs on every run, so a failure can be repeated.
    QRandomGenerator rng(20261214);
    int compared = 0;
    int found = 0;
    auto check = [&](ProductSearch &s, const ProductList &list, const ExtensionInputs &in, int count) {
        // Built anew for each call, because ReferenceData is taken from the list as it stands at
        // that moment.
        const ReferenceData data(list);
        for (int i = 0; i < count; ++i) {
            const QString text = generatedInput(list, rng);
            // Bits 0, 1 and 2 of i choose commit, matchcode and refill, so every run of eight
            // inputs covers all eight combinations.
            const bool commit = (i & 1) != 0;
            const bool refill = (i & 4) != 0;
            SearchSettings settings;
            settings.matchcode = (i & 2) != 0;
            const SearchHit got = s.find(text, commit, refill, settings);
            const SearchHit want = referenceFind(list, data, in, text, commit, refill, settings.matchcode);
            if (!(got == want)) {
                // The message shows only the row ids, although the comparison covers the whole
                // hit.
                QFAIL(qPrintable(QStringLiteral("\"%1\" commit=%2 matchcode=%3: got row %4, expected %5")
                                     .arg(text)
                                     .arg(commit)
                                     .arg(settings.matchcode)
                                     .arg(got.id)
                                     .arg(want.id)));
            }
            ++compared;
            found += got.found() ? 1 : 0;
        }
    };

    // 40000 + 30000 + 30000 + 6000 inputs give the 106000 checked below.
    check(search, small, inputs, 40000);
    small.sortBy(3); // by designation
    check(search, small, inputs, 30000);
    inputs = second;
    small.build(tables, {}, inputs);
    check(search, small, inputs, 30000);
    fullList.sortBy(2);
    check(full, fullList, m_inputs, 6000);
    // QFAIL inside the lambda returns only from the lambda, so a short count here also shows that
    // a comparison failed.
    QCOMPARE(compared, 106000);
    // Between a third and all of the inputs must hit, so the generated inputs reach both outcomes.
    QVERIFY2(found > compared / 3 && found < compared, "the inputs mix hits and misses");
}

QTEST_GUILESS_MAIN(TestProductSearch)
#include "test_product_search.moc"
