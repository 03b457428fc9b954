#include "catalogue/catalogue_tables.h"
#include "catalogue/prepared_catalogue.h"
#include "catalogue/resource_source.h"
#include "resource_bytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace partscope;

namespace {

QByteArray preparedWith(const QString &name, const QByteArray &resource, int interleaved = 1)
{
    PreparedCatalogue::Writer writer;
    writer.addList(name, resource, interleaved);
    return writer.finish();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The lists the main window needs at creation, each of one or two lines.
void writeCreationLists(const QDir &dir, const QByteArray &partNumbers)
{
    writeFile(dir.filePath(QStringLiteral("PARTNO_")), partNumbers);
    for (const SalesRegion region : kListedRegions) {
        writeFile(dir.filePath(QStringLiteral("ARTICLES_") + regionCode(region)), "\xEF\xBB\xBFpartno\r\n100\r\n");
    }
    writeFile(dir.filePath(QStringLiteral("PROGRAMSTRINGS")), "\xEF\xBB\xBFtext\r\n");
}

} // namespace

class TestPreparedCatalogue final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsReadInPlaceAsDecoded_data();
    void listsReadInPlaceAsDecoded();
    void aChangedResourceIsRejected();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void aKeyOutsideItsTextIsAFault();
    void theBuildCheckFailsOnChangedResources();
};

void TestPreparedCatalogue::listsReadInPlaceAsDecoded_data()
{
    QTest::addColumn<QByteArray>("resource");
    QTest::addColumn<int>("interleaved");
    QTest::newRow("UTF-8 with CR LF, LF, a lone CR and an inner empty line")
        << QByteArray("\xEF\xBB\xBFpartno\r\n8100554\n\nGRIF-25\r\xC3\xA4nde") << 1;
    QTest::newRow("UTF-8 ending in a line break") << QByteArray("\xEF\xBB\xBFx\r\ny\r\n") << 1;
    QTest::newRow("UTF-16 LE") << utf16le(QStringLiteral("Ventil\r\n\u00DF\u4EA7\r\n")) << 1;
    QTest::newRow("no mark: the system code page") << QByteArray("abc\ndef") << 1;
    QTest::newRow("empty") << QByteArray("") << 1;
    QTest::newRow("three languages interleaved, a line short")
        << QByteArray("\xEF\xBB\xBFValve\r\nVentil\r\nVanne\r\nCylinder\r\nZylinder\r\n") << 3;
}

// A prepared list reads exactly as the resource decoded at start, and a change to it copies the
// lines instead of writing into the file it was read from.
void TestPreparedCatalogue::listsReadInPlaceAsDecoded()
{
    QFETCH(QByteArray, resource);
    QFETCH(int, interleaved);
    const QByteArray file = preparedWith(QStringLiteral("List"), resource, interleaved);
    const QByteArray untouched = QByteArray(file.constData(), file.size());
    QString error;
    const std::optional<PreparedCatalogue> prepared = PreparedCatalogue::read(file, &error);
    QVERIFY2(prepared, qPrintable(error));
    QVERIFY(prepared->faults().isEmpty());

    const LookupList decoded = LookupList::fromBytes(resource);
    std::optional<LookupList> list = prepared->list(QStringLiteral("LIST"), resource.size());
    QVERIFY(list);
    QVERIFY(list->isInPlace());
    QCOMPARE(list->encoding(), decoded.encoding());
    QCOMPARE(list->count(), decoded.count());
    for (qsizetype i = 0; i < decoded.count(); ++i) {
        QCOMPARE(list->line(i), decoded.line(i));
        QCOMPARE(list->shared(i), decoded.at(i));
        QCOMPARE(list->indexOf(decoded.line(i).toString().toLower()), decoded.indexOf(decoded.line(i)));
    }

    list->append(u"added");
    if (list->count() > 1) {
        list->replace(0, u"first");
        QCOMPARE(list->line(0), QStringView(u"first"));
    }
    QCOMPARE(list->line(list->count() - 1), QStringView(u"added"));
    QVERIFY(!list->isInPlace());
    QCOMPARE(file, untouched);
}

