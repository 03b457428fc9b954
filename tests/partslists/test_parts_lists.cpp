// The parts lists without a window: the list-stream format of the settings and of ".PZL" files
// walked byte by byte, its lenient reading, the operations on items, the vendor CSV and the xKBR
// basket text.
#include "partslists/list_stream.h"
#include "partslists/parts_list_operations.h"
#include "partslists/xkbr_import.h"

#include <QTest>
#include <QtEndian>

using namespace partscope;

namespace {

using C = PartsListColumn;

// Copies UTF-8 literals into a ProductToAdd, with the marker empty by default. Below, "X" marks
// the X-length product and "F" the configurable one, which itemsToAdd colours XLength and
// Configurable.
ProductToAdd product(const char *partNo, const char *type, const char *designation, const char *pu,
                     const char *marker = "")
{
    ProductToAdd p;
    p.partNo = QString::fromUtf8(partNo);
    p.typeCode = QString::fromUtf8(type);
    p.designation = QString::fromUtf8(designation);
    p.packingUnit = QString::fromUtf8(pu);
    p.marker = QString::fromUtf8(marker);
    return p;
}

// The type is always "T-" plus the part number, so a read-back test can check that the type column
// survives. The packing unit defaults to "1" and ID1 to empty; no line number is set.
PartsListItem item(const QString &quantity, const QString &partNo, const QString &id1 = {},
                   const QString &pu = QStringLiteral("1"))
{
    PartsListItem i;
    i[C::Quantity] = quantity;
    i[C::PartNo] = partNo;
    i[C::Type] = QStringLiteral("T-") + partNo;
    i[C::Id1] = id1;
    i[C::PackingUnit] = pu;
    return i;
}

// Turns literals into a QStringList; an empty initializer list gives an empty list.
QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList result;
    for (const char *t : texts) {
        result.append(QString::fromUtf8(t));
    }
    return result;
}

// Same as the QString overload, for literal arguments.
PartsListItem item(const char *quantity, const char *partNo, const char *id1 = "", const char *pu = "1")
{
    return item(QString::fromUtf8(quantity), QString::fromUtf8(partNo), QString::fromUtf8(id1), QString::fromUtf8(pu));
}

// Makes one item per part number, in order, each with quantity 1.
PartsList listOf(const QStringList &partNumbers)
{
    PartsList list;
    for (const QString &p : partNumbers) {
        list.items.append(item(QStringLiteral("1"), p));
    }
    return list;
}

PartsList listOf(std::initializer_list<const char *> partNumbers)
{
    return listOf(strings(partNumbers));
}

// Returns the part numbers in list order, which is how the tests compare orders after an
// operation.
QStringList partNumbers(const PartsList &list)
{
    QStringList result;
    for (const PartsListItem &i : list.items) {
        result.append(i[C::PartNo]);
    }
    return result;
}

// Walks a list stream as the format describes it.
class Walker
{
public:
    // Keeps its own copy of the bytes and starts reading at offset 0.
    explicit Walker(const QByteArray &bytes) : m_bytes(bytes) {}
    // Reads a little-endian 32-bit integer at the cursor and moves four bytes on; four bytes must
    // remain.
    qint32 integer()
    {
        const auto v = qFromLittleEndian<qint32>(m_bytes.constData() + m_at);
        m_at += 4;
        return v;
    }
    // A string is a 32-bit length followed by that many raw bytes, UTF-8 in these streams. A
    // length of 0 reads as an empty QByteArray.
    QByteArray string()
    {
        const qint32 n = integer();
        const QByteArray s = m_bytes.mid(m_at, n);
        m_at += n;
        return s;
    }
    // Reads one flag byte and advances.
    char byte() { return m_bytes.at(m_at++); }
    // True only when every byte has been consumed, so a test that ends on it catches trailing
    // bytes.
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

// Writes v as four little-endian bytes, the mirror of Walker::integer.
QByteArray int32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Writes the length prefix and then the bytes, the mirror of Walker::string; str("") is four zero
// bytes.
QByteArray str(const QByteArray &utf8)
{
    return int32(static_cast<qint32>(utf8.size())) + utf8;
}

// A stream made of parts (QStringBuilder expressions are made into bytes at once).
QByteArray bytes(const QByteArray &b)
{
    return b;
}

} // namespace

