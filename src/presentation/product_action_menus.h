#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace partscope {

// What the clipboard monitoring and the Enter key can do with the product they show.
enum class ProductAction
{
    DeliveryDate,
    Search,
    Documentation,
    Cad,
    Accessories,
    Datasheet,
    OnlineBasket,
    SpareParts,
    UserManual,
    AddToPartsList,
    LocalCad,
    CircuitTool,
    CopyBack, // the chosen format of the menu's radio group
};

// The formats the radio groups copy back.
enum class CopyBack
{
    None,
    PartNo,
    PartNoType,
    PartNoTypeDesignation,
    PartNoTypeDesignationPu,
    Type,
    TypePartNo,
    TypePartNoDesignation,
    Designation,
    LineDrawing,
    Photo,
    Symbol,
    Complete,
    CompleteTableLine,
    WordComplete,
    OutlookComplete,
    OutlookTableLine,
};

struct ActionItem
{
    QString name; // the menu item and its stored check mark
    ProductAction action;
};

struct CopyItem
{
    QString name;
    CopyBack copy;
};

// The check items of the two menus in menu order, and their copy-back radio groups.
const std::vector<ActionItem> &clipboardActionItems();
const std::vector<CopyItem> &clipboardCopyItems();
const std::vector<ActionItem> &enterActionItems();
const std::vector<CopyItem> &enterCopyItems();

using MenuChecks = std::function<bool(const QString &name)>;

// The checked actions in the order they run: after a clipboard hit the delivery date, the copy
// back, the circuit tool, the basket, documentation, accessories, datasheet, spare parts, the parts
// list and the local CAD; on Enter the delivery date, the search, documentation, CAD, accessories,
// datasheet, basket, spare parts, user manual, parts list, local CAD, circuit tool and the copy.
std::vector<ProductAction> clipboardActionOrder(const MenuChecks &checked);
std::vector<ProductAction> enterActionOrder(const MenuChecks &checked);

// The format of a radio group: its first checked item, None when none is.
CopyBack chosenCopy(const std::vector<CopyItem> &items, const MenuChecks &checked);

// The clipboard's bring-to-front options exclude each other: checking one unchecks the other.
QString excludedByBringToFront(const QString &checkedName);

} // namespace partscope
