/*
 * Generates a synthetic product catalogue from the given source data, as a list of named text
 * resources (per-product columns, tree, names, regional lists, link tables, program strings).
 * Builder::build runs fixed stages in order: designations, tree nodes with their families, variant
 * choice and per-family product counts, products, part numbers, accessory links, regional lists,
 * outdated products, then output. The stages share the member vectors: each one reads what the
 * earlier ones filled, and all of them draw from one generator with a fixed seed, so reordering
 * stages or draws changes every later value. Totals come from fixed constants, multiplied by the
 * scale where the code scales them, and qFatal stops generation when a total cannot be met.
 */
#include "catalogue_builder.h"

#include "rng.h"
#include "type_codes.h"

#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <numeric>

namespace catgen {

namespace {

// Products across all families at scale 1: chooseVariants gives kXLength of them to X-marker
// families and the rest to the others, and makeProducts makes m_scale copies of each chosen
// variant.
constexpr int kProducts = 35913; // at scale 1
// Exact number of tree node lines, not scaled; buildTreeAndSeries sizes the families to reach it
// and stops with qFatal if the count differs.
constexpr int kTreeNodes = 1644;
// Exact number of designations; buildDesignations stops adding at this count and fails when the
// combinations run out first.
constexpr int kDesignations = 781;
// Number of link entries built by buildLinks; writeAll writes them after a header line, so link
// index k is on line k + 1.
constexpr int kLinkLines = 7773; // plus the header line
// Outdated product lines at scale 1; buildOutdated multiplies it by the scale.
constexpr int kOutdated = 20525;
// Products of X-marker families at scale 1, the target that allocate spreads over those families.
constexpr int kXLength = 553; // plus the header line

// Quick-delivery regions in the order of the tree's region-mask bits.
const std::array<const char *, 8> kRegions = {"EMEA", "NAM", "GCN", "DACH", "NAS", "SEA", "IN", "SAM"};
// Target article count per region, in kRegions order and at scale 1; buildRegions removes products
// until a region has exactly this many times the scale.
const std::array<int, 8> kArticleCounts = {35020, 33940, 33410, 35187, 33120, 33060, 32850, 32910};
// Upper bound, times the scale, on each region's quick-delivery list, in kRegions order.
const std::array<int, 8> kQuickCounts = {2938, 1804, 912, 2411, 705, 633, 319, 487};

// Accessory groups draw their part numbers from these kinds.
const QMap<QString, QStringList> &groupSources()
{
    // Built once, on the first call, by an immediately invoked lambda. Keys are accessory group
    // names; buildLinks picks a random kind from a group's list and then a random family of that
    // kind.
    static const QMap<QString, QStringList> map = [] {
        QMap<QString, QStringList> m;
        // The kinds are given as one space-separated string and split into a list.
        auto set = [&m](const char *g, const char *kinds) {
            m.insert(QString::fromLatin1(g), QString::fromLatin1(kinds).split(QLatin1Char(' ')));
        };
        set("RECOMMENDED", "prox foot rod_eye silencer pushin cable bracket");
        set("ZubehoerMontage", "foot flange bracket clevis");
        set("Schalldaempfer", "silencer");
        set("Verschraubungen", "pushin pushin_l pushin_t");
        set("Sensoren", "prox ind_sens");
        set("Kabel", "cable");
        set("Dichtungen", "seal_kit");
        set("Kolbenstange", "rod_eye clevis");
        set("Befestigung", "bracket foot");
        set("Stecker", "plug");
        set("Ventile", "sol_valve pneu_valve");
        set("Schlaeuche", "tubing");
        set("Ersatzteile", "seal_kit");
        set("Software", "software");
        set("Drossel", "flow_ctrl");
        set("Stossdaempfer", "shock");
        set("Greiferbacken", "bracket");
        set("Sauger", "suction");
        set("Filter", "vac_filter filt_reg");
        set("Manometer", "gauge");
        set("Verteiler", "manifold sub_base");
        set("Adapter", "coupling bracket");
        set("Abdeckung", "blank_plate");
        set("Kupplung", "coupling");
        set("Montagehilfen", "bracket");
        set("Werkzeuge", "coupling");
        set("Dokumentation", "software");
        set("Motoren", "servo_motor stepper_motor");
        return m;
    }();
    return map;
}

// A kind with up to three qualifiers; unused slots stay empty. Its position in m_designations is
// its id, written as four zero-padded digits.
struct Designation
{
    int kind = 0;
    QString qual1;
    QString qual2;
    QString qual3;
};

// One product family: a tree leaf whose type codes come from a grammar; chosen picks the variants
// that become products.
struct Series
{
    int kind = 0;
    QString code;
    QString grammar;
    QString marker;
    bool inch = false;
    int designation = 0;
    int leafId = 0;
    int symbol = 0;     // 0: none
    QStringList quals;  // of its designation
    QStringList forced; // type codes that must be in the catalogue
    // Every type code the grammar produced; allocate picks among them and always keeps the forced
    // ones.
    std::vector<Variant> variants;
    std::vector<int> chosen; // indexes into variants
    // Indexes into m_products, pushed as makeProducts creates them, so they are ascending and in
    // sort-number order.
    std::vector<int> products;
    // Drawn in makeSeries; drawNumber turns it into the family's part-number range.
    int era = 0;
};

// One catalogue row; writeAll writes each field as a column in part-number text order.
struct Product
{
    QString partNo;
    QString typeCode;
    QString packingUnit;
    int sortNumber = 0;
    QString marker;
    QString picture;
    QString symbol;
    QString designationId;
    QString links;
    // Tree node ids: slot 0 is the family's own leaf, slots 1 to 4 the leaves of families it
    // serves as an accessory; 0 means empty and is written as an empty line.
    std::array<int, 5> nodes{};
    // Index into m_series; size comes from the variant and feeds the picture key and the symbol
    // number.
    int series = 0;
    int size = 0;
};

// One line of the tree. Ids are handed out in creation order from 1, so a node's id is its
// position in m_nodes plus one and a parent always comes before its children.
struct TreeNode
{
    enum Role
    {
        Named,    // root and categories: nameKey
        Group,    // a kind's group: its plural heading
        SubGroup, // families of a kind sharing their first qualifier (qual), or none ("sub.standard")
        Leaf      // a family: the kind's name and the series code
    };
    int id = 0;
    int parent = 0;
    // "X" for every node but leaves; a leaf's flag is replaced by its region mask when written.
    QString flag;
    Role role = Named;
    QString nameKey;
    // Index into the kinds, or -1 for the root and the categories.
    int kind = -1;
    QString qual;
    QString series;
    // Written per node into FOXNODEID.
    QString webKey;
};

// Families that the catalogue's named examples need, in front of their kind's others. They carry
// the kind's plain designation.
struct SpecialSeries
{
    const char *kind;
    const char *code;
    const char *grammar; // nullptr: the kind's own
    const char *marker;
    // Type codes the family must contain: generateVariants retries until all are produced and
    // allocate always chooses them.
    std::vector<const char *> forced;
    // Overrides the random inch choice that makeSeries draws for the family.
    bool inch = false;
};

// For each kind, its entries in table order take that kind's first family slots. Their codes are
// put into m_codes before any random code is drawn, so newSeriesCode never repeats them.
const std::vector<SpecialSeries> &specialSeries()
{
    static const std::vector<SpecialSeries> table = {
        {"compact_cyl", "RMKW", "rmkw", "", {"RMKW-GF-10-10-P-A"}},
        {"std_cyl", "GRIF", nullptr, "X", {"GRIF-25-    -PPV-A"}},
        {"std_cyl", "BLOY", nullptr, "X", {"BLOY-125-    -PPV-A"}},
        {"std_cyl", "KLAV", nullptr, "F", {"KLAV-32-    -PPV-A"}},
        {"pushin", "PZ", "pz", "", {"PZ-1/8-6-I-100", "PZ-1/2-10", "PZ-1/2-10-I"}},
        {"pushin", "PZU", nullptr, "", {}, true},
        {"vterm", "KVS", "tmhxe", "", {}},
        {"plug", "WTX", nullptr, "", {"WTX-24DC/AC"}},
        {"rodless_cyl", "LAWT", nullptr, "", {}},
        {"par_grip", "ZORKE", nullptr, "", {}},
        {"handling", "HSXR", nullptr, "RCX", {}},
    };
    return table;
}

// Pointers into the static table, so they stay valid; the order is the table's, which fixes which
// slot each special family takes.
std::vector<const SpecialSeries *> specialsOf(const QString &kind)
{
    std::vector<const SpecialSeries *> out;
    for (const SpecialSeries &s : specialSeries()) {
        if (kind == QLatin1String(s.kind)) {
            out.push_back(&s);
        }
    }
    return out;
}

// A kind with more families than this shows them in sub-groups by their first qualifier.
constexpr int kFlatFamilies = 20;

// Part numbers are ordered as text, and "10000" and "9997" are kept as the first and last of that
// order. Rejected are the prefixes of "10000", which sort before it, and texts that sort after
// "9997": 99981 starts with "9998", and 99975 starts with "9997" but is longer.
bool validPartNumber(qint64 n)
{
    const QString s = QString::number(n);
    if (s == QLatin1String("1") || s == QLatin1String("10") || s == QLatin1String("100") ||
        s == QLatin1String("1000")) {
        return false; // would sort before "10000"
    }
    if (s.startsWith(QLatin1String("9998")) || s.startsWith(QLatin1String("9999")) ||
        (s.startsWith(QLatin1String("9997")) && s.size() > 4)) {
        return false; // would sort after "9997"
    }
    return true;
}

// Holds every stage's state; build appends to the members without clearing them, so it is run once
// per instance, as buildCatalogue does.
class Builder
{
public:
    // The seed is a fixed constant, so each build starts from the same generator state.
    Builder(const SourceData &data, int scale) : m_data(data), m_rng(0x5641524E4F4BULL), m_scale(scale) {}

