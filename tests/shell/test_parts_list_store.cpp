// The parts lists in the settings store: kept across a restart, kept within a second of a change
// when the program is killed, and files that cannot be read leave the list alone.
#include "catalogue/resource_source.h"
#include "partslists/list_stream.h"
#include "shell/session.h"
#include "shell/settings_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace partscope;

namespace {

// Checks that parts lists survive in a settings-store file, and that unreadable list files, basket
// imports and sorting behave as expected. The same binary also runs as a child process. main runs
// runChild when the kChildStore environment variable names a store file, and otherwise runs the
// QTest slots. editKeptWhenTheProgramIsKilled starts that child, waits for its "edited" line and
// then kills it. A fresh session then reads the file to see what reached the store.
constexpr char kChildStore[] = "PARTSCOPE_TEST_CHILD_STORE";

// A session over the store file, started as the window starts it.
std::unique_ptr<Session> startedSession(const ResourceSource &resources, SettingsStore &store)
{
    // create runs first, and activate is skipped if it fails; either failure yields nullptr, which
    // every caller checks with QVERIFY.
    auto session = std::make_unique<Session>(resources);
    if (!session->create(store, QStringLiteral("ENG")) || !session->activate()) {
        return nullptr;
    }
    return session;
}

QStringList partNumbers(const PartsList &list)
{
    // Collects the PartNo cell of each item in list order, so comparisons check both the content
    // and the order.
    QStringList result;
    for (const PartsListItem &item : list.items) {
        result.append(item[PartsListColumn::PartNo]);
    }
    return result;
}

// The child: adds 8100554 to list 3 and renames it, then waits to be killed.
int runChild(const QString &storeFile)
{
    // Index 2 is the third list, which the parent later reads back at partsLists()[2].
    const EmbeddedResources resources;
    SettingsStore store(storeFile);
    const std::unique_ptr<Session> session = startedSession(resources, store);
    // Exit code 3 makes the child stop early, so the parent's check at the Running state fails
    // instead of waiting for a store that never changes.
    if (!session || !session->selectProduct(QStringLiteral("8100554"), true).found) {
        return 3;
    }
    session->addSelectionToPartsList(2);
    session->renamePartsList(2, QStringLiteral("Halle 7"));
    // Flushed at once because stdout is a pipe here; without the flush the parent might never see
    // "edited" before its timeout.
    std::fprintf(stdout, "edited\n");
    std::fflush(stdout);
    // Nothing quits this loop, so the child only ends when the parent kills it.
    return QCoreApplication::exec();
}

} // namespace

class TestPartsListStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Built once and shared by every test's sessions.
    void initTestCase() { m_resources = std::make_unique<EmbeddedResources>(); }
    void keptAcrossARestart();
    void editKeptWhenTheProgramIsKilled();
    void fileThatCannotBeReadLeavesTheList();
    void xkbrBasketIntoTheActiveList();
    void sortTogglesItsDirection();

private:
    std::unique_ptr<EmbeddedResources> m_resources;
};

// The inner block destroys the session and store before the same file is opened again, so the
// second session sees only what reached the file.
void TestPartsListStore::keptAcrossARestart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Partscope.conf"));
    {
        SettingsStore store(file);
        const std::unique_ptr<Session> session = startedSession(*m_resources, store);
        QVERIFY(session);
        QCOMPARE(session->partsLists()[0].name, QStringLiteral("Parts list 1"));
        QVERIFY(session->selectProduct(QStringLiteral("8100554"), true).found);
        session->addSelectionToPartsList(0);
        session->addSelectionToPartsList(0);
        session->setPartsListText(0, 1, PartsListColumn::Remarks, QStringLiteral("zweite Lieferung"));
        session->setActivePartsList(4);
        QVERIFY(session->saveSettings({}));
    }
    SettingsStore store(file);
    const std::unique_ptr<Session> session = startedSession(*m_resources, store);
    QVERIFY(session);
    QCOMPARE(partNumbers(session->partsLists()[0]),
             (QStringList{QStringLiteral("8100554"), QStringLiteral("8100554")}));
    QCOMPARE(session->partsLists()[0].items[1][PartsListColumn::Remarks], QStringLiteral("zweite Lieferung"));
    // The second item gets line number "2" after the reload.
    QCOMPARE(session->partsLists()[0].items[1][PartsListColumn::LineNo], QStringLiteral("2"));
    QCOMPARE(session->activePartsList(), 4);

    // Another language: catalogue items take its designation.
    const QString english = session->partsLists()[0].items[0][PartsListColumn::Designation];
    session->changeLanguage(4);
    QVERIFY(session->partsLists()[0].items[0][PartsListColumn::Designation] != english);
}

void TestPartsListStore::editKeptWhenTheProgramIsKilled()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Partscope.conf"));
    // The child is this executable itself, and the environment variable sends its main into
    // runChild.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildStore), file);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QByteArray said;
    // Output is accumulated because readAllStandardOutput returns only bytes not yet read. The
    // wait also ends if the child exits early, for example with code 3, and the next check then
    // reports it.
    QTRY_VERIFY_WITH_TIMEOUT(
        (said += child.readAllStandardOutput()).contains("edited") || child.state() != QProcess::Running, 30000);
    QCOMPARE(child.state(), QProcess::Running);
    // Within a second the edit is in the store; then the process dies without closing.
    QTest::qWait(1500);
    // kill ends the process with no destructors or close, so only data already written can be
    // found.
    child.kill();
    QVERIFY(child.waitForFinished());

    SettingsStore store(file);
    const std::unique_ptr<Session> session = startedSession(*m_resources, store);
    QVERIFY(session);
    QCOMPARE(partNumbers(session->partsLists()[2]), QStringList{QStringLiteral("8100554")});
    QCOMPARE(session->partsLists()[2].name, QStringLiteral("Halle 7"));
}

