#include "xlsx_workbook.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <map>
#include <xlsxwriter.h>

namespace partscope {

namespace {

constexpr qsizetype kMaxCellText = 32767;
constexpr qsizetype kMaxUrl = 2079;
constexpr qsizetype kMaxSheetName = 31;
constexpr double kMaxColumnWidth = 255;
constexpr quint32 kBandFill = 0x808080;
constexpr double kBandFontPt = 20;
constexpr double kBandRowPt = 30;
constexpr quint32 kLinkColour = 0x0563C1; // the colour of the format's own hyperlink style
// One point, in the whole pixels (96 per inch) the picture offsets are given in.
constexpr int kPictureInsetPx = 1;

// Excel refuses this name for a sheet of its own: it is the change-history sheet's.
constexpr QLatin1String kReservedSheetName("History");

QString cannotWrite(const QString &why)
{
    return QStringLiteral("Cannot write the spreadsheet: ") + why;
}

QString cannotWrite(lxw_error error)
{
    return cannotWrite(QString::fromUtf8(lxw_strerror(error)));
}

// The text cut to at most max UTF-16 units, never between the halves of a surrogate pair.
QString cutWhole(const QString &text, qsizetype max)
{
    if (text.size() <= max) {
        return text;
    }
    return text.left(max > 0 && text.at(max - 1).isHighSurrogate() ? max - 1 : max);
}

// Excel reads "_xHHHH_" in a text as the character HHHH; its own escape for the underscore keeps
// such a text as typed, and LibreOffice and openpyxl read it the same way. Every underscore that
// starts one is escaped, also where two share an underscore ("_x0041_x0042_").
QString escapedLikeExcel(const QString &text)
{
    static const QRegularExpression escapeLike(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    if (!text.contains(QLatin1String("_x"))) {
        return text;
    }
    return QString(text).replace(escapeLike, QStringLiteral("_x005F_"));
}

// A cell's text as stored: escaped, and cut so that it still fits once escaped.
QString storedText(const QString &text)
{
    QString cut = cutWhole(text, kMaxCellText);
    QString stored = escapedLikeExcel(cut);
    while (stored.size() > kMaxCellText) {
        cut = cutWhole(cut, cut.size() - (stored.size() - kMaxCellText));
        stored = escapedLikeExcel(cut);
    }
    return stored;
}

bool forbiddenInSheetName(QChar c)
{
    return c == u'[' || c == u']' || c == u':' || c == u'*' || c == u'?' || c == u'/' || c == u'\\';
}

QString withoutEdgeApostrophes(QString name)
{
    while (name.startsWith(u'\'')) {
        name.remove(0, 1);
    }
    while (name.endsWith(u'\'')) {
        name.chop(1);
    }
    return name;
}

bool nameTaken(const QString &name, const QStringList &taken)
{
    return name.compare(kReservedSheetName, Qt::CaseInsensitive) == 0 || taken.contains(name, Qt::CaseInsensitive);
}

bool linkable(const QString &url)
{
    if (url.size() > kMaxUrl) {
        return false;
    }
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == u"http" || scheme == u"https") && !parsed.host().isEmpty();
}

// Columns a text takes on screen: East Asian wide characters and pictographs count twice.
double textColumns(const QString &text)
{
    double longest = 0;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        double columns = 0;
        for (const char32_t c : line.toUcs4()) {
            const bool wide =
                (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
            columns += wide ? 2 : 1;
        }
        longest = std::max(longest, columns);
    }
    return longest;
}

quint32 bigEndian32(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<quint32>(static_cast<unsigned char>(bytes.at(at + i))); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

struct PngGeometry
{
    double width = 0;
    double height = 0;
    double xDpi = 96;
    double yDpi = 96;
};

// Size and resolution as the workbook library reads them from the header and the pHYs chunk, so
// a scale computed here gives the height asked for.
std::optional<PngGeometry> pngGeometry(const QByteArray &png)
{
    if (png.size() < 24 || !png.startsWith("\x89PNG\r\n\x1a\n") || png.mid(12, 4) != "IHDR") {
        return std::nullopt;
    }
    PngGeometry geometry;
    geometry.width = bigEndian32(png, 16);
    geometry.height = bigEndian32(png, 20);
    qint64 at = 8;
    while (at + 8 <= png.size()) {
        const quint32 length = bigEndian32(png, at);
        const QByteArray type = png.mid(at + 4, 4);
        if (type == "pHYs" && length >= 9 && at + 17 <= png.size()) {
            const quint32 x = bigEndian32(png, at + 8);
            const quint32 y = bigEndian32(png, at + 12);
            if (png.at(at + 16) == 1 && x > 0 && y > 0) { // pixels per metre
                geometry.xDpi = x * 0.0254;
                geometry.yDpi = y * 0.0254;
            }
            break;
        }
        if (type == "IDAT" || type == "IEND") {
            break;
        }
        at += 12 + static_cast<qint64>(length);
    }
    if (geometry.width <= 0 || geometry.height <= 0) {
        return std::nullopt;
    }
    return geometry;
}

// The factor that brings a picture to heightPt (1 when it keeps its natural size), and its width
// in pixels once placed.
struct PicturePlacement
{
    double scale = 1;
    double widthPx = 0;
};

PicturePlacement picturePlacement(const XlsxCell &cell)
{
    PicturePlacement placement;
    const std::optional<PngGeometry> geometry = pngGeometry(cell.png);
    if (!geometry) {
        return placement;
    }
    if (cell.pictureHeightPt > 0) {
        placement.scale = cell.pictureHeightPt * 96.0 / 72.0 / (geometry->height * 96.0 / geometry->yDpi);
    }
    placement.widthPx = geometry->width * 96.0 / geometry->xDpi * placement.scale;
    return placement;
}

bool plainEmpty(const XlsxCell &cell)
{
    return cell.kind == XlsxCell::Kind::Empty && !cell.fill && !cell.border;
}

class SheetWriter
{
public:
    explicit SheetWriter(lxw_workbook *workbook) : m_workbook(workbook) {}

    lxw_error write(const XlsxSheet &sheet, const QString &name)
    {
        const QByteArray utf8Name = name.toUtf8();
        if (const lxw_error e = workbook_validate_sheet_name(m_workbook, utf8Name.constData())) {
            return e;
        }
        lxw_worksheet *worksheet = workbook_add_worksheet(m_workbook, utf8Name.constData());
        if (!worksheet) {
            return LXW_ERROR_MEMORY_MALLOC_FAILED;
        }
        m_sheet = &sheet;
        m_worksheet = worksheet;
        m_links = 0;
        // Printed across, as wide as a page, the header row on every page.
        worksheet_set_landscape(worksheet);
        worksheet_fit_to_pages(worksheet, 1, 0);
        worksheet_repeat_rows(worksheet, 0, 0);

        const lxw_col_t columns = usedColumns();
        std::vector<double> fitted(columns, 0);
        for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
            const std::vector<XlsxCell> &row = sheet.rows[r];
            const bool band = isBand(r);
            // A band stretches over every used column, also where the row has no cell.
            const std::size_t cells = band ? std::max<std::size_t>(row.size(), columns) : row.size();
            for (std::size_t c = 0; c < cells; ++c) {
                static const XlsxCell empty;
                const XlsxCell &cell = c < row.size() ? row[c] : empty;
                if (const lxw_error e = writeCell(static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), cell, band)) {
                    return e;
                }
                // Band texts are headings in a larger font that run on into the next cells.
                if (!band && c < columns) {
                    fitted[c] = std::max(fitted[c], fittedWidth(cell));
                }
            }
        }
        if (const lxw_error e = setColumnWidths(fitted)) {
            return e;
        }
        if (const lxw_error e = setRowHeights()) {
            return e;
        }
        if (sheet.autoFilter && columns > 0 && !sheet.rows.empty()) {
            return worksheet_autofilter(worksheet, 0, 0, static_cast<lxw_row_t>(sheet.rows.size() - 1), columns - 1);
        }
        return LXW_NO_ERROR;
    }

private:
    struct FormatKey
    {
        bool hasFill = false;
        quint32 fill = 0;
        bool border = false;
        bool band = false;
        bool link = false;
        auto operator<=>(const FormatKey &) const = default;
    };

