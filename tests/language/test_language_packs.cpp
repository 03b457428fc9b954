/*
 * Tests how a language pack is chosen, applied and written. Start-pack choice is checked from a
 * system-language abbreviation or an override, and a Qt locale is mapped to its abbreviation.
 * Applying a pack sets its sales, customer and country settings. The remaining slots check every
 * pack's texts: title form, ellipses, right-to-left marking, plural forms, completeness and
 * placeholders. The last slot checks that relabelling a product list after a language change
 * matches a list built fresh. initTestCase loads the catalogue tables once and builds the packs
 * from their programStrings, and every later slot reads these shared objects.
 */
#include "catalogue/catalogue_tables.h"
#include "catalogue/product_list.h"
#include "catalogue/resource_source.h"
#include "extensions/extension_inputs.h"
#include "language/app_texts.h"
#include "language/language_packs.h"
#include "language/pack_sentences.h"
#include "language/sales_organisation.h"
#include "language/system_language.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace partscope;

// QtTest runs initTestCase first, then the other private slots in declaration order. Each _data
// slot feeds rows to the slot of the same name without the suffix, which runs once per row.
class TestLanguagePacks final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void packFromSystemLanguage_data();
    void packFromSystemLanguage();
    void packFromOverride();
    void abbreviationOfLocales_data();
    void abbreviationOfLocales();
    void applyingAPack();
    void countrySalesOrganisations();
    void everyPackIsCompleteAndTranslated();
    void packTitlesNameTheLanguageInItsOwnWords();
    void ellipsesHaveThreeDots();
    void rightToLeftPacksShowEveryTextRightToLeft();
    void pluralForms_data();
    void pluralForms();
    void countsAndNamesInPackSentences();
    void programTextsBeyondThePacks();
    void languageChangeRedesignatesTheList();

private:
    // Declared as resources, then tables, then packs. Members are destroyed in reverse order, so
    // the packs go first and the resources last, the reverse of their construction in
    // initTestCase.
    std::unique_ptr<EmbeddedResources> m_resources;
    std::unique_ptr<CatalogueTables> m_tables;
    std::unique_ptr<LanguagePacks> m_packs;
};

// Both table groups are loaded before LanguagePacks is built from programStrings.
// everyPackIsCompleteAndTranslated then expects those strings to be complete.
void TestLanguagePacks::initTestCase()
{
    m_resources = std::make_unique<EmbeddedResources>();
    m_tables = std::make_unique<CatalogueTables>(*m_resources);
    m_tables->loadCreationGroup();
    m_tables->loadActivationGroup();
    m_packs = std::make_unique<LanguagePacks>(m_tables->programStrings);
}

// Each row gives a three-letter abbreviation, and the pack and region code chooseStartPack must
// return for it without the override flag. The "ENJ" and "XYZ" rows show the fallback: an unlisted
// English variant and an unknown language both get pack 10 and region 4, the same region as the
// Spain, Luxembourg, Portugal and Serbian rows.
void TestLanguagePacks::packFromSystemLanguage_data()
{
    QTest::addColumn<QString>("abbreviation");
    QTest::addColumn<int>("pack");
    QTest::addColumn<int>("region");
    QTest::newRow("German") << QStringLiteral("DEU") << 4 << 3;
    QTest::newRow("German (Austria)") << QStringLiteral("DEA") << 5 << 3;
    QTest::newRow("German (Switzerland)") << QStringLiteral("DES") << 6 << 3;
    QTest::newRow("English (United States)") << QStringLiteral("ENU") << 17 << 7;
    QTest::newRow("English (India)") << QStringLiteral("ENN") << 12 << 6;
    QTest::newRow("English, unlisted third letter") << QStringLiteral("ENJ") << 10 << 4;
    QTest::newRow("Spanish (Mexico)") << QStringLiteral("ESM") << 23 << 9;
    QTest::newRow("Spanish (Spain)") << QStringLiteral("ESN") << 19 << 4;
    QTest::newRow("French (Switzerland)") << QStringLiteral("FRS") << 31 << 3;
    QTest::newRow("French (Luxembourg)") << QStringLiteral("FRL") << 29 << 4;
    QTest::newRow("Japanese") << QStringLiteral("JPN") << 38 << 8;
    QTest::newRow("Portuguese (Brazil)") << QStringLiteral("PTB") << 48 << 9;
    QTest::newRow("Portuguese (Portugal)") << QStringLiteral("PTG") << 49 << 4;
    QTest::newRow("Serbian, Macedonia") << QStringLiteral("SRQ") << 42 << 4;
    QTest::newRow("Serbian, Latin") << QStringLiteral("SRM") << 56 << 4;
    QTest::newRow("Chinese (Taiwan)") << QStringLiteral("CHT") << 62 << 5;
    QTest::newRow("Chinese (Hong Kong)") << QStringLiteral("ZHH") << 63 << 5;
    QTest::newRow("Indonesian") << QStringLiteral("IND") << 36 << 10;
    QTest::newRow("Malay") << QStringLiteral("MSL") << 13 << 10;
    QTest::newRow("unknown language") << QStringLiteral("XYZ") << 10 << 4;
}

