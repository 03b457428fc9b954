// QR pictures read back by a real scanner (zbarimg): what a phone reads must be the text given,
// byte for byte, at the boundaries of the versions and with characters of every script.
#include "output/qr_code.h"
#include "presentation/qr_image.h"
#include "support/outside_reader.h"

#include <QTemporaryDir>
#include <QTest>

using namespace partscope;

class TestQrImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scannerReadsTheText_data();
    void scannerReadsTheText();
    void pictureGeometry();
};

void TestQrImage::scannerReadsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("zoom");
    QTest::newRow("shop link") << QStringLiteral("https://shop.varnok.example/gb/en/a/8100554/?fwacid=37a3210c4c286c0a")
                               << 8 << 2;
    // Digits and upper-case letters stay in byte mode: numeric or alphanumeric modes would change
    // the version the capacity rule chose.
    QTest::newRow("digits only") << QStringLiteral("0012345678901234") << 3 << 2;
    QTest::newRow("upper-case code") << QStringLiteral("GRIF-25-80-PPV-A") << 3 << 2;
    // 56 UTF-8 bytes: the version counts bytes, not characters.
    QTest::newRow("every script, as UTF-8") << QStringLiteral("Kompaktzylinder ä ß 漢字 ムシ Ωμέγα שלום") << 6 << 2;
    QTest::newRow("98 bytes, version 9") << QString(98, u'a') << 9 << 2;
    QTest::newRow("99 bytes, version 10") << QString(99, u'b') << 10 << 2;
    QTest::newRow("1273 bytes, version 40") << QString(1273, u'7') << 40 << 3;
    QTest::newRow("CR LF read as LF, blanks trimmed") << QStringLiteral("  line one\r\nline two  ") << 3 << 2;
}

void TestQrImage::scannerReadsTheText()
{
    QFETCH(QString, text);
    QFETCH(int, version);
    QFETCH(int, zoom);
    const QrCode code = encodeQr(text);
    QCOMPARE(code.version, version);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    QVERIFY(qrImage(code, zoom).save(file, "PNG"));
    const test::ReaderResult scan =
        test::runReader(QStringLiteral(PARTSCOPE_ZBARIMG),
                        {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"), file});
    QVERIFY2(scan.ran && scan.exitCode == 0, scan.err.constData());
    // -Sbinary: the code's bytes as they are, no character set guessed, no line break added.
    QCOMPARE(scan.out, qrText(text).toUtf8());
}

void TestQrImage::pictureGeometry()
{
    const QrCode code = encodeQr(QStringLiteral("https://shop.varnok.example/"));
    QCOMPARE(code.version, 4);
    // 33 modules and a quiet zone of 4 on each side, at 3 pixels per module.
    const QImage image = qrImage(code, 3, 4, Qt::white, Qt::darkBlue);
    QCOMPARE(image.size(), QSize(123, 123));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(12, 12), QColor(Qt::darkBlue)); // the finder pattern's corner
    QCOMPARE(image.pixelColor(11, 11), QColor(Qt::white));
    QVERIFY(qrImage(encodeQr(QString())).isNull());
}

QTEST_GUILESS_MAIN(TestQrImage)
#include "test_qr_image.moc"
