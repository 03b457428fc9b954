/*
 * Lists the products that the focused product of the main list is an accessory of. showFor reads
 * the focused product, asks the session for the products it belongs to, warns and returns false
 * when there are none, and otherwise fills the title, headline, count and list before showing the
 * reused window. The headline is a rich-text link whose colour follows mouse enter and leave
 * through the event filter; activating it or choosing a row selects that product in the main
 * window. The window's geometry is saved on close and restored in the constructor.
 */
#include "accessory_of_window.h"

#include "presentation/colours.h"
#include "shell/session.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace partscope {

namespace {

// The list's columns: part number, type, designation.
constexpr int kPartNoColumn = 0;

} // namespace

AccessoryOfWindow::AccessoryOfWindow(Session &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("FormAccWindow"));
    auto *layout = new QVBoxLayout(this);
    m_headline = new QLabel(this);
    m_headline->setObjectName(QStringLiteral("LabelHeadline"));
    m_headline->setTextFormat(Qt::RichText);
    // Lets eventFilter see the headline's Enter and Leave events to recolour it.
    m_headline->installEventFilter(this);
    m_rest = new QLabel(this);
    m_rest->setObjectName(QStringLiteral("LabelRest"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListViewRevAcc"));
    m_list->setColumnCount(3);
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    // Rows alternate between a light blue (even) and white; the chosen row is a deeper blue.
    QPalette rows = m_list->palette();
    rows.setColor(QPalette::Base, fromWindowsColour(AccessoryOfColour::EvenRow));
    rows.setColor(QPalette::AlternateBase, fromWindowsColour(AccessoryOfColour::OddRow));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        rows.setColor(group, QPalette::Highlight, fromWindowsColour(AccessoryOfColour::SelectedRow));
        // A chosen row keeps the ordinary text colour, so its text stays readable on the light
        // highlight in both active and inactive windows.
        rows.setColor(group, QPalette::HighlightedText, rows.color(QPalette::Text));
    }
    m_list->setPalette(rows);
    m_list->setUniformRowHeights(true);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("ButtonClose"));
    // close() rather than reject(), so closeEvent runs and the geometry is saved even when the
    // button or Escape ends the window.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(m_headline);
    layout->addWidget(m_rest);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    // The headline shows the product itself again, a row that product.
    connect(m_headline, &QLabel::linkActivated, this, [this] { m_session.selectProduct(m_typeCode, true); });
    // Only the first selected row is used; its part number column identifies the product for the
    // main window.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem *> chosen = m_list->selectedItems();
        if (!chosen.isEmpty()) {
            m_session.selectProduct(chosen.front()->text(kPartNoColumn), true);
        }
    });
    const WindowGeometry g = session.windowGeometry(SecondaryWindow::ReverseAccessories);
    // A stored size of zero in either dimension, such as when nothing was saved yet, leaves the
    // default placement.
    if (g.width > 0 && g.height > 0) {
        setGeometry(g.left, g.top, g.width, g.height);
    }
}

bool AccessoryOfWindow::showFor()
{
    const ProductList &list = m_session.list();
    const int id = list.focusedId();
    // With no focused product the window stays as it is and no message is shown.
    if (id < 0) {
        return false;
    }
    const QString partNo = list.partNoOf(id);
    // Kept in a member because the headline link handler reads it later.
    m_typeCode = list.typeCodeOf(id);
    const QString designation = list.designationOf(id);
    const QString hint = m_session.text(TextId::IsAccessoryOf);
    const AccessoryOf found = m_session.shownProductIsAccessoryOf();
    if (found.ids.empty()) {
        QMessageBox::warning(parentWidget(), hint,
                             partNo + QStringLiteral(" - ") + m_typeCode + QStringLiteral(" - ") + designation +
                                 QStringLiteral("\n\n") + m_session.text(TextId::NotAnAccessory));
        return false;
    }
    // A capped result reads "  [>N]" with N the cap; otherwise the exact count, e.g. three
    // products give "  [3]".
    const QString count =
        found.capped ? QStringLiteral("  [>%1]").arg(kAccessoryOfCap) : QStringLiteral("  [%1]").arg(found.ids.size());
    setWindowTitle(partNo + QLatin1Char(' ') + m_typeCode + QLatin1Char(' ') + designation + QLatin1Char(' ') + hint +
                   count);
    m_headlineText = QLatin1Char(' ') + partNo + QStringLiteral(" - ") + m_typeCode;
    showHeadline(false);
    m_rest->setText(QLatin1Char(' ') + hint + count);
    m_list->setHeaderLabels(
        {m_session.text(TextId::PartNo), m_session.text(TextId::Type), m_session.text(TextId::Designation)});
    // Without the blocker, clearing and refilling would emit itemSelectionChanged and switch the
    // main window's product; the blocker lasts to the end of the function.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const int row : found.ids) {
        m_list->addTopLevelItem(
            new QTreeWidgetItem(QStringList{list.partNoOf(row), list.typeCodeOf(row), list.designationOf(row)}));
    }
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
    if (auto *close = findChild<QPushButton *>(QStringLiteral("ButtonClose"))) {
        // Set on every call, so the caption follows the current language even though the window is
        // reused.
        close->setText(m_session.text(TextId::Close));
    }
    show();
    // The window is reused, so a minimised one is restored and brought to the front.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    return true;
}

// The headline is a link that turns blue under the mouse.
void AccessoryOfWindow::showHeadline(bool hovered)
{
    const QString colour = hovered ? fromWindowsColour(AccessoryOfColour::HeadlineHover).name()
                                   : palette().color(QPalette::WindowText).name();
    // The text is HTML-escaped so characters such as < or & in part numbers show literally; the
    // link target is never read, since the handler ignores it.
    m_headline->setText(QStringLiteral("<a href=\"show\" style=\"color: %1; text-decoration: none;\">").arg(colour) +
                        m_headlineText.toHtmlEscaped() + QStringLiteral("</a>"));
}

bool AccessoryOfWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_headline && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        showHeadline(event->type() == QEvent::Enter);
    }
    // The event is still passed on, so the label goes on handling its own enter and leave.
    return QDialog::eventFilter(watched, event);
}

void AccessoryOfWindow::closeEvent(QCloseEvent *event)
{
    // Read back by the constructor the next time this window is created.
    const QRect g = geometry();
    m_session.saveWindowGeometry(SecondaryWindow::ReverseAccessories, {g.left(), g.top(), g.width(), g.height()});
    QDialog::closeEvent(event);
}

} // namespace partscope
