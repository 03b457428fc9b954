/*
 * Lays out and paints the detail area above the list as two pages of a stacked widget. The
 * single-product page holds the codes, designation, extension labels, message, online-search link,
 * banner, configuration buttons and pictures. The multi-selection page holds a count and read-only
 * lines. show, showPictures and showMultiSelection only copy already computed view values onto the
 * widgets, and every user action leaves as a signal for the owner to handle. keepHeight fixes the
 * stack's height to the single page's size hint. It is re-measured after construction, on font
 * changes, and whenever show makes an extension label or the message appear or vanish.
 */
#include "detail_panel.h"

#include "catalogue/document_archive.h"
#include "extensions/quick_start.h"
#include "output/archive_versions.h"
#include "presentation/detail_view.h"
#include "presentation/list_presentation.h"
#include "ui/icons.h"
#include "ui/widget_colours.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace partscope {

DetailPanel::DetailPanel(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // One product or several rows take the same place, so the list below never moves.
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    m_single = new QWidget(m_pages);
    m_single->setObjectName(QStringLiteral("PanelSingleSelect"));
    // The texts on the left, the photo and the symbol on the right.
    auto *texts = new QHBoxLayout(m_single);
    auto *detail = new QVBoxLayout;
    texts->addLayout(detail, 1);
    m_photo = new QLabel(m_single);
    m_photo->setObjectName(QStringLiteral("Image_SI0"));
    m_symbol = new QLabel(m_single);
    m_symbol->setObjectName(QStringLiteral("Image_Sym"));
    // Hidden until offerPictureDownload shows it; a click only emits pictureDownloadRequested.
    m_getLocalPictures = new QToolButton(m_single);
    m_getLocalPictures->setObjectName(QStringLiteral("ButtonGetLocalPIC"));
    m_getLocalPictures->setToolTip(QStringLiteral("more quick with local pic"));
    m_getLocalPictures->setVisible(false);
    connect(m_getLocalPictures, &QToolButton::clicked, this, &DetailPanel::pictureDownloadRequested);
    texts->addWidget(m_getLocalPictures, 0, Qt::AlignTop);
    // Photo first, then symbol, both right-aligned at the top and hidden until showPictures gives
    // them a non-null image.
    for (QLabel *picture : {m_photo, m_symbol}) {
        picture->setAlignment(Qt::AlignRight | Qt::AlignTop);
        picture->setVisible(false);
        texts->addWidget(picture, 0, Qt::AlignTop);
    }
    addPictureMenu(m_photo, PictureKind::Photo, "MNUVersionPIC");
    addPictureMenu(m_symbol, PictureKind::Symbol, "MNUVersionPIC2");
    auto *codes = new QHBoxLayout;
    m_labelPartNo = new QLabel(m_single);
    m_labelPartNo->setObjectName(QStringLiteral("LabelPartNo"));
    m_labelTypeCode = new QLabel(m_single);
    m_labelTypeCode->setObjectName(QStringLiteral("LabelTypeCode"));
    m_editNo = new QLineEdit(m_single);
    m_editNo->setObjectName(QStringLiteral("EditNo"));
    m_editNo->setMaximumWidth(70);
    m_quantityLabel = new QLabel(m_single);
    m_quantityLabel->setObjectName(QStringLiteral("LabelQuantity"));
    m_quantityLabel->setBuddy(m_editNo);
    m_labelStar = new QLabel(m_single);
    m_labelStar->setObjectName(QStringLiteral("LabelStar"));
    // Both codes are 1.3 times the default point size, so 9 pt becomes 11.7 pt, and they can be
    // selected with the mouse so they can be copied.
    for (QLabel *l : {m_labelPartNo, m_labelTypeCode}) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.3);
        l->setFont(f);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    m_labelStar3 = new QLabel(m_single);
    m_labelStar3->setObjectName(QStringLiteral("LabelStar3"));
    // Measured after the codes' font was enlarged, so the stopwatch mark is a square as high as
    // one enlarged code line. It is rendered at the device pixel ratio so it stays sharp on
    // high-density screens.
    const int markSide = m_labelPartNo->fontMetrics().height();
    m_labelStar3->setPixmap(stopwatchIcon().pixmap(QSize(markSide, markSide), m_labelStar3->devicePixelRatioF()));
    m_portalButton = new QToolButton(m_single);
    m_portalButton->setObjectName(QStringLiteral("BtnToolMarket"));
    m_portalButton->setVisible(false);
    // A configurable product's order codes: checked by the maker's service, its documents fetched.
    const auto configurationButton = [this](const char *name, const QString &caption) {
        // Each configuration button starts hidden; show decides their visibility together.
        auto *b = new QToolButton(m_single);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setVisible(false);
        return b;
    };
    m_checkConfiguration = configurationButton("BtnCheckConfiguration", QStringLiteral("✔"));
    m_configOverview = configurationButton("BtnGetConfigOverview", QStringLiteral("Overview"));
    m_configDatasheet = configurationButton("BtnGetConfigDatasheet", QStringLiteral("PDF"));
    m_orderId = new QLabel(m_single);
    m_orderId->setObjectName(QStringLiteral("LabelOrderID"));
    m_orderId->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_orderId->setVisible(false);
    connect(m_checkConfiguration, &QToolButton::clicked, this, &DetailPanel::configurationCheckRequested);
    // Both document buttons share one signal: true asks for the overview and false for the
    // datasheet.
    connect(m_configOverview, &QToolButton::clicked, this, [this] { Q_EMIT configurationDocumentRequested(true); });
    connect(m_configDatasheet, &QToolButton::clicked, this, [this] { Q_EMIT configurationDocumentRequested(false); });
    // Part number and type code are two Latin codes side by side, at the leading edge in either
    // direction; the room between them keeps them from reading as one code.
    codes->addWidget(m_labelPartNo);
    codes->addSpacing(m_labelPartNo->fontMetrics().averageCharWidth());
    codes->addWidget(m_labelTypeCode);
    // The stretch pushes the marks, configuration buttons, order ID, portal button and quantity to
    // the far end of the row.
    codes->addStretch(1);
    codes->addWidget(m_labelStar);
    codes->addWidget(m_labelStar3);
    codes->addWidget(m_checkConfiguration);
    codes->addWidget(m_configOverview);
    codes->addWidget(m_configDatasheet);
    codes->addWidget(m_orderId);
    codes->addWidget(m_portalButton);
    codes->addWidget(m_quantityLabel);
    codes->addWidget(m_editNo);
    m_labelDescription = new QLabel(m_single);
    m_labelDescription->setObjectName(QStringLiteral("LabelDESCRIPTION"));
    m_labelDescription->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_outdatedBanner = new QLabel(m_single);
    m_outdatedBanner->setObjectName(QStringLiteral("PanelOutdatedProducts"));
    m_outdatedBanner->setVisible(false);
    // The banner and the labels that come and go keep their place when hidden.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_outdatedBanner, m_labelStar, m_labelStar3, m_editNo, m_quantityLabel}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    // A label aligns its text by the text's own direction; sized to its text, the designation
    // starts where the codes do, also when a Latin designation stands in a right-to-left window.
    auto *designation = new QHBoxLayout;
    designation->addWidget(m_labelDescription);
    designation->addStretch(1);
    // The extension files' information of the product and its message, when the files give them.
    auto *information = new QHBoxLayout;
    // One label per slot of m_extensionLabels, named from 1, so slot 0 is LabelAddInfo1 and slot 8
    // is LabelAddInfo9.
    for (std::size_t k = 0; k < m_extensionLabels.size(); ++k) {
        QLabel *label = new QLabel(m_single);
        label->setObjectName(QStringLiteral("LabelAddInfo%1").arg(k + 1));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Auto-fill is needed so that the background show sets on each label is actually painted.
        label->setAutoFillBackground(true);
        label->setVisible(false);
        information->addWidget(label);
        m_extensionLabels[k] = label;
    }
    information->addStretch(1);
    m_message = new QLabel(m_single);
    m_message->setObjectName(QStringLiteral("Label_Add_Message"));
    // Rich text, so that the link built in show can be clicked. show escapes the message's text
    // and link before they go in.
    m_message->setTextFormat(Qt::RichText);
    // The message's link comes from an extension file: it opens as every link does, checked.
    connect(m_message, &QLabel::linkActivated, this, &DetailPanel::linkActivated);
    m_message->setVisible(false);
    detail->addLayout(codes);
    detail->addLayout(designation);
    detail->addLayout(information);
    m_onlineSearch = new QLabel(m_single);
    m_onlineSearch->setObjectName(QStringLiteral("LabelOnlineSearch"));
    // The anchor built in show always points at "search", and any click on it emits
    // onlineSearchRequested without looking at the link.
    m_onlineSearch->setTextFormat(Qt::RichText);
    m_onlineSearch->setVisible(false);
    connect(m_onlineSearch, &QLabel::linkActivated, this, &DetailPanel::onlineSearchRequested);
    detail->addWidget(m_message);
    detail->addWidget(m_onlineSearch);
    detail->addWidget(m_outdatedBanner);
    // The stretch keeps the rows at the top when the fixed height exceeds their needs.
    detail->addStretch(1);
    m_pages->addWidget(m_single);

    // Several rows selected: their lines, scrolled within the same place.
    m_multi = new QWidget(m_pages);
    m_multi->setObjectName(QStringLiteral("PanelMultiSelect"));
    auto *multi = new QVBoxLayout(m_multi);
    m_multiLabel = new QLabel(m_multi);
    m_multiLabel->setObjectName(QStringLiteral("LabelMultiSelect"));
    m_multiLines = new QPlainTextEdit(m_multi);
    m_multiLines->setObjectName(QStringLiteral("MemoMultiSelect"));
    m_multiLines->setReadOnly(true);
    m_multiLines->setLineWrapMode(QPlainTextEdit::NoWrap);
    multi->addWidget(m_multiLabel);
    multi->addWidget(m_multiLines, 1);
    m_pages->addWidget(m_multi);
    // The single page is current while keepHeight measures, and its hint sets the height of both
    // pages. The multi page's text edit scrolls within that height.
    m_pages->setCurrentWidget(m_single);
    keepHeight();
}

