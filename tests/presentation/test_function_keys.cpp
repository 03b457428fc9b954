// The actions F1 … F12 can be bound to: the entries under every key, their tags (which the
// settings keep), the keys' captions and the stored values that bind nothing.
#include "language/language_packs.h"
#include "presentation/function_keys.h"

#include <QTest>

using namespace partscope;

namespace {

// tagsOf writes this value in place of a separator entry's tag, so the expected lists show where
// each separator falls.
constexpr int kSeparator = -1;

// Captions as the window would give them, with every optional entry switched by the arguments.
FunctionKeyCaptions captions(bool staff = false, bool shop = false, bool configurator = false,
                             std::vector<QuickStartCaption> quickStart = {})
{
    // Only the tags in the loop below get an entry caption. The other tags the groups use (18 to
    // 20, 94, 95, the 5xx entries) take captions that functionKeyGroups composes itself, as
    // keyCaptionFollowsTheChoice shows.
    FunctionKeyCaptions c;
    c.product = QStringLiteral("Products");
    c.partsList = QStringLiteral("Parts list");
    c.openDirectly = QStringLiteral("Open");
    c.copy = QStringLiteral("Copy");
    c.settings = QStringLiteral("Settings");
    c.noAction = QStringLiteral("No action");
    for (const int tag : {1,  2,  3,  11, 13, 15, 16, 22, 23, 24, 51, 52, 53, 54, 55, 56, 96,
                          81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 97, 98, 99}) {
        c.entries.insert(tag, QStringLiteral("Entry %1").arg(tag));
    }
    c.quickAdd = QStringLiteral("Quick add");
    c.partNo = QStringLiteral("Part no.");
    c.type = QStringLiteral("Type");
    c.basketTarget = QStringLiteral("Basket");
    // The targets stay empty unless switched on. In entriesOfEveryKey, 512 appears only when shop
    // is true and 513 whenever configurator is true, so an empty target drops its basket entry.
    if (shop) {
        c.shopTarget = QStringLiteral("Online shop");
    }
    if (configurator) {
        c.configuratorTarget = QStringLiteral("Configurator");
    }
    c.quickStart = std::move(quickStart);
    // One title per language pack, so the settings group can end with one language entry per pack,
    // as languageTags expects.
    for (int p = 0; p < LanguagePacks::kPackCount; ++p) {
        c.packTitles.append(QStringLiteral("Pack %1").arg(p));
    }
    // Only the staff row of entriesOfEveryKey expects tag 94 in the copy group, and a customer
    // binding to 94 binds nothing.
    c.staffMode = staff;
    return c;
}

// Flattens a group to its entry tags in order, so one QCOMPARE checks a whole group, separators
// included.
QList<int> tagsOf(const FunctionKeyGroup &group)
{
    QList<int> tags;
    for (const FunctionKeyEntry &entry : group.entries) {
        tags.append(entry.separator ? kSeparator : entry.tag);
    }
    return tags;
}

// Expected language entry tags: kLanguageEntryTagBase plus the pack index, in pack order.
QList<int> languageTags()
{
    QList<int> tags;
    for (int p = 0; p < LanguagePacks::kPackCount; ++p) {
        tags.append(kLanguageEntryTagBase + p);
    }
    return tags;
}

} // namespace

class TestFunctionKeys final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entriesOfEveryKey_data();
    void entriesOfEveryKey();
    void quickStartEntriesOnlyForVisibleButtons();
    void keyCaptionFollowsTheChoice_data();
    void keyCaptionFollowsTheChoice();
    void storedTagsWithoutEntryBindNothing_data();
    void storedTagsWithoutEntryBindNothing();
    void languageKeyForTheCurrentPackDoesNothing_data();
    void languageKeyForTheCurrentPackDoesNothing();
};

void TestFunctionKeys::entriesOfEveryKey_data()
{
    QTest::addColumn<bool>("staff");
    QTest::addColumn<bool>("shop");
    QTest::addColumn<bool>("configurator");
    QTest::addColumn<QList<int>>("copy");
    QTest::addColumn<QList<int>>("settingsHead"); // before the language entries

    // The four browser entries and a separator open the settings group in every row. Basket
    // targets and their own separator follow only when offered.
    const QList<int> browsers{501, 502, 503, 504, kSeparator};
    QTest::newRow("customer, no basket target")
        << false << false << false << QList<int>{81, 82, 83, 99, 84, 85, 97, 98, 86, 87, 88, 89, 90, 91, 92, 93}
        << browsers;
    // Staff mode inserts 94 between 88 and 89 in the copy group. Both targets add 512 and 513
    // before the language entries.
    QTest::newRow("staff, both basket targets")
        << true << true << true << QList<int>{81, 82, 83, 99, 84, 85, 97, 98, 86, 87, 88, 94, 89, 90, 91, 92, 93}
        << browsers + QList<int>{512, 513, kSeparator};
    QTest::newRow("customer, configurator only")
        << false << false << true << QList<int>{81, 82, 83, 99, 84, 85, 97, 98, 86, 87, 88, 89, 90, 91, 92, 93}
        << browsers + QList<int>{513, kSeparator};
}

