/*
 * Builds the engineering-tools menu entries from the shop's country address, its campaign
 * parameters and the extra tool sites. Small lambdas build each kind of link: country pages,
 * configurator pages for a part number, and local programs that fall back to a download page. The
 * fixed web entries come first, the cross-reference entry is added only in staff mode, and the
 * rest are appended after it, so the tags ascend in both cases.
 */
#include "engineering_tools.h"

namespace partscope {

std::vector<EngineeringTool> engineeringTools(const ShopSites &s, const EngineeringToolSites &tools, bool staffMode)
{
    const LinkContext &shop = s.shop;
    const QString country = shop.shopBase + shop.countryPath;
    // A shop page is the country address, the path, then campaignQ.
    const auto page = [&](const char *path) -> QString { return country + QLatin1String(path) + shop.campaignQ; };
    const auto configurator = [&](const char *partNo) -> QString {
        // The configurator address already carries its own query, so the campaign parameter is
        // appended as campaignA rather than campaignQ.
        return country + QStringLiteral("/a/") + QLatin1String(partNo) + QStringLiteral("?&autoShowConfigurator=true") +
               shop.campaignA;
    };
    // An installed tool starts directly; without it the support portal offers its download.
    const auto localOrDownload = [&](int tag, const char *name, const char *caption, const QString &program,
                                     const char *download) {
        // A non-empty program path means the tool was found. The entry then starts that program,
        // and its program flag is true.
        if (!program.isEmpty()) {
            return EngineeringTool{tag, QLatin1String(name), QLatin1String(caption), program, true};
        }
        // Without the program, the link is the support portal's download page under the shop base
        // and s.locale, and program is false.
        return EngineeringTool{tag, QLatin1String(name), QLatin1String(caption),
                               shop.shopBase + QStringLiteral("net/") + s.locale +
                                   QStringLiteral("/SupportPortal/Downloads/") + QLatin1String(download) +
                                   shop.campaignQ,
                               false};
    };
    const auto web = [](int tag, const char *name, const char *caption, const QString &link) {
        return EngineeringTool{tag, QLatin1String(name), QLatin1String(caption), link, false};
    };
    // The tags skip numbers. Staff mode inserts tag 5 between 4 and 7.
    std::vector<EngineeringTool> entries{
        web(1, "ENG_PneumSimulation", "Pneumatic simulation", page("/x/pneumatic-simulation")),
        web(3, "ENG_EoA", "End-of-arm sizing", page("/x/end-of-arm-sizing")),
        web(4, "ConFinder", "Connectivity finder", country + QStringLiteral("/s/connectivity-finder/")),
    };
    if (staffMode) {
        // The staff lookup address is used as given, with no country path or campaign parameter
        // added.
        entries.push_back(web(5, "CrossReferenceTool", "Cross-reference tool", tools.staffLookupPortal));
    }
    const std::vector<EngineeringTool> rest{
        web(7, "ENG_Stossd", "Shock absorber selection", page("/x/shock-absorber-selection-tool")),
        web(8, "ENG_AirPrep", "Pneumatic supply sizing", page("/x/pneumatic-supply-sizing")),
        web(9, "ENG_Luftverb", "Air consumption", page("/x/air-consumption")),
        web(10, "END_Massentr", "Mass moment of inertia", page("/x/mass-moment-of-inertia")),
        web(13, "ENG_ESS", "Energy saving services", tools.energySaving + shop.countryPath + shop.campaignQ),
        web(16, "Media_Res", "Media resistance", page("/x/media-resistance")),
        localOrDownload(17, "ENG_TVL", "Valve terminal checking tool", tools.valveCheckingTool, "730164"),
        web(20, "ENG_RCX", "RCX configurator", configurator("8024299")),
        localOrDownload(21, "PVATool", "Process valve automation", tools.processValveTool, "619427"),
        web(22, "VDT3DOnline", "Varnok design tool",
            shop.shopBase + QStringLiteral("x/varnok-design-tool") + shop.campaignQ),
        web(24, "ENG_SMS", "SMS sizing", page("/s/sms-sizing")),
        web(25, "ENG_PLQA", "PLQA configurator", configurator("8073655")),
        web(26, "ENG_PLQB", "PLQB configurator", configurator("8102172")),
        web(27, "ENG_PRWD", "PRWD configurator", configurator("8108611")),
        web(28, "ElectricMotionSizing1", "Electric motion sizing", page("/x/electric-motion-sizing")),
        // The shop base ends with "/": the page lies right under it.
        web(29, "ENGFlowRate", "Flow rate calculation",
            shop.shopBase + QStringLiteral("x/flowrate-calculation") + shop.campaignQ),
        web(30, "Upkeeply", "Maintenance portal", tools.maintenancePortal + shop.campaignQ),
    };
    entries.insert(entries.end(), rest.begin(), rest.end());
    return entries;
}

} // namespace partscope
