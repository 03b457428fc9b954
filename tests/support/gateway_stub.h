#pragma once

// A stand-in for the maker's API gateway on 127.0.0.1: it keeps every request as it arrived
// (method, target, headers in order, raw body) and answers each path as scripted, with any status
// and reason, any body, and the faults a real gateway shows: answers cut short, stalls, headers
// that come slowly, chunked bodies, redirects elsewhere. A responder may answer from the request
// itself, before the scripted answers are looked at.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

namespace partscope::test {

struct StubAnswer
{
    enum class Mode
    {
        Whole,       // headers and body at once, with Content-Length
        Chunked,     // the body in two chunks
        Truncated,   // a Content-Length larger than the body, then the connection closes
        Stall,       // nothing at all is sent
        SlowHeaders, // the status line first, the rest after delayMs
    };
    int status = 200;
    QByteArray reason = "OK";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // besides Content-Length / Transfer-Encoding
    Mode mode = Mode::Whole;
    int delayMs = 0; // before anything is sent
};

struct StubRequest
{
    QByteArray method;
    QByteArray target;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const
    {
        for (const auto &[n, v] : headers) {
            if (n.compare(name, Qt::CaseInsensitive) == 0) {
                return v;
            }
        }
        return {};
    }
    bool hasHeader(const QByteArray &name) const
    {
        for (const auto &[n, v] : headers) {
            if (n.compare(name, Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
        return false;
    }
};

class GatewayStub : public QObject
{
public:
    explicit GatewayStub(quint16 port = 0)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                auto *buffer = new QByteArray;
                connect(socket, &QObject::destroyed, socket, [buffer] { delete buffer; });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    if (std::optional<StubRequest> request = complete(*buffer)) {
                        buffer->clear();
                        requests.append(*request);
                        answer(socket, answerFor(*request));
                    }
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost, port);
    }

    bool listening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    // The gateway's base, without a trailing "/": service paths are appended to it.
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

    QHash<QByteArray, StubAnswer> answers; // by path (the target before "?")
    // Answers for every path that begins so, after the exact ones.
    QList<QPair<QByteArray, StubAnswer>> prefixAnswers;
    StubAnswer fallback{404, "Not Found", "no such path", {}, StubAnswer::Mode::Whole, 0};
    // Asked first; nullopt leaves the request to the answers above.
    std::function<std::optional<StubAnswer>(const StubRequest &)> responder;
    QList<StubRequest> requests;

private:
    StubAnswer answerFor(const StubRequest &request) const
    {
        if (responder) {
            if (std::optional<StubAnswer> answer = responder(request)) {
                return *answer;
            }
        }
        const QByteArray path = request.target.split('?').value(0);
        if (const auto it = answers.constFind(path); it != answers.cend()) {
            return *it;
        }
        for (const auto &[prefix, answer] : prefixAnswers) {
            if (path.startsWith(prefix)) {
                return answer;
            }
        }
        return fallback;
    }

    // The request once its headers and its whole body (by Content-Length) have arrived.
    static std::optional<StubRequest> complete(const QByteArray &data)
    {
        const qsizetype end = data.indexOf("\r\n\r\n");
        if (end < 0) {
            return std::nullopt;
        }
        const QList<QByteArray> lines = data.left(end).split('\n');
        StubRequest r;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        r.target = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) {
                continue;
            }
            const QByteArray name = line.left(colon);
            const QByteArray value = line.mid(colon + 1).trimmed();
            r.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
                length = value.toLongLong();
            }
        }
        if (data.size() - (end + 4) < length) {
            return std::nullopt;
        }
        r.body = data.mid(end + 4, length);
        return r;
    }

    static void answer(QTcpSocket *socket, const StubAnswer &a)
    {
        QPointer<QTcpSocket> guarded(socket);
        const auto send = [guarded, a] {
            if (!guarded || a.mode == StubAnswer::Mode::Stall) {
                return;
            }
            const QByteArray statusLine = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + a.reason + "\r\n";
            QByteArray headers;
            for (const auto &[n, v] : a.headers) {
                headers += n + ": " + v + "\r\n";
            }
            if (a.mode == StubAnswer::Mode::Chunked) {
                const QByteArray one = a.body.left(a.body.size() / 2);
                const QByteArray two = a.body.mid(a.body.size() / 2);
                guarded->write(statusLine + headers + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
                               QByteArray::number(one.size(), 16) + "\r\n" + one + "\r\n" +
                               QByteArray::number(two.size(), 16) + "\r\n" + two + "\r\n0\r\n\r\n");
                guarded->disconnectFromHost();
                return;
            }
            const qint64 length = a.mode == StubAnswer::Mode::Truncated ? a.body.size() + 100 : a.body.size();
            const QByteArray rest =
                headers + "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n" + a.body;
            if (a.mode == StubAnswer::Mode::SlowHeaders) {
                guarded->write(statusLine);
                QTimer::singleShot(a.delayMs, guarded, [guarded, rest] {
                    if (guarded) {
                        guarded->write(rest);
                        guarded->disconnectFromHost();
                    }
                });
                return;
            }
            guarded->write(statusLine + rest);
            guarded->disconnectFromHost();
        };
        if (a.delayMs > 0 && a.mode != StubAnswer::Mode::SlowHeaders) {
            QTimer::singleShot(a.delayMs, socket, send);
        } else {
            send();
        }
    }

    QTcpServer m_server;
};

} // namespace partscope::test
