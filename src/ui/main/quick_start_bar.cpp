#include "quick_start_bar.h"

#include "extensions/quick_start.h"
#include "shell/session.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace partscope {

QuickStartBar::QuickStartBar(Session &session, QWidget *parent) : QToolBar(parent), m_session(session)
{
    setObjectName(QStringLiteral("QuickStartBar"));
    const std::array<QuickStartButton, 20> &buttons = m_session.workspace().extensions().quickStart;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        const QuickStartButton &b = buttons[static_cast<std::size_t>(i)];
        if ((b.command.isEmpty() && b.description.isEmpty()) || !QFileInfo::exists(b.image)) {
            continue;
        }
        QAction *action = addAction(QIcon(b.image), b.description);
        action->setObjectName(QStringLiteral("QuickStart%1").arg(i + 1));
        action->setToolTip(b.description);
        connect(action, &QAction::triggered, this, [this, i] { run(i); });
        ++m_buttons;
    }
}

void QuickStartBar::run(int index)
{
    const QuickStartButton &button = m_session.workspace().extensions().quickStart[static_cast<std::size_t>(index)];
    QuickStartValues v;
    const ProductList &list = m_session.list();
    const int id = list.focusedId();
    if (id >= 0) {
        v.partNo = list.partNoOf(id);
        v.type = list.typeCodeOf(id);
        for (int k = 1; k <= 9; ++k) {
            v.information[static_cast<std::size_t>(k - 1)] = m_session.workspace().extensions().informationValue(v.partNo, k);
        }
    }
    v.edit1 = m_session.fields().editId1;
    v.edit2 = m_session.fields().editId2Visible ? m_session.fields().editId2 : QString();
    v.exeDir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    const QuickStartPlan plan = planQuickStart(button, v);
    if (plan.kind == QuickStartPlan::Kind::None) {
        return;
    }
    if (!start(plan)) {
        QMessageBox::warning(this, QStringLiteral("Partscope"),
                             QStringLiteral("Cannot start \"%1\".").arg(plan.kind == QuickStartPlan::Kind::Link ? plan.url : plan.program));
        return;
    }
    if (plan.closeAfterwards) {
        Q_EMIT closeRequested();
    }
}

bool QuickStartBar::start(const QuickStartPlan &plan)
{
    switch (plan.kind) {
    case QuickStartPlan::Kind::Process:
        return QProcess::startDetached(plan.program, plan.arguments);
    case QuickStartPlan::Kind::Link:
        return QDesktopServices::openUrl(QUrl(plan.url));
    case QuickStartPlan::Kind::Document:
        return QDesktopServices::openUrl(QUrl::fromLocalFile(plan.program));
    case QuickStartPlan::Kind::None:
        break;
    }
    return false;
}

} // namespace partscope
