#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace partscope {

// A document of the operating-instructions archive: its id, its entry in the archive, its
// language ("de", "zh-CN" …), two descriptions and its kind (88 operating instructions, 91
// assembly instructions …).
struct InstructionDocument
{
    QString id;
    QString entry;
    QString language;
    QString description1;
    QString description2;
    QString kind;

    bool operator==(const InstructionDocument &) const = default;
};

// The two lists of the operating-instructions archive: which documents a part number has
// ("OPINSTRDOCIDS.TXT": part number ";" ids separated by ",") and what each document is
// ("OPINSTRFILES.TXT": a header, then id;entry;language;description;description;kind).
class InstructionIndex final
{
public:
    InstructionIndex() = default;
    InstructionIndex(const QByteArray &documentIds, const QByteArray &files);

    // The documents of a part number in the order its line names them; ids without a row are
    // left out. The first line that begins with the part number and ";" counts.
    QList<InstructionDocument> documentsOf(const QString &partNo) const;
    bool isEmpty() const { return m_documents.isEmpty(); }

private:
    QList<QString> m_idLines;
    QHash<QString, InstructionDocument> m_documents;
};

// The name of a document kind in a language ("Montageanleitung" for 91 in "de"); the kind itself
// when no name is known for that kind and language.
QString documentKindName(const QString &kind, const QString &language);

// The chooser's language names: "Deutsch" for "de" …; any other code reads "English".
QString instructionLanguageName(const QString &code);
// The code of a chooser language name; empty for a name not in the list.
QString instructionLanguageCode(const QString &name);

} // namespace partscope
