#pragma once

#include "search/online_lookups.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace partscope {

// The product-key lookup is a GET on the maker's web site, not on the gateway: no API key, only
// the program's User-Agent.
inline const QString kProductKeyPath =
    QStringLiteral("spc/de_de/spare-parts-catalogue-backend/v1/partsLegacyXml?item1=");

// The lookup's address for a key; shopBase ends with "/". The key is percent-encoded, so that no
// text typed into the search field can add to the query or cut it short.
QString productKeyUrl(const QString &shopBase, const QString &key);

// The part number and the two input values of the web site's xKBR answer; a node the answer lacks
// reads as empty, an empty part number means an unknown key. nullopt for text that is not XML.
std::optional<ProductKeyAnswer> parseProductKeyAnswer(const QByteArray &body);

} // namespace partscope
