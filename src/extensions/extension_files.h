#pragma once

#include "extensions/extension_cipher.h"
#include "extensions/extension_inputs.h"
#include "extensions/ini_file.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

namespace partscope {

// Where the extension files are: the program's folder, or the folder that
// "AdditionalSettings.txt" in it names.
struct ExtensionFolder
{
    QString folder;      // with a trailing separator
    QString titleSuffix; // " " + Description, or " " + DescriptionLocalUsage when the named folder is missing
};
ExtensionFolder extensionFolder(const QString &programFolder);

// The folder's file names in directory order, sub-folders skipped.
QStringList listedFiles(const QString &folder);
// The first listed name that matches base + "*" + suffix, without regard to case (an unnumbered file).
QString firstMatching(const QStringList &names, const QString &base, const QString &suffix = QStringLiteral(".txt"));
// The numbered file k (1 to 9): the first name matching base + "*.txt" that begins with base and the
// digit k (case-sensitive); for k = 1 also base + ".txt" or base + "." + anything.
QString numberedFile(const QStringList &names, const QString &base, int k);

struct ExtensionSources
{
    QString programFolder;
    QString folder;                 // empty: the folder's rule above
    bool skipInformation = false;   // switch N
    std::array<bool, 9> skipFile{}; // switches 1 to 9
    std::array<bool, 9> groupChecked{true, true, true, true, true, true, true, true, true}; // CB9000 … CB9008
    CipherContext cipher;
    QDate today = QDate::currentDate();
    // Where a build embeds information files of its own ("ADDITIONALINFORMATION1" …); such a
    // file takes the place of file k of the folder.
    QString embeddedPrefix = QStringLiteral(":/extensions/");
};

// Reads every extension file; what is missing or unreadable leaves its feature off, and
// notices tell what the user must be told (expired files, unreadable information files).
ExtensionInputs loadExtensionFiles(const ExtensionSources &sources);

// A text file as written, for rewriting it in the same form: its encoding (mark or none) and line ends.
struct TextFileForm
{
    enum class Encoding
    {
        Utf8Bom,
        Utf16LeBom,
        Utf16BeBom,
        Ansi
    };
    Encoding encoding = Encoding::Ansi;
    QString lineEnd = QStringLiteral("\r\n");
    bool finalLineEnd = true;
};
// The lines of a file and its form; nullopt when it cannot be read.
std::optional<std::pair<QStringList, TextFileForm>> readTextFile(const QString &path);
// Writes lines in a form, replacing the file only once everything is written; an error text, or empty.
QString writeTextFile(const QString &path, const QStringList &lines, const TextFileForm &form);

// A staff command run on a file: enciphered in place, in its own encoding. An error text (the file
// is then unchanged), or empty.
QString encipherExtensionFile(const QString &path, EncipherCommand command, quint16 base,
                              const ExtensionCipher &cipher);

} // namespace partscope
