// The archives' version check (the dates of the file server's folder page and what the user is
// told) and the download of the picture archive from a file server on 127.0.0.1.
#include "catalogue/document_archive.h"
#include "output/archive_versions.h"
#include "shell/archive_downloads.h"
#include "support/local_http_server.h"
#include "support/test_archives.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace partscope;

// Qt Test suite run by QTEST_GUILESS_MAIN below: each private slot is one test, run in declaration
// order, and a slot ending in _data fills the table of rows that the same-named slot then runs
// once per row.
class TestArchiveVersions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlineDates_data();
    void onlineDates();
    void whatTheUserIsTold();
    void folderPageFetched();
    void downloadReplacesTheCopyOnlyWhenWhole_data();
    void downloadReplacesTheCopyOnlyWhenWhole();
};

void TestArchiveVersions::onlineDates_data()
{
    // Each row pairs a folder page's text with the date expected for Pictures.PIC; an invalid
    // QDate() stands for "no date found", and two invalid dates compare equal in QCOMPARE.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QDate>("date");
    // The date in month/day/year order stands before the size and the file's link on the same
    // listing line, so 3/14/2025 reads as 14 March 2025.
    QTest::newRow("listing line") << "<pre><A HREF=\"/\">[To Parent Directory]</A><br><br> 3/14/2025 10:22 AM   123456 "
                                     "<A HREF=\"/Partscope/PIC/Pictures.PIC\">Pictures.PIC</A><br></pre>"
                                  << QDate(2025, 3, 14);
    // The page splits into lines at both <BR> and <br>; the first line naming Pictures.PIC wins,
    // so Other.PIC's 12/1/2024 is skipped and the later 1/2/2026 line is never used, giving 30
    // November 2025.
    QTest::newRow("lines by <BR>, the first naming the file counts")
        << "12/1/2024  9:00 AM 1 Other.PIC<BR>11/30/2025  8:01 PM 2 Pictures.PIC<br>1/2/2026 3 Pictures.PIC"
        << QDate(2025, 11, 30);
    // February 30 is no valid day, so the result is invalid rather than rolled over into March.
    QTest::newRow("a day that is no date") << "2/30/2025  10:22 AM 1 Pictures.PIC" << QDate();
    // Day.month.year with a 24-hour time is not read as a date at all.
    QTest::newRow("another date format") << "14.03.2025 10:22 1 Pictures.PIC" << QDate();
    QTest::newRow("file not listed") << "3/14/2025  10:22 AM 1 Datasheets.EN.DAT" << QDate();
    QTest::newRow("empty page") << "" << QDate();
}

void TestArchiveVersions::onlineDates()
{
    QFETCH(QString, page);
    QFETCH(QDate, date);
    // Only the line of the named file counts: Datasheets.EN.DAT alone on the page yields no date
    // for Pictures.PIC.
    QCOMPARE(onlineVersionDate(page, QStringLiteral("Pictures.PIC")), date);
}

