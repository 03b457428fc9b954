/*
 * Holds the catalogue's lookup lists, each read by resource name from a ResourceSource. The lists
 * load in two groups: loadCreationGroup reads the part numbers, the per-region article lists and
 * the program strings, and loadActivationGroup reads the rest; a group that finished loading is
 * not loaded again. Every load logs the name and takes the prepared catalogue's ready-made list
 * when one matches the resource's size; otherwise it parses the bytes. Per-region lists sit in
 * arrays indexed by the region's enum value. Prepared search keys and rows are handed out only
 * when the lists they depend on came from the prepared catalogue.
 */
#include "catalogue_tables.h"

#include "resource_source.h"

#include <optional>

namespace partscope {

namespace {

std::size_t regionSlot(SalesRegion region)
{
    // Worldwide has no slot, so articles() and quickDelivery() throw for it rather than index the
    // arrays.
    if (region == SalesRegion::Worldwide) {
        throw std::invalid_argument("the worldwide range has no list of its own");
    }
    return static_cast<std::size_t>(region);
}

} // namespace

MissingResourceError::MissingResourceError(const QString &name)
    : std::runtime_error("missing catalogue resource " + name.toStdString())
{
}

const LookupList &ProductTable::column(ProductColumn c) const
{
    switch (c) {
    case ProductColumn::PartNo:
        return partNo;
    case ProductColumn::Type:
        return type;
    case ProductColumn::PackingUnit:
        return packingUnit;
    case ProductColumn::SortType:
        return sortType;
    case ProductColumn::Btn:
        return btn;
    case ProductColumn::Pic:
        return pic;
    case ProductColumn::Sym:
        return sym;
    case ProductColumn::Xyno:
        return xyno;
    case ProductColumn::AccessoryLinks:
        return accessoryLinks;
    case ProductColumn::TreeNode1:
    case ProductColumn::TreeNode2:
    case ProductColumn::TreeNode3:
    case ProductColumn::TreeNode4:
    case ProductColumn::TreeNode5:
        break;
    }
    // Only the five tree-node columns reach this point; their offset from TreeNode1 selects the
    // entry in treeNodes.
    return treeNodes[static_cast<std::size_t>(c) - static_cast<std::size_t>(ProductColumn::TreeNode1)];
}

QStringView ProductTable::value(ProductColumn c, RowIndex r) const
{
    // Columns from TreeNode1 on are read one line earlier than the others: row r is line r - 1
    // there and line r elsewhere.
    const bool headerless = c >= ProductColumn::TreeNode1;
    return column(c).line(headerless ? r - 1 : r);
}

const QStringList &CatalogueTables::resourceNames()
{
    static const QStringList names = {
        QStringLiteral("PARTNO_"),
        QStringLiteral("TYPE_"),
        QStringLiteral("PACKINGUNIT_"),
        QStringLiteral("SORTTYPE_"),
        QStringLiteral("BTN_"),
        QStringLiteral("PIC_"),
        QStringLiteral("SYM_"),
        QStringLiteral("XYNO_"),
        QStringLiteral("ACCDATAARTICLEIDTOLINK"),
        QStringLiteral("TREENODE1"),
        QStringLiteral("TREENODE2"),
        QStringLiteral("TREENODE3"),
        QStringLiteral("TREENODE4"),
        QStringLiteral("TREENODE5"),
        QStringLiteral("ARTICLES_DACH"),
        QStringLiteral("ARTICLES_EMEA"),
        QStringLiteral("ARTICLES_GCN"),
        QStringLiteral("ARTICLES_IN"),
        QStringLiteral("ARTICLES_NAM"),
        QStringLiteral("ARTICLES_NAS"),
        QStringLiteral("ARTICLES_SAM"),
        QStringLiteral("ARTICLES_SEA"),
        QStringLiteral("LFP_DACH"),
        QStringLiteral("LFP_EMEA"),
        QStringLiteral("LFP_GCN"),
        QStringLiteral("LFP_IN"),
        QStringLiteral("LFP_NAM"),
        QStringLiteral("LFP_NAS"),
        QStringLiteral("LFP_SAM"),
        QStringLiteral("LFP_SEA"),
        QStringLiteral("BNN_ID"),
        QStringLiteral("PRODUCTSTRINGS"),
        QStringLiteral("TREENODES_"),
        QStringLiteral("NODENAMES"),
        QStringLiteral("FOXNODEID"),
        QStringLiteral("OUTDATEDPRODUCTS"),
        QStringLiteral("RELDATASHEET"),
        QStringLiteral("PARTNOIDCODETOOL"),
        QStringLiteral("ZWEIZEILIGERIDCODE"),
        QStringLiteral("LBSTARTIDCODE"),
        QStringLiteral("PARTNO_TOOLMARKET"),
        QStringLiteral("PRICEUSERS"),
        QStringLiteral("ACCGROUPID"),
        QStringLiteral("ACCTXT"),
        QStringLiteral("ACCDATALINKTOACCARTICLEIDLISTPZ"),
        QStringLiteral("X_PARTNO"),
        QStringLiteral("UNITID"),
        QStringLiteral("VALMIN"),
        QStringLiteral("VALMAX"),
        QStringLiteral("PROGRAMSTRINGS"),
    };
    return names;
}

CatalogueTables::CatalogueTables(const ResourceSource &source) : m_source(source) {}

LookupList CatalogueTables::load(const QString &name)
{
    const QByteArray bytes = m_source.bytes(name);
    // Only a null array counts as missing; a resource that is present but empty still loads.
    if (bytes.isNull()) {
        throw MissingResourceError(name);
    }
    m_loadLog.append(name);
    // The prepared list is used only when the prepared catalogue holds one for this name and byte
    // size; otherwise the bytes are parsed.
    if (const PreparedCatalogue *prepared = m_source.prepared()) {
        if (std::optional<LookupList> list = prepared->list(name, bytes.size())) {
            return std::move(*list);
        }
    }
    return LookupList::fromBytes(bytes);
}

void CatalogueTables::loadCreationGroup()
{
    // The flag is set only after every load has succeeded, so a throw part way through leaves the
    // whole group to be loaded again.
    if (m_creationLoaded) {
        return;
    }
    products.partNo = load(QStringLiteral("PARTNO_"));
    for (SalesRegion r : kListedRegions) {
        m_articles[regionSlot(r)] = load(QStringLiteral("ARTICLES_") + regionCode(r));
    }
    programStrings = load(QStringLiteral("PROGRAMSTRINGS"));
    m_creationLoaded = true;
}

void CatalogueTables::loadActivationGroup()
{
    if (m_activationLoaded) {
        return;
    }
    products.accessoryLinks = load(QStringLiteral("ACCDATAARTICLEIDTOLINK"));
    bnnId = load(QStringLiteral("BNN_ID"));
    products.type = load(QStringLiteral("TYPE_"));
    products.packingUnit = load(QStringLiteral("PACKINGUNIT_"));
    products.sortType = load(QStringLiteral("SORTTYPE_"));
    products.btn = load(QStringLiteral("BTN_"));
    products.pic = load(QStringLiteral("PIC_"));
    products.sym = load(QStringLiteral("SYM_"));
    products.xyno = load(QStringLiteral("XYNO_"));
    treeNodeLines = load(QStringLiteral("TREENODES_"));
    foxNodeIds = load(QStringLiteral("FOXNODEID"));
    nodeNames = load(QStringLiteral("NODENAMES"));
    for (int i = 0; i < 5; ++i) {
        products.treeNodes[static_cast<std::size_t>(i)] = load(QStringLiteral("TREENODE") + QString::number(i + 1));
    }
    idCodeToolPartNumbers = load(QStringLiteral("PARTNOIDCODETOOL"));
    reliabilityDatasheets = load(QStringLiteral("RELDATASHEET"));
    priceUsers = load(QStringLiteral("PRICEUSERS"));
    toolMarketPartNumbers = load(QStringLiteral("PARTNO_TOOLMARKET"));
    // Filled in a fixed order, but each region lands in its own slot regardless of that order.
    for (SalesRegion r : {SalesRegion::EMEA, SalesRegion::NAM, SalesRegion::GCN, SalesRegion::DACH, SalesRegion::NAS,
                          SalesRegion::SEA, SalesRegion::IN, SalesRegion::SAM}) {
        m_quickDelivery[regionSlot(r)] = load(QStringLiteral("LFP_") + regionCode(r));
    }
    accessoryLinkTable = load(QStringLiteral("ACCDATALINKTOACCARTICLEIDLISTPZ"));
    accessoryGroupIds = load(QStringLiteral("ACCGROUPID"));
    accessoryGroupTexts = load(QStringLiteral("ACCTXT"));

    twoLineOrderCodes = load(QStringLiteral("ZWEIZEILIGERIDCODE"));
    // Fixed entries are appended after the loaded list, so they are present even if the resource
    // lacks them.
    for (const char *partNo : {"197330", "8079933", "547965"}) {
        twoLineOrderCodes.append(QString::fromLatin1(partNo));
    }
    orderCodeStarts = load(QStringLiteral("LBSTARTIDCODE"));
    for (const char *token : {"HM", "KM", "KS", "FE", "EA"}) {
        orderCodeStarts.append(QString::fromLatin1(token));
    }

    productStrings = load(QStringLiteral("PRODUCTSTRINGS"));
    outdatedProducts = load(QStringLiteral("OUTDATEDPRODUCTS"));

    LookupList units = load(QStringLiteral("UNITID"));
    LookupList maxima = load(QStringLiteral("VALMAX"));
    LookupList minima = load(QStringLiteral("VALMIN"));
    LookupList partNumbers = load(QStringLiteral("X_PARTNO"));
    // One entry per line index, the header line included (it never equals a part number).
    xLengths.clear();
    xLengths.reserve(static_cast<std::size_t>(partNumbers.count()));
    // Index i pairs the i-th line of all four lists, so the lists must share one line order.
    for (qsizetype i = 0; i < partNumbers.count(); ++i) {
        xLengths.push_back({partNumbers.at(i), minima.at(i), maxima.at(i), units.at(i)});
    }
    m_activationLoaded = true;
}

QString CatalogueTables::designation(RowIndex r, int languageL) const
{
    // The product's xyno value is looked up in the id list, and its position k selects the string.
    const qsizetype k = bnnId.indexOf(products.xyno.line(r));
    if (k < 0) {
        return QStringLiteral("XXX");
    }
    const qsizetype block = productStrings.count() / 31;
    return productStrings.at((languageL - 1) * block + k);
}

const PreparedSearchKeys *CatalogueTables::preparedSearchKeys() const
{
    const PreparedCatalogue *prepared = m_source.prepared();
    const PreparedSearchKeys *keys = prepared ? prepared->searchKeys() : nullptr;
    // The part number, type and outdated lists must all be in place, and the keys must have been
    // built over the same number of sources. For example, 1000 products plus 40 outdated products
    // must give sources = 1040.
    if (!keys || !products.partNo.isInPlace() || !products.type.isInPlace() || !outdatedProducts.isInPlace()) {
        return nullptr;
    }
    const auto sources = static_cast<std::size_t>(products.productCount() + outdatedProducts.count());
    return keys->sources == sources ? keys : nullptr;
}

std::span<const PreparedRow> CatalogueTables::preparedRows() const
{
    const PreparedCatalogue *prepared = m_source.prepared();
    // Rows are offered only when there is exactly one per product and every list a row reads from
    // was taken from the prepared catalogue; otherwise an empty span is returned.
    if (!prepared || prepared->rows().size() != static_cast<std::size_t>(products.productCount())) {
        return {};
    }
    // Every list a row's numbers are read or looked up from.
    bool inPlace = products.partNo.isInPlace() && products.sortType.isInPlace() && products.xyno.isInPlace() &&
                   bnnId.isInPlace();
    for (const LookupList &column : products.treeNodes) {
        inPlace = inPlace && column.isInPlace();
    }
    // The article and quick-delivery arrays share one slot per region, so one index walks both.
    for (std::size_t i = 0; i < m_quickDelivery.size(); ++i) {
        inPlace = inPlace && m_quickDelivery[i].isInPlace() && m_articles[i].isInPlace();
    }
    return inPlace ? prepared->rows() : std::span<const PreparedRow>();
}

const LookupList &CatalogueTables::articles(SalesRegion region) const
{
    return m_articles[regionSlot(region)];
}

const LookupList &CatalogueTables::quickDelivery(SalesRegion region) const
{
    return m_quickDelivery[regionSlot(region)];
}

} // namespace partscope