// The menu is a child of the picture label, so it is destroyed with it. Copy emits
// pictureCopyRequested with this picture's kind. The version entry emits versionCheckRequested for
// the picture archive.
void DetailPanel::addPictureMenu(QLabel *picture, PictureKind kind, const char *versionName)
{
    auto *menu = new QMenu(picture);
    QAction *copy = menu->addAction(QStringLiteral("&Copy"));
    copy->setObjectName(QStringLiteral("CopyPicture"));
    connect(copy, &QAction::triggered, this, [this, kind] { Q_EMIT pictureCopyRequested(kind); });
    menu->addSeparator();
    QAction *version = menu->addAction(QString());
    version->setObjectName(QString::fromLatin1(versionName));
    connect(version, &QAction::triggered, this, [this] { Q_EMIT versionCheckRequested(ArchiveKind::Pictures); });
    picture->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(picture, &QWidget::customContextMenuRequested, this, [this, picture, menu, version](const QPoint &at) {
        // The version caption is fetched each time the menu opens. With no source, or an empty
        // caption, the entry is hidden and only Copy remains.
        version->setText(m_versionSource ? m_versionSource() : QString());
        version->setVisible(!version->text().isEmpty());
        menu->popup(picture->mapToGlobal(at));
    });
}

void DetailPanel::offerPictureDownload(bool offer, const QString &caption)
{
    m_getLocalPictures->setText(caption);
    m_getLocalPictures->setVisible(offer);
}

