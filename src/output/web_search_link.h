#pragma once

#include "search/search_fields.h"

#include <QString>

namespace partscope {

// Where the shop lies for the current language.
struct LinkContext
{
    QString shopBase;    // ends with "/"
    QString countryPath; // "gb/en"
    QString campaignQ;   // "?fwacid=" + id, or empty
    QString campaignA;   // "&fwacid=" + id, or empty
};

// What the web-search button of the search fields knows about the shown product.
struct WebSearchState
{
    bool hasFocusedRow = false;
    bool isGroupHeader = false;
    QString partNo;
    QString typeCode;
    QString marker;
    QString rowLink;          // the picture link of additional and outdated rows
    QString onlineSearchLink; // link of the online-search label
    SearchFields fields;
    bool matchcode = false;
    bool xLengthPanelVisible = false;
    QString typeCodeLabel; // shown type code, for customer-key rows
    bool chosenThroughCustomerBox = false;
    bool portalButtonVisible = false;
    QString portalCaption;
    bool dealerBuild = false;
    QString dealerLink; // "%1" part number, "%2" length, "%3" type code
};

// The link the web-search button opens; empty for a group heading.
QString webSearchLink(const WebSearchState &state, const LinkContext &context);

} // namespace partscope
