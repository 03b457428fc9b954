#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class QMainWindow;
class QSplitter;
class QWidget;

namespace partscope {

class PartsListBar;

// Keeps a window above other programs' windows or lets it go, showing it again if changing the
// flag hid it; nothing happens when it already is as asked.
void setStaysOnTop(QWidget &window, bool on);

class PartsListWindow;
class Session;

// Where the parts-list window lives: made when first shown, inside the main window below the
// product list (in the given splitter), or a window of its own kept flush against a side of the
// main window or where the user leaves it. Its bar in the main window shows and hides it.
class PartsListDock final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartsListDock)

public:
    PartsListDock(Session &session, QMainWindow &mainWindow, QSplitter &splitter, PartsListBar &bar);

    // The placement or the shown state changed (and once after the start).
    void place();
    // The main window moved or changed its size: a window beside it follows.
    void follow();
    void applyTexts();
    // The settings dialog's options that reach the parts-list window: kept above other programs'
    // windows while it stands free, its buttons with or without captions.
    void applyStayOnTop();
    void showButtonCaptions(bool withText);
    // Files dropped on the main window.
    void loadDroppedFiles(const QList<QUrl> &urls);
    // At close: the note on long lists and the free window's place.
    void close();

private:
    PartsListWindow *window();

    Session &m_session;
    QMainWindow &m_mainWindow;
    QSplitter &m_splitter;
    PartsListBar &m_bar;
    PartsListWindow *m_window = nullptr; // made when first needed
};

} // namespace partscope
