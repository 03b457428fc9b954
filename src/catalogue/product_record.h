#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

namespace partscope {

// One row of the product list.
struct ProductRecord
{
    QString accessoryLinks;
    QString partNo;
    QString typeCode;
    QString packingUnit = QStringLiteral("1");
    std::int32_t sortKey = 0;
    QString pictureId;
    QString symbolId;
    QString marker; // "" catalogue, "F", "X", "RCX", "O" outdated, "A" additional, "T" customer key
    QString bnnId;
    QString rangeMark; // "W", the marker, "A" quick delivery, "Y" outdated, "C"/"Z" additional
    QString designation;
    QString datasheetLink;
    QByteArray additionalPicture;
    bool isGroupHeader = false;
    bool isChildProduct = false;
    std::array<std::int16_t, 5> treeNodes{};
    std::array<std::int16_t, 5> extraTreeNodes{};
    std::array<QString, 9> addInfo;
    std::array<bool, 9> filterFlags{};
};

// A PACKINGUNIT_ line: the order multiple, optionally ";" and the pieces per pack.
struct PackingUnitLine
{
    QString packingUnit;
    QString packSize; // empty when the line names none
};

// "1;3" -> {"1", "3"}; "10" -> {"10", ""}; an empty line is packing unit "1".
PackingUnitLine splitPackingUnit(QStringView line);

// A TREENODE value: the node id, 0 when empty or not a number.
std::int16_t treeNodeValue(QStringView text);

} // namespace partscope
