/*
 * Turns parts lists into export forms: part-number lines, SAP order and import lines, encoded byte
 * lines, workbook sheets for writeWorkbook, and a table copy made of HTML plus tab-separated text.
 * The spreadsheet path first asks the ExportFacts callback for each item's facts and collects
 * quick-datasheet pairs into a DatasheetMatrix. It then renders every QR code in parallel and
 * builds rows whose cell order must match SheetColumns::header and SheetColumns::widths. The table
 * copy applies the same field rules through TableBuffers and can end with a basket link built from
 * the chosen positions.
 */
#include "parts_list_export.h"

#include "output/qr_code.h"
#include "output/url_encoding.h"
#include "presentation/qr_image.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace partscope {

namespace {

// The CRLF shared by the text outputs and by the multi-line cell texts.
const QString kLineEnd = QStringLiteral("\r\n");

// A field of a line of tab-separated fields: tabs and line breaks would split it.
QString oneLineField(const QString &text)
{
    // Each tab, CR or LF becomes one space, so "a\r\nb" becomes "a  b" and the number of fields on
    // the line stays the same.
    QString field = text;
    for (const QChar c : {QLatin1Char('\t'), QLatin1Char('\r'), QLatin1Char('\n')}) {
        field.replace(c, QLatin1Char(' '));
    }
    return field;
}

const QString &field(const PartsListItem &item, PartsListColumn c)
{
    return item[c];
}

} // namespace

// One CRLF-ended line per item: part number, separator, quantity. The fields are used as stored,
// without oneLineField.
QString partNumberLines(const QList<PartsListItem> &items, const QString &separator)
{
    QString text;
    for (const PartsListItem &item : items) {
        text += field(item, PartsListColumn::PartNo) + separator + field(item, PartsListColumn::Quantity) + kLineEnd;
    }
    return text;
}

// A caption line followed by one line per item. The first column counts in tens (10, 20, ...), and
// the "Line" column counts 1, 2, ...
QString sapOrderLines(const QList<PartsListItem> &items, const QString &partNoCaption, const QString &quantityCaption)
{
    const QString tab = QStringLiteral("\t");
    QString text = QStringList{QStringLiteral("Item"), partNoCaption, quantityCaption, QString(),
                               QStringLiteral("Line"), partNoCaption, quantityCaption, QStringLiteral("ID1"),
                               QStringLiteral("ID2")}
                       .join(tab) +
                   kLineEnd;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const PartsListItem &item = items[i];
        const QString position = QString::number(i + 1);
        const QString quantity = oneLineField(item[PartsListColumn::Quantity]);
        const QString partNo = oneLineField(item[PartsListColumn::PartNo]);
        QStringList fields{QString::number((i + 1) * 10)};
        // A configured item is entered as "=*" and configured from its order codes.
        if (item[PartsListColumn::Type] != item[PartsListColumn::Id1]) {
            fields << QStringLiteral("=*") << quantity << QString() << position << partNo << quantity
                   << oneLineField(item[PartsListColumn::Id1]) << oneLineField(item[PartsListColumn::Id2]);
        } else {
            fields << partNo << quantity << QString() << position << partNo << quantity;
        }
        text += fields.join(tab) + kLineEnd;
    }
    return text;
}

// Gives the text after the first '[' up to the next '[', with one trailing ']' removed; for
// example, "Valve [X]" gives "X". A designation without '[' gives a fixed default name.
QString sapManufacturer(const QString &designation)
{
    const qsizetype open = designation.indexOf(QLatin1Char('['));
    if (open < 0) {
        return QStringLiteral("Varnok");
    }
    const qsizetype next = designation.indexOf(QLatin1Char('['), open + 1);
    QString maker = designation.mid(open + 1, next < 0 ? -1 : next - open - 1);
    if (maker.endsWith(QLatin1Char(']'))) {
        maker.chop(1);
    }
    return maker;
}

// One tab-joined line of fourteen fields per item, with the item number counting in tens. With a
// stroke, the ID1 slot holds "X" and the stroke comes last; without one, ID1 is used and the last
// field is "0". An empty ID2 becomes "X".
QStringList sapImportLines(const QList<PartsListItem> &items)
{
    QStringList lines;
    for (qsizetype k = 0; k < items.size(); ++k) {
        const PartsListItem &item = items[k];
        const QString &stroke = item[PartsListColumn::Stroke];
        const QString &id2 = item[PartsListColumn::Id2];
        const QStringList fields{QStringLiteral("17"),
                                 QStringLiteral("0"),
                                 QString::number((k + 1) * 10),
                                 item[PartsListColumn::PartNo],
                                 sapManufacturer(item[PartsListColumn::Designation]),
                                 item[PartsListColumn::Designation] + QLatin1Char(' ') + item[PartsListColumn::Type],
                                 QStringLiteral("0"),
                                 item[PartsListColumn::Quantity],
                                 QStringLiteral("PCE"),
                                 QStringLiteral("0"),
                                 QString(),
                                 stroke.isEmpty() ? item[PartsListColumn::Id1] : QStringLiteral("X"),
                                 id2.isEmpty() ? QStringLiteral("X") : id2,
                                 stroke.isEmpty() ? QStringLiteral("0") : stroke};
        QStringList clean;
        // Every field is cleaned, so no text can add tabs or break the line.
        for (const QString &f : fields) {
            clean.append(oneLineField(f));
        }
        lines.append(clean.join(QLatin1Char('\t')));
    }
    return lines;
}