    // Stage order is required: families need designations, variant choice needs families, part
    // numbers need products, links and regions need part numbers and rows, and the output needs
    // all of them.
    std::vector<Resource> build()
    {
        buildDesignations();
        buildTreeAndSeries();
        chooseVariants();
        makeProducts();
        assignPartNumbers();
        buildLinks();
        buildRegions();
        buildOutdated();
        return writeAll();
    }

private:
    // Held by reference, so the source data must outlive the builder.
    const SourceData &m_data;
    Rng m_rng;
    // Products per variant: 1 writes the catalogue's own size; more write a catalogue that many
    // times larger by the same rules, for benchmarks.
    int m_scale = 1;
    // Indexed by designation id.
    std::vector<Designation> m_designations;
    // Per kind, its designation ids in creation order; the first is the plain designation, which
    // buildDesignations adds for every kind before any qualified one.
    std::vector<std::vector<int>> m_kindDesignations;
    std::vector<Series> m_series;
    std::vector<TreeNode> m_nodes;
    // Index i matches the i-th entry of the per-product vectors used in buildLinks.
    std::vector<Product> m_products; // in catalogue (sort) order until rows are made
    std::vector<int> m_rows;         // product index of row r - 1, in part-number text order
    // Every part number handed out, named, drawn and outdated alike, so drawNumber never repeats
    // one across the catalogue and the outdated list.
    QSet<qint64> m_usedNumbers;
    // Link table lines in link-index order; product link fields refer to these indexes.
    QStringList m_linkLines;
    // Per region, in kRegions order: part numbers sold, in part-number text order.
    std::array<QStringList, 8> m_articles;
    // Per region: quick-delivery part numbers, in the order they were picked.
    std::array<QStringList, 8> m_quick;
    // The same quick lists as sets, for regionMask lookups.
    std::array<QSet<QString>, 8> m_quickSets;
    QStringList m_outdated;
    // Series codes taken, both catalogue and outdated, so newSeriesCode never returns one twice.
    QSet<QString> m_codes;
    // Next offset for symbol numbers, counted over families whose kind has a symbol.
    int m_symbols = 0;

    // Linear search by key; -1 when no kind has it.
    int kindIndex(const QString &key) const
    {
        for (int i = 0; i < static_cast<int>(m_data.kinds.size()); ++i) {
            if (m_data.kinds[static_cast<std::size_t>(i)].key == key) {
                return i;
            }
        }
        return -1;
    }

    const KindInfo &kindOf(const Series &s) const { return m_data.kinds[static_cast<std::size_t>(s.kind)]; }

    int productCount() const { return static_cast<int>(m_products.size()); }
    int scaled(int count) const { return count * m_scale; }

    // Checks every pair of qualifiers against the exclusion rules; an empty or one-item list is
    // always compatible.
    bool compatible(const QStringList &quals) const
    {
        for (qsizetype a = 0; a < quals.size(); ++a) {
            for (qsizetype b = a + 1; b < quals.size(); ++b) {
                if (m_data.excludes(quals[a], quals[b])) {
                    return false;
                }
            }
        }
        return true;
    }

    // Designation numbers: every kind alone, then with one qualifier, then with two, then three;
    // never with two qualifiers that contradict each other.
    void buildDesignations()
    {
        // Ids are handed out in the order of the passes below, so the plain designations take ids
        // 0 to kinds - 1.
        const int kinds = static_cast<int>(m_data.kinds.size());
        m_kindDesignations.assign(static_cast<std::size_t>(kinds), {});
        // Once kDesignations ids exist, later combinations are dropped, so the later passes only
        // fill up to the total.
        auto add = [this](int k, const QStringList &quals) {
            if (static_cast<int>(m_designations.size()) < kDesignations && compatible(quals)) {
                m_kindDesignations[static_cast<std::size_t>(k)].push_back(static_cast<int>(m_designations.size()));
                m_designations.push_back({k, quals.value(0), quals.value(1), quals.value(2)});
            }
        };
        auto kindQuals = [this](int k) -> const QStringList & {
            return m_data.kinds[static_cast<std::size_t>(k)].quals;
        };
        for (int k = 0; k < kinds; ++k) {
            add(k, {});
        }
        // Only a kind's first twelve qualifiers take part. The q-th qualifier of every kind is
        // added before the (q+1)-th of any, so ids alternate between kinds.
        for (int q = 0; q < 12; ++q) {
            for (int k = 0; k < kinds; ++k) {
                if (q < kindQuals(k).size()) {
                    add(k, {kindQuals(k)[q]});
                }
            }
        }
        // Pairs in order of their qualifier positions (a, b), again across all kinds for each pair
        // before the next.
        for (int a = 0; a < 12; ++a) {
            for (int b = a + 1; b < 12; ++b) {
                for (int k = 0; k < kinds; ++k) {
                    if (b < kindQuals(k).size()) {
                        add(k, {kindQuals(k)[a], kindQuals(k)[b]});
                    }
                }
            }
        }
        for (int a = 0; a < 12; ++a) {
            for (int b = a + 1; b < 12; ++b) {
                for (int c = b + 1; c < 12; ++c) {
                    for (int k = 0; k < kinds; ++k) {
                        if (c < kindQuals(k).size()) {
                            add(k, {kindQuals(k)[a], kindQuals(k)[b], kindQuals(k)[c]});
                        }
                    }
                }
            }
        }
        // Reached when all combinations of up to three compatible qualifiers are fewer than the
        // total.
        if (static_cast<int>(m_designations.size()) != kDesignations) {
            qFatal("catalogue-gen: only %d designations", int(m_designations.size()));
        }
    }

    // Skips empty slots, so the list has as many items as the designation has qualifiers.
    static QStringList qualsOf(const Designation &d)
    {
        QStringList quals;
        for (const QString &q : {d.qual1, d.qual2, d.qual3}) {
            if (!q.isEmpty()) {
                quals.append(q);
            }
        }
        return quals;
    }

    // A qualifier in the form that agrees with the kind's noun where the language inflects it.
    QString qualifierText(int kind, const QString &qual, const QString &language) const
    {
        // The kind's grammatical gender in this language; when it and the matching
        // "qual.<qual>.<gender>" text both exist, that agreeing form is used.
        const QString kindKey = m_data.kinds[static_cast<std::size_t>(kind)].key;
        const QString gender = m_data.ownText(language, QStringLiteral("gender.") + kindKey);
        if (!gender.isEmpty()) {
            const QString agreeing = m_data.ownText(language, QStringLiteral("qual.%1.%2").arg(qual, gender));
            if (!agreeing.isEmpty()) {
                return agreeing;
            }
        }
        // Without an agreeing form, the qualifier's plain text.
        return m_data.text(language, QStringLiteral("qual.") + qual);
    }

    QString designationText(const Designation &d, const QString &language) const
    {
        // Kind text, then each qualifier after a separator: "ja" uses the ideographic comma,
        // languages starting with "zh" the full-width comma, the rest ", ".
        QString sep = QStringLiteral(", ");
        if (language == QLatin1String("ja")) {
            sep = QStringLiteral("、");
        } else if (language.startsWith(QLatin1String("zh"))) {
            sep = QStringLiteral("，");
        }
        QString text =
            m_data.text(language, QStringLiteral("kind.") + m_data.kinds[static_cast<std::size_t>(d.kind)].key);
        for (const QString &q : qualsOf(d)) {
            text += sep + qualifierText(d.kind, q, language);
        }
        return text;
    }

