#pragma once

#include <QString>

class QWidget;

namespace partscope {

class Session;
struct RichCopy;

// Where a rich copy goes: the clipboard only, or also a new document or mail draft.
enum class CopyDelivery
{
    Clipboard,
    Word,
    Outlook
};

// Puts the copy on the clipboard and, for Word or Outlook, hands it on with the subject.
void deliverRichCopy(QWidget *parent, const Session &session, const RichCopy &copy, CopyDelivery delivery,
                     const QString &subject = {});

// The copy of the selected products: the dialog of their columns (remembered for next time), then
// the table, or the complete information of a single product, where the dialog's button says.
void copySelectedProducts(QWidget *parent, Session &session);

} // namespace partscope
