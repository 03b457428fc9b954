#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace partscope {

// One item of the xKBR basket as its "copy selected items" puts it on the clipboard.
struct XkbrLine
{
    QString partNo;
    QString quantity;
    QString id1;
    QString id2;
};

struct XkbrClipboard
{
    QList<XkbrLine> lines;
    bool tooManyLines = false; // 200 lines or more: nothing is taken
};

// The basket's lines: a header line, then tab-separated fields (1 part number, 2 quantity, 5 and 6
// the order codes); empty lines and lines without a part number are left out. Nothing for a text
// of fewer than two lines.
XkbrClipboard parseXkbrClipboard(const QString &text);

// The stroke in an order code: its third "-" field when the second is a number, else its fourth;
// empty when that field is no number.
QString strokeFromOrderCode(const QString &id1);

} // namespace partscope
