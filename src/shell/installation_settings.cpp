/*
 * Holds the installation's fixed values: service addresses, a request timeout, staff user names, a
 * code page, key numbers and campaign identifiers per language. Each has a built-in default that
 * an INI file may override. fromFile() reads the file with its own small parser into a table of
 * case-folded keys, then checks each known entry by its kind. An accepted value replaces the
 * default; a refused one keeps it and has its key listed in m_rejected. The getters read the
 * stored strings through value() and key16(), converting them where a number or a list is wanted.
 */
#include "installation_settings.h"

#include "settings_store.h"

#include <QFile>
#include <QHash>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace partscope {

namespace {

using Value = InstallationSettings::Value;

// In accepted(), the kind decides which text a value may hold and whether it is stored in a
// normalised spelling.
enum class Kind
{
    Url,      // an http(s) address
    Pattern,  // an http(s) address with "%1" for a country domain
    ApiKey,   // letters and digits only, empty allowed: it goes into a request header
    Text,     // any single-line text
    Key16,    // an unsigned 16-bit number
    Seconds,  // 1 to 600
    CodePage, // one the program can write
};

// One row of the table: the value it sets, where it sits in the INI file, its built-in default and
// how a file value is checked.
struct Entry
{
    Value value;
    QString section;
    QString name;
    QString defaultValue;
    Kind kind;
};

const QList<Entry> &entries()
{
    // Both the constructor and fromFile() fill m_values only from this table, so a Value without a
    // row would keep an empty string that no file could set. The defaults here are stored as they
    // stand, without passing through accepted().
    static const QList<Entry> table = {
        {Value::ShopBase, QStringLiteral("Hosts"), QStringLiteral("ShopBase"),
         QStringLiteral("https://shop.varnok.example/"), Kind::Url},
        {Value::ShopBaseChina, QStringLiteral("Hosts"), QStringLiteral("ShopBaseChina"),
         QStringLiteral("https://shop.varnok-cn.example/"), Kind::Url},
        {Value::SupportFileServerBase, QStringLiteral("Hosts"), QStringLiteral("SupportFileServerBase"),
         QStringLiteral("https://files.varnok.example/"), Kind::Url},
        {Value::ToolMarketPortal, QStringLiteral("Hosts"), QStringLiteral("ToolMarketPortal"),
         QStringLiteral("https://toolmarket.varnok.example/"), Kind::Url},
        {Value::EplanDataPortal, QStringLiteral("Hosts"), QStringLiteral("EplanDataPortal"),
         QStringLiteral("https://dataportal.eplan.example/part-details/"), Kind::Url},
        {Value::StaffCadApplication, QStringLiteral("Hosts"), QStringLiteral("StaffCadApplication"),
         QStringLiteral("https://cad.staff.varnok.example/eap/"), Kind::Url},
        {Value::EnergySavingServices, QStringLiteral("Hosts"), QStringLiteral("EnergySavingServices"),
         QStringLiteral("https://energy.varnok.example/"), Kind::Url},
        {Value::EnergySavingServicesChina, QStringLiteral("Hosts"), QStringLiteral("EnergySavingServicesChina"),
         QStringLiteral("https://energy.varnok-cn.example/"), Kind::Url},
        {Value::MaintenancePortal, QStringLiteral("Hosts"), QStringLiteral("MaintenancePortal"),
         QStringLiteral("https://upkeep.varnok.example/"), Kind::Url},
        {Value::StaffCustomerPortal, QStringLiteral("Hosts"), QStringLiteral("StaffCustomerPortal"),
         QStringLiteral("https://crm.staff.varnok.example/"), Kind::Url},
        {Value::StaffProductLookupPortal, QStringLiteral("Hosts"), QStringLiteral("StaffProductLookupPortal"),
         QStringLiteral("https://lookup.staff.varnok.example/"), Kind::Url},
        {Value::QuickDeliveryPage, QStringLiteral("Hosts"), QStringLiteral("QuickDeliveryPage"),
         QStringLiteral("https://shop.varnok.example/us/en/quick-delivery"), Kind::Url},
        {Value::CountryWebSite, QStringLiteral("Hosts"), QStringLiteral("CountryWebSite"),
         QStringLiteral("https://www.%1"), Kind::Pattern},
        {Value::ApiGatewayBaseUrl, QStringLiteral("Services"), QStringLiteral("ApiGatewayBaseUrl"),
         QStringLiteral("https://api.varnok.example"), Kind::Url},
        {Value::ApiGatewayKey, QStringLiteral("Services"), QStringLiteral("ApiGatewayKey"), QString(), Kind::ApiKey},
        {Value::RequestTimeoutSeconds, QStringLiteral("Services"), QStringLiteral("RequestTimeoutSeconds"),
         QStringLiteral("30"), Kind::Seconds},
        {Value::CountryFieldUsers, QStringLiteral("Staff"), QStringLiteral("CountryFieldUsers"),
         QStringLiteral("MARDOR,KELBAU,SIMRUT,TOHEIN,ANWEBE"), Kind::Text},
        {Value::SapCodePage, QStringLiteral("Staff"), QStringLiteral("SapCodePage"), QStringLiteral("Windows-1252"),
         Kind::CodePage},
        {Value::ArchivePassword, QStringLiteral("Keys"), QStringLiteral("ArchivePassword"), QStringLiteral("qulmi"),
         Kind::Text},
        {Value::StaffBaseKey, QStringLiteral("Keys"), QStringLiteral("StaffBaseKey"), QStringLiteral("48213"),
         Kind::Key16},
        {Value::EverybodyBaseKey, QStringLiteral("Keys"), QStringLiteral("EverybodyBaseKey"), QStringLiteral("27409"),
         Kind::Key16},
        {Value::CipherMultiplier, QStringLiteral("Keys"), QStringLiteral("CipherMultiplier"), QStringLiteral("40389"),
         Kind::Key16},
        {Value::CipherAddend, QStringLiteral("Keys"), QStringLiteral("CipherAddend"), QStringLiteral("11213"),
         Kind::Key16},
        {Value::TokenPassphrase, QStringLiteral("Keys"), QStringLiteral("TokenPassphrase"), QStringLiteral("8ük!5_raz"),
         Kind::Text},
    };
    return table;
}

// Indexed by the language list position; languages of one market share an identifier.
const std::array<QString, InstallationSettings::kCampaignIdCount> &defaultCampaignIds()
{
    // Only the position ties an identifier to a language, so sorting or de-duplicating this list
    // would give identifiers to the wrong languages.
    static const std::array<QString, InstallationSettings::kCampaignIdCount> ids = {
        QStringLiteral("49ddc2f808683ba1"), QStringLiteral("f189dba4de79a620"), QStringLiteral("ebf41e5bee592529"),
        QStringLiteral("30d74e8d46e107f2"), QStringLiteral("f6890ed547403508"), QStringLiteral("f6890ed547403508"),
        QStringLiteral("f6890ed547403508"), QStringLiteral("db515799a6c3e831"), QStringLiteral("f84985288ffbc2b5"),
        QStringLiteral("a1636e83711bfde8"), QStringLiteral("37a3210c4c286c0a"), QStringLiteral("37a3210c4c286c0a"),
        QStringLiteral("9921a611d8e291db"), QStringLiteral("182a25f698339145"), QStringLiteral("f84985288ffbc2b5"),
        QStringLiteral("182a25f698339145"), QStringLiteral("182a25f698339145"), QStringLiteral("a1636e83711bfde8"),
        QStringLiteral("37a3210c4c286c0a"), QStringLiteral("ebf41e5bee592529"), QStringLiteral("52885b46715b53ce"),
        QStringLiteral("52885b46715b53ce"), QStringLiteral("52885b46715b53ce"), QStringLiteral("52885b46715b53ce"),
        QStringLiteral("52885b46715b53ce"), QStringLiteral("33a742aec2dc3753"), QStringLiteral("49ddc2f808683ba1"),
        QStringLiteral("ce3e3107897910bb"), QStringLiteral("9523fe73a1ba39f0"), QStringLiteral("9523fe73a1ba39f0"),
        QStringLiteral("9523fe73a1ba39f0"), QStringLiteral("9523fe73a1ba39f0"), QStringLiteral("e7247748db8ac2d4"),
        QStringLiteral("da9415154b07c264"), QStringLiteral("d833aefad616f415"), QStringLiteral("a1b444170cbb3df1"),
        QStringLiteral("080a1c1af0952442"), QStringLiteral("5f2f6f23bef47a12"), QStringLiteral("281f8f1cf169fcbd"),
        QStringLiteral("88bcdd58e9ac0946"), QStringLiteral("06cb7ccac7ccad77"), QStringLiteral("b4a0b68dfab0b0af"),
        QStringLiteral("02bcadbd29605f1a"), QStringLiteral("efb9bad70e41f387"), QStringLiteral("efb9bad70e41f387"),
        QStringLiteral("4c32786b6a74e2d9"), QStringLiteral("182a25f698339145"), QStringLiteral("42efa0f21664118b"),
        QStringLiteral("320582546d0ecee3"), QStringLiteral("a41a8836137db7d0"), QStringLiteral("6e52f3e0a475b3c6"),
        QStringLiteral("c841f2fa13f79703"), QStringLiteral("239d1f21188a6101"), QStringLiteral("cfaef7be258ac402"),
        QStringLiteral("704107cb3431b188"), QStringLiteral("02bcadbd29605f1a"), QStringLiteral("02bcadbd29605f1a"),
        QStringLiteral("c595360386342606"), QStringLiteral("034d1f98604c45f6"), QStringLiteral("cdb0fd4c4345c40a"),
        QStringLiteral("234a4e791e53517d"), QStringLiteral("d83109968b6a5108"), QStringLiteral("0f7764fc2e6c1f55"),
        QStringLiteral("0f7764fc2e6c1f55"), QStringLiteral("99d552abe0a6186e"),
    };
    return ids;
}

// Campaign identifiers sit in their own section, keyed by the language index written as a decimal
// number, as in "CampaignId/0".
const QString kCampaignSection = QStringLiteral("CampaignId");

QString iniKey(const QString &section, const QString &name)
{
    // Keys are case-folded so that "[hosts]" with "shopbase" in the file matches the table's
    // "Hosts/ShopBase".
    return QString(section + QLatin1Char('/') + name).toCaseFolded();
}

// A plain INI reader: "[Section]", "name = value", comments after ";" or "#" at the start of a
// line, an optional pair of double quotes around a value. Unlike QSettings it gives ";" and ","
// inside a value no meaning, which a passphrase may well contain.
bool readIni(const QString &path, QHash<QString, QString> &values)
{
    QFile file(path);
    // A file larger than 1 MiB is refused whole, so fromFile() keeps every default for it.
    constexpr qint64 kMaxSize = 1 << 20;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSize) {
        return false;
    }
    QString text = QString::fromUtf8(file.readAll());
    // A leading byte-order mark would otherwise stick to the first section name.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    QString section;
    // Splitting on "\n" alone still handles CRLF files, because trimmed() removes the "\r" left at
    // each line's end.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // The section holds for the following lines until the next header. Lines before any
            // header get an empty section, which no table entry uses.
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without "=", or with "=" first and so no name, is skipped.
        if (eq <= 0) {
            continue;
        }
        QString v = line.mid(eq + 1).trimmed();
        // Only one surrounding pair of quotes is stripped: "a b" in quotes gives a b, and a lone
        // pair of quotes gives an empty value.
        if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) {
            v = v.mid(1, v.size() - 2);
        }
        // A key that appears twice keeps its later value, because QHash::insert overwrites.
        values.insert(iniKey(section, line.left(eq).trimmed()), v);
    }
    return true;
}

