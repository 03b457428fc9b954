#pragma once

#include <QObject>

class QWidget;

namespace partscope {

class DetailPanel;
class OperatingInstructionsWindow;
class ProductActions;
class SearchBar;
class Session;
enum class CopyDelivery;
enum class LinkTarget;
enum class ProductLink;

// Carries out what the panels ask of links and copies: opens pages and local documents in the
// chosen browser, puts rich copies on the clipboard and hands them to mail or documents. The
// panels' signals connect here; messages appear over the window.
class LinkSender final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkSender)

public:
    LinkSender(Session &session, QWidget *window);

    // The panels whose links, copies and documents go through here.
    void serve(ProductActions &actions, SearchBar &searchBar, DetailPanel &panel);
    // Any link, through the one gate of the link opener.
    void open(const QString &link);
    // A page of the shown product: the archives' documents first for datasheet and documentation;
    // for the user manual the documents of the operating-instructions archive to choose from.
    void openProductLink(ProductLink link);
    // An entry of a link action's menu.
    void sendLink(ProductLink link, LinkTarget target);
    // The web-search button, and an entry of its menu.
    void openWebSearch();
    void sendWebSearch(LinkTarget target);
    // The complete information of the shown product.
    void copyCompleteInformation(CopyDelivery delivery);

private:
    Session &m_session;
    QWidget *m_window;
    OperatingInstructionsWindow *m_instructions = nullptr;
};

} // namespace partscope
