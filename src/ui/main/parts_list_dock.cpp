/*
 * Decides where the parts-list window lives and keeps its bar in step. place() reads the shown
 * flag and placement from the session, creates the window through window() when needed, then
 * either makes it the splitter's second pane or reparents it as a tool window at its saved
 * geometry. The bar's toggle writes the shown flag to the session before calling place(), and
 * place() pushes that flag back to the bar. follow, applyStayOnTop, showButtonCaptions and
 * applyTexts reach the window only if it already exists.
 */
#include "parts_list_dock.h"

#include "shell/session.h"
#include "ui/main/parts_list_bar.h"
#include "ui/partslist/parts_list_window.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QSplitter>

namespace partscope {

void setStaysOnTop(QWidget &window, bool on)
{
    // Comparing first means an unchanged flag never causes the hide-and-show round trip.
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on) {
        // A window whose flags change is hidden until shown again.
        const bool visible = window.isVisible();
        window.setWindowFlag(Qt::WindowStaysOnTopHint, on);
        window.setVisible(visible);
    }
}

PartsListDock::PartsListDock(Session &session, QMainWindow &mainWindow, QSplitter &splitter, PartsListBar &bar)
    : QObject(&mainWindow), m_session(session), m_mainWindow(mainWindow), m_splitter(splitter), m_bar(bar)
{
    connect(&bar, &PartsListBar::windowToggled, this, [this](bool shown) {
        m_session.setPartsListWindowShown(shown);
        place();
    });
}

PartsListWindow *PartsListDock::window()
{
    // Made when first shown: ten tables are no work for the start.
    if (!m_window) {
        m_window = new PartsListWindow(m_session, &m_mainWindow);
        m_window->hide();
        connect(m_window, &PartsListWindow::placementChosen, this, &PartsListDock::place);
        // The window's row choice decides which row actions the bar shows.
        connect(m_window, &PartsListWindow::chosenItemsChanged, &m_bar, &PartsListBar::setChosenItems);
    }
    return m_window;
}

void PartsListDock::place()
{
    const bool shown = m_session.partsListWindowShown();
    m_bar.setWindowShown(shown);
    // Hidden and never built: the window stays unbuilt, and only the bar's check state was
    // updated.
    if (!shown && !m_window) {
        return;
    }
    PartsListWindow *w = window();
    if (m_session.partsListPlacement() == PartsListPlacement::Integrated) {
        // Adding only when the window is not yet in the splitter keeps the user's divider position
        // on later calls.
        if (w->parentWidget() != &m_splitter) {
            m_splitter.addWidget(w);
            // Extra splitter space goes to index 1, the window, while the product list keeps its
            // size.
            m_splitter.setStretchFactor(1, 1);
            // Room for some ten items below the product list.
            const int height = m_splitter.height();
            // Example: a 500-pixel splitter gets 300 for the product list and 200 for the window.
            m_splitter.setSizes({height * 3 / 5, height * 2 / 5});
        }
        w->setVisible(shown);
        return;
    }
    // A window that is already free keeps its place; only the move out of the splitter restores
    // the saved geometry.
    if (!w->isWindow()) {
        // Its own window, kept above the main window, where it stood last time.
        w->setParent(&m_mainWindow, Qt::Tool);
        applyStayOnTop();
        const WindowGeometry g = m_session.windowGeometry(SecondaryWindow::PartsList);
        // A saved width or height of zero or less is ignored and the window keeps its current
        // geometry.
        if (g.width > 0 && g.height > 0) {
            w->setGeometry(g.left, g.top, g.width, g.height);
        }
    }
    follow();
    w->setVisible(shown);
}

void PartsListDock::follow()
{
    if (!m_window || !m_window->isWindow()) {
        return;
    }
    // When no point comes back the window is left where it stands.
    if (const std::optional<QPoint> at = partsListBesideMainWindow(
            m_session.partsListPlacement(), m_mainWindow.frameGeometry(), m_window->frameGeometry().size())) {
        m_window->move(*at);
    }
}

void PartsListDock::applyTexts()
{
    if (m_window) {
        m_window->applyTexts();
    }
    m_bar.showLists();
}

void PartsListDock::applyStayOnTop()
{
    if (!m_window || !m_window->isWindow()) {
        return;
    }
    setStaysOnTop(*m_window, m_session.mainWindowSettings().stayOnTop);
}

void PartsListDock::showButtonCaptions(bool withText)
{
    if (m_window) {
        m_window->showButtonCaptions(withText);
    }
}

void PartsListDock::loadDroppedFiles(const QList<QUrl> &urls)
{
    // Dropped files build the window if needed, even while it stays hidden.
    window()->loadDroppedFiles(urls);
}

void PartsListDock::close()
{
    // Long lists are kept all the same; the user learns why the next start takes longer.
    for (const QString &note : m_session.partsListsOverNoticeLimit()) {
        QMessageBox::information(&m_mainWindow, QStringLiteral("Please Note"), note);
    }
    // Only a free window's geometry is saved; inside the splitter its rectangle is relative to the
    // splitter.
    if (m_window && m_window->isWindow()) {
        const QRect g = m_window->geometry();
        m_session.saveWindowGeometry(SecondaryWindow::PartsList, {g.left(), g.top(), g.width(), g.height()});
    }
}

} // namespace partscope
