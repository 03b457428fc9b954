/*
 * Reads password-protected zip archives through libzip. open checks the file's tail before handing
 * it to zip_open, and entry inflates one member into memory under a size cap. The part-number
 * lookups for pictures and catalogue documents go through the archive's own text lists, which
 * readLists fills once, on first use, into mutable members. lineOf binary-searches PARTNO_.TXT
 * without regard to case, and the same line of PIC_.TXT, SYM_.TXT or PDF.TXT then gives the entry
 * name. Free helpers parse Version.txt, split text lists into lines, keep a second copy of the
 * picture archive current and write an entry out as a file.
 */
#include "document_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <zip.h>

namespace partscope {

bool isValidArchiveFile(const QString &path)
{
    QFile file(path);
    // A zip end record without comment is 22 bytes long, so a file of 21 bytes or fewer cannot
    // hold one.
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 21) {
        return false;
    }
    // The record is looked for exactly 22 bytes before the end, so an archive that carries a
    // comment is refused here.
    if (!file.seek(file.size() - 22)) {
        return false;
    }
    return file.read(4) == QByteArray("PK\x05\x06", 4);
}

QDate archiveVersionDate(const QByteArray &versionText)
{
    QString text = QString::fromUtf8(versionText);
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    text = text.trimmed();
    bool yearOk = false;
    bool monthOk = false;
    bool dayOk = false;
    // Fixed slices: characters 0–3 are the year, 5–6 the month and 8–9 the day; the separators at
    // 4 and 7 are not checked.
    const int year = text.mid(0, 4).toInt(&yearOk);
    const int month = text.mid(5, 2).toInt(&monthOk);
    const int day = text.mid(8, 2).toInt(&dayOk);
    // Text shorter than ten characters is refused even when every slice parsed. QDate turns an
    // impossible month or day into an invalid date as well.
    if (!yearOk || !monthOk || !dayOk || text.size() < 10) {
        return {};
    }
    return QDate(year, month, day);
}

std::unique_ptr<DocumentArchive> DocumentArchive::open(const QString &path, const QString &password)
{
    if (!isValidArchiveFile(path)) {
        return nullptr;
    }
    int error = 0;
    // QFile::encodeName converts the path to the file-system encoding that libzip's char path
    // expects.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive) {
        return nullptr;
    }
    // The default password applies to every entry opened later through zip_fopen_index with flags
    // 0.
    zip_set_default_password(archive, password.toUtf8().constData());
    return std::unique_ptr<DocumentArchive>(new DocumentArchive(archive, path));
}

DocumentArchive::DocumentArchive(zip_t *archive, QString path) : m_zip(archive), m_path(std::move(path)) {}

DocumentArchive::~DocumentArchive()
{
    // zip_discard closes the archive without writing anything back, which fits its read-only
    // opening.
    zip_discard(m_zip);
}

bool DocumentArchive::contains(const QString &entry) const
{
    return zip_name_locate(m_zip, entry.toUtf8().constData(), 0) >= 0;
}

std::optional<QByteArray> DocumentArchive::entry(const QString &name) const
{
    const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), 0);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Refused when the name is absent, the stat fails, the directory gives no size, or that size
    // exceeds kMaxEntrySize.
    if (index < 0 || zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE) || stat.size > static_cast<zip_uint64_t>(kMaxEntrySize)) {
        return std::nullopt;
    }
    zip_file_t *file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        return std::nullopt; // among others: the password's check byte does not match
    }
    // The size is the archive's own word: the buffer grows with what really inflates, so that a
    // directory that lies costs no memory, and reading stops one byte past the declared size.
    const auto declared = static_cast<qsizetype>(stat.size);
    QByteArray bytes;
    char block[64 * 1024];
    bool failed = false;
    // The loop asks for at most one byte past the declared size. For example, with 100 declared
    // the first request is 101 bytes; if all 101 arrive, the size exceeds the declared one and the
    // loop ends.
    while (bytes.size() <= declared) {
        const zip_uint64_t wanted =
            std::min<zip_uint64_t>(sizeof block, static_cast<zip_uint64_t>(declared - bytes.size()) + 1);
        const zip_int64_t read = zip_fread(file, block, wanted);
        if (read <= 0) {
            failed = read < 0; // CRC or inflate error: among others a wrong password that passed the check byte
            break;
        }
        bytes.append(block, static_cast<qsizetype>(read));
    }
    // A short entry and an overlong one both fail, as does any read error.
    const bool complete = !failed && bytes.size() == declared;
    zip_fclose(file);
    if (!complete) {
        return std::nullopt;
    }
    return bytes;
}

QDate DocumentArchive::versionDate() const
{
    const std::optional<QByteArray> text = entry(QStringLiteral("Version.txt"));
    return text ? archiveVersionDate(*text) : QDate();
}

QStringList archiveTextLines(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    // Removing every CR turns CR LF into LF. A final newline leaves an empty last element, which
    // is dropped, so "a\nb\n" gives two lines.
    QStringList result = text.remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.back().isEmpty()) {
        result.removeLast();
    }
    return result;
}

namespace {

QStringList lines(const std::optional<QByteArray> &bytes)
{
    return bytes ? archiveTextLines(*bytes) : QStringList();
}

} // namespace

