#pragma once

#include "output/rich_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace partscope {

// A rich copy on the clipboard: its HTML for mails and documents, its text for everything else.
inline void putOnClipboard(const RichCopy &copy)
{
    auto *data = new QMimeData;
    data->setHtml(copy.html);
    data->setText(copy.text);
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace partscope
