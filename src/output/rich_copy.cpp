/*
 * Builds the copy of one product that goes to the clipboard, as HTML and as plain text side by
 * side. The public functions each make a Builder for a single call. build() writes the picture
 * row, the header block, the field table and the link rows. snippet() writes only the optional
 * header, a language line and one titled link. Both run through line() and header(), which append
 * the same content to text and html, with CR LF line ends in the text.
 */
#include "rich_copy.h"

#include "output/url_encoding.h"

namespace partscope {

namespace {

const QString kLinkStyle = QStringLiteral("color: #0091DC;");
// The opening tag of each field-table cell: it keeps the name or value on one line, with three
// pixels of padding and a one-pixel border.
const QString kCell =
    QStringLiteral("<td style=\"white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid\">");

// Texts from the catalogue and the customer's files are escaped: a "<" or "&" in a designation or
// an information value must not turn into markup.
QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// Builder holds a reference to its input, so it must not outlive it. m_out only grows, so each
// instance serves one build() or snippet() call; completeInformation and linkSnippet each use a
// fresh temporary.
class Builder
{
public:
    explicit Builder(const CompleteInformationInput &in) : m_in(in) {}

    // A line: linked to a page when there is one, with an icon when given.
    void line(const QString &caption, const QString &link = {}, const QString &icon = {})
    {
        // The icon appears only in the HTML. Its address is iconBase followed by the file name,
        // escaped as a whole.
        const QString iconPart =
            icon.isEmpty() ? QString()
                           : QStringLiteral(" <img src=\"") + esc(m_in.iconBase + icon) + QStringLiteral("\">");
        // Three cases. A link that is not http(s) is shown as "caption --> link" in both forms. A
        // web link becomes an anchor in the HTML and the same arrow line in the text. With no
        // link, only the caption is written.
        if (!link.isEmpty() && !isWebAddress(link)) {
            // Only web pages become links in a mail: a file or script address stays text.
            m_out.text += caption + QStringLiteral(" --> ") + link + QStringLiteral("\r\n");
            // The arrow is written already escaped, because esc() is applied only to the caption
            // and the link.
            m_out.html += esc(caption) + QStringLiteral(" --&gt; ") + esc(link) + iconPart + QStringLiteral("<br>");
        } else if (!link.isEmpty()) {
            // The plain text is never escaped: a "<" in a designation stays as typed there.
            m_out.text += caption + QStringLiteral(" --> ") + link + QStringLiteral("\r\n");
            m_out.html += QStringLiteral("<a style=\"") + kLinkStyle + QStringLiteral("\" href=\"") + esc(link) +
                          QStringLiteral("\">") + esc(caption) + QStringLiteral("</a>") + iconPart +
                          QStringLiteral("<br>");
        } else {
            m_out.text += caption + QStringLiteral("\r\n");
            m_out.html += esc(caption) + iconPart + QStringLiteral("<br>");
        }
    }

    void header()
    {
        const CompleteInformationInput &in = m_in;
        const QString title = in.designation + QLatin1Char(' ') + in.typeCode;
        // Compares the first two characters of id1 and the type code. With id1 empty, "" differs
        // from any non-empty type code, so the title "designation typeCode" is linked to the
        // product page. With a different non-empty id1 the title stays unlinked. With the same
        // prefix, only the designation is shown.
        if (in.id1.left(2) != in.typeCode.left(2)) {
            line(title, in.id1.isEmpty() ? in.productPage : QString());
        } else {
            line(in.designation);
        }
        m_out.text += QStringLiteral("\r\n");
        m_out.html += QStringLiteral("<b>");
        // The bold tag is opened first. Without a product it is closed at once, so nothing but the
        // title line is written.
        if (!in.hasProduct) {
            m_out.html += QStringLiteral("</b>");
            return;
        }
        // Marker "X" shows the type code completed with the length. A marker other than "F" shows
        // the type code without blanks. "F" shows id1 when it differs from the part number, and
        // the type code otherwise.
        if (in.marker == QLatin1String("X")) {
            line(in.completedTypeCode, in.productPage);
        } else if (in.marker != QLatin1String("F")) {
            line(removeWhiteSpace(in.typeCode), in.productPage);
        } else {
            line(removeWhiteSpace(in.id1 != in.partNo ? in.id1 : in.typeCode), in.productPage);
            if (in.id2Shown && !in.id2.isEmpty()) {
                line(removeWhiteSpace(in.id2), in.productPage);
            }
            // Only an order ID starting with "C" gets a link: the search address, the path-encoded
            // ID, and then campaignA, which continues the query after "?text=".
            if (in.orderId.startsWith(QLatin1Char('C'))) {
                line(in.orderId, in.searchBase + PathEncode(in.orderId) + in.campaignA);
            }
        }
        // The part number always closes the block, without a link, and carries the quick-delivery
        // icon in the HTML when coreRange is set.
        line(in.partNo, {}, in.coreRange ? QStringLiteral("icon_seg_s_blue.png") : QString());
        m_out.text += QStringLiteral("\r\n");
        m_out.html += QStringLiteral("</b><br>");
    }

    // Replaces any HTML so far with the font tag. The language line is written without a link, and
    // the title is linked by the same rules as every line().
    RichCopy snippet(bool withHeader, const QString &languageLine, const QString &title, const QString &link)
    {
        m_out.html = QStringLiteral("<font size=\"3\" face=\"Arial,Geneva,Helvetica,sans-serif\">");
        if (withHeader) {
            header();
        }
        line(languageLine);
        line(title, link);
        return m_out;
    }

