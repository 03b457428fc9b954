/*
 * Sends one request at a time to the gateway and turns Qt's network reply into a ServiceReply.
 * send() checks that the joined address stays on the base's host, adds the headers and the API
 * key, and bounds the call by a deadline for the whole answer and by a size limit. Its finished
 * handler clears m_busy, maps the reply's state onto one transportError text or none, and then
 * calls done. sendAndWait() runs send() inside a local event loop for callers that need the answer
 * in line.
 */
#include "service_client.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace partscope {

ServiceRequest jsonRequest(const QString &path, const QByteArray &body, const QString &userAgent)
{
    ServiceRequest request;
    request.path = path;
    request.headers = {{"Content-type", "application/json"}};
    if (!userAgent.trimmed().isEmpty()) {
        request.headers.append({"User-Agent", userAgent.toUtf8()});
    }
    request.body = body;
    return request;
}

// Seconds below 1 are raised to 1, so a time-out of 0 gives 1000 ms.
ServiceClient::ServiceClient(QString baseUrl, QString apiKey, int timeoutSeconds, QObject *parent)
    : QObject(parent), m_base(baseUrl), m_apiKey(std::move(apiKey)), m_timeoutMs(std::max(1, timeoutSeconds) * 1000)
{
}

bool ServiceClient::send(const ServiceRequest &request, std::function<void(const ServiceReply &)> done)
{
    if (m_busy) {
        return false;
    }
    // The path is appended to the base without its trailing slash; if the result is invalid, not
    // http(s) or names another host, nothing is sent.
    const QUrl url(m_base.toString(QUrl::StripTrailingSlash) + request.path);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) ||
        url.host() != m_base.host()) {
        // Even the refusal answers through the event loop, never inside send(), and m_busy stays
        // false.
        QTimer::singleShot(0, this, [done] {
            done({0, {}, {}, QStringLiteral("The service address is not one of the gateway.")});
        });
        return true;
    }
    QNetworkRequest r(url);
    for (const auto &[name, value] : request.headers) {
        r.setRawHeader(name, value);
    }
    // The key goes only under keyHeader; an empty keyHeader sends the request without it.
    if (!request.keyHeader.isEmpty()) {
        r.setRawHeader(request.keyHeader, m_apiKey.toUtf8());
    }
    // A redirect elsewhere would take the key along: only the gateway's own origin is followed.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setTransferTimeout(m_timeoutMs);
    m_busy = true;
    QNetworkReply *reply = m_network.sendCustomRequest(r, request.method, request.body);
    // The whole answer within the time-out, also when it trickles in.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply] { reply->abort(); });
    deadline->start(m_timeoutMs);
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64 total) {
        // Both the bytes so far and the announced total are checked, so an oversized announced
        // length aborts before its body arrives.
        if (received > kMaxAnswerBytes || total > kMaxAnswerBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, deadline, done, tooLarge, timeout = m_timeoutMs] {
        reply->deleteLater();
        m_busy = false;
        ServiceReply result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.statusText =
            QString::fromUtf8(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
        // A too-large answer's partial body is dropped, not handed on.
        result.body = reply->isOpen() && !*tooLarge ? reply->readAll() : QByteArray();
        const QNetworkReply::NetworkError error = reply->error();
        // The size abort also ends as OperationCanceledError, so tooLarge must be tested first to
        // keep its own message.
        if (*tooLarge) {
            result.transportError =
                QStringLiteral("The service's answer is larger than %1 MB.").arg(kMaxAnswerBytes / (1024 * 1024));
        } else if (!deadline->isActive() || error == QNetworkReply::OperationCanceledError ||
                   error == QNetworkReply::TimeoutError) {
            // A deadline that fired is no longer active; timeout / 1000 gives the seconds back,
            // e.g. 30000 ms shows 30.
            result.transportError = QStringLiteral("The service did not answer within %1 seconds.").arg(timeout / 1000);
        } else if (result.status >= 300 && result.status < 400) {
            // Under the same-origin policy a redirect to another host is not followed, so its 3xx
            // status arrives here and the target host is named.
            result.transportError = QStringLiteral("The service sent the request elsewhere (%1).")
                                        .arg(reply->header(QNetworkRequest::LocationHeader).toUrl().host());
        } else if (result.status == 0 ||
                   (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)) {
            // No HTTP answer at all, or one that broke off.
            result.transportError = reply->errorString();
        }
        // An HTTP error status such as 404 leaves transportError empty: the reply counts as
        // answered and the caller judges status and body.
        deadline->stop();
        done(result);
    });
    return true;
}

ServiceReply ServiceClient::sendAndWait(const ServiceRequest &request)
{
    ServiceReply result;
    QEventLoop loop;
    bool finished = false;
    // The callback writes into these locals by reference; this holds because the function does not
    // return before done runs or send refuses.
    if (!send(request, [&](const ServiceReply &reply) {
            result = reply;
            finished = true;
            loop.quit();
        })) {
        result.transportError = QStringLiteral("Another request is still running.");
        return result;
    }
    // Guards against entering the loop when done has already run, which would then wait with
    // nothing left to quit it.
    if (!finished) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return result;
}

} // namespace partscope
