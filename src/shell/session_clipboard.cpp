// A text another program copied, read as a product the way the clipboard monitoring reads it.
#include "search/clipboard_text.h"
#include "search/text_rules.h"
#include "session.h"

#include <QRegularExpression>

namespace partscope {

namespace {

QString withoutWhiteSpace(const QString &text)
{
    QString t;
    for (const QChar c : text) {
        if (!c.isSpace()) {
            t.append(c);
        }
    }
    return t;
}

} // namespace

ClipboardHit Session::searchFromClipboard(const QString &copied)
{
    ClipboardHit hit;
    const std::optional<QString> cleaned = clipboardSearchText(copied);
    if (!cleaned || cleaned->isEmpty()) {
        return hit;
    }
    const QString &text = *cleaned;
    // A text that finds nothing leaves the product that was shown.
    const int shownBefore = list().focusedId();
    // A customer's own key, when the key file shows its panel.
    const CustomerKeysInput &keys = m_workspace.extensions().customerKeys;
    if (keys.panelShown) {
        for (std::size_t k = 0; k < keys.keys.size() && !hit.found; ++k) {
            if (withoutWhiteSpace(keys.keys[k].customerNumber) == text) {
                hit.found = chooseCustomerKey(static_cast<int>(k));
            }
        }
    }
    if (!hit.found) {
        hit.found = selectProduct(TrimLeadingZeros(text), true).found;
    }
    // An order code in two lines: the first searched, the second the second search field's.
    if (!hit.found) {
        const QStringList lines = copied.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts);
        if (lines.size() == 2 && selectProduct(lines[0].trimmed(), true).found) {
            setOrderCodes(m_workspace.fields().editId1, lines[1].trimmed());
            hit.found = true;
        }
    }
    // A configuration code or an order ID: the search resolves them online.
    if (!hit.found && (checkConfigurationCode(text) == ConfigurationCodeCheck::Valid ||
                       (IsOrderId(text) && !m_workspace.search().orderIdServiceFailed()))) {
        SearchFields typed;
        typed.editId1 = text;
        hit.found = searchFromInput(typed);
    }
    // A length written as "*" in a type code.
    if (!hit.found && text.contains(QLatin1Char('*'))) {
        hit.found = selectProduct(QString(text).replace(QLatin1Char('*'), QLatin1Char('X')), true).found;
    }
    if (!hit.found && shownBefore >= 0 && list().focusedId() < 0) {
        const std::array<int, 1> again{shownBefore};
        clickList(again, shownBefore);
    }
    if (hit.found) {
        const int id = list().focusedId();
        if (id >= 0 && !list().isGroupHeader(id)) {
            const ProductRecord r = list().record(id);
            hit.phasedOut = r.marker == QLatin1String("O");
            hit.partNo = r.partNo;
            hit.designation = r.designation;
        }
    }
    return hit;
}

} // namespace partscope
