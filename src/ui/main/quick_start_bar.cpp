/*
 * Builds a tool bar of quick-start actions from the workspace's fixed array of 20 button settings
 * and, in staff mode, adds a menu button for enciphering extension files. A triggered button
 * gathers the focused product's part number, type code and nine information values, the chosen
 * customer key and the search fields. planQuickStart turns these into a plan, and start launches
 * it as a detached process, a link or a document. A staff menu entry asks for a key base where
 * needed and for a TXT file, then passes both to encipherExtensionFile.
 */
#include "quick_start_bar.h"

#include "extensions/extension_files.h"
#include "extensions/quick_start.h"
#include "shell/session.h"
#include "ui/link_opening.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QToolButton>
#include <QUrl>

namespace partscope {

QuickStartBar::QuickStartBar(Session &session, QWidget *parent) : QToolBar(parent), m_session(session)
{
    setObjectName(QStringLiteral("QuickStartBar"));
    const std::array<QuickStartButton, 20> &buttons = m_session.workspace().extensions().quickStart;
    // The loop index is captured by the lambda and used in the object name (QuickStart1 to
    // QuickStart20), so a skipped button leaves a gap instead of shifting later numbers. run reads
    // the same array entry again by that index.
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        const QuickStartButton &b = buttons[static_cast<std::size_t>(i)];
        // A button needs a command or a description, and its image file must exist; any other
        // entry is skipped and not counted in m_buttons.
        if ((b.command.isEmpty() && b.description.isEmpty()) || !QFileInfo::exists(b.image)) {
            continue;
        }
        QAction *action = addAction(QIcon(b.image), b.description);
        action->setObjectName(QStringLiteral("QuickStart%1").arg(i + 1));
        action->setToolTip(b.description);
        connect(action, &QAction::triggered, this, [this, i] { run(i); });
        ++m_buttons;
    }
    if (m_session.workspace().staffMode()) {
        addStaffTools();
    }
}

void QuickStartBar::addStaffTools()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenuEncrypt"));
    // encipher casts the position c to EncipherCommand, so the order of these entries must match
    // that enumeration.
    const std::array<std::pair<const char *, const char *>, 4> commands = {{
        {"MenuItemEncode", "Encrypt TXT for single User ID"},
        {"MenuEncodeTXT", "Encrypt TXT for Varnok internal use"},
        {"EncryptTXTforUserDomain", "Encrypt TXT for User Domain D-"},
        {"EncryptTXTforEVERYBODY", "Encrypt TXT for EVERYBODY"},
    }};
    for (std::size_t c = 0; c < commands.size(); ++c) {
        const QString caption = QString::fromUtf8(commands[c].second);
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(commands[c].first));
        connect(action, &QAction::triggered, this, [this, c, caption] { encipher(static_cast<int>(c), caption); });
    }
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("BtnStaffTools"));
    button->setText(QStringLiteral("Staff tools"));
    button->setToolTip(QStringLiteral("Encipher extension files"));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    addWidget(button);
    m_staffTools = true;
}