void TestFunctionKeys::entriesOfEveryKey()
{
    QFETCH(bool, staff);
    QFETCH(bool, shop);
    QFETCH(bool, configurator);
    QFETCH(QList<int>, copy);
    QFETCH(QList<int>, settingsHead);

    const FunctionKeyCaptions input = captions(staff, shop, configurator);
    const std::vector<FunctionKeyGroup> groups = functionKeyGroups(input);
    QList<int> groupTags;
    for (const FunctionKeyGroup &group : groups) {
        groupTags.append(group.tag);
    }
    // Seven groups in a fixed order, the last being the no-action group, which has no entries and
    // only the noAction caption.
    QCOMPARE(groupTags, (QList<int>{0, 10, 50, 80, 300, 500, kNoActionEntryTag}));
    // 95 has no caption in input.entries. Its caption comes from the group code ("Check ID Code"
    // in keyCaptionFollowsTheChoice).
    QCOMPARE(tagsOf(groups[0]), (QList<int>{1, 2, 3, 95}));
    QCOMPARE(tagsOf(groups[1]), (QList<int>{11, 13, 15, 16, 18, 19, 20, 22, 23, 24}));
    QCOMPARE(tagsOf(groups[2]), (QList<int>{51, 52, 53, 54, 55, 56, 96}));
    QCOMPARE(tagsOf(groups[3]), copy);
    // The quick-start group (tag 300) is empty here because captions() is given no quick-start
    // buttons.
    QVERIFY(groups[4].entries.empty());
    QCOMPARE(tagsOf(groups[5]), settingsHead + languageTags());
    QVERIFY(groups[6].entries.empty());
    QCOMPARE(groups[6].caption, input.noAction);

    // Entries named after the window's own items carry those items' captions.
    for (const FunctionKeyGroup &group : groups) {
        for (const FunctionKeyEntry &entry : group.entries) {
            if (input.entries.contains(entry.tag)) {
                QCOMPARE(entry.caption, input.entries.value(entry.tag));
            }
        }
    }
}

void TestFunctionKeys::quickStartEntriesOnlyForVisibleButtons()
{
    // Buttons 2 and 5 become entries 302 and 305, in the order given, with the button texts as
    // captions.
    FunctionKeyBindings bindings(
        functionKeyGroups(captions(false, false, false, {{2, QStringLiteral("Scanner")}, {5, QStringLiteral("ERP")}})));
    const FunctionKeyGroup &quickStart = bindings.groups()[4];
    QCOMPARE(quickStart.tag, int(QuickStartGroupTag));
    QCOMPARE(tagsOf(quickStart), (QList<int>{302, 305}));
    QCOMPARE(quickStart.entries[1].caption, QStringLiteral("ERP"));

    // A bound key's caption is the group caption, " > ", then the entry caption. Tag 303 names
    // button 3, which has no entry, so key 2 stays unbound.
    bindings.setStoredTag(1, 305);
    bindings.setStoredTag(2, 303); // a button that is not shown
    QCOMPARE(actionOf(bindings, 1), 305);
    QCOMPARE(bindings.caption(1), quickStart.caption + QStringLiteral(" > ERP"));
    QCOMPARE(actionOf(bindings, 2), kNoFunctionKeyAction);
}

void TestFunctionKeys::keyCaptionFollowsTheChoice_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("caption");

    // Captions of entries under the parts-list and settings groups are expected with ".." after
    // the group caption. Language tag 104 shows the title of pack 4.
    QTest::newRow("copy entry") << 82 << QStringLiteral("Copy > Entry 82");
    QTest::newRow("open directly entry") << 96 << QStringLiteral("Open > Entry 96");
    QTest::newRow("configuration check") << 95 << QStringLiteral("Products > Check ID Code");
    QTest::newRow("quick add by part number") << 18 << QStringLiteral("Parts list.. > Quick add Part no.");
    QTest::newRow("quick add by type") << 19 << QStringLiteral("Parts list.. > Quick add Type");
    QTest::newRow("quick add by both") << 20 << QStringLiteral("Parts list.. > Quick add Part no. + Type");
    QTest::newRow("browser") << 504 << QStringLiteral("Settings.. > Browser: Edge");
    QTest::newRow("basket target") << 512 << QStringLiteral("Settings.. > Basket: Online shop");
    QTest::newRow("language") << 104 << QStringLiteral("Settings.. > Pack 4");
    QTest::newRow("staff copy") << 94 << QStringLiteral("Copy > IC -> SAP =*");
    // Binding kNoFunctionKeyAction leaves the plain key name as the caption.
    QTest::newRow("no action") << kNoFunctionKeyAction << QStringLiteral("F5");
}