    // Loops until it makes a code that is not taken. Only the second letter can be a vowel, only
    // in codes longer than three letters and only half of the time; all other letters are
    // consonants.
    QString newSeriesCode(int minLen, int maxLen)
    {
        static const QString consonants = QStringLiteral("BCDFGHKLMNPRSTVWXZ");
        static const QString vowels = QStringLiteral("AEIOUY");
        for (;;) {
            const int len = m_rng.between(minLen, maxLen);
            QString code;
            for (int i = 0; i < len; ++i) {
                const bool vowel = len > 3 && i == 1 && m_rng.chance(50);
                const QString &set = vowel ? vowels : consonants;
                code += set[m_rng.below(static_cast<int>(set.size()))];
            }
            const bool monotonous = code.size() == 3 && code.count(code[0]) == 3; // "XXX" means "unknown"
            if (!monotonous && !m_codes.contains(code)) {
                m_codes.insert(code);
                return code;
            }
        }
    }

    // Family leaves per kind in proportion to the weights (largest remainder).
    std::vector<int> distribute(int leaves) const
    {
        // Largest-remainder split. With 10 leaves and weights 1, 1, 2 the exact shares are 2.5,
        // 2.5 and 5; floors give 2, 2, 5 (9 in all), and the one leaf left goes to the largest
        // remainder. Ties sort by the higher kind index, since std::greater compares the pair, so
        // kind 1 gets it: 2, 3, 5.
        const int kinds = static_cast<int>(m_data.kinds.size());
        const int totalWeight = std::accumulate(m_data.kinds.begin(), m_data.kinds.end(), 0,
                                                [](int s, const KindInfo &k) { return s + k.weight; });
        std::vector<int> perKind(static_cast<std::size_t>(kinds));
        std::vector<std::pair<double, int>> remainders;
        int assigned = 0;
        for (int k = 0; k < kinds; ++k) {
            const double exact = double(leaves) * m_data.kinds[static_cast<std::size_t>(k)].weight / totalWeight;
            // Every kind gets at least one family even when its share rounds to zero, which can
            // assign more than the leaves available.
            perKind[static_cast<std::size_t>(k)] = std::max(1, int(exact));
            assigned += perKind[static_cast<std::size_t>(k)];
            remainders.push_back({exact - int(exact), k});
        }
        std::sort(remainders.begin(), remainders.end(), std::greater<>());
        // Hands out missing leaves from the largest remainders down, wrapping around when more are
        // missing than there are kinds.
        for (int i = 0; assigned < leaves; ++i, ++assigned) {
            ++perKind[static_cast<std::size_t>(remainders[static_cast<std::size_t>(i) % remainders.size()].second)];
        }
        // Takes surplus leaves back from the smallest remainders up, never leaving a kind with
        // fewer than one.
        for (int i = 0; assigned > leaves; ++i) {
            int &n = perKind[static_cast<std::size_t>(
                remainders[remainders.size() - 1 - static_cast<std::size_t>(i) % remainders.size()].second)];
            if (n > 1) {
                --n;
                --assigned;
            }
        }
        return perKind;
    }

    // The designation of each of a kind's families: the special ones the plain designation, the
    // others every designation of the kind in turn, so that each is in use where there are enough
    // families; "0139" goes to the last family when the turn does not reach it.
    std::vector<int> familyDesignations(int kind, int count) const
    {
        // Uses no random draws, so subGroups and buildTreeAndSeries get the same list for the same
        // kind and count.
        const std::vector<int> &ds = m_kindDesignations[static_cast<std::size_t>(kind)];
        const int specials = static_cast<int>(specialsOf(m_data.kinds[static_cast<std::size_t>(kind)].key).size());
        std::vector<int> out;
        for (int i = 0; i < count; ++i) {
            // Special families take the plain designation; the rest cycle through all of the
            // kind's designations from the first. With 4 designations, 2 specials and 7 families:
            // d0, d0, d0, d1, d2, d3, d0.
            out.push_back(i < specials ? ds[0] : ds[static_cast<std::size_t>(i - specials) % ds.size()]);
        }
        // Designation 139 must be in use: if it belongs to this kind and the cycle did not reach
        // it, the last family takes it.
        constexpr int named = 139;
        if (m_designations[named].kind == kind && std::find(out.begin(), out.end(), named) == out.end()) {
            out.back() = named;
        }
        return out;
    }

    // Sub-groups of a kind's families: none for a short list, else one per first qualifier in use
    // ("" for the plain designation), in the order of the kind's qualifiers.
    QStringList subGroups(int kind, int count) const
    {
        // Up to kFlatFamilies families hang directly under the kind, with no sub-groups.
        if (count <= kFlatFamilies) {
            return {};
        }
        QSet<QString> used;
        for (int d : familyDesignations(kind, count)) {
            used.insert(m_designations[static_cast<std::size_t>(d)].qual1);
        }
        QStringList groups;
        // Empty first (the plain designation), then the kind's qualifiers in their own order,
        // keeping only those some family's first qualifier uses.
        for (const QString &q : QStringList{QString()} + m_data.kinds[static_cast<std::size_t>(kind)].quals) {
            if (used.contains(q)) {
                groups.append(q);
            }
        }
        return groups;
    }

    // Sub-group nodes that a given split of families would add; depends only on the counts, so
    // trial splits can be measured.
    int subGroupCount(const std::vector<int> &perKind) const
    {
        int n = 0;
        for (int k = 0; k < static_cast<int>(perKind.size()); ++k) {
            n += static_cast<int>(subGroups(k, perKind[static_cast<std::size_t>(k)]).size());
        }
        return n;
    }

    void buildTreeAndSeries()
    {
        // Reserves the special codes before newSeriesCode is called.
        for (const SpecialSeries &special : specialSeries()) {
            m_codes.insert(QString::fromLatin1(special.code));
        }
        const int kinds = static_cast<int>(m_data.kinds.size());
        // The root, one node per category and one group node per kind.
        const int fixedNodes = 1 + static_cast<int>(m_data.categories.size()) + kinds;

        // Sub-groups take node lines from the families: estimate them, share out the rest, then
        // settle the difference on a kind that stays flat.
        std::vector<int> perKind = distribute(kTreeNodes - fixedNodes);
        // Sub-group nodes reduce the lines left for families, which in turn changes the
        // sub-groups; eight rounds of re-splitting bring the two close, and the loop below settles
        // the rest.
        for (int round = 0; round < 8; ++round) {
            perKind = distribute(kTreeNodes - fixedNodes - subGroupCount(perKind));
        }
        // Settle what is left one family at a time on kinds that stay flat, largest share first.
        std::vector<int> flat(static_cast<std::size_t>(kinds));
        std::iota(flat.begin(), flat.end(), 0);
        std::stable_sort(flat.begin(), flat.end(), [this](int a, int b) {
            return m_data.kinds[static_cast<std::size_t>(a)].weight > m_data.kinds[static_cast<std::size_t>(b)].weight;
        });
        // Positive when the tree would have too few nodes, negative when too many.
        auto missing = [&] {
            return kTreeNodes - fixedNodes - subGroupCount(perKind) -
                   std::accumulate(perKind.begin(), perKind.end(), 0);
        };
        // Only kinds that are flat before and after the step are changed, so the sub-group count
        // stays the same and each step moves missing() by exactly one. With missing() at 3, the
        // first three eligible kinds in weight order gain a family each in one pass.
        for (bool moved = true; missing() != 0 && moved;) {
            moved = false;
            for (int k : flat) {
                int &n = perKind[static_cast<std::size_t>(k)];
                const int step = missing() > 0 ? 1 : -1;
                if (missing() != 0 && n <= kFlatFamilies && n + step >= 1 && n + step <= kFlatFamilies) {
                    n += step;
                    moved = true;
                }
            }
        }
        // Every flat kind is at its limit and the count still differs.
        if (missing() != 0) {
            qFatal("catalogue-gen: cannot fit %d tree nodes (%d over)", kTreeNodes, -missing());
        }

        int nextId = 1;
        // Derived from the id: node 2 gets 4800000 + 2 × 97 = 4800194. The root has its own fixed
        // key.
        auto webKey = [](int id) { return QString::number(4800000 + id * 97); };
        m_nodes.push_back({nextId++,
                           0,
                           QStringLiteral("X"),
                           TreeNode::Named,
                           QStringLiteral("cat.root"),
                           -1,
                           {},
                           {},
                           QStringLiteral("100000")});
        // Depth first: each category, then its kinds in kind order, each with its sub-groups and
        // leaves, so ids follow the catalogue's order.
        for (const QString &category : m_data.categories) {
            const int catId = nextId++;
            m_nodes.push_back({catId,
                               1,
                               QStringLiteral("X"),
                               TreeNode::Named,
                               QStringLiteral("cat.") + category,
                               -1,
                               {},
                               {},
                               webKey(catId)});
            for (int k = 0; k < kinds; ++k) {
                const KindInfo &kind = m_data.kinds[static_cast<std::size_t>(k)];
                if (kind.category != category) {
                    continue;
                }
                const int kindId = nextId++;
                m_nodes.push_back({kindId, catId, QStringLiteral("X"), TreeNode::Group, {}, k, {}, {}, webKey(kindId)});
                const int count = perKind[static_cast<std::size_t>(k)];
                const std::vector<int> designations = familyDesignations(k, count);
                std::vector<Series> families;
                // makeSeries draws codes, eras and inch choices here, before the nodes are made.
                for (int i = 0; i < count; ++i) {
                    families.push_back(makeSeries(k, i, designations[static_cast<std::size_t>(i)]));
                }
                const QStringList groups = subGroups(k, count);
                // Without sub-groups one pass with an empty group puts every leaf directly under
                // the kind's node.
                for (const QString &group : groups.isEmpty() ? QStringList{QString()} : groups) {
                    int parent = kindId;
                    if (!groups.isEmpty()) {
                        parent = nextId++;
                        m_nodes.push_back({parent,
                                           kindId,
                                           QStringLiteral("X"),
                                           TreeNode::SubGroup,
                                           {},
                                           k,
                                           group,
                                           {},
                                           webKey(parent)});
                    }
                    for (Series &s : families) {
                        // Each family goes under the sub-group equal to its designation's first
                        // qualifier; subGroups built that list from the same designations, so each
                        // family finds its group.
                        if (!groups.isEmpty() &&
                            m_designations[static_cast<std::size_t>(s.designation)].qual1 != group) {
                            continue;
                        }
                        s.leafId = nextId++;
                        m_nodes.push_back({s.leafId,
                                           parent,
                                           QString(),
                                           TreeNode::Leaf,
                                           {},
                                           k,
                                           {},
                                           s.code,
                                           s.code + QStringLiteral("_VAR")});
                    }
                }
                // Families in the order of their leaves, which is the catalogue's order.
                std::sort(families.begin(), families.end(),
                          [](const Series &a, const Series &b) { return a.leafId < b.leafId; });
                // m_series ends up in leaf-id order, which makeProducts relies on for sort
                // numbers.
                for (Series &s : families) {
                    m_series.push_back(std::move(s));
                }
            }
        }
        // A final check that the settled counts produced exactly kTreeNodes nodes.
        if (static_cast<int>(m_nodes.size()) != kTreeNodes) {
            qFatal("catalogue-gen: %d tree nodes", int(m_nodes.size()));
        }
    }

