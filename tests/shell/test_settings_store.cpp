/*
 * Exercises the settings store against a real INI file in a fresh temporary folder for each test:
 * typed readers and writers, the name table with its numbered families and case-insensitive
 * lookup, defaults derived from a SettingsContext, and whole AppSettings load and save round
 * trips. Many tests seed the file through a plain QSettings (writeRaw), open a SettingsStore on
 * it, and check what loading returns or what a raw QSettings then finds on disk. Saving a whole
 * AppSettings needs markStartupCompleted first. A file that cannot be read or written must stay
 * untouched and produce a single failure notice. The last group reads installation settings from
 * their own file, where values that fail validation keep their defaults.
 */
#include "shell/app_settings.h"
#include "shell/history_settings.h"
#include "shell/installation_settings.h"
#include "shell/settings_keys.h"
#include "shell/settings_store.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <numeric>
#include <utility>

using namespace partscope;

class TestSettingsStore final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls initTestCase before the first test and init and cleanup around each test,
    // wherever they appear in this list, so these first tests also get their own fresh folder.
    void damagedStoreStaysAsItIs();
    void partsListBesideTheMainWindow_data();
    void partsListBesideTheMainWindow();
    void initTestCase();
    void init();
    void cleanup();

    void integerReader_data();
    void integerReader();
    void booleanReader_data();
    void booleanReader();
    void tableNamesAreUniqueAndFound();
    void freshStoreDefaults_data();
    void freshStoreDefaults();
    void contextDefaults();
    void caseInsensitiveNames();
    void savingTheSameValuesLeavesTheFileAlone();
    void typedRoundTrip();
    void accessByRow_data();
    void accessByRow();
    void productRangeMapping_data();
    void productRangeMapping();
    void productRangeWithLanguageOverride();
    void placementReading_data();
    void placementReading();
    void guidCreatedOnce();
    void appSettingsRoundTrip();
    void savedNamesUseTableSpelling();
    void historyKeepsNewestAndClearsStaleSlots();
    void historySkipsEmptySlots();
    void smallerMaximumLeavesNoOldHistory();
    void treeWidthAboveLimitFallsBack();
    void exportFieldOrder_data();
    void exportFieldOrder();
    void linkLanguageIndexes_data();
    void linkLanguageIndexes();
    void saveRefusedBeforeStartupCompleted();
    void unwritableStore();
    void damagedStoreIsNotOverwritten();

    void installationDefaults();
    void installationFromFile();
    void installationRejectsBadValues();
    void campaignIds_data();
    void campaignIds();

private:
    // Lies inside the folder that init recreates, so each test starts without a settings file.
    QString iniPath() const { return m_dir->filePath(QStringLiteral("Partscope.conf")); }
    void writeRaw(const QString &name, const QVariant &value);

    // Held by pointer so that init can create a new folder and cleanup can delete it with
    // everything in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsStore::initTestCase()
{
    // Sends Qt's standard locations to test folders, so nothing a test triggers touches the real
    // user's files.
    QStandardPaths::setTestModeEnabled(true);
}

void TestSettingsStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSettingsStore::cleanup()
{
    m_dir.reset();
}

// Writes a value through plain QSettings, bypassing the store's name table and conversions, so a
// test controls the exact stored text. It syncs at once so that a store opened afterwards reads
// it, and it checks that the write succeeded.
void TestSettingsStore::writeRaw(const QString &name, const QVariant &value)
{
    QSettings raw(iniPath(), QSettings::IniFormat);
    raw.setValue(name, value);
    raw.sync();
    QCOMPARE(raw.status(), QSettings::NoError);
}

// Every failing text must give the default −7, which no valid row produces, so a wrong parse
// cannot pass as the fallback.
void TestSettingsStore::integerReader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("decimal") << QStringLiteral("250") << 250;
    QTest::newRow("negative") << QStringLiteral("-12") << -12;
    // Both hex spellings are accepted, either "$" or "0x" in either letter case: "$1F" and "0x1f"
    // read as 31.
    QTest::newRow("dollar hex") << QStringLiteral("$1F") << 31;
    QTest::newRow("0x hex") << QStringLiteral("0x1f") << 31;
    QTest::newRow("0x1A") << QStringLiteral("0x1A") << 26;
    QTest::newRow("int max") << QStringLiteral("2147483647") << 2147483647;
    QTest::newRow("garbage") << QStringLiteral("yes") << -7;
    // The whole text must be a number. A trailing unit, a leading blank or a bare prefix reads as
    // the default.
    QTest::newRow("trailing text") << QStringLiteral("12px") << -7;
    QTest::newRow("blank inside") << QStringLiteral(" 12") << -7;
    QTest::newRow("empty") << QString() << -7;
    QTest::newRow("prefix only") << QStringLiteral("0x") << -7;
    // Overflow reads as the default instead of wrapping. "$FFFFFFFF" fits 32 bits unsigned but not
    // a signed int.
    QTest::newRow("beyond int") << QStringLiteral("2147483648") << -7;
    QTest::newRow("beyond 64 bits") << QStringLiteral("99999999999999999999") << -7;
    QTest::newRow("hex beyond int") << QStringLiteral("$FFFFFFFF") << -7;
}

void TestSettingsStore::integerReader()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    writeRaw(QStringLiteral("ZoomFactor"), text);
    const SettingsStore store(iniPath());
    QCOMPARE(store.readInteger(QStringLiteral("ZoomFactor"), -7), expected);
}

// Numeric text is read as a number, and any non-zero value is true. Words such as "yes" or "true"
// are not numbers, so the row's default comes back.
void TestSettingsStore::booleanReader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");

    QTest::newRow("0") << QStringLiteral("0") << true << false;
    QTest::newRow("1") << QStringLiteral("1") << false << true;
    QTest::newRow("5 is true") << QStringLiteral("5") << false << true;
    QTest::newRow("hex non-zero") << QStringLiteral("0x10") << false << true;
    QTest::newRow("yes gives default") << QStringLiteral("yes") << true << true;
    QTest::newRow("true gives default") << QStringLiteral("true") << false << false;
}

void TestSettingsStore::booleanReader()
{
    QFETCH(QString, text);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    writeRaw(QStringLiteral("Matchcode"), text);
    const SettingsStore store(iniPath());
    QCOMPARE(store.readBool(QStringLiteral("Matchcode"), defaultValue), expected);
}

// Walks the whole key table. Every name a key can produce must be unique ignoring case and must be
// found again by findSetting from its lowercase form, with the table's spelling returned.
void TestSettingsStore::tableNamesAreUniqueAndFound()
{
    QSet<QString> seen;
    for (const SettingKey &key : settingKeys()) {
        // Looking a key up by its id must return this very table entry, checked by address.
        QVERIFY(&settingKey(key.id) == &key);
        // A key without a family uses −1 for both bounds, so the loop below runs once with n = −1.
        const int first = key.isFamily() ? key.first : -1;
        const int last = key.isFamily() ? key.last : -1;
        for (int n = first; n <= last; ++n) {
            const QString name = key.name(n);
            // Case folding makes the uniqueness check case-insensitive, matching the store's
            // lookup.
            QVERIFY2(!seen.contains(name.toCaseFolded()), qPrintable(name));
            seen.insert(name.toCaseFolded());
            const SettingMatch match = findSetting(name.toLower());
            QVERIFY2(match.key == &key, qPrintable(name));
            QCOMPARE(match.name, name);
        }
    }
    // Names outside a family's range, or in an unused form, must not match: column position 15,
    // history slot 99 (the last slot is 98), a zero-padded "05" and CB9009.
    QVERIFY(!findSetting(QStringLiteral("ColPos15")).isValid());
    QVERIFY(!findSetting(QStringLiteral("HistPARTNO_99")).isValid());
    QVERIFY(!findSetting(QStringLiteral("ColWidth05")).isValid());
    QVERIFY(!findSetting(QStringLiteral("CB9009")).isValid());
}

