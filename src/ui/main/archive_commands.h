#pragma once

#include <QObject>

#include <functional>

class QProgressDialog;
class QWidget;

namespace partscope {

class ArchiveDownload;
class DetailPanel;
class ProductActions;
class Session;
enum class ArchiveKind;

// The commands of the archives beside the program: the version check behind the version entries
// of the menus, and the download of the picture archive (ButtonGetLocalPIC), which restarts the
// program to use it.
class ArchiveCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArchiveCommands)

public:
    ArchiveCommands(Session &session, QWidget *window);
    ~ArchiveCommands() override;

    // The panels whose entries and buttons run these commands: the version entries of the tool
    // bar's menus and of the photo's and symbol's menus, the picture archive's download button.
    void serve(ProductActions &actions, DetailPanel &panel);
    // Fetches the archive's folder page and says whether a newer archive is there; with something
    // to download, the page opens in the browser and the program folder in the file manager.
    void checkVersion(ArchiveKind kind);
    void downloadPictures();
    // What a successful download does last; by default the program starts anew and this one ends.
    void setRestart(std::function<void()> restart) { m_restart = std::move(restart); }

Q_SIGNALS:
    // A version check has shown its messages.
    void versionChecked();

private:
    void downloadFinished(bool ok, const QString &error);

    Session &m_session;
    QWidget *m_window;
    ArchiveDownload *m_download = nullptr;
    QProgressDialog *m_progress = nullptr;
    std::function<void()> m_restart;
};

} // namespace partscope
