#pragma once

#include <QDialog>

#include <array>

class QCheckBox;

namespace partscope {

class Session;

// What copying several selected products includes: one switch per column in the order of the
// settings MulitSelect1 … 25, line numbers, the quick-delivery mark and colour codes. "OK" copies
// the table, "Word" and "Outlook" hand it on as a document or a mail draft.
class CopyTableDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CopyTableDialog)

public:
    enum class Choice
    {
        Cancel,
        Copy,
        Word,
        Outlook
    };

    // rowCount: the selected products; above the limit pictures and the quick datasheet are off.
    CopyTableDialog(const Session &session, int rowCount, QWidget *parent = nullptr);

    Choice choice() const { return m_choice; }
    std::array<bool, 25> columns() const;
    bool lineNumbers() const;
    bool star() const;
    bool colourCodes() const;

private:
    Choice m_choice = Choice::Cancel;
    std::array<QCheckBox *, 25> m_columns{};
    QCheckBox *m_lineNumbers = nullptr;
    QCheckBox *m_star = nullptr;
    QCheckBox *m_colourCodes = nullptr;
};

} // namespace partscope
