/*
 * Loads the TSV tables of a data directory into SourceData and checks their shape, returning the
 * first problem as text or an empty string. The steps run in a fixed order: kinds, exclusive
 * qualifier pairs, languages, a vocabulary table for each listed code, checks that need the
 * English vocabulary, then packs, English and translated program texts and overrides. Each step
 * clears the shared rows list first, because readTable appends. text() looks words up with an
 * English fallback, ownText() without one, and excludes() tests a qualifier pair in either order.
 */
#include "source_data.h"

#include "type_codes.h"

#include <QFile>

namespace catgen {

namespace {

// Lines of a UTF-8 table without comments and empty lines, split at TAB.
bool readTable(const QString &path, QList<QStringList> &rows, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    // Lines are split at LF and a trailing CR is dropped, so LF and CR LF files read alike; only a
    // '#' in the first column makes a comment.
    const QString text = QString::fromUtf8(file.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        rows.append(line.split(QLatin1Char('\t')));
    }
    return true;
}

} // namespace

// The lookup falls back to English when either the language or the key is missing; if English
// lacks the key too, QHash::value yields an empty string.
QString SourceData::text(const QString &language, const QString &key) const
{
    const auto lang = vocab.constFind(language);
    if (lang != vocab.cend()) {
        const auto it = lang->constFind(key);
        if (it != lang->cend()) {
            return *it;
        }
    }
    // A language whose table lacks a word falls back to English rather than failing the build.
    return vocab.value(QStringLiteral("en")).value(key);
}

QString SourceData::ownText(const QString &language, const QString &key) const
{
    // No fallback: an empty string when either the language or the key is missing.
    return vocab.value(language).value(key);
}

bool SourceData::excludes(const QString &a, const QString &b) const
{
    // Pairs are stored one way only, so both orders are tried: a listed {a, b} also answers
    // excludes(b, a).
    return exclusivePairs.contains({a, b}) || exclusivePairs.contains({b, a});
}

QString loadSourceData(const QString &dataDir, SourceData &out)
{
    QString error;
    QList<QStringList> rows;

    if (!readTable(dataDir + QStringLiteral("/kinds.tsv"), rows, error)) {
        return error;
    }
    for (const QStringList &r : rows) {
        if (r.size() != 7) {
            return QStringLiteral("kinds.tsv: bad line %1").arg(r.join(QLatin1Char(' ')));
        }
        KindInfo k;
        k.key = r[0];
        k.category = r[1];
        k.grammar = r[2];
        // A weight that is not a number becomes 0.
        k.weight = r[3].toInt();
        k.symbol = r[4] == QLatin1String("y");
        // SkipEmptyParts turns an empty column into an empty list rather than one empty entry.
        k.quals = r[5].split(QLatin1Char(','), Qt::SkipEmptyParts);
        k.accGroups = r[6].split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (k.quals.contains(QStringLiteral("inch")) && !grammarHasInch(k.grammar)) {
            return QStringLiteral("kinds.tsv: %1 has no inch sizes to match its qualifier \"inch\"").arg(k.key);
        }
        // Categories keep the order in which they first appear, without duplicates.
        if (!out.categories.contains(k.category)) {
            out.categories.append(k.category);
        }
        out.kinds.push_back(k);
    }

    rows.clear();
    if (!readTable(dataDir + QStringLiteral("/exclusive-qualifiers.tsv"), rows, error)) {
        return error;
    }
    for (const QStringList &r : rows) {
        if (r.size() != 2) {
            return QStringLiteral("exclusive-qualifiers.tsv: bad line %1").arg(r.join(QLatin1Char(' ')));
        }
        out.exclusivePairs.append({r[0], r[1]});
    }

    rows.clear();
    if (!readTable(dataDir + QStringLiteral("/languages.tsv"), rows, error)) {
        return error;
    }
    // A first column other than "L" counts as an M entry; the third column holds the language
    // code.
    for (const QStringList &r : rows) {
        if (r.size() != 3) {
            return QStringLiteral("languages.tsv: bad line");
        }
        (r[0] == QLatin1String("L") ? out.productLanguages : out.nodeLanguages).append(r[2]);
    }
    if (out.productLanguages.size() != 31 || out.nodeLanguages.size() != 26) {
        return QStringLiteral("languages.tsv: need 31 L and 26 M entries");
    }

    // A code can sit in both lists; removeDuplicates keeps the first occurrence, so each
    // vocabulary file is read once.
    QStringList codes = out.productLanguages + out.nodeLanguages;
    codes.removeDuplicates();
    for (const QString &code : codes) {
        const QString path = dataDir + QStringLiteral("/vocab/") + code + QStringLiteral(".tsv");
        // A language without a file simply has no vocab entry, and text() then answers in English.
        if (!QFile::exists(path)) {
            continue; // falls back to English word by word
        }
        rows.clear();
        if (!readTable(path, rows, error)) {
            return error;
        }
        // operator[] creates the table on demand; a key repeated within a file keeps its last
        // text.
        QHash<QString, QString> &words = out.vocab[code];
        for (const QStringList &r : rows) {
            if (r.size() != 2) {
                return QStringLiteral("%1: bad line %2").arg(path, r.join(QLatin1Char(' ')));
            }
            words.insert(r[0], r[1]);
        }
    }
    // English is required because every fallback ends there.
    if (!out.vocab.contains(QStringLiteral("en"))) {
        return QStringLiteral("vocab/en.tsv is missing");
    }
    // Each qualifier named in a pair needs a "qual." key in English, so a misspelt pair stops the
    // load.
    for (const auto &[a, b] : out.exclusivePairs) {
        for (const QString &q : {a, b}) {
            if (!out.vocab[QStringLiteral("en")].contains(QStringLiteral("qual.") + q)) {
                return QStringLiteral("exclusive-qualifiers.tsv: no qualifier %1 in vocab/en.tsv").arg(q);
            }
        }
    }
    // Group order is the order of the English table.
    {
        // en.tsv is read again because the QHash has lost the file order; a row "acc.x" adds group
        // "x".
        QList<QStringList> enRows;
        readTable(dataDir + QStringLiteral("/vocab/en.tsv"), enRows, error);
        for (const QStringList &r : enRows) {
            if (r[0].startsWith(QLatin1String("acc."))) {
                out.accGroupKeys.append(r[0].mid(4));
            }
        }
    }
    if (out.accGroupKeys.size() != 28) {
        return QStringLiteral("vocab/en.tsv: need 28 accessory groups, found %1").arg(out.accGroupKeys.size());
    }

    rows.clear();
    if (!readTable(dataDir + QStringLiteral("/packs/packs.tsv"), rows, error)) {
        return error;
    }
    for (const QStringList &r : rows) {
        if (r.size() != 10) {
            return QStringLiteral("packs.tsv: bad line %1").arg(r.value(0));
        }
        // The first column is dropped; columns 1 to 9 fill PackInfo in field order.
        out.packs.push_back({r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9]});
    }
    if (out.packs.size() != 67) {
        return QStringLiteral("packs.tsv: need 67 packs");
    }

