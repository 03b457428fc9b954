#pragma once

#include "extensions/extension_cipher.h"
#include "extensions/extension_inputs.h"
#include "extensions/ini_file.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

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
};

// Reads every extension file; what is missing or unreadable leaves its feature off, and
// notices tell what the user must be told (expired files, unreadable information files).
ExtensionInputs loadExtensionFiles(const ExtensionSources &sources);

// The markers of a file's Settings section.
CipherMarkers cipherMarkers(const IniFile &file);

} // namespace partscope
