/*
 * Keeps JPEG bytes per text under a hash key, in a memory hash backed by "<key>.pct" files in one
 * folder. get looks in memory first, then on disk, and copies a file it reads into memory; put
 * writes both. The constructor prunes expired files once, and later reads check age again through
 * the injected clock, with the one mutex held around each lookup and write.
 */
#include "picture_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>

namespace partscope {

QString pictureCacheKey(const QString &text)
{
    quint32 hash = 5381;
    for (const QChar c : text) {
        hash = hash * 33 + (c.unicode() & 0xFF);
    }
    return QStringLiteral("%1").arg(hash, 8, 16, QLatin1Char('0')).toUpper();
}

PictureCache::PictureCache(QString folder, int maxAgeDays, Clock now)
    : m_folder(std::move(folder)), m_maxAgeDays(maxAgeDays), m_now(std::move(now))
{
    QDir dir(m_folder);
    dir.mkpath(QStringLiteral("."));
    for (const QFileInfo &file : dir.entryInfoList({QStringLiteral("*.pct")}, QDir::Files)) {
        if (expired(file.lastModified())) {
            QFile::remove(file.absoluteFilePath());
        }
    }
}

// With maxAgeDays 7, an age of 6 days 23 hours counts 6 and is fresh, while exactly 7 days is
// expired; maxAgeDays 0 expires everything.
bool PictureCache::expired(const QDateTime &at) const
{
    // Whole days between then and now, the fraction cut off.
    return at.secsTo(m_now()) / 86400 >= m_maxAgeDays;
}

QString PictureCache::fileOf(const QString &key) const
{
    return QDir(m_folder).filePath(key + QStringLiteral(".pct"));
}

std::optional<QByteArray> PictureCache::get(const QString &text)
{
    const QString key = pictureCacheKey(text);
    const QMutexLocker locker(&m_lock);
    if (const auto it = m_entries.constFind(key); it != m_entries.cend()) {
        if (!expired(it->storedAt)) {
            return it->jpeg;
        }
        // An expired memory copy is dropped and the file is tried next, judged by its own
        // modification time.
        m_entries.remove(key);
    }
    const QString path = fileOf(key);
    const QFileInfo info(path);
    if (!info.isFile()) {
        return std::nullopt;
    }
    if (expired(info.lastModified())) {
        QFile::remove(path);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray jpeg = file.readAll();
    // A copy read from disk is timed from now, not from the file's date.
    m_entries.insert(key, {jpeg, m_now()});
    return jpeg;
}

bool PictureCache::put(const QString &text, const QByteArray &jpeg)
{
    if (jpeg.isEmpty()) {
        return false;
    }
    const QString key = pictureCacheKey(text);
    const QMutexLocker locker(&m_lock);
    // The memory copy stays even when writing the file fails and false is returned.
    m_entries.insert(key, {jpeg, m_now()});
    // Written aside and renamed: another instance reading the file never sees half a picture.
    QSaveFile file(fileOf(key));
    return file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size() && file.commit();
}

} // namespace partscope
