#pragma once

#include "extensions/ini_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace partscope {

// The keyed stream cipher of the extension files: bytes are mixed with the key's high byte and the
// key runs on with every enciphered byte; the result is packed six bits to a Base64 character,
// lowest bits first, without padding.
struct ExtensionCipher
{
    quint16 multiplier = 0; // M
    quint16 addend = 0;     // A

    QString encipher(const QByteArray &plain, quint16 key) const;
    // nullopt for a text that no encipherment gives: a character outside the alphabet, or a
    // single character left in the last group.
    std::optional<QByteArray> decipher(QStringView text, quint16 key) const;
};

// The six-bit packing alone: "abc" packs to "hJ2Y".
QString packSixBits(const QByteArray &bytes);
std::optional<QByteArray> unpackSixBits(QStringView text);

// offset(n) = |(1 + ((|n| - 1) rem 9)) - n|: n minus its digital root, a multiple of nine.
qint64 lineOffset(qint64 partNo);
// The key of an information line: (offset + base) mod 65536.
quint16 lineKey(qint64 partNo, quint16 base);

// The four decimal digits a user reads off the settings dialog for an identity text (a user name
// or domain): digits at the given 1-based positions of the text's character checksum, or the
// fallback when the checksum has fewer than five digits.
quint64 characterChecksum(QStringView text);
quint16 identityNumber(QStringView text, const int (&positions)[4], quint16 fallback);
quint16 userId(QStringView userName);     // digits 1, 3, 4, 5
quint16 userDomainId(QStringView domain); // digits 1, 3, 5, 2

// Who may read an enciphered file, from its Settings markers.
struct CipherMarkers
{
    bool crypted = false;   // user, no offset
    bool dCrypted = false;  // domain, no offset
    bool fCrypted = false;  // staff, no offset
    bool cryptedX = false;  // user, line key
    bool dCryptedX = false; // domain, line key
    bool eCryptedX = false; // everybody, line key
    bool fCryptedX = false; // staff (dealer in a dealer build), line key

    bool any() const { return crypted || dCrypted || fCrypted || cryptedX || dCryptedX || eCryptedX || fCryptedX; }
};

// The markers of a file's Settings section.
CipherMarkers cipherMarkers(const IniFile &file);

// Everything a reader needs to decipher: the cipher, the base keys and the running mode.
struct CipherContext
{
    ExtensionCipher cipher;
    quint16 userBase = 0;
    quint16 domainBase = 0;
    quint16 staffBase = 0;
    quint16 everybodyBase = 0;
    std::optional<quint16> dealerBase; // set in a dealer build
    bool staffMode = false;
};

// The key an information value of the part number is enciphered under for this reader: the first
// marker that applies, in the order of the standard or the dealer build; nullopt when none does.
std::optional<quint16> informationKey(qint64 partNo, const CipherMarkers &markers, const CipherContext &context);
// The value of an information line as the reader uses it: deciphered by the first marker that
// applies, or unchanged when the part number is no integer or no marker applies. Enciphered text
// is read as Windows-1252 bytes.
QString informationValue(const QString &partNo, const QString &value, const CipherMarkers &markers,
                         const CipherContext &context);
// A line of an additional-products file, deciphered whole under the first marker that applies.
QString productsLine(const QString &line, const CipherMarkers &markers, const CipherContext &context);
// Whether a file's values are kept out of copies: enciphered for a user, a domain or staff.
bool enciphericRestricted(const CipherMarkers &markers, bool staffMode);

// The four staff commands that encipher a file in place.
enum class EncipherCommand
{
    SingleUser, // "Encrypt TXT for single User ID", base = the entered number
    Staff,      // "Encrypt TXT for Varnok internal use", staff base (dealer base in a dealer build)
    UserDomain, // "Encrypt TXT for User Domain D-", base = the entered number
    Everybody   // "Encrypt TXT for EVERYBODY", everybody base
};

struct EncipherResult
{
    QStringList lines; // the file's new lines
    QString error;     // empty on success; the file must then not be written
};

// The lines of a file enciphered by a command under base: the data lines up to the next section,
// and the marker in section Settings (made when missing). An error for a file without a data
// section, one enciphered already, an information line whose part number is no whole number, or
// text that Windows-1252 cannot hold.
EncipherResult encipherFileLines(const QStringList &lines, EncipherCommand command, quint16 base,
                                 const ExtensionCipher &cipher);

// Windows-1252 bytes of a text; nullopt when a character has none (toAnsi then gives nothing).
std::optional<QByteArray> ansiBytes(const QString &text);
QByteArray toAnsi(const QString &text);

} // namespace partscope
