// Extension files: the INI reader, file discovery, the extension cipher and the loader, on small
// fixtures written by the tests and on the sample folder examples/extensions.
#include "extensions/extension_cipher.h"
#include "extensions/extension_files.h"
#include "extensions/ini_file.h"
#include "extensions/quick_start.h"
#include "extensions/search_key_edit.h"
#include "extensions/text_cipher.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace partscope;

namespace {

// The installation's default cipher constants and everybody key (Partscope.ini, section Keys).
const ExtensionCipher kCipher{40389, 11213};
// kEverybody and kStaff are the bases the tests encipher under for the everybody and staff
// markers. Everybody fixtures, including the big file in the hostile-files test, use kEverybody;
// staff-marked values use kStaff.
constexpr quint16 kEverybody = 27409;
constexpr quint16 kStaff = 48213;

// Builds the cipher context that every loader and reader call here receives. The user and domain
// bases are fixed at 1234 and 5678, so values enciphered under 1234 open through the user marker.
// staffMode decides whether FCryptedX values are deciphered. No dealerBase is set;
// markersInTheirOrder sets one on a copy to switch to the dealer rules.
CipherContext context(bool staffMode = false)
{
    CipherContext c;
    c.cipher = kCipher;
    c.userBase = 1234;
    c.domainBase = 5678;
    c.staffBase = kStaff;
    c.everybodyBase = kEverybody;
    c.staffMode = staffMode;
    return c;
}

// Writes the bytes exactly as given, with no encoding or line-end conversion, so the tests control
// marks, CRLF and invalid bytes themselves. A failed open or a short write records a test failure.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Produces the form the customer files in these tests use: a UTF-8 byte order mark, lines joined
// with CRLF and a final CRLF. For {"[S]","A=1"} the result is the mark followed by
// "[S]\r\nA=1\r\n".
QByteArray utf8(const QStringList &lines)
{
    return "\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

} // namespace

// Each private slot is one Qt Test case. A slot named X_data supplies the rows that QTest runs X
// with, and X reads them with QFETCH under the column names given in addColumn.
class TestExtensionFiles final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void iniSyntax();
    void iniEncodings_data();
    void iniEncodings();
    void coloursAndBooleans();
    void discovery();
    void sixBitPacking_data();
    void sixBitPacking();
    void lineOffsets_data();
    void lineOffsets();
    void identityNumbers();
    void markersInTheirOrder();
    void encipherCommandsRoundTrip_data();
    void encipherCommandsRoundTrip();
    void encipherCommandErrors();
    void encipheredFilesReadBack_data();
    void encipheredFilesReadBack();
    void sampleFolder();
    void expiryAndUnreadableFiles();
    void hostileFilesLeaveFeaturesOff();
    void extensionFolderFromAdditionalSettings();
    void textCipher_data();
    void textCipher();
    void quickStartPlaceholders();
    void quickStartCannotBeInjected();
    void encipheringAFileKeepsItsForm();
    void searchKeyEditorWritesKeys();
    void searchKeyEditorWritesFiltersAndInformation();
    void specialFilesAreNotRead();
    void readAtMostItsLimit_data();
    void readAtMostItsLimit();
};

// Checks how tolerant the INI reader is. Section and key names match case-insensitively, and keys
// and values are trimmed. Comment and blank lines vanish, keys before the first section are
// dropped, and a section repeated later adds to the first.
void TestExtensionFiles::iniSyntax()
{
    // The input mixes LF and CRLF line ends, and "[settings]" and "[SETTINGS]" must collapse into
    // one section.
    const IniFile ini = IniFile::fromText(QStringLiteral("stray=before any section\n"
                                                         "[settings]\r\n"
                                                         "  Description  =  Favourites  \n"
                                                         "; a comment\n"
                                                         "\n"
                                                         "Flag = 1\n"
                                                         "[PartNumbers]\n"
                                                         " 8100554 \n"
                                                         "a = b = c\n"
                                                         "[SETTINGS]\n"
                                                         "Later=2\n"));
    QCOMPARE(ini.value(u"Settings", u"description"), QStringLiteral("Favourites"));
    QVERIFY(ini.boolValue(u"SETTINGS", u"flag"));
    QCOMPARE(ini.intValue(u"settings", u"Later"), 2); // a repeated section continues the first
    // Section lines come back trimmed, and a line with "=" is rebuilt as key=value without the
    // whitespace around its first "=", so "a = b = c" reads as "a=b = c". Later "=" signs stay
    // part of the value.
    QCOMPARE(ini.lines(u"partnumbers"), (QStringList{QStringLiteral("8100554"), QStringLiteral("a=b = c")}));
    QVERIFY(!ini.hasKey(u"Settings", u"stray"));
    QCOMPARE(ini.value(u"Missing", u"Key", QStringLiteral("fallback")), QStringLiteral("fallback"));
}

// Builds the same text in four encodings. The UTF-16 rows are assembled byte by byte from each
// QChar behind their byte order mark, low byte first for LE and high byte first for BE. This works
// because every character of the text fits in one UTF-16 unit.
void TestExtensionFiles::iniEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("[Settings]\nTitle=Größe €\n");
    QByteArray utf16le("\xFF\xFE");
    QByteArray utf16be("\xFE\xFF");
    for (const QChar c : text) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF" + text.toUtf8());
    QTest::newRow("UTF-16 LE") << utf16le;
    QTest::newRow("UTF-16 BE") << utf16be;
    // This row carries no mark, so the decoder must tell from the bytes alone that they are not
    // UTF-8 and still arrive at the same "Größe €".
    QTest::newRow("Windows-1252") << QByteArray("[Settings]\nTitle=Gr\xF6\xDF"
                                                "e \x80\n");
}

// Every row must yield the same title, so decodeExtensionText has to pick the encoding from the
// bytes: the mark where there is one, otherwise a Windows-1252 reading.
void TestExtensionFiles::iniEncodings()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(IniFile::fromText(decodeExtensionText(bytes)).value(u"Settings", u"Title"), QStringLiteral("Größe €"));
}

void TestExtensionFiles::coloursAndBooleans()
{
    // A value starting with "$" is read as hexadecimal, so "$00FFFF44" gives 0xFFFF44. A plain
    // decimal number is taken as it stands, "255" giving 0xFF. Colour names match
    // case-insensitively, as "clred" shows.
    QCOMPARE(parseColour(u"$00FFFF44"), std::optional<quint32>(0xFFFF44));
    QCOMPARE(parseColour(u"clWhite"), std::optional<quint32>(0xFFFFFF));
    QCOMPARE(parseColour(u"clred"), std::optional<quint32>(0x0000FF)); // blue, green, red
    QCOMPARE(parseColour(u"255"), std::optional<quint32>(0xFF));
    QCOMPARE(parseColour(u"purple-ish"), std::nullopt);
    // boolValue reads a number: nonzero is true and zero is false, and text that is no number,
    // such as "yes", returns the supplied default. A colour that fails to parse, such as "$zz",
    // also falls back to the default.
    const IniFile ini = IniFile::fromText(QStringLiteral("[S]\nA=7\nB=0\nC=yes\nD=$zz\n"));
    QVERIFY(ini.boolValue(u"S", u"A"));
    QVERIFY(!ini.boolValue(u"S", u"B", true));
    QVERIFY(ini.boolValue(u"S", u"C", true)); // no number: the default
    QCOMPARE(ini.colourValue(u"S", u"D", 0x123456), quint32(0x123456));
}

