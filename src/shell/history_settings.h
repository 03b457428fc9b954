#pragma once

#include "settings_keys.h"

#include <QList>
#include <QString>

namespace partscope {

class SettingsStore;

struct HistoryEntry
{
    QString partNo; // "X" marks an empty slot
    QString displayText;
    QString id1;
    QString id2;
    QString timestamp;

    bool isEmptySlot() const { return partNo.isEmpty() || partNo == QStringLiteral("X"); }
    friend bool operator==(const HistoryEntry &, const HistoryEntry &) = default;
};

// The products looked up lately, oldest first.
struct HistorySettings
{
    int maxHistoryItems{}; // 0 … kMaxHistoryItems after loading
    QList<HistoryEntry> entries;

    friend bool operator==(const HistorySettings &, const HistorySettings &) = default;
};

// Reads the first maxHistoryItems slots, skipping empty ones.
HistorySettings loadHistorySettings(const SettingsStore &store, const SettingsContext &context);
// Writes the newest maxHistoryItems entries into the first slots and marks stale slots empty;
// without syncing; false when a value did not reach the store.
bool saveHistorySettings(SettingsStore &store, const HistorySettings &settings);

} // namespace partscope
