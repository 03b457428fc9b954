#pragma once

#include <QDialog>

class QLabel;
class QTreeWidget;

namespace partscope {

class Session;

// The products the shown product is an accessory of: a headline with the product, the count, and
// a list of part number, type and designation. Choosing a row, or the headline, shows that
// product in the main window.
class AccessoryOfWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccessoryOfWindow)

public:
    explicit AccessoryOfWindow(Session &session, QWidget *parent = nullptr);

    // Fills the window for the shown product; false (and a message) when it is nobody's accessory.
    bool showFor();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showHeadline(bool hovered);

    Session &m_session;
    QLabel *m_headline = nullptr;
    QLabel *m_rest = nullptr;
    QTreeWidget *m_list = nullptr;
    QString m_typeCode;
    QString m_headlineText;
};

} // namespace partscope
