/*
 * Builds the clipboard copy of several selected products as a RichCopy holding both an HTML table
 * and tab-separated plain text with CRLF lines. productTable hands the input to TableBuilder. The
 * builder limits the columns by row count once, gathers the quick-datasheet matrix when that
 * column is on, and writes the header row and one body row per product. It then writes a legend
 * line for each colour code that occurred. m_occurred is filled while the body rows are written
 * and is read only for the legend. productTableColumns maps the dialog's 25 switches onto
 * ProductTableColumns.
 */
#include "product_table.h"

#include <QHash>

#include <algorithm>

namespace partscope {

namespace {

// Shared by every body cell. nowrap keeps each value on one line in the mail.
const QString kCellStyle = QStringLiteral("white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid");
const QString kLinkedCell = QStringLiteral("<td style=\"") + kCellStyle + QStringLiteral("\">");
const QString kPictureCell = QStringLiteral("<td valign=\"center\" style=\"") + kCellStyle + QStringLiteral("\">");
const QString kWhite = QStringLiteral("#FFFFFF");

// Indexed by TableLink, so this order must follow the enum, from Documentation to AddToBasket.
constexpr std::array<const char16_t *, kTableLinkCount> kLinkIcons{
    u"icon_doc.gif", u"icon_catalog.gif",       u"icon_file.gif", u"icon_options.gif", u"icon_accessories.gif",
    u"icon_cad.gif", u"icon_link_external.gif", u"icon_tool.gif", u"icon_cart.gif"};

// Texts from the catalogue and the customer's files are escaped: a "<" or "&" in a designation or
// an information value must not turn into markup.
QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// The codes of the colour-code and star columns, in legend order.
enum Code
{
    // Each code is an index into m_occurred, so the legend follows this order: S, 1 to 8, X, C, V,
    // T.
    CodeS,
    Code1, // … Code8 follow: additional categories 9000 … 9007
    // CodeX is 9, leaving codes 1 to 8 for the categories.
    CodeX = Code1 + 8,
    CodeC,
    CodeV,
    CodeT,
    CodeCount
};

struct Coloured
{
    int code = -1; // -1: no code
    QString colour;
};

bool isOutdated(const ProductTableRow &row)
{
    // Outdated by either the row's flag or marker "O".
    return row.outdated || row.marker == QLatin1String("O");
}

bool isAdditional(const ProductTableRow &row)
{
    // Additional by marker "A" or by any non-zero category.
    return row.marker == QLatin1String("A") || row.additionalCategory != 0;
}

Coloured colourCode(const ProductTableRow &row, const ProductTableCaptions &captions)
{
    // Category 9003 gives index 3: code Code1+3, which is 4, label "[4]" and colour
    // categoryColours[3]. A category of 0 gives -9000 and falls through to the marker checks.
    const int category = row.additionalCategory - 9000;
    if (category >= 0 && category < 8) {
        return {Code1 + category, captions.categoryColours[static_cast<size_t>(category)]};
    }
    // The checks run in a fixed order, category before outdated before F, X and T, so a row gets
    // at most one code.
    if (isOutdated(row)) {
        return {CodeX, QStringLiteral("#D00019")};
    }
    if (row.marker == QLatin1String("F")) {
        return {CodeC, QStringLiteral("#00963C")};
    }
    if (row.marker == QLatin1String("X")) {
        return {CodeV, QStringLiteral("#FF9600")};
    }
    if (row.marker == QLatin1String("T")) {
        return {CodeT, QStringLiteral("#FFEBF3")};
    }
    return {};
}

QString codeLabel(int code)
{
    switch (code) {
    case CodeS:
        return QStringLiteral("[S]");
    case CodeX:
        return QStringLiteral("[X]");
    case CodeC:
        return QStringLiteral("[C]");
    case CodeV:
        return QStringLiteral("[V]");
    case CodeT:
        return QStringLiteral("[T]");
    default:
        // Category codes print as the code minus Code1 plus 1, so Code1 to Code1+7 become "[1]" to
        // "[8]".
        return QLatin1Char('[') + QString::number(code - Code1 + 1) + QLatin1Char(']');
    }
}

QString legendCaption(int code, const ProductTableCaptions &captions)
{
    switch (code) {
    case CodeS:
        return captions.coreRange;
    case CodeX:
        return captions.outdated;
    case CodeC:
        return captions.configurable;
    case CodeV:
        return captions.strokeLength;
    case CodeT:
        // This caption is fixed text and does not come from the captions.
        return QStringLiteral("Fast Type");
    default:
        // Reached only for the category codes 1 to 8, which index categoryNames by code minus
        // Code1.
        return captions.categoryNames[static_cast<size_t>(code - Code1)];
    }
}

// The quick datasheets of the first products side by side: a name seen first opens a column.
struct QuickMatrix
{
    // The names are kept in the order first seen across the rows. values holds one hash per
    // contributing row.
    QStringList names;
    std::vector<QHash<QString, QString>> values; // per row
};

QuickMatrix quickMatrix(const std::vector<ProductTableRow> &rows)
{
    QuickMatrix m;
    // Only the first kQuickDatasheetMaxProducts rows contribute. Later rows get empty quick cells.
    const size_t products = std::min(rows.size(), static_cast<size_t>(kQuickDatasheetMaxProducts));
    m.values.resize(products);
    for (size_t r = 0; r < products; ++r) {
        for (const auto &[name, value] : rows[r].quickDatasheet) {
            if (!m.names.contains(name)) {
                // Once 101 names exist, new names are dropped, but values for names already known
                // are still recorded.
                if (m.names.size() >= kQuickDatasheetMaxNames) {
                    continue;
                }
                m.names.append(name);
            }
            // A name repeated within one row keeps its first value.
            if (!m.values[r].contains(name)) {
                m.values[r].insert(name, value);
            }
        }
    }
    return m;
}

class TableBuilder
{
public:
    // m_in is a reference, so the input must outlive the builder. The column limit is applied once
    // here.
    explicit TableBuilder(const ProductTableInput &in)
        : m_in(in), m_columns(limitedForRowCount(in.columns, static_cast<int>(in.rows.size())))
    {
    }

