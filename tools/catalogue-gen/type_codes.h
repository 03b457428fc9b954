#pragma once

#include "rng.h"

#include <QString>

#include <vector>

namespace catgen {

struct Variant
{
    QString typeCode;
    QString packingUnit; // "10", or "1;3" with a pack size
    int size = 0;        // index of the size step; products of one size share a picture
};

// Series whose type code can leave the stroke or length open ("F" and "X" products).
bool grammarAllowsGap(const QString &grammar);

// Every variant of a series, in catalogue order. With gap the length position holds four blanks.
std::vector<Variant> seriesVariants(const QString &grammar, const QString &code, bool gap, bool inch, Rng &rng);

} // namespace catgen
