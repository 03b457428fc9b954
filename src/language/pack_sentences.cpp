/*
 * Builds pack sentences holding a count or a name: the value goes where the text's "%1" stands, or
 * is joined to a text without one. For counts, pluralForm maps a language code and a count to an
 * index into the text's "|"-separated forms.
 */
#include "pack_sentences.h"

#include <QStringList>

#include <algorithm>

namespace partscope {

namespace {

bool hasPlaceholder(const QString &text)
{
    return text.contains(QLatin1String("%1"));
}

bool between(int n, int low, int high)
{
    return n >= low && n <= high;
}

} // namespace

int pluralForm(const QString &language, int count)
{
    const QString lower = language.toLower();
    const QString base = lower.section(QLatin1Char('-'), 0, 0);
    const int n = count < 0 ? -count : count;
    const int n10 = n % 10;
    const int n100 = n % 100;
    static const QStringList oneForm = {QStringLiteral("ja"), QStringLiteral("ko"), QStringLiteral("zh"),
                                        QStringLiteral("th"), QStringLiteral("vi"), QStringLiteral("id"),
                                        QStringLiteral("tr"), QStringLiteral("fa")};
    // Matches on the part before the first '-', so "zh-hant" counts as "zh" and "sr-latn" as "sr".
    if (oneForm.contains(base)) {
        return 0;
    }
    // Plain "pt" is not matched here and takes the default rule.
    if (base == QLatin1String("fr") || lower == QLatin1String("pt-br")) {
        return n <= 1 ? 0 : 1; // "0 produit", "1 produit", "2 produits"
    }
    if (base == QLatin1String("ru") || base == QLatin1String("uk") || base == QLatin1String("sr") ||
        base == QLatin1String("hr") || base == QLatin1String("bs")) {
        // e.g. 21 gives 0, 22 gives 1, and 11, 25 or 112 give 2.
        if (n10 == 1 && n100 != 11) {
            return 0;
        }
        return between(n10, 2, 4) && !between(n100, 12, 14) ? 1 : 2;
    }
    if (base == QLatin1String("pl")) {
        if (n == 1) {
            return 0;
        }
        return between(n10, 2, 4) && !between(n100, 12, 14) ? 1 : 2;
    }
    if (base == QLatin1String("cs") || base == QLatin1String("sk")) {
        return n == 1 ? 0 : (between(n, 2, 4) ? 1 : 2);
    }
    if (base == QLatin1String("sl")) {
        // Uses the last two digits only: 101 gives 0, 102 gives 1, 103 gives 2, 5 gives 3.
        return n100 == 1 ? 0 : (n100 == 2 ? 1 : (between(n100, 3, 4) ? 2 : 3));
    }
    if (base == QLatin1String("lt")) {
        if (between(n100, 11, 19)) {
            return 2;
        }
        // e.g. 21 gives 0, 25 gives 1, 10 and 15 give 2.
        return n10 == 1 ? 0 : (n10 >= 2 ? 1 : 2);
    }
    if (base == QLatin1String("lv")) {
        // e.g. 10 and 15 give 0, 21 gives 1, 25 gives 2.
        if (n10 == 0 || between(n100, 11, 19)) {
            return 0;
        }
        return n10 == 1 ? 1 : 2;
    }
    if (base == QLatin1String("ro")) {
        return n == 1 ? 0 : (n == 0 || between(n100, 1, 19) ? 1 : 2); // "101 produse", "120 de produse"
    }
    if (base == QLatin1String("he")) {
        return n == 1 ? 0 : (n == 2 ? 1 : 2);
    }
    // Every other language, English and German included: 1 gives 0, any other count 1.
    return n == 1 ? 0 : 1;
}

QString countedText(const QString &packText, int count, const QString &language)
{
    if (!hasPlaceholder(packText)) {
        return QString::number(count) + QLatin1Char(' ') + packText;
    }
    const QStringList forms = packText.split(QLatin1Char('|'));
    // A text with fewer forms than the rule uses its last one: Polish 5 asks for form 2, so a
    // two-form text gives its second.
    const int form = std::min(pluralForm(language, count), static_cast<int>(forms.size()) - 1);
    return forms.at(form).arg(count);
}

QString namedText(const QString &packText, const QString &name)
{
    return hasPlaceholder(packText) ? packText.arg(name) : packText + QLatin1Char(' ') + name;
}

} // namespace partscope
