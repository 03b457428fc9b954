// The settings dialog's options without the dialog: what the controls allow, what closing it
// changes, and every option kept across a restart of the session.
#include "catalogue/resource_source.h"
#include "catalogue/sales_region.h"
#include "extensions/extension_cipher.h"
#include "shell/app_settings.h"
#include "shell/session.h"
#include "shell/settings_choices.h"
#include "shell/settings_store.h"

#include <QTemporaryDir>
#include <QTest>

using namespace partscope;

namespace {

// Builds a started session: create against the given store with the language label, then activate,
// in that order. If either step fails it returns null, so every caller checks the pointer with
// QVERIFY before using it.
std::unique_ptr<Session> startedSession(const ResourceSource &resources, SettingsStore &store)
{
    auto session = std::make_unique<Session>(resources);
    if (!session->create(store, QStringLiteral("ENG")) || !session->activate()) {
        return nullptr;
    }
    return session;
}

// Every option away from its default.
SettingsChoices unusualChoices()
{
    SettingsChoices c;
    c.matchcode = true;
    c.liveIdSearch = false;
    // NAM differs from the EMEA range that a fresh session reports, so a restart shows whether the
    // new range was kept.
    c.productRange = salesRegionCode(SalesRegion::NAM);
    c.overwriteLanguage = true;
    // Pack 4 differs from pack 10 of the test system, so applying these choices visibly switches
    // the language.
    c.overwriteLanguageIndex = 4;
    c.useOls = false;
    c.useCpq = true;
    c.placement = PartsListPlacement::Left;
    c.stayOnTop = true;
    // Both values lie inside what normalisation allows (the "already valid" row returns this
    // struct unchanged), so a round trip can compare whole structs.
    c.maxHistoryItems = 42;
    c.maxPhotoWidth = 510;
    c.browser = 3;
    c.buttonsWithText = true;
    c.showTreePicPopup = false;
    c.otrs = true;
    return c;
}

} // namespace

// Registers the struct with Qt's meta-type system, which QTest::addColumn and QFETCH need in order
// to store it in a data row.
Q_DECLARE_METATYPE(SettingsChoices)

class TestSettingsChoices final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Built once before the first test and shared by the sessions that the tests start.
    void initTestCase() { m_resources = std::make_unique<EmbeddedResources>(); }
    void choicesStayWithinWhatTheControlsAllow_data();
    void choicesStayWithinWhatTheControlsAllow();
    void closingSaysWhatTheWindowsRedo();
    void everyOptionSurvivesARestart();
    void languageOverrideAppliesAtOnceAndItsEndAtTheNextStart();
    void identityNumbersAsTheUserQuotesThem();
    void regionHintsListTheirCountries();

private:
    std::unique_ptr<EmbeddedResources> m_resources;
};

// Each row pairs a set of choices with what normalisedChoices must turn it into, so every clamp or
// fallback rule the dialog's controls enforce gets one case.
void TestSettingsChoices::choicesStayWithinWhatTheControlsAllow_data()
{
    QTest::addColumn<SettingsChoices>("given");
    QTest::addColumn<SettingsChoices>("expected");

    const SettingsChoices base = unusualChoices();
    // Copies the valid base and applies one change, so a row differs from the base in a single
    // field and a failing row points at one rule.
    const auto with = [&base](auto change) {
        SettingsChoices c = base;
        change(c);
        return c;
    };
    QTest::newRow("already valid") << base << base;
    // Photo widths are held to 150 … 750, so 20 rises to 150 and 9999 falls to 750.
    QTest::newRow("photo width below the least") << with([](SettingsChoices &c) { c.maxPhotoWidth = 20; })
                                                 << with([](SettingsChoices &c) { c.maxPhotoWidth = 150; });
    QTest::newRow("photo width beyond the most") << with([](SettingsChoices &c) { c.maxPhotoWidth = 9999; })
                                                 << with([](SettingsChoices &c) { c.maxPhotoWidth = 750; });
    // A width between the allowed steps snaps to one of them: 304 becomes 300.
    QTest::newRow("photo width between steps") << with([](SettingsChoices &c) { c.maxPhotoWidth = 304; })
                                               << with([](SettingsChoices &c) { c.maxPhotoWidth = 300; });
    // History size is held to 0 … 99: −3 becomes 0 and 100 becomes 99.
    QTest::newRow("history below none") << with([](SettingsChoices &c) { c.maxHistoryItems = -3; })
                                        << with([](SettingsChoices &c) { c.maxHistoryItems = 0; });
    QTest::newRow("history beyond two digits") << with([](SettingsChoices &c) { c.maxHistoryItems = 100; })
                                               << with([](SettingsChoices &c) { c.maxHistoryItems = 99; });
    // Browser 5 is outside the known entries and falls back to entry 0.
    QTest::newRow("unknown browser") << with([](SettingsChoices &c) { c.browser = 5; })
                                     << with([](SettingsChoices &c) { c.browser = 0; });
    // Exactly one basket target remains. With both chosen or with neither, useOls is kept or set
    // and useCpq is cleared.
    QTest::newRow("both basket targets") << with([](SettingsChoices &c) { c.useOls = c.useCpq = true; })
                                         << with([](SettingsChoices &c) { c.useOls = true, c.useCpq = false; });
    QTest::newRow("no basket target") << with([](SettingsChoices &c) { c.useOls = c.useCpq = false; })
                                      << with([](SettingsChoices &c) { c.useOls = true, c.useCpq = false; });
    // −1 means no region button is checked, and it falls back to code 2.
    QTest::newRow("no region button") << with([](SettingsChoices &c) { c.productRange = -1; })
                                      << with([](SettingsChoices &c) { c.productRange = 2; });
    // The language pack index is capped at 66, so 67 becomes 66.
    QTest::newRow("pack beyond the last") << with([](SettingsChoices &c) { c.overwriteLanguageIndex = 67; })
                                          << with([](SettingsChoices &c) { c.overwriteLanguageIndex = 66; });
}

