#pragma once

#include "output/copy_formats.h"
#include "output/rich_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace partscope {

// The format that marks a copy the program made for itself: clipboard monitoring lets such a
// change pass. It lives in the clipboard's own data, so it goes when anyone else copies.
inline const QString kOwnCopyFormat = QStringLiteral("application/x-partscope-own-copy");

// The data of the program's last copy; the clipboard deletes it when another copy replaces it.
inline QPointer<QMimeData> &lastCopy()
{
    static QPointer<QMimeData> data;
    return data;
}

inline void setClipboard(QMimeData *data, bool own)
{
    if (own) {
        data->setData(kOwnCopyFormat, QByteArray("1"));
    }
    lastCopy() = data;
    QGuiApplication::clipboard()->setMimeData(data);
}

// Text on the clipboard; own: clipboard monitoring is not to act on it.
inline void copyTextToClipboard(const QString &text, bool own)
{
    auto *data = new QMimeData;
    data->setText(text);
    setClipboard(data, own);
}

// A rich copy on the clipboard: its HTML for mails and documents, its text for everything else.
// Windows programs read the HTML from the "HTML Format" data with its byte offsets.
inline void putOnClipboard(const RichCopy &copy)
{
    auto *data = new QMimeData;
#ifdef Q_OS_WIN
    data->setData(QStringLiteral("application/x-qt-windows-mime;value=\"HTML Format\""), cfHtml(copy.html.toUtf8()));
#else
    data->setHtml(copy.html);
#endif
    data->setText(copy.text);
    setClipboard(data, true);
}

// The clipboard holds what this program copied as its own: decided by ownership of the
// clipboard, so a copy that did not happen cannot swallow the user's next one.
inline bool clipboardHoldsOwnCopy()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard->mimeData();
    const bool owned = clipboard->ownsClipboard() || (data && data == lastCopy().data());
    return owned && data && data->hasFormat(kOwnCopyFormat);
}

} // namespace partscope