// With the first argument false and no pack given, only the abbreviation decides the pack and
// region.
void TestLanguagePacks::packFromSystemLanguage()
{
    QFETCH(QString, abbreviation);
    QFETCH(int, pack);
    QFETCH(int, region);
    const PackChoice choice = chooseStartPack(false, std::nullopt, abbreviation);
    QCOMPARE(choice.pack, pack);
    QCOMPARE(choice.regionCode, region);
}

// With the flag set and no pack given, the abbreviation is ignored. "ENU" gives pack 17 and region
// 7 in the data rows, but here it gives pack 6 and region 2, which maps to Worldwide. A given
// pack, 38, wins over "DEU". Region code 0 maps to an empty optional, and DACH maps back to code
// 3.
void TestLanguagePacks::packFromOverride()
{
    PackChoice choice = chooseStartPack(true, std::nullopt, QStringLiteral("ENU"));
    QCOMPARE(choice.pack, 6); // "DE – Deutsch CH"
    QCOMPARE(choice.regionCode, 2);
    QCOMPARE(salesRegionFromCode(choice.regionCode), SalesRegion::Worldwide);
    choice = chooseStartPack(true, 38, QStringLiteral("DEU"));
    QCOMPARE(choice.pack, 38);
    QCOMPARE(salesRegionFromCode(10), SalesRegion::SEA);
    QVERIFY(!salesRegionFromCode(0).has_value());
    QCOMPARE(salesRegionCode(SalesRegion::DACH), 3);
}

// Maps Qt locales to the abbreviation the pack choice reads, including a script-qualified locale
// such as sr_Latn_BA. en_DK gets the generic "EN_" rather than a country-specific code.
void TestLanguagePacks::abbreviationOfLocales_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("abbreviation");
    QTest::newRow("de_AT") << QStringLiteral("de_AT") << QStringLiteral("DEA");
    QTest::newRow("de_DE") << QStringLiteral("de_DE") << QStringLiteral("DEU");
    QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("ENU");
    QTest::newRow("en_GB") << QStringLiteral("en_GB") << QStringLiteral("ENG");
    QTest::newRow("zh_TW") << QStringLiteral("zh_TW") << QStringLiteral("CHT");
    QTest::newRow("sr_Latn_BA") << QStringLiteral("sr_Latn_BA") << QStringLiteral("SRS");
    QTest::newRow("ja_JP") << QStringLiteral("ja_JP") << QStringLiteral("JPN");
    QTest::newRow("en_DK keeps the English default") << QStringLiteral("en_DK") << QStringLiteral("EN_");
}

// Only the "EN_" row also checks the pack: choosePackForLanguage must give pack 10, the same
// fallback as the unknown rows of packFromSystemLanguage.
void TestLanguagePacks::abbreviationOfLocales()
{
    QFETCH(QString, locale);
    QFETCH(QString, abbreviation);
    QCOMPARE(windowsLanguageAbbreviation(QLocale(locale)), abbreviation);
    if (abbreviation == QLatin1String("EN_")) {
        QCOMPARE(choosePackForLanguage(abbreviation).pack, 10);
    }
}

