#pragma once

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace partscope {

class Session;

// The online runs of the parts-list window: the delivery-date run (ButtonDeliveryDatePartsList)
// and the configuration check of its configurable items (ButtonICCheck), with the progress panel
// that shows where a run stands and cancels it. Hidden without the online services.
class PartsListRuns final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartsListRuns)

public:
    explicit PartsListRuns(Session &session, QWidget *parent = nullptr);

    void applyTexts();
    std::vector<QToolButton *> buttons() const { return {m_deliveryDates, m_check}; }

private:
    void showProgress(const QString &header, const QString &counter, bool running);

    Session &m_session;
    QToolButton *m_deliveryDates = nullptr;
    QToolButton *m_check = nullptr;
    QWidget *m_progress = nullptr;
    QLabel *m_header = nullptr;
    QLabel *m_counter = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace partscope