// Encodes each line as one byte per character followed by CRLF. The indexes of lines with any
// unencodable character are listed in lossyLines, so a caller can report them.
CodePageText toWindows1252(const QStringList &lines)
{
    // The code points of bytes 0x80 to 0x9F; the rest of the page is Latin-1. 0: not assigned.
    static constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    CodePageText out;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        bool lossy = false;
        const QString &line = lines[n];
        for (qsizetype i = 0; i < line.size(); ++i) {
            const char16_t c = line[i].unicode();
            // ASCII and U+00A0 to U+00FF map to the byte of the same value.
            if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
                out.bytes.append(static_cast<char>(c));
                continue;
            }
            const auto *found = std::find(std::begin(kHigh), std::end(kHigh), c);
            // The 0 entries mark unassigned bytes and must never be chosen; a match at index k
            // becomes byte 0x80 + k.
            if (c != 0 && found != std::end(kHigh)) {
                out.bytes.append(static_cast<char>(0x80 + (found - std::begin(kHigh))));
                continue;
            }
            out.bytes.append('?');
            lossy = true;
            // A surrogate pair is one character outside the page, so it gives a single '?' and the
            // low half is skipped.
            if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
                ++i; // one character, one question mark
            }
        }
        out.bytes.append("\r\n");
        if (lossy) {
            out.lossyLines.append(static_cast<int>(n));
        }
    }
    return out;
}

// The UTF-8 counterpart with the same CRLF endings. lossyLines stays empty, because UTF-8 can
// encode every character.
CodePageText toUtf8Lines(const QStringList &lines)
{
    CodePageText out;
    for (const QString &line : lines) {
        out.bytes += line.toUtf8() + "\r\n";
    }
    return out;
}

bool linkKindHasLanguages(int kind)
{
    // Kinds 0, 1, 2, 3, 8 and 11 have per-language links. They add one column per extra language,
    // and the header, widths, rows and table copy all rely on this one test.
    return kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 8 || kind == 11;
}

// An unnamed list gets partsListWord and the index as passed. A named list has the listed
// characters removed, is cut to 23 code units and gets " (count)" appended, so "Pumps" with 12
// items becomes "Pumps (12)". The workbook writer still makes the final name valid and unique.
QString listSheetName(const PartsList &list, int index, const QString &partsListWord)
{
    if (list.name.isEmpty()) {
        return partsListWord + QLatin1Char(' ') + QString::number(index);
    }
    QString name = list.name;
    for (const QChar c : QStringLiteral("\\/:*?\"<>|&#$[]")) {
        name.remove(c);
    }
    // Cut on whole characters.
    qsizetype cut = std::min<qsizetype>(name.size(), 23);
    // If the last kept unit is a high surrogate, its low half would be cut away, so the cut moves
    // back by one.
    if (cut > 0 && cut < name.size() && name[cut - 1].isHighSurrogate()) {
        --cut;
    }
    return name.left(cut) + QStringLiteral(" (") + QString::number(list.items.size()) + QLatin1Char(')');
}

std::uint32_t colourCodeFill(std::uint32_t rowColour)
{
    // Maps the four pale row colours to stronger marker colours; every other colour, white
    // included, passes through unchanged. Results stay in Windows 0x00BBGGRR order, because the
    // caller converts them with rgbOf.
    switch (rowColour) {
    case PartsListColour::QuickDelivery:
        return 0xDC9100;
    case PartsListColour::XLength:
        return 0x0096FF;
    case PartsListColour::Configurable:
        return 0x3C9600;
    case PartsListColour::Outdated:
        return 0x1900D0;
    default:
        return rowColour;
    }
}

namespace {

// Little compression: the workbook is a zip file that compresses the pictures again.
constexpr int kPngQuality = 80;

} // namespace