// numberedFile and firstMatching search a list of names rather than the disk, so discovery is
// tested without any files.
void TestExtensionFiles::discovery()
{
    const QStringList names = {QStringLiteral("readme.txt"),
                               QStringLiteral("ProductFilter10 Spare.txt"),
                               QStringLiteral("ProductFilter1 Favourites.txt"),
                               QStringLiteral("productfilter3.TXT"),
                               QStringLiteral("AdditionalInformation.txt"),
                               QStringLiteral("AdditionalInformation2 Stock.txt"),
                               QStringLiteral("AdditionalProducts.csv"),
                               QStringLiteral("AdditionalProducts Partners.txt")};
    // "ProductFilter1" begins both names: the first listed wins.
    QCOMPARE(numberedFile(names, QStringLiteral("ProductFilter"), 1), QStringLiteral("ProductFilter10 Spare.txt"));
    QCOMPARE(numberedFile(names, QStringLiteral("ProductFilter"), 3), QString()); // the digit's base is case-sensitive
    // For number 1 the bare base name also matches, as "AdditionalInformation.txt" shows, while
    // number 2 needs its digit.
    QCOMPARE(numberedFile(names, QStringLiteral("AdditionalInformation"), 1),
             QStringLiteral("AdditionalInformation.txt"));
    QCOMPARE(numberedFile(names, QStringLiteral("AdditionalInformation"), 2),
             QStringLiteral("AdditionalInformation2 Stock.txt"));
    // The .csv file listed first is passed over and the .txt file is returned. With no match the
    // result is an empty string.
    QCOMPARE(firstMatching(names, QStringLiteral("AdditionalProducts")),
             QStringLiteral("AdditionalProducts Partners.txt"));
    QCOMPARE(firstMatching(names, QStringLiteral("Customers")), QString());
}

// The row sizes trace the packing. Each three bytes become four characters, and a remainder of one
// or two bytes takes two or three. So 4 bytes give 4 + 2 = 6, and 256 bytes give 85 × 4 + 2 = 342.
void TestExtensionFiles::sixBitPacking_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("characters");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("one byte") << QByteArray("a") << 2;
    QTest::newRow("two bytes") << QByteArray("ab") << 3;
    QTest::newRow("three bytes") << QByteArray("abc") << 4;
    QTest::newRow("four bytes") << QByteArray("abcd") << 6;
    QTest::newRow("every byte value") << [] {
        QByteArray all;
        for (int b = 0; b < 256; ++b) {
            all.append(char(b));
        }
        return all;
    }() << 342;
}

// Enciphered output must have exactly the packed length and must invert under the same key 4711,
// so the cipher adds no characters to the packed form.
void TestExtensionFiles::sixBitPacking()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, characters);
    const QString packed = packSixBits(bytes);
    QCOMPARE(packed.size(), characters);
    QCOMPARE(unpackSixBits(packed), std::optional<QByteArray>(bytes));
    const QString enciphered = kCipher.encipher(bytes, 4711);
    QCOMPARE(enciphered.size(), characters);
    QCOMPARE(kCipher.decipher(enciphered, 4711), std::optional<QByteArray>(bytes));
    if (bytes == "abc") {
        // A fixed expected text pins the alphabet and the bit order, so a change to either fails
        // here.
        QCOMPARE(packed, QStringLiteral("hJ2Y"));
    }
    // Texts the packer never writes are refused, not misread.
    QCOMPARE(unpackSixBits(u"hJ2Yh"), std::nullopt);
    // n bytes pack to 4·⌊n/3⌋ plus 0, 2 or 3 characters, so five characters is a length the packer
    // never gives. This line adds a text of valid length that holds "=", which must also be
    // refused.
    QCOMPARE(unpackSixBits(u"hJ=Y"), std::nullopt);
}

// For positive part numbers the expected offsets step by nine: 1 to 9 give 0, 10 to 18 give 9 and
// 19 gives 18, so 8100554 gives 8100549. Negative numbers follow their own rule, with -5 giving
// 10.
void TestExtensionFiles::lineOffsets_data()
{
    QTest::addColumn<qint64>("partNo");
    QTest::addColumn<qint64>("offset");
    QTest::newRow("0") << qint64(0) << qint64(0);
    QTest::newRow("1") << qint64(1) << qint64(0);
    QTest::newRow("9") << qint64(9) << qint64(0);
    QTest::newRow("10") << qint64(10) << qint64(9);
    QTest::newRow("18") << qint64(18) << qint64(9);
    QTest::newRow("19") << qint64(19) << qint64(18);
    QTest::newRow("-5") << qint64(-5) << qint64(10);
    QTest::newRow("8100554") << qint64(8100554) << qint64(8100549);
}

void TestExtensionFiles::lineOffsets()
{
    QFETCH(qint64, partNo);
    QFETCH(qint64, offset);
    QCOMPARE(lineOffset(partNo), offset);
    // lineKey with base 0 is the offset reduced modulo 65536, so it fits a quint16.
    QCOMPARE(lineKey(partNo, 0), quint16(offset % 65536));
    if (partNo == 8100554) {
        // Worked number: 8100549 = 123 × 65536 + 39621, hence key 39621. Adding base 30000 gives
        // 69621, which wraps to 4085.
        QCOMPARE(lineKey(partNo, 0), quint16(39621));
        QCOMPARE(lineKey(partNo, 30000), quint16((39621 + 30000) % 65536));
    }
}

void TestExtensionFiles::identityNumbers()
{
    // "Unknown" stands for a user name that cannot be read; a checksum of four digits or fewer
    // gives the fallback.
    QCOMPARE(userId(u""), userId(u"Unknown"));
    // The checksum puts each character's code into a byte of its own, shifting by 0, 8, 16 and 24
    // bits and starting over after every fourth character, as the sum below shows.
    QCOMPARE(characterChecksum(u"ab"), quint64('a') + (quint64('b') << 8));
    // "a" sums to 97, a checksum of two digits, so 1848 is the fallback value.
    QCOMPARE(userDomainId(u"a"), quint16(1848));
    // V A R N O K: 86 + 65·2^8 + 82·2^16 + 78·2^24 + 79 + 75·2^8 = 1314032805.
    QCOMPARE(characterChecksum(u"VARNOK"), quint64(1314032805));
    // Counting digits from the left in 1314032805, positions 1, 3, 4 and 5 read 1, 1, 4, 0, giving
    // 1140.
    QCOMPARE(userId(u"VARNOK"), quint16(1140));       // digits 1, 3, 4, 5
    // Positions 1, 3, 5 and 2 read 1, 1, 0, 3, giving 1103.
    QCOMPARE(userDomainId(u"VARNOK"), quint16(1103)); // digits 1, 3, 5, 2
}

