// picture-archive-gen CATALOGUE_DIR OUT.PIC PASSWORD [OUT_INSTRUCTIONS.CAT]
// Writes the demo picture archive: a zip in the layout the program reads ("Version.txt", the lists
// "PARTNO_.TXT", "PIC_.TXT" and "SYM_.TXT" sorted for binary search, and the pictures "pic/",
// "si0/", "sy1/", "sym/"), every entry under the traditional zip password. The pictures are drawn
// here, one look per product family, so that a newcomer sees photos and symbols without the
// maker's archive. With a fourth argument it also writes a demo operating-instructions archive:
// for every product group a few one-page PDFs in several languages, listed for each product.
#include "catalogue/lookup_list.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <vector>
#include <zip.h>

using partscope::LookupList;

namespace {

LookupList readList(const QString &folder, const char *name)
{
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "picture-archive-gen: cannot read %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    return LookupList::fromBytes(file.readAll());
}

// A stable number of a text, for the look of a family.
quint32 hashOf(const QString &text)
{
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
    return (quint32(quint8(digest[0])) << 24) | (quint32(quint8(digest[1])) << 16) | (quint32(quint8(digest[2])) << 8) |
           quint32(quint8(digest[3]));
}

QByteArray jpeg(const QImage &image, int quality = 85)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return bytes;
}

enum class Shape
{
    Drive,
    Valve,
    Fitting,
    Gripper
};

// The shape of a product by the English name of its top product group.
Shape shapeOfGroup(const QString &group)
{
    const QString g = group.toLower();
    if (g.contains(QLatin1String("valve")) || g.contains(QLatin1String("process")) ||
        g.contains(QLatin1String("air preparation"))) {
        return Shape::Valve;
    }
    if (g.contains(QLatin1String("gripper")) || g.contains(QLatin1String("vacuum")) ||
        g.contains(QLatin1String("handling"))) {
        return Shape::Gripper;
    }
    if (g.contains(QLatin1String("drive"))) {
        return Shape::Drive;
    }
    return Shape::Fitting;
}

// A product photo: a machined part in aluminium with the family's accent colour, on a light studio
// background, shaped by its product group.
QImage photo(const QString &family, quint32 look, Shape kind)
{
    QImage image(378, 283, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, 283);
    background.setColorAt(0, QColor(250, 251, 252));
    background.setColorAt(1, QColor(226, 230, 235));
    p.fillRect(image.rect(), background);
    const QColor accent = QColor::fromHsv(int(look % 360), 150, 200);
    QLinearGradient metal(0, 80, 0, 200);
    metal.setColorAt(0, QColor(235, 238, 242));
    metal.setColorAt(0.45, QColor(176, 183, 192));
    metal.setColorAt(1, QColor(110, 118, 128));
    p.setPen(QPen(QColor(80, 86, 94), 1.5));
    // A soft shadow under every shape.
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QRectF(60, 215, 260, 22));
    p.setBrush(metal);
    const int shape = static_cast<int>(kind);
    const int length = 150 + int((look >> 12) % 80);
    if (shape == 0) { // a cylinder with its rod and end caps
        p.drawRoundedRect(QRectF(70, 105, length, 80), 6, 6);
        p.setBrush(accent.darker(120));
        p.drawRect(QRectF(60, 100, 22, 90));
        p.drawRect(QRectF(58 + length, 100, 22, 90));
        p.setBrush(metal);
        p.drawRect(QRectF(80 + length, 136, 60, 18));
        p.setBrush(QColor(40, 44, 50));
        p.drawEllipse(QRectF(90, 92, 14, 14));
        p.drawEllipse(QRectF(length + 30, 92, 14, 14));
    } else if (shape == 1) { // a valve with its coil and connector
        p.drawRoundedRect(QRectF(80, 140, 220, 60), 4, 4);
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(150, 60, 80, 82), 6, 6);
        p.setBrush(QColor(40, 44, 50));
        p.drawRoundedRect(QRectF(165, 40, 50, 24), 4, 4);
        for (const int x : {110, 180, 250}) {
            p.drawEllipse(QRectF(x, 160, 20, 20));
        }
    } else if (shape == 2) { // a push-in fitting: nut, body and release ring
        QPainterPath body;
        body.addRoundedRect(QRectF(90, 110, 200, 70), 10, 10);
        p.drawPath(body);
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(270, 100, 34, 90), 8, 8);
        p.setBrush(metal);
        const QPolygonF nut{{60, 115}, {95, 100}, {95, 190}, {60, 175}};
        p.drawPolygon(nut);
    } else { // a gripper with its jaws
        p.drawRoundedRect(QRectF(110, 70, 160, 110), 6, 6);
        p.setBrush(accent);
        p.drawRect(QRectF(120, 180, 40, 50));
        p.drawRect(QRectF(220, 180, 40, 50));
        p.setBrush(QColor(40, 44, 50));
        p.drawEllipse(QRectF(180, 110, 20, 20));
    }
    p.setPen(QColor(60, 66, 74));
    QFont font = p.font();
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(10, 8, 358, 22), Qt::AlignRight | Qt::AlignVCenter, family);
    return image;
}

