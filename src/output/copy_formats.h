#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace partscope {

// The fields of the shown product that the copy formats take.
struct CopySource
{
    QString partNo;   // displayed part number
    QString typeCode; // displayed type code
    QString designation;
    QString id1;
    QString id2;
    bool id2Shown = false; // ID2 counts only while it is shown
    QString packingUnit;
    QString orderId; // the order-ID label
    std::array<QString, 9> information;
    std::vector<std::pair<QString, QString>> quickDatasheet; // name, value; up to five in the view
};

// The plain-text copy formats, in the column orders users paste into ERP fields and sheets.
enum class TextCopy
{
    PartNo,
    OrderId,
    OrderIdDesignation,
    PartNoType,
    PartNoTypeDesignation,
    PartNoTypeDesignationPackingUnit,
    TypePartNo,
    TypePartNoDesignation,
    DesignationPartNoType,
    DesignationTypePartNo,
    PartNoIdCode,
    Designation, // entry 1 … 5: that "|"-separated part; 0 the whole designation
    Type,
    TypeShort,
    Id1Code,
    Id1MatchCode,         // staff
    IdForSap,             // staff
    ExtensionInformation, // entry k = 1 … 9
    QuickDatasheet        // entry 0: every line; k: the k-th line
};

struct TextCopyResult
{
    QString text;
    bool own = true; // the program's own change: clipboard monitoring lets it pass
};

TextCopyResult copyText(TextCopy format, const CopySource &source, int entry = 0);

// The "HTML Format" clipboard data of a UTF-8 fragment: the 105-byte header with the byte offsets
// of the HTML and the fragment, the fragment wrapped in a document, and a closing zero byte.
QByteArray cfHtml(const QByteArray &fragment);

} // namespace partscope
