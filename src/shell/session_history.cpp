/*
 * Drives the search-history timer: it is created on first use and fires at a fixed interval. Each
 * firing lets the history's tick decide whether the timer restarts, keeps running or stops, and
 * stopping announces the changed history.
 */
#include "session.h"

namespace partscope {

void Session::restartHistoryTimer()
{
    if (!m_historyTimer) {
        m_historyTimer = new QTimer(this);
        m_historyTimer->setInterval(kHistoryDelayMs);
        connect(m_historyTimer, &QTimer::timeout, this, &Session::historyTimerFired);
    }
    // QTimer::start restarts a running timer, so each call pushes the next tick a full interval
    // away.
    m_historyTimer->start();
}

bool Session::historyTimerActive() const
{
    return m_historyTimer && m_historyTimer->isActive();
}

void Session::historyTimerFired()
{
    switch (m_history.tick(m_detail.partNoLabel, m_detail.typeCodeLabel, m_workspace.fields())) {
    case SearchHistory::TimerAfterTick::Restart:
        restartHistoryTimer();
        break;
    case SearchHistory::TimerAfterTick::KeepRunning:
        break;
    case SearchHistory::TimerAfterTick::Stop:
        if (m_historyTimer) {
            m_historyTimer->stop();
        }
        Q_EMIT historyChanged();
        break;
    }
}

void Session::deleteHistory()
{
    // The stored entries stay until the settings are saved at close.
    m_history.deleteAll();
    // The timer restarts so the next tick runs against the emptied history.
    restartHistoryTimer();
    Q_EMIT historyChanged();
}

} // namespace partscope
