/*
 * Tests how the search history records shown products, builds its menu captions, and saves and
 * restores its entries through the settings store. TimedHistory stands in for the window's timer
 * on a simulated clock. show() restarts a countdown of Session::kHistoryDelayMs, and pass() calls
 * SearchHistory::tick with the shown product each time the countdown runs out, until tick answers
 * Stop. recorded() flattens the history into "partNo:id1:displayText" strings, so each test
 * compares the whole list at once.
 */
#include "search/search_fields.h"
#include "shell/history_settings.h"
#include "shell/search_history.h"
#include "shell/session.h"
#include "shell/settings_store.h"

#include <QTemporaryDir>
#include <QTest>

using namespace partscope;

namespace {

// A product as the detail panel and the search fields show it.
struct Shown
{
    QString partNo;
    QString typeCode;
    QString editId1;
    QString editId2; // shown only when not empty
};

// The history with the timer the window runs around it, on a clock the test advances: showing a
// product restarts the timer, and the timer acts on what each tick answers.
class TimedHistory
{
public:
    SearchHistory history;

    void show(const Shown &shown)
    {
        m_shown = shown;
        m_running = true;
        m_remainingMs = Session::kHistoryDelayMs;
    }

    void pass(int ms)
    {
        // One pass may cross several ticks, and the unused time carries over between them. A wait
        // exactly equal to the remaining time also fires a tick. For example, pass(3 * delay)
        // right after show() calls tick up to three times and ends early once tick answers Stop.
        while (m_running && ms >= m_remainingMs) {
            ms -= m_remainingMs;
            m_remainingMs = Session::kHistoryDelayMs;
            SearchFields fields;
            fields.editId1 = m_shown.editId1;
            fields.editId2 = m_shown.editId2;
            // The second code counts as visible only when it is not empty, the same rule Shown
            // states for the detail panel.
            fields.editId2Visible = !m_shown.editId2.isEmpty();
            // The time is fixed because recorded() leaves timestamps out of every comparison.
            const auto next = history.tick(m_shown.partNo, m_shown.typeCode, fields, QStringLiteral("10:00"));
            m_running = next != SearchHistory::TimerAfterTick::Stop;
        }
        if (m_running) {
            // A stopped timer keeps no remainder; only another show() starts it again.
            m_remainingMs -= ms;
        }
    }

    bool running() const { return m_running; }

private:
    Shown m_shown;
    bool m_running = false;
    int m_remainingMs = 0;
};

QStringList recorded(const SearchHistory &history)
{
    QStringList out;
    for (const THistoryItem &item : history.items()) {
        out.append(item.partNo + QLatin1Char(':') + item.id1 + QLatin1Char(':') + item.displayText);
    }
    return out;
}

// With no editId1, the search field holds the part number itself. For example, product(3) gives
// part number 8100003, type code TYPE-3 and search text 8100003, which the history then files
// under the type code.
Shown product(int k, const QString &editId1 = {})
{
    const QString partNo = QString::number(8100000 + k);
    return {partNo, QStringLiteral("TYPE-%1").arg(k), editId1.isEmpty() ? partNo : editId1, {}};
}

} // namespace

// Registering the type lets QTest data columns carry a list of shown products.
Q_DECLARE_METATYPE(QList<Shown>)

class TestSearchHistory final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void productsPassedOverAreNotRecorded();
    void recordingRules_data();
    void recordingRules();
    void openMenuHoldsRecordingUntilDismissed();
    void menuCaptionsAreNewestFirst();
    void savedEntries_data();
    void savedEntries();
};

void TestSearchHistory::productsPassedOverAreNotRecorded()
{
    TimedHistory h;
    // Each show() resets the countdown, so the test needs these waits to be shorter than the
    // delay: each product is replaced before its tick. Only product 3 waits the full delay and
    // gets recorded, after which Stop halts the timer.
    const int waits[] = {1000, 2999, 500};
    for (int k = 0; k < 3; ++k) {
        h.show(product(k));
        h.pass(waits[k]);
    }
    h.show(product(3));
    h.pass(Session::kHistoryDelayMs);
    QCOMPARE(recorded(h.history), QStringList{QStringLiteral("8100003:TYPE-3:TYPE-3")});
    QVERIFY(!h.running());
}