// Each private slot is one test, and each _data slot feeds rows to the slot of the same name.
class TestPartsLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void streamWalkedByteByByte();
    void readBackRenumbersAndLooksUp();
    void lenientReading_data();
    void lenientReading();
    void colourTexts();
    void insertPositions_data();
    void insertPositions();
    void itemsFromSelectedProducts();
    void exchange();
    void moves_data();
    void moves();
    void deleteSelectsTheNext();
    void sortNumbersBeforeTexts_data();
    void sortNumbersBeforeTexts();
    void quantities();
    void consolidation_data();
    void consolidation();
    void vendorCsvBytes();
    void xkbrBasket();
    void strokeOfAnOrderCode_data();
    void strokeOfAnOrderCode();
};

void TestPartsLists::streamWalkedByteByByte()
{
    PartsList list;
    PartsListItem a = item(QStringLiteral("2"), QStringLiteral("8100554"), QStringLiteral("RMKW-GF-10-10-P-A"));
    a[C::Designation] = QStringLiteral("Kompaktzylinder ä");
    a[C::Remarks] = QStringLiteral("für Halle 2");
    a[C::DelTime] = QStringLiteral("not stored");
    a[C::AddInfo1] = QStringLiteral("not stored either");
    a[C::CustPartNo] = QStringLiteral("C-77");
    a.rowColour = PartsListColour::Configurable;
    PartsListItem b = item(QStringLiteral("x"), QStringLiteral("FREE"));
    b.custom = true;
    b.link = QStringLiteral("https://example.com/p");
    list.items = {a, b};
    list.widths[0] = 41;
    list.widths[19] = 77;
    list.widths[20] = 999; // the "#" column's width is the settings' business

    // Per item the stream holds the quantity string, an integer 20, ten strings, a flag byte and
    // the colour as text. The widths come after the items.
    Walker w(writeListStream(list));
    // The item count.
    QCOMPARE(w.integer(), 2);
    QCOMPARE(w.string(), QByteArray("2"));
    QCOMPARE(w.integer(), 20);
    // After the quantity come part number, type, designation, ID1, two empty strings and the
    // remarks, all in UTF-8. DelTime and AddInfo1 were set but are not among them.
    const QList<QByteArray> texts{"8100554", "T-8100554", "Kompaktzylinder \xC3\xA4", "RMKW-GF-10-10-P-A",
                                  "",        "",          "f\xC3\xBCr Halle 2"};
    for (const QByteArray &text : texts) {
        QCOMPARE(w.string(), text);
    }
    // Next come the customer part number, the packing unit and the link, which is empty for this
    // item.
    QCOMPARE(w.string(), QByteArray("C-77"));
    QCOMPARE(w.string(), QByteArray("1"));
    QCOMPARE(w.string(), QByteArray(""));
    // The flag byte is 0 for the first item, which is not custom, and 1 further on for the custom
    // one.
    QCOMPARE(w.byte(), '\0');
    // Configurable is written as "$00F7FFF0", the same text that colourText gives for 0xF7FFF0.
    QCOMPARE(w.string(), QByteArray("$00F7FFF0"));
    QCOMPARE(w.string(), QByteArray("x"));
    QCOMPARE(w.integer(), 20);
    // Skips the second item's first seven strings; the two reads after the loop are its customer
    // part number and packing unit.
    for (int k = 0; k < 7; ++k) {
        w.string();
    }
    w.string();
    w.string();
    QCOMPARE(w.string(), QByteArray("https://example.com/p"));
    QCOMPARE(w.byte(), '\1');
    QCOMPARE(w.string(), QByteArray("clWhite"));
    // Exactly 20 widths follow, for columns 0 to 19: 41 and 77 as set, with the defaults in
    // between. widths[20] is not written, so the stream ends after 77.
    QCOMPARE(w.integer(), 41);
    for (int c = 1; c < 19; ++c) {
        QCOMPARE(w.integer(), PartsList::defaultWidths()[static_cast<std::size_t>(c)]);
    }
    QCOMPARE(w.integer(), 77);
    QVERIFY(w.atEnd());

    // An empty list: the count 0 and the widths.
    QCOMPARE(writeListStream(PartsList{}).size(), 4 + 20 * 4);
}

