#pragma once

#include "catalogue_builder.h"

namespace catgen {

// Writes the resource as the program embeds it: CR LF line ends, a final line break,
// the encoding's byte-order mark. Returns an error text, empty on success.
QString writeResource(const QString &dir, const Resource &resource);

} // namespace catgen