void TestFunctionKeys::keyCaptionFollowsTheChoice()
{
    QFETCH(int, tag);
    QFETCH(QString, caption);

    // Staff mode with both targets, so every tag in the table, 94 and 512 included, has an entry.
    FunctionKeyBindings bindings(functionKeyGroups(captions(true, true, true)));
    // Binding 81 first checks that a later setStoredTag replaces the earlier tag, even when the
    // new one is kNoFunctionKeyAction.
    bindings.setStoredTag(5, 81);
    bindings.setStoredTag(5, tag);
    QCOMPARE(bindings.caption(5), caption);
    // Keys that were never bound keep their "F<n>" caption.
    for (int key = 1; key <= kFunctionKeyCount; ++key) {
        if (key != 5) {
            QCOMPARE(bindings.caption(key), QStringLiteral("F%1").arg(key));
        }
    }
}

void TestFunctionKeys::storedTagsWithoutEntryBindNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("stored");

    // Each stored tag names no entry of the customer groups built below: non-entries (0, -1, group
    // tags, the no-action tag, gaps), or entries that only staff, shown buttons, offered targets
    // or existing packs would add.
    QTest::newRow("zero") << 7 << 0;
    QTest::newRow("negative") << 7 << -1;
    QTest::newRow("group tag") << 7 << int(CopyGroupTag);
    QTest::newRow("quick-start group tag") << 7 << int(QuickStartGroupTag);
    QTest::newRow("no-action entry's own tag") << 7 << kNoActionEntryTag;
    QTest::newRow("gap between entries") << 7 << 12;
    QTest::newRow("staff copy for a customer") << 7 << 94;
    QTest::newRow("hidden quick-start button") << 7 << 301;
    QTest::newRow("basket target not offered") << 7 << 512;
    QTest::newRow("pack beyond the last") << 7 << kLanguageEntryTagBase + LanguagePacks::kPackCount;
    // Keys outside F1 to F12 bind nothing, even with a valid tag.
    QTest::newRow("key 0") << 0 << 81;
    QTest::newRow("key 13") << 13 << 81;
}

void TestFunctionKeys::storedTagsWithoutEntryBindNothing()
{
    QFETCH(int, key);
    QFETCH(int, stored);

    // Default captions: customer mode, no shop or configurator target, no quick-start buttons.
    FunctionKeyBindings bindings(functionKeyGroups(captions()));
    bindings.setStoredTag(key, stored);
    QCOMPARE(actionOf(bindings, key), kNoFunctionKeyAction);
    QCOMPARE(bindings.caption(key), QStringLiteral("F%1").arg(key));
}

void TestFunctionKeys::languageKeyForTheCurrentPackDoesNothing_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("currentPack");
    QTest::addColumn<bool>("nothing");

    // True only when the tag is the language entry of the pack currently in use, at both ends of
    // the pack range too.
    QTest::newRow("the current pack") << kLanguageEntryTagBase + 4 << 4 << true;
    QTest::newRow("first pack, current") << kLanguageEntryTagBase << 0 << true;
    QTest::newRow("last pack, current") << kLanguageEntryTagBase + LanguagePacks::kPackCount - 1
                                        << LanguagePacks::kPackCount - 1 << true;
    QTest::newRow("another pack") << kLanguageEntryTagBase + 4 << int(LanguagePacks::kEnglishPack) << false;
    // Here tag minus kLanguageEntryTagBase equals currentPack, yet the expected result is false:
    // the tag must also lie inside the language range.
    QTest::newRow("not a language entry") << 81 << 81 - kLanguageEntryTagBase << false;
    QTest::newRow("beyond the packs") << kLanguageEntryTagBase + LanguagePacks::kPackCount << LanguagePacks::kPackCount
                                      << false;
}

void TestFunctionKeys::languageKeyForTheCurrentPackDoesNothing()
{
    QFETCH(int, tag);
    QFETCH(int, currentPack);
    QFETCH(bool, nothing);

    QCOMPARE(switchesToCurrentLanguage(tag, currentPack), nothing);
}

QTEST_GUILESS_MAIN(TestFunctionKeys)
#include "test_function_keys.moc"
