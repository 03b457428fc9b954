/*
 * Builds the parts-list window's three export tool buttons (spreadsheet, table copy, SAP file),
 * their keys and the copy button's right-click menu, and runs each export. The spreadsheet export
 * and the table copy open ExportOptionsDialog, stop on Cancelled, store the options in the session
 * and then hand the dialog's answers to the session. The spreadsheet export then asks for a path
 * and offers to open the written file, while the table copy passes the built copy to
 * deliverRichCopy in the way the pressed button picked. The SAP export asks for a path, warns
 * about lines its code page cannot hold and writes the bytes through QSaveFile. Both file exports
 * pass the chosen folder to setExportFolder, and both save dialogs start in exportSettings().path,
 * or the home folder while it is empty.
 */
#include "parts_list_exports.h"

#include "shell/session.h"
#include "ui/copy_delivery.h"
#include "ui/icons.h"
#include "ui/partslist/export_options_dialog.h"
#include "ui/rich_clipboard.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>

namespace partscope {

namespace {

// The name a list's file is proposed under: its name without what file names cannot hold.
QString proposedName(const QString &listName)
{
    QString name = listName;
    for (const QChar c : QStringLiteral("\\/:*?\"<>|")) {
        name.remove(c);
    }
    return name.trimmed().isEmpty() ? QStringLiteral("Partscope") : name.trimmed();
}

} // namespace

PartsListExports::PartsListExports(Session &session, QWidget &window, std::function<std::vector<int>()> selectedRows)
    : QObject(&window), m_session(session), m_window(window), m_selectedRows(std::move(selectedRows))
{
    // Each button is parented to the window, named for lookup and wired to one member action.
    const auto button = [this](const char *name, void (PartsListExports::*action)()) {
        auto *b = new QToolButton(&m_window);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, action);
        return b;
    };
    m_spreadsheet = button("ExcelRun", &PartsListExports::exportSpreadsheet);
    m_spreadsheet->setIcon(toolIcon("spreadsheet"));
    m_copy = button("Copy_Image", &PartsListExports::copyTable);
    m_copy->setIcon(toolIcon("copy"));
    m_sap = button("SAPXLS_Export", &PartsListExports::exportSapFile);
    // Hidden outside staff mode; exportSapFile checks staff mode again, so a hidden button cannot
    // export.
    m_sap->setVisible(m_session.workspace().staffMode());
    // The plain copies for order entry on the copy button's right click.
    auto *special = new QMenu(m_copy);
    special->setObjectName(QStringLiteral("PopupMenuCopySpecial"));
    m_copy->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_copy, &QWidget::customContextMenuRequested, special,
            [this, special](const QPoint &at) { special->popup(m_copy->mapToGlobal(at)); });
    // Actions start without text, and applyTexts fills it in by object name; the text function
    // runs at trigger time, so it reads whatever list is active at that moment.
    const auto entry = [this, special](const char *name, std::function<QString()> text) {
        QAction *a = special->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, text] { copyPlain(text()); });
        return a;
    };
    // The two part-number entries differ only in the flag they pass; the starred SAP order entry
    // exists only in staff mode.
    entry("PartListCopyForSAP", [this] { return m_session.partsListPartNumbers(m_session.activePartsList(), true); });
    if (m_session.workspace().staffMode()) {
        entry("PartListCopyForSAPStar", [this] { return m_session.partsListSapOrder(m_session.activePartsList()); });
    }
    special->addSeparator();
    entry("PartListCopyForOSP", [this] { return m_session.partsListPartNumbers(m_session.activePartsList(), false); });
    // Keys of the parts-list window only, also where it stands inside the main window.
    auto *spreadsheetKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), &m_window);
    spreadsheetKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(spreadsheetKey, &QShortcut::activated, this, &PartsListExports::exportSpreadsheet);
    if (m_session.workspace().staffMode()) {
        auto *sapKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &m_window);
        sapKey->setContext(Qt::WidgetWithChildrenShortcut);
        connect(sapKey, &QShortcut::activated, this, &PartsListExports::exportSapFile);
    }
    // Runs last, because it needs the buttons and menu actions built above.
    applyTexts();
}