    RichCopy build()
    {
        // Without this switch, m_quick.names stays empty and no quick columns appear.
        if (m_columns.quickDatasheet) {
            m_quick = quickMatrix(m_in.rows);
        }
        header();
        m_out.html += QStringLiteral("<tbody>");
        int number = 0;
        // number starts at 1. It drives the line number, the protected-row cutoff and the
        // quick-matrix index.
        for (const ProductTableRow &row : m_in.rows) {
            body(row, ++number);
        }
        m_out.html += QStringLiteral("</tbody></table>");
        // The legend lists only the codes seen, in enum order.
        for (int code = 0; code < CodeCount; ++code) {
            if (m_occurred[static_cast<size_t>(code)]) {
                line(codeLabel(code) + QStringLiteral("= ") + legendCaption(code, m_in.captions));
            }
        }
        return m_out;
    }

private:
    // A column appears only when switched on and its file is loaded. Header and body both ask
    // here, so their column counts match.
    bool informationShown(size_t k) const { return m_columns.information[k] && m_in.information[k].loaded; }

    // A plain line of the line builder.
    void line(const QString &caption)
    {
        m_out.text += caption + QStringLiteral("\r\n");
        m_out.html += esc(caption) + QStringLiteral("<br>");
    }

    void headerCell(const QString &title, bool inText = true)
    {
        m_out.html += QStringLiteral("<th style=\"white-space:nowrap;padding-left:3px;padding-right:3px;text-align: "
                                     "left; border-left:1px solid;border-right:1px solid;border-bottom:2px solid;\" "
                                     "width=\"50%\"><b>") +
                      esc(title) + QStringLiteral("</b> </th>");
        // The line number, star, colour code, photo and symbol titles stay out of the plain
        // header, though body rows write text fields for them.
        if (inText) {
            m_out.text += title + QLatin1Char('\t');
        }
    }

