#pragma once

#include "catalogue/additional_tree_nodes.h"
#include "catalogue/catalogue_tables.h"
#include "catalogue/list_filters.h"
#include "catalogue/product_list.h"
#include "catalogue/product_tree.h"
#include "extensions/extension_inputs.h"
#include "language/app_texts.h"
#include "language/language_packs.h"
#include "search/product_search.h"
#include "search/search_fields.h"
#include "shell/installation_settings.h"

#include <memory>

namespace partscope {

class ResourceSource;

// The working state: catalogue lists, product list and tree, search, extension data and the
// current language. The session owns it and changes it; everyone else reads it through const.
class Workspace final
{
public:
    explicit Workspace(const ResourceSource &resources);
    Q_DISABLE_COPY_MOVE(Workspace)

    // Main-window creation: PARTNO_, the article lists and the language packs.
    void loadAtCreation();
    // First activation: the remaining lists, then the product list and the tree.
    void loadAtFirstActivation();
    bool firstActivationDone() const { return m_activated; }

    // Applies a language pack; false when the pack's language line is broken (nothing changes).
    // After the first activation designations and tree names follow at once.
    bool applyLanguage(int pack);
    const LanguageContext &language() const { return m_language; }
    QString text(TextId id) const { return m_packs ? m_packs->text(m_language.pack, id) : QString(); }
    QString text(AppText id) const { return AppTexts::text(m_language.pack, id); }
    const LanguagePacks &packs() const { return *m_packs; }

    // Settings that shape the list; each rebuilds list and tree when it changes.
    void setArticleRegion(SalesRegion region);
    void setOutdatedProducts(bool on);
    SalesRegion articleRegion() const { return m_options.articleRegion; }
    bool outdatedProducts() const { return m_options.outdatedProducts; }
    void rebuild();

    // Tree selection through the list filters; returns what the window shows.
    TreeSelection selectTreeNode(int nodeId);
    ListFilters &listFilters() { return m_filters; }
    const ListFilters &listFilters() const { return m_filters; }

    CatalogueTables &tables() { return m_tables; }
    const CatalogueTables &tables() const { return m_tables; }
    ProductList &list() { return m_list; }
    const ProductList &list() const { return m_list; }
    ProductTree &tree() { return m_tree; }
    const ProductTree &tree() const { return m_tree; }
    ProductSearch &search() { return m_search; }
    const ProductSearch &search() const { return m_search; }
    ExtensionInputs &extensions() { return m_extensions; }
    const ExtensionInputs &extensions() const { return m_extensions; }
    // The extension files as read at the start; the next rebuild uses them.
    void setExtensions(ExtensionInputs inputs);
    // "AdditionalTreeNodes.txt" as the tree merges it (empty when absent).
    const AdditionalTreeNodesFile &additionalTreeNodes() const { return m_treeNodes; }
    SearchFields &fields() { return m_fields; }
    const SearchFields &fields() const { return m_fields; }
    SearchSettings &searchSettings() { return m_searchSettings; }
    const SearchSettings &searchSettings() const { return m_searchSettings; }
    const InstallationSettings &installation() const { return m_installation; }
    void setInstallation(InstallationSettings settings) { m_installation = std::move(settings); }
    bool staffMode() const { return m_staffMode; }
    void setStaffMode(bool on) { m_staffMode = on; }

private:
    void buildTree();

    CatalogueTables m_tables;
    ExtensionInputs m_extensions;
    AdditionalTreeNodesFile m_treeNodes;
    ProductList m_list;
    ProductTree m_tree;
    ProductSearch m_search;
    ListFilters m_filters;
    SearchFields m_fields;
    SearchSettings m_searchSettings;
    std::unique_ptr<LanguagePacks> m_packs;
    LanguageContext m_language;
    InstallationSettings m_installation;
    ProductListOptions m_options;
    bool m_activated = false;
    bool m_staffMode = false;
};

} // namespace partscope