    // Inch when the designation says so; of the families whose designation is silent on it, some
    // percent are inch where the kind comes in inch at all.
    bool inchSizes(const KindInfo &kind, const QStringList &quals, int percent)
    {
        // The generator is drawn only when the kind comes in inch at all. Inch in the designation
        // always wins; a metric qualifier overrules the random inch choice.
        const bool chance = kind.quals.contains(QStringLiteral("inch")) && m_rng.chance(percent);
        return quals.contains(QStringLiteral("inch")) || (chance && !quals.contains(QStringLiteral("metric")));
    }

    // indexInKind is the family's position within its kind; the first positions are the kind's
    // special families.
    Series makeSeries(int kind, int indexInKind, int designation)
    {
        const KindInfo &k = m_data.kinds[static_cast<std::size_t>(kind)];
        const QStringList quals = qualsOf(m_designations[static_cast<std::size_t>(designation)]);
        Series s;
        s.kind = kind;
        s.grammar = k.grammar;
        s.designation = designation;
        // Drawn for every family, special or not, so the same number of draws happens either way;
        // a special family then replaces the value.
        s.inch = inchSizes(k, quals, 20);
        s.quals = quals;
        s.era = m_rng.below(100);
        const std::vector<const SpecialSeries *> specials = specialsOf(k.key);
        if (indexInKind < static_cast<int>(specials.size())) {
            const SpecialSeries &special = *specials[static_cast<std::size_t>(indexInKind)];
            s.code = QString::fromLatin1(special.code);
            if (special.grammar) {
                s.grammar = QString::fromLatin1(special.grammar);
            }
            s.marker = QString::fromLatin1(special.marker);
            for (const char *f : special.forced) {
                s.forced.append(QString::fromLatin1(f));
            }
            s.inch = special.inch;
        } else {
            // Random two- to five-letter code. Handling families get the "RCX" marker with a 60
            // percent chance; families whose grammar allows a gap get "F" with a 14 percent
            // chance.
            s.code = newSeriesCode(2, 5);
            if (k.grammar == QLatin1String("handling")) {
                s.marker = m_rng.chance(60) ? QStringLiteral("RCX") : QString();
            } else if (grammarAllowsGap(k.grammar) && m_rng.chance(14)) {
                s.marker = QStringLiteral("F");
            }
        }
        // Symbol numbers run from 3000 upward in family creation order, only for kinds with
        // symbols.
        if (k.symbol) {
            s.symbol = 3000 + m_symbols++;
        }
        return s;
    }

    // The gap flag is set for "F" and "X" families. Each failed attempt draws a new variant list;
    // after 202 lists that are empty or lack a forced code, generation stops.
    void generateVariants(Series &s)
    {
        const SeriesTraits traits{s.marker == QLatin1String("F") || s.marker == QLatin1String("X"), s.inch, s.quals};
        for (int attempt = 0;; ++attempt) {
            s.variants = seriesVariants(s.grammar, s.code, traits, m_rng);
            bool ok = !s.variants.empty();
            for (const QString &f : s.forced) {
                ok = ok && std::any_of(s.variants.begin(), s.variants.end(),
                                       [&f](const Variant &v) { return v.typeCode == f; });
            }
            if (ok) {
                break;
            }
            if (attempt > 200) {
                qFatal("catalogue-gen: series %s has no variants, or not the named ones", qPrintable(s.code));
            }
        }
    }

    void chooseVariants()
    {
        // X-length families: the two named ones plus others with an open length until there are enough.
        int xCapacity = 0;
        // Families already marked "X" (from the special table) are generated first, and their
        // variant counts start the capacity.
        for (Series &s : m_series) {
            if (s.marker == QLatin1String("X")) {
                generateVariants(s);
                xCapacity += static_cast<int>(s.variants.size());
            }
        }
        std::vector<int> gappable;
        for (int i = 0; i < static_cast<int>(m_series.size()); ++i) {
            const Series &s = m_series[static_cast<std::size_t>(i)];
            // Candidates for an open length: no marker, no forced codes and a grammar that allows
            // a gap.
            if (s.marker.isEmpty() && s.forced.isEmpty() && grammarAllowsGap(s.grammar)) {
                gappable.push_back(i);
            }
        }
        m_rng.shuffle(gappable);
        for (int i : gappable) {
            // Stops at one and a half times kXLength (829 variants), leaving allocate room to
            // reach its target.
            if (xCapacity >= kXLength * 3 / 2) {
                break;
            }
            Series &s = m_series[static_cast<std::size_t>(i)];
            s.marker = QStringLiteral("X");
            generateVariants(s);
            xCapacity += static_cast<int>(s.variants.size());
        }
        // All other families get their variants after the X set is fixed.
        for (Series &s : m_series) {
            if (s.marker != QLatin1String("X")) {
                generateVariants(s);
            }
        }

        std::vector<int> xs, others;
        for (int i = 0; i < static_cast<int>(m_series.size()); ++i) {
            (m_series[static_cast<std::size_t>(i)].marker == QLatin1String("X") ? xs : others).push_back(i);
        }
        // X families share kXLength products, all others the remaining kProducts - kXLength.
        allocate(xs, kXLength, 6, 30);
        allocate(others, kProducts - kXLength, 6, 40);
    }

