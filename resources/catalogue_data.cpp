#include "catalogue_data.h"

#include <QtCore/qglobal.h>

#include <mutex>

// Outside any namespace, as Q_INIT_RESOURCE requires. Calling it also keeps the linker
// from dropping the resource object out of this static library.
static void initCatalogueResource()
{
    Q_INIT_RESOURCE(catalogue);
    Q_INIT_RESOURCE(prepared);
}

namespace partscope {

void registerCatalogueResources()
{
    static std::once_flag once;
    std::call_once(once, initCatalogueResource);
}

} // namespace partscope
