#pragma once

#include "extensions/extension_cipher.h"

#include <QString>
#include <QStringList>

#include <array>

namespace partscope {

// Hosts, keys and identifiers that belong to an installation rather than to a user: read once from
// an INI file beside the program, with built-in defaults. The default hosts lie in the reserved
// ".example" domain, so nothing reaches a real host until an installation configures one, and the
// empty default API key keeps the online features hidden.
//
// Several values are secrets (API key, archive password, base keys, cipher constants, token
// passphrase): this class has no printing or debug output, and callers must not log them either.
class InstallationSettings final
{
public:
    static constexpr int kChinaPack = 61; // Chinese (simplified): the mainland-China sites
    static constexpr int kCampaignIdCount = 65;

    // Built-in defaults.
    InstallationSettings();
    // The settings of the file at filePath; a missing or unreadable file gives the defaults, and a
    // value that is not acceptable for its setting keeps that setting's default.
    static InstallationSettings fromFile(const QString &filePath);

    // The usual name of the file beside the program.
    static QString fileName() { return QStringLiteral("Partscope.ini"); }

    bool loadedFromFile() const { return m_loadedFromFile; }
    // Names (never values) of settings in the file whose values were rejected.
    QStringList rejectedNames() const { return m_rejected; }

    QString shopBase(int pack) const;
    QString shopBaseGlobal() const;
    QString shopBaseChina() const;
    QString mediaBase(int pack) const { return shopBase(pack); }
    QString supportFileServerBase() const;
    QString apiGatewayBaseUrl() const;
    QString apiGatewayKey() const;
    bool onlineFeaturesEnabled() const { return !apiGatewayKey().isEmpty(); }
    QString toolMarketPortal() const;
    QString eplanDataPortal() const;
    QString staffCadApplication() const;
    QString energySavingServices(int pack) const;
    QString maintenancePortal() const;
    QString staffCustomerPortal() const;
    QString staffProductLookupPortal() const;
    QString quickDeliveryPage() const;
    // The country site of a language pack's country domain.
    QString countryWebSite(const QString &countryDomain) const;
    int requestTimeoutSeconds() const;
    // The staff users who see the country field beside the customer box.
    QStringList countryFieldUsers() const;
    // The code page of the SAP import file: "Windows-1252" (the default) or "UTF-8".
    QString sapCodePage() const;

    QString archivePassword() const;
    quint16 staffBaseKey() const;
    quint16 everybodyBaseKey() const;
    quint16 cipherMultiplier() const; // M of the extension cipher
    quint16 cipherAddend() const;     // A of the extension cipher
    // The cipher and base keys for reading extension files as this user in this mode.
    CipherContext extensionCipher(const QString &userName, const QString &userDomain, bool staffMode) const;
    QString tokenPassphrase() const;

    // The campaign identifier of language list index 0 … 64; empty above.
    QString campaignId(int languageIndex) const;

    enum class Value
    {
        ShopBase,
        ShopBaseChina,
        SupportFileServerBase,
        ApiGatewayBaseUrl,
        ApiGatewayKey,
        ToolMarketPortal,
        EplanDataPortal,
        StaffCadApplication,
        EnergySavingServices,
        EnergySavingServicesChina,
        MaintenancePortal,
        StaffCustomerPortal,
        StaffProductLookupPortal,
        QuickDeliveryPage,
        CountryWebSite,
        RequestTimeoutSeconds,
        CountryFieldUsers,
        SapCodePage,
        ArchivePassword,
        StaffBaseKey,
        EverybodyBaseKey,
        CipherMultiplier,
        CipherAddend,
        TokenPassphrase,
        Count
    };

private:
    QString value(Value v) const { return m_values[static_cast<std::size_t>(v)]; }
    quint16 key16(Value v) const { return static_cast<quint16>(value(v).toUInt()); }

    std::array<QString, static_cast<std::size_t>(Value::Count)> m_values;
    std::array<QString, kCampaignIdCount> m_campaignIds;
    QStringList m_rejected;
    bool m_loadedFromFile = false;
};

} // namespace partscope
