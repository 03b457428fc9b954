#pragma once

#include <QImage>
#include <QMainWindow>
#include <QUrl>

#include <memory>

class QAction;
class QSplitter;
class QToolBar;
class QToolButton;

namespace partscope {

class ColourLegendPanel;
class DetailPanel;
class ListFilterBar;
class ProductActions;
class ProductListView;
class SearchBar;
class Session;
class TreePanel;
class PictureCache;
class WebPictures;
enum class ProductLink;
enum class PictureKind;
enum class LinkTarget;

// The main window: lays out its panels, connects them to the session and runs the start-up and
// the close. Everything it shows comes from the session's signals.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    // Over a created session (Session::create); the rest of the catalogue is read at the first
    // activation, once the window is on screen.
    explicit MainWindow(Session &session, QWidget *parent = nullptr);
    ~MainWindow() override;

    bool startupCompleted() const;
    // Writes the settings (only after a completed start-up); also done when the window closes.
    bool saveSettings();

Q_SIGNALS:
    // The first activation finished: the product list is built and the last product shown.
    void startupFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildPanels();
    QToolBar *buildEngineeringTools();
    // A link menu's entry: the link copied with the product's header, mailed, opened in a browser
    // or copied as an address.
    void sendLink(ProductLink link, LinkTarget target);
    void sendWebSearch(LinkTarget target);
    // A tool-bar link: local documents first for the datasheet and the documentation.
    void openProductLink(ProductLink link);
    // The shown product's photo and symbol from the picture archive.
    QImage productPicture(PictureKind kind);
    void showPictures();
    void webPictureArrived(const QUrl &url, const QByteArray &jpeg);
    void connectSession();
    void connectPanels();
    void restoreLayout();
    QSize firstStartSize(int treeWidth) const;
    void firstActivation();
    void applyTexts();
    void applyZoom(int zoom);
    void showFailure(const QString &message);

    Session &m_session;
    bool m_firstActivationPending = true;
    int m_zoom = 12;
    QFont m_baseFont; // the application font before a pack chose its Han forms

    SearchBar *m_searchBar = nullptr;
    DetailPanel *m_detailPanel = nullptr;
    ProductActions *m_actions = nullptr;
    ListFilterBar *m_filterBar = nullptr;
    QSplitter *m_splitter = nullptr;
    QToolButton *m_engineeringButton = nullptr;
    class AccessoryOfWindow *m_accessoryOf = nullptr; // made when first asked for
    // Pictures the archive lacks, from the media server through the cache; the addresses of the
    // shown product's pictures, so that a late answer for another product is dropped.
    std::unique_ptr<PictureCache> m_pictureCache;
    WebPictures *m_webPictures = nullptr;
    QUrl m_photoUrl;
    QUrl m_symbolUrl;
    QImage m_photo;
    QImage m_symbol;
    QAction *m_newProducts = nullptr;
    TreePanel *m_treePanel = nullptr;
    ProductListView *m_listView = nullptr;
    ColourLegendPanel *m_legend = nullptr;
};

} // namespace partscope
