/*
 * Builds the dialog that chooses what a copy of the selected products includes. A grid gets 25
 * column switches, in the order of the stored multiSelect settings: plain fields fill column 0 and
 * links fill column 1 under the "Links" label, each from row 1 down. Switches with no caption are
 * hidden, and pictures are locked for large selections. For one product the table options are
 * hidden and type and description are locked on. Each accepting button records its Choice before
 * accept, and the getters read the check boxes afterwards.
 */
#include "copy_table_dialog.h"

#include "output/product_table.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace partscope {

namespace {

// The caption of switch k (0-based, MulitSelect k + 1); empty for an information column whose
// file is not loaded, which gets no switch.
QString columnCaption(const Session &session, int k)
{
    // informationColumns is 0-based while information columns count from 1, hence column - 1.
    const auto information = [&session](int column) {
        const InformationColumnInput &c =
            session.workspace().extensions().informationColumns[static_cast<std::size_t>(column - 1)];
        return c.loaded ? c.title : QString();
    };
    switch (k + 1) {
    case 1:
        return session.text(TextId::Type);
    case 2:
        return session.text(TextId::PartNo);
    case 3:
        return session.text(TextId::Designation);
    case 4:
        return session.text(TextId::Symbol);
    case 5:
        return session.text(TextId::Photo);
    case 6:
        return session.text(TextId::Documentation);
    case 7:
        return session.text(TextId::OperatingInstructions);
    case 8:
        return session.text(TextId::Datasheet);
    case 9:
        return session.text(TextId::Accessories);
    case 10:
        return session.text(TextId::Cad);
    case 11:
        return session.text(TextId::SpareParts);
    case 12:
        return session.text(TextId::AddToOnlineBasket);
    case 13:
        return information(1);
    case 14:
        return information(2);
    case 15:
        return QStringLiteral("EPLAN Data Portal");
    case 16:
        return session.text(AppText::CopyTableQuickDatasheet);
    case 17:
        return session.text(TextId::PackingUnit);
    case 25:
        return session.text(TextId::ReliabilityDatasheet);
    default:
        // The numbers 18 to 24 map to information columns 3 to 9, e.g. k = 17 gives 18, so
        // information(3) and informationColumns index 2.
        return information(k + 1 - 18 + 3); // 18 … 24: information 3 … 9
    }
}

bool isLink(int k)
{
    // Links are switches 6 to 12, 15 and 25, placed in the right-hand grid column; e.g. k = 5 is
    // switch 6 and so a link.
    return (k + 1 >= 6 && k + 1 <= 12) || k + 1 == 15 || k + 1 == 25;
}

} // namespace

