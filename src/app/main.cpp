/*
 * Starts the program: shows a splash window, reads the switches, and builds a session from the
 * embedded resources, the installation settings file beside the executable, the user and computer
 * names from the environment, and the extension files. If the session cannot be created, the
 * message it signalled is shown and the process exits with 1. Otherwise the main window is shown,
 * and the splash stays until the window signals that startup has finished. The timing and picture
 * switches make the program quit on its own once the window is ready.
 */
#include "catalogue/resource_source.h"
#include "extensions/extension_files.h"
#include "language/system_language.h"
#include "shell/command_line.h"
#include "shell/session.h"
#include "shell/settings_store.h"
#include "ui/documentation_pictures.h"
#include "ui/main/main_window.h"
#include "ui/main/splash_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSysInfo>
#include <QTimer>
#include <QToolTip>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Started before the application object is built, so the reported ready time includes Qt's own
    // start-up.
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Partscope"));
    QApplication::setOrganizationName(QStringLiteral("Varnok"));
    QApplication::setApplicationVersion(QStringLiteral(PARTSCOPE_VERSION));

    // Drops the program path so only the switches remain.
    const QStringList arguments = QApplication::arguments().mid(1);
    // Aids for measurement and documentation: report the time to a ready window and quit, or
    // save a picture of the ready window and quit.
    const bool exitWhenReady = arguments.contains(QStringLiteral("--exit-when-ready"));
    const qsizetype screenshotAt = arguments.indexOf(QStringLiteral("--screenshot"));
    // A switch given last has no following value, so value() yields an empty name and no
    // screenshot is taken.
    const QString screenshotFile = screenshotAt >= 0 ? arguments.value(screenshotAt + 1) : QString();
    // "--copy-pictures DIR": with the screenshot, pictures of the copy dialog and a link menu.
    const qsizetype copyPicturesAt = arguments.indexOf(QStringLiteral("--copy-pictures"));
    const QString copyPictures = copyPicturesAt >= 0 ? arguments.value(copyPicturesAt + 1) : QString();

    auto splash = std::make_unique<partscope::SplashWindow>();
    splash->show();
    // Lets the splash paint before the slow resource and extension loading below blocks the event
    // loop.
    QApplication::processEvents();

    const partscope::CommandLineSwitches switches = partscope::parseCommandLineSwitches(arguments);
    const partscope::EmbeddedResources resources;
    partscope::Session session(resources);
    session.setInstallation(partscope::InstallationSettings::fromFile(
        QApplication::applicationDirPath() + QLatin1Char('/') + partscope::InstallationSettings::fileName()));
    const bool staffMode = partscope::staffModeFor(qEnvironmentVariable("USERDOMAIN"), switches);
    session.setStaffMode(staffMode);
    session.setProgramFolder(QApplication::applicationDirPath());
    partscope::ExtensionSources extensionSources;
    extensionSources.programFolder = QApplication::applicationDirPath();
    // "--extensions DIR" reads the extension files of another folder, as "AdditionalSettings.txt" would.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--extensions")); at >= 0) {
        extensionSources.folder = arguments.value(at + 1);
    }
    extensionSources.skipInformation = switches.skipExtensionInformation;
    extensionSources.skipFile = switches.skipInformationFile;
    const QString userName = qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER"));
    session.setStaffIdentity(userName, qEnvironmentVariable("COMPUTERNAME", QSysInfo::machineHostName()));
    session.setUserDomain(qEnvironmentVariable("USERDOMAIN"));
    // The cipher comes from the installation settings, so setInstallation must run before this; it
    // uses the same user name, domain and staff mode as the session.
    extensionSources.cipher =
        session.workspace().installation().extensionCipher(userName, qEnvironmentVariable("USERDOMAIN"), staffMode);
    partscope::ExtensionInputs extensions = partscope::loadExtensionFiles(extensionSources);
    // Copied out here because the inputs are moved into the session on the next line.
    const std::vector<partscope::ExtensionNotice> notices = extensions.notices;
    session.setExtensions(std::move(extensions));

    partscope::SettingsStore settings;
    QString failure;
    // Connected before create() so the message of a failing create is captured for the dialog
    // below.
    QObject::connect(&session, &partscope::Session::failed, &session,
                     [&failure](const QString &message) { failure = message; });
    if (!session.create(settings, partscope::windowsLanguageAbbreviation(QLocale::system()))) {
        // The splash is closed first so it does not sit over the error dialog.
        splash.reset();
        QMessageBox::critical(nullptr, QStringLiteral("Partscope"), failure);
        return 1;
    }
    splash->showLanguage(session.language().pack);
    partscope::MainWindow window(session);
    // Captures the locals by reference; they stay alive because the event loop runs inside main.
    QObject::connect(&window, &partscope::MainWindow::startupFinished, &window, [&] {
        splash.reset();
        if (exitWhenReady) {
            std::printf("ready after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
            // Quitting is queued rather than immediate so this handler finishes first.
            QTimer::singleShot(0, &app, &QApplication::quit);
        }
        if (!screenshotFile.isEmpty()) {
            // Waits half a second before grabbing the window; write failures are only reported on
            // standard error, and the program quits either way.
            QTimer::singleShot(500, &window, [&window, &session, screenshotFile, copyPictures] {
                if (!window.grab().save(screenshotFile)) {
                    std::fprintf(stderr, "partscope: cannot write %s\n", qPrintable(screenshotFile));
                }
                if (!copyPictures.isEmpty() && !partscope::saveCopyPictures(window, session, copyPictures)) {
                    std::fprintf(stderr, "partscope: cannot write the copy pictures into %s\n",
                                 qPrintable(copyPictures));
                }
                QApplication::quit();
            });
        }
    });
    window.show();
    // What the extension files need the user to know: expired files (still used) and information
    // files that could not be read.
    QTimer::singleShot(0, &window, [&window, notices] {
        for (const partscope::ExtensionNotice &n : notices) {
            if (n.kind == partscope::ExtensionNotice::Kind::Expired) {
                QMessageBox::information(&window, n.title, n.text);
            } else {
                QMessageBox::warning(&window, n.title, n.text, QMessageBox::Ok | QMessageBox::Cancel);
            }
        }
    });
    return QApplication::exec();
}
