/*
 * Writes a rich copy into a file in the user's cache folder and asks the desktop to open it: a
 * mail draft (.eml) for the mail target, an HTML document otherwise. handOffToOffice makes the
 * folder and picks a base name from the subject or the current time. It then builds the content,
 * writes it under a name not yet taken and opens it. Each of the three failure points shows one
 * warning through warnHandOffFailed and returns false.
 */
#include "office_handoff_opener.h"

#include "language/app_texts.h"
#include "output/office_handoff.h"
#include "output/rich_copy.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>

namespace partscope {

namespace {

enum class HandOffFailure
{
    Folder,   // detail: the folder
    Writing,  // detail: the file and the system's reason
    NoHandler // detail: the file kept
};

// The one place for the hand-off's error texts: the program's own first line, then what failed.
void warnHandOffFailed(QWidget *parent, int pack, HandOffFailure failure, const QString &path,
                       const QString &reason = {})
{
    // The path is shown with the platform's own separators.
    const QString where = QDir::toNativeSeparators(path);
    QString detail;
    switch (failure) {
    case HandOffFailure::Folder:
        detail = AppTexts::text(pack, AppText::HandOffFolderFailed).arg(where);
        break;
    case HandOffFailure::Writing:
        detail = AppTexts::text(pack, AppText::HandOffWriteFailed).arg(where, reason);
        break;
    case HandOffFailure::NoHandler:
        detail = AppTexts::text(pack, AppText::HandOffNoHandler).arg(where);
        break;
    }
    // The fixed first line is not translated; only the detail comes from the pack's texts.
    QMessageBox::warning(parent, QStringLiteral("Partscope"),
                         QStringLiteral("Could not start Outlook or Word Task\r\n") + detail);
}

// A name of its own per hand-off: an earlier file may still be open in the mail program.
bool writeNewFile(const QString &folder, const QString &baseName, const QString &suffix, const QByteArray &content,
                  QString &path, QString &reason)
{
    // NewOnly makes the open fail when the name already exists, so a taken name moves on to the
    // next: name.eml, then name-2.eml, up to name-100.eml.
    for (int n = 1; n <= 100; ++n) {
        path = folder + QLatin1Char('/') + baseName + (n == 1 ? QString() : QLatin1Char('-') + QString::number(n)) +
               suffix;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Only a name that exists is skipped; any other open failure ends the search with the
            // system's reason.
            if (file.exists()) {
                continue;
            }
            reason = file.errorString();
            return false;
        }
        // A short write or a failed flush removes the partial file, so no broken hand-off stays
        // behind under that name.
        if (file.write(content) != content.size() || !file.flush()) {
            reason = file.errorString();
            file.close();
            file.remove();
            return false;
        }
        return true;
    }
    // After 100 taken names, path still holds the last name tried, which the warning then shows.
    reason = QStringLiteral("too many earlier hand-offs with the same name");
    return false;
}

} // namespace

bool handOffToOffice(QWidget *parent, int pack, OfficeTarget target, const QString &subject, const RichCopy &copy)
{
    const bool mail = target == OfficeTarget::Outlook;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/handoff");
    if (!QDir().mkpath(folder)) {
        warnHandOffFailed(parent, pack, HandOffFailure::Folder, folder);
        return false;
    }
    QString baseName = handOffFileBaseName(subject);
    // A subject that gives no usable base name falls back to the program name and the current
    // local time, to the second.
    if (baseName.isEmpty()) {
        baseName =
            QStringLiteral("Partscope-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    }
    const QByteArray content =
        mail ? mailDraft(subject, copy.html, copy.text)
             : htmlDocument(subject.trimmed().isEmpty() ? QStringLiteral("Partscope") : subject.trimmed(), copy.html);

    QString path;
    QString reason;
    if (!writeNewFile(folder, baseName, mail ? QStringLiteral(".eml") : QStringLiteral(".html"), content, path,
                      reason)) {
        warnHandOffFailed(parent, pack, HandOffFailure::Writing, path, reason);
        return false;
    }
    // False here means nothing took the file; the written file stays in place, and the warning
    // names it.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        warnHandOffFailed(parent, pack, HandOffFailure::NoHandler, path);
        return false;
    }
    return true;
}

} // namespace partscope
