#include "language_packs.h"

#include "catalogue/lookup_list.h"

namespace partscope {

// Keeps only a reference, so programStrings must outlive this object; lines per pack is the count
// divided by 67, rounded down.
LanguagePacks::LanguagePacks(const LookupList &programStrings)
    : m_lines(programStrings), m_linesPerPack(static_cast<int>(programStrings.count() / kPackCount))
{
}

QString LanguagePacks::text(int pack, int index) const
{
    if (!isValidPack(pack) || index < 0 || index >= m_linesPerPack) {
        return {};
    }
    return m_lines.at(static_cast<qsizetype>(pack) * m_linesPerPack + index);
}

std::optional<LanguagePacks::Languages> LanguagePacks::languages(int pack) const
{
    // Splits at the first comma and returns a value only when both sides parse as integers.
    const QString line = text(pack, 2);
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0) {
        return std::nullopt;
    }
    bool okL = false;
    bool okM = false;
    const int l = QStringView(line).left(comma).toInt(&okL);
    const int m = QStringView(line).mid(comma + 1).toInt(&okM);
    if (!okL || !okM) {
        return std::nullopt;
    }
    return Languages{l, m};
}

} // namespace partscope
