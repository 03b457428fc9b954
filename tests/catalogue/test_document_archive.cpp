// The document archives beside the program, made here with Info-ZIP's "zip -P" as the maker's
// archives are: entries read with the password, version dates, catalogue pages by part number,
// and extracted files that stay inside their folder.
#include "catalogue/document_archive.h"
#include "catalogue/operating_instructions.h"
#include "support/test_archives.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace partscope;

// Each private slot is a Qt Test case, run in declaration order after initTestCase; a slot ending
// in _data supplies the rows for the slot of the same name, which then runs once per row.
class TestDocumentArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void versionDates_data();
    void versionDates();
    void entriesNeedThePassword();
    void brokenFilesAreNoArchives();
    void entriesThatLieAboutTheirSize_data();
    void entriesThatLieAboutTheirSize();
    void catalogueDocuments_data();
    void catalogueDocuments();
    void extractedFilesStayInTheirFolder();
    void picturesByTheArchivesOwnLists();
    void workingCopyOfThePictureArchive();
    void operatingInstructionsOfAPartNumber();
    void documentKindsAndLanguageNames_data();
    void documentKindsAndLanguageNames();

private:
    // Builds an archive of the given entries in the test's temporary folder through the shared
    // helper and returns its path; callers treat an empty path as a failed build.
    QString makeArchive(const QString &name, const QList<std::pair<QString, QByteArray>> &files)
    {
        return test::makeArchive(m_dir.path(), name, files);
    }

    // Owned by the test object, so archives built in one case, m_catalogue among them, stay on
    // disk for later cases and go away with the object.
    QTemporaryDir m_dir;
    // Path of the catalogue archive built once in initTestCase and reopened by
    // entriesNeedThePassword, brokenFilesAreNoArchives and catalogueDocuments.
    QString m_catalogue;
};

// PARTNO_.TXT and PDF.TXT are read line by line in parallel: "100" pairs with "cyl_100", "1000"
// with an empty line, "8100554" with two names split at ";", "9" with "nine" and "ABC-1" with
// "abc". Version.txt starts with a byte-order mark and ends in CR LF, so the date checked in
// entriesNeedThePassword is read through both.
void TestDocumentArchive::initTestCase()
{
    // Sorted as the maker sorts: text order without regard to case, so "10" before "9".
    m_catalogue = makeArchive(QStringLiteral("Catalog.EN.CAT"),
                              {{QStringLiteral("Version.txt"), "\xEF\xBB\xBF"
                                                               "2025-03-14\r\n"},
                               {QStringLiteral("PARTNO_.TXT"), "100\r\n1000\r\n8100554\r\n9\r\nABC-1\r\n"},
                               {QStringLiteral("PDF.TXT"), "cyl_100\r\n\r\ncyl_comp; cyl_ comp2 \r\nnine\r\nabc\r\n"},
                               {QStringLiteral("cyl_comp.pdf"), "%PDF-1.4 compact"},
                               {QStringLiteral("cyl_comp2.pdf"), "%PDF-1.4 second"}});
    // A failure in initTestCase makes Qt Test skip every other case, and they all depend on this
    // archive.
    QVERIFY(!m_catalogue.isEmpty());
}

// The rows pin down the accepted form: year, month and day joined by dashes or slashes, with a
// byte-order mark, spaces and line breaks ignored; anything else, including an impossible month or
// another field order, gives an invalid QDate.
void TestDocumentArchive::versionDates_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("dashes") << QByteArray("2025-03-14") << QDate(2025, 3, 14);
    QTest::newRow("slashes, byte-order mark, line breaks")
        << QByteArray("\xEF\xBB\xBF 2025/03/14\r\n") << QDate(2025, 3, 14);
    // Line breaks are removed before the date is read, not only trimmed at the ends: "2025-0" and
    // "3-14" join to 2025-03-14.
    QTest::newRow("line break inside") << QByteArray("2025-0\r\n3-14") << QDate(2025, 3, 14);
    QTest::newRow("no valid month") << QByteArray("2025-13-01") << QDate();
    QTest::newRow("day first") << QByteArray("14.03.2025") << QDate();
    // Month and day are not padded: one-digit fields give no date rather than 2025-03-01.
    QTest::newRow("too short") << QByteArray("2025-3-1") << QDate();
    // A null byte array gives the same invalid QDate as unreadable text.
    QTest::newRow("empty") << QByteArray() << QDate();
}

