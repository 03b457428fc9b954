/*
 * Turns the text an xKBR basket copies to the clipboard into lines of part number, quantity and
 * two order codes, and takes the stroke out of an order code by its '-' fields.
 */
#include "xkbr_import.h"

#include "partslists/parts_list_operations.h"

#include <QRegularExpression>
#include <QStringList>

namespace partscope {

namespace {

constexpr int kMaxLines = 199; // more is no basket selection the import takes

} // namespace

XkbrClipboard parseXkbrClipboard(const QString &text)
{
    XkbrClipboard result;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // Without this, a text ending in a line break would count one line more against the limit.
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast(); // the break after the last line ends it, it starts none
    }
    if (lines.size() > kMaxLines) {
        result.tooManyLines = true;
        return result;
    }
    if (lines.size() <= 1) {
        return result;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char('\t'));
        if (lines[i].isEmpty() || f.value(0).isEmpty()) {
            continue;
        }
        // Fields 0, 1, 4 and 5; a field the line lacks comes out empty.
        result.lines.append({f.value(0), f.value(1), f.value(4), f.value(5)});
    }
    return result;
}

QString strokeFromOrderCode(const QString &id1)
{
    const QStringList f = id1.split(QLatin1Char('-'));
    const bool secondIsNumber = wholeNumber(f.value(1)).has_value() && !f.value(1).trimmed().isEmpty();
    // E.g. "AB-12-50-K" gives "50"; "AB-K-1-80" has no number second, so it gives "80".
    const QString stroke = f.value(secondIsNumber ? 2 : 3);
    return wholeNumber(stroke) ? stroke : QString();
}

} // namespace partscope