// Each row gives a setting's default on an empty store. The type of the expected value decides
// which reader the test calls.
void TestSettingsStore::freshStoreDefaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("WindowWidth") << QStringLiteral("WindowWidth") << QVariant(720);
    QTest::newRow("TreeWidth") << QStringLiteral("TreeWidth") << QVariant(250);
    QTest::newRow("ColWidth1") << QStringLiteral("ColWidth1") << QVariant(175);
    QTest::newRow("ColWidth4") << QStringLiteral("ColWidth4") << QVariant(30);
    QTest::newRow("ColPos7") << QStringLiteral("ColPos7") << QVariant(7);
    QTest::newRow("LastPartNo") << QStringLiteral("LastPartNo") << QVariant(QStringLiteral("8100554"));
    QTest::newRow("HistPARTNO_3") << QStringLiteral("HistPARTNO_3") << QVariant(QStringLiteral("X"));
    QTest::newRow("HistID1_3") << QStringLiteral("HistID1_3") << QVariant(QString());
    QTest::newRow("LiveIDSearch") << QStringLiteral("LiveIDSearch") << QVariant(true);
    QTest::newRow("CB9004") << QStringLiteral("CB9004") << QVariant(true);
    QTest::newRow("F7L") << QStringLiteral("F7L") << QVariant(200);
    QTest::newRow("PL_INTEGRATED") << QStringLiteral("PL_INTEGRATED") << QVariant(true);
    QTest::newRow("PL_NONE") << QStringLiteral("PL_NONE") << QVariant(false);
    QTest::newRow("3ColW20") << QStringLiteral("3ColW20") << QVariant(25);
    QTest::newRow("Exp4") << QStringLiteral("Exp4") << QVariant(true);
    QTest::newRow("Exp5") << QStringLiteral("Exp5") << QVariant(false);
    QTest::newRow("SortExp12") << QStringLiteral("SortExp12") << QVariant(12);
    QTest::newRow("MulitSelect17") << QStringLiteral("MulitSelect17") << QVariant(true);
    QTest::newRow("MulitSelect16") << QStringLiteral("MulitSelect16") << QVariant(false);
    QTest::newRow("AddLinkLanguageItemIndex3") << QStringLiteral("AddLinkLanguageItemIndex3") << QVariant(9);
    QTest::newRow("RET_Search") << QStringLiteral("RET_Search") << QVariant(true);
    QTest::newRow("RET_PDF") << QStringLiteral("RET_PDF") << QVariant(false);
    QTest::newRow("GUID") << QStringLiteral("GUID") << QVariant(QStringLiteral("X"));
    QTest::newRow("3DWindowAlligned") << QStringLiteral("3DWindowAlligned") << QVariant(true);
}

void TestSettingsStore::freshStoreDefaults()
{
    QFETCH(QString, name);
    QFETCH(QVariant, expected);
    const SettingsStore store(iniPath());
    switch (expected.typeId()) {
    case QMetaType::Int:
        QCOMPARE(store.readInteger(name, SettingsContext{}), expected.toInt());
        break;
    case QMetaType::Bool:
        QCOMPARE(store.readBool(name, SettingsContext{}), expected.toBool());
        break;
    default:
        QCOMPARE(store.readString(name, SettingsContext{}), expected.toString());
        break;
    }
}

// Checks defaults that depend on the context: positions next to the main window, captions, and the
// language index that depends on whether the override is on.
void TestSettingsStore::contextDefaults()
{
    SettingsContext context;
    context.mainLeft = 300;
    context.mainTop = 40;
    context.partsListWidth = 500;
    context.frameWidth = 8;
    context.staffMode = true;
    context.detectedLanguageIndex = 17;
    context.partsListCaption = QStringLiteral("Parts List");
    // For a main window at 300, 40 the test expects 400 and 140, which is 100 added to each
    // coordinate.
    QCOMPARE(settingDefault(QStringLiteral("DiagramWindowPositionLeft"), context).toInt(), 400);
    QCOMPARE(settingDefault(QStringLiteral("RevAccWindowPositionTop"), context).toInt(), 140);
    // The clipboard window's default left is the main window's left minus the parts list width
    // minus the frame: 300 − 500 − 8 = −208.
    QCOMPARE(settingDefault(QStringLiteral("ClpBrdLeft"), context).toInt(), 300 - 500 - 8);
    QCOMPARE(settingDefault(QStringLiteral("ClpBrdTop"), context).toInt(), 40);
    QCOMPARE(settingDefault(QStringLiteral("OutdatedProducts"), context).toBool(), true);
    // A numbered parts list is named by the caption followed by its number.
    QCOMPARE(settingDefault(QStringLiteral("PartsList10"), context).toString(), QStringLiteral("Parts List 10"));
    // Without the override, the default index is the detected 17. With the override on, it is 6.
    QCOMPARE(settingDefault(QStringLiteral("OverwriteLanguageIndex"), context).toInt(), 17);
    context.languageOverride = true;
    QCOMPARE(settingDefault(QStringLiteral("OverwriteLanguageIndex"), context).toInt(), 6);
    // The default update-check date is the day-count epoch, which reads back as day 0.
    QCOMPARE(settingDefault(QStringLiteral("LastUpdateChecked")).toDateTime(),
             QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // ExePath has no default, and neither do column widths beyond those that have one, such as
    // number 9 or number 5 asked for by row.
    QVERIFY(!settingDefault(QStringLiteral("ExePath")).isValid());
    QVERIFY(!settingDefault(QStringLiteral("ColWidth9")).isValid());
    QVERIFY(!settingDefault(Setting::ColWidth, context, 5).isValid());

    writeRaw(QStringLiteral("ClpBrdLeft"), QStringLiteral("5"));
    writeRaw(QStringLiteral("ClpBrdWidth"), QStringLiteral("640"));
    const SettingsStore store(iniPath());
    // While the list is integrated, its stored left (5) is ignored and the derived −208 and the
    // main window's top 40 apply. The stored width 640 is still used, and the height falls back to
    // 350.
    const WindowGeometry docked =
        readWindowGeometry(store, SecondaryWindow::PartsList, context, PartsListPlacement::Integrated);
    QCOMPARE(docked, (WindowGeometry{-208, 40, 640, 350}));
    // A free-floating list keeps its stored left.
    const WindowGeometry floating =
        readWindowGeometry(store, SecondaryWindow::PartsList, context, PartsListPlacement::None);
    QCOMPARE(floating.left, 5);
}

// Every close saves the settings; when nothing changed the user's file stays as it is (here: a
// note the user added by hand survives), and a changed value is still written.
void TestSettingsStore::savingTheSameValuesLeavesTheFileAlone()
{
    {
        SettingsStore store(iniPath());
        QVERIFY(store.writeString(QStringLiteral("LastPartNo"), QStringLiteral("8100554")));
        QVERIFY(store.writeBool(QStringLiteral("OutdatedProducts"), true));
        QVERIFY(store.sync());
    }
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::Append));
    // Appends a comment line by hand. It survives only if the next identical save leaves the file
    // unwritten.
    file.write("; kept by hand\n");
    file.close();
    auto fileText = [this] {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        SettingsStore store(iniPath());
        QVERIFY(store.writeString(QStringLiteral("LastPartNo"), QStringLiteral("8100554")));
        QVERIFY(store.writeBool(QStringLiteral("OutdatedProducts"), true));
        QVERIFY(store.sync());
    }
    QVERIFY(fileText().contains("; kept by hand"));
    {
        SettingsStore store(iniPath());
        QVERIFY(store.writeString(QStringLiteral("LastPartNo"), QStringLiteral("570000")));
        QVERIFY(store.sync());
    }
    // The differing value is written, so unchanged values are skipped without blocking real
    // changes.
    QCOMPARE(SettingsStore(iniPath()).readString(QStringLiteral("LastPartNo"), QString()), QStringLiteral("570000"));
}

