#include "history_button.h"

#include "shell/session.h"

#include <QAction>
#include <QMenu>

namespace partscope {

HistoryButton::HistoryButton(Session &session, QWidget *parent)
    : QToolButton(parent), m_session(session), m_historyMenu(new QMenu(this)), m_deleteMenu(new QMenu(this))
{
    setObjectName(QStringLiteral("ButtonHistory"));
    // The search row must still fit a narrow window: text only, flat, no arrow beside it.
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setPopupMode(QToolButton::InstantPopup);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    m_historyMenu->setObjectName(QStringLiteral("PopupMenuHistory"));
    setMenu(m_historyMenu);
    // While the menu may be on screen the history must not change under it; a menu closed without
    // a choice lets recording go on.
    connect(m_historyMenu, &QMenu::aboutToShow, this, [this] {
        rebuildMenu();
        m_session.setHistoryMenuOpen(true);
    });
    connect(m_historyMenu, &QMenu::aboutToHide, this, [this] { m_session.setHistoryMenuOpen(false); });

    m_deleteMenu->setObjectName(QStringLiteral("PopupMenuDeleteHistory"));
    m_deleteAll = m_deleteMenu->addAction(QString());
    m_deleteAll->setObjectName(QStringLiteral("MnuDeleteHistory"));
    connect(m_deleteAll, &QAction::triggered, this, [this] { m_session.deleteHistory(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_deleteMenu->popup(mapToGlobal(pos)); });

    connect(&session, &Session::textsChanged, this, &HistoryButton::applyTexts);
    connect(&session, &Session::historyChanged, this, &HistoryButton::rebuildMenu);
    applyTexts();
    rebuildMenu();
}

HistoryButton::~HistoryButton() = default;

void HistoryButton::applyTexts()
{
    const QString history = m_session.text(TextId::History);
    setText(QLatin1Char('&') + history);
    m_deleteAll->setText(history + QStringLiteral(" - ") + m_session.text(TextId::DeleteAllItems));
}

void HistoryButton::rebuildMenu()
{
    m_historyMenu->clear();
    const SearchHistory &history = m_session.history();
    const QStringList captions = history.menuCaptions();
    for (qsizetype k = 0; k < captions.size(); ++k) {
        const int index = static_cast<int>(history.indexOfMenuPosition(k));
        // A "&" of a code is shown, not taken as an accelerator.
        QAction *entry =
            m_historyMenu->addAction(QString(captions.at(k)).replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(entry, &QAction::triggered, this, [this, index] { m_session.chooseHistoryEntry(index); });
    }
}

} // namespace partscope
