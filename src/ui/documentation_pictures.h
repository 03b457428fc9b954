#pragma once

#include <QString>

namespace partscope {

class MainWindow;
class Session;

// Pictures of the copy features for the documentation: the copy dialog for three selected products
// (copy-dialog.png), the CAD button's link menu (link-menu.png) and 8100554 with its accessories
// under it (accessories.png), saved into folder. False when a picture could not be written.
bool saveCopyPictures(MainWindow &window, Session &session, const QString &folder);

} // namespace partscope
