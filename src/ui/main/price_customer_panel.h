#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace partscope {

class Session;

// The staff's price customer beside the search fields: the country field (EditCountry) and the
// customer box (CBCustNo) whose entry the delivery-date button asks the price for. Hidden for
// everybody else.
class PriceCustomerPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PriceCustomerPanel)

public:
    explicit PriceCustomerPanel(Session &session, QWidget *parent = nullptr);

    // The fields as the session decided them at the first activation.
    void showFields();

private:
    Session &m_session;
    QLineEdit *m_country = nullptr;
    QComboBox *m_customers = nullptr;
};

} // namespace partscope
