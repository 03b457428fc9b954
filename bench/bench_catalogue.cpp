// Catalogue loading: every list of both start-up groups from the embedded resources.
#include "catalogue/catalogue_tables.h"
#include "catalogue/resource_source.h"

#include <benchmark/benchmark.h>

using namespace partscope;

// Each iteration builds fresh tables and loads both start-up groups, so the timed figure covers
// parsing every list. Passing the product count to DoNotOptimize keeps the loads from being
// discarded.
static void BM_LoadAllCatalogueLists(benchmark::State &state)
{
    const EmbeddedResources resources;
    for (auto _ : state) {
        CatalogueTables tables(resources);
        tables.loadCreationGroup();
        tables.loadActivationGroup();
        benchmark::DoNotOptimize(tables.products.productCount());
    }
}
BENCHMARK(BM_LoadAllCatalogueLists)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Unlike BM_FirstIndexOfBuildsHash, the tables and their index outlive the loop, so each timed
// call is a lookup on an index that already exists.
static void BM_IndexOfTypeCode(benchmark::State &state)
{
    const EmbeddedResources resources;
    CatalogueTables tables(resources);
    tables.loadCreationGroup();
    tables.loadActivationGroup();
    benchmark::DoNotOptimize(tables.products.type.indexOf(u"")); // build the index outside the loop
    const QString wanted = QStringLiteral("rmkw-gf-10-10-p-a");
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables.products.type.indexOf(wanted));
    }
}
BENCHMARK(BM_IndexOfTypeCode);

static void BM_FirstIndexOfBuildsHash(benchmark::State &state)
{
    const EmbeddedResources resources;
    const QByteArray bytes = resources.bytes(QStringLiteral("TYPE_"));
    for (auto _ : state) {
        // A new list is parsed in every iteration, so each indexOf is the first call on its list
        // and the timing includes building its hash as well as the lookup.
        const LookupList list = LookupList::fromBytes(bytes);
        benchmark::DoNotOptimize(list.indexOf(u"WTX-24DC/AC"));
    }
}
BENCHMARK(BM_FirstIndexOfBuildsHash)->Unit(benchmark::kMillisecond);
