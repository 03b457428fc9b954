// Parts lists: the ten lists written into and read from the list-stream format (the settings at
// close and start), and 5,000 selected products added to a list while the parts-list window shows it.
#include "catalogue/resource_source.h"
#include "partslists/list_stream.h"
#include "shell/session.h"
#include "ui/partslist/parts_list_window.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace partscope;

namespace {

// Ten lists of 2,500 catalogue-like items.
std::array<PartsList, kPartsLists> fullLists()
{
    // Every one of the kPartsLists lists gets the same 2,500 items, so the streams differ only in
    // position. Every third row is QuickDelivery and the rest White, so both colours go through
    // the stream.
    std::array<PartsList, kPartsLists> lists;
    for (int n = 0; n < kPartsLists; ++n) {
        for (int i = 0; i < 2500; ++i) {
            PartsListItem item;
            // The quantity cycles from 1 to 7: i = 13 gives 13 % 7 + 1 = 7, and i = 14 gives 1.
            item[PartsListColumn::Quantity] = QString::number(i % 7 + 1);
            item[PartsListColumn::PartNo] = QString::number(8000000 + i);
            item[PartsListColumn::Type] = QStringLiteral("DSBC-32-%1-PPVA-N3").arg(i);
            item[PartsListColumn::Designation] = QStringLiteral("Standard cylinder");
            // Id1 repeats the type code, so the row's longest field is written twice per item.
            item[PartsListColumn::Id1] = item[PartsListColumn::Type];
            item[PartsListColumn::PackingUnit] = QStringLiteral("1");
            item.rowColour = i % 3 == 0 ? PartsListColour::QuickDelivery : PartsListColour::White;
            lists[static_cast<std::size_t>(n)].items.append(item);
        }
    }
    return lists;
}

} // namespace

static void BM_PartsListsSaveAndLoad(benchmark::State &state)
{
    const std::array<PartsList, kPartsLists> lists = fullLists();
    for (auto _ : state) {
        qsizetype items = 0;
        for (const PartsList &list : lists) {
            // Each list is written with writeListStream and read straight back. Summing the item
            // counts that were read (2,500 per list) gives DoNotOptimize a value that depends on
            // both steps.
            items += readListStream(writeListStream(list)).items.size();
        }
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_PartsListsSaveAndLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_AddFiveThousandToPartsList(benchmark::State &state)
{
    const EmbeddedResources resources;
    Session session(resources);
    if (!session.start(StartChoices{})) {
        state.SkipWithError("no session");
        return;
    }
    PartsListWindow window(session);
    window.show();
    std::vector<int> rows;
    // This takes the ids of the first 5,000 rows by position, so the started session's list must
    // hold at least that many rows. clickList then selects them all, with the first as the clicked
    // row.
    for (int i = 0; i < 5000; ++i) {
        rows.push_back(session.list().idAt(i));
    }
    session.clickList(rows, rows.front());
    for (auto _ : state) {
        session.addSelectionToPartsList(0);
        // Emptying list 0 is paused, so each timed add starts on an empty list and measures only
        // the 5,000 additions while the window shows the list.
        state.PauseTiming();
        session.clearPartsLists({0}, false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddFiveThousandToPartsList)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
