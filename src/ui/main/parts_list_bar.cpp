#include "parts_list_bar.h"

#include "shell/session.h"

#include <QAction>

namespace partscope {

PartsListBar::PartsListBar(Session &session, QWidget *parent)
    : QToolBar(QStringLiteral("Parts lists"), parent), m_session(session)
{
    setObjectName(QStringLiteral("ToolBarPartsList"));
    m_add = addAction(QString());
    m_add->setObjectName(QStringLiteral("BtnAdd2PartsList"));
    m_show = addAction(QString());
    m_show->setObjectName(QStringLiteral("BtnShowPartsList"));
    m_show->setCheckable(true);
    connect(m_add, &QAction::triggered, this,
            [this] { m_session.addSelectionToPartsList(m_session.activePartsList()); });
    connect(m_show, &QAction::toggled, this, &PartsListBar::windowToggled);
    connect(&session, &Session::partsListsChanged, this, &PartsListBar::showLists);
    showLists();
}

void PartsListBar::showLists()
{
    const PartsList &active = m_session.partsLists()[static_cast<std::size_t>(m_session.activePartsList())];
    m_add->setText(QStringLiteral("+ ") + active.name);
    m_add->setToolTip(m_session.text(TextId::AddToPartsList) + QStringLiteral(": ") + active.name);
    m_show->setText(active.tabText());
    m_show->setToolTip(m_session.text(m_show->isChecked() ? TextId::HidePartsListWindow : TextId::ShowPartsListWindow));
}

void PartsListBar::setWindowShown(bool shown)
{
    const QSignalBlocker blocker(m_show);
    m_show->setChecked(shown);
    showLists();
}

} // namespace partscope
