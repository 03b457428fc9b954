// The cache of web pictures: its keys, its 14 days in memory and on disk, and a restart that finds
// the pictures of the last run.
#include "catalogue/picture_cache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace partscope;

class TestPictureCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keys_data();
    void keys();
    void expiryInMemoryAndOnDisk();
    void restartFindsTheFiles();
};

void TestPictureCache::keys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("abc") << QStringLiteral("abc") << QStringLiteral("0B885C8B");
    QTest::newRow("empty") << QString() << QStringLiteral("00001505");
    // Only the low byte of a code unit counts: "ā" (U+0101) counts as 0x01.
    QTest::newRow("above Latin-1") << QStringLiteral("\u0101") << QStringLiteral("0002B5A6");
}

void TestPictureCache::keys()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(pictureCacheKey(text), key);
}

void TestPictureCache::expiryInMemoryAndOnDisk()
{
    QTemporaryDir dir;
    QDateTime now = QDateTime::currentDateTime();
    PictureCache cache(dir.path(), 14, [&now] { return now; });
    const QString url = QStringLiteral("https://shop.example/media/catalog/117_168x126-j.jpg");
    QVERIFY(cache.put(url, "jpeg bytes"));
    QVERIFY(QFile::exists(dir.filePath(pictureCacheKey(url) + QStringLiteral(".pct"))));
    // 13 days and 23 hours later it is still fresh; at 14 whole days it is gone, file and all.
    now = now.addDays(13).addSecs(23 * 3600);
    QCOMPARE(cache.get(url), std::optional<QByteArray>("jpeg bytes"));
    now = now.addSecs(3600);
    QFile file(dir.filePath(pictureCacheKey(url) + QStringLiteral(".pct")));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(now.addDays(-14), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(!cache.get(url));
    QVERIFY(!file.exists());
    QVERIFY(!cache.put(url, QByteArray()));
}

void TestPictureCache::restartFindsTheFiles()
{
    QTemporaryDir dir;
    const QString fresh = QStringLiteral("https://shop.example/media/catalog/1_168x126-j.jpg");
    const QString old = QStringLiteral("https://shop.example/media/catalog/2_168x126-j.jpg");
    {
        PictureCache first(dir.path(), 14);
        QVERIFY(first.put(fresh, "fresh"));
        QVERIFY(first.put(old, "old"));
    }
    QFile file(dir.filePath(pictureCacheKey(old) + QStringLiteral(".pct")));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-15), QFileDevice::FileModificationTime));
    file.close();
    // The next start clears what expired and serves the rest from disk.
    PictureCache second(dir.path(), 14);
    QVERIFY(!file.exists());
    QCOMPARE(second.get(fresh), std::optional<QByteArray>("fresh"));
}

QTEST_GUILESS_MAIN(TestPictureCache)
#include "test_picture_cache.moc"
