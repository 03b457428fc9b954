/*
 * Builds a modal dialog for the focused product. The dialog edits one customer search key and,
 * alongside it, the product's membership in the nine extension filters and its four information
 * values. The constructor reads the focused record and the session's selected customer key, then
 * fills the fields from that key when there is one and otherwise from the extension inputs. It
 * also hides rows that do not apply. Typing a key, clicking a filter box or editing an information
 * field enables the confirm button through updateConfirm. confirm writes the key line first and
 * stops if that fails. It then writes only the changed filter memberships and information values,
 * collects their errors, reports the successful writes to the session and closes.
 */
#include "search_key_editor.h"

#include "extensions/quick_start.h"
#include "extensions/search_key_edit.h"
#include "shell/session.h"
#include "ui/link_opening.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace partscope {

SearchKeyEditor::SearchKeyEditor(Session &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("TAdd2AdditionalSearchKeyForm"));
    const ExtensionInputs &ext = m_session.workspace().extensions();
    const ProductList &list = m_session.list();
    const int id = list.focusedId();
    // A negative focused id means no product is focused. The record is then empty, the part number
    // stays empty and the product counts as not configurable.
    const std::optional<ProductRecord> record = id >= 0 ? std::optional(list.record(id)) : std::nullopt;
    m_partNo = record ? record->partNo : QString();
    // Only the markers F and X make a product configurable. That decides the ID1 caption and
    // value, whether the photo and symbol rows are shown, and whether every loaded information
    // column is shown.
    const bool configurable = record && (record->marker == QLatin1String("F") || record->marker == QLatin1String("X"));
    const int selected = m_session.selectedCustomerKey();
    // A selected index outside the loaded keys counts as no key. The dialog then adds a new key
    // and m_selectedKey stays empty.
    const CustomerKey *key = selected >= 0 && std::size_t(selected) < ext.customerKeys.keys.size()
                                 ? &ext.customerKeys.keys[std::size_t(selected)]
                                 : nullptr;
    m_selectedKey = key ? key->customerNumber : QString();

    auto *form = new QFormLayout;
    // A row without caption has no label to hide.
    auto showRow = [form](QWidget *field, bool shown) {
        field->setVisible(shown);
        if (QWidget *label = form->labelForField(field)) {
            label->setVisible(shown);
        }
    };
    // Each field is a line edit added as a captioned form row and named for lookup by object name.
    // It is returned so the caller can keep or hide it.
    auto addField = [&](const char *name, const QString &caption, const QString &text, bool readOnly) {
        auto *edit = new QLineEdit(text, this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(readOnly);
        form->addRow(caption, edit);
        return edit;
    };
    m_key = addField("EditCustPartNo", ext.customerKeys.description, key ? key->customerNumber : QString(), false);
    // textEdited fires only for user input, so the setText call inside this handler does not call
    // it again.
    connect(m_key, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The cursor is saved first because setText moves it to the end. Restoring it lets the
        // user keep typing in the middle of the key.
        const int cursor = m_key->cursorPosition();
        m_key->setText(text.toUpper()); // keys are typed in upper case
        m_key->setCursorPosition(cursor);
        updateConfirm();
    });
    addField("EditVarnokPartNo", QStringLiteral("Varnok ") + m_session.text(TextId::PartNo), m_partNo, true);
    const SearchFields &fields = m_session.fields();
    // For a configurable product, ID1 comes from the search fields. Otherwise the row shows the
    // record's type code, or stays empty when there is no record.
    m_id1 = addField("EditCustID1", configurable ? QStringLiteral("Varnok ID1") : m_session.text(TextId::Type),
                     configurable ? fields.editId1 : (record ? record->typeCode : QString()), true);
    m_id2 = addField("EditCustID2", QStringLiteral("ID2"), fields.editId2, true);
    showRow(m_id2, fields.editId2Visible);
    for (int i = 0; i < 4; ++i) {
        const InformationColumnInput &column = ext.informationColumns[std::size_t(i)];
        // An existing key supplies the information values. A new key starts from the values stored
        // for the part number, where columns are counted from 1, so index 0 asks for column 1.
        const QString value = key ? key->info[std::size_t(i)] : ext.informationValue(m_partNo, i + 1);
        // Remembered so confirm writes a column only when its text differs from what the dialog
        // showed.
        m_informationBefore[std::size_t(i)] = value;
        QLineEdit *edit =
            addField(QStringLiteral("EditAddInfo%1").arg(i + 1).toLatin1().constData(), column.title, value, false);
        // Shown only for a loaded column. Any loaded column is shown for a configurable product;
        // otherwise only columns that allow editing are shown.
        showRow(edit, column.loaded && (configurable || column.allowEdit));
        m_information[std::size_t(i)] = edit;
        connect(edit, &QLineEdit::textEdited, this, [this] {
            m_informationEdited = true;
            updateConfirm();
        });
    }
    m_photo = addField("EditPathToPhoto", QStringLiteral("Photo (PNG, JPG)"), key ? key->picture : QString(), false);
    m_symbol = addField("EditPathToSymbol", QStringLiteral("Symbol (PNG, JPG)"), key ? key->symbol : QString(), false);
    showRow(m_photo, configurable);
    showRow(m_symbol, configurable);
    m_documentLink =
        addField("EditCustDocURL", m_session.text(TextId::Documentation), key ? key->documentLink : QString(), false);
    auto *test = new QPushButton(QStringLiteral("Test"), this);
    test->setObjectName(QStringLiteral("ButtonTestURL"));
    // The Test button follows the link field and is enabled exactly while the field has text.
    test->setEnabled(!m_documentLink->text().isEmpty());
    connect(m_documentLink, &QLineEdit::textChanged, test,
            [test](const QString &t) { test->setEnabled(!t.isEmpty()); });
    connect(test, &QPushButton::clicked, this, [this] {
        openLink(this, m_documentLink->text(), 0); // says itself what it does not open
    });
    form->addRow(QString(), test);
    for (int k = 0; k < 9; ++k) {
        const ProductFilterInput &f = ext.filters[std::size_t(k)];
        auto *box = new QCheckBox(f.caption, this);
        box->setObjectName(QStringLiteral("Filter%1").arg(k + 1));
        box->setToolTip(f.hint);
        // Whether the part number is already in filter k. confirm compares the box against this
        // value, so only changed memberships are written.
        m_membersBefore[std::size_t(k)] = f.partNumbers.contains(m_partNo);
        box->setChecked(m_membersBefore[std::size_t(k)]);
        // confirm also skips hidden boxes, so a filter the user cannot see is never changed.
        box->setVisible(f.buttonVisible && f.allowEdit);
        connect(box, &QCheckBox::clicked, this, [this] {
            m_filterClicked = true;
            updateConfirm();
        });
        form->addRow(QString(), box);
        m_filters[std::size_t(k)] = box;
    }
    auto *note = new QLabel(QStringLiteral("A new or changed key takes effect at the next start."), this);
    note->setObjectName(QStringLiteral("LabelPleaseNote"));
    auto *buttons = new QDialogButtonBox(this);
    // The button reads OK for an existing key and Add for a new one, and the same text starts the
    // window title.
    m_confirm = buttons->addButton(key ? QStringLiteral("OK") : QStringLiteral("Add"), QDialogButtonBox::AcceptRole);
    m_confirm->setObjectName(QStringLiteral("ButtonAdd"));
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtonCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &SearchKeyEditor::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addWidget(note);
    outer->addWidget(buttons);
    setWindowTitle(m_confirm->text() + QLatin1Char(' ') + ext.customerKeys.description);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);
    // Starts disabled, so the dialog cannot be confirmed until one of the edit handlers calls
    // updateConfirm.
    m_confirm->setEnabled(false);
    m_key->setFocus();
}