    bool isBand(std::size_t row) const
    {
        return std::find(m_sheet->bandRows.cbegin(), m_sheet->bandRows.cend(), static_cast<int>(row)) !=
               m_sheet->bandRows.cend();
    }

    lxw_col_t usedColumns() const
    {
        std::size_t columns = 0;
        for (const std::vector<XlsxCell> &row : m_sheet->rows) {
            for (std::size_t c = row.size(); c > columns; --c) {
                if (!plainEmpty(row[c - 1])) {
                    columns = c;
                    break;
                }
            }
        }
        return static_cast<lxw_col_t>(std::min<std::size_t>(columns, LXW_COL_MAX));
    }

    // Each distinct look is made once: the workbook keeps every format it is given in its styles.
    lxw_format *format(const XlsxCell &cell, bool band, bool link, lxw_error &error)
    {
        const FormatKey key{cell.fill.has_value(), cell.fill.value_or(0) & 0xFFFFFF, cell.border, band, link};
        if (const auto found = m_formats.find(key); found != m_formats.end()) {
            return found->second;
        }
        lxw_format *made = workbook_add_format(m_workbook);
        if (!made) {
            error = LXW_ERROR_MEMORY_MALLOC_FAILED;
            return nullptr;
        }
        // Texts at the top of rows as high as their pictures.
        format_set_align(made, LXW_ALIGN_VERTICAL_TOP);
        if (band) {
            format_set_pattern(made, LXW_PATTERN_SOLID);
            format_set_bg_color(made, kBandFill);
            format_set_font_color(made, LXW_COLOR_WHITE);
            format_set_font_size(made, kBandFontPt);
        }
        if (key.hasFill) {
            format_set_pattern(made, LXW_PATTERN_SOLID);
            // The library takes 0 for "no colour" and spells black apart.
            format_set_bg_color(made, key.fill == 0 ? lxw_color_t{LXW_COLOR_BLACK} : key.fill);
        }
        if (key.border) {
            format_set_border(made, LXW_BORDER_THIN);
        }
        if (link) {
            format_set_underline(made, LXW_UNDERLINE_SINGLE);
            if (!band) {
                format_set_font_color(made, kLinkColour);
            }
        }
        m_formats.emplace(key, made);
        return made;
    }

