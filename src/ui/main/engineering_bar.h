#pragma once

#include <QToolBar>

class QAction;
class QToolButton;

namespace partscope {

class LinkSender;
class Session;

// The shop's engineering tools for the current language (checking tools start directly where
// they are installed), its new products, and the maker's site of the language's country.
class EngineeringBar final : public QToolBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EngineeringBar)

public:
    EngineeringBar(Session &session, LinkSender &links, QWidget *parent = nullptr);

    void applyTexts();

private:
    Session &m_session;
    QToolButton *m_tools = nullptr;
    QAction *m_newProducts = nullptr;
};

} // namespace partscope
