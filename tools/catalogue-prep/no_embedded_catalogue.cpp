#include "catalogue_data.h"

namespace partscope {

// This tool reads catalogue folders only; it embeds no catalogue of its own.
void registerCatalogueResources() {}

} // namespace partscope
