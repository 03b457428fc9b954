#pragma once

#include <QString>

#include <optional>

namespace partscope {

// The string cipher under which the settings store keeps the engineering-tool access token: AES-128
// in CBC mode with an all-zero initialisation vector and PKCS#5 padding; the key is the first 16
// bytes of the SHA-256 digest of the passphrase's UTF-16LE bytes; the text enciphered is the
// UTF-16LE bytes of the plain text, written as standard Base64. An empty text stays empty.
QString textEncipher(const QString &plain, const QString &passphrase);
// nullopt when the text is no Base64, or does not decipher under the passphrase.
std::optional<QString> textDecipher(const QString &cipherText, const QString &passphrase);

} // namespace partscope
