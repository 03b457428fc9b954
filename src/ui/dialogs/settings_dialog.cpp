/*
 * Builds the modal settings dialog as a column of group boxes plus an options grid. Each build
 * method also stores the widgets it creates in members. After building, the constructor hides the
 * shop-link group and the condensed-copy box as settingsDialogParts decides, then showChoices
 * fills every widget from the session's current choices. choices reads the same widgets back into
 * the same fields and passes the result through normalisedChoices. On finished, whatever the
 * result code, the choices go to the session and the resulting change is emitted as closedWith.
 * Region and placement buttons carry their numeric codes as button-group ids, so checkedId turns a
 * click straight back into a choice value.
 */
#include "settings_dialog.h"

#include "catalogue/sales_region.h"
#include "output/archive_versions.h"
#include "shell/session.h"
#include "ui/icons.h"
#include "ui/placement_pictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace partscope {

namespace {

// The region buttons in the order of the dialog, with the region codes they stand for.
constexpr std::array<std::pair<const char *, SalesRegion>, 9> kRegionButtons = {{
    {"PR_DACH", SalesRegion::DACH},
    {"PR_EMEA", SalesRegion::EMEA},
    {"PR_GCN", SalesRegion::GCN},
    {"PR_IN", SalesRegion::IN},
    {"PR_NAM", SalesRegion::NAM},
    {"PR_NAS", SalesRegion::NAS},
    {"PR_SAM", SalesRegion::SAM},
    {"PR_SEA", SalesRegion::SEA},
    {"WW", SalesRegion::Worldwide},
}};

// One radio button of the parts-list placement group: its object name, the placement it selects
// and the text id of its caption.
struct PlacementButton
{
    const char *name;
    PartsListPlacement placement;
    TextId caption;
};
// This order is the grid order, three per row. Top, bottom and left fill the first row; right,
// none and integrated fill the second.
constexpr std::array<PlacementButton, 6> kPlacementButtons = {{
    {"PL_TOP", PartsListPlacement::Top, TextId::AlignTop},
    {"PL_BOTTOM", PartsListPlacement::Bottom, TextId::AlignBottom},
    {"PL_LEFT", PartsListPlacement::Left, TextId::AlignLeft},
    {"PL_RIGHT", PartsListPlacement::Right, TextId::AlignRight},
    {"PL_NONE", PartsListPlacement::None, TextId::AlignUndocked},
    {"PL_INTEGRATED", PartsListPlacement::Integrated, TextId::AlignIntegrated},
}};

// Creates a group box that is already named for lookup by object name; the parent owns it.
QGroupBox *group(const char *name, const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Sets the object name and returns the widget, so creating and naming fit in one expression.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A named label drawn in grey, used for the slow-search hint and the identity lines.
QLabel *greyLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setStyleSheet(QStringLiteral("color: grey;"));
    return label;
}

} // namespace

// basketButtonShown is combined with staff mode in settingsDialogParts to decide which optional
// parts appear.
SettingsDialog::SettingsDialog(Session &session, bool basketButtonShown, QWidget *parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("TSettings"));
    setWindowTitle(QStringLiteral("Partscope"));
    // autoFillBackground makes the palette's Window colour paint the dialog, so setting it to
    // white gives a white background.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Follows the parent's text direction. Without a parent, the application default applies.
    if (parent) {
        setLayoutDirection(parent->layoutDirection());
    }

    // The groups stacked five pixels apart; a group that is hidden takes no room.
    auto *column = new QVBoxLayout(this);
    column->setSpacing(5);
    // SetFixedSize holds the dialog at its layout's size hint: the user cannot resize it, and it
    // resizes itself when its contents change.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(buildOfflineFiles());
    column->addWidget(buildMatchCode());
    column->addWidget(buildProductRange());
    column->addWidget(buildLanguage());
    column->addWidget(buildShopLink());
    column->addWidget(buildPlacement());
    column->addLayout(buildOptions());
    auto *ok = named(new QPushButton(session.text(TextId::OkButton), this), "ButtonOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(ok, 0, Qt::AlignHCenter);

    // Visibility is set only after building, so each build method can create its widgets
    // unconditionally.
    const SettingsDialogParts parts = settingsDialogParts(session.workspace().staffMode(), basketButtonShown);
    m_shopLink->setVisible(parts.basketTarget);
    m_condensedCopy->setVisible(parts.condensedCopy);
    // Filled only after every build method has run, because showChoices touches widgets in every
    // group.
    showChoices(session.settingsChoices());

    // Whichever way the dialog goes, its choices are taken over.
    connect(this, &QDialog::finished, this, [this] { Q_EMIT closedWith(m_session.applySettingsChoices(choices())); });
}

