#include "catalogue/catalogue_tables.h"
#include "catalogue/resource_source.h"
#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Partscope"));
    QApplication::setOrganizationName(QStringLiteral("Varnok"));
    QApplication::setApplicationVersion(QStringLiteral(PARTSCOPE_VERSION));

    const partscope::EmbeddedResources resources;
    partscope::CatalogueTables catalogue(resources);
    partscope::MainWindow window(catalogue);
    window.show();
    return QApplication::exec();
}
