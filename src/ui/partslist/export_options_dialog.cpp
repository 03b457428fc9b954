/*
 * A modal dialog that edits the export options for the parts lists and reports which button closed
 * it. The constructor builds every box from the session's stored options, lays them out in two
 * columns above the list group and the buttons, and wires the rules between boxes. prepare then
 * fits the dialog to a spreadsheet export or a copy. After it closes, options, listsChosen,
 * allInOne, nameInColumn, nameInRow and selectedItemsOnly read the choices, and store writes the
 * options back. The all box and the all-in-one group keep in step through refreshAllBox,
 * checkEverything, listBoxClicked and allInOneRule.
 */
#include "export_options_dialog.h"

#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace partscope {

namespace {

// A list too long for a mail or a document would not take the quick datasheet's values.
constexpr int kQuickDataItemLimit = 100;

// Each field entry keeps its field number under this role, so moving entries never loses which
// field they are.
constexpr int kFieldRole = Qt::UserRole;
// These are indexes into the field captions, used to name the two QR boxes.
constexpr std::size_t kPartNoField = 1;
constexpr std::size_t kTypeField = 2;
// The link entries of the pictures, which take the pictures' names.
constexpr int kPhotoLink = 5;
constexpr int kSymbolLink = 6;
constexpr int kDrawingLink = 7;

// Both check lists show every entry at once: nothing in the dialog scrolls.
void fitToRows(QListWidget *list)
{
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is the frame at top and bottom plus every row's own height. Eight rows of 18
    // pixels with a 1-pixel frame give 2 + 144 = 146.
    int height = 2 * list->frameWidth();
    for (int row = 0; row < list->count(); ++row) {
        height += list->sizeHintForRow(row);
    }
    list->setFixedHeight(height);
    // The width is the widest entry, the frame on both sides and 8 spare pixels.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 8);
}

bool checkable(const QListWidgetItem *item)
{
    // An entry counts only when it is both enabled and user-checkable; captionless field entries
    // fail both tests.
    return item->flags().testFlag(Qt::ItemIsEnabled) && item->flags().testFlag(Qt::ItemIsUserCheckable);
}

QLabel *colourSquare(const QColor &colour, QWidget *parent)
{
    // A filled 10-pixel square; it answers clicks only through the dialog's event filter.
    QPixmap square(10, 10);
    square.fill(colour);
    auto *label = new QLabel(parent);
    label->setPixmap(square);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QCheckBox *plainBox(const QString &name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

ExportOptionsDialog::ExportOptionsDialog(const Session &session, QWidget *parent)
    : QDialog(parent), m_session(session), m_pictures(pictureCaptions(session))
{
    setObjectName(QStringLiteral("TExportForm"));
    setModal(true);
    const ExportOptions &stored = session.exportSettings().options;

    // The all box starts unchecked; showEvent sets it from the boxes it stands for.
    m_all = addBox(QStringLiteral("CheckBoxAllChecked"),
                   QLatin1Char('[') + session.text(TextId::SelectAll) + QLatin1Char(']'), false);
    // The picture boxes start without captions; applyPictureCaptions, reached through prepare at
    // the end of the constructor, names them.
    m_photo = addBox(QStringLiteral("CB_Photo_BIG"), {}, stored.photo);
    m_drawing = addBox(QStringLiteral("CB_Photo_SMALL"), {}, stored.drawing);
    m_symbol = addBox(QStringLiteral("CB_Symbol"), {}, stored.symbol);
    m_asLinks = addBox(QStringLiteral("CB_AsLinks"), {}, stored.asLinks);
    m_asLinksLabel = new QLabel(this);
    m_asLinksLabel->setObjectName(QStringLiteral("ImageAsLink"));
    m_asLinksLabel->setCursor(Qt::PointingHandCursor);
    // Clicking the label toggles the box through eventFilter, as a check box's own caption would.
    m_asLinksLabel->installEventFilter(this);
    const std::array<QString, kExportFieldCount> fieldCaptions = exportFieldCaptions(session);
    const QString qr = QStringLiteral("QR-Code ");
    m_qrType = addBox(QStringLiteral("CBQRCodeTypeWanted"), qr + fieldCaptions[kTypeField], stored.qrCodeType);
    m_qrPartNo = addBox(QStringLiteral("CBQRCodePartNoWanted"), qr + fieldCaptions[kPartNoField], stored.qrCodePartNo);
    m_qrLinks = addBox(QStringLiteral("CBQRCodeLinksWanted"), qr + session.text(TextId::Links), stored.qrCode);
    m_multiLine = addBox(QStringLiteral("CBMultiLine"), QStringLiteral("Multi Line Text"), stored.multiLine);
    m_quickData = addBox(QStringLiteral("CB_QuickData"), session.text(TextId::QuickDatasheet), stored.quickData);
    m_singleCell = addBox(QStringLiteral("CB_QuickData_SingleCell"), session.text(TextId::QuickDatasheetSingleCell),
                          stored.quickDataSingleCell);
    // The all-links box is set after the link list is filled, from the stored link columns.
    m_allLinks = addBox(QStringLiteral("CB_AllLinks"), session.text(TextId::Links), false);
    m_typeLink = addBox(QStringLiteral("CBTypeLink"), session.text(TextId::TypeLinkToCatalogue), stored.typeLink);
    m_tableHeader =
        addBox(QStringLiteral("CBWithTableHeader"), session.text(TextId::WithTableHeader), stored.withTableHeader);
    m_lineNumbers =
        addBox(QStringLiteral("CBWithLineNumbers"), session.text(TextId::WithLineNumbers), stored.withLineNumbers);
    m_colourCodes = addBox(QStringLiteral("CB_ColourCodes"), QStringLiteral("  Colors"), stored.colourCodes);
    m_colourSquares = {colourSquare(QColor(0x00, 0x91, 0xDC), this), colourSquare(QColor(0xFF, 0x96, 0x00), this),
                       colourSquare(Qt::red, this)};
    for (QLabel *square : m_colourSquares) {
        square->installEventFilter(this);
    }
    // This box starts unchecked and without a caption. For a copy, prepare gives it the selection
    // hint and count; for a spreadsheet, prepare unchecks it.
    m_selectedOnly = addBox(QStringLiteral("CBSelItemsOnly"), {}, false);
    m_basketLink = addBox(QStringLiteral("CBBasketLink"), session.text(TextId::AddBasketLink), stored.basketLink);

    m_fields = new QListWidget(this);
    m_fields->setObjectName(QStringLiteral("CBExport"));
    fillFields(stored, fieldCaptions);
    m_up = new QPushButton(QStringLiteral("▲"), this);
    m_up->setObjectName(QStringLiteral("ButtonUp"));
    m_up->setToolTip(session.text(TextId::MoveUp));
    m_down = new QPushButton(QStringLiteral("▼"), this);
    m_down->setObjectName(QStringLiteral("ButtonDown"));
    m_down->setToolTip(session.text(TextId::MoveDown));
    for (QPushButton *button : {m_up, m_down}) {
        // Moving needs a current entry, so both buttons stay off until a checkable field entry is
        // clicked.
        button->setEnabled(false);
        button->setAutoDefault(false);
        button->setFixedWidth(button->sizeHint().height() * 2);
    }
    m_links = new QListWidget(this);
    m_links->setObjectName(QStringLiteral("CBExportLinks"));
    fillLinks(stored);
    // Shows whether every link is on when the dialog opens; a click then sets them all.
    m_allLinks->setChecked(
        std::all_of(stored.linkColumns.cbegin(), stored.linkColumns.cend(), [](bool on) { return on; }));

    // Left the fields and what shapes the table, right the links.
    auto *left = new QVBoxLayout;
    left->addWidget(m_all);
    auto *pictures = new QHBoxLayout;
    pictures->addWidget(m_photo);
    pictures->addWidget(m_drawing);
    pictures->addWidget(m_symbol);
    pictures->addStretch();
    left->addLayout(pictures);
    auto *asLinks = new QHBoxLayout;
    asLinks->addWidget(m_asLinks);
    asLinks->addWidget(m_asLinksLabel);
    asLinks->addStretch();
    left->addLayout(asLinks);
    left->addWidget(m_qrType);
    left->addWidget(m_qrPartNo);
    left->addWidget(m_multiLine);
    auto *fields = new QHBoxLayout;
    fields->addWidget(m_fields);
    auto *moves = new QVBoxLayout;
    moves->addWidget(m_up);
    moves->addWidget(m_down);
    moves->addStretch();
    fields->addLayout(moves);
    left->addLayout(fields);
    left->addWidget(m_quickData);
    left->addWidget(m_singleCell);
    left->addStretch();

    auto *right = new QVBoxLayout;
    right->addWidget(m_allLinks);
    right->addWidget(m_links);
    right->addWidget(m_qrLinks);
    right->addWidget(buildLinkLanguages(stored));
    right->addWidget(m_typeLink);
    right->addWidget(m_tableHeader);
    right->addWidget(m_lineNumbers);
    auto *colours = new QHBoxLayout;
    colours->setSpacing(3);
    colours->addWidget(m_colourCodes);
    for (QLabel *square : m_colourSquares) {
        colours->addWidget(square);
    }
    colours->addStretch();
    right->addLayout(colours);
    right->addWidget(m_selectedOnly);
    right->addWidget(m_basketLink);
    right->addStretch();

    auto *columnsLayout = new QHBoxLayout;
    columnsLayout->addLayout(left);
    columnsLayout->addSpacing(12);
    columnsLayout->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    // The fixed-size layout makes the dialog exactly as large as its contents, so it cannot be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(columnsLayout);
    layout->addWidget(buildListGroup());
    layout->addWidget(buildButtons());

    connect(m_all, &QCheckBox::clicked, this, &ExportOptionsDialog::checkEverything);
    for (QCheckBox *box : {m_photo, m_drawing, m_symbol}) {
        connect(box, &QCheckBox::clicked, this, &ExportOptionsDialog::refreshAllBox);
    }
    // Any check change in either list, whether by the user or by code, re-evaluates the all box.
    connect(m_fields, &QListWidget::itemChanged, this, &ExportOptionsDialog::refreshAllBox);
    connect(m_links, &QListWidget::itemChanged, this, &ExportOptionsDialog::refreshAllBox);
    // Only a checkable entry becomes current and enables moving.
    connect(m_fields, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (checkable(item)) {
            m_fields->setCurrentItem(item);
            m_up->setEnabled(true);
            m_down->setEnabled(true);
        }
    });
    connect(m_up, &QPushButton::clicked, this, [this] { moveField(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveField(1); });
    // Press and click together tell a click on an entry's text from a click on its check square;
    // see linkClicked.
    connect(m_links, &QListWidget::itemPressed, this, &ExportOptionsDialog::linkPressed);
    connect(m_links, &QListWidget::itemClicked, this, &ExportOptionsDialog::linkClicked);
    // This reacts to clicked, not toggled, so setting the all-links box from code never changes
    // the entries.
    connect(m_allLinks, &QCheckBox::clicked, this, [this](bool on) {
        for (int row = 0; row < m_links->count(); ++row) {
            m_links->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    });
    connect(m_quickData, &QCheckBox::clicked, this, &ExportOptionsDialog::quickDataClicked);
    // The single-cell datasheet and the quick datasheet exclude each other; quickDataClicked
    // clears this box the other way.
    connect(m_singleCell, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            m_quickData->setChecked(false);
        }
    });

    // Every dialog starts in spreadsheet form, which also names the picture boxes and links.
    prepare(Purpose::Spreadsheet);
}

QCheckBox *ExportOptionsDialog::addBox(const QString &name, const QString &caption, bool checked)
{
    QCheckBox *box = plainBox(name, caption, this);
    box->setChecked(checked);
    return box;
}

// The entry at position i is field columnOrder[i]. A field without a caption has nothing to export
// (its extension file is not loaded); the first entry stays usable whatever it holds.
void ExportOptionsDialog::fillFields(const ExportOptions &stored,
                                     const std::array<QString, kExportFieldCount> &captions)
{
    // order[position] is the field shown at that position: with a stored order starting {3, 1, …},
    // field 3 is listed first.
    const std::array<int, kExportFieldCount> order = fieldOrderOrDefault(stored.columnOrder);
    for (int position = 0; position < kExportFieldCount; ++position) {
        const int field = order[static_cast<std::size_t>(position)];
        const QString &caption = captions[static_cast<std::size_t>(field)];
        auto *item = new QListWidgetItem(caption, m_fields);
        item->setData(kFieldRole, field);
        // An entry below the first with no caption is disabled and unchecked; neither the all box
        // nor checkEverything touches it.
        if (position >= 1 && caption.isEmpty()) {
            item->setFlags(Qt::NoItemFlags);
            item->setCheckState(Qt::Unchecked);
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(stored.columns[static_cast<std::size_t>(field)] ? Qt::Checked : Qt::Unchecked);
        }
    }
    fitToRows(m_fields);
}

void ExportOptionsDialog::fillLinks(const ExportOptions &stored)
{
    const std::array<QString, kExportLinkCount> captions = exportLinkCaptions(m_session, m_pictures);
    for (int link = 0; link < kExportLinkCount; ++link) {
        auto *item = new QListWidgetItem(captions[static_cast<std::size_t>(link)], m_links);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(stored.linkColumns[static_cast<std::size_t>(link)] ? Qt::Checked : Qt::Unchecked);
    }
    fitToRows(m_links);
}

QWidget *ExportOptionsDialog::buildLinkLanguages(const ExportOptions &stored)
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QLatin1Char('*') + m_session.text(TextId::AdditionalLanguages), box);
    label->setObjectName(QStringLiteral("LabelAddLangauge"));
    grid->addWidget(label, 0, 0, 1, 2);
    for (std::size_t n = 0; n < m_addLanguage.size(); ++n) {
        // Boxes and combos are numbered from 1 in their object names.
        m_addLanguage[n] = plainBox(QStringLiteral("CBAddLinkLanguage%1").arg(n + 1), {}, box);
        m_language[n] = new QComboBox(box);
        m_language[n]->setObjectName(QStringLiteral("AddLinkLanguage%1").arg(n + 1));
        for (const LinkLanguage &language : linkLanguages()) {
            m_language[n]->addItem(language.entry);
        }
        // Each combo lists every link language, and the stored index chooses the entry.
        m_language[n]->setCurrentIndex(stored.addLinkLanguageIndex[n]);
        // The combo is also enabled explicitly below, because toggled does not fire when
        // setChecked leaves the state unchanged.
        connect(m_addLanguage[n], &QCheckBox::toggled, m_language[n], &QComboBox::setEnabled);
        m_addLanguage[n]->setChecked(stored.addLinkLanguage[n]);
        m_language[n]->setEnabled(stored.addLinkLanguage[n]);
        grid->addWidget(m_addLanguage[n], int(n) + 1, 0);
        grid->addWidget(m_language[n], int(n) + 1, 1);
    }
    grid->setColumnStretch(1, 1);
    return box;
}

