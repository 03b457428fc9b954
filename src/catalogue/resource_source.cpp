/*
 * Supplies catalogue resources by name from two places: resources compiled into the program and
 * files in a folder. Each source builds one index from upper-cased file name to path when it is
 * constructed, which lets lookups ignore case. Either source may also load a prepared catalogue,
 * whose bytes are kept in a member next to the parsed result.
 */
#include "resource_source.h"

#include "catalogue_data.h"

#include <QDir>
#include <QFile>
#include <QResource>

namespace partscope {

namespace {

QHash<QString, QString> indexFolder(const QString &folder)
{
    QHash<QString, QString> paths;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files)) {
        // Names that differ only in case collide on one key, and the one listed later replaces the
        // earlier.
        paths.insert(name.toUpper(), dir.filePath(name));
    }
    return paths;
}

} // namespace

EmbeddedResources::EmbeddedResources()
{
    registerCatalogueResources();
    m_paths = indexFolder(QStringLiteral(":/catalogue"));
    const QResource resource(QStringLiteral(":/catalogue-prepared/PREPARED"));
    // A compressed prepared resource is not read, so prepared() then stays null.
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        m_preparedBytes = QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
        if (reinterpret_cast<std::uintptr_t>(resource.data()) % PreparedCatalogue::kAlignment != 0) {
            m_preparedBytes.detach(); // read in place only from an aligned copy
        }
        m_prepared = PreparedCatalogue::read(m_preparedBytes);
    }
}

QByteArray EmbeddedResources::bytes(const QString &name) const
{
    const QString path = m_paths.value(name.toUpper());
    if (path.isEmpty()) {
        return {};
    }
    const QResource resource(path);
    if (!resource.isValid()) {
        return {};
    }
    // Compressed resources come back as a freshly decompressed copy.
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        return resource.uncompressedData();
    }
    // Stored uncompressed: the bytes live in the program image for its whole run.
    return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
}

DirectoryResources::DirectoryResources(const QString &folder, const QString &preparedFile)
    : m_paths(indexFolder(folder))
{
    if (preparedFile.isEmpty()) {
        return;
    }
    QFile file(preparedFile);
    if (file.open(QIODevice::ReadOnly)) {
        m_preparedBytes = file.readAll();
        m_prepared = PreparedCatalogue::read(m_preparedBytes);
    }
}

QByteArray DirectoryResources::bytes(const QString &name) const
{
    QFile file(m_paths.value(name.toUpper()));
    // An unknown name gives a file with no name, which ends here as a null array, the same as a
    // file that fails to open.
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray data = file.readAll();
    if (data.isNull()) {
        data = QByteArray(""); // an empty file is an empty resource, not a missing one
    }
    return data;
}

} // namespace partscope