void SearchKeyEditor::updateConfirm()
{
    // Enabled when the key is not blank, a filter box was clicked or an information field was
    // edited. Both flags stay set once raised, even if the user undoes the change; confirm then
    // skips unchanged values anyway.
    m_confirm->setEnabled(!m_key->text().trimmed().isEmpty() || m_filterClicked || m_informationEdited);
}

void SearchKeyEditor::confirm()
{
    const ExtensionInputs &ext = m_session.workspace().extensions();
    QStringList failures;
    // The key line, when there is a key and a key file was read (the editor never creates one).
    const QString keyFile = ext.customerKeys.fileName.isEmpty() ? QString() : ext.folder + ext.customerKeys.fileName;
    // A blank key skips only the key line; filter memberships and information values are still
    // written.
    if (!m_key->text().trimmed().isEmpty() && !keyFile.isEmpty() && QFileInfo::exists(keyFile)) {
        SearchKeyRecord r;
        r.key = m_key->text().trimmed();
        r.partNo = m_partNo;
        r.id1 = m_id1->text();
        // A hidden ID2 row is saved as empty text.
        r.id2 = m_id2->isHidden() ? QString() : m_id2->text();
        r.documentLink = m_documentLink->text();
        r.photo = m_photo->text();
        r.symbol = m_symbol->text();
        for (std::size_t i = 0; i < 4; ++i) {
            r.information[i] = m_information[i]->text();
        }
        // m_selectedKey, empty for a new key, is passed along with the record.
        if (const QString error = saveSearchKey(keyFile, r, m_selectedKey); !error.isEmpty()) {
            QMessageBox::warning(this, windowTitle(), error);
            return; // nothing else changes: the user can correct the key and try again
        }
    }
    // An entry stays empty unless that filter's membership was actually written, so the session
    // receives only successful changes.
    std::array<std::optional<bool>, 9> filters;
    for (std::size_t k = 0; k < m_filters.size(); ++k) {
        const ProductFilterInput &f = ext.filters[k];
        const bool checked = m_filters[k]->isChecked();
        // Skipped: hidden boxes, filters without a file, and boxes whose state still equals the
        // membership shown at opening.
        if (m_filters[k]->isHidden() || f.fileName.isEmpty() || checked == m_membersBefore[k]) {
            continue;
        }
        if (const QString error = setFilterMembership(ext.folder + f.fileName, m_partNo, checked); error.isEmpty()) {
            filters[k] = checked;
        } else {
            failures << error;
        }
    }
    std::array<std::optional<QString>, 4> information;
    const InstallationSettings &installation = m_session.workspace().installation();
    // The cipher is built once and used for every information file below. It comes from the user
    // name (USERNAME, falling back to USER), the user domain and staff mode.
    const CipherContext cipher =
        installation.extensionCipher(qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER")),
                                     qEnvironmentVariable("USERDOMAIN"), m_session.workspace().staffMode());
    for (std::size_t i = 0; i < 4; ++i) {
        const InformationColumnInput &column = ext.informationColumns[i];
        const QString text = m_information[i]->text();
        // Written only for loaded, editable columns that have a file and whose text changed. Being
        // configurable does not make a column writable: a column shown for a configurable product
        // but not allowing edits is never saved.
        if (!column.loaded || !column.allowEdit || column.fileName.isEmpty() || text == m_informationBefore[i]) {
            continue;
        }
        if (const QString error = setInformationValue(ext.folder + column.fileName, m_partNo, text, cipher);
            error.isEmpty()) {
            information[i] = text;
        } else {
            failures << error;
        }
    }
    // Called even when nothing changed or some writes failed, with only the successful entries
    // filled in.
    m_session.extensionValuesSaved(m_partNo, filters, information);
    if (!failures.isEmpty()) {
        // Failed writes are reported together, one per line. The dialog still closes and the
        // successful writes are kept.
        QMessageBox::warning(this, windowTitle(), failures.join(QLatin1Char('\n')));
    }
    accept();
}

} // namespace partscope