// Pack 4 is the German row of packFromSystemLanguage_data. Its pack-size label must differ from
// "Size of pack", which pack 10 carries. The country site is checked only by its prefix and
// suffix.
void TestLanguagePacks::applyingAPack()
{
    const auto german = applyLanguagePack(*m_packs, 4, false);
    QVERIFY(german);
    QCOMPARE(german->title, QStringLiteral("DE – Deutsch DE"));
    QCOMPARE(german->salesOrganisation, QStringLiteral("0002"));
    QCOMPARE(german->customerNumber, QStringLiteral("0000081403"));
    QCOMPARE(german->productLanguage, 4);
    QCOMPARE(german->nodeLanguage, 3);
    QCOMPARE(german->countryPath, QStringLiteral("de/de"));
    QCOMPARE(german->catalogueArchiveCode, QStringLiteral("DE"));
    QCOMPARE(german->quickDeliveryRegion, 3);
    QVERIFY(german->packSizeLabel != QLatin1String("Size of pack"));
    QVERIFY(german->countrySite.startsWith(QLatin1String("https://www.")));
    QVERIFY(german->countrySite.endsWith(QLatin1String(".example")));

    const auto britain = applyLanguagePack(*m_packs, 10, false);
    QCOMPARE(britain->countryPath, QStringLiteral("gb/en"));
    QCOMPARE(britain->spareLocale, QStringLiteral("en_gb"));
    QCOMPARE(britain->salesOrganisation, QStringLiteral("0080"));
    QCOMPARE(britain->packSizeLabel, QStringLiteral("Size of pack"));
    QVERIFY(!britain->rightToLeft && !britain->chinaShop);

    // The last argument decides whether the customer number is kept. Pack 1 gives an empty number
    // with false and a ten-character one with true.
    QCOMPARE(applyLanguagePack(*m_packs, 1, false)->customerNumber, QString()); // Bulgaria
    QCOMPARE(applyLanguagePack(*m_packs, 1, true)->customerNumber.size(), 10);  // staff keep it
    // Packs 35 and 26 are the two that rightToLeftPacksShowEveryTextRightToLeft examines, and pack
    // 61 is the only one checked for chinaShop here.
    QVERIFY(applyLanguagePack(*m_packs, 35, false)->rightToLeft);
    QVERIFY(applyLanguagePack(*m_packs, 26, false)->rightToLeft);
    QVERIFY(applyLanguagePack(*m_packs, 61, false)->chinaShop);
    // Archive codes are shared between packs. Pack 48, Portuguese (Brazil) in the data rows, gives
    // "PT", and pack 62, Chinese (Taiwan), gives "ZH".
    QCOMPARE(applyLanguagePack(*m_packs, 48, false)->catalogueArchiveCode, QStringLiteral("PT"));
    QCOMPARE(applyLanguagePack(*m_packs, 28, false)->catalogueArchiveCode, QStringLiteral("EN"));
    QCOMPARE(applyLanguagePack(*m_packs, 62, false)->catalogueArchiveCode, QStringLiteral("ZH"));
    // Padding adds leading zeros up to a fixed width. "760" becomes the four-digit "0760", and an
    // empty customer number becomes seven zeros.
    QCOMPARE(padSalesOrganisation(QStringLiteral("760")), QStringLiteral("0760"));
    QCOMPARE(padCustomerNumber(QString()), QStringLiteral("0000000"));
}

// The table is built from the packs and looks up an organisation by two-letter country. Lower-case
// "ch" still finds its organisation, and an unknown country gives an empty string.
void TestLanguagePacks::countrySalesOrganisations()
{
    const CountrySalesOrgTable table(*m_packs);
    QCOMPARE(table.salesOrganisation(QStringLiteral("ES")), QStringLiteral("0130"));
    QCOMPARE(table.salesOrganisation(QStringLiteral("ch")), QStringLiteral("0070")); // first pack of a country
    QCOMPARE(table.salesOrganisation(QStringLiteral("DE")), QStringLiteral("0002"));
    QVERIFY(table.salesOrganisation(QStringLiteral("XX")).isEmpty());
}

