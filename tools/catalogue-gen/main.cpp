// catalogue-gen: writes the synthetic stand-in for the maker's catalogue resources.
//   catalogue-gen DATA_DIR OUT_DIR [SCALE]
#include "catalogue_builder.h"
#include "resource_writer.h"
#include "source_data.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

// With a fourth argument that is not a number, toInt clears scaleOk and the check below rejects
// it; with only three arguments the scale stays 1 and scaleOk stays true.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool scaleOk = true;
    const int scale = args.size() > 3 ? args[3].toInt(&scaleOk) : 1;
    // Exit code 2 marks a wrong command line; 1 marks a failure while loading the tables or
    // writing the output.
    if (args.size() < 3 || args.size() > 4 || !scaleOk || scale < 1 || scale > 100) {
        std::fprintf(stderr, "usage: catalogue-gen DATA_DIR OUT_DIR [SCALE 1-100]\n");
        return 2;
    }
    catgen::SourceData data;
    if (const QString error = catgen::loadSourceData(args[1], data); !error.isEmpty()) {
        std::fprintf(stderr, "catalogue-gen: %s\n", qPrintable(error));
        return 1;
    }
    if (!QDir().mkpath(args[2])) {
        std::fprintf(stderr, "catalogue-gen: cannot create %s\n", qPrintable(args[2]));
        return 1;
    }
    // Resources are written in the order buildCatalogue returns them, and the first failed write
    // ends the run, so files written before it stay in OUT_DIR.
    for (const catgen::Resource &resource : catgen::buildCatalogue(data, scale)) {
        if (const QString error = catgen::writeResource(args[2], resource); !error.isEmpty()) {
            std::fprintf(stderr, "catalogue-gen: %s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