// archiveVersionDate works on raw bytes, so these rows test the parsing without opening any
// archive; QDate() on both sides compares equal for the rejected rows.
void TestDocumentArchive::versionDates()
{
    QFETCH(QByteArray, text);
    QFETCH(QDate, date);
    QCOMPARE(archiveVersionDate(text), date);
}

// Opening succeeds whatever the password; the password only decides whether entries can be read,
// which is why every check below goes through entry or versionDate.
void TestDocumentArchive::entriesNeedThePassword()
{
    const auto archive = DocumentArchive::open(m_catalogue, QStringLiteral("qulmi"));
    QVERIFY(archive);
    QCOMPARE(archive->versionDate(), QDate(2025, 3, 14));
    QCOMPARE(archive->entry(QStringLiteral("cyl_comp.pdf")), QByteArray("%PDF-1.4 compact"));
    // entry returns a std::optional, so a name the archive lacks gives no value rather than an
    // empty byte array.
    QVERIFY(!archive->entry(QStringLiteral("missing.pdf")));
    // A wrong password reads nothing, whether the check byte or only the CRC finds it out.
    for (const char *wrong : {"qulmj", "", "QULMI", "qulmi2", "x"}) {
        const auto locked = DocumentArchive::open(m_catalogue, QLatin1String(wrong));
        // Even a wrong password yields an opened archive; the failure shows only when an entry is
        // read.
        QVERIFY(locked);
        QVERIFY2(!locked->entry(QStringLiteral("cyl_comp.pdf")), wrong);
        // versionDate comes from Version.txt, which is encrypted like every other entry, so a
        // wrong password leaves it invalid.
        QVERIFY(!locked->versionDate().isValid());
    }
}

void TestDocumentArchive::brokenFilesAreNoArchives()
{
    QVERIFY(isValidArchiveFile(m_catalogue));
    // A path with no file behind it is simply not an archive.
    QVERIFY(!isValidArchiveFile(m_dir.filePath(QStringLiteral("missing.CAT"))));
    // A download that broke off: the end record is missing.
    QFile whole(m_catalogue);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString cut = m_dir.filePath(QStringLiteral("cut.CAT"));
    QFile part(cut);
    QVERIFY(part.open(QIODevice::WriteOnly));
    // A zip file's end-of-central-directory record is at least 22 bytes long, so dropping the last
    // 10 bytes always leaves it incomplete.
    part.write(bytes.left(bytes.size() - 10));
    part.close();
    QVERIFY(!isValidArchiveFile(cut));
    // Unlike a wrong password, a damaged file cannot be opened at all, so open gives back nothing
    // here.
    QVERIFY(!DocumentArchive::open(cut, QStringLiteral("qulmi")));
}

// Each part number is looked up in PARTNO_.TXT and its documents are taken from the matching line
// of PDF.TXT, as set up in initTestCase.
void TestDocumentArchive::catalogueDocuments_data()
{
    QTest::addColumn<QString>("partNo");
    QTest::addColumn<QStringList>("documents");
    QTest::newRow("one document") << QStringLiteral("100") << QStringList{QStringLiteral("cyl_100")};
    QTest::newRow("two, white space removed from the second")
        << QStringLiteral("8100554") << QStringList{QStringLiteral("cyl_comp"), QStringLiteral("cyl_comp2")};
    // "9" is smaller than "8100554" as a number but sorts after it as text, so the expected "nine"
    // shows that the lookup follows the list's own text order.
    QTest::newRow("after 8100554 in text order") << QStringLiteral("9") << QStringList{QStringLiteral("nine")};
    // "abc-1" finds "ABC-1", so the comparison ignores case.
    QTest::newRow("case does not matter") << QStringLiteral("abc-1") << QStringList{QStringLiteral("abc")};
    // An empty PDF.TXT line and an unlisted part number both give an empty list, so the result
    // does not tell the two apart.
    QTest::newRow("listed without document") << QStringLiteral("1000") << QStringList{};
    QTest::newRow("not listed") << QStringLiteral("8100555") << QStringList{};
}

