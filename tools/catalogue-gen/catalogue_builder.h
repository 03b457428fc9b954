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

// Builds every catalogue resource, deterministically, from the source tables.
std::vector<Resource> buildCatalogue(const SourceData &data);

} // namespace catgen
