/*
 * Shows the program and catalogue versions and a licence line per linked library. openFor collects
 * the language pack, program version, product count, pack count and run-time Qt version from the
 * session, turns them into an AboutView, and opens a window-modal dialog that deletes itself on
 * close. The constructor only lays out the view's texts; it does no lookups of its own.
 */
#include "about_dialog.h"

#include "presentation/about_view.h"
#include "shell/session.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace partscope {

AboutDialog::AboutDialog(const AboutView &view, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(view.title);
    auto *layout = new QVBoxLayout(this);
    auto *name = new QLabel(view.programName, this);
    QFont big = name->font();
    big.setBold(true);
    // The program name is drawn bold at one and a half times the label's size, e.g. 10 points
    // becomes 15.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    name->setFont(big);
    auto *version = new QLabel(view.versionLine, this);
    version->setObjectName(QStringLiteral("LabelAboutVersion"));
    auto *catalogue = new QLabel(view.catalogueLine, this);
    catalogue->setObjectName(QStringLiteral("LabelAboutCatalogue"));
    auto *librariesTitle = new QLabel(view.librariesTitle, this);
    QFont bold = librariesTitle->font();
    bold.setBold(true);
    librariesTitle->setFont(bold);
    auto *libraries = new QFormLayout;
    for (const LibraryNotice &library : view.libraries) {
        auto *licence = new QLabel(library.licence, this);
        licence->setObjectName(QStringLiteral("LabelLicence"));
        licence->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The row label joins name and version with a space, e.g. "Qt 6.5" beside its licence
        // text.
        libraries->addRow(library.name + QLatin1Char(' ') + library.version, licence);
    }
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *aboutQt = buttons->addButton(view.aboutQtCaption, QDialogButtonBox::HelpRole);
    aboutQt->setObjectName(QStringLiteral("BtnAboutQt"));
    // A help-role button does not close the dialog; it opens Qt's own about box on top of it.
    connect(aboutQt, &QPushButton::clicked, this, [this] { QMessageBox::aboutQt(this); });
    QPushButton *close = buttons->addButton(view.closeCaption, QDialogButtonBox::RejectRole);
    // Default, so Enter closes the dialog; its reject role makes the button box emit rejected.
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(catalogue);
    layout->addSpacing(8);
    layout->addWidget(librariesTitle);
    layout->addLayout(libraries);
    layout->addWidget(buttons);
}

AboutDialog *AboutDialog::openFor(const Session &session, QWidget *parent)
{
    AboutInputs inputs;
    inputs.pack = session.language().pack;
    inputs.programVersion = QStringLiteral(PARTSCOPE_VERSION);
    inputs.productCount = session.workspace().tables().products.productCount();
    inputs.packCount = session.packs().count();
    // The Qt version the program runs against, not the one it was built with.
    inputs.qtVersion = QString::fromLatin1(qVersion());
    auto *dialog = new AboutDialog(aboutView(session.packs(), inputs), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() is window-modal and returns at once; with WA_DeleteOnClose the returned pointer is
    // valid only until the user closes the dialog.
    dialog->open();
    return dialog;
}

} // namespace partscope