bool isWebAddress(const QString &text)
{
    // StrictMode makes a malformed address invalid instead of letting it be repaired. An address
    // with a user part, as in name@host, is refused.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QStringLiteral("https") || scheme == QStringLiteral("http")) &&
           !url.host().isEmpty() && url.userInfo().isEmpty();
}

bool hasControlCharacters(const QString &text)
{
    // Only the Other_Control category counts, which includes tabs and line breaks.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The value as stored, or nullopt when it is not acceptable for its kind.
std::optional<QString> accepted(Kind kind, const QString &v)
{
    switch (kind) {
    case Kind::Url:
        return isWebAddress(v) ? std::optional(v) : std::nullopt;
    case Kind::Pattern: {
        // A pattern is tested by putting a sample domain in place of "%1" and checking the result
        // as an address. The stored value keeps its placeholder for countryWebSite().
        const QString sample = QString(v).replace(QStringLiteral("%1"), QStringLiteral("varnok-de.example"));
        return v.contains(QStringLiteral("%1")) && isWebAddress(sample) ? std::optional(v) : std::nullopt;
    }
    case Kind::ApiKey: {
        // The test c.unicode() < 128 limits the key to ASCII letters and digits, since
        // isLetterOrNumber alone accepts letters of every script. An empty key passes, because
        // all_of is true on an empty range.
        const bool plain =
            std::all_of(v.cbegin(), v.cend(), [](QChar c) { return c.unicode() < 128 && (c.isLetterOrNumber()); });
        return plain ? std::optional(v) : std::nullopt;
    }
    case Kind::Text:
        // Unlike an API key, a text value may not be empty.
        return !v.isEmpty() && !hasControlCharacters(v) ? std::optional(v) : std::nullopt;
    case Kind::CodePage:
        // The spelling from the list is stored, so "utf-8" in the file is kept as "UTF-8".
        for (const QString &known : {QStringLiteral("Windows-1252"), QStringLiteral("UTF-8")}) {
            if (v.compare(known, Qt::CaseInsensitive) == 0) {
                return known;
            }
        }
        return std::nullopt;
    case Kind::Key16: {
        // The number is stored as QString::number writes it, so any form parseSettingInteger
        // accepts is normalised. 65535 passes; 65536 and -1 are refused.
        const std::optional<qint64> n = parseSettingInteger(v);
        return n && *n >= 0 && *n <= 0xFFFF ? std::optional(QString::number(*n)) : std::nullopt;
    }
    case Kind::Seconds: {
        const std::optional<qint64> n = parseSettingInteger(v);
        // Example: "0" and "601" are refused, and the timeout keeps its default of 30.
        return n && *n >= 1 && *n <= 600 ? std::optional(QString::number(*n)) : std::nullopt;
    }
    }
    // Reached only for a Kind value outside the listed cases.
    return std::nullopt;
}

bool isCampaignId(const QString &v)
{
    // Empty is accepted and clears that language's identifier. Otherwise exactly 16 lowercase hex
    // digits are required, so an identifier with capital letters is refused.
    return v.isEmpty() || (v.size() == 16 && std::all_of(v.cbegin(), v.cend(), [](QChar c) {
                               return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                      (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
                           }));
}

} // namespace

// Starts from the built-in defaults so that a missing or unreadable file still leaves every value
// set.
InstallationSettings::InstallationSettings() : m_campaignIds(defaultCampaignIds())
{
    for (const Entry &e : entries()) {
        m_values[static_cast<std::size_t>(e.value)] = e.defaultValue;
    }
}

InstallationSettings InstallationSettings::fromFile(const QString &filePath)
{
    InstallationSettings settings;
    QHash<QString, QString> values;
    // An unreadable or oversized file leaves m_loadedFromFile false and every default in place.
    if (!readIni(filePath, values)) {
        return settings;
    }
    settings.m_loadedFromFile = true;
    for (const Entry &e : entries()) {
        const auto it = values.constFind(iniKey(e.section, e.name));
        if (it == values.constEnd()) {
            continue;
        }
        // A refused value keeps the default, and its key, spelt as in the table rather than as in
        // the file, is listed in m_rejected.
        const std::optional<QString> v = accepted(e.kind, *it);
        if (v) {
            settings.m_values[static_cast<std::size_t>(e.value)] = *v;
        } else {
            settings.m_rejected.append(e.section + QLatin1Char('/') + e.name);
        }
    }
    // Only indices 0 to kCampaignIdCount - 1 are looked up; other numbers in the section are
    // ignored.
    for (int n = 0; n < kCampaignIdCount; ++n) {
        const auto it = values.constFind(iniKey(kCampaignSection, QString::number(n)));
        if (it == values.constEnd()) {
            continue;
        }
        if (isCampaignId(*it)) {
            settings.m_campaignIds[static_cast<std::size_t>(n)] = *it;
        } else {
            settings.m_rejected.append(kCampaignSection + QLatin1Char('/') + QString::number(n));
        }
    }
    return settings;
}

QString InstallationSettings::shopBase(int pack) const
{
    // Only kChinaPack selects the China shop; every other pack gets the global one.
    return pack == kChinaPack ? shopBaseChina() : shopBaseGlobal();
}

QString InstallationSettings::shopBaseGlobal() const
{
    return value(Value::ShopBase);
}

QString InstallationSettings::shopBaseChina() const
{
    return value(Value::ShopBaseChina);
}

QString InstallationSettings::supportFileServerBase() const
{
    return value(Value::SupportFileServerBase);
}

QString InstallationSettings::apiGatewayBaseUrl() const
{
    return value(Value::ApiGatewayBaseUrl);
}

QString InstallationSettings::apiGatewayKey() const
{
    return value(Value::ApiGatewayKey);
}

QString InstallationSettings::toolMarketPortal() const
{
    return value(Value::ToolMarketPortal);
}

QString InstallationSettings::eplanDataPortal() const
{
    return value(Value::EplanDataPortal);
}

QString InstallationSettings::staffCadApplication() const
{
    return value(Value::StaffCadApplication);
}

QString InstallationSettings::energySavingServices(int pack) const
{
    return value(pack == kChinaPack ? Value::EnergySavingServicesChina : Value::EnergySavingServices);
}

QString InstallationSettings::maintenancePortal() const
{
    return value(Value::MaintenancePortal);
}

QString InstallationSettings::staffCustomerPortal() const
{
    return value(Value::StaffCustomerPortal);
}

QString InstallationSettings::staffProductLookupPortal() const
{
    return value(Value::StaffProductLookupPortal);
}

QString InstallationSettings::quickDeliveryPage() const
{
    return value(Value::QuickDeliveryPage);
}

QString InstallationSettings::countryWebSite(const QString &countryDomain) const
{
    // The stored pattern always holds "%1", because the default has it and accepted() requires it
    // of a file value.
    return value(Value::CountryWebSite).replace(QStringLiteral("%1"), countryDomain);
}

int InstallationSettings::requestTimeoutSeconds() const
{
    // The stored value is either the default "30" or a number from 1 to 600 that accepted() wrote
    // itself, so toInt() gets a plain number.
    return value(Value::RequestTimeoutSeconds).toInt();
}

QStringList InstallationSettings::countryFieldUsers() const
{
    // SkipEmptyParts drops the empty names left by doubled or trailing commas. Names are not
    // trimmed, so "A, B" yields " B" with its space.
    return value(Value::CountryFieldUsers).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString InstallationSettings::sapCodePage() const
{
    return value(Value::SapCodePage);
}

QString InstallationSettings::archivePassword() const
{
    return value(Value::ArchivePassword);
}

quint16 InstallationSettings::staffBaseKey() const
{
    return key16(Value::StaffBaseKey);
}

quint16 InstallationSettings::everybodyBaseKey() const
{
    return key16(Value::EverybodyBaseKey);
}

quint16 InstallationSettings::cipherMultiplier() const
{
    return key16(Value::CipherMultiplier);
}

CipherContext InstallationSettings::extensionCipher(const QString &userName, const QString &userDomain,
                                                    bool staffMode) const
{
    // Bundles what the extension files' cipher is given: the multiplier and addend, the user and
    // domain bases from userId() and userDomainId(), both base keys and the mode.
    CipherContext c;
    c.cipher = {cipherMultiplier(), cipherAddend()};
    c.userBase = userId(userName);
    c.domainBase = userDomainId(userDomain);
    c.staffBase = staffBaseKey();
    c.everybodyBase = everybodyBaseKey();
    c.staffMode = staffMode;
    return c;
}

quint16 InstallationSettings::cipherAddend() const
{
    return key16(Value::CipherAddend);
}

QString InstallationSettings::tokenPassphrase() const
{
    return value(Value::TokenPassphrase);
}

QString InstallationSettings::campaignId(int languageIndex) const
{
    // An index outside the table gives an empty identifier, the same result as an identifier
    // cleared in the file.
    if (languageIndex < 0 || languageIndex >= kCampaignIdCount) {
        return {};
    }
    return m_campaignIds[static_cast<std::size_t>(languageIndex)];
}

} // namespace partscope
