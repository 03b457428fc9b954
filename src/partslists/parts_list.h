#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace partscope {

// The columns of a parts-list item, in table order.
enum class PartsListColumn : int
{
    Quantity = 0,
    PartNo,
    Type,
    Designation,
    Id1,
    Id2,
    Stroke,
    Remarks,
    DelTime, // shipping date when added; not stored
    AddInfo1,
    AddInfo2,
    CustPartNo,
    PackingUnit,
    AddInfo3,
    AddInfo4,
    AddInfo5,
    AddInfo6,
    AddInfo7,
    AddInfo8,
    AddInfo9,
    LineNo, // "#": the position when added or loaded; not stored
};

inline constexpr int kPartsListColumns = 21;
inline constexpr int kPartsLists = 10;

// The table column of extension information n (1 to 9).
constexpr PartsListColumn addInfoColumn(int n)
{
    return n <= 2 ? static_cast<PartsListColumn>(static_cast<int>(PartsListColumn::AddInfo1) + n - 1)
                  : static_cast<PartsListColumn>(static_cast<int>(PartsListColumn::AddInfo3) + n - 3);
}

// Row colours (Windows colour numbers 0x00BBGGRR).
namespace PartsListColour {
inline constexpr std::uint32_t White = 0xFFFFFF;
inline constexpr std::uint32_t Configurable = 0xF7FFF0; // kind "F"
inline constexpr std::uint32_t XLength = 0xF0F7FF;      // kind "X"
inline constexpr std::uint32_t QuickDelivery = 0xFCF8F2;
inline constexpr std::uint32_t Outdated = 0xF3EBFF;
inline constexpr std::uint32_t Unknown = 0xC0C0C0; // imported part numbers the catalogue lacks
inline constexpr std::uint32_t LineNoColumn = 0xF3F3F3;
} // namespace PartsListColour

// One row of a parts list: 21 texts (numbers kept as typed) and the row's attributes: the link of
// a customer-defined product, whether the row is the user's own rather than a catalogue row (its
// designation then stays when the language changes), and its background colour.
struct PartsListItem
{
    std::array<QString, kPartsListColumns> fields;
    QString link;
    bool custom = false;
    std::uint32_t rowColour = PartsListColour::White;

    QString &operator[](PartsListColumn c) { return fields[static_cast<std::size_t>(c)]; }
    const QString &operator[](PartsListColumn c) const { return fields[static_cast<std::size_t>(c)]; }
    bool operator==(const PartsListItem &) const = default;
};

// One of the ten lists: its name, its items and the widths of its 21 columns.
struct PartsList
{
    QString name;
    QList<PartsListItem> items;
    std::array<int, kPartsListColumns> widths = defaultWidths();

    static std::array<int, kPartsListColumns> defaultWidths();
    // The tab's text: the name and the count, as "Parts list 1[12]".
    QString tabText() const { return name + QLatin1Char('[') + QString::number(items.size()) + QLatin1Char(']'); }
    bool operator==(const PartsList &) const = default;
};

// A list's name before the user gives it one: the pack's "Parts list" and the number.
inline QString defaultPartsListName(const QString &partsListText, int number)
{
    return partsListText + QLatin1Char(' ') + QString::number(number);
}

} // namespace partscope
