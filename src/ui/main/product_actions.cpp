#include "product_actions.h"

#include "output/qr_code.h"
#include "presentation/detail_view.h"
#include "shell/session.h"
#include "presentation/qr_image.h"

#include <QAction>
#include <QClipboard>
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
    auto action = [this](const char *name) {
        QAction *a = addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_documentation = action("BtnDocumentation");
    m_datasheet = action("BtnDataSheet");
    m_cad = action("BtnCAD");
    m_copy = action("BtnCopyAll");
    m_accessories = action("BtnAccessories");
    m_spareParts = action("BtnSpareParts");
    m_userManual = action("BtnUserManual");
    m_basket = action("BtnAdd2Basket");
    m_deliveryDate = action("BtnDeliveryDate");
    connect(m_copy, &QAction::triggered, this, &ProductActions::copyRequested);
    const std::pair<QAction *, ProductLink> links[] = {{m_documentation, ProductLink::Documentation},
                                                       {m_datasheet, ProductLink::Datasheet},
                                                       {m_cad, ProductLink::Cad},
                                                       {m_accessories, ProductLink::Accessories},
                                                       {m_spareParts, ProductLink::SpareParts},
                                                       {m_userManual, ProductLink::UserManual},
                                                       {m_basket, ProductLink::Basket}};
    for (const auto &[a, link] : links) {
        connect(a, &QAction::triggered, this, [this, link = link] { Q_EMIT linkRequested(link); });
        if (link != ProductLink::Basket) {
            addQrMenu(a, link);
        }
    }
}

// A "QR-Code" menu beside the action: the link's code, to scan with a phone, and a copy entry.
void ProductActions::addQrMenu(QAction *action, ProductLink link)
{
    auto *menu = new QMenu(this);
    auto *qr = menu->addMenu(QStringLiteral("QR-Code"));
    auto *picture = new QLabel(qr);
    picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *pictureEntry = new QWidgetAction(qr);
    pictureEntry->setDefaultWidget(picture);
    qr->addAction(pictureEntry);
    qr->addSeparator();
    QAction *copy = qr->addAction(QStringLiteral("Copy"));
    auto encoder = std::make_shared<QrEncoder>();
    connect(qr, &QMenu::aboutToShow, this, [this, link, encoder, picture] {
        if (encoder->setText(m_linkSource ? m_linkSource(link) : QString())) {
            picture->setPixmap(QPixmap::fromImage(qrImage(encoder->code())));
        }
    });
    connect(copy, &QAction::triggered, this,
            [encoder] { QGuiApplication::clipboard()->setImage(qrImage(encoder->code())); });
    action->setMenu(menu);
    if (auto *button = qobject_cast<QToolButton *>(widgetForAction(action))) {
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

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
    // Until a product says otherwise: the caption it will most likely show, so that the bar's
    // width can be known before the first product.
    if (m_deliveryDate->text().isEmpty()) {
        m_deliveryDate->setText(deliveryDateCaption(session.packs(), session.language().pack));
    }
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
    m_deliveryDate->setVisible(v.deliveryDateVisible);
    m_deliveryDate->setText(v.deliveryDateText);
}

} // namespace partscope
