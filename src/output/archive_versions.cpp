/*
 * Builds each archive kind's folder address, reads a file's date from that folder's listing page,
 * and turns a version check's inputs into the messages and follow-up actions the user sees.
 * versionCheckOutcome calls onlineVersionDate on the fetched page and compares the result with the
 * local date. versionMenuCaption adds a known date to the menu text. Fetching the page, showing
 * messages and opening pages are left to the caller, which passes data in through
 * VersionCheckInput and acts on VersionCheckOutcome.
 */
#include "archive_versions.h"

#include <QRegularExpression>
#include <QStringList>

namespace partscope {

QString archiveFolderUrl(ArchiveKind kind, const QString &supportFileServer)
{
    switch (kind) {
    case ArchiveKind::Pictures:
        return supportFileServer + QStringLiteral("Partscope/PIC/");
    case ArchiveKind::Datasheets:
        return supportFileServer + QStringLiteral("Partscope/DAT/");
    case ArchiveKind::Catalogue:
        return supportFileServer + QStringLiteral("Partscope/CAT/");
    case ArchiveKind::OperatingInstructions:
        return supportFileServer + QStringLiteral("Partscope/OperatingInstructions/");
    }
    // Reached only for a value outside the four kinds, which returns the server address unchanged.
    return supportFileServer;
}

QDate onlineVersionDate(const QString &folderPage, const QString &fileName)
{
    // Every line contains an empty name, so without this return the page's first line would
    // decide.
    if (fileName.isEmpty()) {
        return {};
    }
    static const QRegularExpression lineBreak(QStringLiteral("<br>"), QRegularExpression::CaseInsensitiveOption);
    // Turning "<br>" (in any case) into a newline first lets one split handle pages that use tags,
    // raw newlines or both.
    const QStringList lines = QString(folderPage).replace(lineBreak, QStringLiteral("\n")).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.contains(fileName)) {
            // Only the first line naming the file counts. A malformed date there ends the search
            // with an invalid date; later lines are not tried. Trimming removes the blanks that a
            // one-digit month or day leaves inside the ten characters.
            const QStringList parts = line.left(10).trimmed().split(QLatin1Char('/'));
            if (parts.size() != 3 || parts.at(2).size() != 4) {
                return {};
            }
            bool monthOk = false;
            bool dayOk = false;
            bool yearOk = false;
            // The parts are month, day and year. Numbers that parse but name no real day, such as
            // month 13, still give an invalid QDate.
            const QDate date(parts.at(2).toInt(&yearOk), parts.at(0).toInt(&monthOk), parts.at(1).toInt(&dayOk));
            return monthOk && dayOk && yearOk ? date : QDate();
        }
    }
    return {};
}

QString versionMenuCaption(const QString &checkText, const QDate &date, const QLocale &locale)
{
    if (!date.isValid()) {
        return checkText;
    }
    return checkText + QStringLiteral(" (") + locale.toString(date, QLocale::ShortFormat) + QLatin1Char(')');
}

VersionCheckOutcome versionCheckOutcome(const VersionCheckInput &in, const VersionCheckTexts &texts,
                                        const QLocale &locale)
{
    const QString dashes(46, QLatin1Char('-'));
    const QString crlf = QStringLiteral("\r\n");
    const QString remote = in.folderUrl + in.fileName;
    QString local = in.programFolder + in.fileName;
    // Only the last dot counts, so a fileName of "PIC.zip" shows the local path as programFolder +
    // "PIC".
    if (in.stripExtension && in.fileName.contains(QLatin1Char('.'))) {
        local = in.programFolder + in.fileName.left(in.fileName.lastIndexOf(QLatin1Char('.')));
    }
    const auto shortDate = [&locale](const QDate &date) -> QString {
        return date.isValid() ? locale.toString(date, QLocale::ShortFormat) : QString();
    };

    VersionCheckOutcome out;
    // A missing archive returns at once with the download instructions, without looking at the
    // page or the dates.
    if (!in.present) {
        out.messages.append({texts.pleaseDownload + QLatin1Char(' ') + in.fileName,
                             texts.pleaseDownload + crlf + dashes + crlf + remote + crlf + dashes + crlf +
                                 texts.andCopyTo + crlf + dashes + crlf + in.programFolder + in.fileName + crlf +
                                 dashes + crlf + crlf,
                             VersionMessage::Icon::Information});
        out.pageToOpen = in.folderUrl + in.analytics;
        out.openProgramFolder = true;
        return out;
    }
    // After this warning the missing page also gives an invalid online date below, so the user
    // sees two warnings.
    if (!in.page) {
        out.messages.append(
            {QStringLiteral("Partscope"),
             QStringLiteral("Cannot access page: ") + in.folderUrl + QLatin1Char(' ') + QString::number(in.status),
             VersionMessage::Icon::Warning});
    }
    const QDate online = in.page ? onlineVersionDate(*in.page, in.fileName) : QDate();
    if (!online.isValid()) {
        out.messages.append({QStringLiteral("Error"),
                             QStringLiteral("Sorry, unable to check for new version online: \r\n") + remote,
                             VersionMessage::Icon::Warning});
        return out;
    }
    // A local archive without a date counts as outdated once the online date is known. Equal dates
    // fall through to the "latest" message.
    if (!in.localDate.isValid() || online > in.localDate) {
        out.messages.append({texts.newAvailable + QLatin1Char(' ') + in.fileName,
                             texts.newForDownload + crlf + dashes + crlf + texts.yourDate + QStringLiteral(": ") +
                                 shortDate(in.localDate) + crlf + local + crlf + dashes + crlf + texts.onlineDate +
                                 QStringLiteral(": ") + shortDate(online) + crlf + remote,
                             VersionMessage::Icon::Information});
        out.pageToOpen = in.folderUrl + in.analytics;
        out.openProgramFolder = true;
        return out;
    }
    out.messages.append({texts.latest, texts.latest + crlf + crlf + in.fileName, VersionMessage::Icon::Information});
    return out;
}

} // namespace partscope