// informationValue picks a base from the markers and the context, then deciphers under lineKey of
// the part number and that base. The text passes through toAnsi first, so "Süd" must survive the
// single-byte round trip.
void TestExtensionFiles::markersInTheirOrder()
{
    const QString partNo = QStringLiteral("8100554");
    const QByteArray plain("Lager Süd");
    // Enciphers the sample text the way the writer would for part 8100554 under the given base,
    // giving the stored value that the reader must undo.
    auto underLineKey = [&](quint16 base) {
        return kCipher.encipher(toAnsi(QString::fromUtf8(plain)), lineKey(8100554, base));
    };
    CipherMarkers both;
    both.cryptedX = true;
    both.eCryptedX = true;
    // Standard build: the user marker comes first; a dealer build honours only everybody and dealer.
    QCOMPARE(informationValue(partNo, underLineKey(1234), both, context()), QString::fromUtf8(plain));
    // Setting dealerBase switches to the dealer rules. With both markers set, the reader must now
    // open the value enciphered under kEverybody rather than the one under the user base 1234.
    CipherContext dealer = context();
    dealer.dealerBase = 999;
    QCOMPARE(informationValue(partNo, underLineKey(kEverybody), both, dealer), QString::fromUtf8(plain));
    // Staff files open only in staff mode; otherwise the value stays as stored.
    CipherMarkers staff;
    staff.fCryptedX = true;
    const QString stored = underLineKey(kStaff);
    QCOMPARE(informationValue(partNo, stored, staff, context(true)), QString::fromUtf8(plain));
    // Without staff mode the stored enciphered text itself comes back, not an empty string.
    QCOMPARE(informationValue(partNo, stored, staff, context(false)), stored);
    // A part number that is no integer keeps its value as written.
    QCOMPARE(informationValue(QStringLiteral("P-1"), stored, staff, context(true)), stored);
    // Products files: whole lines under the base key, no offset.
    CipherMarkers everybody;
    everybody.eCryptedX = true;
    const QString line = QStringLiteral("P-1;T-1;Ventil = Größe;;1");
    // The whole line, separators included, is enciphered as one text, and productsLine must return
    // it unchanged.
    QCOMPARE(productsLine(kCipher.encipher(toAnsi(line), kEverybody), everybody, context()), line);
    // enciphericRestricted is true for the staff marker and false for the everybody marker, the
    // same split the loader applies to the products' restricted flag in the round-trip test.
    QVERIFY(enciphericRestricted(staff, false));
    QVERIFY(!enciphericRestricted(everybody, false));
}

void TestExtensionFiles::encipherCommandsRoundTrip_data()
{
    // The int also indexes the bases and marker tables below, which requires SingleUser, Staff,
    // UserDomain and Everybody to be 0 to 3 in that order.
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("products");
    QTest::newRow("single user, information") << int(EncipherCommand::SingleUser) << false;
    QTest::newRow("staff, information") << int(EncipherCommand::Staff) << false;
    QTest::newRow("user domain, information") << int(EncipherCommand::UserDomain) << false;
    QTest::newRow("everybody, information") << int(EncipherCommand::Everybody) << false;
    QTest::newRow("everybody, products") << int(EncipherCommand::Everybody) << true;
    QTest::newRow("single user, products") << int(EncipherCommand::SingleUser) << true;
}

void TestExtensionFiles::encipherCommandsRoundTrip()
{
    QFETCH(int, command);
    QFETCH(bool, products);
    const auto cmd = static_cast<EncipherCommand>(command);
    // Indexed by the command's value, so each command enciphers under the base its reader expects:
    // user 1234, staff, domain 5678 and everybody.
    const quint16 bases[] = {1234, kStaff, 5678, kEverybody}; // what each command enciphers under
    const QStringList plain =
        products ? QStringList{QStringLiteral("[Settings]"), QStringLiteral("Description=Partner"),
                               QStringLiteral("[Additional_Products]"), QStringLiteral("P-1;T-1;Clamp = small;;1;;;;"),
                               QStringLiteral("P-2;T-2;Größe M;;2;;;;")}
                 : QStringList{QStringLiteral("[Settings]"),
                               QStringLiteral("AdditionalInformationDescription=Stock"),
                               QStringLiteral("[Additional_Information]"),
                               QStringLiteral("8100554=12 in Süd"),
                               QStringLiteral("10000="),
                               QStringLiteral("62307=a=b")};
    // encipherFileLines returns the lines with one marker line inserted, here at index 2 below the
    // two Settings lines, and every data value enciphered.
    const EncipherResult result = encipherFileLines(plain, cmd, bases[command], kCipher);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(result.lines.size(), plain.size() + 1);
    // The marker names follow the command order: CryptedX for single user, FCryptedX for staff,
    // DCryptedX for user domain and ECryptedX for everybody.
    QCOMPARE(result.lines[2],
             QString(QStringList{QStringLiteral("CryptedX=1"), QStringLiteral("FCryptedX=1"),
                                 QStringLiteral("DCryptedX=1"), QStringLiteral("ECryptedX=1")}[command]));
    // The last plain line must differ in the output, which shows that data lines were enciphered
    // and not only marked.
    QVERIFY(result.lines.last() != plain.last());

    // The enciphered lines are written to a real file and loaded, so this covers the whole path
    // from writer to loader. context(true) lets the staff row decipher too.
    QTemporaryDir dir;
    write(dir.filePath(products ? QStringLiteral("AdditionalProducts.txt")
                                : QStringLiteral("AdditionalInformation1.txt")),
          utf8(result.lines));
    ExtensionSources sources;
    sources.programFolder = dir.path();
    sources.cipher = context(true);
    const ExtensionInputs in = loadExtensionFiles(sources);
    if (products) {
        // Only the data lines after "[Additional_Products]" remain, that is plain from index 3 on,
        // deciphered to their original text.
        QCOMPARE(in.additionalProducts.lines, plain.mid(3));
        QCOMPARE(in.additionalProducts.restricted, cmd != EncipherCommand::Everybody);
        return;
    }
    QCOMPARE(in.informationValue(QStringLiteral("8100554"), 1), QStringLiteral("12 in Süd"));
    // Index 5 holds plain's "10000=" line, shifted down one by the inserted marker.
    QCOMPARE(result.lines[5], QStringLiteral("10000=")); // an empty value stays empty
    QCOMPARE(in.informationValue(QStringLiteral("10000"), 1), QString());
    QCOMPARE(in.informationValue(QStringLiteral("62307"), 1), QStringLiteral("a=b"));
    // Only a column enciphered for everybody allows the clipboard.
    QCOMPARE(in.informationColumns[0].clipboard, cmd == EncipherCommand::Everybody);
}

void TestExtensionFiles::encipherCommandErrors()
{
    // A file without a data section has nothing to encipher and must report an error.
    const QStringList noSection = {QStringLiteral("[Settings]"), QStringLiteral("A=1")};
    QVERIFY(!encipherFileLines(noSection, EncipherCommand::Everybody, kEverybody, kCipher).error.isEmpty());
    const QStringList notANumber = {QStringLiteral("[Additional_Information]"), QStringLiteral("8100554=1"),
                                    QStringLiteral("P-1=2")};
    const EncipherResult r = encipherFileLines(notANumber, EncipherCommand::Everybody, kEverybody, kCipher);
    QVERIFY(r.error.contains(QStringLiteral("P-1")));
    // One bad key refuses the whole file, even though "8100554=1" alone could have been
    // enciphered.
    QVERIFY(r.lines.isEmpty()); // nothing to write
    // Already enciphered, or a text Windows-1252 cannot hold: refused rather than spoilt.
    const QStringList once = encipherFileLines({QStringLiteral("[Additional_Information]"), QStringLiteral("1=a")},
                                               EncipherCommand::Everybody, kEverybody, kCipher)
                                 .lines;
    // Enciphering an already marked file again fails, so no value is enciphered twice.
    QVERIFY(!encipherFileLines(once, EncipherCommand::Staff, kStaff, kCipher).error.isEmpty());
    QVERIFY(!encipherFileLines({QStringLiteral("[Additional_Information]"), QStringLiteral("1=Čech")},
                               EncipherCommand::Everybody, kEverybody, kCipher)
                 .error.isEmpty());
}

