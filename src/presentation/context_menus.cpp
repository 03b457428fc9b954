/*
 * Builds the context menus of the product list and the tree as plain entry trees, with captions
 * from the chosen language pack. A MenuCommandSet names the commands that count as built.
 * MenuBuilder turns each command into an entry: when the set lacks the command, the entry is
 * flagged as later and greyed; otherwise the caller's applicability decides whether it is enabled.
 * rowMenu picks one of three menus from the clicked row and the selection count, and treeMenu
 * returns one fixed menu.
 */
#include "context_menus.h"

#include "language/app_texts.h"
#include "language/language_packs.h"
#include "language/pack_sentences.h"
#include "presentation/list_presentation.h"

#include <initializer_list>

namespace partscope {

// The commands counted as built; AddToOnlineBasket and InsertInCircuitPad are not among them, so
// with this set their entries are flagged later and always disabled.
MenuCommandSet MenuCommandSet::builtNow()
{
    MenuCommandSet set;
    set.add(MenuCommand::CopyPartNo)
        .add(MenuCommand::CopyPartNoType)
        .add(MenuCommand::CopyPartNoTypeDesignation)
        .add(MenuCommand::CopyPartNoTypeDesignationPackingUnit)
        .add(MenuCommand::CopyType)
        .add(MenuCommand::CopyTypePartNo)
        .add(MenuCommand::CopyTypePartNoDesignation)
        .add(MenuCommand::CopyDesignation)
        .add(MenuCommand::CopyDesignationPartNoType)
        .add(MenuCommand::CopyDesignationTypePartNo)
        .add(MenuCommand::CopyPhoto)
        .add(MenuCommand::CopyLineDrawing)
        .add(MenuCommand::CopySymbol)
        .add(MenuCommand::CopyCompleteInformation)
        .add(MenuCommand::CopyTableLine)
        .add(MenuCommand::ShowOnline)
        .add(MenuCommand::ShowReliabilityDatasheet)
        .add(MenuCommand::ExpandAccessories)
        .add(MenuCommand::ShowIsAccessoryOf)
        .add(MenuCommand::AddToPartsList)
        .add(MenuCommand::CompareProducts)
        .add(MenuCommand::ShowDocumentation)
        .add(MenuCommand::ShowDatasheet)
        .add(MenuCommand::ShowOperatingInstructions)
        .add(MenuCommand::ShowAccessoriesPage)
        .add(MenuCommand::ShowSpareParts)
        .add(MenuCommand::ShowCad)
        .add(MenuCommand::SelectAll)
        .add(MenuCommand::ShowLegend)
        .add(MenuCommand::TreeNodeWebPage)
        .add(MenuCommand::ExpandAll)
        .add(MenuCommand::CollapseAll);
    return set;
}

MenuCommandSet MenuCommandSet::all()
{
    MenuCommandSet set;
    // Casts each number from 0 up to kMenuCommandCount - 1, so every enum value in that range
    // counts as built.
    for (int c = 0; c < kMenuCommandCount; ++c) {
        set.add(static_cast<MenuCommand>(c));
    }
    return set;
}

namespace {

// Holds the pack and the built set for one menu build; it keeps references, so packs and built
// must outlive it, as they do within rowMenu and treeMenu.
class MenuBuilder final
{
public:
    MenuBuilder(const LanguagePacks &packs, int pack, const MenuCommandSet &built)
        : m_packs(packs), m_pack(pack), m_built(built)
    {
    }

    QString text(TextId id) const { return m_packs.text(m_pack, id); }
    QString text(AppText id) const { return AppTexts::text(m_pack, id); }
    // Counted captions go through countedText with the language belonging to the pack, not the
    // pack number itself.
    QString counted(TextId id, int count) const
    {
        return countedText(text(id), count, AppTexts::languageOfPack(m_pack));
    }
    // Copy formats are named by their fields in order: "Part no. + Type + Designation".
    QString fields(std::initializer_list<TextId> ids) const
    {
        QStringList names;
        for (const TextId id : ids) {
            names.append(text(id));
        }
        return names.join(QStringLiteral(" + "));
    }

    // argument carries extra data for the command, such as the parts list number.
    MenuEntry command(MenuCommand command, const QString &caption, bool applicable, int argument = 0) const
    {
        MenuEntry e;
        e.command = command;
        e.argument = argument;
        e.text = caption;
        // An entry is enabled only when it is both built and applicable; e.g. CopyPhoto with
        // copying allowed but no photo is built yet disabled, and a command missing from the built
        // set is disabled whatever applicable says.
        e.later = !m_built.contains(command);
        e.enabled = !e.later && applicable;
        return e;
    }