    rows.clear();
    if (!readTable(dataDir + QStringLiteral("/packs/texts.en.tsv"), rows, error)) {
        return error;
    }
    for (const QStringList &r : rows) {
        // The index must equal 9 plus the rows read so far: the first row is 9, the next 10, and
        // 284 rows end at 292. An index that is not a number reads as 0 and fails.
        if (r.size() != 2 || r[0].toInt() != 9 + out.programTexts.size()) {
            return QStringLiteral("texts.en.tsv: indexes must run from 9 to 292 without gaps");
        }
        out.programTexts.append(r[1]);
    }
    if (out.programTexts.size() != 284) {
        return QStringLiteral("texts.en.tsv: need indexes 9 to 292");
    }

    // Every other language a pack names has its own table of indexes 9 to 291.
    for (const PackInfo &pack : out.packs) {
        // Each distinct language in a pack's texts column is loaded once; "en" uses programTexts.
        if (pack.texts == QLatin1String("en") || out.translatedTexts.contains(pack.texts)) {
            continue;
        }
        const QString name = QStringLiteral("texts.") + pack.texts + QStringLiteral(".tsv");
        rows.clear();
        if (!readTable(dataDir + QStringLiteral("/packs/") + name, rows, error)) {
            return error;
        }
        QStringList texts;
        for (const QStringList &r : rows) {
            // A translated table must also have no empty text, and it has 283 rows, one fewer than
            // English.
            if (r.size() != 2 || r[0].toInt() != 9 + texts.size() || r[1].isEmpty()) {
                return name + QStringLiteral(": indexes must run from 9 to 291, one text each");
            }
            texts.append(r[1]);
        }
        if (texts.size() != 283) {
            return name + QStringLiteral(": need indexes 9 to 291");
        }
        out.translatedTexts.insert(pack.texts, texts);
    }
    rows.clear();
    if (!readTable(dataDir + QStringLiteral("/packs/overrides.tsv"), rows, error)) {
        return error;
    }
    for (const QStringList &r : rows) {
        if (r.size() != 3) {
            return QStringLiteral("overrides.tsv: bad line");
        }
        // The first column chooses the inner table, created on demand, and the second the index
        // within it; a repeated pair keeps its last text.
        out.textOverrides[r[0].toInt()].insert(r[1].toInt(), r[2]);
    }
    return {};
}

} // namespace catgen