std::vector<QToolButton *> PartsListExports::buttons() const
{
    return {m_spreadsheet, m_copy, m_sap};
}

void PartsListExports::applyTexts()
{
    const Session &s = m_session;
    const bool staff = s.workspace().staffMode();
    m_spreadsheet->setText(QStringLiteral("Excel"));
    m_spreadsheet->setToolTip(QStringLiteral("Excel (Ctrl+E)"));
    m_copy->setText(s.text(TextId::Copy));
    // Only staff mode adds the right-click hint on a second line.
    m_copy->setToolTip(staff ? s.text(TextId::Copy) + QStringLiteral("\r\n") + s.text(TextId::RightClickForMore)
                             : s.text(TextId::Copy));
    m_sap->setText(QStringLiteral("SAP"));
    m_sap->setToolTip(QStringLiteral("Varnok SAP Export - PS Module"));
    const QString lines = s.text(TextId::Copy) + QStringLiteral(": ") + s.text(TextId::PartNo);
    // findChildren searches recursively, so it reaches the actions owned by the menu under m_copy;
    // actions without a matching name keep their text.
    for (QAction *a : m_copy->findChildren<QAction *>()) {
        if (a->objectName() == QLatin1String("PartListCopyForSAP")) {
            a->setText((staff ? QStringLiteral("SAP-") : QString()) + lines + QStringLiteral("<TAB>") +
                       s.text(TextId::Quantity));
        } else if (a->objectName() == QLatin1String("PartListCopyForSAPStar")) {
            a->setText(QStringLiteral("SAP =* ") + lines + QStringLiteral("<TAB>") + s.text(TextId::Quantity));
        } else if (a->objectName() == QLatin1String("PartListCopyForOSP")) {
            a->setText((staff ? QStringLiteral("OSP-") : QString()) + lines + QStringLiteral("<, >") +
                       s.text(TextId::Quantity));
        }
    }
}

void PartsListExports::copyPlain(const QString &text)
{
    // An empty result leaves the clipboard as it was.
    if (!text.isEmpty()) {
        copyTextToClipboard(text, true);
    }
}

void PartsListExports::exportSpreadsheet()
{
    const int active = m_session.activePartsList();
    // The active list is used here only for the proposed file name.
    const PartsList &list = m_session.partsLists()[static_cast<std::size_t>(active)];
    ExportOptionsDialog dialog(m_session, &m_window);
    dialog.prepare(ExportOptionsDialog::Purpose::Spreadsheet);
    dialog.exec();
    // Any close without one of the dialog's buttons leaves its choice at Cancelled.
    if (dialog.choice() == ExportOptionsDialog::Choice::Cancelled) {
        return;
    }
    // Stored before the save dialog, so the options are kept even when the user cancels the path.
    dialog.store(m_session);
    Session::SpreadsheetRequest request;
    const std::array<bool, kPartsLists> chosen = dialog.listsChosen();
    // Chosen lists become indices in ascending order, for example {true, false, true} gives {0,
    // 2}.
    for (int n = 0; n < kPartsLists; ++n) {
        if (chosen[static_cast<std::size_t>(n)]) {
            request.lists.push_back(n);
        }
    }
    request.options = dialog.options();
    request.allInOne = dialog.allInOne();
    request.nameInColumn = dialog.nameInColumn();
    request.nameInRow = dialog.nameInRow();
    const QString folder =
        m_session.exportSettings().path.isEmpty() ? QDir::homePath() : m_session.exportSettings().path;
    const QString path = QFileDialog::getSaveFileName(
        &m_window, QStringLiteral("Excel"), QDir(folder).filePath(proposedName(list.name) + QStringLiteral(".xlsx")),
        QStringLiteral("Excel workbook (*.xlsx)"));
    if (path.isEmpty()) {
        return;
    }
    QString error;
    // The cursor is restored before any message box appears, whether or not the write worked.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = m_session.exportSpreadsheet(request, path, error);
    QApplication::restoreOverrideCursor();
    if (!written) {
        QMessageBox::warning(&m_window, QStringLiteral("Excel"), error);
        return;
    }
    // The folder is remembered only after a successful write.
    m_session.setExportFolder(QFileInfo(path).absolutePath());
    if (QMessageBox::question(&m_window, QStringLiteral("Excel"),
                              QDir::toNativeSeparators(path) + QStringLiteral("\n\nOpen it now?")) ==
        QMessageBox::Yes) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
}