void TestPartsLists::readBackRenumbersAndLooksUp()
{
    PartsList list = listOf({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    list.items[0][C::LineNo] = QStringLiteral("7");
    list.items[1][C::DelTime] = QStringLiteral("03.06.2025");
    list.items[2].rowColour = 0x123456;
    // The reader calls the lookup with an information number and the item's part number. This
    // lookup answers only for 3, so only AddInfo3 gets filled.
    const ListStreamContent read = readListStream(writeListStream(list), [](int n, const QString &partNo) {
        return n == 3 ? QStringLiteral("info3 of ") + partNo : QString();
    });
    QVERIFY(read.complete);
    QCOMPARE(read.items.size(), 3);
    // Line numbers are given anew from 1 in item order, so the stored "7" is lost.
    QCOMPARE(read.items[0][C::LineNo], QStringLiteral("1"));
    QCOMPARE(read.items[2][C::LineNo], QStringLiteral("3"));
    // DelTime is not in the stream, so it reads back empty.
    QVERIFY(read.items[1][C::DelTime].isEmpty());
    QCOMPARE(read.items[1][C::AddInfo3], QStringLiteral("info3 of B"));
    // A colour without a name survives the round trip.
    QCOMPARE(read.items[2].rowColour, 0x123456u);
    QCOMPARE(read.items[2][C::Type], QStringLiteral("T-C"));
    // widths is an optional. A complete read fills it, and the defaults written for an untouched
    // list come back.
    QCOMPARE(read.widths->at(3), PartsList::defaultWidths()[3]);
}

void TestPartsLists::lenientReading_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QStringList>("quantities");
    QTest::addColumn<bool>("widths");
    // Twenty widths of four zero bytes each.
    const QByteArray widths = QByteArray(80, '\0');
    // One item whose strings all read "" after the quantity: 11 strings, the byte, the colour.
    const auto record = [](const QByteArray &quantity, const QByteArray &rest) -> QByteArray {
        return str(quantity) + int32(20) + rest;
    };
    // fullRest is what follows the 20 in a record: ten empty strings, the flag byte and "clWhite".
    QByteArray fullRest;
    for (int k = 0; k < 10; ++k) {
        fullRest += str("");
    }
    fullRest += QByteArray(1, '\0') + str("clWhite");
    // With no items, read.widths stays empty even though widths follow, so the caller keeps its
    // own.
    QTest::newRow("no items: the widths stay") << bytes(int32(0) + widths) << true << strings({}) << false;
    // A negative count marks the stream as damaged instead of reading as zero items.
    QTest::newRow("negative count: damage, not an empty list")
        << bytes(int32(-5) + widths) << false << strings({}) << false;
    QTest::newRow("one item") << bytes(int32(1) + record("3", fullRest) + widths) << true << strings({"3"}) << true;
    // The 1000 is the quantity's length, far past the end. The quantity reads as "", and reading
    // goes on right after those four bytes, at the 20, so the rest of the record and the widths
    // are read as usual.
    QTest::newRow("length beyond the end: empty, only the length consumed")
        << bytes(int32(1) + int32(1000) + int32(20) + fullRest + widths) << true << strings({""}) << true;
    QTest::newRow("negative length: empty")
        << bytes(int32(1) + int32(-7) + int32(20) + fullRest + widths) << true << strings({""}) << true;
    // 0x7FFFFFFF announces far more items than the one present. The reader reads that item, runs
    // out of bytes and gives back no items at all.
    QTest::newRow("huge count, one item: no room reserved, the list is emptied")
        << bytes(int32(0x7FFFFFFF) + record("3", fullRest) + widths) << false << strings({}) << false;
    // The record stops after its first string, with none of the remaining strings, no flag byte
    // and no colour.
    QTest::newRow("cut in a string, then no byte")
        << bytes(int32(1) + record("3", str("81005"))) << false << strings({}) << false;
    // Only 10 of the 80 width bytes are present: the item reads fine, but the whole result is
    // dropped.
    QTest::newRow("cut in the widths") << bytes(int32(1) + record("3", fullRest) + QByteArray(10, '\0')) << false
                                       << strings({}) << false;
    // Three bytes are too few even for the item count.
    QTest::newRow("three bytes") << QByteArray(3, '\1') << false << strings({}) << false;
}

void TestPartsLists::lenientReading()
{
    QFETCH(QByteArray, stream);
    QFETCH(bool, complete);
    QFETCH(QStringList, quantities);
    QFETCH(bool, widths);
    const ListStreamContent read = readListStream(stream);
    QCOMPARE(read.complete, complete);
    QStringList got;
    for (const PartsListItem &i : read.items) {
        got.append(i[C::Quantity]);
    }
    // In every incomplete row here the items are dropped as well, never kept as a partial list.
    QCOMPARE(got, quantities);
    QCOMPARE(read.widths.has_value(), widths);
}

void TestPartsLists::colourTexts()
{
    // Some colours have names; any other is written as "$00" followed by six hex digits.
    QCOMPARE(colourText(0xFFFFFF), QStringLiteral("clWhite"));
    QCOMPARE(colourText(0xC0C0C0), QStringLiteral("clSilver"));
    QCOMPARE(colourText(0xF7FFF0), QStringLiteral("$00F7FFF0"));
    QCOMPARE(colourFromText(QStringLiteral("clMoneyGreen")), std::optional<std::uint32_t>(0xC0DCC0));
    // Reading accepts lower-case hex digits too.
    QCOMPARE(colourFromText(QStringLiteral("$00fcf8f2")), std::optional<std::uint32_t>(0xFCF8F2));
    // An unknown name gives no colour rather than a default one.
    QCOMPARE(colourFromText(QStringLiteral("clNoSuchColour")), std::optional<std::uint32_t>());
    // A colour the reader cannot read gives a white row, not a lost list.
    const QByteArray stream = int32(1) + str("1") + int32(20) + QByteArray(40, '\0') + QByteArray(1, '\0') +
                              str("#zz") + QByteArray(80, '\0');
    // The 40 zero bytes are ten empty strings, followed by the flag byte. "#zz" matches neither a
    // name nor the "$00" form.
    const ListStreamContent read = readListStream(stream);
    QVERIFY(read.complete);
    QCOMPARE(read.items.size(), 1);
    // The item still reads, and its colour falls back to White.
    QCOMPARE(read.items[0].rowColour, PartsListColour::White);
}

void TestPartsLists::insertPositions_data()
{
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<QStringList>("lineNumbers");
    // index is the 0-based chosen item; End ignores it.
    QTest::newRow("appended") << int(InsertAt::End) << 1 << strings({"a", "b", "c", "d", "e", "X", "Y"})
                              << strings({"6", "7"});
    // Inserted before the chosen item, the two new items end up in reverse order, Y ahead of X,
    // and both get line number 5.
    QTest::newRow("before item 5: reverse order")
        << int(InsertAt::Before) << 4 << strings({"a", "b", "c", "d", "Y", "X", "e"}) << strings({"5", "5"});
    // Inserted after the chosen item, they keep their order and take consecutive numbers after it.
    QTest::newRow("after item 5: in order")
        << int(InsertAt::After) << 4 << strings({"a", "b", "c", "d", "e", "X", "Y"}) << strings({"6", "7"});
    QTest::newRow("after item 2") << int(InsertAt::After) << 1 << strings({"a", "b", "X", "Y", "c", "d", "e"})
                                  << strings({"3", "4"});
    // With no chosen item (-1), Before appends just like End.
    QTest::newRow("before, nothing chosen: appended")
        << int(InsertAt::Before) << -1 << strings({"a", "b", "c", "d", "e", "X", "Y"}) << strings({"6", "7"});
}

void TestPartsLists::insertPositions()
{
    QFETCH(int, where);
    QFETCH(int, index);
    QFETCH(QStringList, result);
    QFETCH(QStringList, lineNumbers);
    PartsList list = listOf({"a", "b", "c", "d", "e"});
    // insertItems returns the index of each new item in the list after insertion.
    const std::vector<int> placed = insertItems(list, {item("1", "X"), item("1", "Y")}, InsertAt(where), index);
    QCOMPARE(partNumbers(list), result);
    QCOMPARE(placed.size(), std::size_t(2));
    for (const int p : placed) {
        QVERIFY(list.items[p][C::PartNo] == QLatin1String("X") || list.items[p][C::PartNo] == QLatin1String("Y"));
    }
    // The line numbers are read in the order of placed.
    QCOMPARE((QStringList{list.items[placed[0]][C::LineNo], list.items[placed[1]][C::LineNo]}), lineNumbers);
}

void TestPartsLists::itemsFromSelectedProducts()
{
    AddContext context;
    context.quantity = QStringLiteral("7");
    context.id1 = QStringLiteral(" DSBC-32-100 ");
    context.id2 = QStringLiteral("X2");
    context.xLength = QStringLiteral("250");
    context.xLengthTypeCode = QStringLiteral("DGC-K-25-250-PPV-A");
    context.shippingDate = QStringLiteral("03.06.2025");

    // Nothing selected: a free entry from the search fields.
    ItemsToAdd added = itemsToAdd({}, context);
    // With no product the item is a free entry: its part number is the ID1 search text exactly as
    // typed, spaces included, and it is custom.
    QVERIFY(added.freeEntry);
    QCOMPARE(added.items[0][C::PartNo], context.id1);
    QVERIFY(added.items[0].custom);

    ProductToAdd plain = product("8100554", "RMKW-GF-10-10-P-A", "Compact", "10");
    plain.rangeMark = QStringLiteral("A");
    const ProductToAdd xLength = product("532447", "DGC-K-25-X|PPV-A", "Linear", "1", "X");
    const ProductToAdd configured = product("1376660", "DSBC-32- | -PPVA", "Cyl", "2", "F");
    ProductToAdd heading;
    heading.isGroupHeader = true;

    // One product: the quantity field's value.
    added = itemsToAdd({plain}, context);
    QCOMPARE(added.items.size(), 1);
    QCOMPARE(added.items[0][C::Quantity], QStringLiteral("7"));
    // A product with rangeMark "A" is coloured QuickDelivery and gets the shipping date as its
    // delivery time.
    QCOMPARE(added.items[0].rowColour, PartsListColour::QuickDelivery);
    QCOMPARE(added.items[0][C::DelTime], context.shippingDate);

    // Several: each its packing unit; the first X-length product takes the length, the others their
    // type's "|" fields; a heading is no product.
    added = itemsToAdd({xLength, heading, configured, plain}, context);
    QCOMPARE(added.items.size(), 3);
    // With several products each takes its own packing unit as quantity, here 1, instead of the
    // quantity field's 7.
    QCOMPARE(added.items[0][C::Quantity], QStringLiteral("1"));
    QCOMPARE(added.items[0][C::Id1], context.xLengthTypeCode);
    // The X-length product's ID1 is the search's full type code, and its stroke is the length 250.
    QCOMPARE(added.items[0][C::Stroke], QStringLiteral("250"));
    QCOMPARE(added.items[0].rowColour, PartsListColour::XLength);
    QCOMPARE(added.items[1][C::Quantity], QStringLiteral("2"));
    // The configurable product's type "DSBC-32- | -PPVA" is split at "|", with the spaces around
    // it dropped, into ID1 and ID2.
    QCOMPARE(added.items[1][C::Id1], QStringLiteral("DSBC-32-"));
    QCOMPARE(added.items[1][C::Id2], QStringLiteral("-PPVA"));
    QCOMPARE(added.items[1].rowColour, PartsListColour::Configurable);
    // The plain product's type becomes ID1, with no ID2.
    QCOMPARE(added.items[2][C::Id1], QStringLiteral("RMKW-GF-10-10-P-A"));
    QVERIFY(added.items[2][C::Id2].isEmpty());

    // A configurable product first: the search fields' codes, trimmed.
    added = itemsToAdd({configured}, context);
    // Alone, a configurable product takes ID1 and ID2 from the search fields, with the spaces
    // around " DSBC-32-100 " removed.
    QCOMPARE(added.items[0][C::Id1], QStringLiteral("DSBC-32-100"));
    QCOMPARE(added.items[0][C::Id2], QStringLiteral("X2"));

    // A customer key for the type: the legend's colour, and with ShowFastType its number.
    context.customerPanel = true;
    context.showFastType = true;
    context.customerLegendColour = 0x00CEFFFF;
    // The key entry matches the product's part number and type, so K-4711 replaces the part number
    // and the item is marked custom.
    context.customerKeys = {{QStringLiteral("8100554"), plain.typeCode, {}, QStringLiteral("K-4711")}};
    added = itemsToAdd({plain}, context);
    QCOMPARE(added.items[0][C::PartNo], QStringLiteral("K-4711"));
    QCOMPARE(added.items[0].rowColour, 0x00CEFFFFu);
    QVERIFY(added.items[0].custom);
}

void TestPartsLists::exchange()
{
    PartsListItem old = item("4", "8100554", "RMKW-GF-10-10-P-A");
    old[C::Id2] = QStringLiteral("B");
    old[C::LineNo] = QStringLiteral("7");
    old.custom = true;
    ExchangeInputs in;
    in.product = product("8057748", "GRIF-25-    -PPV-A", "Standard cylinder", "1", "X");
    in.id1 = QStringLiteral("GRIF-25-80-PPV-A");
    in.id2Visible = false;
    in.xLength = QStringLiteral("80");
    exchangeItem(old, in);
    // The remark records the old ID1|ID2, an arrow and the new ID1. ID2 is hidden here, so no "|"
    // follows the new ID1.
    QCOMPARE(old[C::Remarks], QStringLiteral("RMKW-GF-10-10-P-A|B➡GRIF-25-80-PPV-A"));
    QCOMPARE(old[C::PartNo], QStringLiteral("8057748"));
    QCOMPARE(old[C::Id1], QStringLiteral("GRIF-25-80-PPV-A"));
    QVERIFY(old[C::Id2].isEmpty());
    // The X-marked product gives the XLength colour and takes the given length as stroke; the
    // exchange also makes the item non-custom.
    QCOMPARE(old[C::Stroke], QStringLiteral("80"));
    QCOMPARE(old.rowColour, PartsListColour::XLength);
    QVERIFY(!old.custom);
    // Quantity and line number are the item's own.
    QCOMPARE(old[C::Quantity], QStringLiteral("4"));
    QCOMPARE(old[C::LineNo], QStringLiteral("7"));
    // A product of the region's range in either mark.
    in.product = product("8021164", "FZP-24DC-K-2.5", "Plug socket", "1");
    in.product.rangeMark = QStringLiteral("B");
    in.id2Visible = true;
    exchangeItem(old, in);
    QCOMPARE(old.rowColour, PartsListColour::QuickDelivery);
    // With ID2 visible, the new side is written as ID1|ID2 even though ID2 is empty.
    QVERIFY(old[C::Remarks].endsWith(QStringLiteral("➡GRIF-25-80-PPV-A|")));
}

void TestPartsLists::moves_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<std::vector<int>>("chosen");
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<std::vector<int>>("after");
    // chosen and after are 0-based indexes, and after is where the chosen items end up. First
    // keeps the chosen items' order at the top.
    QTest::newRow("first: 3 and 5") << int(MoveDirection::First) << std::vector<int>{2, 4}
                                    << strings({"3", "5", "1", "2", "4"}) << std::vector<int>{0, 1};
    QTest::newRow("last: 1 and 3") << int(MoveDirection::Last) << std::vector<int>{0, 2}
                                   << strings({"2", "4", "5", "1", "3"}) << std::vector<int>{3, 4};
    QTest::newRow("up: the top item stays")
        << int(MoveDirection::Up) << std::vector<int>{0} << strings({"1", "2", "3", "4", "5"}) << std::vector<int>{0};
    QTest::newRow("up: 2 and 4") << int(MoveDirection::Up) << std::vector<int>{1, 3}
                                 << strings({"2", "1", "4", "3", "5"}) << std::vector<int>{0, 2};
    // The item at index 4 cannot go down, so the chosen one at index 3 stays too rather than
    // passing it.
    QTest::newRow("down: 4 and 5, the last stays") << int(MoveDirection::Down) << std::vector<int>{3, 4}
                                                   << strings({"1", "2", "3", "4", "5"}) << std::vector<int>{3, 4};
    QTest::newRow("down: 1") << int(MoveDirection::Down) << std::vector<int>{0} << strings({"2", "1", "3", "4", "5"})
                             << std::vector<int>{1};
}

