// The password-protected archives beside the program (pictures, datasheets, catalogue pages) as a
// damaged download or a hostile file gives them: the archive is opened, its own lists read, and
// the pictures and documents they name looked up and extracted, as the program does. The archive
// file stays as it was, and nothing is written outside the extraction folder.
#include "catalogue/document_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace partscope;
    static QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("Pictures.PIC"));
    const QString folder = scratch.filePath(QStringLiteral("extracted"));
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            std::abort();
        }
    }
    (void)isValidArchiveFile(path);
    if (const std::unique_ptr<DocumentArchive> archive = DocumentArchive::open(path, QStringLiteral("qulmi"))) {
        archive->readListsNow();
        (void)archive->versionDate();
        const std::optional<QByteArray> listed = archive->entry(QStringLiteral("PARTNO_.TXT"));
        const QStringList partNumbers = listed ? archiveTextLines(*listed) : QStringList();
        // A few part numbers are enough: every one goes the same way through the lists.
        for (qsizetype i = 0; i < std::min<qsizetype>(partNumbers.size(), 4); ++i) {
            const QString &partNo = partNumbers.at(i);
            for (const PictureKind kind :
                 {PictureKind::Photo, PictureKind::Thumbnail, PictureKind::SmallSymbol, PictureKind::Symbol}) {
                const bool held = archive->hasPicture(kind, partNo);
                if (archive->picture(kind, partNo).has_value() && !held) {
                    std::abort();
                }
            }
            for (const QString &document : archive->catalogueDocuments(partNo)) {
                const QString written =
                    extractDocument(*archive, document, datasheetFileName(document, QStringLiteral("EN")), folder);
                if (!written.isEmpty()) {
                    if (QFileInfo(written).absolutePath() != QDir(folder).absolutePath()) {
                        std::abort(); // a name of the archive placed a file elsewhere
                    }
                    QFile::remove(written);
                }
            }
        }
    }
    if (fileBytes(path) != bytes) {
        std::abort(); // reading changed the archive
    }
    return 0;
}