void TestExtensionFiles::encipheredFilesReadBack_data()
{
    // Files as customers write them: the marker must land where the reader looks, and no other
    // section may be touched.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("section");
    // An empty section name means there is no untouched section to compare. In this row the writer
    // must produce a marker although the file has no Settings section.
    QTest::newRow("no Settings section") << QStringList{QStringLiteral("[Additional_Information]"),
                                                        QStringLiteral("8100554=Süd")}
                                         << QString();
    // The data section is written in lower case with a comment and a blank line, and Settings
    // follows it. cipherMarkers must still find the marker.
    QTest::newRow("Settings after the data") << QStringList{QStringLiteral("[additional_information]"),
                                                            QStringLiteral("; stock"),
                                                            QStringLiteral("8100554=Süd"),
                                                            QStringLiteral(""),
                                                            QStringLiteral("[Settings]"),
                                                            QStringLiteral("AdditionalInformationDescription=S")}
                                             << QStringLiteral("Settings");
    QTest::newRow("a section after the data")
        << QStringList{QStringLiteral("[Settings]"), QStringLiteral("[Additional_Information]"),
                       QStringLiteral("8100554=Süd"), QStringLiteral("[Notes]"), QStringLiteral("Kept=as written")}
        << QStringLiteral("Notes");
    // Two data sections with the same name must both be enciphered. The reader merges them, so
    // both values are checked.
    QTest::newRow("two data sections") << QStringList{QStringLiteral("[Settings]"),
                                                      QStringLiteral("[Additional_Information]"),
                                                      QStringLiteral("62307=Nord"),
                                                      QStringLiteral("[Additional_Information]"),
                                                      QStringLiteral("8100554=Süd")}
                                       << QString();
}

void TestExtensionFiles::encipheredFilesReadBack()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, section);
    // Each row is enciphered twice: once for everybody and once for the single user 1234, the user
    // base that context() supplies.
    for (const EncipherCommand command : {EncipherCommand::Everybody, EncipherCommand::SingleUser}) {
        const EncipherResult r =
            encipherFileLines(lines, command, command == EncipherCommand::Everybody ? kEverybody : 1234, kCipher);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        // The lines are rejoined with LF and read through the same INI reader the loader uses.
        const IniFile ini = IniFile::fromText(r.lines.join(QLatin1Char('\n')));
        QVERIFY(cipherMarkers(ini).any());
        const QStringList values = ini.lines(u"Additional_Information");
        // The plain line must be gone. Each remaining data line must decipher, using the markers
        // read from the output, to one of the two texts in the rows.
        QVERIFY(!values.contains(QStringLiteral("8100554=Süd")));
        for (const QString &line : values) {
            const QString partNo = line.section(QLatin1Char('='), 0, 0);
            const QString value =
                informationValue(partNo, line.section(QLatin1Char('='), 1), cipherMarkers(ini), context());
            QVERIFY2(value == u"Süd" || value == u"Nord", qPrintable(value));
        }
        // Settings is named in one row but skipped here, because the writer adds its marker there.
        if (!section.isEmpty() && section != u"Settings") {
            // The untouched section is compared as parsed lines, so both sides get the same
            // trimming.
            QCOMPARE(ini.lines(section), IniFile::fromText(lines.join(QLatin1Char('\n'))).lines(section));
        }
    }
}

// Loads the sample folder from the source tree, so the expected values below depend on those
// files.
void TestExtensionFiles::sampleFolder()
{
    ExtensionSources sources;
    sources.programFolder = QStringLiteral(PARTSCOPE_SOURCE_DIR "/examples/extensions");
    sources.cipher = context();
    const ExtensionInputs in = loadExtensionFiles(sources);
    // The sample folder must load without any notice, that is, no expired or unreadable file.
    QVERIFY(in.notices.empty());
    // Columns: a plain one and one enciphered for everybody, with their empty texts.
    QCOMPARE(in.informationColumns[0].title, QStringLiteral("Stock DE"));
    QCOMPARE(in.informationValue(QStringLiteral("8100554"), 1), QStringLiteral("120"));
    QCOMPARE(in.informationValue(QStringLiteral("8100554"), 2), QStringLiteral("A-customer price 41,20 €"));
    // A part missing from a column shows that column's empty text: "—" in column 2 and "0" in
    // column 1.
    QCOMPARE(in.informationValue(QStringLiteral("98435"), 2), QStringLiteral("—"));
    QCOMPARE(in.informationValue(QStringLiteral("no such part"), 1), QStringLiteral("0"));
    QVERIFY(in.informationColumns[1].alignLeft && in.informationColumns[1].clipboard);
    // Index 2 is information file 3, which is not loaded from the sample folder.
    QVERIFY(!in.informationColumns[2].loaded);
    // Filters, products, keys, message, tree branch.
    QCOMPARE(in.filters[0].caption, QStringLiteral("Favourites"));
    QCOMPARE(in.filters[0].description, QStringLiteral("Our favourite products"));
    QCOMPARE(in.filters[1].hint, QStringLiteral("Kept in stock in Esslingen")); // the long text by default
    QVERIFY(in.filters[0].partNumbers.contains(QStringLiteral("8100554")) && !in.filters[1].showInTree);
    // 0xFFFFFF is the value parseColour gives for clWhite.
    QCOMPARE(in.filters[1].colour, quint32(0xFFFFFF));
    QVERIFY(!in.filters[2].buttonVisible);
    QCOMPARE(in.additionalProducts.lines.size(), 4);
    QCOMPARE(in.additionalProducts.groupDescriptions[1], QStringLiteral("Own assemblies"));
    QCOMPARE(in.additionalProducts.backColours[1], quint32(0x80C0FF));
    QCOMPARE(in.customerKeys.keys.size(), std::size_t(2));
    QCOMPARE(in.customerKeys.keys[0].customerNumber, QStringLiteral("KD-4711"));
    QCOMPARE(in.customerKeys.keys[0].info[0], QStringLiteral("Line 3"));
    // Links translate customer numbers only where the key file makes them the main identity.
    CustomerKeysInput keys = in.customerKeys;
    keys.showFastType = false;
    QCOMPARE(keys.vendorPartNo(QStringLiteral("KD-4711")), QStringLiteral("KD-4711"));
    keys.showFastType = true;
    QCOMPARE(keys.vendorPartNo(QStringLiteral("KD-4711")), keys.keys[0].partNo);
    QCOMPARE(keys.vendorPartNo(QStringLiteral("8100554")), QStringLiteral("8100554"));
    QCOMPARE(in.message.messages.value(QStringLiteral("8100554")).second,
             QStringLiteral("https://example.com/delivery"));
    QCOMPARE(in.treeNodeLines.size(), 14);
    // No PartNumbers file limits the visible parts: the optional is empty rather than holding an
    // empty list.
    QVERIFY(!in.visiblePartNumbers.has_value());
}