    static MenuEntry submenu(const QString &caption, std::vector<MenuEntry> entries)
    {
        MenuEntry e;
        e.kind = MenuEntry::Kind::Submenu;
        e.text = caption;
        // An empty submenu is greyed; the submenu's own enabled state ignores whether its entries
        // are enabled.
        e.enabled = !entries.empty();
        e.entries = std::move(entries);
        return e;
    }

    static MenuEntry separator()
    {
        MenuEntry e;
        e.kind = MenuEntry::Kind::Separator;
        return e;
    }

    static MenuEntry heading(const QString &caption)
    {
        MenuEntry e;
        e.kind = MenuEntry::Kind::Heading;
        e.text = caption;
        return e;
    }

    MenuEntry partsLists(bool applicable, const QStringList &captions) const
    {
        std::vector<MenuEntry> lists;
        for (int n = 1; n <= kMenuPartsLists; ++n) {
            // The captions given name the first lists in order; lists beyond them fall back to the
            // generic parts-list caption plus their number, e.g. with two captions the third reads
            // as that caption followed by " 3".
            const QString caption = n <= captions.size()
                                        ? captions[n - 1]
                                        : text(TextId::PartsList) + QLatin1Char(' ') + QString::number(n);
            // The argument is the 1-based list number, for named and generic entries alike.
            lists.push_back(command(MenuCommand::AddToPartsList, caption, applicable, n));
        }
        return submenu(text(TextId::AddToPartsList), std::move(lists));
    }

