/*
 * Copies the selected products and sends the copy where the user chose. copySelectedProducts asks
 * the column dialog, stores its choices in the session, reads them back as table columns, and
 * builds either the table of all selected products or the complete information of a single one.
 * deliverRichCopy always puts the result on the clipboard first; for Word or Outlook it also hands
 * it to that program with a subject.
 */
#include "copy_delivery.h"

#include "output/product_table.h"
#include "shell/session.h"
#include "ui/dialogs/copy_table_dialog.h"
#include "ui/office_handoff_opener.h"
#include "ui/rich_clipboard.h"

namespace partscope {

void deliverRichCopy(QWidget *parent, const Session &session, const RichCopy &copy, CopyDelivery delivery,
                     const QString &subject)
{
    // The clipboard gets the copy in every case, so Word and Outlook add to it rather than replace
    // it.
    putOnClipboard(copy);
    if (delivery != CopyDelivery::Clipboard) {
        handOffToOffice(parent, session.language().pack,
                        delivery == CopyDelivery::Word ? OfficeTarget::Word : OfficeTarget::Outlook, subject, copy);
    }
}

void copySelectedProducts(QWidget *parent, Session &session)
{
    const int count = session.selectedProductCount();
    if (count < 1) {
        return;
    }
    CopyTableDialog dialog(session, count, parent);
    // Closing the dialog or pressing Cancel returns before anything is stored.
    if (dialog.exec() != QDialog::Accepted || dialog.choice() == CopyTableDialog::Choice::Cancel) {
        return;
    }
    // The single form forces type and description on: the user's own choice of them stays.
    std::array<bool, 25> chosen = dialog.columns();
    // The dialog showed type (index 0) and description (index 2) checked and locked; their stored
    // values are put back so that forced state is not saved.
    if (count == 1) {
        chosen[0] = session.exportSettings().multiSelect[0];
        chosen[2] = session.exportSettings().multiSelect[2];
    }
    session.setCopyTableChoices(chosen, dialog.lineNumbers(), dialog.star(), dialog.colourCodes());
    const CopyDelivery delivery = dialog.choice() == CopyTableDialog::Choice::Word      ? CopyDelivery::Word
                                  : dialog.choice() == CopyTableDialog::Choice::Outlook ? CopyDelivery::Outlook
                                                                                        : CopyDelivery::Clipboard;
    // Read back after storing, so the copy uses exactly the choices just saved.
    const ExportSettings &e = session.exportSettings();
    const ProductTableColumns columns =
        productTableColumns(e.multiSelect, e.withLineNumbersMulti, e.starMulti, e.colourCodesMulti);
    if (count == 1) {
        // When no complete information can be built, nothing is delivered, not even to the
        // clipboard.
        if (const std::optional<RichCopy> copy = session.completeInformationCopy(columns)) {
            deliverRichCopy(parent, session, *copy, delivery, session.handOffSubject({}));
        }
        return;
    }
    const RichCopy table = session.productTableCopy(columns);
    // The table goes without a product subject.
    deliverRichCopy(parent, session, table, delivery);
}

} // namespace partscope
