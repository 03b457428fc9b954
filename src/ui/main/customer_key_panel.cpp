/*
 * Builds the customer-key row once, from the workspace's key input: a label, the combo box, an add
 * button and a documentation button. The box's first item is the description and the keys follow
 * in order, so box index i stands for key i - 1 in both directions. Activation passes index - 1 to
 * the session, and showDetail selects selectedKey + 1. showDetail sets the selection with the
 * box's signals blocked and enables adding only while a product is shown.
 */
#include "customer_key_panel.h"

#include "extensions/quick_start.h"
#include "shell/session.h"
#include "ui/dialogs/search_key_editor.h"
#include "ui/link_opening.h"
#include "ui/widget_colours.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace partscope {

namespace {

// "key | ID1 | ID2", "key | ID1" or the key.
QString entryText(const CustomerKey &k)
{
    // The three-part form is chosen whenever secondCode is set, whatever typeCode holds.
    if (!k.secondCode.isEmpty()) {
        return k.customerNumber + QStringLiteral(" | ") + k.typeCode + QStringLiteral(" | ") + k.secondCode;
    }
    return k.typeCode.isEmpty() ? k.customerNumber : k.customerNumber + QStringLiteral(" | ") + k.typeCode;
}

} // namespace

CustomerKeyPanel::CustomerKeyPanel(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("PanelCustomerKey"));
    const CustomerKeysInput &keys = m_session.workspace().extensions().customerKeys;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_box = new QComboBox(this);
    m_box->setObjectName(QStringLiteral("CustNoCB"));
    // Item 0 is the description and not a key, so the keys start at index 1.
    m_box->addItem(keys.description);
    for (const CustomerKey &k : keys.keys) {
        m_box->addItem(entryText(k));
    }
    // Wide enough for at least 24 characters, whatever the entries hold.
    m_box->setMinimumContentsLength(24);
    setBackground(m_box, static_cast<int>(keys.backColour));
    connect(m_box, &QComboBox::activated, this, [this](int index) {
        // Activating index 0, the description entry, chooses nothing.
        if (index > 0) {
            m_session.chooseCustomerKey(index - 1);
        }
    });
    m_addButton = new QToolButton(this);
    m_addButton->setObjectName(QStringLiteral("BtnAddToAddSearchKey"));
    m_addButton->setText(QStringLiteral("+"));
    m_addButton->setToolTip(keys.description);
    connect(m_addButton, &QToolButton::clicked, this, &CustomerKeyPanel::openEditor);
    m_documentation = new QToolButton(this);
    m_documentation->setObjectName(QStringLiteral("BtnSearchKeyDocumentation"));
    m_documentation->setText(keys.documentation);
    // With no documentation caption the button stays hidden.
    m_documentation->setVisible(!keys.documentation.isEmpty());
    connect(m_documentation, &QToolButton::clicked, this, &CustomerKeyPanel::openDocumentation);
    auto *label = new QLabel(keys.description, this);
    label->setBuddy(m_box);
    row->addWidget(label);
    row->addWidget(m_box);
    row->addWidget(m_addButton);
    row->addWidget(m_documentation);
    row->addStretch(1);
    // The keys are read once, so the box's entries stay fixed after construction. Only the panel's
    // visibility follows panelShown.
    setVisible(keys.panelShown);
}

void CustomerKeyPanel::showDetail(const DetailView &view)
{
    const QSignalBlocker blocker(m_box);
    // A selectedKey of -1 gives index 0, the description entry.
    m_box->setCurrentIndex(view.customerBox.selectedKey + 1);
    // Adding a search key needs a shown product.
    m_addButton->setEnabled(view.hasProduct);
}

void CustomerKeyPanel::openEditor()
{
    // A modal editor on the stack, parented to the top-level window. exec blocks until it is
    // closed.
    SearchKeyEditor editor(m_session, window());
    editor.exec();
}

void CustomerKeyPanel::openDocumentation()
{
    const int key = m_session.selectedCustomerKey();
    const std::vector<CustomerKey> &keys = m_session.workspace().extensions().customerKeys.keys;
    // A negative or out-of-range selected key opens nothing.
    if (key >= 0 && static_cast<std::size_t>(key) < keys.size()) {
        openLink(this, keys[std::size_t(key)].documentLink, m_session.mainWindowSettings().browser);
    }
}

} // namespace partscope