// The build refuses a prepared file whose resources changed in any byte; the program, which only
// compares sizes, decodes a resource of another size itself.
void TestPreparedCatalogue::aChangedResourceIsRejected()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.path());
    const QByteArray partNumbers("\xEF\xBB\xBFpartno\r\n100\r\n200\r\n");
    writeCreationLists(folder, partNumbers);
    PreparedCatalogue::Writer writer;
    for (const QString &name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        writer.addList(name, file.readAll());
    }
    const QString preparedFile = dir.filePath(QStringLiteral("prepared.bin"));
    writeFile(preparedFile, writer.finish());
    auto staleNow = [&] {
        // The prepared file lies in the folder too; it is no catalogue resource and is never asked for.
        const DirectoryResources resources(dir.path(), preparedFile);
        return resources.prepared() ? resources.prepared()->staleLists(resources) : QStringList{QStringLiteral("?")};
    };
    QCOMPARE(staleNow(), QStringList());
    {
        const DirectoryResources resources(dir.path(), preparedFile);
        CatalogueTables tables(resources);
        tables.loadCreationGroup();
        QVERIFY(tables.products.partNo.isInPlace());
        QCOMPARE(tables.products.partNo.at(2), QStringLiteral("200"));
    }

    // One byte other, same size: only the build's check can tell.
    writeFile(folder.filePath(QStringLiteral("PARTNO_")), QByteArray("\xEF\xBB\xBFpartno\r\n100\r\n300\r\n"));
    QCOMPARE(staleNow(), QStringList{QStringLiteral("PARTNO_")});

    // Another size: the program reads the resource as it is now.
    writeFile(folder.filePath(QStringLiteral("PARTNO_")), QByteArray("\xEF\xBB\xBFpartno\r\n100\r\n2000\r\n"));
    QCOMPARE(staleNow(), QStringList{QStringLiteral("PARTNO_")});
    const DirectoryResources resources(dir.path(), preparedFile);
    CatalogueTables tables(resources);
    tables.loadCreationGroup();
    QVERIFY(!tables.products.partNo.isInPlace());
    QCOMPARE(tables.products.partNo.at(2), QStringLiteral("2000"));
    QVERIFY(tables.articles(SalesRegion::EMEA).isInPlace());
}

void TestPreparedCatalogue::damagedFilesAreRefused_data()
{
    const QByteArray good = preparedWith(QStringLiteral("PARTNO_"), "\xEF\xBB\xBFpartno\r\n100\r\n");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("skip"); // read from this offset of the bytes, to place them off alignment
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("cut inside the header") << good.left(10) << 0;
    QTest::newRow("cut inside the table of sections") << good.left(40) << 0;
    QTest::newRow("cut inside a section") << good.left(good.size() - 4) << 0;
    QByteArray magic = good;
    magic[0] = 'X';
    QTest::newRow("another kind of file") << magic << 0;
    QByteArray version = good;
    version[8] = 9;
    QTest::newRow("another version") << version << 0;
    QByteArray offset = good;
    offset[16 + 40 + 7] = 0x7F; // the first section's offset, most significant byte
    QTest::newRow("a section beyond the end") << offset << 0;
    QTest::newRow("not on a 4-byte boundary") << QByteArray(1, '\0') + good << 1;
}

void TestPreparedCatalogue::damagedFilesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, skip);
    QString error;
    QVERIFY(!PreparedCatalogue::read(QByteArrayView(bytes).sliced(skip), &error));
    QVERIFY(!error.isEmpty());
}

// Spans are trusted when read in place; the build's check reads every one against its text.
void TestPreparedCatalogue::aKeyOutsideItsTextIsAFault()
{
    QByteArray file = preparedWith(QStringLiteral("PARTNO_"), "\xEF\xBB\xBFpartno\r\n100\r\n");
    // The list section follows the header and the one-entry table: 16 + 56 bytes, then 32 bytes of
    // its own header; its first span's length is the second of that span's two numbers.
    const qsizetype firstSpanLength = 16 + 56 + 32 + 4;
    file[firstSpanLength + 1] = '\x10';
    const std::optional<PreparedCatalogue> prepared = PreparedCatalogue::read(file);
    QVERIFY(prepared);
    QCOMPARE(prepared->faults().size(), 1);
    QVERIFY(prepared->faults().first().contains(QStringLiteral("PARTNO_")));
}

// What the build runs after preparing: it passes on the resources the file came from and fails,
// naming the list, once one of them differs in a single byte.
void TestPreparedCatalogue::theBuildCheckFailsOnChangedResources()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir built(QStringLiteral(PARTSCOPE_BUILT_CATALOGUE));
    const QStringList names = built.entryList(QDir::Files);
    QVERIFY(names.contains(QStringLiteral("TYPE_")));
    for (const QString &name : names) {
        QVERIFY(QFile::copy(built.filePath(name), dir.filePath(name)));
    }
    auto check = [&dir](QString &errors) {
        QProcess prep;
        prep.start(QStringLiteral(PARTSCOPE_CATALOGUE_PREP),
                   {QStringLiteral("--check"), dir.path(), QStringLiteral(PARTSCOPE_BUILT_PREPARED)});
        if (!prep.waitForFinished(60000)) {
            return -1;
        }
        errors = QString::fromLocal8Bit(prep.readAllStandardError());
        return prep.exitStatus() == QProcess::NormalExit ? prep.exitCode() : -1;
    };
    QString errors;
    QCOMPARE(check(errors), 0);

    QFile type(dir.filePath(QStringLiteral("TYPE_")));
    QVERIFY(type.open(QIODevice::ReadWrite));
    QByteArray bytes = type.readAll();
    const qsizetype at = bytes.size() / 2;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    QVERIFY(type.seek(0));
    QCOMPARE(type.write(bytes), bytes.size());
    type.close();
    QCOMPARE(check(errors), 1);
    QVERIFY2(errors.contains(QStringLiteral("TYPE_")), qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestPreparedCatalogue)
#include "test_prepared_catalogue.moc"
