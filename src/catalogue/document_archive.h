#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct zip; // libzip's archive

namespace partscope {

// True when the file exists, is longer than 21 bytes and ends with the end record of a zip
// archive without comment: a download that broke off is no archive.
bool isValidArchiveFile(const QString &path);

// The date of an archive's "Version.txt": year in characters 1–4, month 6–7, day 9–10 after line
// breaks are removed and the text is trimmed; an invalid date when the text gives none.
QDate archiveVersionDate(const QByteArray &versionText);

// The lines of a text list inside an archive (UTF-8, with or without byte-order mark, CR LF or LF).
QStringList archiveTextLines(const QByteArray &bytes);

// The pictures of the picture archive: photo ("pic", 378×283), thumbnail ("si0", 30×30), small
// symbol ("sy1", 90×67) and symbol ("sym", 378×283).
enum class PictureKind
{
    Photo,
    Thumbnail,
    SmallSymbol,
    Symbol
};

// One of the password-protected zip archives beside the program (pictures, datasheets, catalogue
// pages).
class DocumentArchive final
{
public:
    // Entries larger than this are refused: a damaged or hostile directory must not make the
    // program allocate what it names.
    static constexpr qint64 kMaxEntrySize = 256LL * 1024 * 1024;

    // nullptr when the file is missing, no whole zip archive, or its directory cannot be read.
    static std::unique_ptr<DocumentArchive> open(const QString &path, const QString &password);
    ~DocumentArchive();
    DocumentArchive(const DocumentArchive &) = delete;
    DocumentArchive &operator=(const DocumentArchive &) = delete;

    const QString &path() const { return m_path; }
    bool contains(const QString &entry) const;
    // The entry decrypted and inflated; nullopt when it is missing, too large, or does not decrypt
    // (a wrong password shows at the check byte or, one time in 256, only at the CRC).
    std::optional<QByteArray> entry(const QString &name) const;
    // "Version.txt" read by its rule; invalid when missing or unreadable.
    QDate versionDate() const;

    // Catalogue archives: the document names ("PDF.TXT", one or two per line separated by ";")
    // of a part number, looked up in "PARTNO_.TXT" (sorted without regard to case). Empty when
    // the part number is not listed.
    QStringList catalogueDocuments(const QString &partNo) const;

    // Picture archives: the encoded picture of a part number, found through the archive's own
    // lists ("PARTNO_.TXT" with "PIC_.TXT" or "SYM_.TXT"); nullopt when it has none.
    std::optional<QByteArray> picture(PictureKind kind, const QString &partNo) const;
    // Whether the archive holds that picture, without reading it.
    bool hasPicture(PictureKind kind, const QString &partNo) const { return contains(pictureEntry(kind, partNo)); }
    // Reads the archive's own lists now (they are read when first needed otherwise).
    void readListsNow() const { readLists(); }

private:
    DocumentArchive(::zip *archive, QString path);
    void readLists() const;
    // The entry name of a part number's picture; empty when the part number is not listed.
    QString pictureEntry(PictureKind kind, const QString &partNo) const;
    // The line of a part number in "PARTNO_.TXT", -1 when it is not listed.
    qsizetype lineOf(const QString &partNo) const;

    ::zip *m_zip = nullptr;
    QString m_path;
    mutable bool m_listsRead = false;
    mutable QStringList m_partNumbers;
    mutable QStringList m_documents; // "PDF.TXT" of a catalogue archive
    mutable QStringList m_pictures;  // "PIC_.TXT" and "SYM_.TXT" of the picture archive
    mutable QStringList m_symbols;
};

// Brings the application-data copy of the picture archive up to date from the program folder's
// (copied when missing, broken or older) and says whether a usable copy exists.
bool syncPictureArchive(const QString &source, const QString &copy);

// Writes an archive entry into folder as fileName and returns the file's path; empty when the
// entry is missing or writing fails. The name is reduced to a plain file name: an entry or list
// line of the archive cannot place a file outside the folder.
QString extractDocument(const DocumentArchive &archive, const QString &entry, const QString &fileName,
                        const QString &folder);

// The file name of a local datasheet: the datasheet language code before the extension
// ("8100554.pdf" with "EN" gives "8100554EN.pdf").
QString datasheetFileName(const QString &entry, const QString &languageCode);

} // namespace partscope