// The language box lists every pack as "XX – Name COUNTRY": the name in the language's own words
// and script, never its English name unless the pack is English, and always the en dash.
void TestLanguagePacks::packTitlesNameTheLanguageInItsOwnWords()
{
    // A language code missing from this table must use Latin letters. The keys are the codes
    // AppTexts::languageOfPack returns.
    const QHash<QString, QChar::Script> scripts = {
        {QStringLiteral("bg"), QChar::Script_Cyrillic},      {QStringLiteral("ru"), QChar::Script_Cyrillic},
        {QStringLiteral("uk"), QChar::Script_Cyrillic},      {QStringLiteral("sr-cyrl"), QChar::Script_Cyrillic},
        {QStringLiteral("el"), QChar::Script_Greek},         {QStringLiteral("fa"), QChar::Script_Arabic},
        {QStringLiteral("he"), QChar::Script_Hebrew},        {QStringLiteral("ja"), QChar::Script_Han},
        {QStringLiteral("ko"), QChar::Script_Hangul},        {QStringLiteral("th"), QChar::Script_Thai},
        {QStringLiteral("zh-hans"), QChar::Script_Han},      {QStringLiteral("zh-hant"), QChar::Script_Han},
    };
    // Any of these names appearing as a whole word in a non-English pack's name fails the test.
    const QStringList englishNames = {
        QStringLiteral("Bulgarian"), QStringLiteral("Catalan"),   QStringLiteral("Czech"),     QStringLiteral("Danish"),
        QStringLiteral("German"),    QStringLiteral("Spanish"),   QStringLiteral("Estonian"),  QStringLiteral("Finnish"),
        QStringLiteral("French"),    QStringLiteral("Greek"),     QStringLiteral("Croatian"),  QStringLiteral("Hungarian"),
        QStringLiteral("Indonesian"), QStringLiteral("Italian"),  QStringLiteral("Lithuanian"), QStringLiteral("Latvian"),
        QStringLiteral("Serbian"),   QStringLiteral("Dutch"),     QStringLiteral("Norwegian"), QStringLiteral("Polish"),
        QStringLiteral("Portuguese"), QStringLiteral("Romanian"), QStringLiteral("Russian"),   QStringLiteral("Swedish"),
        QStringLiteral("Slovak"),    QStringLiteral("Slovenian"), QStringLiteral("Turkish"),   QStringLiteral("Ukrainian"),
        QStringLiteral("Vietnamese"),
    };
    // The pattern is two capitals, a space, the en dash U+2013 and a space, then a lazily captured
    // name, then a country of two or three capitals with an optional " BiH". For example, "DE –
    // Deutsch DE" captures "Deutsch".
    const QRegularExpression title(QStringLiteral("^[A-Z]{2} \u2013 (.+?) [A-Z]{2,3}( BiH)?$"));
    for (int pack = 0; pack < m_packs->count(); ++pack) {
        const QString text = m_packs->title(pack);
        const QRegularExpressionMatch m = title.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(QStringLiteral("pack %1: \"%2\"").arg(pack).arg(text)));
        const QString name = m.captured(1);
        const QString language = AppTexts::languageOfPack(pack);
        // English packs skip the script and word checks, because their names may use English
        // words.
        if (language == QLatin1String("en")) {
            continue;
        }
        const QChar::Script script = scripts.value(language, QChar::Script_Latin);
        for (const QChar c : name) {
            // Only letters are compared, so spaces, digits and punctuation pass in any script.
            if (c.isLetter() && c.script() != script) {
                QFAIL(qPrintable(QStringLiteral("pack %1: \"%2\" has %3 outside its script").arg(pack).arg(text, c)));
            }
        }
        // The name is split on single spaces, so only whole words can match an English name.
        for (const QString &word : name.split(QLatin1Char(' '))) {
            QVERIFY2(!englishNames.contains(word), qPrintable(QStringLiteral("pack %1: \"%2\"").arg(pack).arg(text)));
        }
    }
}

// "Show..." everywhere: a text that trails off does so with three dots in every pack.
void TestLanguagePacks::ellipsesHaveThreeDots()
{
    // Matches exactly two dots with no dot before or after them. "Show..." and a single "." pass,
    // while "Show.." fails.
    const QRegularExpression twoDots(QStringLiteral("(?<!\\.)\\.\\.(?!\\.)"));
    for (int pack = 0; pack < m_packs->count(); ++pack) {
        // Every index of every pack is checked, from the title at 0 to the last line.
        for (int i = 0; i < m_packs->linesPerPack(); ++i) {
            const QString text = m_packs->line(pack, i);
            QVERIFY2(!twoDots.match(text).hasMatch(), qPrintable(QStringLiteral("pack %1, text %2: \"%3\"").arg(pack).arg(i).arg(text)));
        }
    }
}

