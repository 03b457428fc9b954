#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

namespace partscope {

class PictureCache;

// Pictures of the maker's media server for products the picture archive lacks: the cache first,
// else an HTTP GET with the program's identification; only status 200 with a picture counts.
class WebPictures final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebPictures)

public:
    // A picture larger than this is no product picture: the transfer is cut off.
    static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;

    WebPictures(PictureCache &cache, QString clientAgent, int timeoutSeconds, QObject *parent = nullptr);

    // Answered by ready(), also for a cached picture (then from the event loop).
    void request(const QUrl &url);

Q_SIGNALS:
    // The JPEG bytes of the picture at url; empty when there is none.
    void ready(const QUrl &url, const QByteArray &jpeg);

private:
    PictureCache &m_cache;
    QString m_clientAgent;
    int m_timeoutMs;
    QNetworkAccessManager m_network;
};

} // namespace partscope