// The archive is reopened for every data row; names come back as written in PDF.TXT, without the
// .pdf ending and with all spaces removed, so " cyl_ comp2 " becomes "cyl_comp2".
void TestDocumentArchive::catalogueDocuments()
{
    QFETCH(QString, partNo);
    QFETCH(QStringList, documents);
    const auto archive = DocumentArchive::open(m_catalogue, QStringLiteral("qulmi"));
    QVERIFY(archive);
    QCOMPARE(archive->catalogueDocuments(partNo), documents);
}

void TestDocumentArchive::extractedFilesStayInTheirFolder()
{
    const QString datasheets =
        makeArchive(QStringLiteral("Datasheets.EN.DAT"), {{QStringLiteral("Version.txt"), "2025-01-02"},
                                                          {QStringLiteral("8100554.pdf"), "%PDF-1.4 datasheet"}});
    const auto archive = DocumentArchive::open(datasheets, QStringLiteral("qulmi"));
    QVERIFY(archive);
    // The documents folder does not exist yet, so reading the file back below shows that
    // extractDocument creates it.
    const QString folder = m_dir.filePath(QStringLiteral("documents"));
    // The language code goes in before the extension: "8100554.pdf" with "EN" becomes
    // "8100554EN.pdf".
    const QString name = datasheetFileName(QStringLiteral("8100554.pdf"), QStringLiteral("EN"));
    QCOMPARE(name, QStringLiteral("8100554EN.pdf"));
    // On success extractDocument returns the full path of the written file; the two failing calls
    // below return an empty string instead.
    const QString path = extractDocument(*archive, QStringLiteral("8100554.pdf"), name, folder);
    QCOMPARE(path, QDir(folder).filePath(QStringLiteral("8100554EN.pdf")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("%PDF-1.4 datasheet"));
    // A name from the archive's own lists cannot reach beyond the folder.
    const QString escaped =
        extractDocument(*archive, QStringLiteral("8100554.pdf"), QStringLiteral("../../outside.pdf"), folder);
    // The target name is cut down to its last part, so "../../outside.pdf" is written as
    // outside.pdf inside folder rather than refused.
    QCOMPARE(escaped, QDir(folder).filePath(QStringLiteral("outside.pdf")));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("outside.pdf"))));
    // ".." leaves no file name to write, so nothing is extracted and the path is empty.
    QVERIFY(extractDocument(*archive, QStringLiteral("8100554.pdf"), QStringLiteral(".."), folder).isEmpty());
    // An entry the archive lacks also gives an empty path, so callers test for emptiness in both
    // cases.
    QVERIFY(extractDocument(*archive, QStringLiteral("missing.pdf"), QStringLiteral("m.pdf"), folder).isEmpty());
}

