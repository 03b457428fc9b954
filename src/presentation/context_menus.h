#pragma once

#include "presentation/detail_view.h"

#include <QString>
#include <QStringList>

#include <bitset>
#include <vector>

namespace partscope {

class LanguagePacks;

// The context menus of the product list and the product tree: which entries they hold, with
// which captions, and which of them can be used. The views only show the entries and route a
// chosen command to the session or the window.

enum class MenuCommand
{
    // Copy formats of one product; the table line also for several.
    CopyPartNo,
    CopyPartNoType,
    CopyPartNoTypeDesignation,
    CopyPartNoTypeDesignationPackingUnit,
    CopyType,
    CopyTypePartNo,
    CopyTypePartNoDesignation,
    CopyDesignation,
    CopyDesignationPartNoType,
    CopyDesignationTypePartNo,
    CopyPhoto,
    CopyLineDrawing,
    CopySymbol,
    CopyCompleteInformation,
    CopyTableLine,
    // Pages and documents of one product.
    ShowOnline,
    ShowDocumentation,
    ShowDatasheet,
    ShowReliabilityDatasheet,
    ShowOperatingInstructions,
    ShowAccessoriesPage,
    ShowSpareParts,
    ShowCad,
    // The list and the other windows.
    ExpandAccessories,
    ShowIsAccessoryOf,
    AddToPartsList, // argument: list 1 to 10
    AddToOnlineBasket,
    InsertInCircuitPad,
    CompareProducts,
    SelectAll,
    ShowLegend,
    // The tree.
    TreeNodeWebPage,
    ExpandAll,
    CollapseAll,
    Count
};

inline constexpr int kMenuCommandCount = static_cast<int>(MenuCommand::Count);
inline constexpr int kMenuPartsLists = 10; // the parts lists one can add to

// Which commands this build carries out. The others stay in the menus, disabled, with the hint that
// they come with a later version, so that the menus keep their shape as the features arrive.
class MenuCommandSet final
{
public:
    static MenuCommandSet builtNow();
    static MenuCommandSet all();

    bool contains(MenuCommand command) const { return m_commands.test(static_cast<std::size_t>(command)); }
    MenuCommandSet &add(MenuCommand command)
    {
        m_commands.set(static_cast<std::size_t>(command));
        return *this;
    }

private:
    std::bitset<kMenuCommandCount> m_commands;
};

struct MenuEntry
{
    enum class Kind
    {
        Command,
        Submenu,
        Separator,
        Heading // a caption above the entries, not a command
    };

    Kind kind = Kind::Command;
    MenuCommand command = MenuCommand::Count;
    int argument = 0;
    QString text;
    bool enabled = false;
    bool later = false;             // disabled because the feature is not built yet
    std::vector<MenuEntry> entries; // of a submenu
};

// Where the list's menu was opened.
enum class RowMenuTarget
{
    None,        // below the rows
    Product,     // a product row (also a selected one among several)
    GroupHeading // an accessory group heading
};

struct RowMenuInput
{
    RowMenuTarget target = RowMenuTarget::None;
    int selectedProducts = 0;    // selected rows, group headings not counted
    int listRows = 0;            // rows the list shows
    bool hasAccessories = false; // the row lists accessories, so it can be expanded
    ActionStates actions;        // what the shown product offers, as its tool bar
    bool reliabilityDatasheet = false;
    bool photo = false; // the shown product has a photo, a symbol to copy
    bool symbol = false;
    // The parts lists' captions (name and count); "Parts list n" when not given.
    QStringList partsListCaptions;
};

// A group heading offers no product commands; two or more selected products get the commands for
// a selection (with the count as heading); one product gets its copy formats, pages, documents
// and accessories. Every menu ends with "select all" and the colour legend.
std::vector<MenuEntry> rowMenu(const RowMenuInput &input, const LanguagePacks &packs, int pack,
                               const MenuCommandSet &built = MenuCommandSet::builtNow());

struct TreeMenuInput
{
    bool webPage = false; // the selected node has a shop page
    bool hasNodes = false;
};

std::vector<MenuEntry> treeMenu(const TreeMenuInput &input, const LanguagePacks &packs, int pack,
                                const MenuCommandSet &built = MenuCommandSet::builtNow());

} // namespace partscope
