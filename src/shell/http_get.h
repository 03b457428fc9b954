#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace partscope {

// A GET with the program's identification that gives up on a stalled transfer and cuts off an
// answer larger than the caller can use.
inline QNetworkReply *cappedGet(QNetworkAccessManager &network, const QUrl &url, const QString &clientAgent,
                                int timeoutMs, qint64 maxBytes)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, clientAgent);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = network.get(request);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64) {
        if (received > maxBytes) {
            reply->abort();
        }
    });
    return reply;
}

} // namespace partscope
