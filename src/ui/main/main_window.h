#pragma once

#include "search/detail_view.h"
#include "shell/app_settings.h"
#include "shell/settings_keys.h"

#include <QMainWindow>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QTimer;
class QToolBar;
class QAction;
class QToolButton;
class QTreeView;
class QWidget;

namespace partscope {

class ProductListModel;
class ProductTreeModel;
class SettingsStore;
class Workspace;

// The main window: search fields, detail panel, product tree and product list. It binds
// controls to the workspace and mirrors what the core decides.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    // The settings are read here and written at close, once the start-up has completed.
    // systemLanguage: the system's three-letter language abbreviation ("DEU", "ENU").
    MainWindow(Workspace &workspace, SettingsStore &settings, const QString &systemLanguage, QWidget *parent = nullptr);
    ~MainWindow() override;

    bool startupCompleted() const { return m_startupCompleted; }

    // Runs the search of the first search field, as a key release does.
    void searchFromInput();
    // Writes the settings (only after a completed start-up); also done when the window closes.
    bool saveSettings();

Q_SIGNALS:
    // The first activation finished: the product list is built and the last product shown.
    void startupFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWidgets();
    void firstActivation();
    void applyTexts();
    void changeLanguage(int pack);
    void afterSearch();
    void showFocusedRow();
    void refreshDetail();
    void onListRowActivated(const QModelIndex &index);
    void onListSelectionChanged();
    void onTreeNodeSelected(const QModelIndex &index);
    void onTreeCheckToggled(int nodeId, bool checked);
    void applyListFilters();
    void toggleColumnFilter(QToolButton *button, QLineEdit *edit, bool on);
    void updateRowCounter(int visibleRows);
    void rebuildViews();
    void applyTreeSearch();
    void showLegend(int headerSection);
    void applyZoom(int zoom);
    QList<int> expandedNodeIds() const;
    void expandNodes(const QList<int> &nodeIds);
    void resetTreeSearch();

    Workspace &m_workspace;
    SettingsStore &m_store;
    SettingsContext m_settingsContext;
    AppSettings m_settings;
    bool m_firstActivationPending = true;
    bool m_startupCompleted = false;
    bool m_fieldsUsed = false;
    bool m_settingSelection = false;
    int m_lastTreeVisibleRows = 0;
    PortalButtonView m_portal;

    ProductListModel *m_listModel = nullptr;
    ProductTreeModel *m_treeModel = nullptr;

    QComboBox *m_languageBox = nullptr;
    QLabel *m_searchLabel = nullptr;
    QLineEdit *m_editId1 = nullptr;
    QLineEdit *m_editId2 = nullptr;
    QWidget *m_xLengthPanel = nullptr;
    QLabel *m_labelX = nullptr;
    QLineEdit *m_editX = nullptr;
    QLabel *m_labelX2 = nullptr;
    QWidget *m_detailPanel = nullptr;
    QLabel *m_labelPartNo = nullptr;
    QLabel *m_labelTypeCode = nullptr;
    QLabel *m_labelDescription = nullptr;
    QLineEdit *m_editNo = nullptr;
    QLabel *m_outdatedBanner = nullptr;
    QLabel *m_labelStar = nullptr;
    QLabel *m_labelStar3 = nullptr;
    QToolButton *m_portalButton = nullptr;
    QToolBar *m_toolBar = nullptr;
    QAction *m_actDocumentation = nullptr;
    QAction *m_actDatasheet = nullptr;
    QAction *m_actCad = nullptr;
    QAction *m_actCopy = nullptr;
    QAction *m_actSpareParts = nullptr;
    QAction *m_actUserManual = nullptr;
    QAction *m_actAccessories = nullptr;
    QAction *m_actBasket = nullptr;
    QAction *m_actDeliveryDate = nullptr;
    QWidget *m_multiPanel = nullptr;
    QLabel *m_multiLabel = nullptr;
    QLabel *m_multiLines = nullptr;
    QLineEdit *m_typeFilter = nullptr;
    QLineEdit *m_designationFilter = nullptr;
    QToolButton *m_typeFilterButton = nullptr;
    QToolButton *m_designationFilterButton = nullptr;
    QToolButton *m_stopwatchFilter = nullptr;
    QLabel *m_rowCounter = nullptr;
    QSplitter *m_splitter = nullptr;
    QTreeView *m_treeView = nullptr;
    QTreeView *m_listView = nullptr;
    QTimer *m_listFilterTimer = nullptr;
    QWidget *m_legendPanel = nullptr;
    QToolButton *m_webPageButton = nullptr;
    int m_zoom = 12;
    QLineEdit *m_treeSearch = nullptr;
    QTimer *m_treeFilterTimer = nullptr;
};

} // namespace partscope
