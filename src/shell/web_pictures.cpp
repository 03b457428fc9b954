/*
 * Fetches product pictures by URL and answers each request with one ready() signal carrying JPEG
 * bytes or nothing. A request for an unusable URL, or for one already in the PictureCache, is
 * answered on the next event-loop turn, so ready() never fires inside request(). Otherwise a
 * capped HTTP GET runs. Its finished handler decodes the body, keeps it or re-encodes it as JPEG,
 * stores the result in the cache and emits.
 */
#include "web_pictures.h"

#include "catalogue/picture_cache.h"
#include "shell/http_get.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace partscope {

WebPictures::WebPictures(PictureCache &cache, QString clientAgent, int timeoutSeconds, QObject *parent)
    : QObject(parent), m_cache(cache), m_clientAgent(std::move(clientAgent)), m_timeoutMs(timeoutSeconds * 1000)
{
}

void WebPictures::request(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // Names under the reserved top-level domains never resolve (the installation's stand-in hosts
    // use them): no request.
    const QString host = url.host().toLower();
    const bool reserved = host.endsWith(QLatin1String(".example")) || host.endsWith(QLatin1String(".invalid")) ||
                          host.endsWith(QLatin1String(".test"));
    if (!url.isValid() || reserved || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // The zero timer delivers the empty answer after request() returns, the same way as a
        // network answer.
        QTimer::singleShot(0, this, [this, url] { Q_EMIT ready(url, {}); });
        return;
    }
    if (const std::optional<QByteArray> cached = m_cache.get(url.toString())) {
        QTimer::singleShot(0, this, [this, url, jpeg = *cached] { Q_EMIT ready(url, jpeg); });
        return;
    }
    QNetworkReply *reply = cappedGet(m_network, url, m_clientAgent, m_timeoutMs, kMaxBytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        reply->deleteLater();
        // Only status 200 counts; a redirect or an error page gives empty bytes and is not cached,
        // so a later request tries again.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QByteArray jpeg;
        if (reply->error() == QNetworkReply::NoError && status == 200) {
            const QByteArray body = reply->readAll();
            const QImage picture = QImage::fromData(body);
            // A body that does not decode as an image is neither kept nor cached.
            if (!picture.isNull()) {
                // Kept as JPEG whatever the server sent.
                if (body.startsWith("\xFF\xD8")) {
                    jpeg = body;
                } else {
                    QBuffer buffer(&jpeg);
                    buffer.open(QIODevice::WriteOnly);
                    picture.save(&buffer, "JPEG");
                }
                m_cache.put(url.toString(), jpeg);
            }
        }
        Q_EMIT ready(url, jpeg);
    });
}

} // namespace partscope