QGroupBox *ExportOptionsDialog::buildListGroup()
{
    m_listGroup = new QGroupBox(m_session.text(TextId::ListsToExport), this);
    m_listGroup->setObjectName(QStringLiteral("GroupBoxSelAll4Export"));
    auto *layout = new QVBoxLayout(m_listGroup);
    m_selectAll = plainBox(QStringLiteral("CheckBoxSelectAll"), m_session.text(TextId::SelectAll), m_listGroup);
    layout->addWidget(m_selectAll);
    auto *grid = new QGridLayout;
    for (std::size_t n = 0; n < m_lists.size(); ++n) {
        m_lists[n] =
            plainBox(QStringLiteral("CBPartslist%1").arg(n + 1), m_session.partsLists()[n].tabText(), m_listGroup);
        // Five list boxes go in each row: index 6 sits in row 1, column 1.
        grid->addWidget(m_lists[n], int(n) / 5, int(n) % 5);
        connect(m_lists[n], &QCheckBox::clicked, this, &ExportOptionsDialog::listBoxClicked);
    }
    layout->addLayout(grid);
    m_allInOne = plainBox(QStringLiteral("CheckBoxAllInOneTab"), m_session.text(TextId::AllInOneTab), m_listGroup);
    m_namesLabel = new QLabel(m_session.text(TextId::ListNamesIn), m_listGroup);
    m_namesLabel->setObjectName(QStringLiteral("LabelPartsListNames"));
    m_inColumn = plainBox(QStringLiteral("In_Column"), m_session.text(TextId::ListNameInColumn), m_listGroup);
    m_inRow = plainBox(QStringLiteral("In_Row"), m_session.text(TextId::ListNameInRow), m_listGroup);
    auto *allInOne = new QHBoxLayout;
    allInOne->addWidget(m_allInOne);
    allInOne->addSpacing(12);
    allInOne->addWidget(m_namesLabel);
    allInOne->addWidget(m_inColumn);
    allInOne->addWidget(m_inRow);
    allInOne->addStretch();
    layout->addLayout(allInOne);

    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool on) {
        for (QCheckBox *list : m_lists) {
            list->setChecked(on);
        }
        // Checking all lists may enable the all-in-one box, so the list rule runs after the boxes
        // are set.
        listBoxClicked();
    });
    connect(m_allInOne, &QCheckBox::clicked, this, [this](bool on) {
        // Leaving the one table drops where it would name the lists, or the rule would check it again.
        if (!on) {
            m_inColumn->setChecked(false);
            m_inRow->setChecked(false);
        }
        allInOneRule();
    });
    connect(m_inColumn, &QCheckBox::clicked, this, &ExportOptionsDialog::allInOneRule);
    connect(m_inRow, &QCheckBox::clicked, this, &ExportOptionsDialog::allInOneRule);
    return m_listGroup;
}

