// catalogue-prep: derives from a folder of catalogue resources what the program would otherwise
// compute at every start (decoded lists with their line tables, search keys and their orders).
//   catalogue-prep RESOURCE_DIR OUT_FILE          writes the prepared file
//   catalogue-prep --check RESOURCE_DIR OUT_FILE  fails when the file is unsound or stale
#include "catalogue/catalogue_tables.h"
#include "catalogue/prepared_catalogue.h"
#include "catalogue/product_list.h"
#include "catalogue/product_tree.h"
#include "catalogue/resource_source.h"
#include "extensions/extension_inputs.h"
#include "search/search_index.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <exception>

using namespace partscope;

namespace {

int check(const QString &folder, const QString &file)
{
    const DirectoryResources source(folder, file);
    const PreparedCatalogue *prepared = source.prepared();
    if (!prepared) {
        std::fprintf(stderr, "catalogue-prep: %s is not a prepared catalogue of this version\n", qPrintable(file));
        return 1;
    }
    const QStringList faults = prepared->faults();
    const QStringList stale = prepared->staleLists(source);
    for (const QString &fault : faults) {
        std::fprintf(stderr, "catalogue-prep: %s: %s\n", qPrintable(file), qPrintable(fault));
    }
    if (!stale.isEmpty()) {
        std::fprintf(stderr, "catalogue-prep: %s was prepared from other resources than %s: %s\n", qPrintable(file),
                     qPrintable(folder), qPrintable(stale.join(QStringLiteral(", "))));
    }
    return faults.isEmpty() && stale.isEmpty() ? 0 : 1;
}

int prepare(const QString &folder, const QString &file)
{
    const DirectoryResources source(folder);
    PreparedCatalogue::Writer writer;
    for (const QString &name : CatalogueTables::resourceNames()) {
        const QByteArray bytes = source.bytes(name);
        if (bytes.isNull()) {
            throw MissingResourceError(name);
        }
        // Node names interleave the languages; the program reads one language at a time.
        const bool nodeNames = name == QLatin1String("NODENAMES");
        writer.addList(name, bytes, nodeNames ? static_cast<int>(kNodeNameLanguages) : 1);
    }

    // Every source once: the whole range with the outdated products, and no extension files.
    CatalogueTables tables(source);
    tables.loadCreationGroup();
    tables.loadActivationGroup();
    ProductList list;
    ProductListOptions options;
    options.articleRegion = SalesRegion::Worldwide;
    options.outdatedProducts = true;
    list.build(tables, options, ExtensionInputs{});
    const auto sources = static_cast<std::size_t>(tables.products.productCount() + tables.outdatedProducts.count());
    std::vector<SourceKeyTexts> keys(sources);
    std::vector<bool> known(sources, false);
    for (const int id : list.displayOrder()) {
        const ProductRecord &r = list.record(id);
        const int s = list.sourceOf(id);
        if (r.isGroupHeader || r.isChildProduct || s < 0) {
            continue;
        }
        keys[static_cast<std::size_t>(s)] = SearchIndex::keysOf(r.partNo, r.typeCode);
        known[static_cast<std::size_t>(s)] = true;
    }
    // The program reads a listed row's keys without asking whether the build saw it.
    if (std::all_of(known.begin(), known.end(), [](bool k) { return k; })) {
        writer.setSearchKeys(SearchKeyTables::of(keys, known));
    } else {
        std::fprintf(stderr, "catalogue-prep: some rows are not listed on their own; the program derives the search keys\n");
    }
    writer.setRows(ProductList::rowFacts(tables));

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(writer.finish()) < 0 || !out.commit()) {
        std::fprintf(stderr, "catalogue-prep: cannot write %s: %s\n", qPrintable(file), qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    const bool checking = !args.isEmpty() && args.first() == QLatin1String("--check");
    if (checking) {
        args.removeFirst();
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: catalogue-prep [--check] RESOURCE_DIR OUT_FILE\n");
        return 2;
    }
    try {
        return checking ? check(args[0], args[1]) : prepare(args[0], args[1]);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "catalogue-prep: %s\n", e.what());
        return 1;
    }
}