void TestPartsLists::moves()
{
    QFETCH(int, direction);
    QFETCH(std::vector<int>, chosen);
    QFETCH(QStringList, result);
    QFETCH(std::vector<int>, after);
    PartsList list = listOf({"1", "2", "3", "4", "5"});
    // moveItems returns the chosen items' new indexes.
    QCOMPARE(moveItems(list, chosen, MoveDirection(direction)), after);
    QCOMPARE(partNumbers(list), result);
}

void TestPartsLists::deleteSelectsTheNext()
{
    PartsList list = listOf({"1", "2", "3", "4", "5"});
    // The indexes may come in any order. After "2" and "4" are removed, the returned 1 points at
    // "3", the item that followed the first removed one.
    QCOMPARE(deleteItems(list, {3, 1}), 1);
    QCOMPARE(partNumbers(list), (strings({"1", "3", "5"})));
    // Removing the last item ("5", index 2) leaves nothing after it, so the index before it, 1, is
    // returned.
    QCOMPARE(deleteItems(list, {2}), 1); // past the end: the one before
    // Removing every item leaves nothing to select, so -1 is returned.
    QCOMPARE(deleteItems(list, {0, 1}), -1);
    QVERIFY(list.items.isEmpty());
}

void TestPartsLists::sortNumbersBeforeTexts_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("numbers by value") << strings({"10", "9", "A1"}) << false << strings({"9", "10", "A1"});
    // Descending reverses the whole order, so texts then come before numbers.
    QTest::newRow("descending") << strings({"10", "9", "A1"}) << true << strings({"A1", "10", "9"});
    // Numbers come first by value, then texts without regard to case, and "1a" counts as text.
    // Mixing both orders in one comparison would give 9 < 10 by value, then 10 < 1a and 1a < 9 as
    // text, a cycle; keeping numbers apart gives a single order.
    QTest::newRow("texts without case; no cycle with number-like texts")
        << strings({"b", "1a", "10", "A", "9"}) << false << strings({"9", "10", "1a", "A", "b"});
}

