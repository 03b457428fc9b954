#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace partscope {

// The system's three-letter language abbreviation as Windows names it ("DEU", "DEA", "ENU", "CHS").
QString windowsLanguageAbbreviation(const QLocale &locale);

struct PackChoice
{
    int pack = 10;
    int regionCode = 4; // default of ProductRange
};
// The pack and region a language abbreviation selects; "EN" with an unlisted third letter keeps pack 10.
PackChoice choosePackForLanguage(const QString &abbreviation);
// The packs whose system languages start in a region (region codes 3 … 10).
QList<int> packsOfRegion(int regionCode);
// At start: the stored override (index, default 6, and the worldwide range) or the system language.
PackChoice chooseStartPack(bool overrideOn, std::optional<int> overrideIndex, const QString &abbreviation);

} // namespace partscope
