/*
 * Holds the catalogue tables, product list and tree, search, extension data, filters and language
 * state, and keeps them in step. Loading has two stages: loadAtCreation reads the creation group
 * and builds the language packs from it, and loadAtFirstActivation reads the rest and does the
 * first rebuild. Before activation the setters only record options; rebuild builds the list, fits
 * extra tree-node slots into it, then builds the tree.
 */
#include "workspace.h"

namespace partscope {

// m_search keeps references to m_list, m_tables and m_extensions, which are declared before it and
// so are already constructed here.
Workspace::Workspace(const ResourceSource &resources) : m_tables(resources), m_search(m_list, m_tables, m_extensions) {}

void Workspace::loadAtCreation()
{
    m_tables.loadCreationGroup();
    // Needs programStrings from the group just loaded; until this runs, text(TextId) is empty and
    // applyLanguage returns false.
    m_packs = std::make_unique<LanguagePacks>(m_tables.programStrings);
}

void Workspace::loadAtFirstActivation()
{
    if (m_activated) {
        return;
    }
    m_tables.loadActivationGroup();
    // Set before rebuild, which does nothing while m_activated is false.
    m_activated = true;
    rebuild();
}

bool Workspace::applyLanguage(int pack)
{
    if (!m_packs) {
        return false;
    }
    const auto context = applyLanguagePack(*m_packs, pack, m_staffMode);
    if (!context) {
        return false;
    }
    // Only a different pack or an empty stored title counts as a change; the options are copied
    // either way, so a pack applied before activation still reaches the first rebuild.
    const bool changed = m_language.pack != context->pack || m_language.title.isEmpty();
    m_language = *context;
    m_options.productLanguage = m_language.productLanguage;
    m_options.packSizeLabel = m_language.packSizeLabel;
    m_options.quickDeliveryRegion = m_language.quickDeliveryRegion;
    if (m_activated && changed) {
        m_list.redesignate(m_tables, m_language.productLanguage, m_language.packSizeLabel);
        m_tree.rename(m_tables, m_language.nodeLanguage, QStringLiteral(PARTSCOPE_VERSION),
                      text(TextId::ShowPhasedOut));
    }
    return true;
}

void Workspace::setArticleRegion(SalesRegion region)
{
    if (m_options.articleRegion != region) {
        m_options.articleRegion = region;
        rebuild();
    }
}

void Workspace::setOutdatedProducts(bool on)
{
    if (m_options.outdatedProducts != on) {
        m_options.outdatedProducts = on;
        rebuild();
    }
}

void Workspace::setExtensions(ExtensionInputs inputs)
{
    m_extensions = std::move(inputs);
    m_treeNodes = m_extensions.treeNodeLines.isEmpty() ? AdditionalTreeNodesFile{}
                                                       : parseAdditionalTreeNodes(m_extensions.treeNodeLines);
}

void Workspace::rebuild()
{
    if (!m_activated) {
        return;
    }
    m_list.build(m_tables, m_options, m_extensions);
    if (!m_treeNodes.nodes.empty()) {
        // The slots are planned against the list just built, so this must follow build.
        applyExtraTreeNodeSlots(m_list, planExtraTreeNodeSlots(m_treeNodes, m_list));
    }
    buildTree();
}

void Workspace::buildTree()
{
    TreeExtras extras;
    extras.programVersion = QStringLiteral(PARTSCOPE_VERSION);
    extras.outdatedShown = m_options.outdatedProducts;
    extras.outdatedCaption = text(TextId::ShowPhasedOut);
    extras.extensions = &m_extensions;
    extras.additionalNodes = m_treeNodes.nodes;
    m_tree.build(m_tables, m_language.nodeLanguage, m_language.quickDeliveryRegion, extras);
}

TreeSelection Workspace::selectTreeNode(int nodeId)
{
    if (m_tree.indexOfNode(nodeId) >= 0) {
        return m_tree.selectNode(nodeId, m_list, m_filters, m_extensions);
    }
    // A node id the tree does not know falls back to a selection with no node.
    return ProductTree::selectWithoutNode(m_list, m_filters, m_extensions);
}

} // namespace partscope
