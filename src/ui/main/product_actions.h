#pragma once

#include <QToolBar>

#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace partscope {

enum class ProductLink;
enum class LinkTarget;
enum class CopyDelivery;
enum class ArchiveKind;

class Session;
struct DetailView;

// The tool bar of the shown product; each action follows the enable rules of the detail view.
// Their features (documents, CAD, copies, baskets, services) are connected as they arrive.
class ProductActions final : public QToolBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductActions)

public:
    explicit ProductActions(QWidget *parent = nullptr);

Q_SIGNALS:
    // A link action of the shown product was chosen.
    void linkRequested(partscope::ProductLink link);
    // An entry of a link action's menu: the link copied, mailed or opened in a browser.
    void linkTargetChosen(partscope::ProductLink link, partscope::LinkTarget target);
    // The copy button: the shown product's complete information, on the clipboard or also handed
    // to a document or mail (its menu).
    void copyRequested(partscope::CopyDelivery delivery);
    // The version entry of the datasheet, documentation or user-manual menu: check the file
    // server for a newer archive.
    void versionCheckRequested(partscope::ArchiveKind archive);
    // The delivery-date button: ask the service for the shown product's shipping date.
    void deliveryDateRequested();

public:
    void applyTexts(const Session &session);
    // Where the link menus get the link they show and encode.
    void setLinkSource(std::function<QString(ProductLink)> source) { m_linkSource = std::move(source); }
    // Where the version entries get their captions (with the archive's date), as a menu opens.
    void setVersionSource(std::function<QString(ArchiveKind)> source) { m_versionSource = std::move(source); }
    void setStates(const DetailView &view);
    bool basketButtonShown() const;

private:
    void addLinkMenu(QAction *action, ProductLink link);
    void addVersionEntry(QMenu *menu, ProductLink link);

    std::function<QString(ProductLink)> m_linkSource;
    std::function<QString(ArchiveKind)> m_versionSource;
    QAction *m_documentation = nullptr;
    QAction *m_datasheet = nullptr;
    QAction *m_cad = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_accessories = nullptr;
    QAction *m_spareParts = nullptr;
    QAction *m_userManual = nullptr;
    QAction *m_basket = nullptr;
    QAction *m_reliability = nullptr; // only for products of the reliability list
    QAction *m_deliveryDate = nullptr;
    std::vector<QAction *> m_qrCopies;
};

} // namespace partscope