void TestSettingsChoices::choicesStayWithinWhatTheControlsAllow()
{
    QFETCH(const SettingsChoices, given);
    QFETCH(const SettingsChoices, expected);
    // Compares whole structs, so every field, including those the row did not touch, must come out
    // equal.
    QCOMPARE(normalisedChoices(given), expected);
}

// settingsChoicesOf reads the dialog's choices from the settings and search state.
// applySettingsChoices writes them back, given the pack now in use, and returns a SettingsChange
// that names what the open windows must redo.
void TestSettingsChoices::closingSaysWhatTheWindowsRedo()
{
    AppSettings settings;
    settings.mainWindow.productRange = 4;
    settings.mainWindow.maxPhotoWidth = 300;
    SearchSettings search;
    const SettingsChoices before = settingsChoicesOf(settings, search);

    // Nothing changed: nothing to redo.
    SettingsChange change = applySettingsChoices(before, 10, settings, search);
    // Applying unchanged choices reports nothing for any window.
    QVERIFY(!change.stayOnTop && !change.buttonsWithText && !change.placement && !change.languagePack);

    SettingsChoices after = before;
    after.stayOnTop = true;
    after.placement = PartsListPlacement::Right;
    after.overwriteLanguage = true;
    after.overwriteLanguageIndex = 10; // the pack in use: nothing to apply
    after.matchcode = true;
    // stayOnTop and placement changed, so they are reported. buttonsWithText kept its value and is
    // not reported.
    change = applySettingsChoices(after, 10, settings, search);
    QVERIFY(change.stayOnTop && change.placement && !change.buttonsWithText);
    QVERIFY(!change.languagePack);
    // The matchcode option goes straight into the search settings rather than into a window
    // change.
    QVERIFY(search.matchcode);
    // Reading the choices back from the updated state gives exactly what was applied.
    QCOMPARE(settingsChoicesOf(settings, search), after);

    after.overwriteLanguageIndex = 38;
    // With the override on and pack 10 in use, index 38 is reported as the pack to load.
    QCOMPARE(applySettingsChoices(after, 10, settings, search).languagePack, std::optional<int>(38));
    // Switched off, the override leaves the language in force.
    after.overwriteLanguage = false;
    // Even though pack 38 is in use, switching the override off asks for no pack, so the running
    // language stays.
    QCOMPARE(applySettingsChoices(after, 38, settings, search).languagePack, std::nullopt);
}

// Applies every option in one session, saves, then opens a second session on the same file and
// expects all choices back. It also checks which options take effect at once and which take effect
// only after a restart.
void TestSettingsChoices::everyOptionSurvivesARestart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Partscope.conf"));
    const SettingsChoices chosen = unusualChoices();
    {
        SettingsStore store(file);
        const std::unique_ptr<Session> session = startedSession(*m_resources, store);
        QVERIFY(session);
        // A fresh store in this session starts on the EMEA range.
        QCOMPARE(session->settingsChoices().productRange, salesRegionCode(SalesRegion::EMEA));
        session->applySettingsChoices(chosen);
        QCOMPARE(session->settingsChoices(), chosen);
        // A new region waits for the next start.
        QCOMPARE(session->workspace().articleRegion(), SalesRegion::EMEA);
        // The language pack changes immediately to the chosen index 4.
        QCOMPARE(session->language().pack, 4);
        // Writes the settings to the file before the store and session go out of scope.
        QVERIFY(session->saveSettings({}));
    }
    SettingsStore store(file);
    const std::unique_ptr<Session> session = startedSession(*m_resources, store);
    QVERIFY(session);
    QCOMPARE(session->settingsChoices(), chosen);
    // After the restart, the range saved in the first session is the one the workspace uses.
    QCOMPARE(session->workspace().articleRegion(), SalesRegion::NAM);
    QVERIFY(session->workspace().searchSettings().matchcode);
    QCOMPARE(session->language().pack, 4);
}