QByteArray qrPng(const QString &text, double *widthPt)
{
    // If the text cannot be encoded or drawn, the image is null and the result is empty bytes with
    // width 0.
    const QImage image = qrImage(encodeQr(text));
    if (image.isNull()) {
        if (widthPt) {
            *widthPt = 0;
        }
        return {};
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", kPngQuality);
    // widthPt may be null when the caller has no use for the width.
    if (widthPt) {
        *widthPt = image.width() * 3.0 / 4.0; // pixels at 96 dpi in points
    }
    return png;
}

namespace {

// Windows colour 0x00BBGGRR as a QRgb.
QRgb rgbOf(std::uint32_t windowsColour)
{
    // Reverses the byte order: 0x00F7FFF0 gives red 0xF0, green 0xFF and blue 0xF7.
    return qRgb(static_cast<int>(windowsColour & 0xFF), static_cast<int>((windowsColour >> 8) & 0xFF),
                static_cast<int>((windowsColour >> 16) & 0xFF));
}

XlsxCell textCell(const QString &text)
{
    XlsxCell c;
    // Empty text gives an Empty cell, so the writer puts nothing there.
    c.kind = text.isEmpty() ? XlsxCell::Kind::Empty : XlsxCell::Kind::Text;
    c.text = text;
    return c;
}

XlsxCell linkCell(const QString &text, const QString &url)
{
    XlsxCell c = textCell(text);
    // Without a URL the cell stays plain text or empty.
    if (!url.isEmpty()) {
        c.kind = XlsxCell::Kind::Link;
        c.url = url;
    }
    return c;
}

XlsxCell pictureCell(const QByteArray &png, double heightPt)
{
    XlsxCell c;
    // Missing picture bytes give an empty cell, which still holds the column's place in the row.
    if (!png.isEmpty()) {
        c.kind = XlsxCell::Kind::Picture;
        c.png = png;
        c.pictureHeightPt = heightPt;
    }
    return c;
}

// The columns of one list's rows, as the choices make them.
class SheetColumns
{
public:
    // Holds references to choices and captions, so both must outlive this object. The row height
    // starts at 15 pt, becomes 44 pt when pictures are embedded, and adds 19 pt per stacked field
    // in multi-line mode; a photo with three stacked fields gives 44 + 57 = 101 pt.
    SheetColumns(const ExportChoices &choices, const ExportCaptions &captions) : m_c(choices), m_w(captions)
    {
        m_height = 15;
        if ((choices.photo || choices.drawing || choices.symbol) && !choices.picturesAsLinks) {
            m_height = 44;
        }
        if (choices.multiLine) {
            m_height += 19.0 * static_cast<double>(choices.fields.size());
        }
    }

    // Cell order: colour code, line number, photo, drawing, symbol, the fields (or one joined
    // cell), QR type, QR part number, datasheet cell, link columns, list name. The colour-code and
    // line-number headers are blank, and listName is not used.
    std::vector<XlsxCell> header(const QString &listName) const
    {
        std::vector<XlsxCell> row;
        if (m_c.colourCodes) {
            row.push_back({});
        }
        if (m_c.lineNumbers) {
            row.push_back({});
        }
        if (m_c.photo) {
            row.push_back(textCell(m_w.photo));
        }
        if (m_c.drawing) {
            row.push_back(textCell(m_w.drawing));
        }
        if (m_c.symbol) {
            row.push_back(textCell(m_w.symbol));
        }
        QStringList joined;
        for (const int f : m_c.fields) {
            if (m_c.multiLine) {
                joined.append(m_w.fields[static_cast<std::size_t>(f)]);
            } else {
                row.push_back(textCell(m_w.fields[static_cast<std::size_t>(f)]));
            }
        }
        if (m_c.multiLine && !m_c.fields.empty()) {
            row.push_back(textCell(joined.join(kLineEnd)));
        }
        if (m_c.qrType) {
            row.push_back(textCell(m_w.type));
        }
        if (m_c.qrPartNo) {
            row.push_back(textCell(m_w.partNo));
        }
        if (m_c.datasheetSingleCell) {
            row.push_back(textCell(m_w.datasheet));
        }
        for (const int k : m_c.linkKinds) {
            const QString head = m_w.linkHeaders[static_cast<std::size_t>(k)];
            if (!linkKindHasLanguages(k)) {
                row.push_back(textCell(head));
                continue;
            }
            // A language link kind gets a column for the current language, then one for each extra
            // language, in extraLanguages order.
            row.push_back(textCell(head + QStringLiteral(" [") + m_w.currentLanguage + QLatin1Char(']')));
            for (const int l : m_c.extraLanguages) {
                row.push_back(textCell(head + QStringLiteral(" [") + m_w.languageNames[static_cast<std::size_t>(l)] +
                                       QLatin1Char(']')));
            }
        }
        if (m_c.allInOne && m_c.nameInColumn) {
            row.push_back(textCell(QStringLiteral("Name")));
        }
        Q_UNUSED(listName)
        return row;
    }

    // The widths of the columns before the datasheet's, in characters; 0 fits the texts.
    std::vector<double> widths() const
    {
        std::vector<double> w;
        // QR columns are a fifth of the row height in characters, so 15 pt gives 3. Because
        // raiseTo runs before widths is read, a 60 pt QR code (raised to 62) gives 12.4.
        const double qr = m_height / 5;
        if (m_c.colourCodes) {
            w.push_back(1);
        }
        if (m_c.lineNumbers) {
            w.push_back(0);
        }
        if (m_c.photo) {
            w.push_back(16);
        }
        if (m_c.drawing) {
            w.push_back(10);
        }
        if (m_c.symbol) {
            w.push_back(18);
        }
        if (m_c.multiLine) {
            if (!m_c.fields.empty()) {
                w.push_back(20);
            }
        } else {
            // One fitted width per field. The datasheet-matrix columns get no entry here, so the
            // writer fits them to their texts.
            w.insert(w.end(), m_c.fields.size(), 0);
        }
        if (m_c.qrType) {
            w.push_back(qr);
        }
        if (m_c.qrPartNo) {
            w.push_back(qr);
        }
        if (m_c.datasheetSingleCell) {
            w.push_back(0);
        }
        for (const int k : m_c.linkKinds) {
            const std::size_t columns = linkKindHasLanguages(k) ? 1 + m_c.extraLanguages.size() : 1;
            w.insert(w.end(), columns, m_c.qrLinks ? qr : 0);
        }
        if (m_c.allInOne && m_c.nameInColumn) {
            w.push_back(0);
        }
        return w;
    }

    double height() const { return m_height; }
    // Only ever grows the height, so the tallest QR code on the sheet decides it.
    void raiseTo(double height) { m_height = std::max(m_height, height); }

private:
    const ExportChoices &m_c;
    const ExportCaptions &m_w;
    double m_height = 15;
};

// The quick-datasheet values of a list as columns: a name seen first takes the next column.
class DatasheetMatrix
{
public:
    // At most 101 distinct names are kept, and rows from 1000 on are ignored.
    static constexpr int kMaxColumns = 101;
    static constexpr int kMaxRows = 1000;

    // Pairs with an empty name or value are skipped. Once the column limit is reached, new names
    // are dropped, but values for names already known are still stored; a repeated name in the
    // same row keeps the later value.
    void add(int row, const QList<QPair<QString, QString>> &pairs)
    {
        if (row >= kMaxRows) {
            return;
        }
        for (const auto &[name, value] : pairs) {
            if (name.isEmpty() || value.isEmpty()) {
                continue;
            }
            qsizetype column = m_names.indexOf(name);
            if (column < 0) {
                if (m_names.size() >= kMaxColumns) {
                    continue;
                }
                m_names.append(name);
                column = m_names.size() - 1;
            }
            m_values[{row, static_cast<int>(column)}] = value;
        }
    }
    const QStringList &names() const { return m_names; }
    QString value(int row, int column) const { return m_values.value({row, column}); }

private:
    QStringList m_names;
    QHash<QPair<int, int>, QString> m_values;
};

} // namespace

// Lists without items produce nothing. With allInOne, all lists share one sheet whose single
// header comes from the first non-empty list; otherwise each list gets its own sheet, named from
// its position in lists.
std::vector<XlsxSheet> spreadsheetSheets(const std::vector<const PartsList *> &lists, const ExportChoices &c,
                                         const ExportCaptions &w, const ExportFacts &facts,
                                         const InformationExportable &exportable)
{
    std::vector<XlsxSheet> sheets;
    for (std::size_t n = 0; n < lists.size(); ++n) {
        const PartsList &list = *lists[n];
        if (list.items.isEmpty()) {
            continue;
        }
        // Starts a new sheet for each list, or only for the first list when allInOne is set.
        if (!c.allInOne || sheets.empty()) {
            XlsxSheet sheet;
            sheet.name =
                c.allInOne ? QStringLiteral("Partscope") : listSheetName(list, static_cast<int>(n), w.partsListWord);
            sheets.push_back(std::move(sheet));
        }
        XlsxSheet &sheet = sheets.back();
        SheetColumns columns(c, w);
        std::vector<ExportItemFacts> itemFacts;
        itemFacts.reserve(static_cast<std::size_t>(list.items.size()));
        DatasheetMatrix matrix;
        for (qsizetype i = 0; i < list.items.size(); ++i) {
            // facts is called once per item, in list order, with the item's zero-based index.
            itemFacts.push_back(facts(list.items[i], static_cast<int>(i)));
            if (c.datasheetColumns) {
                matrix.add(static_cast<int>(i), itemFacts.back().datasheet);
            }
        }
        // The QR codes of the list are drawn side by side; the sheet then takes them in order.
        QStringList qrTexts;
        // The QR texts must be queued in exactly the order the row loop consumes them: per item,
        // type, then part number, then each link kind followed by its extra languages.
        for (qsizetype i = 0; i < list.items.size(); ++i) {
            if (c.qrType) {
                qrTexts.append(list.items[i][PartsListColumn::Id1]);
            }
            if (c.qrPartNo) {
                qrTexts.append(list.items[i][PartsListColumn::PartNo]);
            }
            if (c.qrLinks) {
                const ExportItemFacts &f = itemFacts[static_cast<std::size_t>(i)];
                for (const int k : c.linkKinds) {
                    qrTexts.append(f.links[static_cast<std::size_t>(k)]);
                    if (linkKindHasLanguages(k)) {
                        for (const int l : c.extraLanguages) {
                            qrTexts.append(f.languageLinks[static_cast<std::size_t>(l)][static_cast<std::size_t>(k)]);
                        }
                    }
                }
            }
        }
        // Renders all codes on the thread pool and blocks until they are done. The results come
        // back in the order of qrTexts.
        const QList<QPair<QByteArray, double>> qrCodes = QtConcurrent::blockingMapped(qrTexts, [](const QString &text) {
            double width = 0;
            QByteArray png = qrPng(text, &width);
            return qMakePair(png, width);
        });
        qsizetype nextQr = 0;
        // Only the first list on a sheet writes the header, including its datasheet names.
        if (sheet.rows.empty()) {
            std::vector<XlsxCell> header = columns.header(list.name);
            for (const QString &name : matrix.names()) {
                header.push_back(textCell(name));
            }
            sheet.rows.push_back(std::move(header));
        }
        if (c.allInOne && c.nameInRow) {
            // The band index is taken before the push, so it is the index of the name row.
            sheet.bandRows.push_back(static_cast<int>(sheet.rows.size()));
            sheet.rows.push_back({textCell(list.name)});
        }
        for (qsizetype i = 0; i < list.items.size(); ++i) {
            const PartsListItem &item = list.items[i];
            const ExportItemFacts &f = itemFacts[static_cast<std::size_t>(i)];
            const std::optional<QRgb> fill =
                c.colourCodes ? std::optional(rgbOf(colourCodeFill(item.rowColour))) : std::nullopt;
            std::vector<XlsxCell> row;
            if (c.colourCodes) {
                XlsxCell code;
                code.fill = fill;
                row.push_back(code);
            }
            if (c.lineNumbers) {
                XlsxCell number;
                number.kind = XlsxCell::Kind::Number;
                number.number = static_cast<double>(i + 1);
                row.push_back(number);
            }
            const auto picture = [&](bool wanted, const QByteArray &png, const QString &url, double heightPt) {
                if (wanted) {
                    row.push_back(c.picturesAsLinks ? linkCell(url, url) : pictureCell(png, heightPt));
                }
            };
            // Photo and drawing are scaled to 40 pt high; the symbol keeps its natural size.
            picture(c.photo, f.photo, f.photoUrl, 40);
            picture(c.drawing, f.drawing, f.drawingUrl, 40);
            picture(c.symbol, f.symbol, f.symbolUrl, 0);
            QStringList joined;
            for (const int number : c.fields) {
                const auto column = static_cast<PartsListColumn>(number);
                QString value = item[column];
                // Additional information only where its file allows it, or for the first items.
                const int info = number == 9 ? 1 : number == 10 ? 2 : number >= 13 ? number - 10 : 0;
                if (info > 0 && i > 10 && !(exportable && exportable(info))) {
                    value.clear();
                }
                if (c.multiLine) {
                    joined.append(value);
                    continue;
                }
                XlsxCell cell =
                    column == PartsListColumn::Id1 && c.typeLink ? linkCell(value, f.productLink) : textCell(value);
                cell.fill = fill;
                cell.border = c.colourCodes;
                row.push_back(cell);
            }
            if (c.multiLine && !c.fields.empty()) {
                XlsxCell cell = textCell(joined.join(kLineEnd));
                cell.fill = fill;
                cell.border = c.colourCodes;
                row.push_back(cell);
            }
            // The argument is ignored: each call takes the next precomputed code. An encoded code
            // raises the row height to its width plus 2 pt.
            const auto qr = [&](const QString &) {
                const auto &[png, width] = qrCodes[nextQr++];
                XlsxCell cell = pictureCell(png, 0);
                if (!png.isEmpty()) {
                    columns.raiseTo(width + 2);
                }
                row.push_back(cell);
            };
            if (c.qrType) {
                qr(item[PartsListColumn::Id1]);
            }
            if (c.qrPartNo) {
                qr(item[PartsListColumn::PartNo]);
            }
            if (c.datasheetSingleCell) {
                QStringList lines;
                // The first five datasheet pairs, one "name : value" per line.
                for (const auto &[name, value] : f.datasheet.mid(0, 5)) {
                    lines.append(name + QStringLiteral(" : ") + value);
                }
                row.push_back(textCell(lines.join(kLineEnd)));
            }
            const auto link = [&](const QString &url, const QString &shown) {
                if (c.qrLinks) {
                    qr(url);
                } else {
                    // An empty URL gives an empty cell; otherwise the cell is a link whose shown
                    // text is the caption, not the URL.
                    row.push_back(linkCell(url.isEmpty() ? QString() : shown, url));
                }
            };
            for (const int k : c.linkKinds) {
                const auto kind = static_cast<std::size_t>(k);
                link(f.links[kind], w.linkTexts[kind]);
                if (linkKindHasLanguages(k)) {
                    for (const int l : c.extraLanguages) {
                        link(f.languageLinks[static_cast<std::size_t>(l)][kind],
                             w.linkTexts[kind] + QStringLiteral(" [") + w.languageNames[static_cast<std::size_t>(l)] +
                                 QLatin1Char(']'));
                    }
                }
            }
            if (c.allInOne && c.nameInColumn) {
                row.push_back(textCell(list.name));
            }
            // Datasheet values are looked up by the same zero-based row used in matrix.add.
            for (qsizetype d = 0; d < matrix.names().size(); ++d) {
                row.push_back(textCell(matrix.value(static_cast<int>(i), static_cast<int>(d))));
            }
            sheet.rows.push_back(std::move(row));
        }
        // Read after all rows are built, so raised heights widen the QR columns. With allInOne,
        // each list sets the widths again and the row height keeps the largest value so far.
        sheet.columnWidths = columns.widths();
        sheet.rowHeightPt = std::max(sheet.rowHeightPt, columns.height());
    }
    return sheets;
}

} // namespace partscope

