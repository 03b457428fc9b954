#pragma once

#include <QString>

class QWidget;

namespace partscope {

// Opens a link as the program opens every link: web links in the browser of the setting
// Browser, anything else with the desktop's default handler. A missing browser is reported in a
// warning box over parent; false when nothing opened.
bool openLink(QWidget *parent, const QString &link, int browserSetting);

struct BrowserPaths;
struct InstalledBrowsers;
// The browsers of this computer, looked up once per run.
const BrowserPaths &installedBrowsers();
// The browser entries the link menus offer: Firefox and Chrome where installed, Edge always.
InstalledBrowsers menuBrowsers();

} // namespace partscope