QWidget *ExportOptionsDialog::buildButtons()
{
    auto *buttons = new QDialogButtonBox(this);
    m_word = buttons->addButton(QStringLiteral("Word"), QDialogButtonBox::AcceptRole);
    m_word->setObjectName(QStringLiteral("ButtonWord"));
    m_outlook = buttons->addButton(QStringLiteral("Outlook"), QDialogButtonBox::AcceptRole);
    m_outlook->setObjectName(QStringLiteral("ButtonOutlook"));
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("ButtonExportOK"));
    m_ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Word, mail and OK all accept the dialog; m_choice tells the caller which one it was.
    const auto choose = [this](Choice c) {
        m_choice = c;
        accept();
    };
    connect(m_ok, &QPushButton::clicked, this, [choose] { choose(Choice::Ok); });
    connect(m_word, &QPushButton::clicked, this, [choose] { choose(Choice::Word); });
    connect(m_outlook, &QPushButton::clicked, this, [choose] { choose(Choice::Outlook); });
    // The Cancel button records Cancelled before rejecting.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        m_choice = Choice::Cancelled;
        reject();
    });
    return buttons;
}

void ExportOptionsDialog::setPictureCaptions(const PictureCaptions &captions)
{
    // The picture boxes and the matching link entries are renamed together.
    m_pictures = captions;
    applyPictureCaptions();
}

