#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace partscope {

// The actions F1 … F12 can be bound to, as the drop-down menu of the tool bar offers them under
// every key: six groups of entries and the no-action entry. An entry's tag names its action and is
// what the settings keep for the key, so the tags are fixed for good.

inline constexpr int kFunctionKeyCount = 12;
// What a key stores when it is bound to nothing; no entry carries it.
inline constexpr int kNoFunctionKeyAction = 200;
// The tag of the no-action entry; choosing it stores kNoFunctionKeyAction.
inline constexpr int kNoActionEntryTag = 333;
// Entry 100 + p switches to language pack p.
inline constexpr int kLanguageEntryTagBase = 100;
// Entry 300 + b clicks quick-start button b (1 … 20).
inline constexpr int kQuickStartEntryTagBase = 300;

// The group tags, in menu order.
enum FunctionKeyGroupTag : int
{
    ProductGroupTag = 0,
    PartsListGroupTag = 10,
    OpenDirectlyGroupTag = 50,
    CopyGroupTag = 80,
    QuickStartGroupTag = 300,
    SettingsGroupTag = 500
};

// A quick-start button that is visible when the menu is built.
struct QuickStartCaption
{
    int button = 0; // 1 … 20
    QString caption;
};

// The texts of the current language the menu is built with, and which entries exist.
struct FunctionKeyCaptions
{
    // Group captions as the window shows them elsewhere; the parts-list and settings groups get
    // ".." appended, like the menus they stand for.
    QString product;      // the product-count label
    QString partsList;    // the parts-list label
    QString openDirectly; // the menu of actions that open a product page directly
    QString copy;         // the copy-back menu
    QString settings;     // the settings dialog's caption
    QString noAction;     // the no-action menu item
    // The captions of the entries taken from the window's own items, by tag: 1 … 3 (product),
    // 11, 13, 15, 16, 22, 23, 24 (parts list), 51 … 56, 96 (open directly), 81 … 93 but 94,
    // 97 … 99 (copy). The quick-add entries (18, 19, 20) are composed from the three captions below.
    QHash<int, QString> entries;
    QString quickAdd;     // the quick-add button's caption
    QString partNo;       // the part-number caption of the quick add
    QString type;         // the type caption of the quick add
    QString basketTarget; // the basket-target group of the settings dialog
    // The two targets' radio captions, each only when the settings dialog shows that radio button.
    std::optional<QString> shopTarget;
    std::optional<QString> configuratorTarget;
    std::vector<QuickStartCaption> quickStart; // the visible buttons in bar order
    QStringList packTitles;                    // by pack index
    bool staffMode = false;
};

struct FunctionKeyEntry
{
    int tag = 0; // 0 on a separator
    QString caption;
    bool separator = false;
};

// One child of a key's menu: a group of entries, or the no-action entry (tag 333, no entries).
struct FunctionKeyGroup
{
    int tag = 0;
    QString caption;
    std::vector<FunctionKeyEntry> entries;
};

// The seven children of every key: product, parts list, open directly, copy, quick start,
// settings, no action.
std::vector<FunctionKeyGroup> functionKeyGroups(const FunctionKeyCaptions &captions);

// Whether a language entry would switch to the pack that is already current; such a key press
// does nothing, since applying a pack again would only rebuild the window.
bool switchesToCurrentLanguage(int tag, int currentPack);

// The twelve keys with the tags the settings keep, over the entries built for them.
class FunctionKeyBindings final
{
public:
    FunctionKeyBindings() : FunctionKeyBindings(std::vector<FunctionKeyGroup>{}) {}
    explicit FunctionKeyBindings(std::vector<FunctionKeyGroup> groups);

    const std::vector<FunctionKeyGroup> &groups() const { return m_groups; }
    // Key 1 … 12 takes a stored tag as it is; a tag no entry carries binds nothing (see actionOf).
    void setStoredTag(int key, int tag);
    int storedTag(int key) const;
    // Whether an entry of the groups carries the tag.
    bool isAction(int tag) const;
    // The entry with that tag and its group; nullopt when none carries it.
    struct Found
    {
        const FunctionKeyGroup *group = nullptr;
        const FunctionKeyEntry *entry = nullptr;
    };
    std::optional<Found> find(int tag) const;
    // "F5" for an unbound key, else the group caption, " > " and the entry caption.
    QString caption(int key) const;

private:
    std::vector<FunctionKeyGroup> m_groups;
    std::array<int, kFunctionKeyCount> m_stored{};
};

// The action a press of key 1 … 12 runs: its stored tag when an entry carries it, else
// kNoFunctionKeyAction. A stored tag outlives its entry (a quick-start button removed, staff mode
// off, a value from an older version) and then means no action.
int actionOf(const FunctionKeyBindings &bindings, int key);

} // namespace partscope