// PARTNO_.TXT, PIC_.TXT and SYM_.TXT are parallel line by line, and each picture kind has its own
// folder and size in the entry name: photo pic/N_378x283, thumbnail si0/N_30x30, small symbol
// sy1/N_90x67, symbol sym/N_378x283, all ending in -j.jpg. For "9" the third lines give picture
// 117 and symbol 33, so its thumbnail is si0/117_30x30-j.jpg.
void TestDocumentArchive::picturesByTheArchivesOwnLists()
{
    // 8100554 shares its photo with 9; 62307 has a photo but no symbol.
    const QString pictures =
        makeArchive(QStringLiteral("Pictures.PIC"), {{QStringLiteral("Version.txt"), "2026-12-01"},
                                                     {QStringLiteral("PARTNO_.TXT"), "62307\r\n8100554\r\n9\r\n"},
                                                     {QStringLiteral("PIC_.TXT"), "500\r\n117\r\n117\r\n"},
                                                     {QStringLiteral("SYM_.TXT"), "\r\n33\r\n33\r\n"},
                                                     {QStringLiteral("pic/117_378x283-j.jpg"), "photo 117"},
                                                     {QStringLiteral("si0/117_30x30-j.jpg"), "thumb 117"},
                                                     {QStringLiteral("pic/500_378x283-j.jpg"), "photo 500"},
                                                     {QStringLiteral("sy1/33_90x67-j.jpg"), "small 33"},
                                                     {QStringLiteral("sym/33_378x283-j.jpg"), "symbol 33"}});
    const auto archive = DocumentArchive::open(pictures, QStringLiteral("qulmi"));
    QVERIFY(archive);
    // 8100554 is on the second line, whose PIC_ value 117 names pic/117_378x283-j.jpg.
    QCOMPARE(archive->picture(PictureKind::Photo, QStringLiteral("8100554")), QByteArray("photo 117"));
    QCOMPARE(archive->picture(PictureKind::Thumbnail, QStringLiteral("9")), QByteArray("thumb 117"));
    QCOMPARE(archive->picture(PictureKind::SmallSymbol, QStringLiteral("9")), QByteArray("small 33"));
    QCOMPARE(archive->picture(PictureKind::Symbol, QStringLiteral("8100554")), QByteArray("symbol 33"));
    QCOMPARE(archive->picture(PictureKind::Photo, QStringLiteral("62307")), QByteArray("photo 500"));
    // An empty symbol line names "sy1/_90x67-j.jpg", which no archive holds.
    QVERIFY(!archive->picture(PictureKind::SmallSymbol, QStringLiteral("62307")));
    // 62307's picture 500 has a photo but no si0 entry, and the lookup gives no value rather than
    // returning the photo.
    QVERIFY(!archive->picture(PictureKind::Thumbnail, QStringLiteral("62307"))); // listed, entry missing
    // A part number absent from PARTNO_.TXT has no line and hence no picture.
    QVERIFY(!archive->picture(PictureKind::Photo, QStringLiteral("8100555")));
    QVERIFY(!archive->picture(PictureKind::Photo, QString()));
}

// The cases below show how syncPictureArchive behaves: it copies the source when the copy is
// missing, older than the source or not a valid archive, and returns whether a usable copy exists
// afterwards.
void TestDocumentArchive::workingCopyOfThePictureArchive()
{
    QTemporaryDir program;
    QTemporaryDir data;
    // The copy's subfolder does not exist in the fresh data folder, so the first sync also has to
    // create it.
    const QString copy = data.filePath(QStringLiteral("Varnok/Pictures.PIC"));
    const QString source = test::makeArchive(program.path(), QStringLiteral("Pictures.PIC"),
                                             {{QStringLiteral("Version.txt"), "2026-12-01"}});
    QVERIFY(!source.isEmpty());
    // Sets a file's modification time to the given number of days ago; QFileDevice::setFileTime
    // needs an open file, hence the ReadWrite open, and a false result makes the surrounding
    // QVERIFY fail.
    const auto setAge = [](const QString &file, int days) {
        QFile f(file);
        return f.open(QIODevice::ReadWrite) &&
               f.setFileTime(QDateTime::currentDateTime().addDays(-days), QFileDevice::FileModificationTime);
    };
    // No copy yet: made.
    QVERIFY(syncPictureArchive(source, copy));
    QVERIFY(isValidArchiveFile(copy));
    // A copy newer than the source stays as it is.
    QVERIFY(setAge(source, 10));
    QVERIFY(setAge(copy, 5));
    const QDateTime kept = QFileInfo(copy).lastModified();
    QVERIFY(syncPictureArchive(source, copy));
    QCOMPARE(QFileInfo(copy).lastModified(), kept);
    // An older copy, or a broken one, is replaced by the source.
    QVERIFY(setAge(copy, 20));
    QVERIFY(syncPictureArchive(source, copy));
    QVERIFY(QFileInfo(copy).lastModified() > kept);
    QFile broken(copy);
    // Thirty stray bytes after the archive make it invalid; the append also makes the copy newer
    // than the source, so the replacement that follows comes from the validity check alone, not
    // from age.
    QVERIFY(broken.open(QIODevice::Append));
    broken.write(QByteArray(30, 'x'));
    broken.close();
    QVERIFY(!isValidArchiveFile(copy));
    QVERIFY(syncPictureArchive(source, copy));
    QVERIFY(isValidArchiveFile(copy));
    // Without a source: whether the copy is usable.
    QVERIFY(QFile::remove(source));
    // With the source gone, a valid copy still counts as usable and sync reports success; once the
    // copy is gone too, there is nothing left to use.
    QVERIFY(syncPictureArchive(source, copy));
    QVERIFY(QFile::remove(copy));
    QVERIFY(!syncPictureArchive(source, copy));
}

