/*
 * Turns the shown product's fields into clipboard text for each copy format, and wraps an HTML
 * fragment in the "HTML Format" clipboard header. copyText joins columns with tabs and uses the
 * local helpers for the type columns, stripped codes and SAP lines. Its entry argument picks one
 * item of a list-valued field. cfHtml works on bytes, so its offsets count the fragment's UTF-8
 * bytes.
 */
#include "copy_formats.h"

#include <QStringList>

namespace partscope {

namespace {

const QString kTab = QStringLiteral("\t");

QString withoutChars(QString text, QStringView chars)
{
    for (const QChar c : chars) {
        text.remove(c);
    }
    return text;
}

// "ID1 or type": a configured order code typed in ID1 is longer than the type code.
QString id1OrType(const CopySource &s)
{
    // The longer code wins, and on equal length the type code is kept.
    return s.typeCode.size() < s.id1.size() ? s.id1 : s.typeCode;
}

// ID1, tab, ID2 while ID2 is shown; else ID1 or the type code.
QString typeColumns(const CopySource &s)
{
    return s.id2Shown ? s.id1 + kTab + s.id2 : id1OrType(s);
}

// SAP takes an ID in lines of at most 120 characters, seven lines at most.
QStringList sapLines(const QString &id)
{
    QStringList lines;
    // Each step takes the next 120 characters and stops after seven lines, dropping the rest. For
    // example, 250 characters give lines of 120, 120 and 10, and an empty ID gives no lines.
    for (qsizetype i = 0; i < id.size() && lines.size() < 7; i += 120) {
        lines.append(id.mid(i, 120));
    }
    return lines;
}

} // namespace

TextCopyResult copyText(TextCopy format, const CopySource &s, int entry)
{
    const bool two = s.id2Shown;
    switch (format) {
    case TextCopy::PartNo:
        return {s.partNo};
    case TextCopy::OrderId:
        return {s.orderId};
    case TextCopy::OrderIdDesignation:
        // own is false for this format. In the designation formats below it is !two, so it is true
        // only while ID2 is shown.
        return {s.orderId + kTab + s.designation, false};
    case TextCopy::PartNoType:
        return {s.partNo + kTab + typeColumns(s)};
    case TextCopy::PartNoTypeDesignation:
        return {s.partNo + kTab + typeColumns(s) + kTab + s.designation, !two};
    case TextCopy::PartNoTypeDesignationPackingUnit:
        return {s.partNo + kTab + typeColumns(s) + kTab + s.designation + kTab + s.packingUnit, !two};
    case TextCopy::TypePartNo:
        return {typeColumns(s) + kTab + s.partNo};
    case TextCopy::TypePartNoDesignation:
        return {typeColumns(s) + kTab + s.partNo + kTab + s.designation, !two};
    case TextCopy::DesignationPartNoType:
        return {s.designation + kTab + s.partNo + kTab + typeColumns(s), !two};
    case TextCopy::DesignationTypePartNo:
        return {s.designation + kTab + typeColumns(s) + kTab + s.partNo, !two};
    case TextCopy::PartNoIdCode:
        return {s.orderId + kTab + typeColumns(s)};
    case TextCopy::Designation:
        // "A|B|C" with entry 2 gives "B", and entry 5 gives an empty string. Entry 0, or a
        // designation without "|", gives the whole text.
        if (entry >= 1 && s.designation.contains(QLatin1Char('|'))) {
            return {s.designation.split(QLatin1Char('|')).value(entry - 1)};
        }
        return {s.designation};
    case TextCopy::Type:
        return {typeColumns(s)};
    case TextCopy::TypeShort:
        return {withoutChars(s.typeCode, u"-/ .")};
    case TextCopy::Id1Code:
        // Unlike typeColumns, an empty ID2 is left out even while it is shown, so no trailing tab
        // is copied.
        return {two && !s.id2.isEmpty() ? s.id1 + kTab + s.id2 : s.id1};
    case TextCopy::Id1MatchCode: {
        const QString id1 = withoutChars(s.id1, u"+-/ .,");
        return {two ? id1 + QLatin1Char('|') + withoutChars(s.id2, u"+-/ .,") : id1};
    }
    case TextCopy::IdForSap: {
        QStringList lines = sapLines(s.id1);
        if (two) {
            lines += sapLines(s.id2);
        }
        // ID1's lines come first and ID2's follow; each code is split separately.
        return {lines.join(QStringLiteral("\r\n"))};
    }
    case TextCopy::ExtensionInformation:
        return {entry >= 1 && entry <= 9 ? s.information[static_cast<std::size_t>(entry - 1)] : QString()};
    case TextCopy::QuickDatasheet: {
        const auto line = [](const std::pair<QString, QString> &l) -> QString {
            return l.first + QStringLiteral(" : ") + l.second;
        };
        // Entry 0 copies every "name : value" line, each ending in CRLF, the last one included.
        if (entry == 0) {
            QString all;
            for (const auto &l : s.quickDatasheet) {
                all += line(l) + QStringLiteral("\r\n");
            }
            return {all};
        }
        const auto k = static_cast<std::size_t>(entry - 1);
        // The entry >= 1 test guards k, which a negative entry would turn into a huge unsigned
        // value.
        return {entry >= 1 && k < s.quickDatasheet.size() ? line(s.quickDatasheet[k]) : QString()};
    }
    }
    return {};
}

QByteArray cfHtml(const QByteArray &fragment)
{
    const QByteArray head = "<html><head></head><body><!--StartFragment-->";
    const QByteArray tail = "<!--EndFragment--></body></html>";
    const qsizetype n = fragment.size();
    // The header is 105 bytes: 13 for the version line, then 22, 20, 26 and 24 for the four lines
    // with ten-digit numbers. head adds 45 bytes, so the fragment starts at 150, and tail's 32
    // bytes put EndHTML at 182 plus the fragment length. A 10-byte fragment gives EndFragment 160
    // and EndHTML 192.
    QByteArray out =
        QStringLiteral("Version:0.9\r\nStartHTML:%1\r\nEndHTML:%2\r\nStartFragment:%3\r\nEndFragment:%4\r\n")
            .arg(105, 10, 10, QLatin1Char('0'))
            .arg(182 + n, 10, 10, QLatin1Char('0'))
            .arg(150, 10, 10, QLatin1Char('0'))
            .arg(150 + n, 10, 10, QLatin1Char('0'))
            .toLatin1();
    out += head + fragment + tail;
    // The zero byte follows EndHTML and is counted in no offset.
    out.append('\0');
    return out;
}

} // namespace partscope
