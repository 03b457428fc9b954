#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

namespace partscope {

// One call of a service of the maker's API gateway.
struct ServiceRequest
{
    QByteArray method = "POST";
    QString path; // appended to the gateway's base
    // Headers in the order they are sent; the API key is added by the client under keyHeader.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray keyHeader = "Authorization"; // empty: no key
    QByteArray body;
};

// A POST of a JSON body on the JSON channel ("Content-type: application/json"), with the
// program's identification when one is given.
ServiceRequest jsonRequest(const QString &path, const QByteArray &body, const QString &userAgent = {});

struct ServiceReply
{
    int status = 0;
    QString statusText;
    QByteArray body;
    // Not empty when no answer came: no connection, a time-out, a redirect away from the gateway.
    QString transportError;

    bool answered() const { return transportError.isEmpty(); }
};

// The client of the gateway: one request at a time, each bounded by the time-out, the API key only
// to the gateway's own host, redirects only within it, TLS verified as Qt does by default.
class ServiceClient final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServiceClient)

public:
    // Answers larger than this are refused while they arrive: the largest a service gives is a
    // datasheet of a few megabytes, and a broken or hostile gateway must not fill the memory.
    static constexpr qint64 kMaxAnswerBytes = 64LL * 1024 * 1024;

    ServiceClient(QString baseUrl, QString apiKey, int timeoutSeconds, QObject *parent = nullptr);

    // Without a key the online features are hidden.
    bool enabled() const { return !m_apiKey.isEmpty() && m_base.isValid(); }
    bool busy() const { return m_busy; }

    // Sends and answers through done (always, once, from the event loop); false, and no call of
    // done, while another request runs: requests never nest.
    bool send(const ServiceRequest &request, std::function<void(const ServiceReply &)> done);
    // The same, waiting for the answer without letting user input through (command line, tests).
    ServiceReply sendAndWait(const ServiceRequest &request);

private:
    QUrl m_base;
    QString m_apiKey;
    int m_timeoutMs;
    bool m_busy = false;
    QNetworkAccessManager m_network;
};

} // namespace partscope
