// partscope-cli: the catalogue core on the command line.
#include "catalogue/catalogue_tables.h"
#include "catalogue/resource_source.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

int runStats(QTextStream &out)
{
    const partscope::EmbeddedResources resources;
    for (const QString &name : partscope::CatalogueTables::resourceNames()) {
        const QByteArray bytes = resources.bytes(name);
        if (bytes.isNull()) {
            out << name << "\tmissing\n";
            continue;
        }
        const partscope::LookupList list = partscope::LookupList::fromBytes(bytes);
        out << name << '\t' << list.count() << '\t' << partscope::encodingName(list.encoding()) << '\n';
    }
    partscope::CatalogueTables catalogue(resources);
    catalogue.loadCreationGroup();
    catalogue.loadActivationGroup();
    out << "products\t" << catalogue.products.productCount() << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("partscope-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PARTSCOPE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Varnok catalogue lookup on the command line.\n\n"
                                                    "Commands:\n"
                                                    "  stats   line count and encoding of every catalogue list"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command to run."));
    parser.process(app);

    QTextStream out(stdout);
    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    try {
        if (command == QLatin1String("stats")) {
            return runStats(out);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "partscope-cli: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "partscope-cli: unknown command '%s' (try --help)\n", qPrintable(command));
    return 2;
}