    // Spreads target products over the series, within each series' number of variants.
    void allocate(const std::vector<int> &series, int target, int lo, int hi)
    {
        std::vector<int> count(series.size());
        int sum = 0;
        for (std::size_t i = 0; i < series.size(); ++i) {
            const Series &s = m_series[static_cast<std::size_t>(series[i])];
            const int cap = static_cast<int>(s.variants.size());
            // Starts each family at a random count, clamped into that range. With 12 variants and
            // 2 forced codes, a draw of 40 becomes 12 and a draw of 2 becomes 3.
            count[i] = std::clamp(m_rng.between(lo, hi), std::min(cap, 1 + static_cast<int>(s.forced.size())), cap);
            sum += count[i];
        }
        std::vector<std::size_t> order(series.size());
        std::iota(order.begin(), order.end(), 0);
        // Each round visits the families in a new random order and moves each by at most one
        // toward the target; a round in which no family can move ends generation.
        while (sum != target) {
            m_rng.shuffle(order);
            bool changed = false;
            for (std::size_t i : order) {
                const Series &s = m_series[static_cast<std::size_t>(series[i])];
                const int cap = static_cast<int>(s.variants.size());
                if (sum < target && count[i] < cap) {
                    ++count[i];
                    ++sum;
                    changed = true;
                } else if (sum > target && count[i] > 1 + static_cast<int>(s.forced.size())) {
                    --count[i];
                    --sum;
                    changed = true;
                }
                if (sum == target) {
                    break;
                }
            }
            if (!changed) {
                qFatal("catalogue-gen: cannot place %d products", target);
            }
        }
        // Forced variants are always kept, the rest is a random selection filling up to the count,
        // and the result is sorted so products follow the grammar's variant order.
        for (std::size_t i = 0; i < series.size(); ++i) {
            Series &s = m_series[static_cast<std::size_t>(series[i])];
            std::vector<int> idx(s.variants.size());
            std::iota(idx.begin(), idx.end(), 0);
            std::vector<int> must;
            for (const QString &f : s.forced) {
                for (int v : idx) {
                    if (s.variants[static_cast<std::size_t>(v)].typeCode == f) {
                        must.push_back(v);
                    }
                }
            }
            std::erase_if(idx, [&must](int v) { return std::find(must.begin(), must.end(), v) != must.end(); });
            m_rng.shuffle(idx);
            idx.resize(static_cast<std::size_t>(count[i]) - must.size());
            idx.insert(idx.end(), must.begin(), must.end());
            std::sort(idx.begin(), idx.end());
            s.chosen = idx;
        }
    }

    void makeProducts()
    {
        // Each family starts after a gap of seven: the first family's products are 107, 108, 109,
        // and the next family starts at 117.
        int sortNumber = 100;
        int picture = 100000;
        QHash<QString, int> pictureOf;
        for (int si = 0; si < static_cast<int>(m_series.size()); ++si) {
            Series &s = m_series[static_cast<std::size_t>(si)];
            sortNumber += 7; // gaps between families keep room for later products
            // Each chosen variant is copied m_scale times in a row; copy / m_scale picks the
            // variant. At scale 3 the copies of "ABC-1" are "ABC-1", "ABC-1-K1" and "ABC-1-K2".
            for (int copy = 0; copy < static_cast<int>(s.chosen.size()) * m_scale; ++copy) {
                const int v = s.chosen[static_cast<std::size_t>(copy / m_scale)];
                const Variant &var = s.variants[static_cast<std::size_t>(v)];
                Product p;
                // Copies of a variant in a larger catalogue differ by a suffix, which keeps the
                // type code's shape (and an X-length gap) and makes it unique.
                p.typeCode = copy % m_scale == 0
                                 ? var.typeCode
                                 : var.typeCode + QStringLiteral("-K") + QString::number(copy % m_scale);
                p.packingUnit = var.packingUnit;
                p.sortNumber = sortNumber++;
                p.marker = s.marker;
                // Variants of one family whose sizes differ only in the lowest bit (4 and 5, say)
                // share a picture; each new key takes the next picture number, one to nine above
                // the last.
                const QString picKey = s.code + QLatin1Char('/') + QString::number(var.size / 2);
                if (!pictureOf.contains(picKey)) {
                    pictureOf.insert(picKey, picture);
                    picture += m_rng.between(1, 9);
                }
                p.picture = QString::number(pictureOf.value(picKey));
                // Kinds with symbols vary the family's symbol by size modulo 3: symbol 3005 with
                // size 7 gives 103005.
                p.symbol = s.symbol ? QString::number(s.symbol + (var.size % 3) * 100000) : QString();
                // Four digits, zero padded: designation 139 gives "0139".
                p.designationId = QStringLiteral("%1").arg(s.designation, 4, 10, QLatin1Char('0'));
                p.nodes[0] = s.leafId;
                p.series = si;
                p.size = var.size;
                // Indexes are pushed in creation order, so m_products is in sort-number order.
                s.products.push_back(static_cast<int>(m_products.size()));
                m_products.push_back(p);
            }
        }
        // A few type codes exist twice (a second part number for the same product, as in real catalogues).
        int twins = 0;
        for (Series &s : m_series) {
            // At most six twins, only in plain families with more than four products; the third
            // product takes the second's type code. The chance is drawn only when the other
            // conditions hold.
            if (twins < 6 && s.marker.isEmpty() && s.forced.isEmpty() && s.products.size() > 4 && m_rng.chance(3)) {
                const int a = s.products[1];
                const int b = s.products[2];
                m_products[static_cast<std::size_t>(b)].typeCode = m_products[static_cast<std::size_t>(a)].typeCode;
                ++twins;
            }
        }
        // Designation ids that the designation table does not know.
        for (int i = 0; i < 3; ++i) {
            // Three random draws, and a product with a marker is skipped, so up to three products
            // get ids above the table: kDesignations + 20 + i gives "0801", "0802", "0803".
            Product &p = m_products[static_cast<std::size_t>(m_rng.below(productCount()))];
            if (p.marker.isEmpty()) {
                p.designationId = QStringLiteral("%1").arg(kDesignations + 20 + i, 4, 10, QLatin1Char('0'));
            }
        }
    }

    // The era picks the range: below 2 four digits, below 14 five digits, below 34 the 150000
    // range, below 54 the 500000 range, else the 8000000 range. The scale widens the span above
    // the lower bound. Draws repeat until the number passes validPartNumber and is unused.
    qint64 drawNumber(int era)
    {
        for (;;) {
            // A larger catalogue widens every number range by its scale.
            const auto between = [this](qint64 lo, qint64 hi) {
                return lo + m_rng.between(0, static_cast<int>((hi - lo) * m_scale));
            };
            qint64 n = 0;
            if (era < 2) {
                n = between(1001, 9996);
            } else if (era < 14) {
                n = between(10001, 99969);
            } else if (era < 34) {
                n = between(150000, 199999);
            } else if (era < 54) {
                n = between(500000, 579999);
            } else {
                n = between(8000000, 8150000);
            }
            if (validPartNumber(n) && !m_usedNumbers.contains(n)) {
                m_usedNumbers.insert(n);
                return n;
            }
        }
    }

    // First product with that type code in sort order; with twins that is the earlier one. Ends
    // generation when none has it.
    Product &productOf(const QString &typeCode)
    {
        for (Product &p : m_products) {
            if (p.typeCode == typeCode) {
                return p;
            }
        }
        qFatal("catalogue-gen: named product %s missing", qPrintable(typeCode));
    }

    void assignPartNumbers()
    {
        // Named products first, so that no random draw takes their numbers.
        QMap<qint64, int> named;
        // The product's index is its address minus the start of m_products.
        named.insert(8100554, static_cast<int>(&productOf(QStringLiteral("RMKW-GF-10-10-P-A")) - m_products.data()));
        const Series *hsxr = nullptr;
        const Series *kvs = nullptr;
        // Series codes are unique in m_codes, so each of these codes matches one family.
        for (const Series &s : m_series) {
            hsxr = s.code == QLatin1String("HSXR") ? &s : hsxr;
            kvs = s.code == QLatin1String("KVS") ? &s : kvs;
        }
        const qint64 engineering[] = {8024299, 8073655, 8102172, 8108611};
        for (int i = 0; i < 4; ++i) {
            // The first four products of the HSXR family take these fixed numbers.
            named.insert(engineering[i], hsxr->products[static_cast<std::size_t>(i)]);
        }
        const qint64 twoLine[] = {197330, 8079933, 547965};
        for (int i = 0; i < 3; ++i) {
            // Products 0, 3 and 6 of the KVS family take these fixed numbers.
            named.insert(twoLine[i], kvs->products[static_cast<std::size_t>(i) * 3]);
        }
        // The fixed numbers go into the used set before any random draw, so drawNumber can never
        // hand them out.
        for (auto it = named.cbegin(); it != named.cend(); ++it) {
            m_usedNumbers.insert(it.key());
            m_products[static_cast<std::size_t>(it.value())].partNo = QString::number(it.key());
        }
        // The first and the last part number in text order.
        for (const qint64 edge : {qint64(10000), qint64(9997)}) {
            // "10000" and "9997" go to random products that have no number yet and no marker;
            // validPartNumber keeps every other number between them in text order.
            for (;;) {
                Product &p = m_products[static_cast<std::size_t>(m_rng.below(productCount()))];
                if (p.partNo.isEmpty() && p.marker.isEmpty()) {
                    p.partNo = QString::number(edge);
                    m_usedNumbers.insert(edge);
                    break;
                }
            }
        }
        // Remaining products in family order: 85 percent from the family's own era, the rest from
        // a random one.
        for (Series &s : m_series) {
            for (int pi : s.products) {
                Product &p = m_products[static_cast<std::size_t>(pi)];
                if (p.partNo.isEmpty()) {
                    // Mostly the family's own number range, sometimes a later addition.
                    p.partNo = QString::number(drawNumber(m_rng.chance(85) ? s.era : m_rng.below(100)));
                }
            }
        }
        // Row order is part-number text order: "10000" < "1001" < "9997".
        m_rows.resize(m_products.size());
        std::iota(m_rows.begin(), m_rows.end(), 0);
        std::sort(m_rows.begin(), m_rows.end(), [this](int a, int b) {
            return m_products[static_cast<std::size_t>(a)].partNo < m_products[static_cast<std::size_t>(b)].partNo;
        });
    }

