#pragma once

#include <QString>

namespace partscope {

class MainWindow;
class Session;

// Pictures of the features for the documentation: the copy dialog for three selected products
// (copy-dialog.png), the CAD button's link menu (link-menu.png), 8100554 with its accessories
// under it (accessories.png), its operating instructions to choose from
// (operating-instructions.png) and the pictures beside the tree for its product group
// (tree-pictures.png), the parts-list window with three products (parts-list.png) and, with a
// gateway in the installation settings, the delivery-date button's answer (delivery-date.png),
// saved into folder. False when a picture could not be written.
bool saveCopyPictures(MainWindow &window, Session &session, const QString &folder);

} // namespace partscope
