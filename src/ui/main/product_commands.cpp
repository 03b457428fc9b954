/*
 * Runs product commands from keys and clipboard monitoring through the session, the link sender
 * and the picture helper. run dispatches a ProductAction: search, delivery date and parts-list
 * additions go to the session, link kinds go to openProductLink. copy dispatches a CopyBack format
 * to a text copy, a picture copy, a complete-information copy or a product-table line. The class
 * holds only references, so all four collaborators must outlive it.
 */
#include "product_commands.h"

#include "output/copy_formats.h"
#include "shell/session.h"
#include "ui/copy_delivery.h"
#include "ui/main/link_sender.h"
#include "ui/main/product_pictures.h"
#include "ui/rich_clipboard.h"

namespace partscope {

ProductCommands::ProductCommands(Session &session, QWidget &window, LinkSender &links, ProductPictures &pictures)
    : m_session(session), m_window(window), m_links(links), m_pictures(pictures)
{
}

// Two actions report false; run still accepts them and returns without effect.
bool ProductCommands::available(ProductAction action)
{
    // The local CAD manager and the circuit-drawing tool are not part of the program yet.
    return action != ProductAction::LocalCad && action != ProductAction::CircuitTool;
}

void ProductCommands::run(ProductAction action, const SearchFields &typed)
{
    // Each case returns, so nothing runs after the switch.
    switch (action) {
    case ProductAction::DeliveryDate:
        m_session.requestDeliveryDate();
        return;
    case ProductAction::Search:
        // typed is empty fields when the caller passes none.
        m_session.searchFromInput(typed);
        return;
    case ProductAction::Documentation:
        m_links.openProductLink(ProductLink::Documentation);
        return;
    case ProductAction::Cad:
        m_links.openProductLink(ProductLink::Cad);
        return;
    case ProductAction::Accessories:
        m_links.openProductLink(ProductLink::Accessories);
        return;
    case ProductAction::Datasheet:
        m_links.openProductLink(ProductLink::Datasheet);
        return;
    case ProductAction::OnlineBasket:
        m_links.openProductLink(ProductLink::Basket);
        return;
    case ProductAction::SpareParts:
        m_links.openProductLink(ProductLink::SpareParts);
        return;
    case ProductAction::UserManual:
        m_links.openProductLink(ProductLink::UserManual);
        return;
    case ProductAction::AddToPartsList:
        // Adds to the currently active list, as the bar's add button does.
        m_session.addSelectionToPartsList(m_session.activePartsList());
        return;
    case ProductAction::LocalCad:
    case ProductAction::CircuitTool:
    // run does nothing for these; a CopyBack format goes through copy() instead.
    case ProductAction::CopyBack:
        return;
    }
}

void ProductCommands::copy(CopyBack format)
{
    const auto text = [this](TextCopy kind) {
        // With no copy source the text copy is skipped without any message.
        if (const std::optional<CopySource> source = m_session.copySource()) {
            const TextCopyResult copied = copyText(kind, *source);
            copyTextToClipboard(copied.text, copied.own);
        }
    };
    const auto tableLine = [this](CopyDelivery delivery) {
        // The table line uses the multi-select export options for its columns, line numbers, star
        // and colour codes.
        const ExportSettings &e = m_session.exportSettings();
        const RichCopy table = m_session.productTableCopy(
            productTableColumns(e.multiSelect, e.withLineNumbersMulti, e.starMulti, e.colourCodesMulti));
        // The window is passed along as the widget for the rich copy's delivery.
        deliverRichCopy(&m_window, m_session, table, delivery, m_session.handOffSubject({}));
    };
    switch (format) {
    // None leaves the clipboard untouched.
    case CopyBack::None:
        return;
    case CopyBack::PartNo:
        // Returning the lambda's call is allowed because both the lambda and copy() return void.
        return text(TextCopy::PartNo);
    case CopyBack::PartNoType:
        return text(TextCopy::PartNoType);
    case CopyBack::PartNoTypeDesignation:
        return text(TextCopy::PartNoTypeDesignation);
    case CopyBack::PartNoTypeDesignationPu:
        return text(TextCopy::PartNoTypeDesignationPackingUnit);
    case CopyBack::Type:
        return text(TextCopy::Type);
    case CopyBack::TypePartNo:
        return text(TextCopy::TypePartNo);
    case CopyBack::TypePartNoDesignation:
        return text(TextCopy::TypePartNoDesignation);
    case CopyBack::Designation:
        return text(TextCopy::Designation);
    case CopyBack::LineDrawing:
    case CopyBack::Photo:
        m_pictures.copy(PictureKind::Photo);
        return;
    case CopyBack::Symbol:
        m_pictures.copy(PictureKind::Symbol);
        return;
    case CopyBack::Complete:
        m_links.copyCompleteInformation(CopyDelivery::Clipboard);
        return;
    case CopyBack::WordComplete:
        m_links.copyCompleteInformation(CopyDelivery::Word);
        return;
    case CopyBack::OutlookComplete:
        m_links.copyCompleteInformation(CopyDelivery::Outlook);
        return;
    case CopyBack::CompleteTableLine:
        return tableLine(CopyDelivery::Clipboard);
    case CopyBack::OutlookTableLine:
        return tableLine(CopyDelivery::Outlook);
    }
}

} // namespace partscope