// Persian and Hebrew texts that open with a Latin word ("CAD Online", "Partscope will restart")
// still read right to left; other packs and pure Latin texts stay as they are.
void TestLanguagePacks::rightToLeftPacksShowEveryTextRightToLeft()
{
    // A text counts as right-to-left when any of its characters has strong right-to-left or
    // Arabic-letter direction.
    const auto hasRightToLeft = [](const QString &text) {
        return std::any_of(text.cbegin(), text.cend(),
                           [](QChar c) { return c.direction() == QChar::DirR || c.direction() == QChar::DirAL; });
    };
    int marked = 0;
    // isRightToLeft must agree that these two packs are right-to-left, and their titles must
    // contain such characters.
    for (const int pack : {26, 35}) {
        QVERIFY(LanguagePacks::isRightToLeft(pack) && hasRightToLeft(m_packs->title(pack))); // فارسی, עברית
        // Indices 9 to 291 are the same range that everyPackIsCompleteAndTranslated compares
        // against English.
        for (int i = 9; i <= 291; ++i) {
            const QString shown = m_packs->text(pack, static_cast<TextId>(i));
            // QString::isRightToLeft follows the first strong character. A text that opens with a
            // Latin word therefore passes only if it has been marked.
            QVERIFY2(!hasRightToLeft(shown) || shown.isRightToLeft(),
                     qPrintable(QStringLiteral("pack %1, text %2: \"%3\"").arg(pack).arg(i).arg(shown)));
            // A shown text may differ from its stored line only by a leading U+200F, the
            // right-to-left mark. Counting these differences proves that marking takes place.
            if (shown != m_packs->line(pack, i)) {
                QCOMPARE(shown, QChar(0x200F) + m_packs->line(pack, i));
                ++marked;
            }
        }
        QVERIFY(!m_packs->text(pack, TextId::Cad).isEmpty());
    }
    QVERIFY(marked >= 7); // the Persian and Hebrew "CAD Online", "ID1 with link ...", "Partscope will restart", ...
    // The title at index 0 comes back unmarked, even in a right-to-left pack.
    QCOMPARE(m_packs->text(26, TextId::Title), m_packs->line(26, 0)); // the language box shows the title as written
    // In the English pack, text returns every line in the range unchanged.
    for (int i = 9; i <= 291; ++i) {
        QCOMPARE(m_packs->text(LanguagePacks::kEnglishPack, static_cast<TextId>(i)), m_packs->line(LanguagePacks::kEnglishPack, i));
    }
}

// Each row pairs counts with the form index pluralForm must return. For Polish, 2 and 4 give form
// 1, 12 gives form 2, and 22 gives form 1 again, so the last digits decide, not the size alone.
// Japanese always gives 0, and English gives form 0 only for 1.
void TestLanguagePacks::pluralForms_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<int>>("forms");
    QTest::newRow("en") << QStringLiteral("en") << QList<int>{0, 1, 2, 21} << QList<int>{1, 0, 1, 1};
    QTest::newRow("fr") << QStringLiteral("fr") << QList<int>{0, 1, 2} << QList<int>{0, 0, 1};
    QTest::newRow("pl") << QStringLiteral("pl") << QList<int>{1, 2, 4, 5, 12, 22, 25, 101} << QList<int>{0, 1, 1, 2, 2, 1, 2, 2};
    QTest::newRow("ru") << QStringLiteral("ru") << QList<int>{1, 2, 5, 11, 21, 22, 111} << QList<int>{0, 1, 2, 2, 0, 1, 2};
    QTest::newRow("sr-latn") << QStringLiteral("sr-latn") << QList<int>{1, 3, 11} << QList<int>{0, 1, 2};
    QTest::newRow("cs") << QStringLiteral("cs") << QList<int>{1, 3, 5, 22} << QList<int>{0, 1, 2, 2};
    QTest::newRow("sl") << QStringLiteral("sl") << QList<int>{1, 2, 3, 5, 101, 102} << QList<int>{0, 1, 2, 3, 0, 1};
    QTest::newRow("lt") << QStringLiteral("lt") << QList<int>{1, 2, 10, 11, 21} << QList<int>{0, 1, 2, 2, 0};
    QTest::newRow("lv") << QStringLiteral("lv") << QList<int>{0, 1, 2, 11, 21} << QList<int>{0, 1, 2, 0, 1};
    QTest::newRow("ro") << QStringLiteral("ro") << QList<int>{1, 2, 19, 20, 101} << QList<int>{0, 1, 1, 2, 1};
    QTest::newRow("he") << QStringLiteral("he") << QList<int>{1, 2, 3} << QList<int>{0, 1, 2};
    QTest::newRow("ja") << QStringLiteral("ja") << QList<int>{1, 2, 100} << QList<int>{0, 0, 0};
}