    void buildLinks()
    {
        // Family indexes per kind key, in catalogue order.
        QHash<QString, std::vector<int>> seriesOfKind;
        for (int i = 0; i < static_cast<int>(m_series.size()); ++i) {
            seriesOfKind[kindOf(m_series[static_cast<std::size_t>(i)]).key].push_back(i);
        }
        // (series, group, half): half 0 = all sizes, 1 = small sizes, 2 = large sizes
        struct Link
        {
            int series;
            QString group;
            int half;
        };
        std::vector<Link> links;
        // One whole-size link per family and accessory group of its kind.
        for (int i = 0; i < static_cast<int>(m_series.size()); ++i) {
            for (const QString &g : kindOf(m_series[static_cast<std::size_t>(i)]).accGroups) {
                links.push_back({i, g, 0});
            }
        }
        // Shuffled and cut when there are more than kLinkLines.
        m_rng.shuffle(links);
        if (static_cast<int>(links.size()) > kLinkLines) {
            links.resize(kLinkLines);
        }
        // When there are too few, whole-size links of families with more than one product are
        // split into a small-size and a large-size half, one at a time, until the count is
        // reached.
        for (std::size_t i = 0; static_cast<int>(links.size()) < kLinkLines; ++i) {
            Link &l = links[i];
            if (l.half == 0 && m_series[static_cast<std::size_t>(l.series)].products.size() > 1) {
                l.half = 1;
                links.push_back({l.series, l.group, 2});
            }
        }
        // Sorted by family, then group position in the kind's accessory list, then half; k below
        // is the link's position in the table.
        std::sort(links.begin(), links.end(), [this](const Link &a, const Link &b) {
            if (a.series != b.series) {
                return a.series < b.series;
            }
            const QStringList &groups = kindOf(m_series[static_cast<std::size_t>(a.series)]).accGroups;
            return std::pair(groups.indexOf(a.group), a.half) < std::pair(groups.indexOf(b.group), b.half);
        });

        std::vector<QSet<int>> servedNodes(m_products.size());
        std::vector<QStringList> productLinks(m_products.size());
        for (int k = 0; k < static_cast<int>(links.size()); ++k) {
            const Link &l = links[static_cast<std::size_t>(k)];
            const Series &owner = m_series[static_cast<std::size_t>(l.series)];
            // Accessories come from one or two families of the group's source kinds.
            std::vector<int> pool;
            // Two draws of a source kind, each taking a random family of that kind; both can be
            // the same family, so the pool is de-duplicated.
            const QStringList sources = groupSources().value(l.group);
            for (int f = 0; f < 2; ++f) {
                const std::vector<int> &cands =
                    seriesOfKind.value(sources[m_rng.below(static_cast<int>(sources.size()))]);
                if (!cands.empty()) {
                    const Series &acc = m_series[static_cast<std::size_t>(m_rng.pick(cands))];
                    pool.insert(pool.end(), acc.products.begin(), acc.products.end());
                }
            }
            std::sort(pool.begin(), pool.end());
            pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
            m_rng.shuffle(pool);
            // Keeps a random 1 to 10 accessories, then sorts them back into sort-number order.
            pool.resize(std::min<std::size_t>(pool.size(), static_cast<std::size_t>(m_rng.between(1, 10))));
            std::sort(pool.begin(), pool.end()); // product index order is display (sort number) order
            QStringList fields{l.group};
            for (int a : pool) {
                fields.append(m_products[static_cast<std::size_t>(a)].partNo);
                // Each accessory remembers the owner's leaf, for its extra tree nodes below.
                servedNodes[static_cast<std::size_t>(a)].insert(owner.leafId);
            }
            // Line format: group, then the accessories' part numbers, comma separated.
            m_linkLines.append(fields.join(QLatin1Char(',')));
            // The first n / 2 products are the small sizes: with 5 products, half 1 links products
            // 0 and 1, half 2 products 2 to 4.
            const std::size_t n = owner.products.size();
            for (std::size_t j = 0; j < n; ++j) {
                const bool small = j < n / 2;
                if (l.half == 0 || (l.half == 1) == small) {
                    productLinks[static_cast<std::size_t>(owner.products[j])].append(QString::number(k));
                }
            }
        }
        // Link indexes were appended in increasing k, so each product's list is ascending.
        for (std::size_t i = 0; i < m_products.size(); ++i) {
            Product &p = m_products[i];
            p.links = productLinks[i].join(QLatin1Char(','));
            // Accessories also hang under the families they serve.
            QList<int> served = servedNodes[i].values();
            // The lowest leaf ids fill slots 1 to 4; the product's own leaf is skipped and leaves
            // beyond four are dropped.
            std::sort(served.begin(), served.end());
            int slot = 1;
            for (int node : served) {
                if (slot < 5 && node != p.nodes[0]) {
                    p.nodes[static_cast<std::size_t>(slot++)] = node;
                }
            }
        }
        // The product whose two accessory groups lie far apart in the link table.
        productOf(QStringLiteral("RMKW-GF-10-10-P-A")).links = QStringLiteral("1,6650");
    }

    void buildRegions()
    {
        // Products with these three numbers are never removed from any region.
        const QSet<QString> keepEverywhere = {QStringLiteral("10000"), QStringLiteral("9997"),
                                              QStringLiteral("8100554")};
        for (int r = 0; r < 8; ++r) {
            // Each region starts with every product and removes some until it reaches its target
            // count.
            std::vector<bool> sold(m_products.size(), true);
            int count = productCount();
            // Whole families missing from a region, then single products, until the region's size is reached.
            std::vector<int> order(m_series.size());
            std::iota(order.begin(), order.end(), 0);
            m_rng.shuffle(order);
            // Whole families are removed with a 40 percent chance each, stopping at the first
            // family whose removal would leave fewer than 200 above the target.
            for (int si : order) {
                const Series &s = m_series[static_cast<std::size_t>(si)];
                if (count - static_cast<int>(s.products.size()) <
                    scaled(kArticleCounts[static_cast<std::size_t>(r)]) + 200) {
                    break;
                }
                if (m_rng.chance(40)) {
                    for (int p : s.products) {
                        if (!keepEverywhere.contains(m_products[static_cast<std::size_t>(p)].partNo)) {
                            sold[static_cast<std::size_t>(p)] = false;
                            --count;
                        }
                    }
                }
            }
            // Then single random products until the count equals the target exactly.
            while (count > scaled(kArticleCounts[static_cast<std::size_t>(r)])) {
                const int p = m_rng.below(productCount());
                if (sold[static_cast<std::size_t>(p)] &&
                    !keepEverywhere.contains(m_products[static_cast<std::size_t>(p)].partNo)) {
                    sold[static_cast<std::size_t>(p)] = false;
                    --count;
                }
            }
            // Region lists follow m_rows, so they are in part-number text order.
            for (int p : m_rows) {
                if (sold[static_cast<std::size_t>(p)]) {
                    m_articles[static_cast<std::size_t>(r)].append(m_products[static_cast<std::size_t>(p)].partNo);
                }
            }
            // Quick-delivery range: popular families of plain catalogue products that the region sells.
            QStringList &quick = m_quick[static_cast<std::size_t>(r)];
            // Families visited in a new random order; only unmarked ones, each with a 35 percent
            // chance.
            m_rng.shuffle(order);
            for (int si : order) {
                const Series &s = m_series[static_cast<std::size_t>(si)];
                if (!s.marker.isEmpty() || !m_rng.chance(35)) {
                    continue;
                }
                for (int p : s.products) {
                    // Each product the region sells joins with a 70 percent chance, while the list
                    // is below its bound.
                    if (quick.size() < scaled(kQuickCounts[static_cast<std::size_t>(r)]) &&
                        sold[static_cast<std::size_t>(p)] && m_rng.chance(70)) {
                        quick.append(m_products[static_cast<std::size_t>(p)].partNo);
                    }
                }
                if (quick.size() >= scaled(kQuickCounts[static_cast<std::size_t>(r)])) {
                    break;
                }
            }
            // Kept as a set for regionMask.
            m_quickSets[static_cast<std::size_t>(r)] = QSet<QString>(quick.begin(), quick.end());
        }
    }

