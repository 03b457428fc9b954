/*
 * Turns copied text into search text and checks configuration codes. clipboardSearchText rejects
 * texts by their UTF-16 block size, cuts a short leading column ended by a tab, keeps printable
 * ASCII and drops white space and parentheses. checkConfigurationCode accepts 11 characters whose
 * last is a weighted check symbol.
 */
#include "clipboard_text.h"

namespace partscope {

std::optional<QString> clipboardSearchText(const QString &copied)
{
    // The clipboard's block holds the text and its closing NUL in UTF-16.
    const qsizetype bytes = (copied.size() + 1) * 2;
    // Only the empty text gives a block under 4 bytes (2 bytes); 399 characters give 800, so 1 to
    // 398 characters pass.
    if (bytes <= 3 || bytes >= 800) {
        return std::nullopt;
    }
    QString text = copied;
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    // Example: "12\tAB (C)" has its tab at 2, leaves "AB (C)" and ends as "ABC".
    if (tab >= 0 && tab < 6) {
        text = text.mid(tab + 1);
    }
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 32 && u <= 127) || u == '\t' || u == '\n' || u == '\r') {
            kept.append(c);
        }
    }
    QString cleaned;
    cleaned.reserve(kept.size());
    for (const QChar c : kept) {
        if (!c.isSpace() && c != QLatin1Char('(') && c != QLatin1Char(')')) {
            cleaned.append(c);
        }
    }
    return cleaned;
}

ConfigurationCodeCheck checkConfigurationCode(const QString &text)
{
    static const QString alphabet = QStringLiteral("0123456789BCDFGHJKLMNPQRSTVWXYZ");
    const QString code = text.trimmed().toUpper();
    if (code.size() != 11) {
        return ConfigurationCodeCheck::WrongLength;
    }
    qint64 sum = 0;
    for (qsizetype i = 0; i < 11; ++i) {
        const qsizetype value = alphabet.indexOf(code[i]);
        if (value < 0) {
            return ConfigurationCodeCheck::ForeignCharacter;
        }
        if (i < 10) {
            // Weight 2^i: "0000000001J" sums 1 << 9 = 512, 512 % 31 = 16, alphabet[16] is 'J', so
            // Valid.
            sum += static_cast<qint64>(value) << i;
        }
    }
    return code[10] == alphabet[static_cast<qsizetype>(sum % 31)] ? ConfigurationCodeCheck::Valid
                                                                  : ConfigurationCodeCheck::WrongCheckCharacter;
}

} // namespace partscope
