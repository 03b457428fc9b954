#pragma once

#include <QColor>

namespace partscope {

// Colours are kept as Windows colour numbers (blue × 65,536 + green × 256 + red).
inline QColor fromWindowsColour(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace partscope
