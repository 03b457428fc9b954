// The installation settings file beside the program (Partscope.ini), as an administrator or a
// stray program leaves it: every value is taken or rejected by its kind, and the values the
// program derives from it come out whole.
#include "shell/installation_settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using partscope::InstallationSettings;
    static QTemporaryDir scratch;
    const QString path = scratch.filePath(InstallationSettings::fileName());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) != static_cast<qint64>(size)) {
            std::abort();
        }
    }
    const InstallationSettings settings = InstallationSettings::fromFile(path);
    for (const int pack : {0, 4, InstallationSettings::kChinaPack, 200}) {
        (void)settings.shopBase(pack);
        (void)settings.energySavingServices(pack);
    }
    (void)settings.supportFileServerBase();
    (void)settings.apiGatewayBaseUrl();
    (void)settings.onlineFeaturesEnabled();
    (void)settings.countryWebSite(QStringLiteral("de"));
    (void)settings.countryFieldUsers();
    (void)settings.extensionCipher(QStringLiteral("user"), QStringLiteral("DOMAIN"), true);
    (void)settings.tokenPassphrase();
    // The request time-out and the SAP code page are used as they come: only accepted values.
    const int seconds = settings.requestTimeoutSeconds();
    const QString codePage = settings.sapCodePage();
    if (seconds < 1 || seconds > 600 ||
        (codePage != QStringLiteral("Windows-1252") && codePage != QStringLiteral("UTF-8"))) {
        std::abort();
    }
    for (int i = -1; i <= InstallationSettings::kCampaignIdCount; ++i) {
        (void)settings.campaignId(i);
    }
    return 0;
}