void TestSettingsStore::caseInsensitiveNames()
{
    {
        SettingsStore store(iniPath());
        // The value is written in a different letter case. The raw check below expects it under
        // the table's spelling, and reads in any case must find it.
        QVERIFY(store.writeBool(QStringLiteral("OutDatedProducts"), true));
        QVERIFY(store.sync());
        QVERIFY(store.readBool(QStringLiteral("OutdatedProducts"), false));
        QVERIFY(store.readBool(QStringLiteral("OUTDATEDPRODUCTS"), false));
    }
    {
        QSettings raw(iniPath(), QSettings::IniFormat);
        QCOMPARE(raw.allKeys(), QStringList{QStringLiteral("OutdatedProducts")});
    }
    // A value stored under another spelling by an older program is found and replaced on writing.
    writeRaw(QStringLiteral("at_partslist"), QStringLiteral("1"));
    {
        SettingsStore store(iniPath());
        QVERIFY(store.readBool(QStringLiteral("AT_PartsList"), false));
        QVERIFY(store.readBool(Setting::AT_PartsList, {}));
        // Writing under any case removes the old lowercase key and stores "0" under the table's
        // spelling.
        QVERIFY(store.writeBool(QStringLiteral("AT_Partslist"), false));
        QVERIFY(store.sync());
    }
    QSettings raw(iniPath(), QSettings::IniFormat);
    QVERIFY(!raw.contains(QStringLiteral("at_partslist")));
    QCOMPARE(raw.value(QStringLiteral("AT_PartsList")).toString(), QStringLiteral("0"));
}

void TestSettingsStore::typedRoundTrip()
{
    // The string holds the comma, semicolon, equals sign and non-ASCII letters that INI syntax
    // treats specially, and the stream holds zero, control and marker bytes. Both must read back
    // exactly.
    const QDateTime when(QDate(2024, 3, 15), QTime(18, 0));
    const QByteArray stream = QByteArray("\x00\x01\xffparts\r\n@ByteArray(", 19);
    {
        SettingsStore store(iniPath());
        QVERIFY(store.writeString(QStringLiteral("LastID1"), QStringLiteral("DSBC-32, ÄÖ;=x")));
        QVERIFY(store.writeInteger(QStringLiteral("ZoomFactor"), -15));
        QVERIFY(store.writeBool(QStringLiteral("Matchcode"), true));
        QVERIFY(store.writeDate(QStringLiteral("LastUpdateChecked"), when));
        QVERIFY(store.writeBinaryStream(QStringLiteral("PartsListStream3"), stream));
        QVERIFY(store.sync());
    }
    const SettingsStore store(iniPath());
    QCOMPARE(store.readString(QStringLiteral("LastID1")), QStringLiteral("DSBC-32, ÄÖ;=x"));
    QCOMPARE(store.readInteger(QStringLiteral("ZoomFactor"), 0), -15);
    QCOMPARE(store.readBool(QStringLiteral("Matchcode"), false), true);
    QCOMPARE(store.readDate(QStringLiteral("LastUpdateChecked"), QDateTime()), when);
    QCOMPARE(store.readBinaryStream(QStringLiteral("PartsListStream3")), stream);
    // A binary family slot that was never written reads as an empty array.
    QCOMPARE(store.readBinaryStream(QStringLiteral("PartsListStream4")), QByteArray());
    // Booleans are stored as the text "0"/"1", dates as the 8-byte day count.
    QSettings raw(iniPath(), QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("Matchcode")).toString(), QStringLiteral("1"));
    QCOMPARE(raw.value(QStringLiteral("LastUpdateChecked")).toByteArray().size(), 8);
    // The day count is the whole days since the epoch plus the fraction of the day: 18:00 is 0.75
    // of a day.
    QCOMPARE(*dayCountFromDateTime(when), 45366.75);
    // For a negative count, the whole part counts days back while the fraction still runs forward:
    // −1.25 is one day before the epoch at 0.25 × 24 = 06:00.
    QCOMPARE(dateTimeFromDayCount(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // A value of the wrong type reads as the default.
    QCOMPARE(store.readDate(QStringLiteral("LastID1"), when.addDays(1)), when.addDays(1));
    QCOMPARE(store.readInteger(QStringLiteral("PartsListStream3"), 4), 4);
}

namespace {

// Reads and writes by row through the accessor of the value's type.
QVariant readByRow(const SettingsStore &store, Setting id, int n, const SettingsContext &context, int typeId)
{
    // Any type not listed, here QByteArray, goes to the binary reader, which takes no context and
    // so has no context-dependent default.
    switch (typeId) {
    case QMetaType::Int:
        return store.readInteger(id, context, n);
    case QMetaType::Bool:
        return store.readBool(id, context, n);
    case QMetaType::QString:
        return store.readString(id, context, n);
    case QMetaType::QDateTime:
        return store.readDate(id, context, n);
    default:
        return store.readBinaryStream(id, n);
    }
}

// Picks the writer from the value's type, so one data row can drive any setting type.
bool writeByRow(SettingsStore &store, Setting id, int n, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
        return store.writeInteger(id, value.toInt(), n);
    case QMetaType::Bool:
        return store.writeBool(id, value.toBool(), n);
    case QMetaType::QString:
        return store.writeString(id, value.toString(), n);
    case QMetaType::QDateTime:
        return store.writeDate(id, value.toDateTime(), n);
    default:
        return store.writeBinaryStream(id, value.toByteArray(), n);
    }
}

} // namespace