void TestExtensionFiles::expiryAndUnreadableFiles()
{
    QTemporaryDir dir;
    // ExpirationDate is day-month-year. 31-01-2026 lies before the injected today of 14 December
    // 2026, so this file is expired, while the filter's 31-12-2026 is not yet.
    write(dir.filePath(QStringLiteral("AdditionalInformation3 Old.txt")),
          utf8({QStringLiteral("[Settings]"), QStringLiteral("ExpirationDate=31-01-2026"),
                QStringLiteral("AdditionalInformationDescription=Old"), QStringLiteral("[Additional_Information]"),
                QStringLiteral("10000=x"), QStringLiteral("10000=a later line of the same part")}));
    write(dir.filePath(QStringLiteral("ProductFilter4.txt")),
          utf8({QStringLiteral("[Settings]"), QStringLiteral("ExpirationDate=31-12-2026"),
                QStringLiteral("ExpirationMessage=Ask for a new list"), QStringLiteral("ExpirationTitle=Filters")}));
    ExtensionSources sources;
    sources.programFolder = dir.path();
    // Injecting today keeps expiry independent of the clock.
    sources.today = QDate(2026, 12, 14);
    ExtensionInputs in = loadExtensionFiles(sources);
    QCOMPARE(in.notices.size(), std::size_t(1)); // the filter expires later
    QCOMPARE(in.notices[0].title, QStringLiteral("Information"));
    // Without ExpirationTitle or ExpirationMessage, the notice takes the title "Information" and
    // the text "<name> is expired", then a blank line, then in.folder followed by the name.
    QCOMPARE(in.notices[0].text, QStringLiteral("AdditionalInformation3 Old.txt is expired\r\n\r\n") + in.folder +
                                     QStringLiteral("AdditionalInformation3 Old.txt"));
    // Used all the same; of two lines of one part number the first counts.
    QCOMPARE(in.informationValue(QStringLiteral("10000"), 3), QStringLiteral("x"));
    // The filter file sets no FilterDescriptionShort, and its caption reads "ERROR".
    QCOMPARE(in.filters[3].caption, QStringLiteral("ERROR"));
    // On 1 January 2027 the filter's date has passed as well, so a second notice follows with its
    // own title and message.
    sources.today = QDate(2027, 1, 1);
    in = loadExtensionFiles(sources);
    QCOMPARE(in.notices.size(), std::size_t(2));
    QCOMPARE(in.notices[1].title, QStringLiteral("Filters"));
    QVERIFY(in.notices[1].text.startsWith(QStringLiteral("Ask for a new list\r\n\r\n")));
    // Switch 3 skips the information file, N all of them.
    sources.skipFile[2] = true;
    QVERIFY(!loadExtensionFiles(sources).informationColumns[2].loaded);
    // A file the build embeds takes the place of the folder's.
    QTemporaryDir build;
    // The embedded file is named in upper case without ".txt", with embeddedPrefix prepended. The
    // folder's own file 3 is then passed over.
    write(build.filePath(QStringLiteral("ADDITIONALINFORMATION3")),
          utf8({QStringLiteral("[Settings]"), QStringLiteral("AdditionalInformationDescription=Built in"),
                QStringLiteral("[Additional_Information]"), QStringLiteral("10000=y")}));
    sources.skipFile[2] = false;
    sources.embeddedPrefix = build.path() + QLatin1Char('/');
    in = loadExtensionFiles(sources);
    QCOMPARE(in.informationColumns[2].title, QStringLiteral("Built in"));
    QCOMPARE(in.informationValue(QStringLiteral("10000"), 3), QStringLiteral("y"));
}

void TestExtensionFiles::hostileFilesLeaveFeaturesOff()
{
    QTemporaryDir dir;
    // A fixed seed gives the same random bytes on every run.
    QByteArray noise(256 * 1024, Qt::Uninitialized);
    QRandomGenerator random(20261214);
    for (char &c : noise) {
        c = char(random.bounded(256));
    }
    write(dir.filePath(QStringLiteral("AdditionalInformation1.txt")), noise);
    // The products file claims everybody encipherment, but its lines do not decipher; they are
    // kept as written.
    write(dir.filePath(QStringLiteral("AdditionalProducts.txt")),
          "[Settings]\nECryptedX=1\n[Additional_Products]\n!!not base64\nA\n");
    // Three zero bytes still count as a PartNumbers file, giving an empty list rather than none,
    // so no part is visible.
    write(dir.filePath(QStringLiteral("PartNumbers.txt")), QByteArray("\0\0\0", 3));
    // 200,000 lines, enciphered for everybody, with a truncated last value.
    QByteArray big = "[Settings]\r\nECryptedX=1\r\n[Additional_Information]\r\n";
    for (int i = 0; i < 200000; ++i) {
        big += QByteArray::number(1000000 + i) + "=" +
               kCipher.encipher("v", lineKey(1000000 + i, kEverybody)).toLatin1() + "\r\n";
    }
    // The last value is a single character, a length the packer never writes, so it is returned as
    // stored.
    big += "1200000=h";
    write(dir.filePath(QStringLiteral("AdditionalInformation2.txt")), big);
    ExtensionSources sources;
    sources.programFolder = dir.path();
    sources.cipher = context();
    const ExtensionInputs in = loadExtensionFiles(sources);
    QVERIFY(in.informationColumns[0].loaded); // noise is text too; it simply lists nothing useful
    // A value near the start and the truncated value at the very end both come back from the
    // 200,000-line file.
    QCOMPARE(in.informationValue(QStringLiteral("1000123"), 2), QStringLiteral("v"));
    QCOMPARE(in.informationValue(QStringLiteral("1200000"), 2), QStringLiteral("h")); // kept as stored
    QCOMPARE(in.additionalProducts.lines, (QStringList{QStringLiteral("!!not base64"), QStringLiteral("A")}));
    QVERIFY(in.visiblePartNumbers.has_value() && in.visiblePartNumbers->isEmpty());
    // A file too large to be a customer's is unreadable: its column stays off and the user is told.
    QFile huge(dir.filePath(QStringLiteral("AdditionalInformation5.txt")));
    // resize extends the file to one byte over IniFile::kMaxBytes without the test writing those
    // bytes.
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(IniFile::kMaxBytes + 1));
    huge.close();
    const ExtensionInputs again = loadExtensionFiles(sources);
    QVERIFY(!again.informationColumns[4].loaded);
    // The notice spells the file's extension in upper case, whatever the name on disk.
    QCOMPARE(again.notices.back().text, QStringLiteral("Point Overflow in AdditionalInformation5.TXT"));
}

