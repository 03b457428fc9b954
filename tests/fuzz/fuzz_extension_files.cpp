// The customer's extension files, as a customer or a stray program leaves them: one input holds
// the text of each file, separated by a line "--8<--". They are read as the program reads them at
// start (information columns deciphered, filters, additional products, customer keys, messages,
// the added tree branch, visible part numbers, customers, quick-start buttons); reading writes
// nothing. Then the editing commands run on them as the search-key editor and the staff commands
// do, and what they write reads back.
#include "catalogue/additional_tree_nodes.h"
#include "extensions/extension_cipher.h"
#include "extensions/extension_files.h"
#include "extensions/ini_file.h"
#include "extensions/quick_start.h"
#include "extensions/search_key_edit.h"
#include "extensions/text_cipher.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace partscope;

// The file each part of an input becomes, in order.
const std::array<QString, 10> kFileNames{
    QStringLiteral("AdditionalSettings.txt"),
    QStringLiteral("AdditionalInformation1 Stock.txt"),
    QStringLiteral("AdditionalInformation2.txt"),
    QStringLiteral("ProductFilter1 Favourites.txt"),
    QStringLiteral("AdditionalProducts.txt"),
    QStringLiteral("AdditionalSearchkey.txt"),
    QStringLiteral("AdditionalMessage.txt"),
    QStringLiteral("AdditionalTreeNodes.txt"),
    QStringLiteral("PartNumbers.txt"),
    QStringLiteral("Customers.txt"),
};

// The installation's default cipher constants and base keys (Partscope.ini, section Keys).
CipherContext cipherContext()
{
    CipherContext c;
    c.cipher = ExtensionCipher{40389, 11213};
    c.userBase = 1234;
    c.domainBase = 5678;
    c.staffBase = 48213;
    c.everybodyBase = 27409;
    return c;
}

std::vector<QByteArray> parts(const std::uint8_t *data, std::size_t size)
{
    static const std::string_view separator = "\n--8<--\n";
    std::vector<QByteArray> out;
    const char *begin = reinterpret_cast<const char *>(data);
    const char *end = begin + size;
    while (out.size() < kFileNames.size()) {
        const char *next = std::search(begin, end, separator.begin(), separator.end());
        out.emplace_back(begin, static_cast<qsizetype>(next - begin));
        if (next == end) {
            break;
        }
        begin = next + separator.size();
    }
    return out;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// The ciphers on a text as it stands: what deciphers must encipher back to itself.
void ciphers(const QByteArray &bytes, const CipherContext &context)
{
    const QString text = decodeExtensionText(bytes).left(4096);
    const quint16 key = context.everybodyBase;
    if (const std::optional<QByteArray> plain = context.cipher.decipher(text, key)) {
        check(context.cipher.decipher(context.cipher.encipher(*plain, key), key) == *plain);
    }
    const QByteArray raw = bytes.left(4096);
    check(context.cipher.decipher(context.cipher.encipher(raw, key), key) == raw);
    check(unpackSixBits(packSixBits(raw)) == raw);
    (void)unpackSixBits(text);
    (void)parseColour(text);
    (void)userId(text);
    (void)userDomainId(text);
    (void)lineKey(text.toLongLong(), key);
    if (const std::optional<QString> plain = textDecipher(text, QStringLiteral("passphrase"))) {
        check(textDecipher(textEncipher(*plain, QStringLiteral("passphrase")), QStringLiteral("passphrase")) == *plain);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir scratch;
    const QString folder = scratch.path() + QLatin1Char('/');
    const std::vector<QByteArray> files = parts(data, size);
    for (std::size_t i = 0; i < kFileNames.size(); ++i) {
        const QString path = folder + kFileNames[i];
        if (i >= files.size()) {
            QFile::remove(path);
            continue;
        }
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(files[i]) == files[i].size());
    }

    const CipherContext context = cipherContext();
    ExtensionSources sources;
    sources.programFolder = folder;
    sources.folder = folder; // never a folder the settings file names: only these files are read
    sources.cipher = context;
    sources.today = QDate(2024, 6, 1);
    sources.embeddedPrefix.clear();
    const ExtensionInputs inputs = loadExtensionFiles(sources);
    for (std::size_t i = 0; i < files.size(); ++i) {
        check(fileBytes(folder + kFileNames[i]) == files[i]); // reading wrote nothing
    }
    (void)parseAdditionalTreeNodes(inputs.treeNodeLines);
    for (const QuickStartButton &button : inputs.quickStart) {
        QuickStartValues values;
        values.partNo = QStringLiteral("8100554");
        values.exeDir = folder;
        (void)planQuickStart(button, values, QProcessEnvironment());
    }
    ciphers(files.front(), context);

    // The editing commands, each on its own file, the way the windows call them.
    const QString keyFile = folder + kFileNames[5];
    if (files.size() > 5) {
        SearchKeyRecord record;
        record.key = QStringLiteral("K-100");
        record.partNo = QStringLiteral("8100554");
        record.id1 = QStringLiteral("RMKW-GF-10-10-P-A");
        const QString selected =
            inputs.customerKeys.keys.empty() ? QString() : inputs.customerKeys.keys.front().customerNumber;
        if (saveSearchKey(keyFile, record, selected).isEmpty() && selected.isEmpty()) {
            const std::optional<IniFile> saved = IniFile::read(keyFile);
            check(saved && saved->lines(u"Additional_SearchKey").contains(record.line()));
        }
    }
    if (files.size() > 3) {
        const QString filterFile = folder + kFileNames[3];
        if (setFilterMembership(filterFile, QStringLiteral("8100554"), true).isEmpty()) {
            const std::optional<IniFile> saved = IniFile::read(filterFile);
            check(saved && saved->lines(u"PartNumbers").contains(QStringLiteral("8100554")));
        }
        (void)setFilterMembership(filterFile, QStringLiteral("8100554"), false);
    }
    if (files.size() > 1) {
        const QString informationFile = folder + kFileNames[1];
        (void)setInformationValue(informationFile, QStringLiteral("8100554"), QStringLiteral("12 in stock"), context);
        (void)encipherExtensionFile(informationFile, EncipherCommand::Everybody, context.everybodyBase, context.cipher);
    }
    return 0;
}
