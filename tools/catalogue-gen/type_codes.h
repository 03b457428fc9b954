#pragma once

#include "rng.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace catgen {

struct Variant
{
    QString typeCode;
    QString packingUnit; // "10", or "1;3" with a pack size
    int size = 0;        // index of the size step; products of one size share a picture
};

// What a series' designation and marker fix about its type codes.
struct SeriesTraits
{
    bool gap = false;  // the length position holds four blanks ("F" and "X" products)
    bool inch = false; // inch threads and tubing
    QStringList quals; // the designation's qualifiers: "nc" allows only normally closed functions, ...
};

// Series whose type code can leave the stroke or length open ("F" and "X" products).
bool grammarAllowsGap(const QString &grammar);

// Series whose threads or sizes come in inch as well as metric.
bool grammarHasInch(const QString &grammar);

// Every variant of a series, in catalogue order.
std::vector<Variant> seriesVariants(const QString &grammar, const QString &code, const SeriesTraits &traits, Rng &rng);

} // namespace catgen
