#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace partscope {

class Session;
struct DetailView;

// The customer-key panel of a key file: the box CustNoCB lists the customer's own numbers (choosing
// one finds its product), the add button opens the search-key editor for the shown product, and
// the documentation button opens the chosen key's link.
class CustomerKeyPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerKeyPanel)

public:
    explicit CustomerKeyPanel(Session &session, QWidget *parent = nullptr);

    void showDetail(const DetailView &view);

private:
    void openEditor();
    void openDocumentation();

    Session &m_session;
    QComboBox *m_box = nullptr;
    QToolButton *m_addButton = nullptr;
    QToolButton *m_documentation = nullptr;
};

} // namespace partscope
