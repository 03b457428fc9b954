#pragma once

#include <QColor>

namespace partscope {

// Colours are Windows colour numbers (blue × 65,536 + green × 256 + red), as the extension files
// and the settings store keep them; the views turn them into QColor at the last moment.
inline QColor fromWindowsColour(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The product list, its legend and the tree.
namespace ListColour {
inline constexpr int White = 16777215;
inline constexpr int Maroon = 128;
inline constexpr int OutdatedRow = 15985663;
inline constexpr int ConfigurableRow = 16252912;
inline constexpr int XLengthRow = 15792127;
inline constexpr int QuickDeliveryRow = 16578802;
inline constexpr int GroupHeadingRow = 15526373;
inline constexpr int ChildRowBar = 15526373;
inline constexpr int OutdatedMark = 1638608;
inline constexpr int ConfigurableMark = 3970560;
inline constexpr int XLengthMark = 38655;
inline constexpr int QuickDeliveryMark =
    14455040; // also the stopwatch, group-heading text and quick-delivery tree leaves
inline constexpr int GroupHeadingMark = 9142904;
inline constexpr int CatalogueMark = 3618615;
// Defaults of the extension files' colour keys.
inline constexpr int CustomerLegend = 0x00CEFFFF;      // search-key file BackColor
inline constexpr int CustomerLegendMark = 0x0000FFFF;  // search-key file Color
inline constexpr int AdditionalGroupBack = 0x00A8A800; // ColorBack
inline constexpr int AdditionalGroupFont = 0x00FFFF44; // ColorFont
inline constexpr int ProductFilterCaption = 0x0080FFFF;
} // namespace ListColour

// The detail panel above the list.
namespace DetailColour {
inline constexpr int White = ListColour::White;
inline constexpr int Black = 0;
inline constexpr int Standard = 15987699;
inline constexpr int XLength = ListColour::XLengthRow;
inline constexpr int Configurable = ListColour::ConfigurableRow;
inline constexpr int QuickDelivery = ListColour::QuickDeliveryRow;
inline constexpr int Empty = 15985663;
inline constexpr int PackingUnit = 15985663;
inline constexpr int OutdatedBanner = ListColour::OutdatedMark;
inline constexpr int OutdatedBannerText = 15985663;
} // namespace DetailColour

// The list of the "is Accessory of.." window.
namespace AccessoryOfColour {
inline constexpr int EvenRow = 16644856;
inline constexpr int OddRow = ListColour::White;
inline constexpr int SelectedRow = 16443869;
inline constexpr int HeadlineHover = ListColour::QuickDeliveryMark;
} // namespace AccessoryOfColour

} // namespace partscope
