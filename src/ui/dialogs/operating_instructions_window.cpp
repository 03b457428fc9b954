/*
 * Lists the operating instruction documents of the focused product, one language at a time.
 * showDocuments stores the document list, sets the texts, fills the language box with the distinct
 * display names sorted, preselects the session's instruction language, fills the list and brings
 * the window forward. fillList shows only documents of the chosen language and remembers each
 * row's index into the stored list; openChosen extracts that document through the session and
 * passes the file to the open callback, which the online button also uses for the product's
 * user-manual link.
 */
#include "operating_instructions_window.h"

#include "shell/session.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace partscope {

namespace {

// Holds the row's index into m_documents, which stays valid because only showDocuments replaces
// that list, and it refills the rows at once.
constexpr int kDocumentRole = Qt::UserRole;

} // namespace

OperatingInstructionsWindow::OperatingInstructionsWindow(Session &session, std::function<void(const QString &)> open,
                                                         QWidget *parent)
    : QDialog(parent), m_session(session), m_open(std::move(open))
{
    setObjectName(QStringLiteral("FormOperatingInstructions"));
    auto *layout = new QVBoxLayout(this);
    m_headline = new QLabel(this);
    m_headline->setObjectName(QStringLiteral("LabelHeadline"));
    m_headline->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_languages = new QComboBox(this);
    m_languages->setObjectName(QStringLiteral("ComboLanguage"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListDocuments"));
    m_list->setColumnCount(4);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    auto *buttons = new QDialogButtonBox(this);
    // Its clicked signal opens the chosen document; the button box's accepted signal is not
    // connected, so the window stays open.
    m_openButton = buttons->addButton(QStringLiteral("PDF"), QDialogButtonBox::AcceptRole);
    m_openButton->setObjectName(QStringLiteral("ButtonOpen"));
    m_online = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    m_online->setObjectName(QStringLiteral("ButtonOnline"));
    m_close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    m_close->setObjectName(QStringLiteral("ButtonClose"));
    auto *top = new QHBoxLayout;
    top->addWidget(m_headline, 1);
    top->addWidget(m_languages);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    connect(m_languages, &QComboBox::currentIndexChanged, this, &OperatingInstructionsWindow::fillList);
    connect(m_list, &QTreeWidget::itemActivated, this, &OperatingInstructionsWindow::openChosen);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_openButton->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(m_openButton, &QPushButton::clicked, this, &OperatingInstructionsWindow::openChosen);
    connect(m_online, &QPushButton::clicked, this, [this] { m_open(m_session.productLink(ProductLink::UserManual)); });
    // The Close button and Escape both close the window.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    resize(640, 300);
}

void OperatingInstructionsWindow::showDocuments(const QList<InstructionDocument> &documents)
{
    m_documents = documents;
    const QString caption = m_session.text(TextId::OperatingInstructions);
    const ProductList &list = m_session.list();
    const int id = list.focusedId();
    // With no focused product the headline is empty and the title is just the caption.
    const QString product = id < 0 ? QString() : list.partNoOf(id) + QStringLiteral(" - ") + list.typeCodeOf(id);
    setWindowTitle(caption + QLatin1Char(' ') + product);
    m_headline->setText(product);
    m_online->setText(m_session.text(TextId::ShowOnline));
    m_close->setText(m_session.text(TextId::Close));
    m_list->setHeaderLabels(
        {caption, m_session.text(TextId::Designation), QString(), m_session.text(TextId::LanguageCaption)});

    // The languages the documents come in, the window's own chosen when it is among them.
    QStringList names;
    for (const InstructionDocument &d : documents) {
        // Display names, not codes, are collected, so codes sharing a name give one entry.
        if (const QString name = instructionLanguageName(d.language); !names.contains(name)) {
            names.append(name);
        }
    }
    names.sort(Qt::CaseInsensitive);
    // Blocked so that clearing and refilling do not run fillList once per change; it runs once
    // explicitly below.
    const QSignalBlocker blocker(m_languages);
    m_languages->clear();
    m_languages->addItems(names);
    const QString own = instructionLanguageName(m_session.instructionLanguage());
    // When the session's language is not among the names, indexOf gives -1 and the first sorted
    // name is chosen.
    m_languages->setCurrentIndex(std::max<int>(0, static_cast<int>(names.indexOf(own))));
    fillList();
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void OperatingInstructionsWindow::fillList()
{
    const QString language = m_languages->currentText();
    m_list->clear();
    for (qsizetype i = 0; i < m_documents.size(); ++i) {
        const InstructionDocument &d = m_documents.at(i);
        // Grouped by the name shown: a code without a name of its own reads "English" and is listed there.
        if (instructionLanguageName(d.language) != language) {
            continue;
        }
        auto *item = new QTreeWidgetItem(QStringList{documentKindName(d.kind, d.language), d.description1,
                                                     d.description2, instructionLanguageName(d.language)});
        item->setData(0, kDocumentRole, static_cast<int>(i));
        // The tooltip shows the archive entry the document comes from.
        item->setToolTip(0, d.entry);
        m_list->addTopLevelItem(item);
    }
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
    if (m_list->topLevelItemCount() > 0) {
        // The first row becomes current so Enter or the open button works at once.
        m_list->setCurrentItem(m_list->topLevelItem(0));
    }
    m_openButton->setEnabled(m_list->topLevelItemCount() > 0);
}

void OperatingInstructionsWindow::openChosen()
{
    const QTreeWidgetItem *item = m_list->currentItem();
    if (!item) {
        return;
    }
    // The stored index maps the row back to its document in m_documents.
    const InstructionDocument &d = m_documents.at(item->data(0, kDocumentRole).toInt());
    const QString file = m_session.extractInstruction(d);
    // An empty path means extraction failed; the user gets a warning naming the archive entry.
    if (file.isEmpty()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("“%1” is not in the archive or cannot be written.").arg(d.entry));
        return;
    }
    // The callback gets the path of the extracted file.
    m_open(file);
}

} // namespace partscope