void TestSearchHistory::recordingRules_data()
{
    QTest::addColumn<QList<Shown>>("shown");
    QTest::addColumn<QStringList>("expected"); // part number : id1 : display text
    QTest::addColumn<bool>("timerRunning");

    const Shown byPartNo = product(1);
    const Shown byText = product(1, QStringLiteral("grif-25"));
    QTest::newRow("found by part number: remembered by type code")
        << QList<Shown>{byPartNo} << QStringList{QStringLiteral("8100001:TYPE-1:TYPE-1")} << false;
    QTest::newRow("same product from another text: second entry")
        << QList<Shown>{byPartNo, byText}
        << QStringList{QStringLiteral("8100001:TYPE-1:TYPE-1"), QStringLiteral("8100001:grif-25:grif-25")} << false;
    // Repeating the last entry adds nothing, and tick then does not answer Stop, so the timer is
    // expected to keep running.
    QTest::newRow("same product and text again: nothing new")
        << QList<Shown>{byText, byText} << QStringList{QStringLiteral("8100001:grif-25:grif-25")} << true;
    QTest::newRow("visible second code joins the first")
        << QList<Shown>{{QStringLiteral("8100001"), QStringLiteral("TYPE-1"), QStringLiteral("oc-1"),
                         QStringLiteral("oc-2")}}
        << QStringList{QStringLiteral("8100001:oc-1:oc-1\u23F9oc-2")} << false;
    QTest::newRow("empty search field: type code shown")
        << QList<Shown>{{QStringLiteral("8100001"), QStringLiteral("TYPE-1"), QString(), QString()}}
        << QStringList{QStringLiteral("8100001::TYPE-1")} << false;
    QTest::newRow("no product shown: keeps waiting")
        << QList<Shown>{{QString(), QString(), QStringLiteral("nothing"), QString()}} << QStringList{} << true;
}

void TestSearchHistory::recordingRules()
{
    QFETCH(const QList<Shown>, shown);
    QFETCH(const QStringList, expected);
    QFETCH(const bool, timerRunning);

    TimedHistory h;
    for (const Shown &s : shown) {
        h.show(s);
        // Three delays give tick several chances, so a case that never stops still reports the
        // timer as running.
        h.pass(Session::kHistoryDelayMs * 3);
    }
    QCOMPARE(recorded(h.history), expected);
    QCOMPARE(h.running(), timerRunning);
}

void TestSearchHistory::openMenuHoldsRecordingUntilDismissed()
{
    TimedHistory h;
    // While the menu is open, ticks keep the timer running without recording anything.
    h.history.setMenuOpen(true);
    h.show(product(1));
    h.pass(Session::kHistoryDelayMs * 4);
    QVERIFY(h.history.items().isEmpty());
    QVERIFY(h.running());

    // Closed without a choice: the product still on screen is recorded at the next tick.
    h.history.setMenuOpen(false);
    h.pass(Session::kHistoryDelayMs);
    QCOMPARE(recorded(h.history), QStringList{QStringLiteral("8100001:TYPE-1:TYPE-1")});
}

void TestSearchHistory::menuCaptionsAreNewestFirst()
{
    SearchHistory history;
    history.record(QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("08:05"), QString(), QStringLiteral("A"));
    history.record(QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("09:15"), QStringLiteral("x"),
                   QStringLiteral("b"));
    QCOMPARE(history.menuCaptions(),
             (QStringList{QStringLiteral("[09:15]   2\tb\u23F9x"), QStringLiteral("[08:05]   1\tA")}));
    // Captions run newest first, so menu position 0 maps back to item index 1, the later record.
    QCOMPARE(history.indexOfMenuPosition(0), 1);
    QCOMPARE(history.indexOfMenuPosition(1), 0);

    history.deleteAll();
    QVERIFY(history.menuCaptions().isEmpty());
}

void TestSearchHistory::savedEntries_data()
{
    QTest::addColumn<int>("maxItems");
    QTest::addColumn<int>("recordedCount");
    QTest::addColumn<int>("firstKept"); // index of the oldest entry that comes back

    // firstKept is the index handed to mid(). With 0 kept, mid(5) of five entries is empty; with
    // 10 of 14 kept, mid(4) drops the four oldest.
    QTest::newRow("none kept") << 0 << 5 << 5;
    QTest::newRow("newest ten of fourteen") << 10 << 14 << 4;
    QTest::newRow("fewer than kept") << 10 << 3 << 0;
}

void TestSearchHistory::savedEntries()
{
    QFETCH(const int, maxItems);
    QFETCH(const int, recordedCount);
    QFETCH(const int, firstKept);

    SearchHistory before;
    for (int k = 0; k < recordedCount; ++k) {
        const Shown s = product(k, QStringLiteral("code-%1").arg(k));
        // Times run "11:00" to "11:13" with two-digit padding. Odd k adds a second code, so both
        // caption shapes are saved.
        before.record(s.partNo, s.typeCode, QStringLiteral("11:%1").arg(k, 2, 10, QLatin1Char('0')),
                      k % 2 ? QStringLiteral("second") : QString(), s.editId1);
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("Partscope.ini"));
    {
        SettingsStore store(ini);
        QVERIFY(saveHistorySettings(store, {maxItems, before.entriesToSave(maxItems)}));
        QVERIFY(store.sync());
    }
    const SettingsStore store(ini);
    SearchHistory after;
    after.restore(loadHistorySettings(store, SettingsContext{}).entries);

    QCOMPARE(after.items(), before.items().mid(firstKept));
}

QTEST_GUILESS_MAIN(TestSearchHistory)
#include "test_search_history.moc"
