#pragma once

#include <QString>

#include <array>
#include <optional>

namespace partscope {

// The regions that have their own article and quick-delivery lists; Worldwide lists everything.
enum class SalesRegion
{
    DACH,
    EMEA,
    GCN,
    IN,
    NAM,
    NAS,
    SAM,
    SEA,
    Worldwide
};

inline constexpr std::array<SalesRegion, 8> kListedRegions = {SalesRegion::DACH, SalesRegion::EMEA, SalesRegion::GCN,
                                                              SalesRegion::IN,   SalesRegion::NAM,  SalesRegion::NAS,
                                                              SalesRegion::SAM,  SalesRegion::SEA};

QString regionCode(SalesRegion region); // "DACH" … "SEA", "WW"
std::optional<SalesRegion> regionFromCode(const QString &code);

// Region codes of the settings: 2 WW, 3 DACH, 4 EMEA, 5 GCN, 6 IN, 7 NAM, 8 NAS, 9 SAM, 10 SEA.
std::optional<SalesRegion> salesRegionFromCode(int code);
int salesRegionCode(SalesRegion region);

} // namespace partscope
