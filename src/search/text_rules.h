#pragma once

#include "catalogue/catalogue_tables.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace partscope {

// The type code without "-", "/", " ", "." and ",".
QString MatchCode(QStringView typeCode);
// The upper-cased input reduced to the ASCII letters A-Z and digits 0-9, in order.
QString compactInput(QStringView input);
// Upper-cased input with "." -> ","; or, without "." but with ",", "," -> "."; else empty.
QString decimalVariant(QStringView input);

// Trimmed text without one leading apostrophe, then one "-", then one double quote.
QString stripSearchText(QStringView text);
// Decimal integer as the search treats it: optional sign, digits, within 32 bits.
bool isIntegerText(QStringView text);

// Eleven symbols of "0123456789BCDFGHJKLMNPQRSTVWXYZ" whose last is the weighted check symbol.
bool IsProductKey(QStringView text);
// "C", 4 to 12 digits, optionally "-" digits and "/" digits.
bool IsOrderId(QStringView text);
// Texts that look like the start of an order ID wait for Enter instead of searching per key.
bool waitsForEnter(QStringView editId1);

// Splits a type code at its first "-    -" gap; nullopt when it has none.
struct GapSplit
{
    QString head;
    QString tail;
};
std::optional<GapSplit> splitAtGap(QStringView typeCode);

// The type code with the length put into its gap (or its "- -", "-…-", or appended after a
// final "-" or "X"); unchanged when the length is not a number.
QString insertLength(QStringView typeCode, QStringView length);

// Allowed range of an X-length product and how the length field is to be coloured.
struct XLengthCheck
{
    QString rangeText; // " " + minimum + ".." + maximum + unit
    bool inRange = false;
    int textColour = 0; // Windows colour numbers
    int backgroundColour = 0;
};
std::optional<XLengthCheck> CheckForXLengthMinMax(const std::vector<TXLengthInfo> &ranges, QStringView partNo,
                                                  QStringView lengthText);

// The type code completed with a typed length, or nullopt when the length is no valid one for the
// product: not a number, or outside its range. An invalid length completes nothing.
std::optional<QString> completeWithLength(const std::vector<TXLengthInfo> &ranges, QStringView partNo,
                                          QStringView typeCode, QStringView length);

} // namespace partscope
