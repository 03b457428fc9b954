// Product list build and browse-mode search over the worldwide list with phased-out products.
#include "catalogue/catalogue_tables.h"
#include "catalogue/product_list.h"
#include "catalogue/resource_source.h"
#include "extensions/extension_inputs.h"
#include "search/product_search.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace partscope;

namespace {

struct Catalogue
{
    EmbeddedResources resources;
    CatalogueTables tables{resources};
    ExtensionInputs inputs;
    ProductListOptions options;

    Catalogue()
    {
        tables.loadCreationGroup();
        tables.loadActivationGroup();
        options.outdatedProducts = true;
    }
};

Catalogue &catalogue()
{
    static Catalogue c;
    return c;
}

// Part numbers, prefixes, full and partial type codes, compact inputs, decimal variants and misses.
QStringList searchInputs(const ProductList &list)
{
    QStringList inputs;
    for (int pos = 0; pos < list.rowCount(); pos += 997) {
        const ProductRecord &r = list.record(list.idAt(pos));
        inputs << r.partNo << r.partNo.left(4) << r.typeCode << r.typeCode.left(5)
               << QString(r.typeCode).remove(QLatin1Char('-')).remove(QLatin1Char('/'))
               << QString(r.typeCode).replace(QLatin1Char('.'), QLatin1Char(',')) << r.typeCode + QStringLiteral("-ZZ")
               << QStringLiteral("9") + r.partNo;
    }
    inputs << QStringLiteral("1000") << QStringLiteral("PZ18 6I100") << QStringLiteral("'8100554")
           << QStringLiteral("NOSUCHTYPE-1") << QStringLiteral("C12345") << QString(200, QLatin1Char('X'));
    return inputs;
}

} // namespace

// The window's list is rebuilt in place on every change of language, region or outdated products.
static void BM_BuildProductList(benchmark::State &state)
{
    Catalogue &c = catalogue();
    ProductList list;
    list.build(c.tables, c.options, c.inputs);
    for (auto _ : state) {
        list.build(c.tables, c.options, c.inputs);
        benchmark::DoNotOptimize(list.rowCount());
    }
    state.counters["rows"] = list.rowCount();
}
BENCHMARK(BM_BuildProductList)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The first build after start also reads the outdated lines (and, without a prepared catalogue,
// parses the product rows) for later builds to share.
static void BM_FirstBuildProductList(benchmark::State &state)
{
    Catalogue &c = catalogue();
    for (auto _ : state) {
        ProductList list;
        list.build(c.tables, c.options, c.inputs);
        benchmark::DoNotOptimize(list.rowCount());
    }
}
BENCHMARK(BM_FirstBuildProductList)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

static void BM_SelectProductBrowse(benchmark::State &state)
{
    Catalogue &c = catalogue();
    ProductList list;
    list.build(c.tables, c.options, c.inputs);
    ProductSearch search(list, c.tables, c.inputs);
    const QStringList inputs = searchInputs(list);
    SearchSettings settings;
    settings.matchcode = state.range(0) != 0;
    SearchFields fields;
    search.SelectProduct(QStringLiteral("warm-up"), false, false, fields, settings); // builds the index

    std::vector<std::vector<double>> times(static_cast<std::size_t>(inputs.size()));
    for (auto _ : state) {
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(search.SelectProduct(inputs[i], false, false, fields, settings));
            const auto end = std::chrono::steady_clock::now();
            times[static_cast<std::size_t>(i)].push_back(
                std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    // Per input its median over the iterations; then the median and the slowest of those.
    std::vector<double> perInput;
    for (std::vector<double> &t : times) {
        std::nth_element(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(t.size() / 2), t.end());
        perInput.push_back(t[t.size() / 2]);
    }
    std::sort(perInput.begin(), perInput.end());
    state.counters["inputs"] = static_cast<double>(inputs.size());
    state.counters["median_us"] = perInput[perInput.size() / 2];
    state.counters["slowest_us"] = perInput.back();
}
BENCHMARK(BM_SelectProductBrowse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

static void BM_SearchIndexRebuild(benchmark::State &state)
{
    Catalogue &c = catalogue();
    ProductList list;
    list.build(c.tables, c.options, c.inputs);
    ProductSearch search(list, c.tables, c.inputs);
    SearchFields fields;
    for (auto _ : state) {
        list.sortBy(1); // a new order invalidates the index
        benchmark::DoNotOptimize(search.SelectProduct(QStringLiteral("8100554"), false, false, fields, {}));
    }
}
BENCHMARK(BM_SearchIndexRebuild)->Unit(benchmark::kMillisecond);

// The first search after the list was rebuilt takes the rows' places along the search keys.
static void BM_FirstSearchAfterRebuild(benchmark::State &state)
{
    Catalogue &c = catalogue();
    ProductList list;
    list.build(c.tables, c.options, c.inputs);
    ProductSearch search(list, c.tables, c.inputs);
    SearchFields fields;
    for (auto _ : state) {
        state.PauseTiming();
        list.build(c.tables, c.options, c.inputs);
        state.ResumeTiming();
        benchmark::DoNotOptimize(search.SelectProduct(QStringLiteral("8100554"), false, false, fields, {}));
    }
}
BENCHMARK(BM_FirstSearchAfterRebuild)->Unit(benchmark::kMillisecond);