    void header()
    {
        const ProductTableCaptions &c = m_in.captions;
        m_out.html += QStringLiteral(
            "<table role=\"presentation\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\" "
            "style=\"white-space:nowrap;border-collapse:collapse;border-color:black;border-bottom:2px solid; "
            "color:#000000;font-family: Arial,Geneva,Helvetica,sans-serif;font-size: 11px;\"><thead><tr>");
        if (m_columns.lineNumbers) {
            headerCell({}, false);
        }
        if (m_columns.star) {
            // The star column's title appears in the HTML only.
            headerCell(QStringLiteral("⏱ "), false);
        }
        if (m_columns.colourCodes) {
            headerCell({}, false);
        }
        if (m_columns.picture) {
            headerCell(c.photo, false);
        }
        if (m_columns.symbol) {
            headerCell(c.symbol, false);
        }
        if (m_columns.partNo) {
            headerCell(c.partNo);
        }
        if (m_columns.type) {
            headerCell(c.type);
        }
        if (m_columns.description) {
            headerCell(c.description);
        }
        if (m_columns.packingUnit) {
            headerCell(c.packingUnit);
        }
        for (size_t k = 0; k < 9; ++k) {
            if (informationShown(k)) {
                headerCell(m_in.information[k].title);
            }
        }
        if (m_columns.anyLink()) {
            headerCell(c.links);
        }
        for (const QString &name : std::as_const(m_quick.names)) {
            headerCell(name);
        }
        m_out.text += QStringLiteral("\r\n");
        m_out.html += QStringLiteral("</tr></thead>");
    }

    void plainCell(const QString &text, const QString &colour = kWhite)
    {
        // The colour is escaped like the text, since category colours come from the captions.
        m_out.html += QStringLiteral("<td bgcolor=\"") + esc(colour) + QStringLiteral("\" style=\"") + kCellStyle +
                      QStringLiteral("\">") + esc(text) + QStringLiteral("</td>");
        m_out.text += text + QLatin1Char('\t');
    }

    void linkedCell(const QString &text, const QString &link)
    {
        // Only a web address becomes an anchor. The plain copy always gets the text alone.
        if (isWebAddress(link)) {
            m_out.html += kLinkedCell + QStringLiteral("<a style=\"color: #0091DC;\" href=\"") + esc(link) +
                          QStringLiteral("\">") + esc(text) + QStringLiteral("</a></td>");
        } else {
            m_out.html += kLinkedCell + esc(text) + QStringLiteral("</td>");
        }
        m_out.text += text + QLatin1Char('\t');
    }

    // The cell's text is the picture's address, so the plain copy still leads to it.
    void pictureCell(const QString &url)
    {
        m_out.html += kPictureCell;
        // A missing or non-web address leaves the HTML cell empty, but the plain copy still gets
        // the string.
        if (isWebAddress(url)) {
            const QString u = esc(url);
            m_out.html += QStringLiteral("<a href=\"") + u +
                          QStringLiteral("\" target=\"_blank\"><img height=\"30\" src=\"") + u +
                          QStringLiteral("\"/></a>");
        }
        m_out.html += QStringLiteral("</td>");
        m_out.text += url + QLatin1Char('\t');
    }

    void linksCell(const ProductTableRow &row)
    {
        m_out.html += QStringLiteral("<td bgcolor=\"") + kWhite + QStringLiteral("\" style=\"") + kCellStyle +
                      QStringLiteral("\">");
        // Additional and outdated rows get a blank links cell and no link fields in the plain
        // copy.
        if (isAdditional(row) || isOutdated(row)) {
            m_out.html += QStringLiteral("&nbsp;&nbsp;");
        } else {
            for (int l = 0; l < kTableLinkCount; ++l) {
                const QString &link = row.links[static_cast<size_t>(l)];
                // Switched-off or empty links are skipped in both outputs, so the number of plain
                // fields varies from row to row.
                if (!m_columns.links[static_cast<size_t>(l)] || link.isEmpty()) {
                    continue;
                }
                // An icon without a web link would lead nowhere: only the plain copy keeps the link.
                if (isWebAddress(link)) {
                    m_out.html += QStringLiteral("<a href=\"") + esc(link) +
                                  QStringLiteral("\" target=\"_blank\"><img src=\"") +
                                  esc(m_in.iconBase + QString::fromUtf16(kLinkIcons[static_cast<size_t>(l)])) +
                                  QStringLiteral("\"/></a>&nbsp;&nbsp;");
                }
                // Links without a web address are kept in the plain copy only.
                m_out.text += link + QLatin1Char('\t');
            }
        }
        m_out.html += QStringLiteral("</td>");
    }

