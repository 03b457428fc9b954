#include "search_history.h"

#include "search/product_search.h"
#include "search/search_fields.h"

#include <QTime>

#include <algorithm>

namespace partscope {

namespace {

const QString kCodeSeparator = QStringLiteral("\u23F9");

} // namespace

void SearchHistory::record(const QString &partNo, const QString &typeCode, const QString &time, const QString &id2,
                           const QString &id1)
{
    THistoryItem item;
    item.partNo = partNo;
    item.id1 = id1;
    item.id2 = id2;
    if (id1.isEmpty()) {
        item.displayText = typeCode;
    } else if (id2.isEmpty()) {
        item.displayText = id1;
    } else {
        item.displayText = id1 + kCodeSeparator + id2;
    }
    item.menuText = item.displayText;
    item.timeText = time.isEmpty() ? QTime::currentTime().toString(QStringLiteral("hh:mm")) : time;
    m_items.append(item);
}

QStringList SearchHistory::menuCaptions() const
{
    QStringList captions;
    captions.reserve(m_items.size());
    for (auto it = m_items.crbegin(); it != m_items.crend(); ++it) {
        captions.append(QLatin1Char('[') + it->timeText + QStringLiteral("]   ") + it->partNo + QLatin1Char('\t') +
                        it->menuText);
    }
    return captions;
}

SearchHistory::TimerAfterTick SearchHistory::tick(const QString &partNo, const QString &typeCode,
                                                  const SearchFields &fields, const QString &time)
{
    // An entry added while the menu is on screen would not match the items the user sees.
    if (m_menuOpen) {
        return TimerAfterTick::Restart;
    }
    if (partNo.isEmpty() || (partNo == m_lastPartNo && fields.editId1 == m_lastEditId1)) {
        return TimerAfterTick::KeepRunning;
    }
    m_lastPartNo = partNo;
    m_lastEditId1 = fields.editId1;
    // A product found by its part number is remembered by its type code, which says more in the
    // menu; any other search text is remembered as typed, so choosing it searches the same way.
    const QString id1 = fields.editId1 != partNo ? fields.editId1 : typeCode;
    record(partNo, typeCode, time, ProductSearch::GetEditID2IfVisible(fields, QString()), id1);
    return TimerAfterTick::Stop;
}

void SearchHistory::forgetLastRecorded()
{
    m_lastPartNo.clear();
    m_lastEditId1.clear();
}

void SearchHistory::restore(const QList<HistoryEntry> &entries)
{
    for (const HistoryEntry &e : entries) {
        if (!e.isEmptySlot()) {
            // The stored display text stands in for the type code: it shows only without an id1.
            record(e.partNo, e.displayText, e.timestamp, e.id2, e.id1);
        }
    }
}

QList<HistoryEntry> SearchHistory::entriesToSave(int maxItems) const
{
    const qsizetype start = std::max<qsizetype>(0, m_items.size() - std::max(maxItems, 0));
    QList<HistoryEntry> entries;
    for (qsizetype k = start; k < m_items.size(); ++k) {
        const THistoryItem &item = m_items.at(k);
        entries.append({item.partNo, item.displayText, item.id1, item.id2, item.timeText});
    }
    return entries;
}

} // namespace partscope
