// Files the program reads but cannot make sense of stay byte for byte as they were, and what it
// had read before stays in memory. (The settings store has its own test in test_settings_store.)
#include "catalogue/document_archive.h"
#include "catalogue/resource_source.h"
#include "extensions/extension_files.h"
#include "shell/installation_settings.h"
#include "shell/session.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace partscope;

namespace {

// Fills size bytes from a QRandomGenerator seeded with seed, so the same seed always gives the
// same bytes and a failing case can be rerun; bounded(256) yields 0 to 255.
QByteArray junk(int size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator random(seed);
    for (char &c : bytes) {
        c = static_cast<char>(random.bounded(256));
    }
    return bytes;
}

// True only when the file opened and every byte was written; WriteOnly truncates an existing file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every file of a folder: its checksum and time of change.
QMap<QString, QString> snapshot(const QString &folder)
{
    QMap<QString, QString> files;
    // Hidden files and subfolders count too, so a file the reader creates anywhere under the
    // folder also changes the map.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            // The value joins the SHA-256 hex digest and the change time in milliseconds, so a
            // rewrite with the same bytes still shows through its time; files that fail to open
            // are left out.
            files[path] =
                QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()) +
                QLatin1Char(' ') + QString::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
        }
    }
    return files;
}

} // namespace

class TestFilesIntact final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unreadableFilesStayAsTheyWere();
    void failedListReadKeepsWhatWasRead();
};

void TestFilesIntact::unreadableFilesStayAsTheyWere()
{
    // One kind of input: the file names filled with junk and a function that runs the program's
    // reader over the folder.
    struct Kind
    {
        const char *name;
        QStringList files;                           // written with junk in the folder
        std::function<void(const QString &)> reader; // the program's reader over the folder
    };
    const std::vector<Kind> kinds = {
        {"extension files",
         {QStringLiteral("AdditionalSettings.txt"), QStringLiteral("AdditionalInformation1.txt"),
          QStringLiteral("AdditionalProducts.txt"), QStringLiteral("AdditionalTreeNodes.txt"),
          QStringLiteral("PartNumbers.txt"), QStringLiteral("Customers.txt"),
          QStringLiteral("AdditionalSearchKeys.txt")},
         [](const QString &folder) {
             // Both the program folder and the extension folder point at the junk folder.
             ExtensionSources sources;
             sources.programFolder = folder;
             sources.folder = folder;
             (void)loadExtensionFiles(sources);
         }},
        {"installation settings",
         {InstallationSettings::fileName()},
         [](const QString &folder) {
             (void)InstallationSettings::fromFile(folder + QLatin1Char('/') + InstallationSettings::fileName());
         }},
        {"picture archive beside the program",
         {QStringLiteral("Pictures.PIC")},
         [](const QString &folder) {
             // The working copy lives elsewhere; the one beside the program is only read.
             QTemporaryDir data;
             (void)syncPictureArchive(folder + QStringLiteral("/Pictures.PIC"),
                                      data.filePath(QStringLiteral("Pictures.PIC")));
         }},
        {"document archives",
         {QStringLiteral("Datasheets.EN.DAT"), QStringLiteral("Catalog.EN.CAT"),
          QStringLiteral("OperatingInstructions.CAT")},
         [](const QString &folder) {
             // The three archives are opened one by one; the results are dropped, as only the
             // files' state is checked.
             for (const char *name : {"Datasheets.EN.DAT", "Catalog.EN.CAT", "OperatingInstructions.CAT"}) {
                 (void)DocumentArchive::open(folder + QLatin1Char('/') + QLatin1String(name), QStringLiteral("qulmi"));
             }
         }},
        {"parts-list file",
         {QStringLiteral("Halle 7.PZL")},
         [](const QString &folder) {
             const EmbeddedResources resources;
             Session session(resources);
             QString error;
             // The parts-list file is only loaded when the session starts; the error text is not
             // looked at.
             if (session.start(StartChoices{})) {
                 (void)session.loadPartsListFile(folder + QStringLiteral("/Halle 7.PZL"), error);
             }
         }},
    };
    // The seed grows by one per file across all kinds, so no two files share bytes; it is tested
    // after the increment, so the file from seed 1 gets no head, the one from seed 2 does, and so
    // on alternately.
    quint32 seed = 1;
    for (const Kind &kind : kinds) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const QString &name : kind.files) {
            // Random bytes and a zip-like head, which gets past a first glance at the format.
            QByteArray bytes = junk(3000, seed++);
            if (seed % 2) {
                // "PK\x03\x04" is the signature that opens a zip's local file header.
                bytes.prepend("PK\x03\x04");
            }
            QVERIFY(writeFile(dir.filePath(name), bytes));
        }
        const QMap<QString, QString> before = snapshot(dir.path());
        kind.reader(dir.path());
        // A changed, added or removed file fails the check, with the kind's name as the message.
        QVERIFY2(snapshot(dir.path()) == before, kind.name);
    }
}

// Builds a list holding one product under a new name, then tries to load ten junk files over it.
void TestFilesIntact::failedListReadKeepsWhatWasRead()
{
    const EmbeddedResources resources;
    Session session(resources);
    QVERIFY(session.start(StartChoices{}));
    QVERIFY(session.selectProduct(QStringLiteral("8100554"), true).found);
    session.addSelectionToPartsList(0);
    session.renamePartsList(0, QStringLiteral("Halle 7"));
    // A copy of the list from before the loads, to compare against.
    const PartsList before = session.partsLists()[0];

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.PZL"));
    // Seeds 10 to 19 give files of 970 to 1843 bytes (seed × 97), each with other bytes.
    for (quint32 seed = 10; seed < 20; ++seed) {
        QVERIFY(writeFile(path, junk(static_cast<int>(seed) * 97, seed)));
        QString error;
        // Each load must fail with a non-empty error and leave the first list's name and items as
        // they were.
        QVERIFY(!session.loadPartsListFile(path, error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(session.partsLists()[0].name, before.name);
        QCOMPARE(session.partsLists()[0].items, before.items);
    }
}

QTEST_GUILESS_MAIN(TestFilesIntact)
#include "test_files_intact.moc"