void ExportOptionsDialog::setOkCaption(const QString &caption)
{
    m_ok->setText(caption);
}

void ExportOptionsDialog::applyPictureCaptions()
{
    // The marks tell the large photo from the small drawing, whose names are close in most languages.
    m_photo->setText(m_pictures.photo + QStringLiteral(" ■"));
    m_drawing->setText(m_pictures.drawing + QStringLiteral(" ▪"));
    m_symbol->setText(m_pictures.symbol);
    // The link entries at fixed rows 5, 6 and 7 take the same names as the picture boxes. The list
    // is fitted again, since the new names may be wider.
    m_links->item(kPhotoLink)->setText(m_pictures.photo);
    m_links->item(kSymbolLink)->setText(m_pictures.symbol);
    m_links->item(kDrawingLink)->setText(m_pictures.drawing);
    fitToRows(m_links);
    m_asLinksLabel->setText(m_pictures.photo + QStringLiteral(" + ") + m_pictures.drawing + QStringLiteral(" + ") +
                            m_pictures.symbol + QStringLiteral(" as Link"));
}

void ExportOptionsDialog::prepare(Purpose purpose, int selectedItems, const QString &selectionHint)
{
    const bool sheet = purpose == Purpose::Spreadsheet;
    // The active list starts as the only one chosen; a value outside the lists leaves none chosen.
    const int active = m_session.activePartsList();
    for (std::size_t n = 0; n < m_lists.size(); ++n) {
        m_lists[n]->setChecked(int(n) == active);
    }
    m_selectAll->setChecked(false);
    m_allInOne->setChecked(false);
    m_listGroup->setVisible(sheet);
    // The all-in-one state is worked out again from the new list choice.
    listBoxClicked();

    // These boxes apply only to the spreadsheet, and the next group only to a copy.
    for (QWidget *shown :
         std::initializer_list<QWidget *>{m_multiLine, m_typeLink, m_singleCell, m_qrType, m_qrPartNo, m_qrLinks}) {
        shown->setVisible(sheet);
    }
    for (QWidget *shown :
         std::initializer_list<QWidget *>{m_word, m_outlook, m_tableHeader, m_basketLink, m_selectedOnly}) {
        shown->setVisible(!sheet);
    }
    bool quickData = true;
    if (sheet) {
        setWindowTitle(QStringLiteral("Excel"));
        // The export writes an .xlsx workbook whatever program opens it.
        setOkCaption(QStringLiteral("Excel  ✔"));
        m_selectedOnly->setChecked(false);
    } else {
        setWindowTitle(m_session.text(TextId::Copy));
        setOkCaption(m_session.text(TextId::Copy));
        m_selectedOnly->setText(selectionHint + QStringLiteral(" [") + QString::number(selectedItems) +
                                QLatin1Char(']'));
        // For a copy, the quick datasheet is offered only when the active list exists and holds
        // fewer than 100 items; for a spreadsheet it is always offered.
        const bool known = active >= 0 && active < kPartsLists;
        quickData =
            known && m_session.partsLists()[static_cast<std::size_t>(active)].items.size() < kQuickDataItemLimit;
    }
    m_quickData->setVisible(quickData);
    // A hidden quick-data box is unchecked so that options() does not report it.
    if (!quickData) {
        m_quickData->setChecked(false);
    }
    applyPictureCaptions();
}

