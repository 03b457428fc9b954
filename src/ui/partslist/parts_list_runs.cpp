/*
 * Builds a row with two tool buttons and a progress panel that starts hidden. Clicks go straight
 * to session slots, and the session reports back through partsListRunProgress. showProgress then
 * shows the panel, disables both buttons and sets a busy cursor while a run lasts. Texts come from
 * the session and are set again on detailChanged. The whole widget is hidden when the installation
 * has online features off.
 */
#include "parts_list_runs.h"

#include "shell/session.h"
#include "ui/icons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace partscope {

PartsListRuns::PartsListRuns(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_deliveryDates = new QToolButton(this);
    m_deliveryDates->setObjectName(QStringLiteral("ButtonDeliveryDatePartsList"));
    m_deliveryDates->setAutoRaise(true);
    m_deliveryDates->setIcon(toolIcon("delivery"));
    m_check = new QToolButton(this);
    m_check->setObjectName(QStringLiteral("ButtonICCheck"));
    m_check->setAutoRaise(true);
    m_check->setIcon(toolIcon("check"));
    // The panel holds the run's header, its counter and the cancel button; only showProgress makes
    // it visible.
    m_progress = new QWidget(this);
    m_progress->setObjectName(QStringLiteral("PanelProgress"));
    auto *progress = new QHBoxLayout(m_progress);
    progress->setContentsMargins(6, 0, 0, 0);
    m_header = new QLabel(m_progress);
    m_counter = new QLabel(m_progress);
    m_counter->setObjectName(QStringLiteral("LabelProgress"));
    m_cancel = new QPushButton(m_progress);
    m_cancel->setObjectName(QStringLiteral("ButtonCancelRun"));
    progress->addWidget(m_header);
    progress->addWidget(m_counter);
    progress->addWidget(m_cancel);
    m_progress->hide();
    layout->addWidget(m_deliveryDates);
    layout->addWidget(m_check);
    layout->addWidget(m_progress);

    connect(m_deliveryDates, &QToolButton::clicked, &m_session, &Session::runPartsListDeliveryDates);
    connect(m_check, &QToolButton::clicked, &m_session, &Session::runPartsListConfigurationCheck);
    connect(m_cancel, &QPushButton::clicked, &m_session, &Session::cancelPartsListRun);
    connect(&m_session, &Session::partsListRunProgress, this, &PartsListRuns::showProgress);
    // The run's hint follows the main window's delivery-date button.
    connect(&m_session, &Session::detailChanged, this, &PartsListRuns::applyTexts);
    // Visibility is decided once, here; a later change of the installation's setting does not show
    // or hide the row.
    setVisible(m_session.workspace().installation().onlineFeaturesEnabled());
    applyTexts();
}

void PartsListRuns::applyTexts()
{
    // The hint is what the main window's delivery-date button says, its caption before an answer.
    const DetailView &detail = m_session.detail();
    const QString caption =
        detail.deliveryDateText.isEmpty() ? m_session.text(TextId::ShippingDate) : detail.deliveryDateText;
    m_deliveryDates->setText(m_session.text(TextId::ShippingDate));
    m_deliveryDates->setToolTip(caption);
    // The IC Check caption and hint are fixed English strings, not taken from the session's text
    // table.
    m_check->setText(QStringLiteral("IC Check"));
    m_check->setToolTip(QStringLiteral("Deep rules check of IC products"));
    m_cancel->setText(m_session.text(TextId::CancelButton));
}

void PartsListRuns::showProgress(const QString &header, const QString &counter, bool running)
{
    // The old state is taken before setVisible changes it, so a switch between running and stopped
    // can be told apart from a repeated report.
    const bool wasRunning = m_progress->isVisible();
    m_progress->setVisible(running);
    m_deliveryDates->setEnabled(!running);
    m_check->setEnabled(!running);
    m_header->setText(header);
    m_counter->setText(counter);
    // QApplication keeps override cursors on a stack, so pushing only on a stopped-to-running
    // switch and popping only on the reverse keeps them paired. For example, three reports with
    // running true push once, and the final false pops once.
    if (running && !wasRunning) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else if (!running && wasRunning) {
        QApplication::restoreOverrideCursor();
    }
}

} // namespace partscope
