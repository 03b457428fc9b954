#include "history_settings.h"

#include "settings_store.h"

#include <algorithm>

namespace partscope {

namespace {

const QString kEmptySlot = QStringLiteral("X");

} // namespace

HistorySettings loadHistorySettings(const SettingsStore &store, const SettingsContext &context)
{
    HistorySettings s;
    // A value beyond what the settings dialog offers would make every start read that many slots.
    s.maxHistoryItems = std::clamp(store.readInteger(Setting::MaxHistoryItems, context), 0, kMaxHistoryItems);
    for (int n = 0; n < s.maxHistoryItems; ++n) {
        const QString partNo = store.readString(Setting::HistPartNo, context, n);
        if (partNo == kEmptySlot) {
            continue;
        }
        HistoryEntry e;
        e.partNo = partNo;
        e.displayText = store.readString(Setting::HistType, context, n);
        e.id1 = store.readString(Setting::HistID1, context, n);
        e.id2 = store.readString(Setting::HistID2, context, n);
        e.timestamp = store.readString(Setting::HistTimestamp, context, n);
        s.entries.append(e);
    }
    return s;
}

bool saveHistorySettings(SettingsStore &store, const HistorySettings &s)
{
    bool ok = store.writeInteger(Setting::MaxHistoryItems, s.maxHistoryItems);
    const int maxItems = std::clamp(s.maxHistoryItems, 0, kMaxHistoryItems);
    const qsizetype start = std::max<qsizetype>(0, s.entries.size() - maxItems);
    int n = 0;
    for (qsizetype k = start; k < s.entries.size(); ++k, ++n) {
        const HistoryEntry &e = s.entries.at(k);
        if (e.isEmptySlot()) {
            ok &= store.writeString(Setting::HistPartNo, kEmptySlot, n);
            continue;
        }
        ok &= store.writeString(Setting::HistPartNo, e.partNo, n);
        ok &= store.writeString(Setting::HistType, e.displayText, n);
        ok &= store.writeString(Setting::HistID1, e.id1, n);
        ok &= store.writeString(Setting::HistID2, e.id2, n);
        ok &= store.writeString(Setting::HistTimestamp, e.timestamp, n);
    }
    // Slots beyond the written ones would come back when the number of entries grows again, and a
    // deleted history would return at the next start: mark them empty. A slot is read without the
    // table's default "X", so that a value that is not text is marked too.
    for (; n < kMaxHistoryItems; ++n) {
        const QString name = settingKey(Setting::HistPartNo).name(n);
        if (store.contains(name) && store.readString(name) != kEmptySlot) {
            ok &= store.writeString(Setting::HistPartNo, kEmptySlot, n);
        }
    }
    return ok;
}

} // namespace partscope
