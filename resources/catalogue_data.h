#pragma once

namespace partscope {

// Registers the embedded catalogue resources (":/catalogue/..."); safe to call more than once.
void registerCatalogueResources();

} // namespace partscope
