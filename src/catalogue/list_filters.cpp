/*
 * Tests product records against the list's filters. WildcardPattern splits a pattern at "*" into
 * segments and prepares bit masks per character for a shift-and search. matches anchors the first
 * and last segments and finds the middle ones greedily. CompiledListFilters turns a ListFilters
 * state into patterns and customer-key sets once, then tests record after record;
 * ListFilters::passes compiles anew for each single record. CustomerKeyMatcher indexes the keys
 * into two sets.
 */
#include "list_filters.h"

#include "catalogue/product_record.h"
#include "extensions/extension_inputs.h"

#include <algorithm>

namespace partscope {

namespace {

constexpr char16_t kAnySequence = u'*';
constexpr char16_t kAnyUnit = u'?';
constexpr qsizetype kBitParallelLimit = 64;

} // namespace

WildcardPattern::WildcardPattern(QStringView pattern) : m_pattern(pattern.toString())
{
    m_hasStar = pattern.contains(QChar(kAnySequence));
    // Splitting keeps empty parts, giving one more segment than there are stars: "*AB*" gives "",
    // "AB" and "". Empty first and last segments anchor nothing.
    for (const QStringView part : pattern.split(QChar(kAnySequence))) {
        Segment segment;
        segment.text = part.toString();
        // Segments longer than 64 characters get no masks; find then compares at each start
        // instead.
        if (segment.text.size() <= kBitParallelLimit) {
            for (qsizetype j = 0; j < segment.text.size(); ++j) {
                const std::uint64_t bit = std::uint64_t{1} << j;
                const char16_t c = segment.text.at(j).unicode();
                if (c == kAnyUnit) {
                    segment.anyMask |= bit;
                } else {
                    // A character that occurs several times gets several bits: in "ABA", A has
                    // 0b101 and B has 0b010.
                    segment.charMasks[c] |= bit;
                }
            }
        }
        m_segments.push_back(std::move(segment));
    }
}

WildcardPattern WildcardPattern::fromFilterText(QStringView filterText)
{
    // "ab" becomes "*AB*", so the filter finds text that contains it; an empty filter text gives
    // "**", which matches everything.
    return WildcardPattern(QString(QChar(kAnySequence) + filterText.toString().toUpper() + QChar(kAnySequence)));
}

bool WildcardPattern::Segment::matchesAt(QStringView in, qsizetype pos) const
{
    // A start outside the text is a non-match rather than an index error.
    if (pos < 0 || pos + text.size() > in.size()) {
        return false;
    }
    for (qsizetype j = 0; j < text.size(); ++j) {
        const QChar p = text.at(j);
        if (p.unicode() != kAnyUnit && p != in.at(pos + j)) {
            return false;
        }
    }
    return true;
}

qsizetype WildcardPattern::Segment::find(QStringView in, qsizetype from, qsizetype to) const
{
    const qsizetype m = text.size();
    if (m == 0) {
        // An empty segment between two adjacent stars matches at from whenever the range is not
        // inverted.
        return from <= to ? from : -1;
    }
    if (m > kBitParallelLimit) {
        // start + m <= to keeps the whole occurrence inside [from, to).
        for (qsizetype start = from; start + m <= to; ++start) {
            if (matchesAt(in, start)) {
                return start;
            }
        }
        return -1;
    }
    // Shift-and: bit j of the state is set when the last j + 1 characters match the segment's
    // first j + 1; one step per text character finds the leftmost occurrence.
    const std::uint64_t found = std::uint64_t{1} << (m - 1);
    std::uint64_t state = 0;
    for (qsizetype i = from; i < to; ++i) {
        const std::uint64_t mask = anyMask | charMasks.value(in.at(i).unicode(), 0);
        // For the segment "AB" in "XAB": X leaves state 0, A gives 0b01, and B gives 0b11 & 0b10 =
        // 0b10. That hits the found bit, so the match starts at 2 - 2 + 1 = 1.
        state = ((state << 1) | 1) & mask;
        if (state & found) {
            return i - m + 1;
        }
    }
    return -1;
}

bool WildcardPattern::matches(QStringView text) const
{
    if (m_segments.empty()) {
        // Splitting always yields a segment, so only a default-constructed pattern gets here, and
        // it matches empty text only.
        return text.isEmpty();
    }
    if (!m_hasStar) {
        const Segment &only = m_segments.front();
        return only.text.size() == text.size() && only.matchesAt(text, 0);
    }
    // Between the anchored first and last segments each middle segment is taken at its leftmost
    // occurrence: an earlier end never leaves less room for the segments after it, so this
    // greedy walk decides the match without backtracking.
    const Segment &first = m_segments.front();
    const Segment &last = m_segments.back();
    // This stops the anchored ends from overlapping: "AB*BA" against "ABA" is refused, although
    // both ends would fit if they could share the middle "B".
    if (first.text.size() + last.text.size() > text.size()) {
        return false;
    }
    if (!first.matchesAt(text, 0) || !last.matchesAt(text, text.size() - last.text.size())) {
        return false;
    }
    qsizetype pos = first.text.size();
    const qsizetype end = text.size() - last.text.size();
    for (std::size_t i = 1; i + 1 < m_segments.size(); ++i) {
        const qsizetype at = m_segments[i].find(text, pos, end);
        if (at < 0) {
            return false;
        }
        pos = at + m_segments[i].text.size();
    }
    return true;
}

CustomerKeyMatcher::CustomerKeyMatcher(const CustomerKeysInput &keys)
{
    for (const CustomerKey &key : keys.keys) {
        // Keys without a type code are indexed by part number, the others by their type code as
        // the list shows it.
        if (key.typeCode.isEmpty()) {
            m_untypedPartNos.insert(key.partNo);
        } else {
            m_keyTypeCodes.insert(key.displayTypeCode());
        }
    }
}

bool CustomerKeyMatcher::matches(const ProductRecord &record) const
{
    return partNoHasUntypedKey(record.partNo) || isKeyTypeCode(record.typeCode);
}

bool ListFilters::anyActive() const
{
    const bool extension = std::any_of(extensions.begin(), extensions.end(),
                                       [](const ExtensionFilter &f) { return f.columnInUse && f.on; });
    const bool productFilter =
        std::any_of(productFilterDown.begin(), productFilterDown.end(), [](bool b) { return b; });
    // Extension filters count only when their column is loaded, the same test the compile step
    // uses.
    return type.on || designation.on || extension || stopwatch || productFilter || customerKeys;
}

bool ListFilters::passes(const ProductRecord &record, const CustomerKeysInput &keys) const
{
    return CompiledListFilters(*this, keys).passes(record);
}

CompiledListFilters::CompiledListFilters(const ListFilters &filters, const CustomerKeysInput &keys)
    : m_anyActive(filters.anyActive()), m_typeOn(filters.type.on), m_designationOn(filters.designation.on),
      m_stopwatch(filters.stopwatch)
{
    if (m_typeOn) {
        m_type = WildcardPattern::fromFilterText(filters.type.text);
    }
    if (m_designationOn) {
        m_designation = WildcardPattern::fromFilterText(filters.designation.text);
    }
    // k is the zero-based extension index and picks the text from record.addInfo.
    for (std::size_t k = 0; k < filters.extensions.size(); ++k) {
        const ListFilters::ExtensionFilter &f = filters.extensions[k];
        if (f.columnInUse && f.on) {
            m_extensions.push_back({k, WildcardPattern::fromFilterText(f.text)});
        }
    }
    for (std::size_t k = 0; k < filters.productFilterDown.size(); ++k) {
        if (filters.productFilterDown[k]) {
            m_productFilters.push_back(k);
        }
    }
    if (filters.customerKeys) {
        m_customerKeys.emplace(keys);
    }
}

bool CompiledListFilters::passes(const ProductRecord &record) const
{
    // The type code is compared as it is; designation and extension texts are upper-cased like
    // the pattern, so those two filters ignore case.
    if (m_typeOn && !m_type.matches(record.typeCode)) {
        return false;
    }
    if (m_designationOn && !m_designation.matches(record.designation.toUpper())) {
        return false;
    }
    for (const ExtensionPattern &e : m_extensions) {
        if (!e.pattern.matches(record.addInfo[e.column].toUpper())) {
            return false;
        }
    }
    // The stopwatch filter keeps only rows whose rangeMark is exactly "A".
    if (m_stopwatch && record.rangeMark != u"A") {
        return false;
    }
    for (const std::size_t k : m_productFilters) {
        if (!record.filterFlags[k]) {
            return false;
        }
    }
    // All filters must pass; the first failing one ends the test.
    return !m_customerKeys || m_customerKeys->matches(record);
}

} // namespace partscope
