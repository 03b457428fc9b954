/*
 * Builds the product tool bar and its drop-down menus and turns their clicks into signals; it
 * opens and copies nothing itself. Each link action gets a menu with a QR submenu, target entries,
 * the address and, for archive links, a version entry. These menus read their texts through the
 * link and version source callbacks each time they open, so setLinkSource and setVersionSource may
 * be set after construction. applyTexts sets captions from the session; setStates applies a
 * DetailView's enable and visibility flags for each product.
 */
#include "product_actions.h"

#include "output/link_opener.h"
#include "output/qr_code.h"
#include "presentation/detail_view.h"
#include "presentation/qr_image.h"
#include "shell/session.h"
#include "ui/copy_delivery.h"
#include "ui/icons.h"
#include "ui/link_opening.h"

#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

#include <memory>

namespace partscope {

ProductActions::ProductActions(QWidget *parent) : QToolBar(QStringLiteral("Product"), parent)
{
    setObjectName(QStringLiteral("ToolBarMain"));
    // Adds an icon action with empty text to the bar and gives it the object name; captions come
    // later from applyTexts.
    auto action = [this](const char *name, const char *icon) {
        QAction *a = addAction(toolIcon(icon), QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_documentation = action("BtnDocumentation", "documentation");
    m_datasheet = action("BtnDataSheet", "datasheet");
    m_cad = action("BtnCAD", "cad");
    m_copy = action("BtnCopyAll", "copy");
    m_accessories = action("BtnAccessories", "accessories");
    m_spareParts = action("BtnSpareParts", "spare-parts");
    m_userManual = action("BtnUserManual", "user-manual");
    m_basket = action("BtnAdd2Basket", "basket");
    m_reliability = action("BtnReliabilityDatasheet", "reliability");
    m_deliveryDate = action("BtnDeliveryDate", "delivery");
    // The delivery date's caption is its answer.
    if (auto *button = qobject_cast<QToolButton *>(widgetForAction(m_deliveryDate))) {
        markTextButton(*button);
    }
    // The copy button's own click copies to the clipboard; its menu offers the other deliveries.
    connect(m_copy, &QAction::triggered, this, [this] { Q_EMIT copyRequested(CopyDelivery::Clipboard); });
    connect(m_deliveryDate, &QAction::triggered, this, &ProductActions::deliveryDateRequested);
    auto *copyMenu = new QMenu(this);
    const std::pair<const char *, CopyDelivery> deliveries[] = {{"Word", CopyDelivery::Word},
                                                                {"Outlook", CopyDelivery::Outlook}};
    for (const auto &[caption, delivery] : deliveries) {
        // The structured binding is copied into an init-capture, since C++17 lambdas cannot
        // capture bindings directly.
        connect(copyMenu->addAction(QString::fromLatin1(caption)), &QAction::triggered, this,
                [this, delivery = delivery] { Q_EMIT copyRequested(delivery); });
    }
    m_copy->setMenu(copyMenu);
    if (auto *button = qobject_cast<QToolButton *>(widgetForAction(m_copy))) {
        // MenuButtonPopup splits the button: a click runs the action, the arrow opens the menu.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // Eight actions share one pattern: a click emits linkRequested, and the arrow opens a link
    // menu built by addLinkMenu.
    const std::pair<QAction *, ProductLink> links[] = {{m_documentation, ProductLink::Documentation},
                                                       {m_datasheet, ProductLink::Datasheet},
                                                       {m_cad, ProductLink::Cad},
                                                       {m_accessories, ProductLink::Accessories},
                                                       {m_spareParts, ProductLink::SpareParts},
                                                       {m_userManual, ProductLink::UserManual},
                                                       {m_basket, ProductLink::Basket},
                                                       {m_reliability, ProductLink::ReliabilityDatasheet}};
    for (const auto &[a, link] : links) {
        connect(a, &QAction::triggered, this, [this, link = link] { Q_EMIT linkRequested(link); });
        addLinkMenu(a, link);
    }
}

// The menu beside a link action: the link's QR code to scan with a phone, the link with the
// product's header for a mail ("&Copy", "Outlook"), the link in a chosen browser (Firefox and
// Chrome only when installed), and the bare address.
void ProductActions::addLinkMenu(QAction *action, ProductLink link)
{
    auto *menu = new QMenu(this);
    auto *qr = menu->addMenu(QStringLiteral("QR-Code"));
    qr->setObjectName(QStringLiteral("QrMenu"));
    // The QR picture sits in the submenu as a label wrapped in a QWidgetAction, both parented to
    // the submenu.
    auto *picture = new QLabel(qr);
    picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *pictureEntry = new QWidgetAction(qr);
    pictureEntry->setDefaultWidget(picture);
    qr->addAction(pictureEntry);
    qr->addSeparator();
    QAction *copyCode = qr->addAction(QString());
    copyCode->setObjectName(QStringLiteral("QrCopy"));
    // Kept so applyTexts can caption the copy entry of every link menu.
    m_qrCopies.push_back(copyCode);
    // One encoder per menu, shared by the opening and copying lambdas, so copying puts the code
    // last drawn on the clipboard.
    auto encoder = std::make_shared<QrEncoder>();
    connect(qr, &QMenu::aboutToShow, this, [this, link, encoder, picture] {
        // Without a link source the encoder gets an empty text; the picture is only replaced when
        // setText returns true.
        if (encoder->setText(m_linkSource ? m_linkSource(link) : QString())) {
            picture->setPixmap(QPixmap::fromImage(qrImage(encoder->code())));
        }
    });
    // Copies the encoder's current code as an image, the one from the last time the submenu
    // opened.
    connect(copyCode, &QAction::triggered, this,
            [encoder] { QGuiApplication::clipboard()->setImage(qrImage(encoder->code())); });

    menu->addSeparator();
    // Installed browsers are looked up when the menu is built, not each time it opens.
    const BrowserPaths &browsers = installedBrowsers();
    const std::pair<const char *, LinkTarget> targets[] = {{"&Copy", LinkTarget::Copy},
                                                           {"Outlook", LinkTarget::Outlook},
                                                           {"FF", LinkTarget::Firefox},
                                                           {"CH", LinkTarget::Chrome},
                                                           {"ED", LinkTarget::Edge}};
    for (const auto &[caption, target] : targets) {
        // Only these two entries depend on an install path; every other target always appears.
        if ((target == LinkTarget::Firefox && browsers.firefox.isEmpty()) ||
            (target == LinkTarget::Chrome && browsers.chrome.isEmpty())) {
            continue;
        }
        QAction *entry = menu->addAction(QString::fromLatin1(caption));
        connect(entry, &QAction::triggered, this,
                [this, link, target = target] { Q_EMIT linkTargetChosen(link, target); });
    }
    menu->addSeparator();
    // The address itself, as the menu opens; choosing it copies it.
    QAction *address = menu->addAction(QString());
    address->setObjectName(QStringLiteral("LinkAddress"));
    // Filled at every opening, so the entry follows whichever product is shown at that moment.
    connect(menu, &QMenu::aboutToShow, this, [this, link, address] {
        const QString text = m_linkSource ? m_linkSource(link) : QString();
        // Long addresses are shortened in the middle to 600 pixels; the tooltip keeps the full
        // text.
        address->setText(QFontMetrics(address->font()).elidedText(text, Qt::ElideMiddle, 600));
        address->setToolTip(text);
        // An empty link leaves the entry disabled, so it cannot be chosen.
        address->setEnabled(!text.isEmpty());
    });
    connect(address, &QAction::triggered, this, [this, link] { Q_EMIT linkTargetChosen(link, LinkTarget::Address); });
    // Added last, so a version entry ends the menu.
    addVersionEntry(menu, link);
    action->setMenu(menu);
    // Same split button as the copy action: click opens the link, arrow opens this menu.
    if (auto *button = qobject_cast<QToolButton *>(widgetForAction(action))) {
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// The menus of the actions that open archive documents end with the archive's version check.
void ProductActions::addVersionEntry(QMenu *menu, ProductLink link)
{
    // Only these three links have an archive; for any other link the loop adds nothing.
    const std::pair<ProductLink, std::pair<const char *, ArchiveKind>> archives[] = {
        {ProductLink::Datasheet, {"MNUVersionDAT", ArchiveKind::Datasheets}},
        {ProductLink::Documentation, {"MNUVersionCAT", ArchiveKind::Catalogue}},
        {ProductLink::UserManual, {"MNUVersionOPINST", ArchiveKind::OperatingInstructions}}};
    for (const auto &[kind, entry] : archives) {
        if (kind != link) {
            continue;
        }
        // Copies name and archive out of the inner pair so the lambdas can capture the archive by
        // value.
        const auto [name, archive] = entry;
        menu->addSeparator();
        QAction *version = menu->addAction(QString());
        version->setObjectName(QString::fromLatin1(name));
        // Caption filled on opening, empty when no version source is set.
        connect(menu, &QMenu::aboutToShow, this, [this, version, archive = archive] {
            version->setText(m_versionSource ? m_versionSource(archive) : QString());
        });
        connect(version, &QAction::triggered, this,
                [this, archive = archive] { Q_EMIT versionCheckRequested(archive); });
    }
}

// Captions for the bar's actions and the QR copy entries; the link menus' entries keep their fixed
// captions or fill themselves on opening.
void ProductActions::applyTexts(const Session &session)
{
    m_documentation->setText(session.text(TextId::Documentation));
    m_datasheet->setText(session.text(TextId::Datasheet));
    m_cad->setText(session.text(TextId::Cad));
    m_copy->setText(session.text(TextId::Copy));
    m_accessories->setText(session.text(TextId::Accessories));
    m_spareParts->setText(session.text(TextId::SpareParts));
    m_userManual->setText(session.text(TextId::OperatingInstructions));
    m_basket->setText(session.text(TextId::AddToOnlineBasket));
    m_reliability->setText(session.text(TextId::ReliabilityDatasheet));
    // Every link menu's QR copy entry gets the same copy caption.
    for (QAction *copyCode : m_qrCopies) {
        copyCode->setText(session.text(TextId::Copy));
    }
    // Until a product says otherwise: the caption it will most likely show, so that the bar's
    // width can be known before the first product.
    if (m_deliveryDate->text().isEmpty()) {
        m_deliveryDate->setText(deliveryDateCaption(session.packs(), session.language().pack));
    }
}

bool ProductActions::basketButtonShown() const
{
    // Reports the action's own visibility flag, not whether the tool bar is on screen.
    return m_basket->isVisible();
}

void ProductActions::setStates(const DetailView &v)
{
    // Without a product the bar stays where it is, its actions disabled, so nothing below moves.
    setEnabled(v.mainToolBarVisible);
    m_documentation->setEnabled(v.actions.documentation);
    m_datasheet->setEnabled(v.actions.datasheet);
    m_cad->setEnabled(v.actions.cad);
    m_copy->setEnabled(v.actions.copy);
    m_accessories->setEnabled(v.actions.accessories);
    m_spareParts->setEnabled(v.actions.spareParts);
    m_userManual->setEnabled(v.actions.userManual);
    m_basket->setEnabled(v.actions.basket);
    // Reliability and delivery date are hidden outright instead of disabled.
    m_reliability->setVisible(v.reliabilityToolBarVisible);
    m_deliveryDate->setVisible(v.deliveryDateVisible);
    m_deliveryDate->setText(v.deliveryDateText);
    // An answer of the service stands out: bold, in the maker's blue.
    QFont font = m_deliveryDate->font();
    // Bold and colour are set on every call, so the highlight goes away when the next product has
    // no answer.
    font.setBold(v.deliveryDateAnswered);
    m_deliveryDate->setFont(font);
    if (auto *button = qobject_cast<QToolButton *>(widgetForAction(m_deliveryDate))) {
        // The colour is put on the button's stylesheet; an empty string clears it again.
        button->setStyleSheet(v.deliveryDateAnswered ? QStringLiteral("color: rgb(0, 145, 220);") : QString());
    }
}

} // namespace partscope
