/*
 * Watches the clipboard and the Enter key and, for a found product, runs the product commands
 * chosen in two drop-down menus. Two tool buttons switch monitoring and action on Enter, and every
 * mark in their menus is stored in Session under the entry's object name, so menuCheck and
 * setMenuCheck hold all the state these functions share. A clipboard change is searched through
 * Session; then the window is flashed or raised and a phased-out warning shown as marked, while
 * the commands run at most once per timer tick. On Enter the commands run with the typed search
 * fields.
 */
#include "clipboard_monitor.h"

#include "shell/session.h"
#include "ui/main/product_commands.h"
#include "ui/rich_clipboard.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>

namespace partscope {

namespace {

// Pairs an item name as Session stores it with its English caption.
struct Caption
{
    const char *name;
    const char *caption;
};

// The menus' captions, by item.
const Caption kCaptions[] = {
    {"AT_ShippingDate", "Shipping date"},
    {"AT_PartsList", "Parts list"},
    {"AT_OnlineBasket", "Online basket"},
    {"AT_CircuitPad", "Circuit drawing"},
    {"DO_Documentation", "Documentation"},
    {"DO_Datasheet", "Data sheet"},
    {"DO_Spareparts", "Spare parts"},
    {"DO_Accessories", "Accessories"},
    {"DO_LocalCAD", "Local CAD"},
    {"RET_Search", "Search"},
    {"RET_ShippingDate", "Shipping date"},
    {"RET_PDF", "Documentation"},
    {"RET_CAD", "CAD"},
    {"RET_PDM", "Local CAD"},
    {"RET_Accessories", "Accessories"},
    {"RET_Datasheet", "Data sheet"},
    {"RET_SPC", "Spare parts"},
    {"RET_UserManual", "Operating instructions"},
    {"RET_Add2Basket", "Add to Online Basket"},
    {"RET_PL", "Add to parts list"},
    {"RET_CircuitPad", "Circuit drawing"},
};

// The trailing return serves only values outside the listed cases.
QString copyCaption(CopyBack copy)
{
    switch (copy) {
    case CopyBack::None:
        return QStringLiteral("[No action]");
    case CopyBack::PartNo:
        return QStringLiteral("Part no.");
    case CopyBack::PartNoType:
        return QStringLiteral("Part no. + Type");
    case CopyBack::PartNoTypeDesignation:
        return QStringLiteral("Part no. + Type + Designation");
    case CopyBack::PartNoTypeDesignationPu:
        return QStringLiteral("Part no. + Type + Designation + PU");
    case CopyBack::Type:
        return QStringLiteral("Type");
    case CopyBack::TypePartNo:
        return QStringLiteral("Type + Part no.");
    case CopyBack::TypePartNoDesignation:
        return QStringLiteral("Type + Part no. + Designation");
    case CopyBack::Designation:
        return QStringLiteral("Designation");
    case CopyBack::LineDrawing:
        return QStringLiteral("Line drawing");
    case CopyBack::Photo:
        return QStringLiteral("Photo");
    case CopyBack::Symbol:
        return QStringLiteral("Symbol");
    case CopyBack::Complete:
        return QStringLiteral("Complete product information");
    case CopyBack::CompleteTableLine:
        return QStringLiteral("Complete product information as table line");
    case CopyBack::WordComplete:
        return QStringLiteral("Word document");
    case CopyBack::OutlookComplete:
        return QStringLiteral("Outlook mail, complete information");
    case CopyBack::OutlookTableLine:
        return QStringLiteral("Outlook mail, table line");
    }
    return {};
}

// A name missing from kCaptions is shown as it stands, so an unlisted item still gets an entry.
QString captionOf(const QString &name)
{
    for (const Caption &c : kCaptions) {
        if (name == QLatin1String(c.name)) {
            return QString::fromUtf8(c.caption);
        }
    }
    return name;
}

} // namespace

ClipboardMonitor::ClipboardMonitor(Session &session, QWidget &window, ProductCommands &commands)
    : QObject(&window), m_session(session), m_window(window), m_commands(commands)
{
    m_clipboardButton = new QToolButton(&window);
    m_clipboardButton->setObjectName(QStringLiteral("ClipboardMonitoringOnOff"));
    m_clipboardButton->setMenu(buildClipboardMenu());
    // MenuButtonPopup splits the button: clicking its main part toggles the check, the arrow opens
    // the menu.
    m_clipboardButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_clipboardButton->setCheckable(true);
    m_clipboardButton->setAutoRaise(true);
    m_clipboardButton->setText(QStringLiteral("📋"));
    connect(m_clipboardButton, &QToolButton::clicked, this, [this](bool on) {
        // The new check state is stored first, then refreshButtons reads it back to set the
        // tooltip.
        m_session.setMenuCheck(QStringLiteral("ClipboardMonitoring"), on);
        refreshButtons();
    });
    m_enterButton = new QToolButton(&window);
    m_enterButton->setObjectName(QStringLiteral("RET_Enabled"));
    m_enterButton->setMenu(buildEnterMenu());
    m_enterButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_enterButton->setCheckable(true);
    m_enterButton->setAutoRaise(true);
    m_enterButton->setText(QStringLiteral("↵"));
    connect(m_enterButton, &QToolButton::clicked, this, [this](bool on) {
        m_session.setMenuCheck(QStringLiteral("ActionOnReturn"), on);
        refreshButtons();
    });
    refreshButtons();
    // The actions of one hit run at most once until the next tick.
    m_rearm = new QTimer(this);
    // The timer repeats and is never stopped here, so once started it sets m_armed again every
    // second.
    m_rearm->setInterval(1000);
    connect(m_rearm, &QTimer::timeout, this, [this] { m_armed = true; });
    // The signal fires for changes made by any program; clipboardChanged filters them.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &ClipboardMonitor::clipboardChanged);
    connect(&m_session, &Session::enterActionsRequested, this, &ClipboardMonitor::enterPressed);
}

void ClipboardMonitor::refreshButtons()
{
    const bool monitoring = m_session.menuCheck(QStringLiteral("ClipboardMonitoring"));
    const bool enter = m_session.menuCheck(QStringLiteral("ActionOnReturn"));
    m_clipboardButton->setChecked(monitoring);
    m_clipboardButton->setToolTip(monitoring ? QStringLiteral("Clipboard monitoring: on")
                                             : QStringLiteral("Clipboard monitoring: off"));
    m_enterButton->setChecked(enter);
    m_enterButton->setToolTip(enter ? QStringLiteral("Action on Enter: on") : QStringLiteral("Action on Enter: off"));
}

namespace {

// A checkable entry whose mark is kept under its name.
QAction *checkEntry(QMenu *menu, Session &session, const QString &name, const QString &caption, bool enabled)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(true);
    // An unavailable entry shows unchecked whatever Session holds, and its stored mark is left as
    // it is.
    a->setChecked(enabled && session.menuCheck(name));
    a->setEnabled(enabled); // features still to come show, greyed
    // Connected after setChecked, so the initial state is not written back; the lambda keeps a
    // reference to session, which has to outlive the menu.
    QObject::connect(a, &QAction::toggled, menu, [&session, name](bool on) { session.setMenuCheck(name, on); });
    return a;
}

// One radio group of copy formats with "[No action]" for none; its marks are kept per item.
void copyGroup(QMenu *menu, Session &session, const std::vector<CopyItem> &items, const QString &noneName)
{
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    bool any = false;
    for (const CopyItem &item : items) {
        QAction *a = menu->addAction(copyCaption(item.copy));
        a->setObjectName(item.name);
        a->setCheckable(true);
        // Only the first item marked in Session is checked, so several stored marks collapse to
        // one; with none marked, the none entry is checked.
        a->setChecked(!any && session.menuCheck(item.name));
        any = any || a->isChecked();
        group->addAction(a);
    }
    QAction *none = menu->addAction(copyCaption(CopyBack::None));
    none->setObjectName(noneName);
    none->setCheckable(true);
    none->setChecked(!any);
    group->addAction(none);
    // Choosing the none entry clears every item's mark, since no item name matches it; the none
    // entry's own name is never stored.
    QObject::connect(group, &QActionGroup::triggered, menu, [&session, items](QAction *chosen) {
        for (const CopyItem &item : items) {
            session.setMenuCheck(item.name, chosen->objectName() == item.name);
        }
    });
}

} // namespace

