#pragma once

#include <QString>

#include <optional>

namespace partscope {

class LookupList;

// The 67 language packs of PROGRAMSTRINGS: pack p occupies lines p × 293 to p × 293 + 292.
class LanguagePacks final
{
public:
    static constexpr int kPackCount = 67;

    explicit LanguagePacks(const LookupList &programStrings);

    int count() const { return kPackCount; }
    int linesPerPack() const { return m_linesPerPack; }
    bool isValidPack(int pack) const { return pack >= 0 && pack < kPackCount; }

    // Line index of pack p; an empty text outside the pack or the list.
    QString text(int pack, int index) const;
    QString title(int pack) const { return text(pack, 0); }

    struct Languages
    {
        int productLanguage; // L, 1 to 31
        int nodeLanguage;    // M, 1 to 26
    };
    // Line 2 "L,M"; nullopt when it does not hold two integers.
    std::optional<Languages> languages(int pack) const;

private:
    const LookupList &m_lines;
    int m_linesPerPack = 0;
};

} // namespace partscope
