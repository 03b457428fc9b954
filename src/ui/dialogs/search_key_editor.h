#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace partscope {

class Session;

// TAdd2AdditionalSearchKeyForm: adds a customer key for the shown product, or changes the chosen
// one, and sets the product's editable filters and information values in their files.
class SearchKeyEditor final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchKeyEditor)

public:
    explicit SearchKeyEditor(Session &session, QWidget *parent = nullptr);

private:
    void confirm();
    void updateConfirm();

    Session &m_session;
    QString m_partNo;
    QString m_selectedKey; // empty: a new key
    QLineEdit *m_key = nullptr;
    QLineEdit *m_id1 = nullptr;
    QLineEdit *m_id2 = nullptr;
    QLineEdit *m_photo = nullptr;
    QLineEdit *m_symbol = nullptr;
    QLineEdit *m_documentLink = nullptr;
    std::array<QLineEdit *, 4> m_information{};
    std::array<QString, 4> m_informationBefore;
    std::array<QCheckBox *, 9> m_filters{};
    std::array<bool, 9> m_membersBefore{};
    bool m_filterClicked = false;
    bool m_informationEdited = false;
    QPushButton *m_confirm = nullptr;
};

} // namespace partscope