void TestPartsLists::sortNumbersBeforeTexts()
{
    QFETCH(QStringList, values);
    QFETCH(bool, descending);
    QFETCH(QStringList, sorted);
    PartsList list = listOf(values);
    for (qsizetype i = 0; i < list.items.size(); ++i) {
        // Each item gets its starting position as line number, so the check below can tell whether
        // numbers moved with their items. indexOf relies on the values being distinct.
        list.items[i][C::LineNo] = QString::number(i + 1);
    }
    sortItems(list, int(C::PartNo), descending);
    QCOMPARE(partNumbers(list), sorted);
    // Line numbers travel with their items.
    for (const PartsListItem &i : list.items) {
        QCOMPARE(i[C::LineNo], QString::number(values.indexOf(i[C::PartNo]) + 1));
    }
}

void TestPartsLists::quantities()
{
    PartsList list;
    list.items = {item("7", "a", {}, "5"), item("10", "b", {}, "5"), item("x", "c", {}, "5"),
                  item("3", "d", {}, "0"), item("3", "e", {}, "-2"), item("9223372036854775807", "f", {}, "2")};
    // 9223372036854775807 is the largest qint64, and rounding it up to a multiple of 2 would go
    // past that; this is the overflow case.
    roundToPackingUnits(list);
    QStringList got;
    for (const PartsListItem &i : list.items) {
        got.append(i[C::Quantity]);
    }
    // 7 to 10; 10 stays; no number, no packing unit, a negative one and an overflow leave it.
    QCOMPARE(got, (strings({"10", "10", "x", "3", "3", "9223372036854775807"})));

    // Only indexes 0, 2 and 5 are multiplied. "x" has no number, and the largest qint64 times 3
    // would overflow, so both stay as they are.
    multiplyQuantities(list, {0, 2, 5}, 3);
    QCOMPARE(list.items[0][C::Quantity], QStringLiteral("30"));
    QCOMPARE(list.items[1][C::Quantity], QStringLiteral("10"));
    QCOMPARE(list.items[2][C::Quantity], QStringLiteral("x"));
    QCOMPARE(list.items[5][C::Quantity], QStringLiteral("9223372036854775807"));
}