// The two lists of the operating-instructions archive: the ids of a part number's line, each
// looked up among the documents (every ";" separates, quotes included).
void TestDocumentArchive::operatingInstructionsOfAPartNumber()
{
    // Each line of the id list holds a part number, ";" and comma-separated document ids, after a
    // leading byte-order mark. For 8100554 the first line's ids 3, 1, 77, 3 reduce to documents 3
    // then 1, in the order given; id 2 on the second line never appears.
    const QByteArray ids = "\xEF\xBB\xBF"
                           "81005540;9\r\n"
                           "8100554;3,1,77,3\r\n"
                           "8100554;2\r\n";
    // The first line is a header; rows are split at every ";" and fields trimmed, so document 1's
    // quoted "ADN; ADVU" falls apart into description2 "\"ADN" and kind "ADVU\"", and its seventh
    // field 88 is dropped. Document 9 has only two fields, which leaves 81005540 without any
    // document.
    const QByteArray files = "DOCID;FILE;LANG;DESC1;DESC2;KIND\r\n"
                             "1;ba_de.pdf;de;Kompaktzylinder;\"ADN; ADVU\";88\r\n"
                             "2;never.pdf;en;second line;;88\r\n"
                             "3;ma_zh.pdf;zh-CN;紧凑型气缸;;91\r\n"
                             "9;short.pdf\r\n";
    // The index is built straight from the raw bytes of both lists, with no archive involved.
    const InstructionIndex index(ids, files);
    const QList<InstructionDocument> documents = index.documentsOf(QStringLiteral("8100554"));
    // The first line of the part number counts; an id without a row and a repeated id are left out.
    QCOMPARE(documents.size(), 2);
    // The six strings follow the row's columns in order: id, file, language, first description,
    // second description, kind; an empty DESC2 column comes back empty.
    QCOMPARE(documents[0],
             (InstructionDocument{QStringLiteral("3"), QStringLiteral("ma_zh.pdf"), QStringLiteral("zh-CN"),
                                  QStringLiteral("紧凑型气缸"), QString(), QStringLiteral("91")}));
    QCOMPARE(documents[1].entry, QStringLiteral("ba_de.pdf"));
    QCOMPARE(documents[1].description2, QStringLiteral("\"ADN"));
    QCOMPARE(documents[1].kind, QStringLiteral("ADVU\""));
    // A longer part number that begins like it is another product; a row with fewer than six fields
    // is no document.
    QVERIFY(index.documentsOf(QStringLiteral("81005540")).isEmpty());
    // "810055" is a prefix of 8100554 and still finds nothing, so lookup uses the whole part
    // number in both directions.
    QVERIFY(index.documentsOf(QStringLiteral("810055")).isEmpty());
    QVERIFY(index.documentsOf(QString()).isEmpty());
}

