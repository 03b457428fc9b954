#pragma once

#include "presentation/product_action_menus.h"
#include "search/search_fields.h"

class QWidget;

namespace partscope {

class LinkSender;
class ProductPictures;
class Session;

// The commands the clipboard monitoring, the Enter key and the function keys run for the shown
// product: the same the window's buttons and menus run. Commands of features the program does not
// have yet report that they are unavailable and do nothing.
class ProductCommands final
{
public:
    ProductCommands(Session &session, QWidget &window, LinkSender &links, ProductPictures &pictures);

    static bool available(ProductAction action);
    void run(ProductAction action, const SearchFields &typed = {});
    void copy(CopyBack format);

private:
    Session &m_session;
    QWidget &m_window;
    LinkSender &m_links;
    ProductPictures &m_pictures;
};

} // namespace partscope