void TestExtensionFiles::extensionFolderFromAdditionalSettings()
{
    QTemporaryDir program;
    QTemporaryDir shared;
    // FolderLocation redirects the extension folder. Description and DescriptionLocalUsage give
    // the title suffix for the redirected and the local case. QuickStart and CloseOnStart are
    // numbered from 1 and land from index 0 on.
    write(program.filePath(QStringLiteral("AdditionalSettings.txt")),
          utf8({QStringLiteral("[Settings]"), QStringLiteral("FolderLocation=") + shared.path(),
                QStringLiteral("Description=(Sales office Esslingen)"),
                QStringLiteral("DescriptionLocalUsage=(local files)"),
                QStringLiteral("QuickStart2=%exedir%tool.exe %partno%"), QStringLiteral("CloseOnStart2=0")}));
    write(shared.filePath(QStringLiteral("ProductFilter1.txt")),
          utf8({QStringLiteral("[Settings]"), QStringLiteral("FilterDescriptionShort=Shared")}));
    ExtensionSources sources;
    sources.programFolder = program.path();
    ExtensionInputs in = loadExtensionFiles(sources);
    QCOMPARE(in.folder, shared.path() + QLatin1Char('/'));
    // The suffix gains a leading space.
    QCOMPARE(in.titleSuffix, QStringLiteral(" (Sales office Esslingen)"));
    QCOMPARE(in.filters[0].caption, QStringLiteral("Shared"));
    QCOMPARE(in.quickStart[1].command, QStringLiteral("%exedir%tool.exe %partno%"));
    // Without a description key, the description repeats the command.
    QCOMPARE(in.quickStart[1].description, in.quickStart[1].command);
    // CloseOnStart defaults to on, as button 1 shows, since the file does not configure it.
    QVERIFY(!in.quickStart[1].closeOnStart && in.quickStart[0].closeOnStart);
    // A named folder that does not exist: the program's own, with the local description.
    write(
        program.filePath(QStringLiteral("AdditionalSettings.txt")),
        utf8({QStringLiteral("[Settings]"), QStringLiteral("FolderLocation=") + shared.path() + QStringLiteral("/gone"),
              QStringLiteral("DescriptionLocalUsage=(local files)")}));
    in = loadExtensionFiles(sources);
    // A folder that does not exist falls back to the program folder and switches to
    // DescriptionLocalUsage.
    QCOMPARE(in.folder, program.path() + QLatin1Char('/'));
    QCOMPARE(in.titleSuffix, QStringLiteral(" (local files)"));
    // A relative folder lies beside the program.
    QVERIFY(QDir(program.path()).mkdir(QStringLiteral("office")));
    write(program.filePath(QStringLiteral("AdditionalSettings.txt")),
          utf8({QStringLiteral("[Settings]"), QStringLiteral("FolderLocation=office")}));
    // In each case here the folder comes back with a trailing slash.
    QCOMPARE(loadExtensionFiles(sources).folder, program.path() + QStringLiteral("/office/"));
    QVERIFY(!in.filters[0].buttonVisible);
}

void TestExtensionFiles::textCipher_data()
{
    // Expected texts from the openssl command line: AES-128-CBC, key = SHA-256 of the passphrase's
    // UTF-16LE bytes cut to 16 bytes, zero IV, of the plain text's UTF-16LE bytes.
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("expected");
    QTest::newRow("part of a block") << QStringLiteral("8100554-abc")
                                     << QStringLiteral("wdNKCMm/0WGywuRADk++ycgosptcHIegz8LtsxnicTA=");
    // Eight UTF-16 characters fill exactly one 16-byte block, and the expected text is as long as
    // the partial-block row's.
    QTest::newRow("one whole block") << QStringLiteral("12345678")
                                     << QStringLiteral("71K1OjuDNmsAOPO8kJ8vQyHVCag09NEoD9tKrp6FoNA=");
    // Empty input gives empty output, not an enciphered block.
    QTest::newRow("empty") << QString() << QString();
}

void TestExtensionFiles::textCipher()
{
    QFETCH(QString, plain);
    QFETCH(QString, expected);
    const QString passphrase = QStringLiteral("Varnok token");
    QCOMPARE(textEncipher(plain, passphrase), expected);
    QCOMPARE(textDecipher(expected, passphrase), std::optional<QString>(plain));
    // Every length, across block boundaries, and text beyond Latin-1.
    QString text;
    // The loop checks lengths 0 to 39, which span five blocks of eight UTF-16 characters. Every
    // third character, starting with the first, is a euro sign, which lies outside Latin-1.
    for (int n = 0; n < 40; ++n) {
        QCOMPARE(textDecipher(textEncipher(text, passphrase), passphrase), std::optional<QString>(text));
        text += n % 3 ? QChar(u'a' + n % 26) : QChar(u'€');
    }
    QCOMPARE(textDecipher(QStringLiteral("not base64!"), passphrase), std::nullopt);
    // "AAAA" is valid base64 of three bytes, shorter than one 16-byte block.
    QCOMPARE(textDecipher(QStringLiteral("AAAA"), passphrase), std::nullopt); // no whole block
    if (!plain.isEmpty()) {
        // A wrong passphrase must not give the plain text back; it may give another text or
        // nullopt.
        QVERIFY(textDecipher(expected, QStringLiteral("other")) != std::optional<QString>(plain));
    }
}

void TestExtensionFiles::quickStartPlaceholders()
{
    QuickStartValues v;
    v.partNo = QStringLiteral("8100554");
    v.type = QStringLiteral("RMKW-GF-10-10-P-A");
    v.edit1 = QStringLiteral("%partno%"); // inserted text is not read again
    v.information[1] = QStringLiteral("Bin 4");
    v.exeDir = QStringLiteral("/opt/partscope/");
    QProcessEnvironment env;
    env.insert(QStringLiteral("TOOLS"), QStringLiteral("/opt/tools"));
    env.insert(QStringLiteral("partno"), QStringLiteral("not this")); // placeholders win over variables
    // %TOOLS% comes from the environment, and %typeshort% is the type up to its first "-".
    // %matchcode% is the type with every "-" removed. %additionalinformationN% counts from 1, so 2
    // reads information[1]. An unknown %UNSET% stays as written.
    QCOMPARE(substituteQuickStart(
                 QStringLiteral("%TOOLS%/x %typeshort% %matchcode% %edit1% %additionalinformation2% %partno% %UNSET%"),
                 v, env),
             QStringLiteral("/opt/tools/x RMKW RMKWGF1010PA %partno% Bin 4 8100554 %UNSET%"));
    // The third field is closeOnStart. %exedir% expands to exeDir with its trailing slash, so
    // "%exedir%tool" becomes the program path, and the rest of the command becomes the arguments.
    QuickStartButton tool{QStringLiteral("%exedir%tool %partno%"), {}, true, {}};
    const QuickStartPlan plan = planQuickStart(tool, v, env);
    QCOMPARE(plan.kind, QuickStartPlan::Kind::Process);
    QCOMPARE(plan.program, QStringLiteral("/opt/partscope/tool"));
    QCOMPARE(plan.arguments, QStringList{QStringLiteral("8100554")});
    QVERIFY(plan.closeAfterwards); // CloseOnStart's default
    // A document name plans a document, a name ending in ".exe" plans a process, and a command of
    // only spaces plans nothing.
    QCOMPARE(planQuickStart({QStringLiteral("manual.pdf"), {}, false, {}}, v, env).kind,
             QuickStartPlan::Kind::Document);
    QCOMPARE(planQuickStart({QStringLiteral("IdentCodeTool.exe"), {}, false, {}}, v, env).kind,
             QuickStartPlan::Kind::Process);
    QCOMPARE(planQuickStart({QStringLiteral("  "), {}, true, {}}, v, env).kind, QuickStartPlan::Kind::None);
    // A placeholder's closing "%" opens no variable.
    QCOMPARE(substituteQuickStart(QStringLiteral("x %partno%TOOLS%"), v, env), QStringLiteral("x 8100554TOOLS%"));
}

