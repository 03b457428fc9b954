// The plain-text copy formats, column by column, with and without a shown ID2, and the HTML
// clipboard wrapper's byte offsets.
#include "output/copy_formats.h"

#include <QTest>

using namespace partscope;

namespace {

CopySource shown(bool id2 = false)
{
    CopySource s;
    s.partNo = QStringLiteral("8100554");
    s.typeCode = QStringLiteral("RMKW-GF-10-10-P-A");
    s.designation = QStringLiteral("Compact cylinder");
    s.id1 = QStringLiteral("RMKW-GF-10-10-P-A");
    s.id2 = id2 ? QStringLiteral("E 2") : QString();
    s.id2Shown = id2;
    s.packingUnit = QStringLiteral("1");
    s.orderId = QStringLiteral("C12345");
    s.information[2] = QStringLiteral("Bin 4");
    return s;
}

} // namespace

Q_DECLARE_METATYPE(CopySource)
Q_DECLARE_METATYPE(TextCopy)

class TestCopyFormats final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainText_data();
    void plainText();
    void htmlClipboardOffsets();
};

void TestCopyFormats::plainText_data()
{
    QTest::addColumn<TextCopy>("format");
    QTest::addColumn<CopySource>("source");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("own");
    const CopySource one = shown();
    const CopySource two = shown(true);
    CopySource ordered = shown();
    ordered.id1 = QStringLiteral("RMKW-GF-10-10-P-A-KF-S2"); // a configured order code, longer than the type
    CopySource parts = shown();
    parts.designation = QStringLiteral("A|B|C");
    CopySource sap = shown();
    sap.id1 = QString(120, u'a') + QString(120, u'b') + QString(60, u'c');

    QTest::newRow("part number") << TextCopy::PartNo << one << 0 << QStringLiteral("8100554") << true;
    QTest::newRow("part number + type") << TextCopy::PartNoType << one << 0
                                        << QStringLiteral("8100554\tRMKW-GF-10-10-P-A") << true;
    QTest::newRow("part number + type, ID2")
        << TextCopy::PartNoType << two << 0 << QStringLiteral("8100554\tRMKW-GF-10-10-P-A\tE 2") << true;
    QTest::newRow("part number + type, order code")
        << TextCopy::PartNoType << ordered << 0 << QStringLiteral("8100554\tRMKW-GF-10-10-P-A-KF-S2") << true;
    QTest::newRow("part number + type + designation")
        << TextCopy::PartNoTypeDesignation << one << 0 << QStringLiteral("8100554\tRMKW-GF-10-10-P-A\tCompact cylinder")
        << true;
    QTest::newRow("part number + type + designation, ID2")
        << TextCopy::PartNoTypeDesignation << two << 0
        << QStringLiteral("8100554\tRMKW-GF-10-10-P-A\tE 2\tCompact cylinder") << false;
    QTest::newRow("… + packing unit") << TextCopy::PartNoTypeDesignationPackingUnit << one << 0
                                      << QStringLiteral("8100554\tRMKW-GF-10-10-P-A\tCompact cylinder\t1") << true;
    QTest::newRow("type + part number, ID2")
        << TextCopy::TypePartNo << two << 0 << QStringLiteral("RMKW-GF-10-10-P-A\tE 2\t8100554") << true;
    QTest::newRow("type + part number + designation")
        << TextCopy::TypePartNoDesignation << one << 0 << QStringLiteral("RMKW-GF-10-10-P-A\t8100554\tCompact cylinder")
        << true;
    QTest::newRow("designation + part number + type")
        << TextCopy::DesignationPartNoType << one << 0 << QStringLiteral("Compact cylinder\t8100554\tRMKW-GF-10-10-P-A")
        << true;
    QTest::newRow("designation + type + part number, ID2")
        << TextCopy::DesignationTypePartNo << two << 0
        << QStringLiteral("Compact cylinder\tRMKW-GF-10-10-P-A\tE 2\t8100554") << false;
    QTest::newRow("part number + ID code")
        << TextCopy::PartNoIdCode << one << 0 << QStringLiteral("C12345\tRMKW-GF-10-10-P-A") << true;
    QTest::newRow("order ID + designation")
        << TextCopy::OrderIdDesignation << one << 0 << QStringLiteral("C12345\tCompact cylinder") << false;
    QTest::newRow("designation, part 2") << TextCopy::Designation << parts << 2 << QStringLiteral("B") << true;
    QTest::newRow("designation, part 5") << TextCopy::Designation << parts << 5 << QString() << true;
    QTest::newRow("designation, whole") << TextCopy::Designation << one << 3 << QStringLiteral("Compact cylinder")
                                        << true;
    QTest::newRow("type code short") << TextCopy::TypeShort << one << 0 << QStringLiteral("RMKWGF1010PA") << true;
    QTest::newRow("ID1 code, ID2") << TextCopy::Id1Code << two << 0 << QStringLiteral("RMKW-GF-10-10-P-A\tE 2") << true;
    QTest::newRow("ID1 match code, ID2") << TextCopy::Id1MatchCode << two << 0 << QStringLiteral("RMKWGF1010PA|E2")
                                         << true;
    QTest::newRow("ID for SAP, 300 characters")
        << TextCopy::IdForSap << sap << 0
        << QString(120, u'a') + QStringLiteral("\r\n") + QString(120, u'b') + QStringLiteral("\r\n") + QString(60, u'c')
        << true;
    QTest::newRow("extension information 3")
        << TextCopy::ExtensionInformation << one << 3 << QStringLiteral("Bin 4") << true;
}

void TestCopyFormats::plainText()
{
    QFETCH(TextCopy, format);
    QFETCH(CopySource, source);
    QFETCH(int, entry);
    QFETCH(QString, text);
    QFETCH(bool, own);
    const TextCopyResult r = copyText(format, source, entry);
    QCOMPARE(r.text, text);
    QCOMPARE(r.own, own);
}

void TestCopyFormats::htmlClipboardOffsets()
{
    // Offsets count UTF-8 bytes: "ä" is two.
    const QByteArray fragment = QStringLiteral("<b>Stößel</b>").toUtf8();
    const qsizetype n = fragment.size();
    QCOMPARE(n, 15);
    const QByteArray data = cfHtml(fragment);
    QCOMPARE(data.left(105), QByteArray("Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000000197\r\n"
                                        "StartFragment:0000000150\r\nEndFragment:0000000165\r\n"));
    QCOMPARE(data.mid(150, n), fragment);
    QCOMPARE(data.mid(105, 45), QByteArray("<html><head></head><body><!--StartFragment-->"));
    QCOMPARE(data.size(), 182 + n + 1); // the document ends at EndHTML; then the zero byte
    QCOMPARE(data.back(), '\0');
}

QTEST_GUILESS_MAIN(TestCopyFormats)
#include "test_copy_formats.moc"
