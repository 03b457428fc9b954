/*
 * Ties the function-key menu to the main window. The constructor creates a FunctionKeyMenu that
 * uses the static available() as its filter and run() as its runner, and hangs its menu on an "F"
 * tool button. build() gathers the captions, the quick-start actions found in the window and the
 * language-pack titles, and hands them to the menu, which accepts only its first build. run()
 * dispatches a tag in this order: coming features are refused, then product actions, copy formats,
 * fixed session commands, quick-start tags and language tags.
 */
#include "function_key_commands.h"

#include "presentation/function_keys.h"
#include "shell/session.h"
#include "ui/main/function_key_menu.h"
#include "ui/main/product_commands.h"
#include "ui/rich_clipboard.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace partscope {

namespace {

// Tags of entries whose features the program does not have yet: the circuit-drawing tool, the
// local CAD manager, downloads of all datasheets, the quick add, the parts list to the basket and
// to the circuit tool, the settings dialog's browsers and basket targets; the spreadsheet export
// asks in the parts-list window.
constexpr int kComingTags[] = {3, 16, 18, 19, 20, 22, 23, 24, 56, 501, 502, 503, 504, 512, 513};

// What the copy entries copy.
constexpr std::pair<int, CopyBack> kCopies[] = {
    {81, CopyBack::PartNo},
    {82, CopyBack::PartNoType},
    {83, CopyBack::PartNoTypeDesignation},
    {99, CopyBack::PartNoTypeDesignationPu},
    {84, CopyBack::Designation},
    {85, CopyBack::Type},
    {97, CopyBack::TypePartNo},
    {98, CopyBack::TypePartNoDesignation},
    {86, CopyBack::LineDrawing},
    {87, CopyBack::Photo},
    {88, CopyBack::Symbol},
    {89, CopyBack::Complete},
    {90, CopyBack::CompleteTableLine},
    {91, CopyBack::WordComplete},
    {92, CopyBack::OutlookTableLine},
    {93, CopyBack::OutlookComplete},
};

// The product commands behind the other entries.
constexpr std::pair<int, ProductAction> kProductActions[] = {
    {1, ProductAction::AddToPartsList}, {2, ProductAction::OnlineBasket}, {51, ProductAction::DeliveryDate},
    {52, ProductAction::Documentation}, {53, ProductAction::Accessories}, {54, ProductAction::Datasheet},
    {55, ProductAction::SpareParts},    {96, ProductAction::UserManual},
};

} // namespace

// This object is a QObject child of the window, and the menu is a child of this object. The menu's
// run lambda therefore never outlives the `this` it captures.
FunctionKeyCommands::FunctionKeyCommands(Session &session, QWidget &window, ProductCommands &commands)
    : QObject(&window), m_session(session), m_window(window), m_commands(commands)
{
    // The availability lambda calls the static check, so it captures nothing.
    m_menu = new FunctionKeyMenu(
        session, [](int tag) { return available(tag); }, [this](int tag) { run(tag); }, this);
    // The button is parented to the window, not to this object; the caller places it through
    // button().
    m_button = new QToolButton(&window);
    m_button->setObjectName(QStringLiteral("BtnFunctionKeys"));
    m_button->setText(QStringLiteral("F"));
    m_button->setAutoRaise(true);
    m_button->setToolTip(QStringLiteral("Function keys"));
    m_button->setMenu(m_menu->menu());
    m_button->setPopupMode(QToolButton::InstantPopup);
}

FunctionKeyCommands::~FunctionKeyCommands() = default;

// Linear search over kComingTags: a tag counts as available unless it is listed, so unknown tags
// pass. For example, available(3) is false and available(81) is true.
bool FunctionKeyCommands::available(int tag)
{
    return std::find(std::begin(kComingTags), std::end(kComingTags), tag) == std::end(kComingTags);
}