// Each row gives a setting with its row index (−1 for a key without a family), the exact key that
// must appear in the file, the default on an empty store and a value to write of the same type.
void TestSettingsStore::accessByRow_data()
{
    QTest::addColumn<Setting>("id");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("written");

    QTest::newRow("single") << Setting::WindowWidth << -1 << QStringLiteral("WindowWidth") << QVariant(720)
                            << QVariant(1024);
    QTest::newRow("per-index default") << Setting::ColWidth << 4 << QStringLiteral("ColWidth4") << QVariant(30)
                                       << QVariant(44);
    // A function key family puts the number between a prefix and a suffix: key 12 is stored as
    // "F12L".
    QTest::newRow("prefix and suffix") << Setting::FunctionKeyTag << 12 << QStringLiteral("F12L") << QVariant(200)
                                       << QVariant(85);
    // This family puts the number in front: list 10 is "10ColW20".
    QTest::newRow("suffix only") << Setting::PartsListColW20 << 10 << QStringLiteral("10ColW20") << QVariant(25)
                                 << QVariant(61);
    // The default name comes from the context's caption plus the number, so with caption "List"
    // list 10 defaults to "List 10".
    QTest::newRow("ruled family") << Setting::PartsListName << 10 << QStringLiteral("PartsList10")
                                  << QVariant(QStringLiteral("List 10")) << QVariant(QStringLiteral("Project"));
    // The last history slot is kMaxHistoryItems − 1, which is stored as "HistPARTNO_98".
    QTest::newRow("last history slot") << Setting::HistPartNo << kMaxHistoryItems - 1 << QStringLiteral("HistPARTNO_98")
                                       << QVariant(QStringLiteral("X")) << QVariant(QStringLiteral("557"));
    QTest::newRow("stored typo") << Setting::WithLineNumbersMulti << -1 << QStringLiteral("WithLineNumbersMulit")
                                 << QVariant(false) << QVariant(true);
    QTest::newRow("boolean family") << Setting::MultiSelect << 17 << QStringLiteral("MulitSelect17") << QVariant(true)
                                    << QVariant(false);
    QTest::newRow("date") << Setting::LastUpdateChecked << -1 << QStringLiteral("LastUpdateChecked")
                          << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
                          << QVariant(QDateTime(QDate(2024, 3, 15), QTime(18, 0)));
    QTest::newRow("binary family") << Setting::PartsListStream << 1 << QStringLiteral("PartsListStream1")
                                   << QVariant(QByteArray()) << QVariant(QByteArray("\x02\x00list", 6));
}

// Checks both sides of one key. Before writing, the store lacks it and the row reader agrees with
// settingDefault. After writing, the file holds exactly one key under the expected spelling and
// the value reads back.
void TestSettingsStore::accessByRow()
{
    QFETCH(Setting, id);
    QFETCH(int, n);
    QFETCH(QString, storedName);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, written);
    SettingsContext context;
    context.partsListCaption = QStringLiteral("List");
    {
        SettingsStore store(iniPath());
        QVERIFY(!store.contains(id, n));
        QCOMPARE(readByRow(store, id, n, context, written.typeId()), defaultValue);
        QCOMPARE(settingDefault(id, context, n), defaultValue);
        QVERIFY(writeByRow(store, id, n, written));
        QVERIFY(store.sync());
    }
    QSettings raw(iniPath(), QSettings::IniFormat);
    // The single key proves that a write adds nothing besides the setting itself.
    QCOMPARE(raw.allKeys(), QStringList{storedName});
    const SettingsStore store(iniPath());
    QVERIFY(store.contains(id, n));
    QCOMPARE(readByRow(store, id, n, context, written.typeId()), written);
}

// With the language's region set to 3: a missing value or 0 gives 3, a stored 1 gives 7, codes 2 …
// 10 stay as they are, out-of-range numbers give 2, and text that is not a number gives the
// language's region.
void TestSettingsStore::productRangeMapping_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: missing
    QTest::addColumn<int>("expected");

    QTest::newRow("missing") << QVariant() << 3;
    QTest::newRow("0") << QVariant(QStringLiteral("0")) << 3;
    QTest::newRow("1 is NAM") << QVariant(QStringLiteral("1")) << 7;
    for (int code = 2; code <= 10; ++code) {
        QTest::addRow("code %d", code) << QVariant(QString::number(code)) << code;
    }
    QTest::newRow("11 is WW") << QVariant(QStringLiteral("11")) << 2;
    QTest::newRow("-3 is WW") << QVariant(QStringLiteral("-3")) << 2;
    QTest::newRow("text is language default") << QVariant(QStringLiteral("EMEA")) << 3;
}

void TestSettingsStore::productRangeMapping()
{
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    if (stored.isValid()) {
        writeRaw(QStringLiteral("ProductRange"), stored);
    }
    SettingsStore store(iniPath());
    SettingsContext context;
    context.languageDefaultRegion = 3;
    QCOMPARE(loadAppSettings(store, context).mainWindow.productRange, expected);
}

// The override is stored under "OverwriteLanguage2018_03". With it on, a missing range gives 2
// instead of the language's region 3.
void TestSettingsStore::productRangeWithLanguageOverride()
{
    // With the language override, an unset range is worldwide rather than the language's region.
    writeRaw(QStringLiteral("OverwriteLanguage2018_03"), QStringLiteral("1"));
    SettingsStore store(iniPath());
    SettingsContext context;
    context.languageDefaultRegion = 3;
    const AppSettings s = loadAppSettings(store, context);
    QVERIFY(s.mainWindow.overwriteLanguage);
    QCOMPARE(s.mainWindow.productRange, 2);
}

// Each placement is its own boolean key. The rows show how conflicts resolve: a later item in the
// list wins, and an unset PL_INTEGRATED key counts as checked.
void TestSettingsStore::placementReading_data()
{
    QTest::addColumn<QStringList>("checked");   // stored as "1"
    QTest::addColumn<QStringList>("unchecked"); // stored as "0"
    QTest::addColumn<PartsListPlacement>("expected");

    QTest::newRow("nothing stored") << QStringList() << QStringList() << PartsListPlacement::Integrated;
    QTest::newRow("as saved") << QStringList{QStringLiteral("PL_TOP")} << QStringList{QStringLiteral("PL_INTEGRATED")}
                              << PartsListPlacement::Top;
    QTest::newRow("later item wins") << QStringList{QStringLiteral("PL_LEFT"), QStringLiteral("PL_NONE")}
                                     << QStringList{QStringLiteral("PL_INTEGRATED")} << PartsListPlacement::None;
    QTest::newRow("missing default item wins")
        << QStringList{QStringLiteral("PL_RIGHT")} << QStringList() << PartsListPlacement::Integrated;
    QTest::newRow("none checked") << QStringList()
                                  << QStringList{QStringLiteral("PL_TOP"), QStringLiteral("PL_INTEGRATED")}
                                  << PartsListPlacement::Integrated;
}

// Writes the rows as "1" and "0" directly, then reads only the placement back.
void TestSettingsStore::placementReading()
{
    QFETCH(QStringList, checked);
    QFETCH(QStringList, unchecked);
    QFETCH(PartsListPlacement, expected);
    for (const QString &name : std::as_const(checked)) {
        writeRaw(name, QStringLiteral("1"));
    }
    for (const QString &name : std::as_const(unchecked)) {
        writeRaw(name, QStringLiteral("0"));
    }
    SettingsStore store(iniPath());
    QCOMPARE(loadAppSettings(store, {}).partsLists.placement, expected);
}

// Loading a fresh store creates the identifier and stores it, even though startup was never marked
// complete, so later loads give the same value.
void TestSettingsStore::guidCreatedOnce()
{
    QString first;
    {
        SettingsStore store(iniPath());
        first = loadAppSettings(store, {}).mainWindow.guid;
    }
    static const QRegularExpression eightHex(QStringLiteral("^[0-9A-F]{8}$"));
    QVERIFY2(eightHex.match(first).hasMatch(), qPrintable(first));
    // Below 0x0FFFFFFF means the first of the eight hex digits is 0.
    QVERIFY(first.toUInt(nullptr, 16) < 0x0FFFFFFFu);
    SettingsStore store(iniPath());
    QCOMPARE(store.readString(QStringLiteral("GUID")), first);
    QCOMPARE(loadAppSettings(store, {}).mainWindow.guid, first);
}

