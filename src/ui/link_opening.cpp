/*
 * Carries out link opening for the desktop: browsers are found on the path once per run, the menus
 * learn which to offer, and openLink turns the plan from planLinkOpen into a warning, a browser
 * process or the default handler.
 */
#include "link_opening.h"

#include "output/link_opener.h"
#include "presentation/detail_view.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace partscope {

const BrowserPaths &installedBrowsers()
{
    // Looked up once per run, as installing a browser while the program runs is rare.
    static const BrowserPaths browsers =
        BrowserPaths::find([](const QString &name) { return QStandardPaths::findExecutable(name); });
    return browsers;
}

InstalledBrowsers menuBrowsers()
{
    const BrowserPaths &browsers = installedBrowsers();
    InstalledBrowsers offered;
    offered.firefox = !browsers.firefox.isEmpty();
    offered.chrome = !browsers.chrome.isEmpty();
    offered.edge = true;
    return offered;
}

bool openLink(QWidget *parent, const QString &link, int browserSetting)
{
    const BrowserPaths &browsers = installedBrowsers();
    const LinkLaunch launch =
        planLinkOpen(link, browserSetting, browsers,
                     QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')));
    switch (launch.kind) {
    case LinkLaunch::Kind::Nothing:
        return false;
    case LinkLaunch::Kind::Failed:
        QMessageBox::warning(parent, QStringLiteral("Error"), launch.error);
        return false;
    case LinkLaunch::Kind::Browser:
        return QProcess::startDetached(launch.program, {launch.target});
    case LinkLaunch::Kind::DefaultHandler: {
        const QUrl url(launch.target);
        // A scheme of one letter or none is treated as a file path: QUrl reads a Windows drive
        // letter as a scheme, so C:\docs\a.pdf has scheme "c" and goes through fromLocalFile.
        return QDesktopServices::openUrl(url.scheme().size() > 1 ? url : QUrl::fromLocalFile(launch.target));
    }
    }
    // Reached only if kind holds a value outside the listed cases.
    return false;
}

} // namespace partscope
