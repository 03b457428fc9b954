#pragma once

#include "partslists/parts_list.h"
#include "shell/export_choices.h"
#include "shell/export_settings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace partscope {

class Session;

// What an export of parts lists takes: the stored options (fields in the user's order, links and the
// languages they are added in, pictures, QR codes, table layout) and the choices of this export only
// (which lists, all of them in one table with their names in a column or a row, selected items only).
// The spreadsheet export and the table copy prepare it for their use; the button pressed tells how
// the export goes on.
class ExportOptionsDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExportOptionsDialog)

public:
    enum class Purpose
    {
        Spreadsheet,
        TableCopy
    };

    enum class Choice
    {
        Cancelled,
        Ok,
        Word,
        Outlook
    };

    explicit ExportOptionsDialog(const Session &session, QWidget *parent = nullptr);

    // The names of the three pictures, marked on the boxes to tell the photos apart. Without, the
    // picture commands' names.
    void setPictureCaptions(const PictureCaptions &captions);
    void setOkCaption(const QString &caption);
    // selectedItems and selectionHint caption the table copy's "selected items only" box.
    void prepare(Purpose purpose, int selectedItems = 0, const QString &selectionHint = {});

    Choice choice() const { return m_choice; }
    // The stored part: fields in the order and with the checks shown.
    ExportOptions options() const;
    // Kept for the next export (the session saves them at close).
    void store(Session &session) const;
    std::array<bool, kPartsLists> listsChosen() const;
    // All chosen lists in one table; only while more than one list is chosen.
    bool allInOne() const;
    // Where the one table names each item's list; never without allInOne().
    bool nameInColumn() const;
    bool nameInRow() const;
    bool selectedItemsOnly() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QCheckBox *addBox(const QString &name, const QString &caption, bool checked);
    void fillFields(const ExportOptions &stored, const std::array<QString, kExportFieldCount> &captions);
    void fillLinks(const ExportOptions &stored);
    QWidget *buildLinkLanguages(const ExportOptions &stored);
    QGroupBox *buildListGroup();
    QWidget *buildButtons();

    void checkEverything(bool on);
    void refreshAllBox();
    void moveField(int step);
    void linkPressed(QListWidgetItem *item);
    void linkClicked(QListWidgetItem *item);
    void quickDataClicked(bool on);
    void listBoxClicked();
    void allInOneRule();
    void applyPictureCaptions();

    const Session &m_session;
    PictureCaptions m_pictures;
    Choice m_choice = Choice::Cancelled;

    QCheckBox *m_all = nullptr;
    QCheckBox *m_photo = nullptr;
    QCheckBox *m_drawing = nullptr;
    QCheckBox *m_symbol = nullptr;
    QCheckBox *m_asLinks = nullptr;
    QLabel *m_asLinksLabel = nullptr;
    QCheckBox *m_qrType = nullptr;
    QCheckBox *m_qrPartNo = nullptr;
    QCheckBox *m_qrLinks = nullptr;
    QCheckBox *m_multiLine = nullptr;
    QListWidget *m_fields = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QCheckBox *m_quickData = nullptr;
    QCheckBox *m_singleCell = nullptr;
    QCheckBox *m_allLinks = nullptr;
    QListWidget *m_links = nullptr;
    // The link entry a press on its text began with and its state then.
    QListWidgetItem *m_pressedLink = nullptr;
    Qt::CheckState m_pressedLinkState = Qt::Unchecked;
    std::array<QCheckBox *, 4> m_addLanguage{};
    std::array<QComboBox *, 4> m_language{};
    QCheckBox *m_typeLink = nullptr;
    QCheckBox *m_tableHeader = nullptr;
    QCheckBox *m_lineNumbers = nullptr;
    QCheckBox *m_colourCodes = nullptr;
    std::array<QLabel *, 3> m_colourSquares{};
    QCheckBox *m_selectedOnly = nullptr;
    QCheckBox *m_basketLink = nullptr;
    QGroupBox *m_listGroup = nullptr;
    QCheckBox *m_selectAll = nullptr;
    std::array<QCheckBox *, kPartsLists> m_lists{};
    QCheckBox *m_allInOne = nullptr;
    QLabel *m_namesLabel = nullptr;
    QCheckBox *m_inColumn = nullptr;
    QCheckBox *m_inRow = nullptr;
    QPushButton *m_word = nullptr;
    QPushButton *m_outlook = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace partscope