void TestSettingsStore::appSettingsRoundTrip()
{
    // Staff mode and both tools are on, so the staff-only and tool-only values are read and
    // written in this round trip.
    SettingsContext context;
    context.staffMode = true;
    context.offlineConfiguratorInstalled = true;
    context.eplanToolInstalled = true;

    AppSettings s;
    {
        SettingsStore store(iniPath());
        s = loadAppSettings(store, context);
    }
    s.mainWindow.topPanelExpanded = true;
    s.exports.path = QStringLiteral("/data/exports");
    s.mainWindow.overwriteLanguage = true;
    s.mainWindow.overwriteLanguageIndex = 38;
    s.mainWindow.productRange = 9;
    s.mainWindow.menuChecks[QStringLiteral("RET_PDF")] = true;
    s.mainWindow.menuChecks[QStringLiteral("ClipboardMonitoring")] = false;
    s.mainWindow.useOfflineConfigurator = false;
    s.mainWindow.outdatedProducts = false;
    s.mainWindow.extensionCategories[8] = false;
    s.mainWindow.eplanTokenCipherText = QStringLiteral("AbC+/=");
    s.history.maxHistoryItems = 5;
    s.partsLists.placement = PartsListPlacement::Left;
    s.exports.multiSelect[24] = true;
    // Swaps two entries, so the order is still a valid permutation but differs from the default
    // order.
    std::swap(s.exports.options.columnOrder[0], s.exports.options.columnOrder[19]);
    s.exports.options.addLinkLanguageIndex[3] = 22;
    s.mainWindow.columnWidths[2] = 95;
    s.mainWindow.extensionColumnWidths[4] = 77;
    s.mainWindow.treeWidth = 333;
    s.mainWindow.panelSubTop = 120;
    s.history.entries = {
        {QStringLiteral("8100554"), QStringLiteral("RMKW"), QString(), QString(), QStringLiteral("09:15")},
        {QStringLiteral("123"), QStringLiteral("ABC⏹DEF"), QStringLiteral("ABC"), QStringLiteral("DEF"),
         QStringLiteral("10:02")}};
    s.mainWindow.windowLeft = -1200;
    s.mainWindow.lastPartNo = QStringLiteral("557");
    s.partsLists.names[0] = QStringLiteral("Project α");
    s.partsLists.streams[9] = QByteArray("\x02\x00stream", 8);
    s.partsLists.column20Widths[9] = 61;
    s.mainWindow.columnPositions[14] = 1;
    s.mainWindow.editCustNo = QStringLiteral("4711 Example Ltd");
    s.mainWindow.functionKeyTags[11] = 85;
    s.mainWindow.preview3DWindow = WindowGeometry{10, 20, 300, 200};
    s.mainWindow.preview3DDocked = false;
    s.mainWindow.cadSystem = 3;
    s.partsLists.window = WindowGeometry{-300, 50, 640, 480};
    s.exports.starMulti = true;
    {
        SettingsStore store(iniPath());
        // Saving is refused until startup is marked complete.
        store.markStartupCompleted();
        QVERIFY(saveAppSettings(store, s, context));
    }
    SettingsStore store(iniPath());
    const AppSettings back = loadAppSettings(store, context);
    QCOMPARE(back.mainWindow.topPanelExpanded, true);
    QCOMPARE(back.exports.path, s.exports.path);
    QCOMPARE(back.mainWindow.guid, s.mainWindow.guid);
    QCOMPARE(back.mainWindow.overwriteLanguageIndex, 38);
    QCOMPARE(back.mainWindow.productRange, 9);
    QCOMPARE(back.mainWindow.menuChecks, s.mainWindow.menuChecks);
    QCOMPARE(back.mainWindow.useOfflineConfigurator, std::optional<bool>(false));
    QCOMPARE(back.mainWindow.outdatedProducts, false);
    QCOMPARE(back.mainWindow.extensionCategories, s.mainWindow.extensionCategories);
    QCOMPARE(back.mainWindow.eplanTokenCipherText, s.mainWindow.eplanTokenCipherText);
    QCOMPARE(back.history.maxHistoryItems, 5);
    PartsListSettings partsLists = s.partsLists;
    // The parts list window's geometry is not part of what loading returns. It is read separately
    // below and compared with what was saved.
    partsLists.window.reset(); // the window reads its geometry itself, at its creation
    QCOMPARE(back.partsLists, partsLists);
    QCOMPARE(readWindowGeometry(store, SecondaryWindow::PartsList, context, PartsListPlacement::None),
             *s.partsLists.window);
    QCOMPARE(back.exports.multiSelect, s.exports.multiSelect);
    QCOMPARE(back.exports.options, s.exports.options);
    QCOMPARE(back.exports, s.exports);
    QCOMPARE(back.mainWindow.columnWidths, s.mainWindow.columnWidths);
    QCOMPARE(back.mainWindow.treeWidth, 333);
    QCOMPARE(back.mainWindow.panelSubTop, 120);
    QCOMPARE(back.history.entries, s.history.entries);
    QCOMPARE(back.history, s.history);
    QCOMPARE(back.mainWindow.windowLeft, -1200);
    QCOMPARE(back.mainWindow.lastPartNo, s.mainWindow.lastPartNo);
    QCOMPARE(back.mainWindow.columnPositions, s.mainWindow.columnPositions);
    QCOMPARE(back.mainWindow.editCustNo, s.mainWindow.editCustNo);
    QCOMPARE(back.mainWindow.functionKeyTags, s.mainWindow.functionKeyTags);
    // Extension column width 4 is stored under "ColWidth9".
    QCOMPARE(store.readInteger(QStringLiteral("ColWidth9"), 0), 77);
    QCOMPARE(store.readInteger(QStringLiteral("CADSystem"), 0), 3);
    // CAD format and diagram geometry were given no value here, and no key is expected for them.
    QVERIFY(!store.contains(QStringLiteral("CADFormat")));
    QVERIFY(!store.contains(QStringLiteral("DiagramWindowWidth")));
    QCOMPARE(readWindowGeometry(store, SecondaryWindow::Preview3D, context), (WindowGeometry{10, 20, 300, 200}));
    // The undocked 3D preview is stored as false under "3DWindowAlligned".
    QCOMPARE(store.readBool(QStringLiteral("3DWindowAlligned"), true), false);
    QVERIFY(!store.readString(QStringLiteral("ExePath")).isEmpty());
    // The left placement is saved as PL_LEFT = 1 and PL_INTEGRATED = 0.
    QVERIFY(store.readBool(QStringLiteral("PL_LEFT"), false));
    QVERIFY(!store.readBool(QStringLiteral("PL_INTEGRATED"), true));

    // Staff-only and tool-only values are neither read nor written without staff mode and tools.
    const AppSettings plain = loadAppSettings(store, {});
    QVERIFY(plain.mainWindow.editCustNo.isEmpty());
    QVERIFY(plain.mainWindow.eplanTokenCipherText.isEmpty());
    QVERIFY(!plain.mainWindow.useOfflineConfigurator.has_value());
}

void TestSettingsStore::savedNamesUseTableSpelling()
{
    {
        SettingsStore store(iniPath());
        AppSettings s = loadAppSettings(store, {});
        s.history.entries = {{QStringLiteral("1"), QStringLiteral("A"), QString(), QString(), QString()}};
        // Gives every optional window and field a value, so the save writes as many distinct keys
        // as it can.
        s.mainWindow.reverseAccessoriesWindow = s.mainWindow.cadWindow = s.mainWindow.preview3DWindow =
            s.mainWindow.diagramWindow = s.partsLists.window = WindowGeometry{1, 2, 3, 4};
        s.mainWindow.preview3DDocked = true;
        s.mainWindow.cadFormat = 1;
        s.mainWindow.eplanTokenCipherText = QStringLiteral("x");
        store.markStartupCompleted();
        QVERIFY(saveAppSettings(store, s, {}));
    }
    QSettings raw(iniPath(), QSettings::IniFormat);
    const QStringList keys = raw.allKeys();
    // More than 250 keys were written. Each key must equal the table's spelling exactly, not
    // merely match it ignoring case.
    QVERIFY(keys.size() > 250);
    for (const QString &key : keys) {
        QCOMPARE(findSetting(key).name, key);
    }
}

