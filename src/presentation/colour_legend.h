#pragma once

#include "presentation/list_presentation.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace partscope {

class LanguagePacks;

// How a tree node is written: the first two levels bold, families (leaves) italic, and families
// with quickly available products in the stopwatch colour.
struct TreeNodeLook
{
    bool bold = false;
    bool italic = false;
    std::optional<int> textColour; // the view's default when unset

    bool operator==(const TreeNodeLook &) const = default;
};

TreeNodeLook treeNodeLook(int depth, bool leaf, bool quickDelivery);

struct TreeLegendEntry
{
    QString text;
    TreeNodeLook look;
};

// The colour legend panel: what the marks of the list's first column and the looks of the tree's
// nodes mean.
struct ColourLegend
{
    QString title;
    std::vector<LegendLabel> listLabels; // only those to show, in order
    std::vector<TreeLegendEntry> treeEntries;
};

ColourLegend colourLegend(const LanguagePacks &packs, int pack, QStringView locale,
                          const ListPresentationContext &context, bool outdatedListed);

} // namespace partscope