void FunctionKeyCommands::build()
{
    const Session &s = m_session;
    FunctionKeyCaptions c;
    c.product = s.text(TextId::ProductsSelected);
    c.partsList = s.text(TextId::PartsList);
    c.openDirectly = QStringLiteral("Open directly");
    c.copy = s.text(TextId::Copy);
    c.settings = QStringLiteral("Settings");
    c.noAction = QStringLiteral("[No action]");
    c.quickAdd = QStringLiteral("Quick add");
    c.partNo = s.text(TextId::PartNo);
    c.type = s.text(TextId::Type);
    c.basketTarget = QStringLiteral("Basket");
    c.staffMode = s.workspace().staffMode();
    // These entry captions are English literals rather than session texts, so they stay fixed
    // whatever the language.
    const std::pair<int, const char *> entries[] = {
        {1, "Add to parts list"},
        {2, "Add to Online Basket"},
        {3, "Circuit drawing"},
        {11, "Delete all items"},
        {13, "Copy all items"},
        {15, "Shipping dates of the parts list"},
        {16, "Download all data sheets"},
        {22, "Export to Excel"},
        {23, "Parts list to the online basket"},
        {24, "Parts list to the circuit drawing"},
        {51, "Shipping date"},
        {52, "Documentation"},
        {53, "Accessories"},
        {54, "Data sheet"},
        {55, "Spare parts"},
        {56, "Local CAD"},
        {96, "Operating instructions"},
        {81, "Part no."},
        {82, "Part no. + Type"},
        {83, "Part no. + Type + Designation"},
        {99, "Part no. + Type + Designation + PU"},
        {84, "Designation"},
        {85, "Type"},
        {97, "Type + Part no."},
        {98, "Type + Part no. + Designation"},
        {86, "Line drawing"},
        {87, "Photo"},
        {88, "Symbol"},
        {89, "Complete product information"},
        {90, "Complete product information as table line"},
        {91, "Word document"},
        {92, "Outlook mail, table line"},
        {93, "Outlook mail, complete information"},
    };
    for (const auto &[tag, caption] : entries) {
        c.entries.insert(tag, QString::fromUtf8(caption));
    }
    // Looks up QuickStart1 … QuickStart20 by object name and skips any the window lacks. Each
    // found action keeps its own number, so the list may have gaps.
    for (int b = 1; b <= 20; ++b) {
        if (const auto *quick = m_window.findChild<QAction *>(QStringLiteral("QuickStart%1").arg(b))) {
            c.quickStart.push_back({b, quick->text()});
        }
    }
    // Adds one title per pack, in pack order; index p matches the language tag 100 + p that run()
    // maps back.
    for (int p = 0; p < LanguagePacks::kPackCount; ++p) {
        c.packTitles.append(s.packs().text(p, TextId::Title));
    }
    // Later calls to build() reach FunctionKeyMenu::build, which returns at once, so captions stay
    // as first built.
    m_menu->build(c);
}

void FunctionKeyCommands::run(int tag)
{
    // Checked again although the menu already disables these entries, so a direct call with a
    // coming tag does nothing.
    if (!available(tag)) {
        return;
    }
    for (const auto &[entry, action] : kProductActions) {
        if (entry == tag) {
            m_commands.run(action);
            return;
        }
    }
    for (const auto &[entry, format] : kCopies) {
        if (entry == tag) {
            m_commands.copy(format);
            return;
        }
    }
    // The active parts list is read once before the switch; only tags 11 and 13 use it.
    const int list = m_session.activePartsList();
    switch (tag) {
    case 95:
        m_session.checkConfiguration();
        return;
    case 11:
        m_session.clearPartsLists({list}, false);
        return;
    case 13:
        // The stored export options, as the parts-list window's copy would take them.
        putOnClipboard(m_session.partsListTableCopy(list, m_session.exportSettings().options));
        return;
    case 15:
        m_session.runPartsListDeliveryDates();
        return;
    case 94:
        // When the session has no copy source, nothing is copied.
        if (const std::optional<CopySource> source = m_session.copySource()) {
            const TextCopyResult copied = copyText(TextCopy::IdForSap, *source);
            copyTextToClipboard(copied.text, copied.own);
        }
        return;
    default:
        break;
    }
    // For example, tag 305 triggers QuickStart5. The lower bound excludes 300, so quick-start
    // numbers begin at 1. A missing action is silently ignored.
    if (tag > 300 && tag <= 320) {
        if (auto *quick = m_window.findChild<QAction *>(QStringLiteral("QuickStart%1").arg(tag - 300))) {
            quick->trigger();
        }
        return;
    }
    // For example, tag 102 selects pack 2. Tags that fall outside every branch do nothing.
    if (tag >= 100 && tag < 100 + LanguagePacks::kPackCount) {
        m_session.changeLanguage(tag - 100);
    }
}

} // namespace partscope
