#pragma once

// Zip archives for tests, made with Info-ZIP's "zip -P" as the maker makes its archives.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QString>

#include <utility>

namespace partscope::test {

// The archive folder/name of the files (entry name, content), encrypted with password when it is
// not empty; empty when zip failed.
inline QString makeArchive(const QString &folder, const QString &name,
                           const QList<std::pair<QString, QByteArray>> &files,
                           const QString &password = QStringLiteral("qulmi"))
{
    const QString source = QDir(folder).filePath(name + QStringLiteral(".src"));
    QStringList entries;
    for (const auto &[entry, content] : files) {
        const QString path = source + QLatin1Char('/') + entry;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            return {};
        }
        entries.append(entry);
    }
    const QString archive = QDir(folder).filePath(name);
    QProcess zip;
    zip.setWorkingDirectory(source);
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("-X")};
    if (!password.isEmpty()) {
        arguments << QStringLiteral("-P") << password;
    }
    zip.start(QStringLiteral("zip"), arguments << archive << entries);
    const bool made = zip.waitForFinished() && zip.exitCode() == 0;
    QDir(source).removeRecursively();
    return made ? archive : QString();
}

} // namespace partscope::test