// The four answers of a check: how to get a missing archive, an unreachable page, a newer archive
// and the latest one.
void TestArchiveVersions::whatTheUserIsTold()
{
    // Each of the seven texts is a distinct word, so the expected messages show which field of
    // VersionCheckTexts lands where, e.g. "Yours" and "Online" as labels before the two dates.
    const VersionCheckTexts texts{QStringLiteral("Latest"),     QStringLiteral("New for download"),
                                  QStringLiteral("New"),        QStringLiteral("Yours"),
                                  QStringLiteral("Online"),     QStringLiteral("Please download"),
                                  QStringLiteral("and copy to")};
    // A German locale makes the short date dd.MM.yy, so 14 March 2025 prints as 14.03.25 in the
    // messages and in the menu caption.
    const QLocale locale(QLocale::German, QLocale::Germany);
    const QString dashes(46, QLatin1Char('-'));
    // A fresh input has present false and no page, so the first call takes the branch for a
    // missing archive.
    VersionCheckInput in;
    in.folderUrl = QStringLiteral("https://files.example/Partscope/DAT/");
    in.fileName = QStringLiteral("Datasheets.EN.DAT");
    in.programFolder = QStringLiteral("/opt/partscope/");
    in.analytics = QStringLiteral("?fwacid=7");

    VersionCheckOutcome out = versionCheckOutcome(in, texts, locale);
    QCOMPARE(out.messages.size(), 1);
    QCOMPARE(out.messages[0].caption, QStringLiteral("Please download Datasheets.EN.DAT"));
    // Lines end in CRLF; the download address is folderUrl plus fileName and the target is
    // programFolder plus fileName, each between rulers of 46 dashes, with an empty line at the
    // end.
    QCOMPARE(out.messages[0].text, QStringLiteral("Please download\r\n") + dashes +
                                       QStringLiteral("\r\nhttps://files.example/Partscope/DAT/Datasheets.EN.DAT\r\n") +
                                       dashes + QStringLiteral("\r\nand copy to\r\n") + dashes +
                                       QStringLiteral("\r\n/opt/partscope/Datasheets.EN.DAT\r\n") + dashes +
                                       QStringLiteral("\r\n\r\n"));
    // The folder page is opened with the analytics query appended to folderUrl.
    QCOMPARE(out.pageToOpen, QStringLiteral("https://files.example/Partscope/DAT/?fwacid=7"));
    QVERIFY(out.openProgramFolder);

    // Present with a local date but an HTTP status of 503 and still no page: the page counts as
    // unreachable.
    in.present = true;
    in.localDate = QDate(2025, 3, 14);
    in.status = 503;
    out = versionCheckOutcome(in, texts, locale);
    QCOMPARE(out.messages.size(), 2);
    // Two messages: first the page address and the status, then a warning captioned "Error" naming
    // the archive's address; neither uses the given texts.
    QCOMPARE(out.messages[0].text, QStringLiteral("Cannot access page: https://files.example/Partscope/DAT/ 503"));
    QCOMPARE(out.messages[1].caption, QStringLiteral("Error"));
    QCOMPARE(out.messages[1].text, QStringLiteral("Sorry, unable to check for new version online: \r\n"
                                                  "https://files.example/Partscope/DAT/Datasheets.EN.DAT"));
    QCOMPARE(out.messages[1].icon, VersionMessage::Icon::Warning);
    QVERIFY(out.pageToOpen.isEmpty() && !out.openProgramFolder);

    // The page dates the file 3/15/2025, one day after the local 14 March, so the online archive
    // is newer.
    in.page = QStringLiteral("3/15/2025  10:22 AM   123456 Datasheets.EN.DAT");
    out = versionCheckOutcome(in, texts, locale);
    QCOMPARE(out.messages.size(), 1);
    QCOMPARE(out.messages[0].caption, QStringLiteral("New Datasheets.EN.DAT"));
    // Both dates are in the locale's short format, the local one with the working copy's path and
    // the online one with the download address.
    QCOMPARE(out.messages[0].text,
             QStringLiteral("New for download\r\n") + dashes + QStringLiteral("\r\nYours: 14.03.25\r\n") +
                 QStringLiteral("/opt/partscope/Datasheets.EN.DAT\r\n") + dashes +
                 QStringLiteral("\r\nOnline: 15.03.25\r\nhttps://files.example/Partscope/DAT/Datasheets.EN.DAT"));
    QCOMPARE(out.pageToOpen, QStringLiteral("https://files.example/Partscope/DAT/?fwacid=7"));

    // The same date online: nothing to do.
    in.page = QStringLiteral("3/14/2025  10:22 AM   123456 Datasheets.EN.DAT");
    // An equal online date gives the "Latest" answer, with the file name after an empty line, and
    // nothing to open.
    out = versionCheckOutcome(in, texts, locale);
    QCOMPARE(out.messages.size(), 1);
    QCOMPARE(out.messages[0].caption, QStringLiteral("Latest"));
    QCOMPARE(out.messages[0].text, QStringLiteral("Latest\r\n\r\nDatasheets.EN.DAT"));
    QVERIFY(out.pageToOpen.isEmpty() && !out.openProgramFolder);

    // versionMenuCaption appends the short date in parentheses; with an invalid date the caption
    // stays as given.
    QCOMPARE(versionMenuCaption(QStringLiteral("Check"), QDate(2025, 3, 14), locale),
             QStringLiteral("Check (14.03.25)"));
    QCOMPARE(versionMenuCaption(QStringLiteral("Check"), QDate(), locale), QStringLiteral("Check"));
}

