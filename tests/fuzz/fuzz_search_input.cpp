// What a user types or pastes into the search fields, over the catalogue the program embeds: the
// text rules that classify it (part number, type code, X length, order ID, product key) and the
// search that selects a product by it. An input's lines fill the first search field, the second
// and the length field.
#include "catalogue/catalogue_tables.h"
#include "catalogue/product_list.h"
#include "catalogue/resource_source.h"
#include "extensions/extension_inputs.h"
#include "search/product_search.h"
#include "search/search_fields.h"
#include "search/text_rules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using namespace partscope;

struct Catalogue
{
    EmbeddedResources resources;
    CatalogueTables tables{resources};
    ExtensionInputs inputs;
    ProductList list;

    Catalogue()
    {
        tables.loadCreationGroup();
        tables.loadActivationGroup();
        ProductListOptions options;
        options.outdatedProducts = true;
        list.build(tables, options, inputs);
    }
};

void classify(const QString &text, const QString &length, const Catalogue &catalogue)
{
    (void)MatchCode(text);
    (void)compactInput(text);
    (void)decimalVariant(text);
    (void)isIntegerText(text);
    (void)IsProductKey(text);
    (void)IsOrderId(text);
    (void)waitsForEnter(text);
    const QString stripped = stripSearchText(text);
    if (stripped.size() > text.size()) {
        std::abort();
    }
    if (const std::optional<GapSplit> split = splitAtGap(text)) {
        if (split->head.size() + split->tail.size() > text.size()) {
            std::abort();
        }
    }
    (void)insertLength(text, length);
    (void)CheckForXLengthMinMax(catalogue.tables.xLengths, text, length);
    (void)completeWithLength(catalogue.tables.xLengths, text, text, length);
}

Catalogue *catalogue = nullptr;

} // namespace

// The catalogue is built once, as at the program's start, and outside the time of any input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    catalogue = new Catalogue;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)).split(QLatin1Char('\n'));
    SearchFields fields;
    fields.editId1 = lines.value(0);
    fields.editId2 = lines.value(1);
    fields.editX = lines.value(2);
    fields.editId2Visible = lines.size() > 1;
    classify(fields.editId1, fields.editX, *catalogue);

    ProductSearch search(catalogue->list, catalogue->tables, catalogue->inputs);
    for (const bool matchcode : {false, true}) {
        const SearchSettings settings{matchcode, false};
        for (const bool commit : {false, true}) {
            const SearchHit hit = search.find(fields.editId1, commit, false, settings);
            if (hit.id < -1 || hit.id >= catalogue->list.rowCount()) {
                std::abort();
            }
        }
        SearchFields typed = fields;
        (void)search.SearchFromInput(false, typed, settings);
    }
    (void)ProductSearch::GetEditID2IfVisible(fields, QStringLiteral("-"));
    return 0;
}
