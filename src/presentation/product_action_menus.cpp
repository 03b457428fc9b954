/*
 * Holds the check items of the clipboard-monitoring and Enter-key menus as fixed tables of stored
 * item names, each paired with an action or a copy format, and turns the user's check marks into
 * the list of actions to run. Each table is built once on first call and returned by reference, so
 * callers may keep that reference. The two order functions pass a fixed run order, independent of
 * the tables' menu order, through inOrder. inOrder asks the MenuChecks callback by item name,
 * while the CopyBack step asks chosenCopy over the matching radio group instead.
 * excludedByBringToFront pairs the two bring-to-front items so the caller can uncheck the partner.
 */
#include "product_action_menus.h"

#include <algorithm>

namespace partscope {

// Clipboard menu check items; there is no Search, Cad or UserManual entry, so those actions never
// run after a clipboard hit.
const std::vector<ActionItem> &clipboardActionItems()
{
    static const std::vector<ActionItem> items = {
        {QStringLiteral("AT_ShippingDate"), ProductAction::DeliveryDate},
        {QStringLiteral("AT_PartsList"), ProductAction::AddToPartsList},
        {QStringLiteral("AT_OnlineBasket"), ProductAction::OnlineBasket},
        {QStringLiteral("AT_CircuitPad"), ProductAction::CircuitTool},
        {QStringLiteral("DO_Documentation"), ProductAction::Documentation},
        {QStringLiteral("DO_Datasheet"), ProductAction::Datasheet},
        {QStringLiteral("DO_Spareparts"), ProductAction::SpareParts},
        {QStringLiteral("DO_Accessories"), ProductAction::Accessories},
        {QStringLiteral("DO_LocalCAD"), ProductAction::LocalCad},
    };
    return items;
}

// Clipboard copy-back radio group; its order decides which format chosenCopy returns when several
// items read as checked.
const std::vector<CopyItem> &clipboardCopyItems()
{
    static const std::vector<CopyItem> items = {
        {QStringLiteral("CB_PartNo"), CopyBack::PartNo},
        {QStringLiteral("CB_PartNoType"), CopyBack::PartNoType},
        {QStringLiteral("CB_PartNotypeDesignation"), CopyBack::PartNoTypeDesignation},
        {QStringLiteral("CB_PartNotypeDesignationPU"), CopyBack::PartNoTypeDesignationPu},
        {QStringLiteral("CB_Type"), CopyBack::Type},
        {QStringLiteral("CB_TypePartNo"), CopyBack::TypePartNo},
        {QStringLiteral("CB_TypePartNoDesignation"), CopyBack::TypePartNoDesignation},
        {QStringLiteral("CB_Designation"), CopyBack::Designation},
        {QStringLiteral("CB_LineDrawing"), CopyBack::LineDrawing},
        {QStringLiteral("CB_Photo"), CopyBack::Photo},
        {QStringLiteral("CB_Symbol"), CopyBack::Symbol},
        {QStringLiteral("CB_FullProductinformation"), CopyBack::Complete},
        {QStringLiteral("CB_FullProductinformationTableLine"), CopyBack::CompleteTableLine},
        {QStringLiteral("PR_Worddocument"), CopyBack::WordComplete},
        {QStringLiteral("PR_Outlookfullinfo"), CopyBack::OutlookComplete},
        {QStringLiteral("PR_Outlookmailtableline"), CopyBack::OutlookTableLine},
    };
    return items;
}

// Enter-key check items; unlike the clipboard table these include Search, Cad and UserManual.
const std::vector<ActionItem> &enterActionItems()
{
    static const std::vector<ActionItem> items = {
        {QStringLiteral("RET_Search"), ProductAction::Search},
        {QStringLiteral("RET_ShippingDate"), ProductAction::DeliveryDate},
        {QStringLiteral("RET_PDF"), ProductAction::Documentation},
        {QStringLiteral("RET_CAD"), ProductAction::Cad},
        {QStringLiteral("RET_PDM"), ProductAction::LocalCad},
        {QStringLiteral("RET_Accessories"), ProductAction::Accessories},
        {QStringLiteral("RET_Datasheet"), ProductAction::Datasheet},
        {QStringLiteral("RET_SPC"), ProductAction::SpareParts},
        {QStringLiteral("RET_UserManual"), ProductAction::UserManual},
        {QStringLiteral("RET_Add2Basket"), ProductAction::OnlineBasket},
        {QStringLiteral("RET_PL"), ProductAction::AddToPartsList},
        {QStringLiteral("RET_CircuitPad"), ProductAction::CircuitTool},
    };
    return items;
}

// Enter-key copy-back radio group; it has no TypePartNo or TypePartNoDesignation entry.
const std::vector<CopyItem> &enterCopyItems()
{
    static const std::vector<CopyItem> items = {
        {QStringLiteral("RET_PartNo"), CopyBack::PartNo},
        {QStringLiteral("RET_PartNoType"), CopyBack::PartNoType},
        {QStringLiteral("RET_PartNoTypeDes"), CopyBack::PartNoTypeDesignation},
        {QStringLiteral("RET_PartNoTypeDesPU"), CopyBack::PartNoTypeDesignationPu},
        {QStringLiteral("RET_Type"), CopyBack::Type},
        {QStringLiteral("RET_Des"), CopyBack::Designation},
        {QStringLiteral("RET_LineDrawing"), CopyBack::LineDrawing},
        {QStringLiteral("RET_Photo"), CopyBack::Photo},
        {QStringLiteral("RET_Symbol"), CopyBack::Symbol},
        {QStringLiteral("RET_Complete"), CopyBack::Complete},
        {QStringLiteral("RET_CompleteTableLine"), CopyBack::CompleteTableLine},
        {QStringLiteral("RET_WordComplete"), CopyBack::WordComplete},
        {QStringLiteral("RET_OutlookComplete"), CopyBack::OutlookComplete},
        {QStringLiteral("RET_OutlookTableline"), CopyBack::OutlookTableLine},
    };
    return items;
}

namespace {

// Walks order and keeps each action whose menu item is checked, so the result follows order, not
// the table. An action with no item in items is dropped, and when two items share an action only
// the first item's check counts.
std::vector<ProductAction> inOrder(const std::vector<ActionItem> &items, const std::vector<CopyItem> &copies,
                                   const std::vector<ProductAction> &order, const MenuChecks &checked)
{
    std::vector<ProductAction> run;
    for (const ProductAction action : order) {
        // CopyBack has no check item of its own: it runs when any item of the copy radio group is
        // checked.
        if (action == ProductAction::CopyBack) {
            if (chosenCopy(copies, checked) != CopyBack::None) {
                run.push_back(action);
            }
            continue;
        }
        const auto item =
            std::find_if(items.begin(), items.end(), [action](const ActionItem &i) { return i.action == action; });
        if (item != items.end() && checked(item->name)) {
            run.push_back(action);
        }
    }
    return run;
}

} // namespace

// Example: with AT_CircuitPad and CB_Type checked the result is CopyBack, CircuitTool, since the
// copy step comes second here.
std::vector<ProductAction> clipboardActionOrder(const MenuChecks &checked)
{
    using A = ProductAction;
    return inOrder(clipboardActionItems(), clipboardCopyItems(),
                   {A::DeliveryDate, A::CopyBack, A::CircuitTool, A::OnlineBasket, A::Documentation, A::Accessories,
                    A::Datasheet, A::SpareParts, A::AddToPartsList, A::LocalCad},
                   checked);
}

// Here the copy step comes last. Example: RET_PDF and RET_Complete checked give Documentation,
// CopyBack; with nothing checked the result is empty.
std::vector<ProductAction> enterActionOrder(const MenuChecks &checked)
{
    using A = ProductAction;
    return inOrder(enterActionItems(), enterCopyItems(),
                   {A::DeliveryDate, A::Search, A::Documentation, A::Cad, A::Accessories, A::Datasheet, A::OnlineBasket,
                    A::SpareParts, A::UserManual, A::AddToPartsList, A::LocalCad, A::CircuitTool, A::CopyBack},
                   checked);
}

// Returns the first checked item in table order. Example: with CB_Type and CB_PartNo both checked
// this gives PartNo, because CB_PartNo comes earlier.
CopyBack chosenCopy(const std::vector<CopyItem> &items, const MenuChecks &checked)
{
    for (const CopyItem &item : items) {
        if (checked(item.name)) {
            return item.copy;
        }
    }
    return CopyBack::None;
}

// Returns the partner item to uncheck; any other name gives a null string, meaning there is
// nothing to uncheck.
QString excludedByBringToFront(const QString &checkedName)
{
    if (checkedName == QLatin1String("MNU_BringToFront")) {
        return QStringLiteral("MNU_BringToFrontNotFocused");
    }
    if (checkedName == QLatin1String("MNU_BringToFrontNotFocused")) {
        return QStringLiteral("MNU_BringToFront");
    }
    return {};
}

} // namespace partscope