ExportOptions ExportOptionsDialog::options() const
{
    ExportOptions o;
    o.symbol = m_symbol->isChecked();
    o.drawing = m_drawing->isChecked();
    o.photo = m_photo->isChecked();
    o.asLinks = m_asLinks->isChecked();
    o.typeLink = m_typeLink->isChecked();
    o.qrCode = m_qrLinks->isChecked();
    o.qrCodeType = m_qrType->isChecked();
    o.qrCodePartNo = m_qrPartNo->isChecked();
    o.quickData = m_quickData->isChecked();
    o.quickDataSingleCell = m_singleCell->isChecked();
    o.multiLine = m_multiLine->isChecked();
    for (std::size_t n = 0; n < m_addLanguage.size(); ++n) {
        o.addLinkLanguage[n] = m_addLanguage[n]->isChecked();
        o.addLinkLanguageIndex[n] = m_language[n]->currentIndex();
    }
    o.withTableHeader = m_tableHeader->isChecked();
    o.basketLink = m_basketLink->isChecked();
    o.withLineNumbers = m_lineNumbers->isChecked();
    o.colourCodes = m_colourCodes->isChecked();
    // Fields are read in the list's current order, so moved entries store the new order, and a
    // disabled entry stores false.
    for (int position = 0; position < m_fields->count(); ++position) {
        const QListWidgetItem *item = m_fields->item(position);
        const int field = item->data(kFieldRole).toInt();
        o.columnOrder[static_cast<std::size_t>(position)] = field;
        o.columns[static_cast<std::size_t>(field)] = item->checkState() == Qt::Checked;
    }
    // Link flags are read by row, which matches the fixed order fillLinks used.
    for (int link = 0; link < m_links->count(); ++link) {
        o.linkColumns[static_cast<std::size_t>(link)] = m_links->item(link)->checkState() == Qt::Checked;
    }
    return o;
}