void TestPartsLists::consolidation_data()
{
    QTest::addColumn<bool>("onlyPacks");
    QTest::addColumn<QStringList>("partNumbers");
    QTest::addColumn<QStringList>("quantities");
    // Equal ID1 and ID2 without regard to case merge into the first; an empty ID1 never merges; a
    // quantity that is no number stops the merging there, and what was merged stays.
    QTest::newRow("all") << false << strings({"a", "c", "d", "e", "f", "h", "i"})
                         << strings({"5", "1", "1", "4", "5", "x", "1"});
    // With only packs above 1, a and b have packing unit 1 and stay apart, while f and g, with
    // packing unit 2, still merge.
    QTest::newRow("only packs above 1") << true << strings({"a", "b", "c", "d", "e", "f", "h", "i"})
                                        << strings({"2", "3", "1", "1", "4", "5", "x", "1"});
}

void TestPartsLists::consolidation()
{
    QFETCH(bool, onlyPacks);
    QFETCH(QStringList, partNumbers);
    QFETCH(QStringList, quantities);
    // Traced for "all": b merges into a (2+3=5) and g into f (3+2=5). c and d have an empty ID1,
    // and e stands alone. h's "x" stops the merging, so h and i stay apart.
    PartsList list;
    list.items = {item("2", "a", "abc"),
                  item("3", "b", "ABC"),
                  item("1", "c"),
                  item("1", "d"),
                  item("4", "e", "xyz", "10"),
                  item("3", "f", "qq", "2"),
                  item("2", "g", "QQ", "2"),
                  item("x", "h", "zz", "2"),
                  item("1", "i", "ZZ", "2")};
    // The stop is reported as an error text that quotes the quantity that is not a number.
    const std::optional<QString> error = consolidate(list, onlyPacks);
    QVERIFY(error && error->contains(QLatin1String("'x'")));
    QStringList got;
    QStringList gotQuantities;
    for (const PartsListItem &i : list.items) {
        got.append(i[C::PartNo]);
        gotQuantities.append(i[C::Quantity]);
    }
    QCOMPARE(got, partNumbers);
    QCOMPARE(gotQuantities, quantities);
}

