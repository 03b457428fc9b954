#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>
#include <optional>

namespace partscope {

// The key of a text in the picture cache: hash = hash × 33 + (code unit AND 255) from 5381,
// modulo 2³², as eight upper-case hexadecimal digits ("abc" gives "0B885C8B").
QString pictureCacheKey(const QString &text);

// Web pictures kept in memory and as JPEG files "<key>.pct" in a folder, each for maxAgeDays
// whole days. Safe to use from several threads: one lock covers the memory and the files.
class PictureCache final
{
public:
    using Clock = std::function<QDateTime()>;

    // Creates the folder when needed and deletes its expired ".pct" files.
    PictureCache(QString folder, int maxAgeDays, Clock now = &QDateTime::currentDateTime);

    // The JPEG bytes of a text (the picture's address) when fresh; an expired entry or file is
    // dropped.
    std::optional<QByteArray> get(const QString &text);
    // Keeps JPEG bytes for a text, in memory and on disk; false when the file cannot be written.
    bool put(const QString &text, const QByteArray &jpeg);

    const QString &folder() const { return m_folder; }

private:
    struct Entry
    {
        QByteArray jpeg;
        QDateTime storedAt;
    };
    bool expired(const QDateTime &at) const;
    QString fileOf(const QString &key) const;

    QString m_folder;
    int m_maxAgeDays;
    Clock m_now;
    QMutex m_lock;
    QHash<QString, Entry> m_entries;
};

} // namespace partscope