QMenu *ClipboardMonitor::buildClipboardMenu()
{
    auto *menu = new QMenu(&m_window);
    menu->setObjectName(QStringLiteral("PopupMenuActionOnClipboard"));
    menu->addSection(QStringLiteral("Add to"));
    for (const ActionItem &item : clipboardActionItems()) {
        // The item order from clipboardActionItems decides which entries fall under each heading.
        if (item.name == QLatin1String("DO_Documentation")) {
            menu->addSection(QStringLiteral("Directly open"));
        }
        checkEntry(menu, m_session, item.name, captionOf(item.name), ProductCommands::available(item.action));
    }
    menu->addSection(QStringLiteral("Copy back to clipboard"));
    copyGroup(menu, m_session, clipboardCopyItems(), QStringLiteral("CB_DoNothing"));
    menu->addSeparator();
    checkEntry(menu, m_session, QStringLiteral("MNU_WindowFlash"), QStringLiteral("Flash window"), true);
    QAction *front =
        checkEntry(menu, m_session, QStringLiteral("MNU_BringToFront"), QStringLiteral("Bring to front"), true);
    QAction *frontQuiet = checkEntry(menu, m_session, QStringLiteral("MNU_BringToFrontNotFocused"),
                                     QStringLiteral("Bring to front, not focused"), true);
    // The two ways to the front exclude each other: the one checked last stays.
    for (QAction *a : {front, frontQuiet}) {
        // When one of the two is checked, the other named by excludedByBringToFront is unchecked,
        // and its own toggled handler then clears its stored mark.
        connect(a, &QAction::toggled, this, [this, a, menu](bool on) {
            if (!on) {
                return;
            }
            // If no entry carries that name, nothing is unchecked.
            if (QAction *other = menu->findChild<QAction *>(excludedByBringToFront(a->objectName()))) {
                other->setChecked(false);
            }
        });
    }
    checkEntry(menu, m_session, QStringLiteral("MNU_ShowMessageWhenPhasedOut"),
               QStringLiteral("Warn of phased-out products"), true);
    return menu;
}