void QuickStartBar::encipher(int command, const QString &caption)
{
    const auto cmd = static_cast<EncipherCommand>(command);
    const InstallationSettings &installation = m_session.workspace().installation();
    // Staff starts from the staff base key and every other command from the everybody base key;
    // the two ID commands then replace the base with the typed number.
    quint16 base = cmd == EncipherCommand::Staff ? installation.staffBaseKey() : installation.everybodyBaseKey();
    if (cmd == EncipherCommand::SingleUser || cmd == EncipherCommand::UserDomain) {
        const QString prompt = cmd == EncipherCommand::SingleUser
                                   ? QStringLiteral("Enter User ID as shown in Settings (4 digits):")
                                   : QStringLiteral("Enter User Domain ID as shown in Settings D-(only the 4 digits):");
        bool ok = false;
        const QString entered = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, {}, &ok).trimmed();
        // Cancel returns with no message.
        if (!ok) {
            return;
        }
        const uint number = entered.toUInt(&ok);
        // A value must be an unsigned integer that fits the 16-bit base. Example: "0420" becomes
        // 420, while "70000" or "12a" is refused.
        if (!ok || number > 65535) {
            QMessageBox::warning(this, caption, QStringLiteral("\"%1\" is not a valid number.").arg(entered));
            return;
        }
        base = static_cast<quint16>(number);
    }
    const QString path =
        QFileDialog::getOpenFileName(this, caption, QDir::currentPath(), QStringLiteral("TXT files (*.txt)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return;
    }
    const ExtensionCipher cipher{installation.cipherMultiplier(), installation.cipherAddend()};
    // An empty error string means the file was enciphered.
    if (const QString error = encipherExtensionFile(path, cmd, base, cipher); !error.isEmpty()) {
        QMessageBox::warning(this, caption, error);
        return;
    }
    QMessageBox::information(this, caption, QStringLiteral("%1 is enciphered.").arg(QDir::toNativeSeparators(path)));
}

void QuickStartBar::run(int index)
{
    const QuickStartButton &button = m_session.workspace().extensions().quickStart[static_cast<std::size_t>(index)];
    QuickStartValues v;
    const ProductList &list = m_session.list();
    const int id = list.focusedId();
    // With no focused product (id below 0), the product values stay empty, but the plan is still
    // built from the other values.
    if (id >= 0) {
        v.partNo = list.partNoOf(id);
        v.type = list.typeCodeOf(id);
        // The information values are numbered 1 to 9 but stored at positions 0 to 8.
        for (int k = 1; k <= 9; ++k) {
            v.information[static_cast<std::size_t>(k - 1)] =
                m_session.workspace().extensions().informationValue(v.partNo, k);
        }
    }
    // The chosen customer key; the first key of the list stands for none.
    const std::vector<CustomerKey> &keys = m_session.workspace().extensions().customerKeys.keys;
    // Key 0 and any key past the end of the list leave additionalSearchKey empty.
    if (const int key = m_session.selectedCustomerKey(); key > 0 && std::size_t(key) < keys.size()) {
        v.additionalSearchKey = keys[std::size_t(key)].customerNumber;
    }
    v.edit1 = m_session.fields().editId1;
    // EditID2 counts only while it is visible, so hidden text is never passed on.
    v.edit2 = m_session.fields().editId2Visible ? m_session.fields().editId2 : QString();
    // The slash is added before the conversion, so the directory ends in the platform's native
    // separator.
    v.exeDir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    const QuickStartPlan plan = planQuickStart(button, v);
    // A plan of kind None starts nothing and shows no message.
    if (plan.kind == QuickStartPlan::Kind::None) {
        return;
    }
    if (!start(plan)) {
        QMessageBox::warning(this, QStringLiteral("Partscope"),
                             QStringLiteral("Cannot start \"%1\".")
                                 .arg(plan.kind == QuickStartPlan::Kind::Link ? plan.url : plan.program));
        return;
    }
    // Closing is asked for only after a successful start.
    if (plan.closeAfterwards) {
        Q_EMIT closeRequested();
    }
}

bool QuickStartBar::start(const QuickStartPlan &plan)
{
    // Each plan kind has one launcher. A failed launch returns false, so run can warn with the url
    // or the program, and None also ends in false.
    switch (plan.kind) {
    case QuickStartPlan::Kind::Process:
        return QProcess::startDetached(plan.program, plan.arguments);
    case QuickStartPlan::Kind::Link:
        return openLink(this, plan.url, m_session.mainWindowSettings().browser);
    case QuickStartPlan::Kind::Document:
        return QDesktopServices::openUrl(QUrl::fromLocalFile(plan.program));
    case QuickStartPlan::Kind::None:
        break;
    }
    return false;
}

} // namespace partscope