void TestSettingsStore::historyKeepsNewestAndClearsStaleSlots()
{
    SettingsContext context;
    AppSettings s;
    {
        SettingsStore store(iniPath());
        s = loadAppSettings(store, context);
        // Fourteen entries against the default limit of ten. The four oldest are dropped and the
        // rest fill slots from the oldest kept: slot 0 holds T4, and the entries run from 1004 to
        // 1013.
        for (int k = 0; k < 14; ++k) {
            s.history.entries.append({QString::number(1000 + k), QStringLiteral("T%1").arg(k), QString(), QString(),
                                      QStringLiteral("12:%1").arg(k)});
        }
        store.markStartupCompleted();
        QVERIFY(saveAppSettings(store, s, context));
    }
    {
        SettingsStore store(iniPath());
        const AppSettings back = loadAppSettings(store, context);
        QCOMPARE(back.history.entries.size(), 10);
        QCOMPARE(back.history.entries.first().partNo, QStringLiteral("1004"));
        QCOMPARE(back.history.entries.last().partNo, QStringLiteral("1013"));
        QCOMPARE(store.readString(QStringLiteral("HistTYPE_0")), QStringLiteral("T4"));
    }
    // The history deleted in the session stays deleted, also when more entries are allowed later.
    {
        SettingsStore store(iniPath());
        s.history.entries.clear();
        store.markStartupCompleted();
        QVERIFY(saveAppSettings(store, s, context));
    }
    // After the history was cleared and saved, raising the limit must not bring back old entries
    // from higher slots, so the save cleared every slot.
    writeRaw(QStringLiteral("MaxHistoryItems"), QStringLiteral("20"));
    SettingsStore store(iniPath());
    QVERIFY(loadAppSettings(store, context).history.entries.isEmpty());
}

void TestSettingsStore::historySkipsEmptySlots()
{
    writeRaw(QStringLiteral("MaxHistoryItems"), QStringLiteral("3"));
    // "X" is the empty-slot marker, the default of HistPARTNO, so slot 0 is skipped.
    writeRaw(QStringLiteral("HistPARTNO_0"), QStringLiteral("X"));
    writeRaw(QStringLiteral("HistPARTNO_1"), QStringLiteral("8100554"));
    writeRaw(QStringLiteral("HistID1_1"), QStringLiteral("RMKW"));
    // With the limit at 3 only slots 0 … 2 are read, so slot 3 is ignored and one entry remains.
    writeRaw(QStringLiteral("HistPARTNO_3"), QStringLiteral("999"));
    SettingsStore store(iniPath());
    const AppSettings s = loadAppSettings(store, {});
    QCOMPARE(s.history.entries.size(), 1);
    QCOMPARE(s.history.entries.first().partNo, QStringLiteral("8100554"));
    QCOMPARE(s.history.entries.first().id1, QStringLiteral("RMKW"));

    AppSettings withGap = s;
    // An appended entry with the empty marker is saved in slot 1 as "X", and no other field is
    // written for that slot.
    withGap.history.entries.append({QStringLiteral("X"), QString(), QString(), QString(), QString()});
    store.markStartupCompleted();
    QVERIFY(saveAppSettings(store, withGap, {}));
    QCOMPARE(store.readString(QStringLiteral("HistPARTNO_1")), QStringLiteral("X"));
    QVERIFY(!store.contains(QStringLiteral("HistTYPE_1")));
}

void TestSettingsStore::smallerMaximumLeavesNoOldHistory()
{
    HistorySettings history;
    history.maxHistoryItems = 10;
    for (int k = 0; k < 10; ++k) {
        history.entries.append({QString::number(1000 + k), QStringLiteral("T%1").arg(k), QString(), QString(),
                                QStringLiteral("12:%1").arg(k)});
    }
    // Calls saveHistorySettings directly, which saves without a startup mark.
    auto save = [this](const HistorySettings &h) {
        SettingsStore store(iniPath());
        QVERIFY(saveHistorySettings(store, h));
        QVERIFY(store.sync());
    };
    save(history);
    history.maxHistoryItems = 3;
    // Saving with a limit of 3 keeps only the last three entries, 1007 to 1009, which is
    // entries.mid(7), and removes the slots above.
    save(history);
    // Ten allowed again later: only the three entries saved last come back.
    writeRaw(QStringLiteral("MaxHistoryItems"), 10);
    const SettingsStore store(iniPath());
    const HistorySettings back = loadHistorySettings(store, {});
    QCOMPARE(back.maxHistoryItems, 10);
    QCOMPARE(back.entries, history.entries.mid(7));
}

void TestSettingsStore::treeWidthAboveLimitFallsBack()
{
    // A tree width over the limit falls back to the default 250. A panel position under the
    // splitter minimum is raised to 64. A history size over the maximum is capped at
    // kMaxHistoryItems.
    writeRaw(QStringLiteral("TreeWidth"), QStringLiteral("1500"));
    writeRaw(QStringLiteral("PanelSubTop"), QStringLiteral("20"));
    writeRaw(QStringLiteral("MaxHistoryItems"), QStringLiteral("100000"));
    SettingsStore store(iniPath());
    SettingsContext context;
    context.splitterMinimum = 64;
    const AppSettings s = loadAppSettings(store, context);
    QCOMPARE(s.mainWindow.treeWidth, 250);
    QCOMPARE(s.mainWindow.panelSubTop, 64);
    QCOMPARE(s.history.maxHistoryItems, kMaxHistoryItems);
}

void TestSettingsStore::exportFieldOrder_data()
{
    // stored: SortExp0 … 19 as written, an empty text for a key not written at all.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("kept");

    // reversed holds 19 down to 0, so reversed[n] = 19 − n. It is a valid permutation that differs
    // from the default.
    QStringList reversed;
    for (int n = 19; n >= 0; --n) {
        reversed.append(QString::number(n));
    }
    QStringList duplicate = reversed;
    // Copying index 4 into index 3 puts 15 in both slots.
    duplicate[3] = duplicate[4];
    QStringList outOfRange = reversed;
    outOfRange[5] = QStringLiteral("20");
    // SortExp7 missing reads as 7, which SortExp12 already holds.
    QStringList missing = reversed;
    // reversed[12] is 7, so the missing SortExp7, which reads as its default 7, duplicates it and
    // the order is rejected.
    missing[7].clear();

    QTest::newRow("permutation kept") << reversed << true;
    QTest::newRow("duplicate") << duplicate << false;
    QTest::newRow("out of range") << outOfRange << false;
    QTest::newRow("missing key") << missing << false;
}