    lxw_error writeText(lxw_row_t r, lxw_col_t c, const QString &text, lxw_format *format)
    {
        const QString stored = storedText(text);
        if (stored.isEmpty()) {
            return worksheet_write_blank(m_worksheet, r, c, format);
        }
        return worksheet_write_string(m_worksheet, r, c, stored.toUtf8().constData(), format);
    }

    lxw_error writeCell(lxw_row_t r, lxw_col_t c, const XlsxCell &cell, bool band)
    {
        lxw_error error = LXW_NO_ERROR;
        lxw_format *plain = format(cell, band, false, error);
        if (error) {
            return error;
        }
        switch (cell.kind) {
        case XlsxCell::Kind::Empty:
            return worksheet_write_blank(m_worksheet, r, c, plain);
        case XlsxCell::Kind::Text:
            return writeText(r, c, cell.text, plain);
        case XlsxCell::Kind::Number:
            // The format has no infinities or NaN: such a cell stays blank.
            if (!std::isfinite(cell.number)) {
                return worksheet_write_blank(m_worksheet, r, c, plain);
            }
            return worksheet_write_number(m_worksheet, r, c, cell.number, plain);
        case XlsxCell::Kind::Link:
            return writeLink(r, c, cell, band, plain);
        case XlsxCell::Kind::Picture:
            if (const lxw_error e = worksheet_write_blank(m_worksheet, r, c, plain)) {
                return e;
            }
            return insertPicture(r, c, cell);
        }
        return LXW_NO_ERROR;
    }

    lxw_error writeLink(lxw_row_t r, lxw_col_t c, const XlsxCell &cell, bool band, lxw_format *plain)
    {
        const QString shown = cell.text.isEmpty() ? cell.url : cell.text;
        if (linkable(cell.url) && m_links < LXW_MAX_NUMBER_URLS) {
            lxw_error error = LXW_NO_ERROR;
            lxw_format *linkFormat = format(cell, band, true, error);
            if (error) {
                return error;
            }
            const QByteArray url = cell.url.toUtf8();
            const QByteArray text = storedText(shown).toUtf8();
            error = worksheet_write_url_opt(m_worksheet, r, c, url.constData(), linkFormat, text.constData(), nullptr);
            // The library measures the URL once escaped: one that grows past the limit there is
            // refused before anything is written, and stays text like any other too long.
            if (error != LXW_ERROR_WORKSHEET_MAX_URL_LENGTH_EXCEEDED) {
                m_links += error == LXW_NO_ERROR ? 1 : 0;
                return error;
            }
        }
        return writeText(r, c, shown, plain);
    }

    lxw_error insertPicture(lxw_row_t r, lxw_col_t c, const XlsxCell &cell)
    {
        if (cell.png.isEmpty()) {
            return LXW_NO_ERROR;
        }
        lxw_image_options options{};
        options.x_offset = kPictureInsetPx;
        options.y_offset = kPictureInsetPx;
        // Sized with its cell, a picture disappears with a row the filter hides instead of
        // lying over the rows that stay.
        options.object_position = LXW_OBJECT_MOVE_AND_SIZE;
        const PicturePlacement placement = picturePlacement(cell);
        options.x_scale = placement.scale;
        options.y_scale = placement.scale;
        // The library reads the buffer only when the workbook is closed: the sheets, and so the
        // bytes, outlive that.
        return worksheet_insert_image_buffer_opt(m_worksheet, r, c,
                                                 reinterpret_cast<const unsigned char *>(cell.png.constData()),
                                                 static_cast<size_t>(cell.png.size()), &options);
    }

