/*
 * Builds a tool bar with a drop-down of engineering tools, a new-products action and a logo
 * action, all of which open their targets through the shared LinkSender. The tools menu is
 * refilled from the session each time it opens, so its entries follow the current language. The
 * button and new-products captions start empty and are set only by applyTexts. The lambdas hold
 * the LinkSender by reference, so it must outlive the bar.
 */
#include "engineering_bar.h"

#include "shell/session.h"
#include "ui/icons.h"
#include "ui/main/link_sender.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QToolButton>

namespace partscope {

EngineeringBar::EngineeringBar(Session &session, LinkSender &links, QWidget *parent)
    : QToolBar(QStringLiteral("Engineering"), parent), m_session(session)
{
    setObjectName(QStringLiteral("ToolBarEngineering"));
    m_tools = new QToolButton(this);
    m_tools->setObjectName(QStringLiteral("BtnEngineeringTools"));
    m_tools->setPopupMode(QToolButton::InstantPopup);
    m_tools->setIcon(toolIcon("engineering"));
    markTextButton(*m_tools); // a menu of many tools: its caption says what it holds
    auto *menu = new QMenu(m_tools);
    m_tools->setMenu(menu);
    // Built as it opens: the links follow the language.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, &links] {
        // The menu is refilled on every opening, so it is cleared first or the entries would pile
        // up.
        menu->clear();
        for (const EngineeringTool &tool : m_session.engineeringToolsMenu()) {
            QAction *entry = menu->addAction(tool.caption);
            entry->setObjectName(tool.name);
            // A tool without a link is still listed but greyed, so an empty target can never be
            // triggered.
            entry->setEnabled(!tool.link.isEmpty());
            connect(entry, &QAction::triggered, this, [this, tool, &links] {
                // Non-program tools open as links. A program is started detached with no
                // arguments, and a failed start shows a warning that names the path.
                if (!tool.program) {
                    links.open(tool.link);
                } else if (!QProcess::startDetached(tool.link, {})) {
                    QMessageBox::warning(this, tool.caption, QStringLiteral("Couldn't start %1").arg(tool.link));
                }
            });
        }
    });
    addWidget(m_tools);
    // The caption stays empty until applyTexts sets it.
    m_newProducts = addAction(toolIcon("new-products"), QString());
    m_newProducts->setObjectName(QStringLiteral("BtnNewProducts"));
    connect(m_newProducts, &QAction::triggered, this, [this, &links] { links.open(m_session.newProductsPage()); });
    QAction *logo = addAction(QStringLiteral("Varnok"));
    logo->setObjectName(QStringLiteral("BtnLogo"));
    connect(logo, &QAction::triggered, this, [this, &links] { links.open(m_session.countrySitePage()); });
}

void EngineeringBar::applyTexts()
{
    m_tools->setText(m_session.text(TextId::Engineering));
    m_newProducts->setText(m_session.text(TextId::NewProducts));
}

} // namespace partscope
