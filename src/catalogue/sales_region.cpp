/*
 * Maps sales regions to and from the text codes of the lists and the numeric codes 2 to 10 of the
 * settings.
 */
#include "sales_region.h"

namespace partscope {

QString regionCode(SalesRegion region)
{
    switch (region) {
    case SalesRegion::DACH:
        return QStringLiteral("DACH");
    case SalesRegion::EMEA:
        return QStringLiteral("EMEA");
    case SalesRegion::GCN:
        return QStringLiteral("GCN");
    case SalesRegion::IN:
        return QStringLiteral("IN");
    case SalesRegion::NAM:
        return QStringLiteral("NAM");
    case SalesRegion::NAS:
        return QStringLiteral("NAS");
    case SalesRegion::SAM:
        return QStringLiteral("SAM");
    case SalesRegion::SEA:
        return QStringLiteral("SEA");
    case SalesRegion::Worldwide:
        return QStringLiteral("WW");
    }
    // Reached only for a value outside the enumerators, which has no code.
    return {};
}

std::optional<SalesRegion> regionFromCode(const QString &code)
{
    for (SalesRegion r : kListedRegions) {
        if (code.compare(regionCode(r), Qt::CaseInsensitive) == 0) {
            return r;
        }
    }
    // Worldwide is not in kListedRegions, so its code is matched here; an unknown code gives no
    // region.
    if (code.compare(QLatin1String("WW"), Qt::CaseInsensitive) == 0) {
        return SalesRegion::Worldwide;
    }
    return std::nullopt;
}

std::optional<SalesRegion> salesRegionFromCode(int code)
{
    static constexpr std::array<SalesRegion, 9> regions = {SalesRegion::Worldwide, SalesRegion::DACH, SalesRegion::EMEA,
                                                           SalesRegion::GCN,       SalesRegion::IN,   SalesRegion::NAM,
                                                           SalesRegion::NAS,       SalesRegion::SAM,  SalesRegion::SEA};
    // Code minus 2 indexes the table: for instance, 5 gives index 3, which is GCN.
    if (code < 2 || code > 10) {
        return std::nullopt;
    }
    return regions[static_cast<std::size_t>(code - 2)];
}

int salesRegionCode(SalesRegion region)
{
    for (int code = 2; code <= 10; ++code) {
        if (salesRegionFromCode(code) == region) {
            return code;
        }
    }
    // Every enumerator sits in the table, so this fallback to Worldwide's code is reached only by
    // a value outside the enumeration.
    return 2;
}

} // namespace partscope
