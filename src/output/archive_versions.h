#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace partscope {

// The archives a user downloads from the maker's file server and places beside the program.
enum class ArchiveKind
{
    Pictures,
    Datasheets,
    Catalogue,
    OperatingInstructions,
};

// The file server's folder of an archive kind (a page listing its files with their dates).
QString archiveFolderUrl(ArchiveKind kind, const QString &supportFileServer);

// The date a folder page gives for a file: the first line naming the file (lines end at line
// breaks and "<br>"), its first ten characters read as "M/D/YYYY"; invalid without one.
QDate onlineVersionDate(const QString &folderPage, const QString &fileName);

// The caption of an archive's version menu item: the check text, and the archive's date when it
// has one.
QString versionMenuCaption(const QString &checkText, const QDate &date, const QLocale &locale);

// The program's texts a version check shows (in the language of the window).
struct VersionCheckTexts
{
    QString latest;         // "You are already running the latest version"
    QString newForDownload; // "There is a new version available for download"
    QString newAvailable;   // "There is a new version available"
    QString yourDate;       // "Your version date"
    QString onlineDate;     // "Online version date"
    QString pleaseDownload; // "Please download"
    QString andCopyTo;      // "and copy to"
};

// What a version check knows: the archive, where it lies, and the answer of its folder page.
struct VersionCheckInput
{
    QString folderUrl;
    QString fileName;
    bool stripExtension = false; // the program folder holds the archive unpacked
    bool present = false;
    QDate localDate;
    QString programFolder; // ends with a separator
    QString analytics;     // the web-analytics parameter of the language ("?fwacid=…"), may be empty
    // The folder page as fetched; nullopt when it could not be fetched (then the status, 0 for no
    // answer at all).
    std::optional<QString> page;
    int status = 0;
};

struct VersionMessage
{
    enum class Icon
    {
        Information,
        Warning
    };
    QString caption;
    QString text;
    Icon icon = Icon::Information;
};

// What the user sees after a version check: messages in order, then, when there is something to
// download, the folder page in the browser and the program folder in the file manager.
struct VersionCheckOutcome
{
    QList<VersionMessage> messages;
    QString pageToOpen; // empty: nothing to open
    bool openProgramFolder = false;
};

VersionCheckOutcome versionCheckOutcome(const VersionCheckInput &in, const VersionCheckTexts &texts,
                                        const QLocale &locale);

} // namespace partscope
