#pragma once

namespace partscope {

// The columns of the product list, by index. Column 1 sorts by sortKey; 0 by marker (ordinal);
// 2, 3, 4, the extension columns and 14 in logical string order.
enum class ListColumn : int
{
    Marker = 0,
    Type = 1,
    PartNo = 2,
    Designation = 3,
    PackingUnit = 4,
    FirstExtension = 5, // extension information 1 to 9 are columns 5 to 13
    LastExtension = 13,
    Thumbnail = 14
};

inline constexpr int kListColumnCount = 15;
inline constexpr int kExtensionColumnCount = 9;
// Columns 0 to 4 are always there; their widths are kept (ColWidth0 … 4).
inline constexpr int kFixedColumnCount = 5;
inline constexpr int kFirstExtensionColumn = static_cast<int>(ListColumn::FirstExtension);

constexpr int columnIndex(ListColumn column)
{
    return static_cast<int>(column);
}

// Extension information k (1 to 9) -> its column.
constexpr int extensionColumn(int k)
{
    return kFirstExtensionColumn - 1 + k;
}

constexpr bool isExtensionColumn(int column)
{
    return column >= kFirstExtensionColumn && column < kFirstExtensionColumn + kExtensionColumnCount;
}

} // namespace partscope