void DocumentArchive::readLists() const
{
    if (m_listsRead) {
        return;
    }
    // The flag is set before reading: an archive without these lists keeps empty lists and is
    // never read again.
    m_listsRead = true;
    m_partNumbers = lines(entry(QStringLiteral("PARTNO_.TXT")));
    m_documents = lines(entry(QStringLiteral("PDF.TXT")));
    m_pictures = lines(entry(QStringLiteral("PIC_.TXT")));
    m_symbols = lines(entry(QStringLiteral("SYM_.TXT")));
}

qsizetype DocumentArchive::lineOf(const QString &partNo) const
{
    readLists();
    if (partNo.isEmpty()) {
        return -1;
    }
    // lower_bound is only correct if PARTNO_.TXT is sorted by this same case-insensitive order;
    // otherwise part numbers are missed.
    const auto less = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    const auto it = std::lower_bound(m_partNumbers.cbegin(), m_partNumbers.cend(), partNo, less);
    if (it == m_partNumbers.cend() || it->compare(partNo, Qt::CaseInsensitive) != 0) {
        return -1;
    }
    // The zero-based line number indexes the parallel lists PDF.TXT, PIC_.TXT and SYM_.TXT.
    return it - m_partNumbers.cbegin();
}

QString DocumentArchive::pictureEntry(PictureKind kind, const QString &partNo) const
{
    const qsizetype line = lineOf(partNo);
    if (line < 0) {
        return {};
    }
    // Photo and thumbnail take the id from PIC_.TXT, and both symbol sizes take it from SYM_.TXT;
    // value() gives an empty id past the list's end.
    const bool photo = kind == PictureKind::Photo || kind == PictureKind::Thumbnail;
    const QString id = (photo ? m_pictures : m_symbols).value(line).trimmed();
    // The array is indexed by PictureKind, so its order must follow the enumerators.
    static const char *const names[] = {"pic/%1_378x283-j.jpg", "si0/%1_30x30-j.jpg", "sy1/%1_90x67-j.jpg",
                                        "sym/%1_378x283-j.jpg"};
    // An empty id names an entry no archive holds ("sy1/_90x67-j.jpg"): no picture.
    return QLatin1String(names[static_cast<int>(kind)]).arg(id);
}

std::optional<QByteArray> DocumentArchive::picture(PictureKind kind, const QString &partNo) const
{
    const QString name = pictureEntry(kind, partNo);
    return name.isEmpty() ? std::nullopt : entry(name);
}

bool syncPictureArchive(const QString &source, const QString &copy)
{
    const bool copyPresent = isValidArchiveFile(copy);
    if (!QFileInfo::exists(source)) {
        // Without a source, the result only says whether the existing copy is a whole archive.
        return copyPresent;
    }
    if (copyPresent && QFileInfo(copy).lastModified() >= QFileInfo(source).lastModified()) {
        return true;
    }
    // Copied beside the copy first and renamed: a copy that breaks off never replaces a good one.
    const QString partial = copy + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QDir().mkpath(QFileInfo(copy).path()) || !QFile::copy(source, partial) || !isValidArchiveFile(partial)) {
        QFile::remove(partial);
        return copyPresent;
    }
    // QFile::rename does not overwrite an existing file, so the old copy is removed first.
    QFile::remove(copy);
    return QFile::rename(partial, copy);
}

QStringList DocumentArchive::catalogueDocuments(const QString &partNo) const
{
    const qsizetype found = lineOf(partNo);
    if (found < 0) {
        return {};
    }
    const QString line = m_documents.value(found);
    if (line.trimmed().isEmpty()) {
        return {};
    }
    // The first document is the text before the first ";", trimmed. The rest has every whitespace
    // character removed, so "a.pdf ; b c.pdf" gives "a.pdf" and "bc.pdf".
    QStringList documents{line.section(QLatin1Char(';'), 0, 0).trimmed()};
    if (line.contains(QLatin1Char(';'))) {
        QString second = line.section(QLatin1Char(';'), 1);
        second.remove(QRegularExpression(QStringLiteral("\\s")));
        if (!second.isEmpty()) {
            documents.append(second);
        }
    }
    return documents;
}

QString extractDocument(const DocumentArchive &archive, const QString &entry, const QString &fileName,
                        const QString &folder)
{
    // Backslashes become slashes so that fileName() strips Windows-style folders too:
    // "..\\x\\doc.pdf" gives "doc.pdf".
    const QString name = QFileInfo(QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        return {};
    }
    const std::optional<QByteArray> bytes = archive.entry(entry);
    if (!bytes || !QDir().mkpath(folder)) {
        return {};
    }
    const QString path = QDir(folder).filePath(name);
    // QSaveFile replaces the target only on commit, so a failed write leaves no partial file at
    // path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        return {};
    }
    return path;
}

QString datasheetFileName(const QString &entry, const QString &languageCode)
{
    const qsizetype dot = entry.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        // Without a dot the code is appended: "sheet" with "EN" gives "sheetEN".
        return entry + languageCode;
    }
    return entry.left(dot) + languageCode + entry.mid(dot);
}

} // namespace partscope