void TestPartsListStore::fileThatCannotBeReadLeavesTheList()
{
    QTemporaryDir dir;
    Session session(*m_resources);
    // StartChoices{} starts the session without a store file, so the list indices are the
    // session's own.
    QVERIFY(session.start(StartChoices{}));
    QVERIFY(session.selectProduct(QStringLiteral("8100554"), true).found);
    session.addSelectionToPartsList(0);
    const QString saved = dir.filePath(QStringLiteral("Halle 7.PZL"));
    QString error;
    QVERIFY(session.savePartsListFile(0, saved, error));

    // A damaged file: the list and its name stay, and the reason is given.
    const QString damaged = dir.filePath(QStringLiteral("damaged.PZL"));
    QFile bad(damaged);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    QFile good(saved);
    QVERIFY(good.open(QIODevice::ReadOnly));
    // Only the first 30 bytes of a valid file are written, which gives a truncated file that must
    // fail to load.
    bad.write(good.readAll().left(30));
    bad.close();
    // List 1 gets one item before the failed load, so the check below can show that the failure
    // left the list untouched.
    session.setActivePartsList(1);
    session.addSelectionToPartsList(1);
    QVERIFY(!session.loadPartsListFile(damaged, error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(session.partsLists()[1].items.size(), 1);
    QCOMPARE(session.partsLists()[1].name, QStringLiteral("Parts list 2"));

    // The saved one loads into the active list under the file's name.
    session.clearPartsLists({1}, false);
    QVERIFY(session.loadPartsListFile(saved, error));
    QCOMPARE(session.partsLists()[1].name, QStringLiteral("Halle 7"));
    QCOMPARE(partNumbers(session.partsLists()[1]), QStringList{QStringLiteral("8100554")});
}

// The basket's lines: catalogue part numbers with the catalogue's texts, unknown ones silver and
// the user's own, the order code as their type.
void TestPartsListStore::xkbrBasketIntoTheActiveList()
{
    Session session(*m_resources);
    QVERIFY(session.start(StartChoices{}));
    session.setActivePartsList(5);
    // The first line is a header and is not counted, which leaves two basket lines. The columns
    // are part number, quantity, two empty fields, and two codes. The codes become Type and Id2
    // for part numbers not in the catalogue, such as 4711.
    const XkbrClipboard basket = session.importXkbrBasket(QStringLiteral("Part\tQty\ta\tb\tCode 1\tCode 2\r\n"
                                                                         "8100554\t3\t\t\tRMKW-GF-10-10-P-A\tX\r\n"
                                                                         "4711\t2\t\t\tABC-32-100-P\tZ\r\n"));
    QCOMPARE(basket.lines.size(), 2);
    const PartsList &list = session.partsLists()[5];
    QCOMPARE(list.items.size(), 2);
    QCOMPARE(list.items[0][PartsListColumn::Quantity], QStringLiteral("3"));
    QCOMPARE(list.items[0][PartsListColumn::Designation], QStringLiteral("Compact cylinder"));
    QVERIFY(!list.items[0].custom);
    QCOMPARE(list.items[1][PartsListColumn::Type], QStringLiteral("ABC-32-100-P"));
    QCOMPARE(list.items[1][PartsListColumn::Id2], QStringLiteral("Z"));
    QCOMPARE(list.items[1].rowColour, PartsListColour::Unknown);
    QVERIFY(list.items[1].custom);
    QCOMPARE(list.items[1][PartsListColumn::LineNo], QStringLiteral("2"));
}

// A second click on the same column sorts the other way round; another column starts ascending.
void TestPartsListStore::sortTogglesItsDirection()
{
    Session session(*m_resources);
    QVERIFY(session.start(StartChoices{}));
    // The items are added in this order, which the LineNo sort at the end relies on.
    for (const char *partNo : {"8100554", "62307", "8021164"}) {
        QVERIFY(session.selectProduct(QString::fromLatin1(partNo), true).found);
        session.addSelectionToPartsList(0);
    }
    const int partNo = static_cast<int>(PartsListColumn::PartNo);
    // The first sort on a column is ascending: 62307, 8021164, 8100554.
    session.sortPartsList(0, partNo);
    QCOMPARE(partNumbers(session.partsLists()[0]),
             (QStringList{QStringLiteral("62307"), QStringLiteral("8021164"), QStringLiteral("8100554")}));
    session.sortPartsList(0, partNo);
    QVERIFY(session.partsListSortedDescending());
    QCOMPARE(partNumbers(session.partsLists()[0]).first(), QStringLiteral("8100554"));
    // Sorting by LineNo puts the items back in the order they were added, so the PartNo sorts did
    // not renumber them.
    session.sortPartsList(0, static_cast<int>(PartsListColumn::LineNo));
    QVERIFY(!session.partsListSortedDescending());
    QCOMPARE(partNumbers(session.partsLists()[0]).first(), QStringLiteral("8100554")); // added first
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // With the variable unset or empty, the normal test run follows. The QCoreApplication above
    // exists in both cases because runChild needs its event loop.
    if (const QString store = qEnvironmentVariable(kChildStore); !store.isEmpty()) {
        return runChild(store);
    }
    TestPartsListStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_parts_list_store.moc"
