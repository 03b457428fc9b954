#pragma once

#include "history_settings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace partscope {

struct SearchFields;

// One product that stayed on screen long enough to be remembered.
struct THistoryItem
{
    QString timeText; // "hh:mm" of the local clock, or the stored time of a restored entry
    QString partNo;
    QString displayText; // id1 [+ "⏹" + id2]; the type code when id1 is empty
    QString menuText;    // the copy the menu caption is built from
    QString id1;         // searched for again when the entry is chosen
    QString id2;

    friend bool operator==(const THistoryItem &, const THistoryItem &) = default;
};

// The products shown lately, oldest first, and the rules of the history timer. The timer itself
// belongs to whoever owns this: tick() says what it must do next, so the rules run without a clock.
class SearchHistory final
{
public:
    // What the timer does after a tick.
    enum class TimerAfterTick
    {
        Restart,     // the menu may be on screen: wait another full interval
        KeepRunning, // nothing new to record yet
        Stop         // recorded: nothing more until another product is shown
    };

    const QList<THistoryItem> &items() const { return m_items; }

    // Appends an entry; an empty time means now.
    void record(const QString &partNo, const QString &typeCode, const QString &time, const QString &id2,
                const QString &id1);
    // One caption per entry, newest first: "[" + time + "]   " + part number + tab + menu text.
    // The tab puts the codes into the menu's shortcut column.
    QStringList menuCaptions() const;
    // The list index of the entry at a menu position.
    qsizetype indexOfMenuPosition(qsizetype position) const { return m_items.size() - 1 - position; }

    // The timer fired with the shown product's part number and type code and the search fields.
    TimerAfterTick tick(const QString &partNo, const QString &typeCode, const SearchFields &fields,
                        const QString &time = {});
    // The first activation starts afresh: the product it shows is recorded like any other.
    void forgetLastRecorded();

    // The menu is on screen from show to hide; an entry chosen or a browse hit clears it too.
    void setMenuOpen(bool open) { m_menuOpen = open; }
    bool menuOpen() const { return m_menuOpen; }

    void deleteAll() { m_items.clear(); }

    // The stored entries, in their stored order, ahead of anything recorded since.
    void restore(const QList<HistoryEntry> &entries);
    // The newest maxItems entries, oldest first, as the settings store keeps them.
    QList<HistoryEntry> entriesToSave(int maxItems) const;

private:
    QList<THistoryItem> m_items;
    QString m_lastPartNo;
    QString m_lastEditId1;
    bool m_menuOpen = false;
};

} // namespace partscope