void ExportOptionsDialog::store(Session &session) const
{
    session.setExportOptions(options());
}

std::array<bool, kPartsLists> ExportOptionsDialog::listsChosen() const
{
    std::array<bool, kPartsLists> chosen{};
    for (std::size_t n = 0; n < chosen.size(); ++n) {
        chosen[n] = m_lists[n]->isChecked();
    }
    return chosen;
}

bool ExportOptionsDialog::allInOne() const
{
    // The box is disabled when fewer than two lists are chosen, and then the one table is off
    // whatever its box shows.
    return m_allInOne->isEnabled() && m_allInOne->isChecked();
}

bool ExportOptionsDialog::nameInColumn() const
{
    return allInOne() && m_inColumn->isChecked();
}

bool ExportOptionsDialog::nameInRow() const
{
    return allInOne() && m_inRow->isChecked();
}

bool ExportOptionsDialog::selectedItemsOnly() const
{
    // The box is hidden in spreadsheet form, where selected-only is never reported.
    return !m_selectedOnly->isHidden() && m_selectedOnly->isChecked();
}

bool ExportOptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release counts, so the label and squares act like clickable captions;
    // every other event goes on to QDialog.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_asLinksLabel) {
            m_asLinks->toggle();
            return true;
        }
        if (std::find(m_colourSquares.cbegin(), m_colourSquares.cend(), watched) != m_colourSquares.cend()) {
            m_colourCodes->toggle();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ExportOptionsDialog::showEvent(QShowEvent *event)
{
    // The all box is made to match the current boxes on every showing, including after prepare.
    refreshAllBox();
    QDialog::showEvent(event);
}

// Every box the all box stands for takes its state; their own reactions stay out of it, so the quick
// datasheet does not uncheck the one table and so on.
void ExportOptionsDialog::checkEverything(bool on)
{
    const Qt::CheckState state = on ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < m_fields->count(); ++row) {
        if (checkable(m_fields->item(row))) {
            m_fields->item(row)->setCheckState(state);
        }
    }
    for (int row = 0; row < m_links->count(); ++row) {
        m_links->item(row)->setCheckState(state);
    }
    // setChecked does not emit clicked, so quickDataClicked does not run here. The single-cell,
    // as-links and selected-only boxes keep their state.
    for (QCheckBox *box : {m_photo, m_drawing, m_symbol, m_qrType, m_qrPartNo, m_qrLinks, m_quickData, m_typeLink,
                           m_tableHeader, m_basketLink, m_lineNumbers, m_colourCodes, m_allLinks, m_multiLine}) {
        box->setChecked(on);
    }
    // The list entries' itemChanged already refreshed the all box; this last call covers the
    // picture boxes set above, whose clicked signal did not fire.
    refreshAllBox();
}

