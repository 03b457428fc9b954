#pragma once

#include "source_data.h"

#include <QStringList>

#include <vector>

namespace catgen {

enum class Encoding
{
    Utf8Bom,
    Utf16LeBom,
    Ascii
};

struct Resource
{
    QString name;
    Encoding encoding = Encoding::Utf8Bom;
    QStringList lines;
};

// Builds every catalogue resource, deterministically, from the source tables; scale 1 gives the
// catalogue's own size, a larger scale that many times the products by the same rules.
std::vector<Resource> buildCatalogue(const SourceData &data, int scale = 1);

} // namespace catgen