void TestPartsLists::vendorCsvBytes()
{
    PartsList list;
    PartsListItem a = item("2", "8100554", "1,5");
    a[C::Id2] = QStringLiteral("B");
    a[C::Stroke] = QStringLiteral("100");
    a[C::CustPartNo] = QStringLiteral("K-1");
    PartsListItem b = item("1", "Say \"hi\"");
    list.items = {a, b};
    // The file starts with the UTF-8 byte order mark. A fixed "Position Number" comes first, and
    // fixed ID1 and ID2 headers go before the last caption. Lines are numbered 10 and 20. ID1
    // "1,5" is written as 1.5, and a part number with quotes is quoted with each quote doubled.
    QCOMPARE(vendorCsv(list, {QStringLiteral("Part no."), QStringLiteral("Qty"), QStringLiteral("Cust. no."),
                              QStringLiteral("Stroke")}),
             QByteArray("\xEF\xBB\xBFPosition Number,Part no.,Qty,Cust. no.,ID1,ID2,Stroke\r\n"
                        "10,8100554,2,K-1,1.5,B,100\r\n"
                        "20,\"Say \"\"hi\"\"\",1,,,,\r\n"));
}

void TestPartsLists::xkbrBasket()
{
    // The header line is not an item.
    QString text = QStringLiteral("PartNo\tQty\tx\tx\tID1\tID2\r\n");
    // The blank line and the line without a part number add no item.
    text += QStringLiteral("8100554\t3\t\t\tRMKW-GF-10-10-P-A\t\r\n\r\n\t4\t\t\tNOPART\t\r\n");
    for (int i = 0; i < 195; ++i) {
        text += QStringLiteral("1376660\t1\t\t\tDSBC-32-100\tX\r\n");
    }
    XkbrClipboard basket = parseXkbrClipboard(text); // 199 lines
    QVERIFY(!basket.tooManyLines);
    // One item from the first data line plus 195 repeated ones make 196.
    QCOMPARE(basket.lines.size(), 196);
    QCOMPARE(basket.lines[0].quantity, QStringLiteral("3"));
    QCOMPARE(basket.lines[1].id2, QStringLiteral("X"));
    // 200 lines are too many, so the basket is rejected whole and no lines are kept.
    basket = parseXkbrClipboard(text + QStringLiteral("1376660\t1\r\n")); // 200 lines
    QVERIFY(basket.tooManyLines);
    QVERIFY(basket.lines.isEmpty());
    // A header alone gives no lines.
    QVERIFY(parseXkbrClipboard(QStringLiteral("only a header")).lines.isEmpty());
}

void TestPartsLists::strokeOfAnOrderCode_data()
{
    QTest::addColumn<QString>("id1");
    QTest::addColumn<QString>("stroke");
    // When the second field is a number, the stroke is the third field: 100.
    QTest::newRow("second field a number") << "ABC-32-100-P"
                                           << "100";
    // When the second field is a letter, the stroke is the fourth: 500.
    QTest::newRow("second field a letter") << "ABC-K-25-500"
                                           << "500";
    // A letter where the stroke would stand gives no stroke.
    QTest::newRow("no number there") << "ABC-K-X"
                                     << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPartsLists::strokeOfAnOrderCode()
{
    QFETCH(QString, id1);
    QFETCH(QString, stroke);
    QCOMPARE(strokeFromOrderCode(id1), stroke);
}

// Runs every test slot with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestPartsLists)
#include "test_parts_lists.moc"