void TestArchiveVersions::folderPageFetched()
{
    // The server answers registered paths with the given status and body; the second fetch below
    // shows an unregistered path giving 404.
    test::LocalHttpServer server;
    server.answers.insert("/Partscope/PIC/", {200, "3/14/2025  10:22 AM 1 Pictures.PIC<br>"});
    FolderPageFetch fetch(QStringLiteral("Partscope0.1[ENG];0ABCDEF1"), 10);
    // Each emission of fetched carries the page as std::optional<QString> first and the HTTP
    // status second.
    QSignalSpy fetched(&fetch, &FolderPageFetch::fetched);
    fetch.fetch(server.url("/Partscope/PIC/"));
    // wait() runs the event loop until the signal arrives or QSignalSpy's default five seconds
    // pass.
    QVERIFY(fetched.wait());
    QCOMPARE(fetched[0][0].value<std::optional<QString>>(),
             std::optional<QString>(QStringLiteral("3/14/2025  10:22 AM 1 Pictures.PIC<br>")));
    // The raw request text must hold the user agent string passed to the constructor as its own
    // header line.
    QVERIFY(server.requests[0].contains("\r\nUser-Agent: Partscope0.1[ENG];0ABCDEF1\r\n"));

    // The same fetch object is reused; its second emission, index 1, holds an empty optional and
    // the status 404.
    fetch.fetch(server.url("/Partscope/CAT/"));
    QVERIFY(fetched.wait());
    QCOMPARE(fetched[1][0].value<std::optional<QString>>(), std::optional<QString>());
    QCOMPARE(fetched[1][1].toInt(), 404);
}

void TestArchiveVersions::downloadReplacesTheCopyOnlyWhenWhole_data()
{
    QTest::addColumn<int>("status");
    // zip: the body is the real archive, otherwise an HTML page; cancel: cancel() right after
    // start(); replaced: whether the working copy should hold the new archive afterwards.
    QTest::addColumn<bool>("zip");
    QTest::addColumn<bool>("truncated");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("whole archive") << 200 << true << false << false << true;
    QTest::newRow("not found") << 404 << true << false << false << false;
    // Status 200 alone is not enough: an HTML body must leave the old copy in place.
    QTest::newRow("a page instead of the archive") << 200 << false << false << false << false;
    // Half the body is served while the answer's third field carries the whole size, so the
    // transfer ends short of it; the other rows put -1 there.
    QTest::newRow("connection breaks off") << 200 << true << true << false << false;
    QTest::newRow("cancelled") << 200 << true << false << true << false;
}

void TestArchiveVersions::downloadReplacesTheCopyOnlyWhenWhole()
{
    QFETCH(int, status);
    QFETCH(bool, zip);
    QFETCH(bool, truncated);
    QFETCH(bool, cancel);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    // makeArchive writes a zip with two entries into the temporary folder and returns its path,
    // empty on failure.
    const QString served = test::makeArchive(
        dir.path(), QStringLiteral("served.zip"),
        {{QStringLiteral("Version.txt"), "2026-12-01"}, {QStringLiteral("PARTNO_.TXT"), "8100554\r\n"}});
    QVERIFY(!served.isEmpty());
    QFile file(served);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray archive = file.readAll();
    test::LocalHttpServer server;
    const QByteArray body = zip ? archive : QByteArray("<html>moved</html>");
    server.answers.insert("/Partscope/Pictures.PIC",
                          {status, truncated ? body.left(body.size() / 2) : body, truncated ? body.size() : -1});

    // The user's working copy from before.
    const QString copy = QDir(dir.path()).filePath(QStringLiteral("data/Pictures.PIC"));
    QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
    QFile old(copy);
    // "previous copy" has 13 bytes, so the check confirms the whole old copy was written.
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("previous copy") == 13);
    old.close();

    ArchiveDownload download(QStringLiteral("Partscope0.1[ENG];0ABCDEF1"));
    QSignalSpy finished(&download, &ArchiveDownload::finished);
    // start() returns whether the download began; cancel() follows before any event has been
    // processed.
    QVERIFY(download.start(server.url("/Partscope/Pictures.PIC"), copy));
    if (cancel) {
        download.cancel();
    }
    // finished may already have been emitted inside cancel(), so the count is checked before
    // waiting.
    QVERIFY(finished.count() == 1 || finished.wait());
    // The first argument says whether the copy was replaced, the second is the error text.
    QCOMPARE(finished[0][0].toBool(), replaced);
    // A cancelled download is no failure to report.
    QCOMPARE(finished[0][1].toString().isEmpty(), replaced || cancel);
    QFile result(copy);
    QVERIFY(result.open(QIODevice::ReadOnly));
    // The working copy holds either exactly the served archive or the untouched old bytes.
    QCOMPARE(result.readAll(), replaced ? archive : QByteArray("previous copy"));
    // The ".download" file beside the copy is gone in every row, whether the download succeeded or
    // not.
    QVERIFY(!QFile::exists(copy + QStringLiteral(".download")));
    // A cancelled download may end before any request reaches the server, so an empty request list
    // passes.
    QVERIFY(server.requests.isEmpty() || server.requests[0].contains("\r\nUser-Agent: Partscope0.1[ENG];0ABCDEF1\r\n"));
}

QTEST_GUILESS_MAIN(TestArchiveVersions)
#include "test_archive_versions.moc"