    RichCopy build()
    {
        const CompleteInformationInput &in = m_in;
        const bool c = in.condensed;
        // The condensed form draws no border lines, uses a full-width table, and has smaller
        // pictures that are not linked.
        m_out.html = c ? QStringLiteral("<body><br><table style=\"border: currentColor\" width=\"100%\"><tr>")
                       : QStringLiteral("<body><br><table border=\"0\"><tr>");
        if (!in.photoUrl.isEmpty()) {
            const QString u = esc(in.photoUrl);
            // Each picture address also goes into the text as a bare line of its own.
            m_out.text += in.photoUrl + QStringLiteral("\r\n");
            if (c) {
                m_out.html += QStringLiteral("<td style=\"border: currentColor\"><img height = \"100\" src=\"") + u +
                              QStringLiteral("\"></td>");
            } else {
                m_out.html += QStringLiteral("<td><a href=\"") + u +
                              QStringLiteral("\" target=\"_blank\"><img height = \"150\" src=\"") + u +
                              QStringLiteral("\"></a></td>");
            }
        }
        if (!in.symbolUrl.isEmpty()) {
            const QString u = esc(in.symbolUrl);
            m_out.text += in.symbolUrl + QStringLiteral("\r\n");
            if (c) {
                m_out.html += QStringLiteral("<td style=\"border: currentColor\"><img height = \"60\"  src=\"") + u +
                              QStringLiteral("\"/></td>");
            } else {
                m_out.html += QStringLiteral("<td valign=\"bottom\"><a href=\"") + u +
                              QStringLiteral("\" target=\"_blank\"><img height = \"100\"  src=\"") + u +
                              QStringLiteral("\"/></a></td>");
            }
        }
        // Only the full form has the logo cell.
        if (!c) {
            // The logo links to the photo when there is one, else to the product page (only a web
            // page: an additional product's own page may be anything).
            const QString logoLink = in.photoUrl.isEmpty() ? in.productPage : in.photoUrl;
            const QString logo = QStringLiteral("<img src=\"") + esc(in.iconBase) + QStringLiteral("logo.png\">");
            // A logo link that is not http(s) is dropped, and the logo stays a plain image.
            m_out.html += QStringLiteral("<td valign=\"top\">") +
                          (isWebAddress(logoLink) ? QStringLiteral("<a href=\"") + esc(logoLink) +
                                                        QStringLiteral("\" align=\"right\" target=\"_blank\">") + logo +
                                                        QStringLiteral("</a>")
                                                  : logo) +
                          QStringLiteral("</td>");
        }
        m_out.html +=
            QStringLiteral("</tr></table><br><br><font size=\"3\" face=\"Arial,Geneva,Helvetica,sans-serif\">");
        header();
        m_out.html +=
            QStringLiteral("<table cellpadding=\"1\" "
                           "style=\"white-space:nowrap;border-collapse:collapse;border-color:black;border-bottom:2px "
                           "solid; color:#000000;font-family: Arial,Geneva,Helvetica,sans-serif;font-size: 11px;\">");
        // Both columns are escaped in the HTML. The text gets "name : value" lines, and a dashed
        // line follows the table.
        for (const auto &[name, value] : in.tableLines) {
            m_out.html += QStringLiteral("<tr>") + kCell + esc(name) + QStringLiteral("</td>") + kCell + esc(value) +
                          QStringLiteral("</td></tr>");
            m_out.text += name + QStringLiteral(" : ") + value + QStringLiteral("\r\n");
        }
        m_out.html += QStringLiteral("</table><br>");
        m_out.text += QStringLiteral("------------------------------------\r\n");
        m_out.html += c ? QStringLiteral("<table style=\"border: currentColor\" width=\"100%\">")
                        : QStringLiteral("<table border=\"0\">");
        // Unlike line(), which keeps a non-web link as text, a link row whose address is not
        // http(s) is left out of both forms.
        for (const RichLink &l : in.links) {
            if (!isWebAddress(l.link)) {
                continue;
            }
            const QString link = esc(l.link);
            const QString titled = QStringLiteral("<a style=\"") + kLinkStyle + QStringLiteral("\" href=\"") + link +
                                   QStringLiteral("\">") + esc(l.title) + QStringLiteral("</a></td></tr>");
            // The condensed row has no icon cell; the full row puts the linked icon before the
            // titled link.
            if (c) {
                m_out.html += QStringLiteral("<tr><td style=\"border: currentColor\">") + titled;
            } else {
                m_out.html += QStringLiteral("<tr><td><a href=\"") + link +
                              QStringLiteral("\" target=\"_blank\"><img src=\"") + esc(in.iconBase + l.icon) +
                              QStringLiteral("\"/></a></td><td>") + titled;
            }
            m_out.text += l.title + QStringLiteral(" --> ") + l.link + QStringLiteral("\r\n");
        }
        m_out.html += QStringLiteral("</table></Font></body>");
        return m_out;
    }

private:
    const CompleteInformationInput &m_in;
    RichCopy m_out;
};

} // namespace

bool isWebAddress(const QString &link)
{
    return link.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
           link.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}

RichCopy completeInformation(const CompleteInformationInput &in)
{
    return Builder(in).build();
}

RichCopy linkSnippet(const CompleteInformationInput &product, const LinkSnippetInput &in)
{
    return Builder(product).snippet(in.withHeader, in.languageLine, in.title, in.link);
}

} // namespace partscope
