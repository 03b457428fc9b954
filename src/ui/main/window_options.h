#pragma once

#include <QObject>

class QMainWindow;
class QToolButton;

namespace partscope {

class ArchiveCommands;
class PartsListDock;
class ProductActions;
class ProductPictures;
class Session;
class SettingsDialog;
struct SettingsChange;

// The settings button and what the settings dialog's choices change in the windows: staying on
// top, the tool buttons' captions, the photos at their new width and the parts-list placement.
class WindowOptions final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowOptions)

public:
    WindowOptions(Session &session, QMainWindow &window, ProductActions &actions, ProductPictures &pictures,
                  PartsListDock &partsList, ArchiveCommands &archives);

    QToolButton *button() const { return m_button; }
    void applyTexts();
    // The stored options as the window is made.
    void applyAtStart();
    // The dialog, modal; deleted when closed.
    SettingsDialog *openDialog();

private:
    void apply(const SettingsChange &change);
    void applyStayOnTop();
    void showButtonCaptions();

    Session &m_session;
    QMainWindow &m_window;
    ProductActions &m_actions;
    ProductPictures &m_pictures;
    PartsListDock &m_partsList;
    ArchiveCommands &m_archives;
    QToolButton *m_button = nullptr;
};

} // namespace partscope