void TestExtensionFiles::quickStartCannotBeInjected()
{
    // Texts from search fields and extension files stay one argument each, and inside a link one
    // encoded component.
    QuickStartValues v;
    v.partNo = QStringLiteral("1 \"; rm -rf / & calc.exe \"");
    v.edit1 = QStringLiteral("a&b=c#frag");
    const QuickStartPlan tool =
        planQuickStart({QStringLiteral("\"/opt/my tool/run\" --part %partno% --id=%edit1%"), {}, false, {}}, v, {});
    QCOMPARE(tool.program, QStringLiteral("/opt/my tool/run"));
    QCOMPARE(tool.arguments, (QStringList{QStringLiteral("--part"), v.partNo, QStringLiteral("--id=a&b=c#frag")}));
    const QuickStartPlan link =
        planQuickStart({QStringLiteral("https://shop.example.com/find?q=%edit1%&p=%partno%"), {}, false, {}}, v, {});
    QCOMPARE(link.kind, QuickStartPlan::Kind::Link);
    QCOMPARE(
        link.url,
        QStringLiteral(
            "https://shop.example.com/find?q=a%26b%3Dc%23frag&p=1%20%22%3B%20rm%20-rf%20%2F%20%26%20calc.exe%20%22"));
}

void TestExtensionFiles::encipheringAFileKeepsItsForm()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AdditionalInformation1.txt"));
    // The fixture is UTF-16 LE with a byte order mark and LF line ends, both of which the rewrite
    // must keep.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : QStringLiteral(
             "[Settings]\nAdditionalInformationDescription=Lager\n[Additional_Information]\n8100554=Süd 4\n")) {
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    }
    write(path, utf16);
    // An empty string means success; failures come back as a message.
    QCOMPARE(encipherExtensionFile(path, EncipherCommand::Everybody, kEverybody, kCipher), QString());
    const auto read = readTextFile(path);
    QVERIFY(read.has_value());
    QCOMPARE(read->second.encoding, TextFileForm::Encoding::Utf16LeBom);
    QCOMPARE(read->second.lineEnd, QStringLiteral("\n"));
    // Index 2 again holds the marker, below the two Settings lines.
    QCOMPARE(read->first.value(2), QStringLiteral("ECryptedX=1"));
    ExtensionSources sources;
    sources.programFolder = dir.path();
    sources.cipher = context();
    QCOMPARE(loadExtensionFiles(sources).informationValue(QStringLiteral("8100554"), 1), QStringLiteral("Süd 4"));

    // A command that fails leaves the file as it was, byte for byte.
    const QByteArray before = "[Additional_Information]\r\nP-1=x\r\n";
    // Staff enciphering of a file whose key "P-1" is no integer must fail without writing
    // anything.
    write(path, before);
    QVERIFY(!encipherExtensionFile(path, EncipherCommand::Staff, kStaff, kCipher).isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // A missing file gives an error, not an empty success.
    QVERIFY(!encipherExtensionFile(dir.filePath(QStringLiteral("missing.txt")), EncipherCommand::Staff, kStaff, kCipher)
                 .isEmpty());
}

namespace {

// Reads a whole file for comparison. A file that cannot be opened yields an empty array, which
// differs from every non-empty expected content.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestExtensionFiles::searchKeyEditorWritesKeys()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AdditionalSearchkey.txt"));
    // The fixture has a single non-ASCII byte that later reads back as "Künde", CRLF line ends and
    // a section after the data, all of which the editor must keep.
    write(path,
          "[Settings]\r\nAdditionalSearchDescription=K\xFCnde\r\n[Additional_SearchKey]\r\nKD-1=8100554;;;;;;;;;\r\n"
          "\r\n[Later]\r\nX=1\r\n");
    // The expected line shows ten ";"-separated fields after "=". The part number comes first and
    // information[0] to [3] take the last four, so information[0] lands in the seventh.
    SearchKeyRecord record;
    record.key = QStringLiteral("KD-2");
    record.partNo = QStringLiteral("62307");
    record.information[0] = QStringLiteral("Zeile 4");
    // A new key goes into its section, also when another section follows.
    QCOMPARE(saveSearchKey(path, record, {}), QString());
    QCOMPARE(contents(path),
             QByteArray("[Settings]\r\nAdditionalSearchDescription=K\xFCnde\r\n[Additional_SearchKey]\r\n"
                        "KD-1=8100554;;;;;;;;;\r\nKD-2=62307;;;;;;Zeile 4;;;\r\n\r\n[Later]\r\nX=1\r\n"));
    // Changing the selected key replaces its line only.
    record.key = QStringLiteral("KD-1B");
    record.partNo = QStringLiteral("8100554");
    // The third argument names the key whose line is replaced; an empty one adds a new line.
    QCOMPARE(saveSearchKey(path, record, QStringLiteral("KD-1")), QString());
    ExtensionSources sources;
    sources.programFolder = dir.path();
    const ExtensionInputs in = loadExtensionFiles(sources);
    QCOMPARE(in.customerKeys.keys.size(), std::size_t(2));
    QCOMPARE(in.customerKeys.keys[0].customerNumber, QStringLiteral("KD-1B"));
    // Reading back the description shows the byte stayed single-byte Windows-1252.
    QCOMPARE(in.customerKeys.description, QStringLiteral("Künde")); // the file kept its encoding
    // A key whose line is gone, or a field that would break the line: nothing is written.
    const QByteArray before = contents(path);
    // Replacing KD-9, which the file does not hold, fails.
    QVERIFY(!saveSearchKey(path, record, QStringLiteral("KD-9")).isEmpty());
    record.information[2] = QStringLiteral("a;b");
    // Errors name the field from 1, so information[2] is "information 3".
    QVERIFY(saveSearchKey(path, record, {}).contains(QStringLiteral("information 3")));
    record.information[2] = QStringLiteral("two\nlines");
    QVERIFY(!saveSearchKey(path, record, {}).isEmpty());
    // None of the three failed saves changed the file.
    QCOMPARE(contents(path), before);
    QVERIFY(!saveSearchKey(dir.filePath(QStringLiteral("missing.txt")), SearchKeyRecord{}, {}).isEmpty());
    // The last field's ";" travels as "|"; a character Windows-1252 lacks is refused, not replaced.
    record.information[2].clear();
    record.information[3] = QStringLiteral("a;b");
    QCOMPARE(saveSearchKey(path, record, {}), QString());
    QVERIFY(contents(path).contains(";a|b\r\n"));
    const std::vector<CustomerKey> keys = loadExtensionFiles(sources).customerKeys.keys;
    QVERIFY(std::any_of(keys.begin(), keys.end(), [](const CustomerKey &k) { return k.info[3] == u"a;b"; }));
    const QByteArray ansi = contents(path);
    record.information[0] = QStringLiteral("Čech");
    // "Čech" needs a character that Windows-1252 lacks, so the save fails and leaves the file
    // exactly as it was.
    QVERIFY(!saveSearchKey(path, record, {}).isEmpty());
    QCOMPARE(contents(path), ansi);
}

