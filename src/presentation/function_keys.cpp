/*
 * Builds the menu of actions each function key can be bound to, and maps a key's stored tag back
 * to one of its entries. functionKeyGroups assembles seven groups from captions the window
 * supplies. FunctionKeyBindings keeps those groups together with twelve stored tags, one per key
 * at index key − 1. Every lookup goes through find, which scans groups and entries in menu order
 * and skips separators. actionOf and caption fall back to no action or "F<key>" when no entry
 * carries the stored tag, so a stale tag never resolves to an action.
 */
#include "function_keys.h"

#include "language/language_packs.h"

#include <algorithm>
#include <initializer_list>

namespace partscope {

namespace {

// Every key starts at kNoFunctionKeyAction, which no entry carries, so a fresh set of bindings
// runs nothing until setStoredTag is called.
std::array<int, kFunctionKeyCount> unbound()
{
    std::array<int, kFunctionKeyCount> tags{};
    tags.fill(kNoFunctionKeyAction);
    return tags;
}

// Keys are 1-based: 0, negatives and 13 or more are rejected.
bool validKey(int key)
{
    return key >= 1 && key <= kFunctionKeyCount;
}

FunctionKeyEntry separator()
{
    // Tag 0 is harmless because find never matches a separator.
    return {0, {}, true};
}

// Entries whose captions the window's own menu items and buttons give.
void addTaken(FunctionKeyGroup &group, const FunctionKeyCaptions &captions, std::initializer_list<int> tags)
{
    for (const int tag : tags) {
        // QHash::value yields an empty QString for a missing tag, so the entry is still added,
        // only with an empty caption.
        group.entries.push_back({tag, captions.entries.value(tag), false});
    }
}

} // namespace

std::vector<FunctionKeyGroup> functionKeyGroups(const FunctionKeyCaptions &captions)
{
    std::vector<FunctionKeyGroup> groups;

    FunctionKeyGroup product{ProductGroupTag, captions.product, {}};
    addTaken(product, captions, {1, 2, 3});
    // The configuration check has no menu item of its own whose caption it could take.
    product.entries.push_back({95, QStringLiteral("Check ID Code"), false});
    groups.push_back(std::move(product));

    // With partsList "Parts list", the group caption becomes "Parts list..".
    FunctionKeyGroup partsList{PartsListGroupTag, captions.partsList + QStringLiteral(".."), {}};
    addTaken(partsList, captions, {11, 13, 15, 16});
    // The three quick-add entries share one prefix: with quickAdd "Add", partNo "No." and type
    // "Type", they read "Add No.", "Add Type" and "Add No. + Type".
    const QString quickAdd = captions.quickAdd + QLatin1Char(' ');
    partsList.entries.push_back({18, quickAdd + captions.partNo, false});
    partsList.entries.push_back({19, quickAdd + captions.type, false});
    partsList.entries.push_back({20, quickAdd + captions.partNo + QStringLiteral(" + ") + captions.type, false});
    addTaken(partsList, captions, {22, 23, 24});
    groups.push_back(std::move(partsList));

    FunctionKeyGroup open{OpenDirectlyGroupTag, captions.openDirectly, {}};
    addTaken(open, captions, {51, 52, 53, 54, 55, 56, 96});
    groups.push_back(std::move(open));

    FunctionKeyGroup copy{CopyGroupTag, captions.copy, {}};
    // The order of the tag list is the menu order, so 99 sits between 83 and 84, and 97 and 98 sit
    // between 85 and 86.
    addTaken(copy, captions, {81, 82, 83, 99, 84, 85, 97, 98, 86, 87, 88});
    if (captions.staffMode) {
        // Only staff copy the ID for SAP; its caption is the staff's own shorthand.
        copy.entries.push_back({94, QStringLiteral("IC -> SAP =*"), false});
    }
    addTaken(copy, captions, {89, 90, 91, 92, 93});
    groups.push_back(std::move(copy));

    FunctionKeyGroup quickStart{QuickStartGroupTag, QStringLiteral("Quick Start Buttons"), {}};
    for (const QuickStartCaption &button : captions.quickStart) {
        // Buttons outside 1 … 20 are dropped, so quick-start tags stay within 301 … 320.
        if (button.button >= 1 && button.button <= 20) {
            quickStart.entries.push_back({kQuickStartEntryTagBase + button.button, button.caption, false});
        }
    }
    groups.push_back(std::move(quickStart));

    FunctionKeyGroup settings{SettingsGroupTag, captions.settings + QStringLiteral(".."), {}};
    settings.entries.push_back({501, QStringLiteral("Browser: Firefox"), false});
    settings.entries.push_back({502, QStringLiteral("Browser: Chrome"), false});
    settings.entries.push_back({503, QStringLiteral("Browser: Internet Explorer"), false});
    settings.entries.push_back({504, QStringLiteral("Browser: Edge"), false});
    settings.entries.push_back(separator());
    const QString targetPrefix = captions.basketTarget + QStringLiteral(": ");
    if (captions.shopTarget) {
        settings.entries.push_back({512, targetPrefix + *captions.shopTarget, false});
    }
    if (captions.configuratorTarget) {
        settings.entries.push_back({513, targetPrefix + *captions.configuratorTarget, false});
    }
    // The separator is added only when at least one target entry was, so two separators never
    // follow each other.
    if (captions.shopTarget || captions.configuratorTarget) {
        settings.entries.push_back(separator());
    }
    // Surplus titles are dropped, so every language tag stays inside the range
    // switchesToCurrentLanguage recognises.
    const qsizetype packs = std::min<qsizetype>(captions.packTitles.size(), LanguagePacks::kPackCount);
    for (qsizetype p = 0; p < packs; ++p) {
        settings.entries.push_back({kLanguageEntryTagBase + static_cast<int>(p), captions.packTitles.at(p), false});
    }
    groups.push_back(std::move(settings));

    // This group has no entries, so find never matches 333, and a key storing it resolves to no
    // action.
    groups.push_back({kNoActionEntryTag, captions.noAction, {}});
    return groups;
}

bool switchesToCurrentLanguage(int tag, int currentPack)
{
    // For example, tag 103 with current pack 3 gives true, while tag 350 falls outside the
    // language range and gives false.
    return tag >= kLanguageEntryTagBase && tag < kLanguageEntryTagBase + LanguagePacks::kPackCount &&
           tag - kLanguageEntryTagBase == currentPack;
}

FunctionKeyBindings::FunctionKeyBindings(std::vector<FunctionKeyGroup> groups)
    : m_groups(std::move(groups)), m_stored(unbound())
{
}

void FunctionKeyBindings::setStoredTag(int key, int tag)
{
    if (validKey(key)) {
        m_stored[static_cast<std::size_t>(key - 1)] = tag;
    }
}

int FunctionKeyBindings::storedTag(int key) const
{
    // An invalid key reports no action instead of indexing outside the array.
    return validKey(key) ? m_stored[static_cast<std::size_t>(key - 1)] : kNoFunctionKeyAction;
}

std::optional<FunctionKeyBindings::Found> FunctionKeyBindings::find(int tag) const
{
    for (const FunctionKeyGroup &group : m_groups) {
        for (const FunctionKeyEntry &entry : group.entries) {
            // The first match wins. The returned pointers refer into m_groups and last only as
            // long as this object.
            if (!entry.separator && entry.tag == tag) {
                return Found{&group, &entry};
            }
        }
    }
    return std::nullopt;
}

bool FunctionKeyBindings::isAction(int tag) const
{
    return find(tag).has_value();
}

QString FunctionKeyBindings::caption(int key) const
{
    // The lookup goes through actionOf, so a stale stored tag is also shown as "F<key>".
    const std::optional<Found> found = find(actionOf(*this, key));
    if (!found) {
        return QStringLiteral("F%1").arg(key);
    }
    return found->group->caption + QStringLiteral(" > ") + found->entry->caption;
}

int actionOf(const FunctionKeyBindings &bindings, int key)
{
    const int tag = bindings.storedTag(key);
    // For example, tag 94 stored while staff mode is off has no entry, so the key yields 200.
    return bindings.isAction(tag) ? tag : kNoFunctionKeyAction;
}

} // namespace partscope