// A circuit symbol in the style of the norm: black lines on white, boxes of valve positions or a
// cylinder outline with its ports.
QImage symbol(quint32 look)
{
    QImage image(378, 283, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3));
    const int kind = int(look % 3);
    if (kind == 0) { // valve positions with arrows and a spring
        const int boxes = 2 + int((look >> 4) % 2);
        const double w = 240.0 / boxes;
        for (int b = 0; b < boxes; ++b) {
            const QRectF box(70 + b * w, 90, w, 100);
            p.drawRect(box);
            p.drawLine(QPointF(box.left() + w * 0.3, box.bottom() - 15), QPointF(box.left() + w * 0.3, box.top() + 15));
            p.drawLine(QPointF(box.left() + w * 0.3, box.top() + 15),
                       QPointF(box.left() + w * 0.3 - 8, box.top() + 30));
            p.drawLine(QPointF(box.left() + w * 0.3, box.top() + 15),
                       QPointF(box.left() + w * 0.3 + 8, box.top() + 30));
        }
        for (int z = 0; z < 5; ++z) {
            p.drawLine(QPointF(310 + z * 8, z % 2 ? 120 : 160), QPointF(318 + z * 8, z % 2 ? 160 : 120));
        }
        p.drawRect(QRectF(40, 120, 30, 40));
    } else if (kind == 1) { // a double-acting cylinder
        p.drawRect(QRectF(70, 100, 240, 80));
        p.drawLine(QPointF(160, 100), QPointF(160, 180));
        p.drawLine(QPointF(160, 140), QPointF(340, 140));
        p.drawLine(QPointF(90, 180), QPointF(90, 220));
        p.drawLine(QPointF(290, 180), QPointF(290, 220));
    } else { // a connector with a flow line
        p.drawEllipse(QRectF(150, 100, 80, 80));
        p.drawLine(QPointF(60, 140), QPointF(150, 140));
        p.drawLine(QPointF(230, 140), QPointF(320, 140));
        p.drawLine(QPointF(320, 140), QPointF(305, 130));
        p.drawLine(QPointF(320, 140), QPointF(305, 150));
    }
    return image;
}

struct Entry
{
    QString name;
    QByteArray bytes;
    bool compress = false;
};