void DetailPanel::keepHeight()
{
    // The height comes from the single page's hint alone, so the multi page can never grow the
    // stack and move the list.
    m_pages->setFixedHeight(m_single->sizeHint().height());
}

void DetailPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A pack's font (CJK) has other line heights: the place is measured again.
    if (event->type() == QEvent::FontChange) {
        keepHeight();
    }
}

void DetailPanel::applyTexts(const StopwatchTexts &stopwatch, const QString &quantity)
{
    m_labelStar->setText(stopwatch.label);
    m_quantityLabel->setText(quantity);
    m_editNo->setToolTip(quantity);
    m_labelStar3->setToolTip(stopwatch.hint);
}

void DetailPanel::show(const DetailView &v)
{
    // show always returns to the single page, also after a multi-selection.
    m_pages->setCurrentWidget(m_single);
    setBackground(m_single, v.panelColour);
    m_labelPartNo->setText(v.partNoLabel);
    m_labelTypeCode->setText(v.typeCodeLabel);
    // Without a product the panel says what was searched for in vain.
    m_labelDescription->setText(v.hasProduct ? v.designationLabel : v.noMatchMessage);
    m_editNo->setVisible(v.hasProduct);
    m_quantityLabel->setVisible(v.hasProduct);
    // The online-search text is replaced only when the view gives one. Otherwise the earlier text
    // stays, while visibility always follows onlineSearchLabelVisible.
    if (v.onlineSearchLabelText) {
        // Escaping makes characters such as < in the text show literally instead of being read as
        // markup.
        m_onlineSearch->setText(QStringLiteral("<a href=\"search\">") + v.onlineSearchLabelText->toHtmlEscaped() +
                                QStringLiteral("</a>"));
    }
    m_onlineSearch->setVisible(v.onlineSearchLabelVisible);
    // Quantity text and background also keep their earlier values when the view leaves them empty.
    if (v.quantityText) {
        m_editNo->setText(*v.quantityText);
    }
    if (v.quantityBackground) {
        setBackground(m_editNo, *v.quantityBackground);
    }
    m_outdatedBanner->setVisible(v.banner.visible);
    // The banner's text and colours are only set while it is shown; a hidden banner keeps the old
    // ones and still holds its place.
    if (v.banner.visible) {
        m_outdatedBanner->setText(v.banner.text);
        setBackground(m_outdatedBanner, v.banner.background);
        setTextColour(m_outdatedBanner, v.banner.textColour);
    }
    m_labelStar->setVisible(v.starVisible);
    m_labelStar3->setVisible(v.star3Visible);
    m_portalButton->setText(v.portalButton.caption);
    m_portalButton->setVisible(v.portalButton.visible);
    // All three configuration buttons share one visibility.
    for (QToolButton *b : {m_checkConfiguration, m_configOverview, m_configDatasheet}) {
        b->setVisible(v.configurationButtonsVisible);
    }
    // Not yet verified orange, OK green, invalid red.
    const char *stateColour = v.configurationState == DetailView::ConfigurationState::Ok        ? "rgb(0, 150, 60)"
                              : v.configurationState == DetailView::ConfigurationState::Invalid ? "rgb(208, 0, 25)"
                                                                                                : "rgb(255, 150, 0)";
    m_checkConfiguration->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(stateColour)));
    // The glyph says the state too, for those who cannot tell the colours apart.
    m_checkConfiguration->setText(v.configurationState == DetailView::ConfigurationState::Ok ? QStringLiteral("✔")
                                  : v.configurationState == DetailView::ConfigurationState::Invalid
                                      ? QStringLiteral("✖")
                                      : QStringLiteral("?"));
    m_orderId->setVisible(v.orderIdLabelVisible);
    // A missing caption or hint clears the label's text or tooltip.
    m_orderId->setText(v.orderIdCaption.value_or(QString()));
    m_orderId->setToolTip(v.orderIdHint.value_or(QString()));
    bool resized = false;
    // resized records whether any widget passed through here changes visibility. isVisibleTo
    // compares the widget's own hidden state against its parent, not whether the window is on
    // screen, so the test also works while the panel is hidden.
    auto showOrHide = [&resized](QWidget *w, bool visible) {
        resized = resized || w->isVisibleTo(w->parentWidget()) != visible;
        w->setVisible(visible);
    };
    // All false at the start, so a column the view does not name hides its label.
    std::array<bool, 9> shown{};
    for (const ExtensionLabelView &label : v.extensionLabels) {
        // Columns outside 1 to 9 are skipped; column 3, for example, goes to slot 2,
        // LabelAddInfo3.
        if (label.column < 1 || label.column > 9) {
            continue;
        }
        QLabel *l = m_extensionLabels[static_cast<std::size_t>(label.column - 1)];
        l->setText(label.text);
        setBackground(l, label.colour);
        // A label with empty text still gets its text and colour but is hidden. When two entries
        // name the same column, the later one wins.
        shown[static_cast<std::size_t>(label.column - 1)] = !label.text.isEmpty();
    }
    for (std::size_t k = 0; k < shown.size(); ++k) {
        showOrHide(m_extensionLabels[k], shown[k]);
    }
    const QString message = v.messageText.value_or(QString());
    // Both the link and the text are escaped before they go into the anchor. Without a link, the
    // message is shown as escaped text.
    m_message->setText(
        v.messageLink.isEmpty()
            ? message.toHtmlEscaped()
            : QStringLiteral("<a href=\"%1\">%2</a>").arg(v.messageLink.toHtmlEscaped(), message.toHtmlEscaped()));
    showOrHide(m_message, !message.isEmpty());
    // The place is re-measured only when an extension label or the message came or went, since
    // only those can change the single page's height here.
    if (resized) {
        keepHeight();
    }
}

