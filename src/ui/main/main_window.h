#pragma once

#include <QMainWindow>

#include <memory>

class QSplitter;

namespace partscope {

class ColourLegendPanel;
class DetailPanel;
class ListFilterBar;
class ProductActions;
class ProductListView;
class SearchBar;
class Session;
class TreePanel;
class AccessoryOfWindow;
class EngineeringBar;
class LinkSender;
class ProductPictures;
class PartsListDock;
class PriceCustomerPanel;
class ProductCommands;
class FunctionKeyCommands;
class WindowOptions;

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
    void moveEvent(QMoveEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildPanels();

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
    LinkSender *m_links = nullptr;
    ProductPictures *m_pictures = nullptr;
    EngineeringBar *m_engineering = nullptr;
    AccessoryOfWindow *m_accessoryOf = nullptr; // made when first asked for
    TreePanel *m_treePanel = nullptr;
    ProductListView *m_listView = nullptr;
    ColourLegendPanel *m_legend = nullptr;
    PartsListDock *m_partsList = nullptr;
    PriceCustomerPanel *m_priceCustomer = nullptr;
    std::unique_ptr<ProductCommands> m_commands;
    FunctionKeyCommands *m_functionKeys = nullptr;
    WindowOptions *m_options = nullptr;
};

} // namespace partscope