    // The entries every list menu ends with.
    void appendGeneral(std::vector<MenuEntry> &menu, int listRows) const
    {
        // Select all needs at least one row; the legend entry is always applicable.
        menu.push_back(command(MenuCommand::SelectAll, text(TextId::SelectAll), listRows > 0));
        menu.push_back(command(MenuCommand::ShowLegend, text(AppText::LegendTitle), true));
    }

private:
    const LanguagePacks &m_packs;
    int m_pack;
    const MenuCommandSet &m_built;
};

// The menu for one product row: a copy submenu grouped by leading field, a show submenu, accessory
// commands, the places the product can be sent to, then the general entries. Every copy entry
// needs a.copy; photo, line drawing and symbol also need in.photo or in.symbol.
std::vector<MenuEntry> singleProductMenu(const RowMenuInput &in, const MenuBuilder &b)
{
    using C = MenuCommand;
    using T = TextId;
    const ActionStates &a = in.actions;
    std::vector<MenuEntry> copy = {
        b.command(C::CopyPartNo, b.fields({T::PartNo}), a.copy),
        b.command(C::CopyPartNoType, b.fields({T::PartNo, T::Type}), a.copy),
        b.command(C::CopyPartNoTypeDesignation, b.fields({T::PartNo, T::Type, T::Designation}), a.copy),
        b.command(C::CopyPartNoTypeDesignationPackingUnit,
                  b.fields({T::PartNo, T::Type, T::Designation, T::PackingUnit}), a.copy),
        MenuBuilder::separator(),
        b.command(C::CopyType, b.fields({T::Type}), a.copy),
        b.command(C::CopyTypePartNo, b.fields({T::Type, T::PartNo}), a.copy),
        b.command(C::CopyTypePartNoDesignation, b.fields({T::Type, T::PartNo, T::Designation}), a.copy),
        MenuBuilder::separator(),
        b.command(C::CopyDesignation, b.fields({T::Designation}), a.copy),
        b.command(C::CopyDesignationPartNoType, b.fields({T::Designation, T::PartNo, T::Type}), a.copy),
        b.command(C::CopyDesignationTypePartNo, b.fields({T::Designation, T::Type, T::PartNo}), a.copy),
        MenuBuilder::separator(),
        b.command(C::CopyPhoto, b.text(T::Photo), a.copy && in.photo),
        b.command(C::CopyLineDrawing, b.text(T::Photo) + QStringLiteral(" ◻"), a.copy && in.photo),
        b.command(C::CopySymbol, b.text(T::Symbol), a.copy && in.symbol),
        MenuBuilder::separator(),
        b.command(C::CopyCompleteInformation, b.text(T::CompleteInformation), a.copy),
        b.command(C::CopyTableLine, b.text(T::TableLine), a.copy),
    };
    // Showing online is always applicable; the other show entries follow the action states.
    std::vector<MenuEntry> show = {
        b.command(C::ShowOnline, b.text(T::ShowOnline), true),
        MenuBuilder::separator(),
        b.command(C::ShowDocumentation, b.text(T::Documentation), a.documentation),
        b.command(C::ShowDatasheet, b.text(T::Datasheet), a.datasheet),
    };
    // The reliability datasheet entry exists only for products that have one, rather than
    // appearing disabled like the others.
    if (in.reliabilityDatasheet) {
        show.push_back(b.command(C::ShowReliabilityDatasheet, b.text(T::ReliabilityDatasheet), true));
    }
    show.push_back(b.command(C::ShowOperatingInstructions, b.text(T::OperatingInstructions), a.userManual));
    show.push_back(b.command(C::ShowAccessoriesPage, b.text(T::Accessories), a.accessories));
    show.push_back(b.command(C::ShowSpareParts, b.text(T::SpareParts), a.spareParts));
    show.push_back(b.command(C::ShowCad, b.text(T::Cad), a.cad));

    std::vector<MenuEntry> menu;
    menu.push_back(MenuBuilder::submenu(b.text(T::CopyToClipboard), std::move(copy)));
    menu.push_back(MenuBuilder::submenu(b.text(T::ShowMenu), std::move(show)));
    menu.push_back(MenuBuilder::separator());
    menu.push_back(b.command(C::ExpandAccessories, b.text(T::ShowAccessories), in.hasAccessories));
    menu.push_back(b.command(C::ShowIsAccessoryOf, b.text(T::IsAccessoryOf), true));
    menu.push_back(MenuBuilder::separator());
    // Adding to a parts list is always applicable for a single product.
    menu.push_back(b.partsLists(true, in.partsListCaptions));
    menu.push_back(b.command(C::AddToOnlineBasket, b.text(T::AddToOnlineBasket), a.basket));
    menu.push_back(b.command(C::InsertInCircuitPad, b.text(T::InsertInCircuitPad), a.circuitDrawing));
    menu.push_back(MenuBuilder::separator());
    b.appendGeneral(menu, in.listRows);
    return menu;
}

// The limits are those of the multi-selection panel's buttons.
std::vector<MenuEntry> selectionMenu(const RowMenuInput &in, const MenuBuilder &b)
{
    using C = MenuCommand;
    // Applicability depends on the selection count alone, not on which products are selected.
    const MultiSelectionActions limits = multiSelectionActions(in.selectedProducts);
    std::vector<MenuEntry> menu;
    // The heading carries the count in the pack's counted form and is not a command.
    menu.push_back(MenuBuilder::heading(b.counted(TextId::ProductsSelected, in.selectedProducts)));
    // With several products the copy submenu offers only the table line, always applicable.
    menu.push_back(MenuBuilder::submenu(b.text(TextId::CopyToClipboard),
                                        {b.command(C::CopyTableLine, b.text(TextId::TableLine), true)}));
    menu.push_back(b.command(C::CompareProducts, b.text(TextId::CompareProducts), limits.productCompare));
    menu.push_back(MenuBuilder::separator());
    menu.push_back(b.partsLists(limits.addToPartsList, in.partsListCaptions));
    menu.push_back(b.command(C::AddToOnlineBasket, b.text(TextId::AddToOnlineBasket), limits.addToBasket));
    menu.push_back(
        b.command(C::InsertInCircuitPad, b.text(TextId::InsertInCircuitPad), limits.insertIntoCircuitDrawing));
    menu.push_back(MenuBuilder::separator());
    b.appendGeneral(menu, in.listRows);
    return menu;
}

} // namespace

std::vector<MenuEntry> rowMenu(const RowMenuInput &input, const LanguagePacks &packs, int pack,
                               const MenuCommandSet &built)
{
    const MenuBuilder b(packs, pack, built);
    // Group headings are checked first, so even with several products selected a right-click on a
    // heading gives only the general entries.
    if (input.target != RowMenuTarget::GroupHeading) {
        // Two or more selected products give the selection menu whatever row type was clicked; one
        // or none falls through to the row's own type.
        if (input.selectedProducts >= 2) {
            return selectionMenu(input, b);
        }
        if (input.target == RowMenuTarget::Product) {
            return singleProductMenu(input, b);
        }
    }
    // Any other target, or a group heading, gets just Select all and the legend.
    std::vector<MenuEntry> menu;
    b.appendGeneral(menu, input.listRows);
    return menu;
}

std::vector<MenuEntry> treeMenu(const TreeMenuInput &input, const LanguagePacks &packs, int pack,
                                const MenuCommandSet &built)
{
    const MenuBuilder b(packs, pack, built);
    // The tree's web-page entry reuses the list's Show online caption but has its own command;
    // expanding and collapsing need at least one node.
    return {
        b.command(MenuCommand::TreeNodeWebPage, b.text(TextId::ShowOnline), input.webPage),
        MenuBuilder::separator(),
        b.command(MenuCommand::ExpandAll, b.text(AppText::MenuExpandAll), input.hasNodes),
        b.command(MenuCommand::CollapseAll, b.text(AppText::MenuCollapseAll), input.hasNodes),
        MenuBuilder::separator(),
        b.command(MenuCommand::ShowLegend, b.text(AppText::LegendTitle), true),
    };
}

} // namespace partscope
