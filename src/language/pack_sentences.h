#pragma once

#include <QString>

namespace partscope {

// Pack texts with a number or a name in them. A stored pack joins the pieces (the number before
// the text, the name after it); a text that carries "%1" places the piece itself, which is what
// languages with another word order need, and may list its plural forms separated by "|" in the
// order of the language's plural rule (pluralForm).

// "3 products selected", or the pack's "Wybrano %1 produkt|Wybrano %1 produkty|Wybrano %1 produktów".
QString countedText(const QString &packText, int count, const QString &language);

// "Filter by Type", or the pack's "%1でフィルター".
QString namedText(const QString &packText, const QString &name);

// Which of a text's plural forms a count takes in a language ("en", "pl", "sr-latn", ...): 0 for
// the first form. Languages whose nouns do not change after a number have one form.
int pluralForm(const QString &language, int count);

} // namespace partscope
