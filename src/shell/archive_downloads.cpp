/*
 * Runs two kinds of network fetch. FolderPageFetch turns one capped GET into a fetched signal that
 * carries either the page text or nullopt with the status. ArchiveDownload keeps at most one reply
 * at a time. start() opens a side file named after the target plus ".download" and sends the
 * request. readyRead appends each arriving block to that file, and the finished handler picks the
 * outcome. done() then checks the file, renames it over the target or removes it, and emits
 * finished. cancel() and the destructor both abort a running reply.
 */
#include "archive_downloads.h"

#include "catalogue/document_archive.h"
#include "shell/http_get.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <filesystem>

namespace partscope {

// The timeout comes in seconds and is kept in milliseconds for cappedGet, so 30 becomes 30000.
FolderPageFetch::FolderPageFetch(QString clientAgent, int timeoutSeconds, QObject *parent)
    : QObject(parent), m_clientAgent(std::move(clientAgent)), m_timeoutMs(timeoutSeconds * 1000)
{
}

void FolderPageFetch::fetch(const QUrl &url)
{
    QNetworkReply *reply = cappedGet(m_network, url, m_clientAgent, m_timeoutMs, kMaxBytes);
    // The reply is deleted later rather than at once, because the lines below still read it inside
    // its own finished handler.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A transport error, an abort past kMaxBytes or any status other than 200 all end as
        // nullopt; the status is 0 when no HTTP answer arrived.
        if (reply->error() == QNetworkReply::NoError && status == 200) {
            Q_EMIT fetched(QString::fromUtf8(reply->readAll()), status);
        } else {
            Q_EMIT fetched(std::nullopt, status);
        }
    });
}

ArchiveDownload::ArchiveDownload(QString clientAgent, QObject *parent)
    : QObject(parent), m_clientAgent(std::move(clientAgent))
{
}

ArchiveDownload::~ArchiveDownload()
{
    // Disconnecting first keeps the abort's finished signal from reaching done() on an object
    // being destroyed. The side file is removed so that no partial body stays beside the target.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_partial.remove();
    }
}

bool ArchiveDownload::start(const QUrl &url, const QString &target)
{
    // m_reply is cleared only in done(), so a new download is refused until the previous one has
    // reported.
    if (m_reply) {
        return false;
    }
    m_target = target;
    m_cancelled = false;
    m_writeFailed = false;
    m_partial.setFileName(target + QStringLiteral(".download"));
    // When the folder or the side file cannot be made, the failure is still reported through
    // finished. It is queued so that connections the caller makes after start() returns receive
    // it. start() returns true here, because false is kept for the already-running case.
    if (!QDir().mkpath(QFileInfo(target).path()) || !m_partial.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString error = m_partial.errorString();
        QMetaObject::invokeMethod(
            this, [this, error] { Q_EMIT finished(false, error); }, Qt::QueuedConnection);
        return true;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_clientAgent);
    // AlwaysNetwork keeps a cached copy from standing in for the file now on the server.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // A stalled connection ends the download rather than waiting for ever.
    request.setTransferTimeout(60 * 1000);
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        // Blocks go to disk as they arrive instead of collecting in memory. After one short write,
        // later blocks are dropped and the reply is aborted, which leads to the write-failed
        // branch below.
        const QByteArray block = m_reply->readAll();
        if (!m_writeFailed && m_partial.write(block) != block.size()) {
            m_writeFailed = true;
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this, &ArchiveDownload::progress);
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Cancelling and a failed write both abort the reply, which also sets a network error.
        // They are therefore checked before the error so that the message names the real cause.
        if (m_cancelled) {
            done(false, {});
        } else if (m_writeFailed) {
            done(false, m_partial.errorString());
        } else if (m_reply->error() != QNetworkReply::NoError) {
            done(false, m_reply->errorString());
        } else if (status != 200) {
            done(false, QStringLiteral("HTTP %1").arg(status));
        } else {
            // Bytes that arrived after the last readyRead are appended before the size is
            // compared.
            m_partial.write(m_reply->readAll());
            // A connection closed early can look like the end of the body: the length counts.
            const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
            // Example: a Content-Length of 5000 with 4200 bytes written fails with "after 4200 of
            // 5000 bytes". Without a length header, only the archive check in done() remains.
            if (announced.isValid() && announced.toLongLong() != m_partial.size()) {
                done(false, QStringLiteral("The download broke off after %1 of %2 bytes.")
                                .arg(m_partial.size())
                                .arg(announced.toLongLong()));
            } else {
                done(true, {});
            }
        }
    });
    return true;
}

void ArchiveDownload::cancel()
{
    if (m_reply) {
        m_cancelled = true;
        m_reply->abort();
    }
}

void ArchiveDownload::done(bool ok, const QString &error)
{
    // m_reply is cleared before finished is emitted, so running() is false and start() is accepted
    // again from inside the signal's handlers.
    m_reply->deleteLater();
    m_reply = nullptr;
    const bool flushed = m_partial.flush();
    m_partial.close();
    QString why = error;
    // A transfer that ended well is still refused when its data could not be flushed or the file
    // does not pass isValidArchiveFile.
    if (ok && !(flushed && isValidArchiveFile(m_partial.fileName()))) {
        ok = false;
        why = QStringLiteral("The file received is no complete archive.");
    }
    if (ok) {
        // Replaced in one step: the previous copy stays until the new one is in place.
        std::error_code failed;
        // The error_code overload of rename reports failure instead of throwing. The paths go
        // through UTF-16 so that folder names outside ASCII reach the file system as they are.
        std::filesystem::rename(std::filesystem::path(m_partial.fileName().toStdU16String()),
                                std::filesystem::path(m_target.toStdU16String()), failed);
        ok = !failed;
        if (!ok) {
            why = QStringLiteral("“%1” cannot be replaced.").arg(QDir::toNativeSeparators(m_target));
        }
    }
    if (!ok) {
        // Every failure deletes the side file, so only the untouched target remains.
        m_partial.remove();
    }
    Q_EMIT finished(ok, why);
}

} // namespace partscope