void DetailPanel::showPictures(const QImage &photo, const QImage &symbol, int maxPhotoWidth)
{
    // The photo as high as the panel's texts allow, never wider than the setting MaxPhotoWidth.
    const int height = std::max(60, m_pages->height() - 12);
    const auto place = [](QLabel *label, const QImage &image) {
        label->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
        label->setVisible(!image.isNull());
    };
    // The photo is scaled to fit within max(40, maxPhotoWidth) by height, keeping its aspect.
    // Small photos are enlarged too. An 800×600 photo with width 200 and height 138 becomes
    // 184×138, because the height limits it.
    place(m_photo, photo.isNull() ? photo
                                  : photo.scaled(std::max(40, maxPhotoWidth), height, Qt::KeepAspectRatio,
                                                 Qt::SmoothTransformation));
    // The symbol is only ever shrunk: one 100 high stays as it is against a height of 138, and one
    // 300 high is scaled down to 138.
    place(m_symbol, symbol.isNull() || symbol.height() <= height
                        ? symbol
                        : symbol.scaledToHeight(height, Qt::SmoothTransformation));
}

void DetailPanel::showMultiSelection(const MultiSelectionPanel &panel)
{
    m_multiLabel->setText(panel.countLabel);
    m_multiLines->setPlainText(panel.lines.join(QLatin1Char('\n')));
    m_pages->setCurrentWidget(m_multi);
    // The banner and portal button are cleared here; show sets both again when a single product
    // returns.
    m_outdatedBanner->setVisible(false);
    m_portalButton->setVisible(false);
}

void DetailPanel::focusQuantity()
{
    // Selecting all means typing replaces the quantity instead of adding to it.
    m_editNo->setFocus();
    m_editNo->selectAll();
}

} // namespace partscope
