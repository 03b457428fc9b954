#pragma once

#include <QString>

class QWidget;

namespace partscope {

struct RichCopy;

enum class OfficeTarget
{
    Word,   // an HTML document for the word processor
    Outlook // an unsent mail for the mail program
};

// Hands a rich copy on as a file in the user's cache folder, opened by the desktop's default handler:
// a mail draft with subject for Outlook, an HTML document for Word. When the file cannot be
// written or nothing opens it, a warning over parent (in the language of pack) says so and the
// result is false.
bool handOffToOffice(QWidget *parent, int pack, OfficeTarget target, const QString &subject, const RichCopy &copy);

} // namespace partscope
