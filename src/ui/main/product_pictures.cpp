/*
 * Shows the shown product's photo and small symbol in the detail panel: each comes from the
 * session's picture archive, and one the archive lacks is requested from the web through a picture
 * cache in the session's cache folder. Web pictures arrive later through arrived, which keeps one
 * only while its URL is still among those the last show asked for; copy puts an archive picture on
 * the clipboard as image data.
 */
#include "product_pictures.h"

#include "catalogue/picture_cache.h"
#include "shell/session.h"
#include "shell/web_pictures.h"
#include "ui/main/detail_panel.h"
#include "ui/rich_clipboard.h"

#include <QMimeData>

namespace partscope {

namespace {

constexpr int kCacheDays = 14;

} // namespace

ProductPictures::ProductPictures(Session &session, DetailPanel &panel, QObject *parent)
    : QObject(parent), m_session(session), m_panel(panel),
      m_cache(std::make_unique<PictureCache>(session.pictureCacheFolder(), kCacheDays))
{
    m_web = new WebPictures(*m_cache, session.clientAgent(), session.workspace().installation().requestTimeoutSeconds(),
                            this);
    connect(m_web, &WebPictures::ready, this, &ProductPictures::arrived);
}

ProductPictures::~ProductPictures() = default;

QImage ProductPictures::archivePicture(PictureKind kind) const
{
    const std::optional<QByteArray> bytes = m_session.productPicture(kind);
    return bytes ? QImage::fromData(*bytes) : QImage();
}

void ProductPictures::copy(PictureKind kind) const
{
    if (const QImage picture = archivePicture(kind); !picture.isNull()) {
        auto *data = new QMimeData;
        data->setImageData(picture);
        setClipboard(data, true);
    }
}

void ProductPictures::show()
{
    m_photo = archivePicture(PictureKind::Photo);
    m_symbol = archivePicture(PictureKind::SmallSymbol);
    // A URL is set only for a picture the archive lacks, so an empty URL means no request and
    // matches no arrival.
    m_photoUrl = m_photo.isNull() ? QUrl(m_session.webPictureUrl(PictureKind::Photo)) : QUrl();
    m_symbolUrl = m_symbol.isNull() ? QUrl(m_session.webPictureUrl(PictureKind::SmallSymbol)) : QUrl();
    for (const QUrl &url : {m_photoUrl, m_symbolUrl}) {
        if (!url.isEmpty()) {
            m_web->request(url);
        }
    }
    // Shown at once, possibly with null images; arrived redraws when a web picture comes.
    m_panel.showPictures(m_photo, m_symbol, m_session.mainWindowSettings().maxPhotoWidth);
}

void ProductPictures::arrived(const QUrl &url, const QByteArray &jpeg)
{
    if (url != m_photoUrl && url != m_symbolUrl) {
        return; // another product is shown by now
    }
    (url == m_photoUrl ? m_photo : m_symbol) = QImage::fromData(jpeg);
    m_panel.showPictures(m_photo, m_symbol, m_session.mainWindowSettings().maxPhotoWidth);
}

} // namespace partscope
