/*
 * Enciphers and deciphers short texts with AES-128-CBC through OpenSSL's EVP interface. Both
 * directions turn the passphrase into a key with keyOf and pass the bytes through run.
 * textEncipher feeds run the UTF-16LE bytes of the text and returns Base64; textDecipher reverses
 * each step and checks the lengths before and after.
 */
#include "text_cipher.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <memory>
#include <openssl/evp.h>

namespace partscope {

namespace {

QByteArray utf16le(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        // Low byte first for each UTF-16 code unit, so "A" becomes 41 00; a character outside the
        // Basic Multilingual Plane gives its two surrogates.
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray keyOf(const QString &passphrase)
{
    // Sixteen of the digest's 32 bytes, the key size AES-128 needs.
    return QCryptographicHash::hash(utf16le(passphrase), QCryptographicHash::Sha256).left(16);
}

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// One run of AES-128-CBC over the whole input; nullopt when OpenSSL refuses (a wrong padding).
std::optional<QByteArray> run(const QByteArray &input, const QByteArray &key, bool encipher)
{
    // The deleter frees the context on every return path.
    Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const unsigned char iv[16] = {};
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr,
                          reinterpret_cast<const unsigned char *>(key.constData()), iv, encipher ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Room for one block more than the input, which padding can add when enciphering.
    QByteArray out(input.size() + 16, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    auto *dst = reinterpret_cast<unsigned char *>(out.data());
    if (EVP_CipherUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char *>(input.constData()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1) {
        return std::nullopt;
    }
    // Cut down to the byte counts OpenSSL reported.
    out.truncate(written + last);
    return out;
}

} // namespace

QString textEncipher(const QString &plain, const QString &passphrase)
{
    if (plain.isEmpty()) {
        return {};
    }
    const std::optional<QByteArray> bytes = run(utf16le(plain), keyOf(passphrase), true);
    return bytes ? QString::fromLatin1(bytes->toBase64()) : QString();
}

std::optional<QString> textDecipher(const QString &cipherText, const QString &passphrase)
{
    if (cipherText.isEmpty()) {
        return QString();
    }
    const auto decoded = QByteArray::fromBase64Encoding(cipherText.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Ciphertext comes in whole 16-byte blocks; anything else is refused before OpenSSL sees it.
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() % 16 != 0) {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = run(decoded.decoded, keyOf(passphrase), false);
    // An odd byte count cannot be UTF-16 code units.
    if (!bytes || bytes->size() % 2 != 0) {
        return std::nullopt;
    }
    QString text(bytes->size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        text[i] = QChar(char16_t(quint8(bytes->at(2 * i)) | (quint8(bytes->at(2 * i + 1)) << 8)));
    }
    return text;
}

} // namespace partscope
