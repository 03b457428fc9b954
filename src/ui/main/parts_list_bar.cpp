/*
 * Builds the main window's parts-list tool bar: one action adds the selection to the active list,
 * a checkable one shows or hides the parts-list window, and three act on a single chosen row. Each
 * trigger asks the session for the active list's index at click time, so switching lists needs no
 * reconnection. showLists rebuilds every caption from the session and runs on each
 * partsListsChanged. setWindowShown syncs the check state from outside without emitting
 * windowToggled.
 */
#include "parts_list_bar.h"

#include "shell/session.h"

#include <QAction>

namespace partscope {

PartsListBar::PartsListBar(Session &session, QWidget *parent)
    : QToolBar(QStringLiteral("Parts lists"), parent), m_session(session)
{
    setObjectName(QStringLiteral("ToolBarPartsList"));
    // Captions start empty and are filled by showLists at the end of the constructor; the object
    // names stay fixed.
    m_add = addAction(QString());
    m_add->setObjectName(QStringLiteral("BtnAdd2PartsList"));
    m_show = addAction(QString());
    m_show->setObjectName(QStringLiteral("BtnShowPartsList"));
    m_show->setCheckable(true);
    m_before = addAction(QString());
    m_before->setObjectName(QStringLiteral("BtnInsertBefore"));
    m_after = addAction(QString());
    m_after->setObjectName(QStringLiteral("BtnInsertAfter"));
    m_exchange = addAction(QString());
    m_exchange->setObjectName(QStringLiteral("BtnExchange"));
    connect(m_add, &QAction::triggered, this,
            [this] { m_session.addSelectionToPartsList(m_session.activePartsList()); });
    connect(m_before, &QAction::triggered, this,
            [this] { m_session.addSelectionToPartsList(m_session.activePartsList(), InsertAt::Before, m_chosen); });
    connect(m_after, &QAction::triggered, this,
            [this] { m_session.addSelectionToPartsList(m_session.activePartsList(), InsertAt::After, m_chosen); });
    connect(m_exchange, &QAction::triggered, this,
            [this] { m_session.exchangePartsListItem(m_session.activePartsList(), m_chosen); });
    // An empty selection sets m_chosen to -1 and hides the three row actions until the list window
    // reports exactly one row.
    setChosenItems({});
    connect(m_show, &QAction::toggled, this, &PartsListBar::windowToggled);
    connect(&session, &Session::partsListsChanged, this, &PartsListBar::showLists);
    showLists();
}

void PartsListBar::showLists()
{
    // The active index is cast to size_t and used without a check, so the session must keep it
    // within partsLists().
    const PartsList &active = m_session.partsLists()[static_cast<std::size_t>(m_session.activePartsList())];
    m_add->setText(QStringLiteral("+ ") + active.name);
    m_add->setToolTip(m_session.text(TextId::AddToPartsList) + QStringLiteral(": ") + active.name);
    m_show->setText(active.tabText());
    m_before->setText(m_session.text(TextId::Insert) + QLatin1Char(' ') + m_session.text(TextId::Above));
    m_after->setText(m_session.text(TextId::Insert) + QLatin1Char(' ') + m_session.text(TextId::After));
    m_exchange->setText(m_session.text(TextId::Replace));
    // The tooltip offers the opposite of the current state: checked, meaning the window is shown,
    // offers hiding it.
    m_show->setToolTip(m_session.text(m_show->isChecked() ? TextId::HidePartsListWindow : TextId::ShowPartsListWindow));
}

void PartsListBar::setChosenItems(const std::vector<int> &rows)
{
    // Example: rows {4} gives 4; {} or {2, 5} both give -1.
    m_chosen = rows.size() == 1 ? rows.front() : -1;
    // Only with one item chosen in the list: before the other bar's buttons are of no use.
    for (QAction *a : {m_before, m_after, m_exchange}) {
        a->setVisible(m_chosen >= 0);
    }
}

void PartsListBar::setWindowShown(bool shown)
{
    // Blocking signals keeps the programmatic check from emitting toggled, which would reach
    // windowToggled and the dock's place() again.
    const QSignalBlocker blocker(m_show);
    m_show->setChecked(shown);
    showLists();
}

} // namespace partscope