// Turns the language override on (pack 38 applies at once), then off in the same session (pack 38
// stays), and expects the next start to return to the system's pack while keeping 38 as the
// remembered index.
void TestSettingsChoices::languageOverrideAppliesAtOnceAndItsEndAtTheNextStart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Partscope.conf"));
    {
        SettingsStore store(file);
        const std::unique_ptr<Session> session = startedSession(*m_resources, store);
        QVERIFY(session);
        QCOMPARE(session->language().pack, 10); // an English (GB) system
        SettingsChoices c = session->settingsChoices();
        c.overwriteLanguage = true;
        c.overwriteLanguageIndex = 38;
        session->applySettingsChoices(c);
        QCOMPARE(session->language().pack, 38);
        c.overwriteLanguage = false;
        session->applySettingsChoices(c);
        QCOMPARE(session->language().pack, 38);
        QVERIFY(session->saveSettings({}));
    }
    SettingsStore store(file);
    const std::unique_ptr<Session> session = startedSession(*m_resources, store);
    QVERIFY(session);
    QCOMPARE(session->language().pack, 10);
    // The index stays stored even though the override is off, so the dialog can offer it again.
    QCOMPARE(session->settingsChoices().overwriteLanguageIndex, 38);
}

void TestSettingsChoices::identityNumbersAsTheUserQuotesThem()
{
    // The first call has the staff flag off, so the language label is the plain system language.
    const IdentityLabels user =
        identityLabels(QStringLiteral("mueller"), QStringLiteral("KUNDE"), QStringLiteral("DEU"), false);
    // The domain label is "D-" followed by four characters, six in total, and the user label has
    // four characters.
    QVERIFY(user.userDomain.startsWith(QStringLiteral("D-")));
    QCOMPARE(user.userDomain.size(), 6);
    QCOMPARE(user.userId.size(), 4);
    QCOMPARE(user.windowsLanguage, QStringLiteral("DEU"));
    // The numbers are those the extension files are enciphered under.
    QCOMPARE(user.userId.toUShort(), userId(u"mueller"));
    QCOMPARE(user.userDomain.mid(2).toUShort(), userDomainId(u"KUNDE"));

    const IdentityLabels staff =
        identityLabels(QStringLiteral("mueller"), QStringLiteral("VARNOK"), QStringLiteral("DEU"), true);
    QCOMPARE(staff.windowsLanguage, QStringLiteral("DEU-mueller"));
}

// Starts a bare session with default start choices only to reach its language packs, then checks
// the countries that regionCountryCodes derives for three regions.
void TestSettingsChoices::regionHintsListTheirCountries()
{
    const EmbeddedResources &r = *m_resources;
    auto session = std::make_unique<Session>(r);
    QVERIFY(session->create(StartChoices{}));
    const LanguagePacks &packs = session->packs();
    QCOMPARE(regionCountryCodes(salesRegionCode(SalesRegion::DACH), packs),
             (QStringList{QStringLiteral("AT"), QStringLiteral("CH"), QStringLiteral("DE")}));
    QCOMPARE(regionCountryCodes(salesRegionCode(SalesRegion::GCN), packs),
             (QStringList{QStringLiteral("CN"), QStringLiteral("HK"), QStringLiteral("TW")}));
    QCOMPARE(regionCountryCodes(salesRegionCode(SalesRegion::NAM), packs),
             (QStringList{QStringLiteral("CA"), QStringLiteral("US")}));
    const QStringList world = regionCountryCodes(salesRegionCode(SalesRegion::Worldwide), packs);
    // Each country of each listed region must also appear in the worldwide list. The failing
    // country code is printed.
    for (const SalesRegion region : kListedRegions) {
        for (const QString &country : regionCountryCodes(salesRegionCode(region), packs)) {
            QVERIFY2(world.contains(country), qPrintable(country));
        }
    }
}

QTEST_GUILESS_MAIN(TestSettingsChoices)
#include "test_settings_choices.moc"
