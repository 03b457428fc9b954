#pragma once

#include "output/product_links.h"

#include <QString>

#include <vector>

namespace partscope {

// The sites and local programs the engineering-tools menu reaches besides the shop.
struct EngineeringToolSites
{
    QString energySaving;      // the energy-saving services site (its Chinese value for the Chinese pack)
    QString maintenancePortal; // start page of the maintenance service portal
    QString staffLookupPortal; // the staff's product lookup; the cross-reference entry is staff only
    // The installed checking tools, when found (empty: their download pages instead).
    QString valveCheckingTool;
    QString processValveTool;
};

struct EngineeringTool
{
    int tag = 0;
    QString name;    // the entry's object name
    QString caption; // the tool's own name, the same in every language
    QString link;    // a web page, or the installed program to start
    bool program = false;
};

// The entries of the engineering-tools menu in menu order; the cross-reference tool only for staff.
std::vector<EngineeringTool> engineeringTools(const ShopSites &s, const EngineeringToolSites &tools, bool staffMode);

} // namespace partscope
