// Reading a 100,000-line information file and building the product list with it, against the plain
// build in the same run: the difference is what the extension files cost at start and at every rebuild.
#include "catalogue/catalogue_tables.h"
#include "catalogue/product_list.h"
#include "catalogue/resource_source.h"
#include "extensions/extension_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

using namespace partscope;

namespace {

struct Fixture
{
    EmbeddedResources resources;
    CatalogueTables tables{resources};
    ProductListOptions options;
    QTemporaryDir folder;

    Fixture()
    {
        tables.loadCreationGroup();
        tables.loadActivationGroup();
        // Every catalogue part number, then invented ones up to 100,000 lines: a customer's full
        // stock list, values of a dozen characters.
        QByteArray text = "\xEF\xBB\xBF[Settings]\r\nAdditionalInformationDescription=Stock\r\n"
                          "EmptyValueAdditionalInformation=0\r\n[Additional_Information]\r\n";
        const LookupList &parts = tables.products.partNo;
        int lines = 0;
        for (qsizetype r = 1; r < parts.count() && lines < 100000; ++r, ++lines) {
            text += parts.at(r).toUtf8() + "=" + QByteArray::number(lines % 997) + " pcs, bin A" +
                    QByteArray::number(lines % 40) + "\r\n";
        }
        for (; lines < 100000; ++lines) {
            text += QByteArray::number(90000000 + lines) + "=" + QByteArray::number(lines % 997) + " pcs\r\n";
        }
        QFile file(folder.filePath(QStringLiteral("AdditionalInformation1 Stock.txt")));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            throw std::runtime_error("cannot write the information file");
        }
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

} // namespace

// Arg 0: the plain build. Arg 1: reading the extension folder, then the build with its column.
static void BM_InformationFileAndBuild(benchmark::State &state)
{
    Fixture &f = fixture();
    ProductList list;
    const bool withFile = state.range(0) == 1;
    for (auto _ : state) {
        auto inputs = std::make_unique<ExtensionInputs>();
        if (withFile) {
            ExtensionSources sources;
            sources.programFolder = f.folder.path();
            *inputs = loadExtensionFiles(sources);
        }
        list.build(f.tables, f.options, *inputs);
        benchmark::DoNotOptimize(list.rowCount());
        // The program keeps its inputs until it closes: freeing them is not part of the start.
        state.PauseTiming();
        inputs.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InformationFileAndBuild)
    ->ArgName("with_file")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