// Counts are checked one at a time, and the message names the count that failed.
void TestLanguagePacks::pluralForms()
{
    QFETCH(QString, language);
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, forms);
    for (qsizetype i = 0; i < counts.size(); ++i) {
        QVERIFY2(pluralForm(language, counts[i]) == forms[i], qPrintable(QString::number(counts[i])));
    }
}

// "3 products selected" and "Filter by Type" in every pack: packs whose word order or plurals need
// it place the number or name themselves, the others are joined as stored packs always were.
void TestLanguagePacks::countsAndNamesInPackSentences()
{
    // Returns the first pack whose language matches, or -1 if none does.
    const auto packOf = [this](const QString &language) {
        for (int p = 0; p < m_packs->count(); ++p) {
            if (AppTexts::languageOfPack(p) == language) {
                return p;
            }
        }
        return -1;
    };
    // countedText picks the form by count. For Polish, 3 gives "produkty" and 12 gives
    // "produktów", which are forms 1 and 2 in pluralForms_data.
    const auto counted = [&](const QString &language, int n) {
        return countedText(m_packs->text(packOf(language), TextId::ProductsSelected), n, language);
    };
    QCOMPARE(counted(QStringLiteral("en"), 3), QStringLiteral("3 products selected"));
    QCOMPARE(counted(QStringLiteral("pl"), 3), QStringLiteral("Wybrano 3 produkty"));
    QCOMPARE(counted(QStringLiteral("pl"), 12), QStringLiteral("Wybrano 12 produktów"));
    QCOMPARE(counted(QStringLiteral("ja"), 3), QStringLiteral("3個の製品を選択中"));
    QCOMPARE(counted(QStringLiteral("tr"), 3), QStringLiteral("3 ürün seçildi"));
    // In the Japanese text the name goes before the particle, so the text places the name itself.
    QCOMPARE(namedText(m_packs->text(LanguagePacks::kEnglishPack, TextId::FilterBy), QStringLiteral("Type")),
             QStringLiteral("Filter by Type"));
    QCOMPARE(namedText(m_packs->text(packOf(QStringLiteral("ja")), TextId::FilterBy), QStringLiteral("タイプ")),
             QStringLiteral("タイプでフィルター"));
    // A text with plural forms has one per form of its language, each with the number in it.
    for (int p = 0; p < m_packs->count(); ++p) {
        const QString language = AppTexts::languageOfPack(p);
        // Finds the most forms any count from 2 to 999 needs. English always gives form 1, so it
        // needs 2 forms. Polish reaches form 2 at 5, so it needs 3. Japanese needs 1.
        int formsNeeded = 1;
        for (int n = 2; n < 1000; ++n) { // the panel shows two products or more
            formsNeeded = std::max(formsNeeded, pluralForm(language, n) + 1);
        }
        for (const TextId id : {TextId::ProductsSelected, TextId::FilterBy}) {
            const QString text = m_packs->text(p, id);
            // Texts without %1 are skipped.
            if (!text.contains(QLatin1String("%1"))) {
                continue;
            }
            // Forms are separated by "|". Only ProductsSelected may have several, and then at
            // least formsNeeded of them, each containing exactly one %1.
            const QStringList forms = text.split(QLatin1Char('|'));
            QVERIFY2(id == TextId::ProductsSelected || forms.size() == 1, qPrintable(text));
            QVERIFY2(forms.size() == 1 || forms.size() >= formsNeeded, qPrintable(language + QStringLiteral(": ") + text));
            for (const QString &form : forms) {
                QVERIFY2(form.count(QLatin1String("%1")) == 1, qPrintable(text));
            }
        }
    }
}