    void body(const ProductTableRow &row, int number)
    {
        m_out.html += QStringLiteral("<tr>");
        if (m_columns.lineNumbers) {
            plainCell(QString::number(number));
        }
        if (m_columns.star) {
            // Core-range rows are marked "[S]" on blue and recorded for the legend.
            if (row.coreRange) {
                plainCell(codeLabel(CodeS), QStringLiteral("#0091DC"));
                m_occurred[CodeS] = true;
            } else {
                plainCell({});
            }
        }
        if (m_columns.colourCodes) {
            const Coloured coloured = colourCode(row, m_in.captions);
            if (coloured.code >= 0) {
                plainCell(codeLabel(coloured.code), coloured.colour);
                m_occurred[static_cast<size_t>(coloured.code)] = true;
            } else {
                plainCell({});
            }
        }
        if (m_columns.picture) {
            pictureCell(row.photoUrl);
        }
        if (m_columns.symbol) {
            pictureCell(row.symbolUrl);
        }
        if (m_columns.partNo) {
            linkedCell(row.partNo, row.link);
        }
        if (m_columns.type) {
            linkedCell(row.type, row.link);
        }
        if (m_columns.description) {
            plainCell(row.description);
        }
        if (m_columns.packingUnit) {
            plainCell(row.packingUnit);
        }
        for (size_t k = 0; k < 9; ++k) {
            if (informationShown(k)) {
                const TableInformation &info = m_in.information[k];
                // Protected information shows real values up to row 10 only. From row 11 on, the
                // file's emptyValue is shown.
                plainCell(info.isProtected && number > kProtectedInformationRows ? info.emptyValue
                                                                                 : row.information[k]);
            }
        }
        if (m_columns.anyLink()) {
            linksCell(row);
        }
        // r indexes the quick matrix. Rows beyond it get empty quick cells.
        const size_t r = static_cast<size_t>(number - 1);
        for (const QString &name : std::as_const(m_quick.names)) {
            plainCell(r < m_quick.values.size() ? m_quick.values[r].value(name) : QString());
        }
        m_out.html += QStringLiteral("</td></tr>");
        m_out.text += QStringLiteral("\r\n");
    }

    const ProductTableInput &m_in;
    const ProductTableColumns m_columns;
    QuickMatrix m_quick;
    std::array<bool, CodeCount> m_occurred{};
    RichCopy m_out;
};

} // namespace

bool ProductTableColumns::anyLink() const
{
    // True when any link switch is on. The links column then appears even for rows that have no
    // links.
    return std::any_of(links.begin(), links.end(), [](bool on) { return on; });
}

ProductTableColumns productTableColumns(const std::array<bool, 25> &multiSelect, bool lineNumbers, bool star,
                                        bool colourCodes)
{
    // multiSelect[n] is MulitSelect<n + 1>.
    const auto on = [&](int setting) { return multiSelect[static_cast<size_t>(setting - 1)]; };
    const auto setLink = [](ProductTableColumns &c, TableLink l, bool value) {
        c.links[static_cast<size_t>(l)] = value;
    };
    ProductTableColumns c;
    c.lineNumbers = lineNumbers;
    c.star = star;
    c.colourCodes = colourCodes;
    c.type = on(1);
    c.partNo = on(2);
    c.description = on(3);
    c.symbol = on(4);
    c.picture = on(5);
    // The setting numbers do not follow TableLink order: setting 11 is SpareParts, while
    // ReliabilityDatasheet comes from setting 25.
    setLink(c, TableLink::Documentation, on(6));
    setLink(c, TableLink::UserManual, on(7));
    setLink(c, TableLink::Datasheet, on(8));
    setLink(c, TableLink::Accessories, on(9));
    setLink(c, TableLink::Cad, on(10));
    setLink(c, TableLink::SpareParts, on(11));
    setLink(c, TableLink::AddToBasket, on(12));
    c.information[0] = on(13);
    c.information[1] = on(14);
    setLink(c, TableLink::Eplan, on(15));
    c.quickDatasheet = on(16);
    c.packingUnit = on(17);
    // k runs from 2 to 8 and reads settings 18 to 24, which are information 3 to 9.
    for (int k = 2; k < 9; ++k) {
        c.information[static_cast<size_t>(k)] = on(16 + k);
    }
    setLink(c, TableLink::ReliabilityDatasheet, on(25));
    return c;
}

ProductTableColumns limitedForRowCount(ProductTableColumns columns, int rowCount)
{
    // Exactly 100 rows keep the rich columns, while 101 rows drop them.
    if (rowCount > kProductTableRichRowLimit) {
        columns.picture = false;
        columns.symbol = false;
        columns.quickDatasheet = false;
    }
    return columns;
}

RichCopy productTable(const ProductTableInput &in)
{
    return TableBuilder(in).build();
}

} // namespace partscope
