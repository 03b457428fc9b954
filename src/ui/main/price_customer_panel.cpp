/*
 * Shows the staff's price-customer fields: a two-letter country edit and an editable customer box
 * whose edits go straight to the session, while showFields copies the session's values and
 * visibility back into the widgets.
 */
#include "price_customer_panel.h"

#include "shell/session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace partscope {

PriceCustomerPanel::PriceCustomerPanel(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_country = new QLineEdit(this);
    m_country->setObjectName(QStringLiteral("EditCountry"));
    m_country->setMaxLength(2);
    // The width fits two wide letters plus 16 pixels for frame and margins.
    m_country->setFixedWidth(m_country->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16);
    m_customers = new QComboBox(this);
    m_customers->setObjectName(QStringLiteral("CBCustNo"));
    m_customers->setEditable(true);
    // NoInsert keeps typed text out of the entry list; the session still receives it through
    // currentTextChanged.
    m_customers->setInsertPolicy(QComboBox::NoInsert);
    m_customers->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addWidget(m_country);
    layout->addWidget(m_customers);
    connect(m_country, &QLineEdit::textEdited, &m_session, &Session::setCountryField);
    connect(m_customers, &QComboBox::currentTextChanged, &m_session, &Session::setCustomerText);
    showFields();
}

void PriceCustomerPanel::showFields()
{
    const StaffCustomerFields &fields = m_session.staffCustomer();
    m_country->setVisible(fields.countryShown);
    m_country->setText(fields.country);
    m_customers->setVisible(fields.customerBoxShown);
    if (fields.customerBoxShown) {
        // Blocking the box's signals stops clear and refill from sending intermediate texts to
        // setCustomerText.
        const QSignalBlocker quiet(m_customers);
        m_customers->clear();
        m_customers->addItems(m_session.customerEntries());
        m_customers->setCurrentText(m_session.customerText());
    }
    // The panel hides itself when neither field applies.
    setVisible(fields.countryShown || fields.customerBoxShown);
}

} // namespace partscope
