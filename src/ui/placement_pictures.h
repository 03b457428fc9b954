#pragma once

#include "shell/window_geometry.h"

#include <QIcon>

namespace partscope {

// A small picture of where the parts list goes: the main window as a frame and the list as a
// filled band at its side, a band inside it when integrated, a window apart when undocked.
QIcon placementIcon(PartsListPlacement placement);

} // namespace partscope
