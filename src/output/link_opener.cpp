/*
 * Finds the installed browsers and decides how a clicked link opens, without starting anything
 * itself. planLinkOpen trims the link, fills in %exedir% and sorts it into mail, local document,
 * web page or refused; only web pages and the export page reach the Browser setting.
 * browserSettingFor maps a menu entry to a Browser setting, and BrowserPaths::find supplies the
 * executables that the setting chooses from.
 */
#include "link_opener.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace partscope {

BrowserPaths BrowserPaths::find(const std::function<QString(const QString &)> &lookup)
{
    // Returns the first name whose lookup is non-empty, so the list order sets the preference. If
    // none is found, the field stays empty.
    auto first = [&lookup](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (const QString path = lookup(QString::fromLatin1(name)); !path.isEmpty()) {
                return path;
            }
        }
        return QString();
    };
    BrowserPaths b;
    b.firefox = first({"firefox", "firefox-esr"});
    b.chrome = first({"google-chrome", "google-chrome-stable", "chrome", "chromium", "chromium-browser"});
    b.edge = first({"microsoft-edge", "microsoft-edge-stable", "msedge"});
    return b;
}

namespace {

// Files a click must never start: programs and scripts, whatever their execute bit says.
bool isProgramFile(const QFileInfo &file)
{
    static const QStringList programs{
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("ps1"), QStringLiteral("vbs"), QStringLiteral("vbe"), QStringLiteral("js"),
        QStringLiteral("jse"), QStringLiteral("wsf"), QStringLiteral("msi"), QStringLiteral("scr"),
        QStringLiteral("hta"), QStringLiteral("lnk"), QStringLiteral("url"), QStringLiteral("pif"),
        QStringLiteral("cpl"), QStringLiteral("jar"), QStringLiteral("sh"),  QStringLiteral("desktop")};
    // Either the execute bit or a listed suffix, compared in lower case, makes the file count as a
    // program.
    return file.isExecutable() || programs.contains(file.suffix().toLower());
}

} // namespace

int browserSettingFor(LinkTarget target, int chosen)
{
    switch (target) {
    case LinkTarget::Firefox:
        return 1;
    case LinkTarget::Chrome:
        return 2;
    case LinkTarget::Edge:
        return 4;
    case LinkTarget::Copy:
    case LinkTarget::Outlook:
    case LinkTarget::Address:
        break;
    }
    // Copy, Outlook and Address keep the caller's chosen setting.
    return chosen;
}

LinkLaunch planLinkOpen(const QString &link, int browserSetting, const BrowserPaths &browsers, const QString &exeDir)
{
    LinkLaunch launch;
    // A blank link gives kind Nothing with an empty target.
    if (link.trimmed().isEmpty()) {
        return launch;
    }
    const QString target = QString(link).trimmed().replace(QStringLiteral("%exedir%"), exeDir);
    launch.target = target;
    // Links come from the catalogue and from the customer's extension files: web pages, mail
    // addresses and existing documents open; programs, scripts and other schemes do not.
    const QUrl url(target);
    const QString scheme = url.scheme().toLower();
    // An http or https link that QUrl finds invalid is not treated as a web page. In the branch
    // below its scheme gives no path, so it is refused.
    const bool webPage = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && url.isValid();
    // A mailto link goes to the default handler whatever the Browser setting is.
    if (scheme == QLatin1String("mailto")) {
        launch.kind = LinkLaunch::Kind::DefaultHandler;
        return launch;
    }
    if (!webPage) {
        // A path, a file: URL or a Windows path ("C:\…" parses with a one-letter scheme).
        QString path;
        if (scheme == QLatin1String("file")) {
            path = url.toLocalFile();
        } else if (scheme.size() <= 1) {
            path = target;
        }
        const QFileInfo file(path);
        if (path.isEmpty() || !file.isFile() || isProgramFile(file)) {
            launch.kind = LinkLaunch::Kind::Failed;
            launch.error = QStringLiteral("Not opened: %1\nOnly web pages, mail addresses and existing documents are "
                                          "opened from links.")
                               .arg(target);
            return launch;
        }
        // From here target is the absolute file path, so the export page reaches the browser as
        // that path, not as the link text.
        launch.target = file.absoluteFilePath();
        launch.workingFolder = file.absolutePath();
        // The parts-list export page shows in the chosen browser like a web page.
        if (!target.endsWith(QLatin1String("Export.html"), Qt::CaseInsensitive)) {
            launch.kind = LinkLaunch::Kind::DefaultHandler;
            return launch;
        }
    }
    QString program;
    QString error;
    // Settings outside 1 to 4, including 0, use the default handler.
    switch (browserSetting) {
    case 1:
        program = browsers.firefox;
        error = QStringLiteral("Couldn't start Firefox - please change Browser.");
        break;
    case 2:
        program = browsers.chrome;
        error = QStringLiteral("Couldn't start Chrome - please change Browser.");
        break;
    case 3:
    case 4:
        program = browsers.edge;
        error = QStringLiteral("Couldn't start Edge - please change Browser.");
        break;
    default:
        launch.kind = LinkLaunch::Kind::DefaultHandler;
        return launch;
    }
    // Failed is used both for a refused file above and for a setting whose browser was not found.
    if (program.isEmpty()) {
        launch.kind = LinkLaunch::Kind::Failed;
        launch.error = error;
        return launch;
    }
    launch.kind = LinkLaunch::Kind::Browser;
    launch.program = program;
    return launch;
}

} // namespace partscope
