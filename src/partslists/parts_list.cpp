#include "parts_list.h"

namespace partscope {

std::array<int, kPartsListColumns> PartsList::defaultWidths()
{
    // Quantity, part number, type, designation, ID1, ID2, stroke, remarks, date, information 1 and
    // 2, customer part number, packing unit, information 3 to 9, "#".
    return {55, 70, 160, 200, 120, 80, 65, 100, 90, 80, 80, 110, 40, 80, 80, 80, 80, 80, 80, 80, 25};
}

} // namespace partscope