void TestSettingsStore::exportFieldOrder()
{
    QFETCH(QStringList, stored);
    QFETCH(bool, kept);
    for (int n = 0; n < stored.size(); ++n) {
        if (!stored[n].isEmpty()) {
            writeRaw(QStringLiteral("SortExp%1").arg(n), stored[n]);
        }
    }
    const SettingsStore store(iniPath());
    const std::array<int, 20> order = loadExportSettings(store, {}).options.columnOrder;
    std::array<int, 20> expected{};
    if (kept) {
        std::transform(stored.cbegin(), stored.cend(), expected.begin(), [](const QString &t) { return t.toInt(); });
    } else {
        // A rejected order falls back to the identity, 0 … 19.
        std::iota(expected.begin(), expected.end(), 0);
    }
    QCOMPARE(order, expected);
}

// Stored indexes are clamped to 0 … 23: −3 becomes 0 and 24 becomes 23. An absent slot takes its
// own default, 5 for slot 1 and 10 for slot 4.
void TestSettingsStore::linkLanguageIndexes_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("stored"); // empty: not written
    QTest::addColumn<int>("expected");

    QTest::newRow("below the first entry") << 1 << QStringLiteral("-3") << 0;
    QTest::newRow("beyond the last entry") << 2 << QStringLiteral("24") << 23;
    QTest::newRow("last entry") << 3 << QStringLiteral("23") << 23;
    QTest::newRow("inside") << 4 << QStringLiteral("12") << 12;
    QTest::newRow("absent: first default") << 1 << QString() << 5;
    QTest::newRow("absent: last default") << 4 << QString() << 10;
}

void TestSettingsStore::linkLanguageIndexes()
{
    QFETCH(int, slot);
    QFETCH(QString, stored);
    QFETCH(int, expected);
    if (!stored.isEmpty()) {
        writeRaw(QStringLiteral("AddLinkLanguageItemIndex%1").arg(slot), stored);
    }
    const SettingsStore store(iniPath());
    // Slots are numbered from 1 in the key names and from 0 in the array.
    QCOMPARE(loadExportSettings(store, {}).options.addLinkLanguageIndex[static_cast<std::size_t>(slot - 1)], expected);
}

void TestSettingsStore::saveRefusedBeforeStartupCompleted()
{
    writeRaw(QStringLiteral("LastPartNo"), QStringLiteral("557"));
    {
        SettingsStore store(iniPath());
        AppSettings s = loadAppSettings(store, {});
        s.mainWindow.lastPartNo = QStringLiteral("999");
        // Before startup is marked complete the save returns false without a notice and leaves the
        // file as it was, so even TreeWidth, which was never stored, is not written.
        QVERIFY(!saveAppSettings(store, s, {}));
        QVERIFY(store.takeFailureNotice().isEmpty());
    }
    const SettingsStore store(iniPath());
    QCOMPARE(store.readString(QStringLiteral("LastPartNo")), QStringLiteral("557"));
    QVERIFY(!store.contains(QStringLiteral("TreeWidth")));
}