QGroupBox *SettingsDialog::buildOfflineFiles()
{
    const Session &s = m_session;
    QGroupBox *box = group("GroupBoxOfflineFiles", s.text(TextId::OfflineFiles), this);
    auto *layout = new QVBoxLayout(box);
    auto *usage = named(new QLabel(s.text(TextId::OfflineFilesHint), box), "LabelOfflineUsage");
    usage->setWordWrap(true);
    layout->addWidget(usage);
    auto *buttons = new QHBoxLayout;
    // Each offline-files button is given as its object name, its caption text and the archive
    // whose check it requests.
    const std::tuple<const char *, TextId, ArchiveKind> archives[] = {
        {"ButtonOfflinePictures", TextId::Photo, ArchiveKind::Pictures},
        {"ButtonOfflineDocumentation", TextId::Documentation, ArchiveKind::Catalogue},
        {"ButtonOfflineDatasheets", TextId::Datasheet, ArchiveKind::Datasheets},
        {"ButtonOfflineOperatingInstructions", TextId::OperatingInstructions, ArchiveKind::OperatingInstructions},
    };
    for (const auto &[name, caption, kind] : archives) {
        auto *b = named(new QPushButton(s.text(caption), box), name);
        b->setAutoDefault(false);
        // kind is copied into the lambda by an init-capture because structured bindings cannot be
        // captured directly before C++20. The dialog only emits the signal; the receiver runs the
        // check.
        connect(b, &QPushButton::clicked, this, [this, kind = kind] { Q_EMIT archiveCheckRequested(kind); });
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    return box;
}

QGroupBox *SettingsDialog::buildMatchCode()
{
    const Session &s = m_session;
    QGroupBox *box = group("GroupBoxMatchCode",
                           QLatin1Char(' ') + s.text(TextId::AdditionalTypeCodeSearch) + QLatin1Char(' '), this);
    auto *layout = new QGridLayout(box);
    m_matchcode = named(new QCheckBox(s.text(TextId::Matchcode), box), "CheckBoxMatchcode");
    m_liveIdSearch = named(new QCheckBox(s.text(TextId::LiveIdCodeSearch), box), "CBLiveIDCodeSearch");
    layout->addWidget(m_matchcode, 0, 0);
    layout->addWidget(m_liveIdSearch, 1, 0);
    // The grey hint sits beside the live ID search box in row 1, and column 1 takes the spare
    // width.
    layout->addWidget(greyLabel("Label7", s.text(TextId::SwitchOffIfSlow), box), 1, 1);
    layout->setColumnStretch(1, 1);
    return box;
}

QGroupBox *SettingsDialog::buildProductRange()
{
    const Session &s = m_session;
    QGroupBox *box = group("GroupBoxProductRange", s.text(TextId::ProductRange), this);
    auto *layout = new QGridLayout(box);
    m_regions = new QButtonGroup(box);
    int k = 0;
    for (const auto &[name, region] : kRegionButtons) {
        // The button shows the region's short code. Its tooltip lists the country codes that the
        // language packs give for that region.
        auto *b = named(new QRadioButton(regionCode(region), box), name);
        const int code = salesRegionCode(region);
        b->setToolTip(regionCountryCodes(code, s.packs()).join(QStringLiteral(", ")));
        // The group id is the region's numeric code. choices reads productRange from checkedId,
        // and showChoices checks the button with that same code.
        m_regions->addButton(b, code);
        // Five buttons per row: k / 5 gives the row and k % 5 the column. The nine buttons fill
        // row 0 with five and row 1 with four, leaving row 2 for the hint.
        layout->addWidget(b, k / 5, k % 5);
        ++k;
    }
    // A new region needs the lists built anew: it takes effect at the next start.
    m_regionHint = named(new QLabel(s.text(TextId::RestartToApply), box), "LabelHint");
    m_regionHint->setStyleSheet(QStringLiteral("color: #c0392b;"));
    m_regionHint->hide();
    layout->addWidget(m_regionHint, 2, 0, 1, 5);
    // The hint appears on any click, even on the region already chosen, and stays visible until
    // the dialog closes.
    connect(m_regions, &QButtonGroup::buttonClicked, m_regionHint, &QWidget::show);
    return box;
}

QGroupBox *SettingsDialog::buildLanguage()
{
    const Session &s = m_session;
    QGroupBox *box = group("GroupBoxLanguageSettings", s.text(TextId::LanguageSettings), this);
    auto *layout = new QHBoxLayout(box);
    m_overwriteLanguage = named(new QCheckBox(s.text(TextId::IgnoreSystemLanguage), box), "OverwriteLanguage");
    m_languages = named(new QComboBox(box), "LanguageCB_Settings");
    // One entry per language pack in pack order, so the combo index equals the pack index stored
    // as overwriteLanguageIndex.
    for (int p = 0; p < s.packs().count(); ++p) {
        m_languages->addItem(s.packs().title(p));
    }
    m_languages->setMaxVisibleItems(40);
    // The language list is usable only while the override box is checked. showChoices also sets
    // this state at opening, because toggled does not fire when setChecked leaves the state
    // unchanged.
    connect(m_overwriteLanguage, &QCheckBox::toggled, m_languages, &QWidget::setEnabled);
    layout->addWidget(m_overwriteLanguage);
    layout->addWidget(m_languages, 1);
    return box;
}

QGroupBox *SettingsDialog::buildShopLink()
{
    const Session &s = m_session;
    // Kept as a member so the constructor can hide the whole group.
    m_shopLink = group("GroupBox_ShopLink", s.text(TextId::AddBasketLink), this);
    auto *layout = new QHBoxLayout(m_shopLink);
    // Both radio buttons share a parent and are auto-exclusive, yet choices stores the state of
    // each one separately.
    m_ols = named(new QRadioButton(s.text(TextId::OnlineShop), m_shopLink), "RB_OLS");
    m_cpq = named(new QRadioButton(QStringLiteral("CPQ"), m_shopLink), "RB_CPQ");
    layout->addWidget(m_ols);
    layout->addWidget(m_cpq);
    layout->addStretch(1);
    return m_shopLink;
}

QGroupBox *SettingsDialog::buildPlacement()
{
    const Session &s = m_session;
    QGroupBox *box = group("GroupBox_PL_Alignment", s.text(TextId::PartsListAlignment), this);
    auto *layout = new QGridLayout(box);
    m_placements = new QButtonGroup(box);
    int k = 0;
    for (const PlacementButton &p : kPlacementButtons) {
        // The caption comes from the language pack and the icon from placementIcon, drawn at 28 by
        // 20 pixels.
        auto *b = named(new QRadioButton(s.text(p.caption), box), p.name);
        b->setIcon(placementIcon(p.placement));
        b->setIconSize(QSize(28, 20));
        // The id is the enum value, so choices casts checkedId straight back to
        // PartsListPlacement.
        m_placements->addButton(b, static_cast<int>(p.placement));
        // Three buttons per row, so the six buttons form a grid of two rows and three columns.
        layout->addWidget(b, k / 3, k % 3);
        ++k;
    }
    return box;
}

// Returns a bare layout rather than a group box, arranged in three columns: the check boxes, the
// two number fields, and the browser choice with the identity labels.
QLayout *SettingsDialog::buildOptions()
{
    const Session &s = m_session;
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    m_stayOnTop = named(new QCheckBox(s.text(TextId::StayOnTop), this), "CheckBoxStayOnTop");
    m_buttonsWithText = named(new QCheckBox(s.text(TextId::ButtonsWithText), this), "CheckBoxButtonsWithText");
    m_treePicturePopup = named(new QCheckBox(s.text(TextId::ShowTreePicturePopup), this), "CheckBox_ShowTreePicPopup");
    // No language pack has a text for the condensed copy; staff read English.
    m_condensedCopy = named(new QCheckBox(QStringLiteral("Condensed copy (TRS)"), this), "CheckBox_TRS_Copy");
    auto *checks = new QVBoxLayout;
    for (QCheckBox *c : {m_stayOnTop, m_buttonsWithText, m_treePicturePopup, m_condensedCopy}) {
        checks->addWidget(c);
    }
    checks->addStretch(1);
    // Spans rows 0 and 1, as the other two columns do, so all three share the same height.
    grid->addLayout(checks, 0, 0, 2, 1);

    m_maxHistory = named(new QSpinBox(this), "SpinEditMaxHistoryItems");
    // History entries range from 0 to kMaxHistoryItems. The photo width moves in steps of
    // kPhotoWidthStep between its bounds, and QSpinBox clamps any value set outside a range.
    m_maxHistory->setRange(0, kMaxHistoryItems);
    m_maxPhotoWidth = named(new QSpinBox(this), "SpinEditMaxPhotoWidth");
    m_maxPhotoWidth->setRange(kMinPhotoWidth, kMaxPhotoWidth);
    m_maxPhotoWidth->setSingleStep(kPhotoWidthStep);
    auto *numbers = new QGridLayout;
    numbers->addWidget(new QLabel(s.text(TextId::History), this), 0, 0);
    numbers->addWidget(m_maxHistory, 0, 1);
    numbers->addWidget(new QLabel(s.text(TextId::MaxPhotoWidth), this), 1, 0);
    numbers->addWidget(m_maxPhotoWidth, 1, 1);
    numbers->setRowStretch(2, 1);
    grid->addLayout(numbers, 0, 1, 2, 1);

    m_browser = named(new QComboBox(this), "CBBrowser");
    // Each entry is a caption and an icon-theme name. The empty theme name of the first entry
    // makes fromTheme fall back to webPageIcon. The combo index is what choices stores as browser,
    // so the order matters.
    const std::pair<const char *, const char *> browsers[] = {{"SYSTEM", ""},
                                                              {"Firefox", "firefox"},
                                                              {"Chrome", "google-chrome"},
                                                              {"Int. Explorer", "internet-explorer"},
                                                              {"Edge", "microsoft-edge"}};
    for (const auto &[caption, themeName] : browsers) {
        m_browser->addItem(QIcon::fromTheme(QString::fromLatin1(themeName), webPageIcon()),
                           QString::fromLatin1(caption));
    }
    // The three identity lines are shown in grey, right-aligned below the browser choice.
    const IdentityLabels identity = s.identityLabels();
    auto *right = new QVBoxLayout;
    right->addWidget(m_browser);
    right->addStretch(1);
    for (const auto &[name, text] :
         {std::pair{"LabelUserDomain", identity.userDomain}, std::pair{"LabelUserID", identity.userId},
          std::pair{"LabelWindowsLanguageID", identity.windowsLanguage}}) {
        right->addWidget(greyLabel(name, text, this), 0, Qt::AlignRight);
    }
    grid->addLayout(right, 0, 2, 2, 1);
    grid->setColumnStretch(2, 1);
    return grid;
}

void SettingsDialog::showChoices(const SettingsChoices &c)
{
    m_matchcode->setChecked(c.matchcode);
    m_liveIdSearch->setChecked(c.liveIdSearch);
    // A product range that matches no region code checks no button. checkedId then reads back as
    // -1 unless the user picks a region.
    if (QAbstractButton *b = m_regions->button(c.productRange)) {
        b->setChecked(true);
    }
    m_overwriteLanguage->setChecked(c.overwriteLanguage);
    m_languages->setEnabled(c.overwriteLanguage);
    // The index is set even while the combo is disabled, so the remembered language survives
    // toggling the override.
    m_languages->setCurrentIndex(c.overwriteLanguageIndex);
    m_ols->setChecked(c.useOls);
    m_cpq->setChecked(c.useCpq);
    m_placements->button(static_cast<int>(c.placement))->setChecked(true);
    m_stayOnTop->setChecked(c.stayOnTop);
    m_maxHistory->setValue(c.maxHistoryItems);
    m_maxPhotoWidth->setValue(c.maxPhotoWidth);
    m_browser->setCurrentIndex(c.browser);
    m_buttonsWithText->setChecked(c.buttonsWithText);
    m_treePicturePopup->setChecked(c.showTreePicPopup);
    m_condensedCopy->setChecked(c.otrs);
}

SettingsChoices SettingsDialog::choices() const
{
    SettingsChoices c;
    c.matchcode = m_matchcode->isChecked();
    c.liveIdSearch = m_liveIdSearch->isChecked();
    // The region code of the checked button, or -1 when none is checked.
    c.productRange = m_regions->checkedId();
    c.overwriteLanguage = m_overwriteLanguage->isChecked();
    c.overwriteLanguageIndex = m_languages->currentIndex();
    c.useOls = m_ols->isChecked();
    c.useCpq = m_cpq->isChecked();
    c.placement = static_cast<PartsListPlacement>(m_placements->checkedId());
    c.stayOnTop = m_stayOnTop->isChecked();
    c.maxHistoryItems = m_maxHistory->value();
    c.maxPhotoWidth = m_maxPhotoWidth->value();
    c.browser = m_browser->currentIndex();
    c.buttonsWithText = m_buttonsWithText->isChecked();
    c.showTreePicPopup = m_treePicturePopup->isChecked();
    c.otrs = m_condensedCopy->isChecked();
    // The raw widget values go through normalisedChoices before the session sees them.
    return normalisedChoices(c);
}

} // namespace partscope
