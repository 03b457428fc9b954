#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace partscope {

// The browsers found on this computer, looked up once per run: executables on the PATH (Windows
// reads their registered commands instead).
struct BrowserPaths
{
    QString firefox;
    QString chrome;
    QString edge;

    // lookup(name) gives the full path of an executable, or empty (QStandardPaths in the program).
    static BrowserPaths find(const std::function<QString(const QString &)> &lookup);
};

// How one link opens. Web links (and "…Export.html") go to the browser of the setting Browser:
// 0 the desktop's default, 1 Firefox, 2 Chrome, 3 and 4 Edge (it serves the Internet Explorer
// choice); the browser gets the address as its only argument. "mailto:" and existing documents
// open with the default handler, "%exedir%" filled in, in the file's folder. Anything else (a
// program, a script, a missing file, another scheme) is refused with a message.
struct LinkLaunch
{
    enum class Kind
    {
        Nothing, // an empty link
        DefaultHandler,
        Browser,
        Failed // the chosen browser is missing: error holds the message
    };
    Kind kind = Kind::Nothing;
    QString target;  // the link, or the local file
    QString program; // the browser's executable
    QString workingFolder;
    QString error;
};

// Where a link menu's entry sends its link: a rich copy with the product's header, a mail draft
// with it, one of the browsers, or the bare address on the clipboard.
enum class LinkTarget
{
    Copy,
    Outlook,
    Firefox,
    Chrome,
    Edge,
    Address
};

// The Browser setting that opens a link for a menu entry: its own browser (1 Firefox, 2 Chrome,
// 4 Edge), or the chosen one.
int browserSettingFor(LinkTarget target, int chosen);

LinkLaunch planLinkOpen(const QString &link, int browserSetting, const BrowserPaths &browsers, const QString &exeDir);

} // namespace partscope