// Entries that cannot be checked do not count: without them the box could never show checked.
void ExportOptionsDialog::refreshAllBox()
{
    // Only the three picture boxes and the two lists count; the QR, link and table boxes that the
    // all box also sets do not.
    bool all = m_photo->isChecked() && m_drawing->isChecked() && m_symbol->isChecked();
    for (const QListWidget *list : {m_fields, m_links}) {
        // The loop stops at the first checkable entry left unchecked.
        for (int row = 0; all && row < list->count(); ++row) {
            const QListWidgetItem *item = list->item(row);
            all = !checkable(item) || item->checkState() == Qt::Checked;
        }
    }
    m_all->setChecked(all);
}

void ExportOptionsDialog::moveField(int step)
{
    const int row = m_fields->currentRow();
    const int target = row + step;
    // Nothing happens with no current entry (row -1) or a move past either end; with 10 entries,
    // row 9 cannot move down.
    if (row < 0 || target < 0 || target >= m_fields->count()) {
        return;
    }
    // Taking and inserting keeps the item with its field number and check state; making it current
    // again keeps the buttons working on it.
    QListWidgetItem *item = m_fields->takeItem(row);
    m_fields->insertItem(target, item);
    m_fields->setCurrentItem(item);
}

void ExportOptionsDialog::linkPressed(QListWidgetItem *item)
{
    m_pressedLink = item;
    // The state is recorded at the press, so linkClicked can see whether the click changed it.
    m_pressedLinkState = item->checkState();
}

// A click on the check square has toggled the entry already; one on its text toggles it here.
void ExportOptionsDialog::linkClicked(QListWidgetItem *item)
{
    // An unchanged state on the entry that was pressed means the click landed on the text.
    if (item == m_pressedLink && item->checkState() == m_pressedLinkState) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    // The pressed entry is cleared, so a later click without a press cannot match it.
    m_pressedLink = nullptr;
}

void ExportOptionsDialog::quickDataClicked(bool on)
{
    if (!on) {
        return;
    }
    m_singleCell->setChecked(false);
    // The quick datasheet's values go one list to a sheet; where the one table would name the lists
    // goes with it, or the all-in-one rule would bring it back.
    m_allInOne->setChecked(false);
    m_inColumn->setChecked(false);
    m_inRow->setChecked(false);
}

void ExportOptionsDialog::listBoxClicked()
{
    const auto chosen = listsChosen();
    // Two or more chosen lists enable the one table; with one or none it is also unchecked.
    const bool several = std::count(chosen.cbegin(), chosen.cend(), true) > 1;
    m_allInOne->setEnabled(several);
    if (!several) {
        m_allInOne->setChecked(false);
    }
    allInOneRule();
}

void ExportOptionsDialog::allInOneRule()
{
    const bool possible = m_allInOne->isEnabled();
    // Choosing where the names go implies the one table, but only while the one table is possible.
    if (possible && (m_inColumn->isChecked() || m_inRow->isChecked())) {
        m_allInOne->setChecked(true);
    }
    if (m_allInOne->isChecked()) {
        // The one table and the quick datasheet exclude each other.
        m_quickData->setChecked(false);
    }
    // The naming choices are shown only while the one table is possible.
    for (QWidget *names : std::initializer_list<QWidget *>{m_namesLabel, m_inColumn, m_inRow}) {
        names->setVisible(possible);
    }
}

} // namespace partscope