void TestSettingsStore::unwritableStore()
{
    // A path below a regular file can be neither created nor written, whoever runs the test.
    const QString blocker = m_dir->filePath(QStringLiteral("not-a-folder"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    SettingsStore store(blocker + QStringLiteral("/Partscope.conf"));
    QVERIFY(!store.isWritable());
    SettingsContext context;
    context.languageDefaultRegion = 5;
    AppSettings s = loadAppSettings(store, context);
    // Loading from the unwritable path gives the defaults: width 720, the context's region 5, the
    // default part number and a newly made eight-character identifier.
    QCOMPARE(s.mainWindow.windowWidth, 720);
    QCOMPARE(s.mainWindow.productRange, 5);
    QCOMPARE(s.mainWindow.lastPartNo, QStringLiteral("8100554"));
    QCOMPARE(s.mainWindow.guid.size(), 8);

    // The first call returns the notice, and a second call gets nothing, so the user is told once.
    QCOMPARE(store.takeFailureNotice(), QStringLiteral("Settings cannot be saved; changes will not be kept."));
    QVERIFY(store.takeFailureNotice().isEmpty());

    store.markStartupCompleted();
    s.mainWindow.windowWidth = 1000;
    // After the notice every kind of write fails without another notice, and reads keep the
    // default.
    QVERIFY(!saveAppSettings(store, s, context));
    QVERIFY(!store.writeInteger(QStringLiteral("WindowWidth"), 1000));
    QVERIFY(!writeLastUpdateChecked(store, QDateTime::currentDateTime()));
    QCOMPARE(store.readInteger(QStringLiteral("WindowWidth"), context), 720);
    QVERIFY(store.takeFailureNotice().isEmpty());
}

void TestSettingsStore::damagedStoreIsNotOverwritten()
{
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The section header on the last line is not closed, so the whole file is unreadable and the
    // 900 it holds is not used.
    file.write("[General]\nWindowWidth=900\n[broken\n");
    file.close();
    SettingsStore store(iniPath());
    QVERIFY(!store.isReadable());
    QCOMPARE(store.readInteger(QStringLiteral("WindowWidth"), SettingsContext{}), 720);
    // Writes are refused and a notice is queued. The file must still end with the broken line, so
    // nothing rewrote it.
    QVERIFY(!store.writeInteger(QStringLiteral("WindowWidth"), 1));
    QVERIFY(!store.takeFailureNotice().isEmpty());
    QFile again(iniPath());
    QVERIFY(again.open(QIODevice::ReadOnly));
    QVERIFY(again.readAll().endsWith("[broken\n"));
}

void TestSettingsStore::installationDefaults()
{
    // No installation file exists in the folder, so every value is a default.
    const InstallationSettings settings =
        InstallationSettings::fromFile(m_dir->filePath(InstallationSettings::fileName()));
    QVERIFY(!settings.loadedFromFile());
    QCOMPARE(settings.shopBase(10), QStringLiteral("https://shop.varnok.example/"));
    QCOMPARE(settings.mediaBase(10), settings.shopBase(10));
    // The pack kChinaPack gets its own shop base.
    QVERIFY(settings.shopBase(InstallationSettings::kChinaPack) != settings.shopBase(10));
    QCOMPARE(settings.archivePassword(), QStringLiteral("qulmi"));
    QCOMPARE(settings.tokenPassphrase(), QStringLiteral("8ük!5_raz"));
    QVERIFY(settings.apiGatewayKey().isEmpty());
    // Without an API gateway key, online features stay off.
    QVERIFY(!settings.onlineFeaturesEnabled());
    QCOMPARE(settings.requestTimeoutSeconds(), 30);
    QCOMPARE(settings.countryWebSite(QStringLiteral("varnok-de.example")),
             QStringLiteral("https://www.varnok-de.example"));
    QVERIFY(settings.staffCadApplication().endsWith(QStringLiteral("/eap/")));
    const QStringList hosts = {settings.shopBaseGlobal(),
                               settings.shopBaseChina(),
                               settings.supportFileServerBase(),
                               settings.apiGatewayBaseUrl(),
                               settings.toolMarketPortal(),
                               settings.eplanDataPortal(),
                               settings.staffCadApplication(),
                               settings.energySavingServices(10),
                               settings.energySavingServices(InstallationSettings::kChinaPack),
                               settings.maintenancePortal(),
                               settings.staffCustomerPortal(),
                               settings.staffProductLookupPortal(),
                               settings.quickDeliveryPage()};
    // Every default host must use https under the .example domain.
    for (const QString &host : hosts) {
        const QUrl url(host);
        QVERIFY2(url.scheme() == QStringLiteral("https") && url.host().endsWith(QStringLiteral(".example")),
                 qPrintable(host));
    }
}

void TestSettingsStore::installationFromFile()
{
    const QString path = m_dir->filePath(InstallationSettings::fileName());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file uses a lowercase name, a quoted value containing ";" and ",", "$3C" hex for 60,
    // "0x1234", a lowercase code page and an empty campaign id. Each is read as the checks below
    // expect.
    file.write("; installation of the test\n"
               "[Hosts]\n"
               "shopbase = https://shop.test.example/\n"
               "ShopBaseChina=https://cn.test.example/\n"
               "CountryWebSite=https://portal.example/%1/\n"
               "[Services]\n"
               "ApiGatewayKey=abcDEF0123456789abcDEF0123456789\n"
               "RequestTimeoutSeconds=$3C\n"
               "[Keys]\n"
               "ArchivePassword=\"se;cret, pw\"\n"
               "StaffBaseKey=0x1234\n"
               "EverybodyBaseKey=65535\n"
               "TokenPassphrase=another#phrase\n"
               "[Staff]\n"
               "SapCodePage=utf-8\n"
               "[CampaignId]\n"
               "10=0123456789abcdef\n"
               "11=\n");
    file.close();
    const InstallationSettings settings = InstallationSettings::fromFile(path);
    QVERIFY(settings.loadedFromFile());
    QVERIFY(settings.rejectedNames().isEmpty());
    QCOMPARE(settings.shopBase(10), QStringLiteral("https://shop.test.example/"));
    // Pack 61 gets the China shop base from the file.
    QCOMPARE(settings.shopBase(61), QStringLiteral("https://cn.test.example/"));
    QCOMPARE(settings.countryWebSite(QStringLiteral("a.example")), QStringLiteral("https://portal.example/a.example/"));
    QVERIFY(settings.onlineFeaturesEnabled());
    QCOMPARE(settings.requestTimeoutSeconds(), 60);
    QCOMPARE(settings.archivePassword(), QStringLiteral("se;cret, pw"));
    QCOMPARE(settings.staffBaseKey(), quint16(0x1234));
    QCOMPARE(settings.everybodyBaseKey(), quint16(65535));
    QCOMPARE(settings.tokenPassphrase(), QStringLiteral("another#phrase"));
    // The code page name is normalised to uppercase.
    QCOMPARE(settings.sapCodePage(), QStringLiteral("UTF-8"));
    QCOMPARE(settings.campaignId(10), QStringLiteral("0123456789abcdef"));
    QCOMPARE(settings.campaignId(11), QString());
    // A value not named in the file keeps its default.
    QCOMPARE(settings.supportFileServerBase(), InstallationSettings().supportFileServerBase());
}

void TestSettingsStore::installationRejectsBadValues()
{
    const QString path = m_dir->filePath(InstallationSettings::fileName());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Each of the eight values here fails validation. Among them are a file URL, a zero timeout,
    // 70000, which does not fit 16 bits, an empty password, an unknown code page and an uppercase
    // campaign id. Each keeps its default, and all eight names are reported.
    file.write("[Hosts]\nShopBase=file:///etc/passwd\nCountryWebSite=https://www.example/\n"
               "[Services]\nApiGatewayKey=abc\\r\\nX-Other: 1\nRequestTimeoutSeconds=0\n"
               "[Keys]\nStaffBaseKey=70000\nArchivePassword=\n"
               "[Staff]\nSapCodePage=EBCDIC\n"
               "[CampaignId]\n3=0123456789ABCDEF\n");
    file.close();
    const InstallationSettings settings = InstallationSettings::fromFile(path);
    const InstallationSettings defaults;
    QCOMPARE(settings.shopBase(10), defaults.shopBase(10));
    QCOMPARE(settings.countryWebSite(QStringLiteral("x.example")),
             defaults.countryWebSite(QStringLiteral("x.example")));
    QVERIFY(settings.apiGatewayKey().isEmpty());
    QCOMPARE(settings.requestTimeoutSeconds(), 30);
    QCOMPARE(settings.staffBaseKey(), defaults.staffBaseKey());
    QCOMPARE(settings.archivePassword(), QStringLiteral("qulmi"));
    QCOMPARE(settings.campaignId(3), defaults.campaignId(3));
    QCOMPARE(settings.sapCodePage(), QStringLiteral("Windows-1252"));
    QCOMPARE(settings.rejectedNames().size(), 8);
}

void TestSettingsStore::campaignIds_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("present");
    QTest::newRow("first") << 0 << true;
    QTest::newRow("English GB") << 10 << true;
    QTest::newRow("last") << 64 << true;
    QTest::newRow("above 64") << 65 << false;
    QTest::newRow("negative") << -1 << false;
}

void TestSettingsStore::campaignIds()
{
    QFETCH(int, index);
    QFETCH(bool, present);
    // The built-in defaults hold a lowercase 16-digit hex id for each index 0 … 64. Any other
    // index gives an empty string.
    const InstallationSettings settings;
    static const QRegularExpression sixteenHex(QStringLiteral("^[0-9a-f]{16}$"));
    const QString id = settings.campaignId(index);
    QCOMPARE(sixteenHex.match(id).hasMatch(), present);
    QCOMPARE(id.isEmpty(), !present);
    // Languages of one market share an identifier.
    QCOMPARE(settings.campaignId(4), settings.campaignId(6));
}

void TestSettingsStore::partsListBesideTheMainWindow_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<std::optional<QPoint>>("at");
    // The main window's frame from (100, 50) to (899, 649); the list's frame 300 × 200.
    QTest::newRow("top") << int(PartsListPlacement::Top) << std::optional(QPoint(100, -150));
    QTest::newRow("bottom") << int(PartsListPlacement::Bottom) << std::optional(QPoint(100, 650));
    QTest::newRow("left") << int(PartsListPlacement::Left) << std::optional(QPoint(-200, 50));
    QTest::newRow("right") << int(PartsListPlacement::Right) << std::optional(QPoint(900, 50));
    // Free and integrated lists are not moved, so the result is empty.
    QTest::newRow("free: stays") << int(PartsListPlacement::None) << std::optional<QPoint>();
    QTest::newRow("inside: stays") << int(PartsListPlacement::Integrated) << std::optional<QPoint>();
}

void TestSettingsStore::partsListBesideTheMainWindow()
{
    QFETCH(int, placement);
    QFETCH(std::optional<QPoint>, at);
    QCOMPARE(partsListBesideMainWindow(PartsListPlacement(placement), QRect(100, 50, 800, 600), QSize(300, 200)), at);
}

// A store of random bytes is not read and not written: loading the settings (which would store a
// new installation identifier) leaves the file byte for byte as it was, and the user is told once.
void TestSettingsStore::damagedStoreStaysAsItIs()
{
    QByteArray junk(4000, '\0');
    // A fixed seed gives the same 4000 bytes on every run, so a failure can be reproduced.
    QRandomGenerator random(20261214);
    for (char &c : junk) {
        c = static_cast<char>(random.bounded(256));
    }
    const QString path = m_dir->filePath(QStringLiteral("damaged.conf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(junk);
    file.close();
    {
        SettingsStore store(path);
        QVERIFY(!store.isReadable());
        const AppSettings settings = loadAppSettings(store, SettingsContext{});
        // Loading still yields an identifier in memory, but the store neither reads from nor
        // writes to the file.
        QVERIFY(!settings.mainWindow.guid.isEmpty());
        // Sync fails and a notice is queued. The file must still match the random bytes exactly.
        QVERIFY(!store.sync());
        QVERIFY(!store.takeFailureNotice().isEmpty());
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), junk);
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
