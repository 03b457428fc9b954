#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace partscope {

// A spreadsheet as plain data: the export fills it, writeWorkbook turns it into an .xlsx file.

struct XlsxCell
{
    enum class Kind
    {
        Empty,
        Text,
        Number,
        Link,
        Picture
    };
    Kind kind = Kind::Empty;
    QString text; // Text; a Link's shown text (the URL when empty)
    double number = 0;
    QString url;                // Link: only http and https become links, anything else its shown text
    QByteArray png;             // Picture: PNG bytes, at the cell's top-left corner + 1 point
    double pictureHeightPt = 0; // 0: natural size; else scaled to this height, aspect kept
    // Background colour as a QRgb (0xAARRGGBB, alpha ignored); QtCore, which this layer links,
    // has no QRgb of its own, but the type is the same.
    std::optional<quint32> fill;
    bool border = false; // thin border on all sides
};

struct XlsxSheet
{
    QString name;                            // as wanted; the writer makes it valid and unique
    std::vector<std::vector<XlsxCell>> rows; // row 0 is the header row
    std::vector<double> columnWidths;        // characters; <= 0 or missing: fitted to the texts
    double rowHeightPt = 15;                 // every row but the header
    bool autoFilter = true;                  // on the header row, over the used rows and columns
    std::vector<int> bandRows;               // grey 0x808080 fill, white 20 pt font, 30 pt high
};

// Writes the sheets in their order. Cell texts stay texts exactly as given ("0012", "03.06.2025",
// "=1+1"), cut to the 32,767 characters a cell holds. The target is replaced only by a complete
// file: on failure it is untouched and error tells why.
bool writeWorkbook(const QString &path, const std::vector<XlsxSheet> &sheets, QString &error);

// A sheet name the format accepts: without [ ] : * ? / \, at most 31 characters cut on whole
// characters, neither starting nor ending with an apostrophe, "Sheet" when nothing remains, and
// unique among taken without regard to case (" (2)", " (3)" ... appended within the 31).
QString validSheetName(const QString &wanted, const QStringList &taken);

} // namespace partscope
