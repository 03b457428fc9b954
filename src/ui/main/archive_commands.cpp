/*
 * Runs the version check and the picture archive download that the product actions and the detail
 * panel ask for, with Session supplying texts, settings, URLs and paths. serve wires the panels'
 * caption sources and signals to this object. A version check shows its messages at once when no
 * archive is present, otherwise after fetching the archive's folder page asynchronously. The
 * download reuses one ArchiveDownload and one progress dialog for the object's life, and on
 * success calls the restart function.
 */
#include "archive_commands.h"

#include "shell/archive_downloads.h"
#include "shell/session.h"
#include "ui/link_opening.h"
#include "ui/main/detail_panel.h"
#include "ui/main/product_actions.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QUrl>
#include <QWidget>

namespace partscope {

namespace {

// The program is started again with its arguments once this instance has closed its window
// (which saves the settings the new one reads).
void restartProgram(QWidget *window)
{
    window->close();
    // mid(1) drops the program path, so only the arguments after it are passed again.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    QCoreApplication::quit();
}

} // namespace

// Parented to the window so it is deleted with it; the default restart captures the window
// pointer.
ArchiveCommands::ArchiveCommands(Session &session, QWidget *window)
    : QObject(window), m_session(session), m_window(window), m_restart([window] { restartProgram(window); })
{
}

ArchiveCommands::~ArchiveCommands() = default;

void ArchiveCommands::serve(ProductActions &actions, DetailPanel &panel)
{
    actions.setVersionSource([this](ArchiveKind kind) { return m_session.versionMenuCaption(kind); });
    connect(&actions, &ProductActions::versionCheckRequested, this, &ArchiveCommands::checkVersion);
    panel.setVersionSource([this] {
        // The photo's and symbol's menus get an empty caption while the picture archive is absent.
        return m_session.pictureArchivePresent() ? m_session.versionMenuCaption(ArchiveKind::Pictures) : QString();
    });
    connect(&panel, &DetailPanel::versionCheckRequested, this, &ArchiveCommands::checkVersion);
    connect(&panel, &DetailPanel::pictureDownloadRequested, this, &ArchiveCommands::downloadPictures);
    // The download is offered once the archive was looked for and not found.
    const auto offer = [this, &panel] {
        // Connected to both signals so the offer follows a change of language as well as the
        // archive lookup.
        panel.offerPictureDownload(m_session.pictureArchiveMissing(), m_session.text(TextId::DownloadPicturesNow));
    };
    connect(&m_session, &Session::pictureArchiveChecked, this, offer);
    connect(&m_session, &Session::textsChanged, this, offer);
}

void ArchiveCommands::checkVersion(ArchiveKind kind)
{
    const VersionCheckInput known = m_session.versionCheckInput(kind);
    auto show = [this](const VersionCheckInput &in) {
        const VersionCheckOutcome outcome = versionCheckOutcome(in, m_session.versionCheckTexts(), QLocale::system());
        for (const VersionMessage &m : outcome.messages) {
            QMessageBox box(m.icon == VersionMessage::Icon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                            m.caption, m.text, QMessageBox::Ok, m_window);
            box.setObjectName(QStringLiteral("VersionMessage"));
            box.exec();
        }
        if (!outcome.pageToOpen.isEmpty()) {
            openLink(m_window, outcome.pageToOpen, m_session.mainWindowSettings().browser);
        }
        if (outcome.openProgramFolder) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(in.programFolder)));
        }
        Q_EMIT versionChecked();
    };
    // show runs synchronously on this path, so versionChecked is emitted before checkVersion
    // returns.
    if (!known.present) {
        show(known); // nothing to compare: where to get it
        return;
    }
    // One fetch per check, parented to this and freed by deleteLater in its own fetched handler;
    // the wait cursor set next is restored only in that handler.
    auto *fetch = new FolderPageFetch(m_session.clientAgent(),
                                      m_session.workspace().installation().requestTimeoutSeconds(), this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    connect(fetch, &FolderPageFetch::fetched, this,
            [fetch, known, show](const std::optional<QString> &page, int status) {
                QApplication::restoreOverrideCursor();
                fetch->deleteLater();
                VersionCheckInput in = known;
                in.page = page;
                in.status = status;
                show(in);
            });
    fetch->fetch(QUrl(known.folderUrl));
}

void ArchiveCommands::downloadPictures()
{
    // A second request while downloading only shows the existing dialog again instead of starting
    // another download.
    if (m_download && m_download->running()) {
        m_progress->show();
        return;
    }
    // The download object and the dialog are made on first use and kept for later downloads.
    if (!m_download) {
        m_download = new ArchiveDownload(m_session.clientAgent(), this);
        connect(m_download, &ArchiveDownload::finished, this, &ArchiveCommands::downloadFinished);
        m_progress = new QProgressDialog(m_window);
        m_progress->setObjectName(QStringLiteral("DownloadProgress"));
        m_progress->setWindowTitle(QStringLiteral("Pictures.PIC"));
        // Without auto close and auto reset the dialog stays open at its maximum until
        // downloadFinished hides it.
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
        // A minimum duration of zero shows the dialog at once instead of after a delay.
        m_progress->setMinimumDuration(0);
        connect(m_progress, &QProgressDialog::canceled, m_download, &ArchiveDownload::cancel);
        connect(m_download, &ArchiveDownload::progress, this, [this](qint64 received, qint64 total) {
            m_progress->setLabelText(m_session.text(TextId::SavingFile) + QStringLiteral("\n") +
                                     QLocale().formattedDataSize(received));
            // Progress in KiB keeps a 60 MB archive within the dialog's int range.
            m_progress->setMaximum(total > 0 ? static_cast<int>(total / 1024) : 0);
            m_progress->setValue(static_cast<int>(received / 1024));
        });
    }
    // Texts are set on every start, so a language change since the last download shows.
    m_progress->setCancelButtonText(m_session.text(TextId::CancelDownload));
    m_progress->setLabelText(m_session.text(TextId::PreparingDownload));
    // A range of 0 to 0 makes the bar a busy indicator until progress reports a total; a total of
    // 0 or less keeps the maximum at 0 and the bar busy.
    m_progress->setRange(0, 0);
    m_progress->setValue(0);
    m_progress->show();
    m_download->start(m_session.pictureArchiveDownloadUrl(), m_session.pictureArchiveCopyPath());
}

void ArchiveCommands::downloadFinished(bool ok, const QString &error)
{
    // Hidden rather than deleted, so the same dialog serves the next download.
    m_progress->hide();
    if (ok) {
        QMessageBox::information(m_window, m_session.text(TextId::DownloadSuccessful),
                                 m_session.text(TextId::WillRestart));
        // The program's restart, unless setRestart replaced it.
        m_restart();
        return;
    }
    // A failure without an error text is reported as a cancellation.
    if (error.isEmpty()) {
        QMessageBox::information(m_window, QStringLiteral("Pictures.PIC"), m_session.text(TextId::DownloadCanceled));
        return;
    }
    QMessageBox::warning(m_window, QStringLiteral("Pictures.PIC"),
                         m_session.text(TextId::DownloadFailed) + QStringLiteral("\n\n") +
                             m_session.pictureArchiveDownloadUrl().toString() + QStringLiteral("\n") + error);
}

} // namespace partscope
