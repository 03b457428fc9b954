#pragma once

#include "catalogue/resource_source.h"
#include "shell/session.h"
#include "shell/settings_store.h"
#include "ui/main/main_window.h"

#include <QSignalSpy>

#include <memory>

namespace partscope {

// The main window as the program makes it: a session created on a settings file of the test (an
// English system), then the window over it, not shown yet. False when the session cannot start.
inline bool createWindow(const ResourceSource &resources, const QString &settingsFile,
                         std::unique_ptr<SettingsStore> &store, std::unique_ptr<Session> &session,
                         std::unique_ptr<MainWindow> &window)
{
    window.reset();
    session.reset();
    store = std::make_unique<SettingsStore>(settingsFile);
    session = std::make_unique<Session>(resources);
    if (!session->create(*store, QStringLiteral("ENG"))) {
        return false;
    }
    window = std::make_unique<MainWindow>(*session);
    return true;
}

// Shows the window and waits until its first activation has shown the last product.
inline bool showUntilReady(MainWindow &window)
{
    QSignalSpy ready(&window, &MainWindow::startupFinished);
    window.show();
    return ready.wait(20000);
}

} // namespace partscope
