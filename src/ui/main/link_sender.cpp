/*
 * Carries out the panels' link and copy requests. serve() connects the product actions, search
 * bar, detail panel and the session's document signal to these slots, and gives the product
 * actions a callback for link addresses. Plain links all go through open(), which uses the browser
 * from the main window settings. sendLink and sendWebSearch instead choose the delivery per
 * target. The operating-instructions window is created on first need and then reused.
 */
#include "link_sender.h"

#include "shell/session.h"
#include "ui/copy_delivery.h"
#include "ui/dialogs/operating_instructions_window.h"
#include "ui/link_opening.h"
#include "ui/main/detail_panel.h"
#include "ui/main/product_actions.h"
#include "ui/main/search_bar.h"
#include "ui/rich_clipboard.h"

#include <QMessageBox>
#include <QWidget>

namespace partscope {

// Parenting to the window deletes this object together with it; m_window also serves as parent for
// messages and dialogs.
LinkSender::LinkSender(Session &session, QWidget *window) : QObject(window), m_session(session), m_window(window) {}

void LinkSender::serve(ProductActions &actions, SearchBar &searchBar, DetailPanel &panel)
{
    // Product actions get link addresses through this callback and need no session of their own.
    actions.setLinkSource([this](ProductLink link) { return m_session.productLink(link); });
    connect(&actions, &ProductActions::copyRequested, this, &LinkSender::copyCompleteInformation);
    connect(&actions, &ProductActions::linkRequested, this, &LinkSender::openProductLink);
    connect(&actions, &ProductActions::linkTargetChosen, this, &LinkSender::sendLink);
    connect(&searchBar, &SearchBar::webSearchRequested, this, &LinkSender::openWebSearch);
    connect(&searchBar, &SearchBar::webSearchTargetChosen, this, &LinkSender::sendWebSearch);
    connect(&panel, &DetailPanel::linkActivated, this, &LinkSender::open);
    connect(&panel, &DetailPanel::onlineSearchRequested, this, &LinkSender::openWebSearch);
    // Documents the services made open as local files do.
    connect(&m_session, &Session::documentReady, this, &LinkSender::open);
}

void LinkSender::open(const QString &link)
{
    openLink(m_window, link, m_session.mainWindowSettings().browser);
}

void LinkSender::openProductLink(ProductLink link)
{
    // The session decides how to open. Instruction documents take precedence and end the method.
    // Otherwise the local files open first, then the notice, then the online link.
    const Session::DocumentOpening opening = m_session.documentOpening(link);
    if (!opening.instructions.isEmpty()) {
        // Created once, parented to the window, and reused for later requests.
        if (!m_instructions) {
            m_instructions = new OperatingInstructionsWindow(
                m_session, [this](const QString &target) { open(target); }, m_window);
        }
        m_instructions->showDocuments(opening.instructions);
        return;
    }
    for (const QString &file : opening.files) {
        open(file);
    }
    // The notice is modal, so the online link opens only after it is dismissed.
    if (opening.notInArchive) {
        QMessageBox::information(m_window, QStringLiteral("No PDF"),
                                 QStringLiteral("No local PDF found. Lets try online"));
    }
    if (!opening.link.isEmpty()) {
        open(opening.link);
    }
}

void LinkSender::sendLink(ProductLink link, LinkTarget target)
{
    switch (target) {
    // Copy and Outlook share the rich-snippet path and differ only in delivery. When the session
    // returns no snippet, nothing happens.
    case LinkTarget::Copy:
    case LinkTarget::Outlook:
        if (const std::optional<RichCopy> snippet = m_session.linkSnippet(link)) {
            deliverRichCopy(m_window, m_session, *snippet,
                            target == LinkTarget::Outlook ? CopyDelivery::Outlook : CopyDelivery::Clipboard,
                            m_session.handOffSubject(m_session.linkTitle(link)));
        }
        break;
    case LinkTarget::Address:
        copyTextToClipboard(m_session.productLink(link), true);
        break;
    case LinkTarget::Firefox:
    // The named browser targets open the address with a browser setting derived from the target
    // and the configured browser.
    case LinkTarget::Chrome:
    case LinkTarget::Edge:
        openLink(m_window, m_session.productLink(link),
                 browserSettingFor(target, m_session.mainWindowSettings().browser));
        break;
    }
}

void LinkSender::openWebSearch()
{
    open(m_session.webSearchLink());
}

void LinkSender::sendWebSearch(LinkTarget target)
{
    // Unlike sendLink, every target other than Copy and Outlook, including Address, opens the
    // search address.
    if (target == LinkTarget::Copy || target == LinkTarget::Outlook) {
        if (const std::optional<RichCopy> snippet = m_session.webSearchSnippet()) {
            deliverRichCopy(m_window, m_session, *snippet,
                            target == LinkTarget::Outlook ? CopyDelivery::Outlook : CopyDelivery::Clipboard,
                            m_session.handOffSubject({}));
        }
        return;
    }
    openLink(m_window, m_session.webSearchLink(), browserSettingFor(target, m_session.mainWindowSettings().browser));
}

void LinkSender::copyCompleteInformation(CopyDelivery delivery)
{
    // Nothing is delivered when the session returns no copy.
    if (const std::optional<RichCopy> copy = m_session.completeInformationCopy()) {
        deliverRichCopy(m_window, m_session, *copy, delivery, m_session.handOffSubject({}));
    }
}

} // namespace partscope
