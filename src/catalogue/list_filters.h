#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace partscope {

struct CustomerKeysInput;
struct ProductRecord;

// A "*" / "?" pattern. Matching is linear in the text for segments of up to 64 characters
// (bit-parallel search), so a pathological filter text cannot stall the list while typing.
class WildcardPattern final
{
public:
    WildcardPattern() = default;
    // "*" any sequence, "?" any single UTF-16 unit, every other character must be equal.
    explicit WildcardPattern(QStringView pattern);
    // The list filters' form: the filter text upper-cased and wrapped in "*" on both sides.
    static WildcardPattern fromFilterText(QStringView filterText);

    bool matches(QStringView text) const;
    const QString &pattern() const { return m_pattern; }

private:
    // A run of the pattern between two "*".
    struct Segment
    {
        QString text;
        std::uint64_t anyMask = 0;                // bits of the "?" positions
        QHash<char16_t, std::uint64_t> charMasks; // per character, the positions it occupies
        bool matchesAt(QStringView text, qsizetype pos) const;
        qsizetype find(QStringView text, qsizetype from, qsizetype to) const; // first start in [from, to - size]
    };

    QString m_pattern;
    bool m_hasStar = false;
    std::vector<Segment> m_segments; // m_hasStar: first is anchored at the start, last at the end
};

// Rows shown by the customer-key filter and the customer-key tree node: rows whose part number has
// a key without customer type code, and rows whose type code equals a key's customer type code as
// the list shows it ("type | second").
class CustomerKeyMatcher final
{
public:
    explicit CustomerKeyMatcher(const CustomerKeysInput &keys);
    bool partNoHasUntypedKey(const QString &partNo) const { return m_untypedPartNos.contains(partNo); }
    bool isKeyTypeCode(const QString &typeCode) const { return m_keyTypeCodes.contains(typeCode); }
    // The filter's condition.
    bool matches(const ProductRecord &record) const;

private:
    QSet<QString> m_untypedPartNos;
    QSet<QString> m_keyTypeCodes;
};

class CompiledListFilters;

// The filter state of the product list, mirrored from the filter fields and buttons.
struct ListFilters
{
    struct TextFilter
    {
        bool on = false;
        QString text;
        bool operator==(const TextFilter &) const = default;
    };
    struct ExtensionFilter
    {
        bool columnInUse = false; // extension information column k is loaded
        bool on = false;
        QString text;
        bool operator==(const ExtensionFilter &) const = default;
    };

    TextFilter type;
    TextFilter designation;
    std::array<ExtensionFilter, 9> extensions;
    bool stopwatch = false;                  // only quick-delivery rows
    std::array<bool, 9> productFilterDown{}; // product-filter buttons 1 to 9
    bool customerKeys = false;               // only rows with a customer search key

    bool anyActive() const;
    bool operator==(const ListFilters &) const = default;
    // For a single row; to filter many rows compile once (CompiledListFilters).
    bool passes(const ProductRecord &record, const CustomerKeysInput &keys) const;
};

// The active filters prepared once: patterns built and customer keys indexed.
class CompiledListFilters final
{
public:
    CompiledListFilters(const ListFilters &filters, const CustomerKeysInput &keys);
    bool anyActive() const { return m_anyActive; }
    bool passes(const ProductRecord &record) const;

private:
    struct ExtensionPattern
    {
        std::size_t column = 0;
        WildcardPattern pattern;
    };

    bool m_anyActive = false;
    bool m_typeOn = false;
    WildcardPattern m_type;
    bool m_designationOn = false;
    WildcardPattern m_designation;
    std::vector<ExtensionPattern> m_extensions;
    bool m_stopwatch = false;
    std::vector<std::size_t> m_productFilters;
    std::optional<CustomerKeyMatcher> m_customerKeys; // set when the customer-key filter is on
};

} // namespace partscope