    void buildOutdated()
    {
        // Phased-out families of every kind, with their own part numbers.
        const QString english = QStringLiteral("en");
        std::vector<QString> lines;
        while (static_cast<int>(lines.size()) < scaled(kOutdated)) {
            // Each phased-out family takes a random kind, one of its designations and a fresh
            // code, so its codes go into m_codes too.
            const int kind = m_rng.below(static_cast<int>(m_data.kinds.size()));
            const KindInfo &k = m_data.kinds[static_cast<std::size_t>(kind)];
            const std::vector<int> &ds = m_kindDesignations[static_cast<std::size_t>(kind)];
            const Designation &d = m_designations[static_cast<std::size_t>(m_rng.pick(ds))];
            const QStringList quals = qualsOf(d);
            const bool inch = inchSizes(k, quals, 30);
            const QString code = newSeriesCode(2, 4);
            // The gap flag is off, so outdated type codes have no open length.
            std::vector<Variant> variants = seriesVariants(k.grammar, code, {false, inch, quals}, m_rng);
            m_rng.shuffle(variants);
            // Takes 5 to 40 variants, fewer when the grammar made fewer.
            const int take = std::min(static_cast<int>(variants.size()), m_rng.between(5, 40));
            // Designations are written in English, sometimes with an old series year appended.
            QString designation = designationText(d, english);
            if (m_rng.chance(8)) {
                // Old wording that the current designation table no longer has.
                designation += QStringLiteral(", series ") + QString::number(m_rng.between(1985, 2012));
            }
            for (int i = 0; i < take && static_cast<int>(lines.size()) < scaled(kOutdated); ++i) {
                // Runs after assignPartNumbers, so outdated numbers never repeat catalogue
                // numbers.
                const qint64 n = drawNumber(m_rng.between(0, 99));
                // Line format: part number; type code; designation.
                lines.push_back(QString::number(n) + QLatin1Char(';') + variants[static_cast<std::size_t>(i)].typeCode +
                                QLatin1Char(';') + designation);
            }
        }
        // Sorted by numeric value, not as text: 9997 comes before 10000 here.
        std::sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
            return a.section(QLatin1Char(';'), 0, 0).toLongLong() < b.section(QLatin1Char(';'), 0, 0).toLongLong();
        });
        for (QString &l : lines) {
            m_outdated.append(l);
        }
    }

    QString nodeName(const TreeNode &n, const QString &language) const
    {
        const QString kindKey = n.kind >= 0 ? m_data.kinds[static_cast<std::size_t>(n.kind)].key : QString();
        switch (n.role) {
        case TreeNode::Named:
            // Root and categories use their name key.
            return m_data.text(language, n.nameKey);
        case TreeNode::Group: {
            // Languages without a plural name the group as the kind.
            const QString heading = m_data.ownText(language, QStringLiteral("group.") + kindKey);
            // The group's plural heading, or the kind's name where the language has none.
            return heading.isEmpty() ? m_data.text(language, QStringLiteral("kind.") + kindKey) : heading;
        }
        case TreeNode::SubGroup: {
            if (n.qual.isEmpty()) {
                // The plain designation's sub-group has its own fixed name.
                return m_data.text(language, QStringLiteral("sub.standard"));
            }
            const QString text = qualifierText(n.kind, n.qual, language);
            // The qualifier's first letter is upper-cased by the language's locale rules.
            return QLocale(language).toUpper(text.left(1)) + text.mid(1);
        }
        case TreeNode::Leaf:
            break;
        }
        // Leaves: kind name, a space, the series code.
        return m_data.text(language, QStringLiteral("kind.") + kindKey) + QLatin1Char(' ') + n.series;
    }

    // Bit 0x80 >> r is set when any of the family's products is in region r's quick list: regions
    // 0 and 3 give 0x90, written "90".
    QString regionMask(const Series &s)
    {
        int mask = 0;
        for (int r = 0; r < 8; ++r) {
            const QSet<QString> &quick = m_quickSets[static_cast<std::size_t>(r)];
            for (int p : s.products) {
                if (quick.contains(m_products[static_cast<std::size_t>(p)].partNo)) {
                    mask |= 0x80 >> r;
                    break;
                }
            }
        }
        // Families in no quick list get an empty flag, and no draw is made for them.
        if (mask == 0) {
            return {};
        }
        // Two upper-case hex digits; with a 5 percent chance written in lower case, which shows
        // only when a digit is a letter ("A0" becomes "a0").
        QString hex = QStringLiteral("%1").arg(mask, 2, 16, QLatin1Char('0')).toUpper();
        return m_rng.chance(5) ? hex.toLower() : hex;
    }

    // One line per product in m_rows order, after the header when one is given.
    QStringList productColumn(const QString &header, const std::function<QString(const Product &)> &field) const
    {
        QStringList lines;
        lines.reserve(m_products.size() + 1);
        if (!header.isEmpty()) {
            lines.append(header);
        }
        for (int p : m_rows) {
            lines.append(field(m_products[static_cast<std::size_t>(p)]));
        }
        return lines;
    }

    // Matching products in row order, shuffled, cut to count and sorted as text; ends generation
    // when fewer than count match.
    QStringList sortedPartNumbers(const std::function<bool(const Product &, const Series &)> &want, int count)
    {
        std::vector<int> cands;
        for (int p : m_rows) {
            const Product &prod = m_products[static_cast<std::size_t>(p)];
            if (want(prod, m_series[static_cast<std::size_t>(prod.series)])) {
                cands.push_back(p);
            }
        }
        m_rng.shuffle(cands);
        if (static_cast<int>(cands.size()) < count) {
            qFatal("catalogue-gen: only %d candidates for a list of %d", int(cands.size()), count);
        }
        cands.resize(static_cast<std::size_t>(count));
        QStringList out;
        for (int p : cands) {
            out.append(m_products[static_cast<std::size_t>(p)].partNo);
        }
        out.sort();
        return out;
    }

