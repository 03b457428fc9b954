/*
 * Turns the two text lists of the operating-instructions archive into the raw id lines, kept
 * unchanged, and a hash of document rows by id. documentsOf answers which documents a part number
 * has by scanning those lines. The other functions are linear searches over fixed tables: a kind
 * code with a language gives a display name, and the chooser's language names map to codes and
 * back. Nothing changes after construction, so the calls need no particular order.
 */
#include "operating_instructions.h"

#include "document_archive.h"

#include <QStringList>

namespace partscope {

InstructionIndex::InstructionIndex(const QByteArray &documentIds, const QByteArray &files)
    : m_idLines(archiveTextLines(documentIds))
{
    const QStringList rows = archiveTextLines(files);
    // Row 0 is skipped whatever it holds; the loop always starts at 1.
    for (qsizetype i = 1; i < rows.size(); ++i) { // the first line is the header
        const QStringList f = rows.at(i).split(QLatin1Char(';'));
        // A row needs all six fields and a non-blank id; fields after the sixth are ignored.
        if (f.size() < 6 || f.at(0).trimmed().isEmpty()) {
            continue;
        }
        const QString id = f.at(0).trimmed();
        // With duplicate ids the first row wins and later rows with that id are dropped.
        if (!m_documents.contains(id)) {
            m_documents.insert(id, {id, f.at(1).trimmed(), f.at(2).trimmed(), f.at(3).trimmed(), f.at(4).trimmed(),
                                    f.at(5).trimmed()});
        }
    }
}

QList<InstructionDocument> InstructionIndex::documentsOf(const QString &partNo) const
{
    QList<InstructionDocument> result;
    // An empty part number would make the prefix a bare ";" and match lines with an empty part
    // number, so it returns no documents at once.
    if (partNo.isEmpty()) {
        return result;
    }
    // The ";" in the prefix keeps "4711" from matching a line for "47110".
    const QString prefix = partNo + QLatin1Char(';');
    for (const QString &line : m_idLines) {
        if (!line.startsWith(prefix)) {
            continue;
        }
        // Example: "4711;A, B,A,X" with rows for A and B gives A, B: ids are trimmed, X has no row
        // and the second A is a repeat.
        for (const QString &id : line.mid(prefix.size()).split(QLatin1Char(','))) {
            const auto found = m_documents.constFind(id.trimmed());
            if (found != m_documents.cend() && !result.contains(*found)) {
                result.append(*found);
            }
        }
        // Only the first matching line is read; later lines for the same part number are ignored.
        break;
    }
    return result;
}

namespace {

struct KindName
{
    const char *kind;
    const char *language;
    const char *name;
};

// Names of the document kinds in the languages the maker writes them in.
constexpr KindName kKindNames[] = {
    {"87", "de", "Ergänzungsdokument"},
    {"87", "en", "Addendum document"},
    {"87", "es", "Documento complementario"},
    {"87", "fr", "Document complémentaire"},
    {"87", "it", "Documento integrativo"},
    {"87", "ko", "추가 문서"},
    {"87", "pt", "Documento complementar"},
    {"87", "ru", "Дополнительный документ"},
    {"87", "tr", "Ek doküman"},
    {"87", "zh-CN", "补充文件"},
    {"88", "de", "Bedienungsanleitung"},
    {"88", "en", "Operating instructions"},
    {"88", "es", "Instrucciones de utilización"},
    {"88", "fr", "Notice d'utilisation"},
    {"88", "it", "Istruzioni per l'uso"},
    {"88", "ko", "사용 설명서"},
    {"88", "pt", "Instruções de operação"},
    {"88", "ru", "Руководство по эксплуатации"},
    {"88", "tr", "Kullanım kılavuzu"},
    {"88", "zh-CN", "操作说明书"},
    {"89", "de", "Kurzanleitung"},
    {"89", "en", "Brief instruction"},
    {"89", "es", "Instrucciones breves"},
    {"89", "fr", "Notice abrégée"},
    {"89", "it", "Istruzioni brevi"},
    {"89", "ko", "간단 설명서"},
    {"89", "ru", "Краткое руководство"},
    {"89", "zh-CN", "简要说明"},
    {"91", "de", "Montageanleitung"},
    {"91", "en", "Assembly instructions"},
    {"91", "es", "Instrucciones de montaje"},
    {"91", "fr", "Notice de montage"},
    {"91", "it", "Istruzioni di montaggio"},
    {"91", "pl", "Instrukcja montażu"},
    {"91", "pt", "Instruções de montagem"},
    {"91", "ru", "Инструкция по монтажу"},
    {"91", "sv", "Monteringsanvisning"},
    {"91", "tr", "Montaj talimatı"},
    {"91", "zh-CN", "安装说明"},
    {"93", "de", "Handbuch"},
    {"93", "en", "Manual"},
    {"93", "es", "Manual"},
    {"93", "fr", "Manuel"},
    {"93", "it", "Manuale"},
    {"93", "ko", "매뉴얼"},
    {"93", "pt", "Manual"},
    {"93", "ru", "Руководство"},
    {"93", "zh-CN", "手册"},
    {"99", "de", "Online-Hilfe"},
    {"99", "en", "Online help"},
    {"99", "es", "Ayuda en línea"},
    {"99", "fr", "Aide en ligne"},
    {"99", "it", "Guida online"},
    {"99", "ko", "온라인 도움말"},
    {"99", "ru", "Онлайн-справка"},
    {"99", "zh-CN", "在线帮助"},
};

constexpr std::pair<const char *, const char *> kLanguageNames[] = {
    {"de", "Deutsch"},  {"en", "English"},   {"es", "Español"}, {"fr", "Français"},
    {"it", "Italiano"}, {"ko", "한국어"},    {"ru", "Русский"}, {"zh-CN", "中文 (简体)"},
    {"sv", "Svenska"},  {"pt", "Português"}, {"tr", "Türkçe"},
};

} // namespace

QString documentKindName(const QString &kind, const QString &language)
{
    // The kind is trimmed but the language must match exactly, case included; "89" in "pl" has no
    // row and comes back as "89".
    const QString trimmed = kind.trimmed();
    for (const KindName &row : kKindNames) {
        if (trimmed == QLatin1String(row.kind) && language == QLatin1String(row.language)) {
            return QString::fromUtf8(row.name);
        }
    }
    return trimmed;
}

QString instructionLanguageName(const QString &code)
{
    // Codes are compared exactly; "pl" has kind names but is not listed here, so it reads
    // "English".
    for (const auto &[c, name] : kLanguageNames) {
        if (code == QLatin1String(c)) {
            return QString::fromUtf8(name);
        }
    }
    return QStringLiteral("English");
}

QString instructionLanguageCode(const QString &name)
{
    // Works only for listed names: "English" gives "en", but the "English" returned for an unknown
    // code does not lead back to that code.
    for (const auto &[code, n] : kLanguageNames) {
        if (name == QString::fromUtf8(n)) {
            return QString::fromLatin1(code);
        }
    }
    return {};
}

} // namespace partscope
