// The parts-list spreadsheet: 2,500 rows of 12 text columns, each with a 40-point photo and the QR
// code of its product page, written to a file.
#include "output/qr_code.h"
#include "output/xlsx_workbook.h"
#include "presentation/qr_image.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <vector>

using namespace partscope;

namespace {

// Encodes the image as PNG into an in-memory byte array. The QBuffer writes straight into bytes,
// which are returned once the save is done.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Wraps a picture in a Picture cell: the PNG bytes plus the height in points at which the sheet
// shows it.
XlsxCell pictureCell(const QImage &image, double heightPt)
{
    XlsxCell cell;
    cell.kind = XlsxCell::Kind::Picture;
    cell.png = pngBytes(image);
    cell.pictureHeightPt = heightPt;
    return cell;
}

// Every row its own photo and code, as products have: the workbook stores equal pictures once.
XlsxSheet partsListSheet()
{
    XlsxSheet sheet;
    sheet.name = QStringLiteral("Parts list");
    std::vector<XlsxCell> header;
    // The header has 14 cells, one more than the data rows' 12 text columns for each of the two
    // picture columns. Every header cell shares one fill and has a border.
    for (int c = 0; c < 14; ++c) {
        XlsxCell cell;
        cell.kind = XlsxCell::Kind::Text;
        cell.text = QStringLiteral("Column %1").arg(c + 1);
        cell.fill = 0xFFD9E1F2;
        cell.border = true;
        header.push_back(cell);
    }
    sheet.rows.push_back(header);
    for (int r = 0; r < 2500; ++r) {
        std::vector<XlsxCell> row;
        for (int c = 0; c < 12; ++c) {
            XlsxCell cell;
            cell.kind = XlsxCell::Kind::Text;
            // Column 0 holds the part number 8000000 + r, so r = 7 gives 8000007. The other
            // columns combine r with the column index, so no two cells repeat within the sheet.
            cell.text = c == 0 ? QString::number(8000000 + r) : QStringLiteral("DSBC-32-%1-PPVA-N3 %2").arg(r).arg(c);
            cell.border = true;
            row.push_back(cell);
        }
        QImage photo(120, 90, QImage::Format_RGB32);
        // The colour depends on r: red is r % 256 and green is (r / 256) * 20. Row 300 therefore
        // gets red 44 and green 20, so the 2,500 photos differ and each must be stored.
        photo.fill(qRgb(r % 256, (r / 256) * 20, 128));
        row.push_back(pictureCell(photo, 40));
        const QString link = QStringLiteral("https://shop.varnok.example/gb/en/a/%1/").arg(8000000 + r);
        // The link contains the row's part number, so every QR picture differs as well. That gives
        // 5,000 distinct pictures in all.
        row.push_back(pictureCell(qrImage(encodeQr(link)), 40));
        sheet.rows.push_back(row);
    }
    sheet.rowHeightPt = 45;
    return sheet;
}

} // namespace

static void BM_WorkbookOfTwoThousandFiveHundredRows(benchmark::State &state)
{
    // The sheet is built once before the loop. Each iteration then times only writeWorkbook
    // rewriting the same path.
    const std::vector<XlsxSheet> sheets{partsListSheet()};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("parts-list.xlsx"));
    for (auto _ : state) {
        QString error;
        if (!writeWorkbook(path, sheets, error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}
BENCHMARK(BM_WorkbookOfTwoThousandFiveHundredRows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