    double fittedWidth(const XlsxCell &cell) const
    {
        switch (cell.kind) {
        case XlsxCell::Kind::Empty:
            return 0;
        case XlsxCell::Kind::Text:
            return textColumns(cutWhole(cell.text, kMaxCellText));
        case XlsxCell::Kind::Number:
            return std::isfinite(cell.number) ? QString::number(cell.number, 'g', 15).size() : 0;
        case XlsxCell::Kind::Link:
            return textColumns(cell.text.isEmpty() ? cell.url : cell.text);
        case XlsxCell::Kind::Picture:
            // A column is 7 pixels per character plus 5 of padding.
            return std::max(0.0, (picturePlacement(cell).widthPx + 2 * kPictureInsetPx - 5) / 7.0);
        }
        return 0;
    }

    lxw_error setColumnWidths(const std::vector<double> &fitted)
    {
        const std::size_t columns = std::max(fitted.size(), m_sheet->columnWidths.size());
        for (std::size_t c = 0; c < columns && c < LXW_COL_MAX; ++c) {
            double width = c < m_sheet->columnWidths.size() ? m_sheet->columnWidths[c] : 0;
            if (width <= 0 && c < fitted.size() && fitted[c] > 0) {
                // Room for the padding and the filter button of the header.
                width = std::ceil(fitted[c]) + 2;
            }
            if (width <= 0) {
                continue;
            }
            const auto column = static_cast<lxw_col_t>(c);
            if (const lxw_error e =
                    worksheet_set_column(m_worksheet, column, column, std::min(width, kMaxColumnWidth), nullptr)) {
                return e;
            }
        }
        return LXW_NO_ERROR;
    }

    lxw_error setRowHeights()
    {
        for (std::size_t r = 0; r < m_sheet->rows.size(); ++r) {
            const double height = isBand(r) ? kBandRowPt : r == 0 ? 0 : m_sheet->rowHeightPt;
            if (height <= 0) {
                continue;
            }
            if (const lxw_error e = worksheet_set_row(m_worksheet, static_cast<lxw_row_t>(r), height, nullptr)) {
                return e;
            }
        }
        return LXW_NO_ERROR;
    }

    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_worksheet = nullptr;
    const XlsxSheet *m_sheet = nullptr;
    int m_links = 0;
    std::map<FormatKey, lxw_format *> m_formats;
};

lxw_error fillWorkbook(lxw_workbook *workbook, const std::vector<XlsxSheet> &sheets)
{
    SheetWriter writer(workbook);
    QStringList names;
    for (const XlsxSheet &sheet : sheets) {
        names.append(validSheetName(sheet.name, names));
        if (const lxw_error e = writer.write(sheet, names.constLast())) {
            return e;
        }
    }
    return LXW_NO_ERROR;
}

} // namespace

QString validSheetName(const QString &wanted, const QStringList &taken)
{
    QString name;
    for (const QChar c : wanted) {
        if (!forbiddenInSheetName(c)) {
            name.append(c);
        }
    }
    // Cutting can bring an apostrophe to the end.
    name = withoutEdgeApostrophes(cutWhole(withoutEdgeApostrophes(name), kMaxSheetName));
    if (name.isEmpty()) {
        name = QStringLiteral("Sheet");
    }
    if (!nameTaken(name, taken)) {
        return name;
    }
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        const QString candidate = cutWhole(name, kMaxSheetName - suffix.size()) + suffix;
        if (!nameTaken(candidate, taken)) {
            return candidate;
        }
    }
}

bool writeWorkbook(const QString &path, const std::vector<XlsxSheet> &sheets, QString &error)
{
    // Opened first, so a target that cannot be written fails before any work is done.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly)) {
        error = cannotWrite(target.errorString());
        return false;
    }
    // The library writes the package under a file name of its own choosing, and keeps its
    // working files beside it: both in a private folder, whatever becomes of the write.
    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        error = cannotWrite(scratch.errorString());
        return false;
    }
    const QString packagePath = scratch.filePath(QStringLiteral("workbook.xlsx"));
    QByteArray scratchFolder = QFile::encodeName(scratch.path());
    lxw_workbook_options options{};
    options.tmpdir = scratchFolder.data();
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(packagePath).constData(), &options);
    if (!workbook) {
        error = cannotWrite(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return false;
    }
    if (const lxw_error e = fillWorkbook(workbook, sheets)) {
        lxw_workbook_free(workbook);
        error = cannotWrite(e);
        return false;
    }
    if (const lxw_error e = workbook_close(workbook)) {
        error = cannotWrite(e);
        return false;
    }
    QFile package(packagePath);
    if (!package.open(QIODevice::ReadOnly)) {
        error = cannotWrite(package.errorString());
        return false;
    }
    while (!package.atEnd()) {
        const QByteArray chunk = package.read(1 << 20);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            error = cannotWrite(chunk.isEmpty() ? package.errorString() : target.errorString());
            return false;
        }
    }
    if (!target.commit()) {
        error = cannotWrite(target.errorString());
        return false;
    }
    return true;
}

} // namespace partscope