void TestExtensionFiles::searchKeyEditorWritesFiltersAndInformation()
{
    QTemporaryDir dir;
    const QString filter = dir.filePath(QStringLiteral("ProductFilter1.txt"));
    // The filter lists 8100554 twice and 810055, a prefix of it.
    write(filter, "[Settings]\nFilterDescriptionShort=F\n[PartNumbers]\n8100554\n810055\n8100554\n");
    // Removing a member drops every line equal to it and keeps lines that only share a prefix;
    // adding appends at the end of the list.
    QCOMPARE(setFilterMembership(filter, QStringLiteral("8100554"), false), QString());
    QCOMPARE(contents(filter), QByteArray("[Settings]\nFilterDescriptionShort=F\n[PartNumbers]\n810055\n"));
    QCOMPARE(setFilterMembership(filter, QStringLiteral("62307"), true), QString());
    QCOMPARE(contents(filter), QByteArray("[Settings]\nFilterDescriptionShort=F\n[PartNumbers]\n810055\n62307\n"));

    const QString plain = dir.filePath(QStringLiteral("AdditionalInformation1.txt"));
    // Part 8100554 appears twice, and 81005540 starts with it.
    write(plain,
          "[Settings]\r\n[Additional_Information]\r\n8100554=old\r\n81005540=other\r\n8100554=older\r\n[Tail]\r\n");
    // Every line for exactly this part number takes the new value with its spaces and "=", while
    // 81005540 stays untouched. A new part is appended at the end of the data section, before
    // [Tail].
    QCOMPARE(setInformationValue(plain, QStringLiteral("8100554"), QStringLiteral("new = value"), context()),
             QString());
    QCOMPARE(setInformationValue(plain, QStringLiteral("62307"), QStringLiteral("added"), context()), QString());
    QCOMPARE(contents(plain),
             QByteArray("[Settings]\r\n[Additional_Information]\r\n8100554=new = value\r\n81005540=other\r\n"
                        "8100554=new = value\r\n62307=added\r\n[Tail]\r\n"));
    // A value with a line break is refused.
    QVERIFY(!setInformationValue(plain, QStringLiteral("62307"), QStringLiteral("a\nb"), context()).isEmpty());

    // An enciphered file takes the value enciphered its own way, never in plain text.
    const QString everybody = dir.filePath(QStringLiteral("AdditionalInformation2.txt"));
    write(everybody, "[Settings]\nECryptedX=1\n[Additional_Information]\n");
    // The value is stored enciphered for everybody: the file holds "8100554=" but no plain "S"
    // after it, and the loader deciphers it back.
    QCOMPARE(setInformationValue(everybody, QStringLiteral("8100554"), QStringLiteral("Süd"), context()), QString());
    QVERIFY(contents(everybody).contains("8100554=") && !contents(everybody).contains("8100554=S"));
    ExtensionSources sources;
    sources.programFolder = dir.path();
    sources.cipher = context();
    QCOMPARE(loadExtensionFiles(sources).informationValue(QStringLiteral("8100554"), 2), QStringLiteral("Süd"));
    // A part number that is no integer has no line key, so the write is refused and the secret
    // never reaches the file.
    QVERIFY(!setInformationValue(everybody, QStringLiteral("P-1"), QStringLiteral("secret"), context()).isEmpty());
    QVERIFY(!contents(everybody).contains("secret"));
    const QString staff = dir.filePath(QStringLiteral("AdditionalInformation3.txt"));
    write(staff, "[Settings]\nFCryptedX=1\n[Additional_Information]\n");
    const QByteArray before = contents(staff);
    // Writing a staff file without staff mode is refused, and the file is left unchanged.
    QVERIFY(!setInformationValue(staff, QStringLiteral("8100554"), QStringLiteral("x"), context(false)).isEmpty());
    QCOMPARE(contents(staff), before);
}

void TestExtensionFiles::specialFilesAreNotRead()
{
#ifdef Q_OS_UNIX
    // A pipe or a device named like an extension file neither blocks nor fills the memory.
    QTemporaryDir dir;
    // Symbolic links to /dev/zero carry extension-file names but would read endless zeros.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("Customers.txt"))));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("AdditionalInformation2.txt"))));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("AdditionalTreeNodes.txt"))));
    // Opening a FIFO with no writer for reading blocks under POSIX, so the loader must get past it
    // anyway.
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("AdditionalInformation1.txt"))).constData(), 0600) ==
            0);
    ExtensionSources sources;
    sources.programFolder = dir.path();
    const ExtensionInputs in = loadExtensionFiles(sources);
    // Each special file loads as absent: no customers, no tree nodes, and information columns 1
    // and 2 are off.
    QVERIFY(in.customers.isEmpty() && in.treeNodeLines.isEmpty());
    QVERIFY(!in.informationColumns[0].loaded && !in.informationColumns[1].loaded);
    // readTextFile itself refuses the device link.
    QVERIFY(!readTextFile(dir.filePath(QStringLiteral("Customers.txt"))).has_value());
#else
    QSKIP("pipes and devices are Unix files");
#endif
}

void TestExtensionFiles::readAtMostItsLimit_data()
{
    QTest::addColumn<QString>("path"); // empty: a file of `size` bytes
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("read");
    // Boundaries: a file of exactly limit bytes is read and one byte more is refused, both for
    // tiny limits and for sizes spanning many blocks.
    QTest::newRow("empty") << QString() << 0 << 10 << true;
    QTest::newRow("below the limit") << QString() << 9 << 10 << true;
    QTest::newRow("at the limit") << QString() << 10 << 10 << true;
    QTest::newRow("one byte over") << QString() << 11 << 10 << false;
    QTest::newRow("many blocks, at the limit") << QString() << 300000 << 300000 << true;
    QTest::newRow("many blocks, over") << QString() << 300001 << 300000 << false;
#ifdef Q_OS_LINUX
    // Files that claim no size still have their text, and an endless one stops at the limit.
    QTest::newRow("no size claimed") << QStringLiteral("/proc/self/status") << -1 << 1 << false;
    QTest::newRow("no size claimed, read whole") << QStringLiteral("/proc/self/status") << -1 << (1 << 20) << true;
    // /dev/zero never ends, so the read must stop once it passes 200000 bytes and return nullopt.
    QTest::newRow("endless") << QStringLiteral("/dev/zero") << -1 << 200000 << false;
#endif
}

void TestExtensionFiles::readAtMostItsLimit()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    QFETCH(int, limit);
    QFETCH(bool, read);
    QTemporaryDir dir;
    QByteArray content;
    // An empty path asks for a temporary file of size bytes, the letters a to z repeating, so the
    // content read back can be compared.
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("file.txt"));
        for (int i = 0; i < size; ++i) {
            content.append(char('a' + i % 26));
        }
        write(path, content);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<QByteArray> bytes = readAtMost(file, limit);
    // The optional is empty exactly when the source held more than limit bytes.
    QCOMPARE(bytes.has_value(), read);
    // Files of known size compare byte for byte; the /proc row, with size -1, only checks how its
    // text begins.
    if (read && size >= 0) {
        QCOMPARE(*bytes, content);
    } else if (read) {
        QVERIFY(bytes->startsWith("Name:")); // the text behind the size of 0
    }
}

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication without a GUI. The moc output is
// included because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestExtensionFiles)
#include "test_extension_files.moc"