bool addEntry(zip_t *archive, const Entry &entry, const QByteArray &password)
{
    zip_source_t *source = zip_source_buffer(archive, entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
    if (!source) {
        return false;
    }
    const zip_int64_t index = zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    const auto i = zip_uint64_t(index);
    return zip_set_file_compression(archive, i, entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0 &&
           zip_file_set_encryption(archive, i, ZIP_EM_TRAD_PKWARE, password.constData()) == 0;
}

QByteArray linesOf(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// A one-page PDF with a heading and a line; the text is drawn as outlines, so that no font is
// embedded and the page stays small.
QByteArray demoPdf(const QString &heading, const QString &line)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    writer.setCreator(QStringLiteral("Partscope demo"));
    QPainter p(&writer);
    p.setRenderHint(QPainter::Antialiasing);
    QFont big(QStringLiteral("Sans"));
    big.setPixelSize(28);
    QFont small(QStringLiteral("Sans"));
    small.setPixelSize(14);
    QPainterPath text;
    text.addText(QPointF(50, 90), big, heading);
    text.addText(QPointF(50, 130), small, line);
    p.fillRect(QRectF(40, 40, 500, 4), QColor(0, 145, 220));
    p.fillPath(text, Qt::black);
    p.end();
    return bytes;
}

bool writeArchive(const QString &out, const std::deque<Entry> &entries, const QByteArray &password)
{
    const QString partial = out + QStringLiteral(".part");
    QFile::remove(partial);
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(partial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        std::fprintf(stderr, "picture-archive-gen: cannot create %s\n", qPrintable(partial));
        return false;
    }
    for (const Entry &entry : entries) {
        if (!addEntry(archive, entry, password)) {
            std::fprintf(stderr, "picture-archive-gen: cannot add %s: %s\n", qPrintable(entry.name),
                         zip_strerror(archive));
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        std::fprintf(stderr, "picture-archive-gen: cannot write %s: %s\n", qPrintable(partial), zip_strerror(archive));
        zip_discard(archive);
        return false;
    }
    QFile::remove(out);
    if (!QFile::rename(partial, out)) {
        std::fprintf(stderr, "picture-archive-gen: cannot rename %s\n", qPrintable(partial));
        return false;
    }
    return true;
}

// The demo operating instructions: per product group an operating instruction in German and
// English, an assembly instruction in English and a brief instruction in Chinese.
std::deque<Entry> instructionEntries(const LookupList &partNumbers, const std::function<QString(qsizetype)> &groupOf)
{
    struct Kind
    {
        const char *kind;
        const char *language;
        const char *heading;
    };
    const Kind kinds[] = {{"88", "de", "Bedienungsanleitung"},
                          {"88", "en", "Operating instructions"},
                          {"91", "en", "Assembly instructions"},
                          {"89", "zh-CN", "Brief instruction"}};
    std::map<QString, QString> idsOfGroup; // group name → its document ids
    QStringList files{QStringLiteral("DOCID;FILE;LANG;DESC1;DESC2;KIND")};
    std::deque<Entry> entries;
    QStringList productLines;
    for (qsizetype i = 1; i < partNumbers.count(); ++i) {
        const QString group = groupOf(i - 1);
        if (group.isEmpty()) {
            continue;
        }
        auto it = idsOfGroup.find(group);
        if (it == idsOfGroup.end()) {
            QStringList ids;
            for (const Kind &k : kinds) {
                const QString id = QString::number(1000 + files.size());
                const QString entry =
                    QStringLiteral("%1_%2_%3.pdf")
                        .arg(QString::number(hashOf(group), 16), QLatin1String(k.kind), QLatin1String(k.language));
                files.append(id + QLatin1Char(';') + entry + QLatin1Char(';') + QLatin1String(k.language) +
                             QLatin1Char(';') + group + QStringLiteral(";Demo;") + QLatin1String(k.kind));
                entries.push_back({entry,
                                   demoPdf(QString::fromUtf8(k.heading) + QStringLiteral(" - ") + group,
                                           QStringLiteral("Demo document: the maker's archive holds the real one.")),
                                   true});
                ids.append(id);
            }
            it = idsOfGroup.emplace(group, ids.join(QLatin1Char(','))).first;
        }
        productLines.append(partNumbers.at(i) + QLatin1Char(';') + it->second);
    }
    entries.push_front({QStringLiteral("OPINSTRFILES.TXT"), linesOf(files), true});
    entries.push_front({QStringLiteral("OPINSTRDOCIDS.TXT"), linesOf(productLines), true});
    entries.push_front({QStringLiteral("Version.txt"), QByteArray("2026-12-01\r\n"), true});
    return entries;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 5) {
        std::fprintf(stderr, "usage: picture-archive-gen CATALOGUE_DIR OUT.PIC PASSWORD [OUT_INSTRUCTIONS.CAT]\n");
        return 2;
    }
    const QString folder = args[1];
    const LookupList partNumbers = readList(folder, "PARTNO_");
    const LookupList pictures = readList(folder, "PIC_");
    const LookupList symbols = readList(folder, "SYM_");
    const LookupList types = readList(folder, "TYPE_");
    // The top product group of every product: its first tree node, followed up to the group below
    // the root, named in English (node-name language 4 of 26).
    const LookupList productNodes = readList(folder, "TREENODE1");
    const LookupList nodes = readList(folder, "TREENODES_");
    const LookupList nodeNames = readList(folder, "NODENAMES");
    std::map<QString, std::pair<QString, qsizetype>> nodeLines; // node id → parent id, line
    for (qsizetype n = 0; n < nodes.count(); ++n) {
        const QString line = nodes.at(n);
        nodeLines[line.section(QLatin1Char(';'), 0, 0)] = {line.section(QLatin1Char(';'), 1, 1), n};
    }
    const auto groupOf = [&](qsizetype productRow) -> QString {
        QString node = productRow < productNodes.count() ? productNodes.at(productRow) : QString();
        for (int depth = 0; depth < 16; ++depth) {
            const auto it = nodeLines.find(node);
            if (it == nodeLines.end()) {
                return {};
            }
            const auto parent = nodeLines.find(it->second.first);
            // The root's children are the product groups.
            if (parent == nodeLines.end() || nodeLines.find(parent->second.first) == nodeLines.end()) {
                const qsizetype line = it->second.second * 26 + 3;
                return line < nodeNames.count() ? nodeNames.at(line) : QString();
            }
            node = it->second.first;
        }
        return {};
    };

    // Line 0 of every list is its header. Products without any picture are not listed.
    struct Row
    {
        QString partNo;
        QString picture;
        QString symbol;
    };
    std::vector<Row> rows;
    std::map<QString, std::pair<QString, Shape>> familyOfPicture; // picture id → type-code prefix, shape
    std::map<QString, bool> symbolIds;
    for (qsizetype i = 1; i < partNumbers.count(); ++i) {
        Row row{partNumbers.at(i), i < pictures.count() ? pictures.at(i) : QString(),
                i < symbols.count() ? symbols.at(i) : QString()};
        if (row.picture.isEmpty() && row.symbol.isEmpty()) {
            continue;
        }
        if (!row.picture.isEmpty() && !familyOfPicture.count(row.picture)) {
            familyOfPicture[row.picture] = {types.at(std::min(i, types.count() - 1)).section(QLatin1Char('-'), 0, 0),
                                            shapeOfGroup(groupOf(i - 1))};
        }
        if (!row.symbol.isEmpty()) {
            symbolIds[row.symbol] = true;
        }
        rows.push_back(row);
    }
    // Sorted as the program searches: text order without regard to case.
    std::sort(rows.begin(), rows.end(),
              [](const Row &a, const Row &b) { return a.partNo.compare(b.partNo, Qt::CaseInsensitive) < 0; });
    QStringList partLines;
    QStringList pictureLines;
    QStringList symbolLines;
    for (const Row &row : rows) {
        partLines.append(row.partNo);
        pictureLines.append(row.picture);
        symbolLines.append(row.symbol);
    }

    std::deque<Entry> entries; // the sources read them at closing: they stay where they are
    entries.push_back({QStringLiteral("Version.txt"), QByteArray("2026-12-01\r\n"), true});
    entries.push_back({QStringLiteral("PARTNO_.TXT"), linesOf(partLines), true});
    entries.push_back({QStringLiteral("PIC_.TXT"), linesOf(pictureLines), true});
    entries.push_back({QStringLiteral("SYM_.TXT"), linesOf(symbolLines), true});
    for (const auto &[id, family] : familyOfPicture) {
        const QImage picture = photo(family.first, hashOf(family.first), family.second);
        entries.push_back({QStringLiteral("pic/") + id + QStringLiteral("_378x283-j.jpg"), jpeg(picture)});
        entries.push_back({QStringLiteral("si0/") + id + QStringLiteral("_30x30-j.jpg"),
                           jpeg(picture.scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation))});
    }
    for (const auto &[id, unused] : symbolIds) {
        const QImage drawing = symbol(hashOf(id));
        entries.push_back({QStringLiteral("sym/") + id + QStringLiteral("_378x283-j.jpg"), jpeg(drawing)});
        entries.push_back({QStringLiteral("sy1/") + id + QStringLiteral("_90x67-j.jpg"),
                           jpeg(drawing.scaled(90, 67, Qt::KeepAspectRatio, Qt::SmoothTransformation))});
    }

    const QByteArray password = args[3].toUtf8();
    if (!writeArchive(args[2], entries, password)) {
        return 1;
    }
    if (args.size() == 5 && !writeArchive(args[4], instructionEntries(partNumbers, groupOf), password)) {
        return 1;
    }
    std::printf("picture-archive-gen: %zu products, %zu photos, %zu symbols\n", rows.size(), familyOfPicture.size(),
                symbolIds.size());
    return 0;
}