QMenu *ClipboardMonitor::buildEnterMenu()
{
    auto *menu = new QMenu(&m_window);
    menu->setObjectName(QStringLiteral("PopupMenuActionOnReturn"));
    for (const ActionItem &item : enterActionItems()) {
        checkEntry(menu, m_session, item.name, captionOf(item.name), ProductCommands::available(item.action));
    }
    menu->addSection(QStringLiteral("Copy to clipboard"));
    copyGroup(menu, m_session, enterCopyItems(), QStringLiteral("RET_NoAction"));
    return menu;
}

void ClipboardMonitor::clipboardChanged()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard->mimeData();
    // The program's own copies, and changes while a dialog waits for an answer, pass by.
    if (!m_session.menuCheck(QStringLiteral("ClipboardMonitoring")) || QApplication::activeModalWidget() ||
        clipboard->ownsClipboard() || !data || data->hasFormat(kOwnCopyFormat) || !data->hasText()) {
        return;
    }
    // The search, flash, raising and warning happen on every change that passes; only the commands
    // below are limited by m_armed.
    const ClipboardHit hit = m_session.searchFromClipboard(data->text());
    if (!hit.found) {
        return;
    }
    if (m_session.menuCheck(QStringLiteral("MNU_WindowFlash"))) {
        // Flashes the window's taskbar entry for 5000 ms if it is not the active window.
        QApplication::alert(&m_window, 5000);
    }
    // Bringing to front with focus wins if both marks are set.
    if (m_session.menuCheck(QStringLiteral("MNU_BringToFront"))) {
        m_window.showNormal();
        m_window.raise();
        m_window.activateWindow();
    } else if (m_session.menuCheck(QStringLiteral("MNU_BringToFrontNotFocused"))) {
        m_window.showNormal();
        m_window.raise();
    }
    if (hit.phasedOut && m_session.menuCheck(QStringLiteral("MNU_ShowMessageWhenPhasedOut"))) {
        const QString caption = m_session.text(TextId::PhasedOutProducts);
        auto *box = new QMessageBox(QMessageBox::Warning, caption,
                                    caption + QStringLiteral("\r\n") + hit.designation + QLatin1Char(' ') + hit.partNo +
                                        QLatin1Char(' ') + m_session.workspace().fields().editId1,
                                    QMessageBox::Ok, &m_window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        // open returns at once, so the commands below still run while the warning shows; the box
        // deletes itself on close.
        box->open();
    }
    if (!m_armed) {
        return;
    }
    // If the timer already runs from an earlier hit, rearming comes at its next tick, possibly
    // sooner than one second after this hit.
    m_armed = false;
    if (!m_rearm->isActive()) {
        m_rearm->start();
    }
    // Each mark is read live from Session; clipboardActionOrder picks the actions to run and their
    // order.
    const MenuChecks checked = [this](const QString &name) { return m_session.menuCheck(name); };
    for (const ProductAction action : clipboardActionOrder(checked)) {
        if (action == ProductAction::CopyBack) {
            // Copying back is no command of its own: it copies in the format checked in the radio
            // group.
            m_commands.copy(chosenCopy(clipboardCopyItems(), checked));
        } else if (ProductCommands::available(action)) {
            // Actions that are unavailable are skipped even when marked in the settings.
            m_commands.run(action);
        }
    }
}

void ClipboardMonitor::enterPressed(const SearchFields &typed)
{
    // Unlike the clipboard path, Enter has no one-second limit; with action on Enter off nothing
    // runs.
    if (!m_session.menuCheck(QStringLiteral("ActionOnReturn"))) {
        return;
    }
    const MenuChecks checked = [this](const QString &name) { return m_session.menuCheck(name); };
    for (const ProductAction action : enterActionOrder(checked)) {
        if (action == ProductAction::CopyBack) {
            m_commands.copy(chosenCopy(enterCopyItems(), checked));
        } else if (ProductCommands::available(action)) {
            // The typed search fields go with each command.
            m_commands.run(action, typed);
        }
    }
}

} // namespace partscope
