#include "link_opener.h"

#include <QFileInfo>

namespace partscope {

BrowserPaths BrowserPaths::find(const std::function<QString(const QString &)> &lookup)
{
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

LinkLaunch planLinkOpen(const QString &link, int browserSetting, const BrowserPaths &browsers, const QString &exeDir)
{
    LinkLaunch launch;
    if (link.trimmed().isEmpty()) {
        return launch;
    }
    const QString target = QString(link).replace(QStringLiteral("%exedir%"), exeDir);
    const bool web = target.startsWith(QLatin1String("http"), Qt::CaseInsensitive) ||
                     target.endsWith(QLatin1String("Export.html"), Qt::CaseInsensitive);
    launch.target = target;
    if (!web) {
        launch.kind = LinkLaunch::Kind::DefaultHandler;
        launch.workingFolder = QFileInfo(target).absolutePath();
        return launch;
    }
    QString program;
    QString error;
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