CopyTableDialog::CopyTableDialog(const Session &session, int rowCount, QWidget *parent) : QDialog(parent)
{
    // One product goes as its complete information: the table's own columns do not apply.
    const bool single = rowCount <= 1;
    setObjectName(QStringLiteral("MultiCopyDialog"));
    setWindowTitle(session.text(TextId::TableLine));
    const ExportSettings &stored = session.exportSettings();
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    grid->addWidget(new QLabel(session.text(TextId::Links), this), 0, 1);
    // Two separate row counters let fields and links each fill their own column from row 1, below
    // the header label in row 0.
    int fieldRow = 1;
    int linkRow = 1;
    const bool tooMany = rowCount > kProductTableRichRowLimit;
    for (int k = 0; k < 25; ++k) {
        auto *box = new QCheckBox(columnCaption(session, k), this);
        box->setObjectName(QStringLiteral("MulitSelect%1").arg(k + 1));
        box->setChecked(stored.multiSelect[static_cast<std::size_t>(k)]);
        // Every box is kept, hidden ones too, so columns() always returns all 25 values and a
        // hidden switch passes its stored state through unchanged.
        m_columns[static_cast<std::size_t>(k)] = box;
        // The quick datasheet comes from the maker's datasheet service, which this version does
        // not reach yet: no switch that would do nothing.
        if (box->text().isEmpty() || k + 1 == 16) {
            box->hide();
            continue;
        }
        // Pictures and the quick datasheet of more than a hundred products would make a table no
        // mail program shows; the stored choice stays for the next, smaller table.
        if (tooMany && (k + 1 == 4 || k + 1 == 5 || k + 1 == 16)) {
            // Disabled keeps the check state, so the stored choice still comes back from
            // columns().
            box->setEnabled(false);
        }
        if (isLink(k)) {
            grid->addWidget(box, linkRow++, 1);
        } else {
            grid->addWidget(box, fieldRow++, 0);
        }
    }
    m_lineNumbers = new QCheckBox(session.text(TextId::WithLineNumbers), this);
    m_lineNumbers->setObjectName(QStringLiteral("WithLineNumbersMulit"));
    m_lineNumbers->setChecked(stored.withLineNumbersMulti);
    m_star = new QCheckBox(session.text(AppText::CopyTableStar), this);
    m_star->setObjectName(QStringLiteral("CB_StarMulit"));
    m_star->setChecked(stored.starMulti);
    m_colourCodes = new QCheckBox(session.text(AppText::CopyTableColourCodes), this);
    m_colourCodes->setObjectName(QStringLiteral("CB_ColourCodesMulit"));
    m_colourCodes->setChecked(stored.colourCodesMulti);
    layout->addWidget(m_lineNumbers);
    layout->addWidget(m_star);
    layout->addWidget(m_colourCodes);
    for (QCheckBox *box : {m_lineNumbers, m_star, m_colourCodes}) {
        // Line numbers, star and colour codes only apply to the table of several products.
        box->setVisible(!single);
    }
    if (single) {
        for (const int k : {1, 3}) { // type and description always
            // These numbers are 1-based switch numbers, so indices 0 and 2; copySelectedProducts
            // puts their stored values back before saving.
            m_columns[static_cast<std::size_t>(k - 1)]->setChecked(true);
            m_columns[static_cast<std::size_t>(k - 1)]->setEnabled(false);
        }
    }
    if (tooMany) {
        auto *note = new QLabel(session.text(AppText::CopyTableTooMany).arg(kProductTableRichRowLimit), this);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    auto *buttons = new QDialogButtonBox(this);
    // All three copy buttons use the accept role but are wired to their own slots; the button
    // box's accepted signal is not connected.
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    QPushButton *word = buttons->addButton(QStringLiteral("Word"), QDialogButtonBox::AcceptRole);
    word->setObjectName(QStringLiteral("BtnWord"));
    QPushButton *outlook = buttons->addButton(QStringLiteral("Outlook"), QDialogButtonBox::AcceptRole);
    outlook->setObjectName(QStringLiteral("BtnOutlook"));
    // Cancel goes through rejected, leaving m_choice at Cancel.
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    // Sets the choice before accept, so exec() returns with it already in place.
    const auto choose = [this](Choice c) {
        m_choice = c;
        accept();
    };
    connect(ok, &QPushButton::clicked, this, [choose] { choose(Choice::Copy); });
    connect(word, &QPushButton::clicked, this, [choose] { choose(Choice::Word); });
    connect(outlook, &QPushButton::clicked, this, [choose] { choose(Choice::Outlook); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::array<bool, 25> CopyTableDialog::columns() const
{
    // Reads all 25 boxes, hidden and disabled ones included.
    std::array<bool, 25> on{};
    for (std::size_t k = 0; k < on.size(); ++k) {
        on[k] = m_columns[k]->isChecked();
    }
    return on;
}

bool CopyTableDialog::lineNumbers() const
{
    return m_lineNumbers->isChecked();
}

bool CopyTableDialog::star() const
{
    return m_star->isChecked();
}

bool CopyTableDialog::colourCodes() const
{
    return m_colourCodes->isChecked();
}

} // namespace partscope
