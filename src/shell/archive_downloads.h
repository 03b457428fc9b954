#pragma once

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>

namespace partscope {

// Fetches a folder page of the maker's file server for a version check, with the program's
// identification; only status 200 counts as a page.
class FolderPageFetch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderPageFetch)

public:
    // A folder listing is small: a larger answer is no listing and is cut off.
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    FolderPageFetch(QString clientAgent, int timeoutSeconds, QObject *parent = nullptr);
    void fetch(const QUrl &url);

Q_SIGNALS:
    // The page, or nullopt with the HTTP status (0 when no answer came).
    void fetched(const std::optional<QString> &page, int status);

private:
    QString m_clientAgent;
    int m_timeoutMs;
    QNetworkAccessManager m_network;
};

// Downloads the picture archive into its working copy. The body goes into a file beside it and
// replaces the copy only when it arrived whole and is a zip archive: a download that fails or is
// cancelled leaves the previous copy as it was.
class ArchiveDownload final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArchiveDownload)

public:
    ArchiveDownload(QString clientAgent, QObject *parent = nullptr);
    ~ArchiveDownload() override;

    // Starts the download of url into target; false when one is already running.
    bool start(const QUrl &url, const QString &target);
    void cancel();
    bool running() const { return m_reply != nullptr; }

Q_SIGNALS:
    // received bytes of total (-1 while the size is unknown).
    void progress(qint64 received, qint64 total);
    // ok: target now holds the downloaded archive; otherwise why not ("" when cancelled).
    void finished(bool ok, const QString &error);

private:
    void done(bool ok, const QString &error);

    QString m_clientAgent;
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    QFile m_partial;
    QString m_target;
    bool m_cancelled = false;
    bool m_writeFailed = false;
};

} // namespace partscope