// Each row maps a document kind code and a language code to the name shown; where the pair has no
// name, the kind code itself is shown, whether it is the language or the kind that lacks an entry.
void TestDocumentArchive::documentKindsAndLanguageNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("assembly, Swedish") << "91"
                                       << "sv"
                                       << "Monteringsanvisning";
    QTest::newRow("operating, Chinese") << "88"
                                        << "zh-CN"
                                        << "操作说明书";
    QTest::newRow("addendum, English") << "87"
                                       << "en"
                                       << "Addendum document";
    QTest::newRow("online help, Korean") << "99"
                                         << "ko"
                                         << "온라인 도움말";
    // No name for that pair: the kind itself.
    QTest::newRow("brief, Portuguese") << "89"
                                       << "pt"
                                       << "89";
    QTest::newRow("assembly, Korean") << "91"
                                      << "ko"
                                      << "91";
    QTest::newRow("unknown kind") << "95"
                                  << "de"
                                  << "95";
}

void TestDocumentArchive::documentKindsAndLanguageNames()
{
    QFETCH(QString, kind);
    QFETCH(QString, language);
    QFETCH(QString, name);
    // The fixed checks below run again for every data row, because Qt Test calls the whole
    // function once per row.
    QCOMPARE(documentKindName(kind, language), name);

    QCOMPARE(instructionLanguageName(QStringLiteral("zh-CN")), QStringLiteral("中文 (简体)"));
    // A language with no name of its own, such as "ja", is shown as "English".
    QCOMPARE(instructionLanguageName(QStringLiteral("ja")), QStringLiteral("English"));
    // instructionLanguageCode goes the other way, from a shown name back to a code, and gives an
    // empty string for a name it does not know.
    QCOMPARE(instructionLanguageCode(QStringLiteral("Türkçe")), QStringLiteral("tr"));
    QCOMPARE(instructionLanguageCode(QStringLiteral("日本語")), QString());
}

// Archives of the fuzz corpus whose directory lies: an entry is read whole or not at all, whatever
// size its directory declares.
void TestDocumentArchive::entriesThatLieAboutTheirSize_data()
{
    // A null expected byte array means entry must give no value; QByteArray() is null, whereas any
    // literal, even an empty one, is not.
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("bytes"); // null: refused
    QTest::newRow("honest") << "catalogue_stored.CAT"
                            << "Version.txt" << QByteArray("2024-05-17\r\n");
    // The declared size alone makes this entry unreadable, while the next row shows that the same
    // archive's other entries still read.
    QTest::newRow("declares 200 MB for 12 bytes") << "lying_sizes.CAT"
                                                  << "Version.txt" << QByteArray();
    QTest::newRow("beside it, an honest entry") << "lying_sizes.CAT"
                                                << "8100554.pdf" << QByteArray("%PDF-1.4 sheet\n");
    // Here the compressed data expands far past its declared 16 bytes, and the read ends with no
    // value instead of a partial or oversized result.
    QTest::newRow("declares 16 bytes, inflates to 4 MB") << "inflates_past_its_size.PIC"
                                                         << "pic/P8100554_378x283-j.jpg" << QByteArray();
    QTest::newRow("beside it, an honest list") << "inflates_past_its_size.PIC"
                                               << "PIC_.TXT" << QByteArray("P8100554\n");
}

void TestDocumentArchive::entriesThatLieAboutTheirSize()
{
    QFETCH(QString, archive);
    QFETCH(QString, entry);
    QFETCH(QByteArray, bytes);
    // PARTSCOPE_FUZZ_CORPUS_DIR is a string literal that the compiler joins with
    // "/document_archive/" before it becomes a QString.
    const auto opened = DocumentArchive::open(QStringLiteral(PARTSCOPE_FUZZ_CORPUS_DIR "/document_archive/") + archive,
                                              QStringLiteral("qulmi"));
    QVERIFY(opened);
    // contains only looks the name up, so a listed entry is found even when its data is refused;
    // the refusal is tested through entry alone.
    QVERIFY(opened->contains(entry));
    const std::optional<QByteArray> read = opened->entry(entry);
    // Whether a value came back must match whether the row expects bytes; only then are the
    // contents compared.
    QCOMPARE(read.has_value(), !bytes.isNull());
    if (read) {
        QCOMPARE(*read, bytes);
    }
}

// Creates main with a QCoreApplication rather than a QApplication, so the test runs without a
// display.
QTEST_GUILESS_MAIN(TestDocumentArchive)
#include "test_document_archive.moc"
