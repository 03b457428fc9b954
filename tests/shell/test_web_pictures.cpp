// Web pictures from a media server on 127.0.0.1: the request the program sends, the cache that
// spares the second one, and the answers that give no picture.
#include "catalogue/picture_cache.h"
#include "shell/web_pictures.h"
#include "support/local_http_server.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace partscope;

namespace {

// Builds a 20x10 picture filled with one colour and saves it in the given Qt image format, so the
// server can serve real picture bytes whose size the test can check after decoding them.
QByteArray encoded(const char *format)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

class TestWebPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fetchedOnceThenCached();
    void answersWithoutPicture_data();
    void answersWithoutPicture();
};

// One WebPictures object and one cache serve all three requests, so the second request for the
// same URL can only be answered from what the first one stored.
void TestWebPictures::fetchedOnceThenCached()
{
    test::LocalHttpServer server;
    server.answers.insert("/media/catalog/117_168x126-j.jpg", {200, encoded("JPEG")});
    server.answers.insert("/media/catalog/33_90x67-j.png", {200, encoded("PNG")});
    QTemporaryDir dir;
    PictureCache cache(dir.path(), 14);
    WebPictures pictures(cache, QStringLiteral("Partscope0.1[ENG];0ABCDEF1"), 10);
    // The spy records every ready signal: argument 0 is the URL that was asked for, and argument 1
    // is the picture bytes, which are empty when there is no picture.
    QSignalSpy ready(&pictures, &WebPictures::ready);
    const QUrl photo = server.url("/media/catalog/117_168x126-j.jpg");
    pictures.request(photo);
    QVERIFY(ready.wait(5000));
    QCOMPARE(ready.last().at(0).toUrl(), photo);
    QCOMPARE(QImage::fromData(ready.last().at(1).toByteArray()).size(), QSize(20, 10));
    // Only one request has reached the server so far, and the repeat below must leave this count
    // at 1.
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(server.requests[0].startsWith("GET /media/catalog/117_168x126-j.jpg HTTP/1.1\r\n"));
    QVERIFY(server.requests[0].contains("\r\nUser-Agent: Partscope0.1[ENG];0ABCDEF1\r\n"));
    // The second time from the cache: the server sees nothing.
    pictures.request(photo);
    QVERIFY(ready.wait(5000));
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(!ready.last().at(1).toByteArray().isEmpty());
    // A PNG answer is kept as JPEG.
    const QUrl symbol = server.url("/media/catalog/33_90x67-j.png");
    pictures.request(symbol);
    QVERIFY(ready.wait(5000));
    QVERIFY(cache.get(symbol.toString())->startsWith("\xFF\xD8"));
}

// Each row is an answer that must give no picture. The 404 row still carries valid JPEG bytes, so
// the status alone has to reject it. The 200 row's body is HTML, and the 500 row's body is empty.
void TestWebPictures::answersWithoutPicture_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not found") << QByteArray("/a.jpg") << 404 << encoded("JPEG");
    QTest::newRow("a page, not a picture") << QByteArray("/b.jpg") << 200 << QByteArray("<html>moved</html>");
    QTest::newRow("server error") << QByteArray("/c.jpg") << 500 << QByteArray();
}

// A new server, cache and WebPictures are built for each row, so no row sees another row's cache
// or requests.
void TestWebPictures::answersWithoutPicture()
{
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    test::LocalHttpServer server;
    server.answers.insert(path, {status, body});
    QTemporaryDir dir;
    PictureCache cache(dir.path(), 14);
    WebPictures pictures(cache, QStringLiteral("Partscope"), 10);
    QSignalSpy ready(&pictures, &WebPictures::ready);
    const QUrl url = server.url(path.constData());
    pictures.request(url);
    QVERIFY(ready.wait(5000));
    // The ready signal still fires on failure, and empty bytes are how it reports that there is no
    // picture.
    QVERIFY(ready.last().at(1).toByteArray().isEmpty());
    QVERIFY(!cache.get(url.toString())); // nothing kept for next time
    // Hosts that cannot exist are not asked at all.
    pictures.request(QUrl(QStringLiteral("https://shop.varnok.example/media/catalog/1_168x126-j.jpg")));
    QVERIFY(ready.wait(5000));
    QVERIFY(ready.last().at(1).toByteArray().isEmpty());
    // The server saw one request in all, so the failing answer was asked for once and not
    // repeated.
    QCOMPARE(server.requests.size(), 1);
}

QTEST_MAIN(TestWebPictures)
#include "test_web_pictures.moc"