void PartsListExports::copyTable()
{
    const int active = m_session.activePartsList();
    const PartsList &list = m_session.partsLists()[static_cast<std::size_t>(active)];
    // An empty list opens no dialog at all.
    if (list.items.isEmpty()) {
        return;
    }
    // Rows are read before the dialog opens, so its "selected items only" caption counts the
    // selection as it stood then.
    const std::vector<int> selected = m_selectedRows();
    ExportOptionsDialog dialog(m_session, &m_window);
    dialog.prepare(ExportOptionsDialog::Purpose::TableCopy, static_cast<int>(selected.size()),
                   m_session.text(TextId::CurrentSelection));
    dialog.exec();
    const ExportOptionsDialog::Choice choice = dialog.choice();
    if (choice == ExportOptionsDialog::Choice::Cancelled) {
        return;
    }
    dialog.store(m_session);
    // Rows are passed only when the box is checked and at least one row is selected; otherwise an
    // empty vector goes to the session.
    const bool onlySelected = dialog.selectedItemsOnly() && !selected.empty();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const RichCopy copy =
        m_session.partsListTableCopy(active, dialog.options(), onlySelected ? selected : std::vector<int>());
    QApplication::restoreOverrideCursor();
    // Word and Outlook pick their own delivery, and Ok falls through to the clipboard.
    const CopyDelivery delivery = choice == ExportOptionsDialog::Choice::Word      ? CopyDelivery::Word
                                  : choice == ExportOptionsDialog::Choice::Outlook ? CopyDelivery::Outlook
                                                                                   : CopyDelivery::Clipboard;
    // The copy is titled with the selected row count as text (three rows give "3") or, when the
    // whole list is copied, with the list's name.
    deliverRichCopy(&m_window, m_session, copy, delivery, onlySelected ? QString::number(selected.size()) : list.name);
}

void PartsListExports::exportSapFile()
{
    const int active = m_session.activePartsList();
    const PartsList &list = m_session.partsLists()[static_cast<std::size_t>(active)];
    // Guards the Ctrl+S path too, even though that key is created only in staff mode.
    if (list.items.isEmpty() || !m_session.workspace().staffMode()) {
        return;
    }
    const QString folder =
        m_session.exportSettings().path.isEmpty() ? QDir::homePath() : m_session.exportSettings().path;
    const QString path =
        QFileDialog::getSaveFileName(&m_window, QStringLiteral("Varnok SAP Export - PS Module"),
                                     QDir(folder).filePath(proposedName(list.name) + QStringLiteral(".xls")),
                                     QStringLiteral("Varnok SAP Import File (*.xls)"));
    if (path.isEmpty()) {
        return;
    }
    // The import text is built only after a path is chosen, so a cancelled save dialog costs
    // nothing.
    const CodePageText sap = m_session.partsListSapImport(active);
    if (!sap.lossyLines.isEmpty()) {
        QStringList lines;
        for (const int line : sap.lossyLines) {
            // lossyLines are zero-based and shown one-based, for example {0, 4} is listed as "1,
            // 5".
            lines.append(QString::number(line + 1));
        }
        const QString ask = QStringLiteral("These lines have characters the SAP file's code page (") +
                            m_session.workspace().installation().sapCodePage() +
                            QStringLiteral(") lacks; they are written as \"?\":\n") + lines.join(QStringLiteral(", "));
        // Any answer other than Ok drops the export, and nothing is written.
        if (QMessageBox::warning(&m_window, QStringLiteral("Varnok SAP Export - PS Module"), ask,
                                 QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
            return;
        }
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, a short write or a failed commit leaves any existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(sap.bytes) != sap.bytes.size() || !file.commit()) {
        QMessageBox::warning(&m_window, QStringLiteral("Varnok SAP Export - PS Module"), file.errorString());
        return;
    }
    m_session.setExportFolder(QFileInfo(path).absolutePath());
}

} // namespace partscope
