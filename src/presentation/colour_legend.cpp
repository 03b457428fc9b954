/*
 * Decides how tree nodes are drawn and fills the colour legend panel: the list's visible legend
 * labels in their order, then three tree entries whose looks come from the same treeNodeLook the
 * tree itself uses.
 */
#include "colour_legend.h"

#include "language/app_texts.h"

#include <algorithm>

namespace partscope {

namespace {

constexpr int kFamilyDepth = 2; // any depth below the bold levels

} // namespace

TreeNodeLook treeNodeLook(int depth, bool leaf, bool quickDelivery)
{
    TreeNodeLook look;
    // A leaf is never bold, even at depth 0 or 1; depth only matters for inner nodes.
    look.bold = depth < 2 && !leaf;
    look.italic = leaf;
    if (leaf && quickDelivery) {
        look.textColour = ListColour::QuickDeliveryMark;
    }
    return look;
}

ColourLegend colourLegend(const LanguagePacks &packs, int pack, QStringView locale,
                          const ListPresentationContext &context, bool outdatedListed)
{
    ColourLegend legend;
    legend.title = AppTexts::text(pack, AppText::LegendTitle);
    const std::vector<LegendLabel> labels = legendLabels(packs, pack, locale, context, outdatedListed);
    // Labels marked invisible are dropped here, so listLabels holds only what is shown.
    std::copy_if(labels.begin(), labels.end(), std::back_inserter(legend.listLabels),
                 [](const LegendLabel &l) { return l.visible; });
    // Each entry looks as the tree draws such a node.
    legend.treeEntries = {
        {AppTexts::text(pack, AppText::LegendTreeGroup), treeNodeLook(0, false, false)},
        {AppTexts::text(pack, AppText::LegendTreeFamily), treeNodeLook(kFamilyDepth, true, false)},
        {AppTexts::text(pack, AppText::LegendTreeQuickFamily), treeNodeLook(kFamilyDepth, true, true)},
    };
    return legend;
}

} // namespace partscope
