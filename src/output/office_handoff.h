#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace partscope {

// A rich copy handed on as a file: an unsent mail (.eml) for the mail program or an HTML
// document for the word processor, opened by the desktop's default handler.

struct HandOffInformation
{
    QString text;
    bool allowed = false; // the information's file allows clipboard use
};

struct HandOffSubjectInput
{
    QString prefix;
    // The product table and parts lists hand off without product subject: the prefix alone is the
    // subject then.
    bool withProduct = true;
    QString designation;
    QString typeCode;
    QString partNo;
    bool condensed = false; // condensed mode adds extension information 1 to 4
    std::array<HandOffInformation, 4> information;
};

// The mail subject: prefix + ": " (when given) + designation, type code and part number, each
// followed by a blank; condensed adds the allowed information 1 (+ " "), 2, 3 and 4. Always one
// line: line breaks become blanks.
QString handOffSubject(const HandOffSubjectInput &in);

// An unsent mail draft (RFC 5322/MIME, CRLF lines, UTF-8, base64 parts) with the plain text and
// HTML as alternatives and "X-Unsent: 1", so mail programs open it as a new mail to complete.
// No sender or recipients: the user fills them in.
QByteArray mailDraft(const QString &subject, const QString &html, const QString &text);

// A UTF-8 HTML document titled title around an HTML fragment that is already escaped.
QByteArray htmlDocument(const QString &title, const QString &htmlFragment);

// A file name without folder and extension taken from the subject: characters that file systems
// reserve and control characters removed, blanks collapsed, length capped. Empty when nothing
// usable remains.
QString handOffFileBaseName(const QString &subject);

} // namespace partscope