    std::vector<Resource> writeAll()
    {
        std::vector<Resource> out;
        // UTF-8 with byte order mark unless another encoding is given.
        auto add = [&out](const char *name, QStringList lines, Encoding enc = Encoding::Utf8Bom) {
            out.push_back({QString::fromLatin1(name), enc, std::move(lines)});
        };

        // All per-product columns use m_rows, so line i of each describes the same product.
        add("PARTNO_", productColumn(QStringLiteral("partnoAsString"), [](const Product &p) { return p.partNo; }));
        add("TYPE_", productColumn(QStringLiteral("type"), [](const Product &p) { return p.typeCode; }));
        add("PACKINGUNIT_",
            productColumn(QStringLiteral("packingUnit;packSize"), [](const Product &p) { return p.packingUnit; }));
        add("SORTTYPE_", productColumn(QStringLiteral("sortTypeNumber"),
                                       [](const Product &p) { return QString::number(p.sortNumber); }));
        add("BTN_", productColumn(QStringLiteral("btnPZ"), [](const Product &p) { return p.marker; }));
        add("PIC_", productColumn(QStringLiteral("pictureFileNamePZ"), [](const Product &p) { return p.picture; }));
        add("SYM_", productColumn(QStringLiteral("symbolFileNamePZ"), [](const Product &p) { return p.symbol; }));
        add("XYNO_", productColumn(QStringLiteral("bnn_id"), [](const Product &p) { return p.designationId; }));
        add("ACCDATAARTICLEIDTOLINK",
            productColumn(QStringLiteral("linkIdPZList"), [](const Product &p) { return p.links; }));
        // Five tree node columns, without header; 0 becomes an empty line.
        for (int i = 0; i < 5; ++i) {
            const QByteArray name = "TREENODE" + QByteArray::number(i + 1);
            out.push_back({QString::fromLatin1(name), Encoding::Utf8Bom, productColumn({}, [i](const Product &p) {
                               const int n = p.nodes[static_cast<std::size_t>(i)];
                               return n ? QString::number(n) : QString();
                           })});
        }

        // Two lists per region, named after the region code.
        for (int r = 0; r < 8; ++r) {
            out.push_back({QStringLiteral("ARTICLES_") + QLatin1String(kRegions[static_cast<std::size_t>(r)]),
                           Encoding::Utf8Bom, m_articles[static_cast<std::size_t>(r)]});
            out.push_back({QStringLiteral("LFP_") + QLatin1String(kRegions[static_cast<std::size_t>(r)]),
                           Encoding::Utf8Bom, m_quick[static_cast<std::size_t>(r)]});
        }

        // Ids "0000" to "0780"; the three ids given to products above the table are not among
        // them.
        QStringList bnn;
        for (int k = 0; k < kDesignations; ++k) {
            bnn.append(QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0')));
        }
        add("BNN_ID", bnn);
        QStringList strings;
        // For each product language, every designation in id order: the text of id d in language L
        // is line L × kDesignations + d.
        for (const QString &language : m_data.productLanguages) {
            for (const Designation &d : m_designations) {
                strings.append(designationText(d, language));
            }
        }
        add("PRODUCTSTRINGS", strings);

        QStringList treeLines, nodeNames, foxIds;
        std::map<int, const Series *> seriesOfLeaf;
        for (const Series &s : m_series) {
            seriesOfLeaf[s.leafId] = &s;
        }
        // Nodes in id order; leaves take their family's region mask as flag.
        for (const TreeNode &n : m_nodes) {
            QString flag = n.flag;
            if (n.role == TreeNode::Leaf) {
                flag = regionMask(*seriesOfLeaf.at(n.id));
            }
            // Line format: id; parent; flag.
            treeLines.append(QStringLiteral("%1;%2;%3").arg(n.id).arg(n.parent).arg(flag));
            // Node-major: all node languages of one node before the next node.
            for (const QString &language : m_data.nodeLanguages) {
                nodeNames.append(nodeName(n, language));
            }
            foxIds.append(n.webKey);
        }
        add("TREENODES_", treeLines);
        add("NODENAMES", nodeNames);
        add("FOXNODEID", foxIds);

        // The only UTF-16 little-endian resource.
        add("OUTDATEDPRODUCTS", m_outdated, Encoding::Utf16LeBom);

        // Part numbers of families with symbols; the counts of these lists scale with the
        // catalogue.
        add("RELDATASHEET",
            sortedPartNumbers([](const Product &, const Series &s) { return s.symbol != 0; }, scaled(8601)));
        add("PARTNOIDCODETOOL", sortedPartNumbers(
                                    [](const Product &p, const Series &s) {
                                        return p.marker == QLatin1String("F") || s.grammar == QLatin1String("vterm") ||
                                               s.grammar == QLatin1String("tmhxe");
                                    },
                                    scaled(291)));
        // These three KVS numbers are left out of the two-line list.
        const QSet<QString> appendedLater = {QStringLiteral("197330"), QStringLiteral("8079933"),
                                             QStringLiteral("547965")};
        add("ZWEIZEILIGERIDCODE",
            sortedPartNumbers(
                [&appendedLater](const Product &p, const Series &s) {
                    return (s.grammar == QLatin1String("vterm") || s.grammar == QLatin1String("tmhxe")) &&
                           !appendedLater.contains(p.partNo);
                },
                scaled(149)),
            Encoding::Ascii);
        add("LBSTARTIDCODE", orderCodeStarts(), Encoding::Ascii);
        add("PARTNO_TOOLMARKET",
            sortedPartNumbers([](const Product &, const Series &s) { return s.grammar == QLatin1String("software"); },
                              scaled(31)),
            Encoding::Ascii);
        // 1518 generated names, unscaled.
        add("PRICEUSERS", userNames(1518));

        QStringList groupIds{QStringLiteral("linkGroupIdPZ")};
        QStringList groupTexts{QStringLiteral("txt")};
        // Group ids in source order; texts group-major, one per node language.
        for (const QString &g : m_data.accGroupKeys) {
            groupIds.append(g);
            for (const QString &language : m_data.nodeLanguages) {
                groupTexts.append(m_data.text(language, QStringLiteral("acc.") + g));
            }
        }
        add("ACCGROUPID", groupIds);
        add("ACCTXT", groupTexts);
        add("ACCDATALINKTOACCARTICLEIDLISTPZ",
            QStringList{QStringLiteral("linkGroupId,articleIdAccListSorted")} + m_linkLines);

        QStringList xPart{QStringLiteral("partnoAsString")}, xUnit{QStringLiteral("unitIdConverted")},
            xMin{QStringLiteral("valueMinWConvertedString")}, xMax{QStringLiteral("valueMaxWConvertedString")};
        // Each X family keeps one unit, picked at its first product in row order: 80 percent "mm",
        // 10 percent "m", the rest inches.
        QHash<int, int> unitOfSeries;
        for (int p : m_rows) {
            const Product &prod = m_products[static_cast<std::size_t>(p)];
            if (prod.marker != QLatin1String("X")) {
                continue;
            }
            if (!unitOfSeries.contains(prod.series)) {
                const int r = m_rng.below(100);
                unitOfSeries.insert(prod.series, r < 80 ? 0 : (r < 90 ? 1 : 2));
            }
            xPart.append(prod.partNo);
            switch (unitOfSeries.value(prod.series)) {
            case 0:
                xUnit.append(QStringLiteral("mm"));
                xMin.append(QString::number(m_rng.between(1, 20)));
                // Millimetre maxima are multiples of 50.
                xMax.append(QString::number(m_rng.between(5, 60) * 50));
                break;
            case 1:
                xUnit.append(QStringLiteral("m"));
                xMin.append(QStringLiteral("0.1"));
                xMax.append(QString::number(m_rng.between(2, 9)) + QStringLiteral(".5"));
                break;
            default:
                xUnit.append(QStringLiteral("\""));
                xMin.append(QStringLiteral("0.5"));
                xMax.append(QString::number(m_rng.between(4, 40)));
                break;
            }
        }
        add("X_PARTNO", xPart);
        add("UNITID", xUnit);
        add("VALMIN", xMin);
        add("VALMAX", xMax);

        add("PROGRAMSTRINGS", programStrings());
        return out;
    }

    QStringList orderCodeStarts()
    {
        // Two-character starts that are never generated.
        const QStringList later = {QStringLiteral("HM"), QStringLiteral("KM"), QStringLiteral("KS"),
                                   QStringLiteral("FE"), QStringLiteral("EA")};
        QStringList tokens = {QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("10"), QStringLiteral("8M"),
                              QStringLiteral("AD")};
        const QString alphabet = QStringLiteral("0123456789ABCDEFGHJKLMNPRSTUVWXZ");
        // Five fixed tokens, then random two-character tokens from the alphabet until there are
        // 100; the first character is from the ten digits with a 60 percent chance. Duplicates and
        // excluded tokens are drawn again.
        while (tokens.size() < 100) {
            QString t;
            t += alphabet[m_rng.below(m_rng.chance(60) ? 10 : static_cast<int>(alphabet.size()))];
            t += alphabet[m_rng.below(static_cast<int>(alphabet.size()))];
            if (!tokens.contains(t) && !later.contains(t)) {
                tokens.append(t);
            }
        }
        tokens.sort();
        return tokens;
    }

    // Two random syllables cut to five or six letters, one random capital, and with a 30 percent
    // chance a second; duplicates are drawn again.
    QStringList userNames(int count)
    {
        static const QStringList syllables =
            QString::fromLatin1(
                "BER MAR KLA HOF WEI SCH MUL LER BAU NOV KOV AND SEN HAN NIK OLA PET RAS TOM VAL ZIM KUR DOR FEL GRO")
                .split(QLatin1Char(' '));
        QSet<QString> seen;
        QStringList out;
        while (out.size() < count) {
            QString name = m_rng.pick(std::vector<QString>(syllables.begin(), syllables.end())) +
                           m_rng.pick(std::vector<QString>(syllables.begin(), syllables.end()));
            name = name.left(m_rng.between(5, 6)) + QChar(QLatin1Char('A' + m_rng.below(26)));
            if (m_rng.chance(30)) {
                name += QChar(QLatin1Char('A' + m_rng.below(26)));
            }
            if (!seen.contains(name)) {
                seen.insert(name);
                out.append(name);
            }
        }
        return out;
    }

    QStringList programStrings() const
    {
        QStringList lines;
        // Per pack: title, a separator line, eight fields, then the program texts.
        for (int position = 0; position < static_cast<int>(m_data.packs.size()); ++position) {
            const PackInfo &p = m_data.packs[static_cast<std::size_t>(position)];
            lines << p.title << QStringLiteral("==============") << p.languages << p.salesOrg << p.locale
                  << p.archiveCode << p.customerNumber << p.webLanguage << p.domain;
            // Starts from the base texts; a pack's translated set replaces them from the start for
            // as many lines as it has.
            QStringList texts = m_data.programTexts; // indexes 9 to 292, "XXX" last
            const auto translated = m_data.translatedTexts.constFind(p.texts);
            if (translated != m_data.translatedTexts.cend()) {
                for (qsizetype i = 0; i < translated->size(); ++i) {
                    texts[i] = (*translated)[i];
                }
            }
            const QHash<int, QString> overrides = m_data.textOverrides.value(position);
            for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
                // Override keys are text numbers counted from 9, so key 12 replaces texts[3].
                texts[it.key() - 9] = it.value();
            }
            lines += texts;
        }
        // An empty line closes the last pack.
        lines.append(QString()); // the empty line after the last pack
        return lines;
    }
};

} // namespace

// Entry point: one Builder per call, built once.
std::vector<Resource> buildCatalogue(const SourceData &data, int scale)
{
    return Builder(data, scale).build();
}

} // namespace catgen