namespace partscope {

namespace {

const QString kCellStyle = QStringLiteral("white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid");

bool webLink(const QString &url)
{
    // Only http and https links, in any letter case, become anchors or icons; anything else is
    // written as plain text.
    return url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
           url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}

// The two buffers of the table copy.
struct TableBuffers
{
    // The HTML and the tab-separated text are built in parallel. Each cell adds one tab to the
    // text, and each row ends there with CRLF.
    QString html;
    QString text;

    void plain(const QString &value, const QString &colour)
    {
        html += QStringLiteral("<td bgcolor=\"") + colour + QStringLiteral("\" style=\"") + kCellStyle +
                QStringLiteral("\">") + value.toHtmlEscaped() + QStringLiteral("</td>");
        text += value + QLatin1Char('\t');
    }
    void linked(const QString &value, const QString &link, const QString &colour)
    {
        // A value whose link is not a web link is written as a plain cell, keeping the cell count.
        if (!webLink(link)) {
            plain(value, colour);
            return;
        }
        html += QStringLiteral("<td bgcolor=\"") + colour + QStringLiteral("\" style=\"") + kCellStyle +
                QStringLiteral("\"><a style=\"color: #0091DC;\" href=\"") + link.toHtmlEscaped() +
                QStringLiteral("\">") + value.toHtmlEscaped() + QStringLiteral("</a></td>");
        text += value + QLatin1Char('\t');
    }
    void head(const QString &caption, bool inText = true)
    {
        html += QStringLiteral("<th style=\"white-space:nowrap;padding-left:3px;padding-right:3px;text-align: left; "
                               "border-left:1px solid;border-right:1px solid;border-bottom:2px solid;\"><b>") +
                caption.toHtmlEscaped() + QStringLiteral("</b> </th>");
        // Picture headers pass inText false, so they appear only in the HTML.
        if (inText) {
            text += caption + QLatin1Char('\t');
        }
    }
    void icon(const QString &link, const QString &iconUrl)
    {
        // A web link gives a linked icon and adds the link as one text field. Otherwise only
        // spacing is written, and the text gets nothing.
        if (webLink(link)) {
            html += QStringLiteral("<a href=\"") + link.toHtmlEscaped() +
                    QStringLiteral("\" target=\"_blank\"><img src=\"") + iconUrl.toHtmlEscaped() +
                    QStringLiteral("\"/></a>&nbsp;&nbsp;");
            text += link + QLatin1Char('\t');
        } else {
            html += QStringLiteral("&nbsp;&nbsp;");
        }
    }
};

// One icon file per link kind, indexed by the kind number.
const std::array<const char *, kLinkKinds> kIcons = {"icon_doc.gif",         "icon_catalog.gif",       "icon_file.gif",
                                                     "icon_accessories.gif", "icon_cad.gif",           "icon_image.gif",
                                                     "icon_options.gif",     "icon_product.gif",       "icon_tool.gif",
                                                     "icon_cart.gif",        "icon_link_external.gif", "icon_file.gif"};

QString htmlColour(std::uint32_t windowsColour)
{
    // Converts the Windows colour to "#RRGGBB": 0xF7FFF0 gives "#F0FFF7".
    return QStringLiteral("#%1%2%3")
        .arg(windowsColour & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((windowsColour >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((windowsColour >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

// Copies the items at positions, which are zero-based indexes into list.items and must be valid.
// facts is called once per position, in the given order, and datasheet rows are keyed by position
// + 1. The result holds the text copy first and the HTML second.
RichCopy partsListTable(const PartsList &list, const std::vector<int> &positions, const ExportChoices &c,
                        bool tableHeader, bool basketLink, const TableCopyWords &w, const TableCopySites &sites,
                        const ExportFacts &facts, const InformationExportable &copyable)
{
    const QString white = QStringLiteral("#FFFFFF");
    std::vector<ExportItemFacts> itemFacts;
    DatasheetMatrix matrix;
    for (const int p : positions) {
        itemFacts.push_back(facts(list.items[p], p));
        if (c.datasheetColumns) {
            matrix.add(p + 1, itemFacts.back().datasheet);
        }
    }
    TableBuffers b;
    // Without a table header, a line break comes before the table.
    b.html = QStringLiteral("<html><head></head><body>") + (tableHeader ? QString() : QStringLiteral("<br>")) +
             QStringLiteral("<table cellspacing=\"0\" cellpadding=\"10\" border=\"0\" style=\"white-space:nowrap;"
                            "border-collapse:collapse;border-color:black;border-bottom:2px solid; color:#000000;"
                            "font-family: Arial,Geneva,Helvetica,sans-serif;font-size: 11px;\">");
    // When ID2 has its own column, ID1 is shown alone; otherwise a non-empty ID2 is appended to it
    // as "ID1 | ID2".
    const bool idTwoChecked =
        std::find(c.fields.begin(), c.fields.end(), static_cast<int>(PartsListColumn::Id2)) != c.fields.end();
    if (tableHeader) {
        b.html += QStringLiteral("<thead><tr>");
        if (c.lineNumbers) {
            b.head(QStringLiteral("#"));
        }
        for (const auto &[wanted, caption] :
             {std::pair{c.photo, w.photo}, std::pair{c.drawing, w.drawing}, std::pair{c.symbol, w.symbol}}) {
            if (wanted) {
                b.head(caption, false);
            }
        }
        for (const int f : c.fields) {
            b.head(w.columns[static_cast<std::size_t>(f)]);
        }
        // One links column for the current language plus one per extra language, however many link
        // kinds are chosen.
        if (!c.linkKinds.empty()) {
            b.head(w.links);
            for (const int l : c.extraLanguages) {
                b.head(w.links + QStringLiteral(" [") + w.languageNames[static_cast<std::size_t>(l)] +
                       QLatin1Char(']'));
            }
        }
        for (const QString &name : matrix.names()) {
            b.head(name);
        }
        b.text += QStringLiteral("\r\n");
        b.html += QStringLiteral("</tr></thead>");
    }
    b.html += QStringLiteral("<tbody>");
    // Each row adds m_ and q_ parameters keyed by its 1-based position, so the query begins
    // "?&m_1=...&q_1=...". An "X" marker adds the stroke as xm_, and an "F" marker adds the two
    // IDs, with whitespace removed, as ic1_ and ic2_.
    QString basket = sites.shopBase + QStringLiteral("ols/addtobasket/wrap?");
    for (std::size_t n = 0; n < positions.size(); ++n) {
        const int index = positions[n];
        const QString p = QString::number(index + 1);
        const PartsListItem &item = list.items[index];
        const ExportItemFacts &f = itemFacts[n];
        basket += QStringLiteral("&m_") + p + QLatin1Char('=') + PathEncode(item[PartsListColumn::PartNo]) +
                  QStringLiteral("&q_") + p + QLatin1Char('=') + PathEncode(item[PartsListColumn::Quantity]);
        if (f.marker == QLatin1String("X")) {
            basket += QStringLiteral("&xm_") + p + QLatin1Char('=') + PathEncode(item[PartsListColumn::Stroke]);
        } else if (f.marker == QLatin1String("F")) {
            basket += QStringLiteral("&ic1_") + p + QLatin1Char('=') +
                      PathEncode(removeWhiteSpace(item[PartsListColumn::Id1])) + QStringLiteral("&ic2_") + p +
                      QLatin1Char('=') + PathEncode(removeWhiteSpace(item[PartsListColumn::Id2]));
        }
        b.html += QStringLiteral("<tr>");
        if (c.lineNumbers) {
            b.plain(p, white);
        }
        const auto picture = [&](bool wanted, const QString &id, const char *suffix) {
            // An empty id gives an empty centred cell. In link mode the URL is shown as a link;
            // otherwise a 30 px image links to itself.
            if (!wanted) {
                return;
            }
            const QString centred =
                QStringLiteral("<td align=\"center\" style=\"") + kCellStyle + QStringLiteral("\">");
            if (id.isEmpty()) {
                b.html += centred + QStringLiteral("</td>");
                return;
            }
            const QString u = sites.shopBase + QStringLiteral("media/catalog/") + id + QLatin1String(suffix);
            if (c.picturesAsLinks) {
                b.linked(u, u, white);
                return;
            }
            b.html += centred + QStringLiteral("<a href=\"") + u.toHtmlEscaped() +
                      QStringLiteral("\" target=\"_blank\"><img height=\"30\" src=\"") + u.toHtmlEscaped() +
                      QStringLiteral("\"/></a></td>");
        };
        // Photo and drawing share the picture id and differ only in the file suffix.
        picture(c.photo, f.pictureId, "_378x283-j.jpg");
        picture(c.drawing, f.pictureId, "_52x29-j.jpg");
        picture(c.symbol, f.symbolId, "_378x283-j.jpg");
        const QString colour = c.colourCodes ? htmlColour(item.rowColour) : white;
        for (const int number : c.fields) {
            const auto column = static_cast<PartsListColumn>(number);
            const QString &value = item[column];
            // Uses the same field-to-information mapping as the sheet. Values are copied for
            // positions 1 to 10, or whenever copyable allows that information.
            const int info = number == 9 ? 1 : number == 10 ? 2 : number >= 13 ? number - 10 : 0;
            if (info > 0) {
                b.plain((copyable && copyable(info)) || index + 1 <= 10 ? value : QString(), colour);
            } else if (column == PartsListColumn::Type || column == PartsListColumn::Id2) {
                b.linked(value, f.productLink, colour);
            } else if (column == PartsListColumn::Id1) {
                const QString &id2 = item[PartsListColumn::Id2];
                b.linked(idTwoChecked || id2.isEmpty() ? value : value + QStringLiteral(" | ") + id2, f.productLink,
                         colour);
            } else {
                b.plain(value, colour);
            }
        }
        if (!c.linkKinds.empty()) {
            // The first cell holds the icons of every chosen kind; each extra-language cell holds
            // only the kinds that have languages.
            const auto iconsCell = [&](const std::array<QString, kLinkKinds> &links, bool languagesOnly) {
                b.html += QStringLiteral("<td style=\"") + kCellStyle + QStringLiteral("\">");
                for (const int k : c.linkKinds) {
                    if (!languagesOnly || linkKindHasLanguages(k)) {
                        b.icon(links[static_cast<std::size_t>(k)],
                               sites.iconBase + QLatin1String(kIcons[static_cast<std::size_t>(k)]));
                    }
                }
                b.html += QStringLiteral("</td>");
            };
            iconsCell(f.links, false);
            for (const int l : c.extraLanguages) {
                iconsCell(f.languageLinks[static_cast<std::size_t>(l)], true);
            }
        }
        for (qsizetype d = 0; d < matrix.names().size(); ++d) {
            // Looked up with index + 1, the same key used in matrix.add.
            b.plain(matrix.value(index + 1, static_cast<int>(d)), white);
        }
        b.html += QStringLiteral("</tr>");
        b.text += QStringLiteral("\r\n");
    }
    b.html += QStringLiteral("</tbody></table><br>");
    // The basket line after the table, in a row of its own.
    if (basketLink) {
        // The basket link carries every copied row's parameters and then campaignA. It is shown as
        // an icon cell followed by a text link.
        const QString link = basket + sites.campaignA;
        b.html += QStringLiteral("<table><tr><td>");
        b.icon(link, sites.iconBase + QStringLiteral("icon_cart.gif"));
        b.html += QStringLiteral("</td>");
        b.linked(w.addToBasket, link, white);
        b.html += QStringLiteral("</tr></table>");
    }
    b.html += QStringLiteral("</body></html>");
    return {b.text, b.html};
}

} // namespace partscope