void TestLanguagePacks::everyPackIsCompleteAndTranslated()
{
    // Each pack has 293 lines, indices 0 to 292. programStrings holds 67 such packs plus one more
    // string: 67 × 293 + 1 = 19 632.
    QCOMPARE(m_packs->linesPerPack(), 293);
    QCOMPARE(m_tables->programStrings.count(), 67 * 293 + 1);
    // Pack 10 is the reference English text. Packs listed in englishPacks may repeat it freely.
    const int english = 10;
    const QList<int> englishPacks = {0, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 65, 66};
    for (int p = 0; p < m_packs->count(); ++p) {
        // The last index, 292, must hold "XXX" in every pack.
        QCOMPARE(m_packs->line(p, 292), QStringLiteral("XXX"));
        QVERIFY(m_packs->languages(p).has_value());
        if (englishPacks.contains(p)) {
            continue;
        }
        QStringList same;
        for (int i = 9; i <= 291; ++i) {
            if (m_packs->line(p, i) == m_packs->line(english, i)) {
                same.append(m_packs->line(p, i));
            }
        }
        // Of the 283 texts from 9 to 291, at most 12 may equal English. The failure message lists
        // them.
        QVERIFY2(same.size() <= 12, qPrintable(m_packs->title(p) + QStringLiteral(": ") + same.join(u", ")));
    }
    // Country variants share their language's table but name their own country.
    QVERIFY(m_packs->line(5, 202) != m_packs->line(4, 202));
    QCOMPARE(m_packs->line(5, 17), m_packs->line(4, 17));
}

void TestLanguagePacks::programTextsBeyondThePacks()
{
    // Every language has every text, with the placeholders of the English one.
    const auto placeholders = [](const QString &text) {
        QStringList found;
        for (const QString &p : {QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%3")}) {
            if (text.contains(p)) {
                found.append(p);
            }
        }
        return found;
    };
    // missingNames returns the names a language lacks, and any entry fails the test with those
    // names.
    for (const QString &language : AppTexts::languages()) {
        QVERIFY2(AppTexts::missingNames(language).isEmpty(),
                 qPrintable(language + QStringLiteral(" lacks ") + AppTexts::missingNames(language).join(u", ")));
    }
    for (int p = 0; p < m_packs->count(); ++p) {
        // Every pack must carry the English placeholders for each AppText id below Count.
        for (int i = 0; i < static_cast<int>(AppText::Count); ++i) {
            const auto id = static_cast<AppText>(i);
            QCOMPARE(placeholders(AppTexts::text(p, id)), placeholders(AppTexts::text(LanguagePacks::kEnglishPack, id)));
        }
    }
    // Pack 38, Japanese in the data rows, must have its own MenuExpandAll text rather than the
    // English one.
    QCOMPARE(AppTexts::text(38, AppText::MenuExpandAll) == AppTexts::text(10, AppText::MenuExpandAll), false);
    // Unknown packs read English.
    QCOMPARE(AppTexts::text(-1, AppText::LegendTitle), QStringLiteral("Colours in the list and the tree"));
}

// Relabelling an already built list with the German product language and pack-size label must
// give, row by row, the same designations as building the list with those options from the start.
void TestLanguagePacks::languageChangeRedesignatesTheList()
{
    const ExtensionInputs inputs;
    ProductList list;
    list.build(*m_tables, {}, inputs);
    const auto german = applyLanguagePack(*m_packs, 4, false);
    list.redesignate(*m_tables, german->productLanguage, german->packSizeLabel);

    ProductListOptions options;
    options.productLanguage = german->productLanguage;
    options.packSizeLabel = german->packSizeLabel;
    ProductList fresh;
    fresh.build(*m_tables, options, inputs);
    // Rows are compared by position through idAt, so both lists must also keep the same order.
    QCOMPARE(list.rowCount(), fresh.rowCount());
    int withPackSize = 0;
    for (int pos = 0; pos < list.rowCount(); ++pos) {
        const ProductRecord &a = list.record(list.idAt(pos));
        const ProductRecord &b = fresh.record(fresh.idAt(pos));
        QCOMPARE(a.designation, b.designation);
        // At least one row must contain the German pack-size label, so the comparison really
        // covers relabelled designations.
        withPackSize += a.designation.contains(german->packSizeLabel) ? 1 : 0;
    }
    QVERIFY(withPackSize > 0);
}

QTEST_GUILESS_MAIN(TestLanguagePacks)
#include "test_language_packs.moc"
