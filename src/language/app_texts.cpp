/*
 * Supplies the program's own texts from one resource table per language,
 * ":/app-texts/<language>.tsv". A pack number is turned into a language code through
 * kPackLanguages, that language's table is loaded once and cached, and a text that is empty there
 * is taken from the English table. kNames ties each AppText value to its key in the files.
 */
#include "app_texts.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <array>

namespace partscope {

namespace {

constexpr int kTextCount = static_cast<int>(AppText::Count);

// Position i is the file key of the AppText whose value is i, so this list must keep the enum's
// order.
constexpr std::array<const char *, kTextCount> kNames = {
    "NoProductFound",          "RowCounterLabel",   "LegendTitle",         "LegendTreeGroup",    "LegendTreeFamily",
    "LegendTreeQuickFamily",   "AboutTitle",        "AboutVersion",        "AboutCatalogue",     "AboutLibraries",
    "MenuExpandAll",           "MenuCollapseAll",   "LaterVersion",        "LegendHint",         "AboutQt",
    "OnlineSearchLabel",       "SupportPortalHint", "StaffTools",          "CopyTableStar",      "CopyTableColourCodes",
    "CopyTableQuickDatasheet", "CopyTableTooMany",  "HandOffFolderFailed", "HandOffWriteFailed", "HandOffNoHandler",
};

// The language of each pack's program texts, by pack position.
constexpr std::array<const char *, 67> kPackLanguages = {
    "en",      "bg", "ca", "cs", "de",  "de",      "de",      "da",      "en",      "en", "en", "en", "en", "en",
    "en",      "en", "en", "en", "en",  "es",      "es",      "es",      "es",      "es", "es", "et", "fa", "fi",
    "fr",      "fr", "fr", "fr", "el",  "hr",      "hu",      "he",      "id",      "it", "ja", "ko", "lt", "lv",
    "sr-cyrl", "nl", "nl", "nb", "fil", "pl",      "pt-br",   "pt",      "ro",      "ru", "sv", "sk", "sl", "sr-cyrl",
    "sr-latn", "th", "tr", "uk", "vi",  "zh-hans", "zh-hant", "zh-hant", "zh-hans", "en", "en",
};

using Table = std::array<QString, kTextCount>;

// Returns a table indexed by AppText; a file that cannot be opened gives only empty strings, which
// text() then fills from English.
Table readTable(const QString &language)
{
    Table table;
    QFile file(QStringLiteral(":/app-texts/") + language + QStringLiteral(".tsv"));
    if (!file.open(QIODevice::ReadOnly)) {
        return table;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Skips comment lines, lines without a tab and lines with an empty name; names that match
        // no key are ignored, and a repeated name keeps its last line.
        if (tab <= 0 || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringView name = QStringView(line).left(tab);
        for (int i = 0; i < kTextCount; ++i) {
            if (name == QLatin1String(kNames[static_cast<size_t>(i)])) {
                // Trimming also drops a trailing carriage return from the text.
                table[static_cast<size_t>(i)] = line.mid(tab + 1).trimmed();
            }
        }
    }
    return table;
}

// Reads each language at most once, under the mutex; a language without a file is cached as an
// empty table and is not read again.
const Table &tableOf(const QString &language)
{
    static QMutex mutex;
    static QHash<QString, Table> tables;
    const QMutexLocker lock(&mutex);
    auto it = tables.find(language);
    if (it == tables.end()) {
        it = tables.insert(language, readTable(language));
    }
    return *it;
}

} // namespace

QString AppTexts::languageOfPack(int pack)
{
    if (pack < 0 || pack >= static_cast<int>(kPackLanguages.size())) {
        return QStringLiteral("en");
    }
    return QString::fromLatin1(kPackLanguages[static_cast<size_t>(pack)]);
}

QString AppTexts::name(AppText id)
{
    const int i = static_cast<int>(id);
    return i >= 0 && i < kTextCount ? QString::fromLatin1(kNames[static_cast<size_t>(i)]) : QString();
}

// Out-of-range ids give an empty string; e.g. pack 38 reads the "ja" table, and a name missing
// there is looked up in "en".
QString AppTexts::text(int pack, AppText id)
{
    const int i = static_cast<int>(id);
    if (i < 0 || i >= kTextCount) {
        return {};
    }
    const QString &own = tableOf(languageOfPack(pack))[static_cast<size_t>(i)];
    return own.isEmpty() ? tableOf(QStringLiteral("en"))[static_cast<size_t>(i)] : own;
}

// Distinct codes in order of first appearance, so "en" comes first.
QStringList AppTexts::languages()
{
    QStringList codes;
    for (const char *code : kPackLanguages) {
        if (!codes.contains(QLatin1String(code))) {
            codes.append(QString::fromLatin1(code));
        }
    }
    return codes;
}

// Looks at the language's own table, without the English fallback; a code with no file lists every
// name.
QStringList AppTexts::missingNames(const QString &language)
{
    QStringList missing;
    const Table &table = tableOf(language);
    for (int i = 0; i < kTextCount; ++i) {
        if (table[static_cast<size_t>(i)].isEmpty()) {
            missing.append(QString::fromLatin1(kNames[static_cast<size_t>(i)]));
        }
    }
    return missing;
}

} // namespace partscope
