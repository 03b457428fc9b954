#pragma once

#include "partslists/parts_list.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace partscope {

// A row colour as the list stream writes it: a standard colour's name ("clWhite") or "$" and
// eight hexadecimal digits ("$00F7FFF0").
QString colourText(std::uint32_t colour);
// nullopt for a text that is neither.
std::optional<std::uint32_t> colourFromText(const QString &text);

// A list in the list-stream format, the content of a ".PZL" file and of the settings value of a
// list: the item count, per item its stored texts and attributes, then the widths of columns 0
// to 19 (32-bit little-endian integers, strings as byte count and UTF-8).
QByteArray writeListStream(const PartsList &list);

// The extension information n (1 to 9) of a part number, looked up as a list is read.
using AddInfoLookup = std::function<QString(int n, const QString &partNo)>;

struct ListStreamContent
{
    bool complete = false; // false: the stream broke off or is no list; items is then empty
    QList<PartsListItem> items;
    // The widths of columns 0 to 19; nullopt when the stream holds no items (the widths stay).
    std::optional<std::array<int, 20>> widths;
};

// Reads a list stream. Strings are read leniently (a length beyond the end gives an empty string);
// a missing number or byte ends the read with no items. Items are numbered 1 to n in column "#";
// their information columns come from the lookup.
ListStreamContent readListStream(const QByteArray &bytes, const AddInfoLookup &lookup = {});

} // namespace partscope
