#pragma once

// A web server on 127.0.0.1 for tests: each path answers with a given status and body, and every
// request is kept as received.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <utility>

namespace partscope::test {

class LocalHttpServer : public QObject
{
public:
    struct Answer
    {
        int status = 404;
        QByteArray body = "missing";
        // The length the header announces; -1 for the body's own. A larger one makes the answer
        // break off early.
        qint64 declaredLength = -1;
    };

    LocalHttpServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray request = socket->readAll();
                requests.append(request);
                const QByteArray path = request.split(' ').value(1);
                const Answer answer = answers.value(path, Answer{});
                const qint64 length = answer.declaredLength < 0 ? answer.body.size() : answer.declaredLength;
                socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nContent-Length: " +
                              QByteArray::number(length) + "\r\nConnection: close\r\n\r\n" + answer.body);
                socket->disconnectFromHost();
            });
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    QUrl url(const char *path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path)));
    }

    QHash<QByteArray, Answer> answers;
    QList<QByteArray> requests;

private:
    QTcpServer m_server;
};

} // namespace partscope::test
