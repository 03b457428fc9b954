// What leaves the program from the parts lists: the spreadsheet, the SAP hand-offs and the plain
// copies for order entry.
#include "output/url_encoding.h"
#include "output/xlsx_workbook.h"
#include "session.h"
#include "shell/export_choices.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>

namespace partscope {

// Builds the column captions in the order the parts-list columns use. Thirteen fixed entries take
// indices 0 to 12, with information columns 1 and 2 at 9 and 10. Information columns 3 to 9 follow
// at 13 to 19, and "#" closes the list at index 20, giving 21 captions.
QStringList Session::partsListCaptions() const
{
    const ExtensionInputs &extensions = m_workspace.extensions();
    // n counts from 1, so info(1) reads informationColumns[0]; the calls below use n from 1 to 9,
    // so the extension inputs must hold at least nine information columns.
    const auto info = [&extensions](int n) {
        return extensions.informationColumns[static_cast<std::size_t>(n - 1)].title;
    };
    QStringList c{text(TextId::Quantity),
                  text(TextId::PartNo),
                  text(TextId::Type),
                  text(TextId::Designation),
                  QStringLiteral("ID1"),
                  QStringLiteral("ID2"),
                  text(TextId::XLength),
                  text(TextId::Remarks),
                  text(TextId::ShippingDate),
                  info(1),
                  info(2),
                  QStringLiteral("Customer part no."),
                  text(TextId::PackingUnit)};
    for (int n = 3; n <= 9; ++n) {
        c.append(info(n));
    }
    c.append(QStringLiteral("#"));
    return c;
}

// Turns the stored export options into the choices the spreadsheet and table writers read. The two
// name flags only take effect when all lists go into one sheet.
ExportChoices exportChoicesOf(const ExportOptions &o, bool allInOne, bool nameInColumn, bool nameInRow)
{
    ExportChoices c;
    c.colourCodes = o.colourCodes;
    c.lineNumbers = o.withLineNumbers;
    c.photo = o.photo;
    c.drawing = o.drawing;
    c.symbol = o.symbol;
    c.picturesAsLinks = o.asLinks;
    // The column flags in o.columns are read by position in the user's order, not by field number.
    // With order {3, 0, …} and columns[0] set, field 3 becomes the first exported field.
    const std::array<int, kExportFieldCount> order = fieldOrderOrDefault(o.columnOrder);
    for (std::size_t position = 0; position < order.size(); ++position) {
        if (o.columns[position]) {
            c.fields.push_back(order[position]);
        }
    }
    c.multiLine = o.multiLine;
    c.typeLink = o.typeLink;
    c.qrType = o.qrCodeType;
    c.qrPartNo = o.qrCodePartNo;
    c.qrLinks = o.qrCode;
    c.datasheetColumns = o.quickData;
    c.datasheetSingleCell = o.quickDataSingleCell;
    // Link kinds are kept as their indices, in ascending order, and only for the kinds whose flag
    // is set.
    for (int k = 0; k < kLinkKinds; ++k) {
        if (o.linkColumns[static_cast<std::size_t>(k)]) {
            c.linkKinds.push_back(k);
        }
    }
    // There are four slots for extra link languages; the chosen slot numbers are kept, not the
    // languages themselves.
    for (int l = 0; l < 4; ++l) {
        if (o.addLinkLanguage[static_cast<std::size_t>(l)]) {
            c.extraLanguages.push_back(l);
        }
    }
    c.allInOne = allInOne;
    // Without allInOne both flags stay false, whatever the caller passes.
    c.nameInColumn = allInOne && nameInColumn;
    c.nameInRow = allInOne && nameInRow;
    return c;
}

// Fills the captions the writers put above fields, pictures and links, all taken from the current
// language's texts.
ExportCaptions Session::exportCaptions(const ExportOptions &o) const
{
    ExportCaptions w;
    const QStringList columns = partsListCaptions();
    for (int f = 0; f < kExportFields; ++f) {
        // QStringList::value gives an empty string for an index past the 21 captions, so a field
        // without a caption gets an empty header instead of a failure.
        w.fields[static_cast<std::size_t>(f)] = columns.value(f);
    }
    const PictureCaptions pictures = pictureCaptions(*this);
    w.photo = pictures.photo;
    w.drawing = pictures.drawing;
    w.symbol = pictures.symbol;
    w.type = columns.value(static_cast<int>(PartsListColumn::Type));
    w.partNo = columns.value(static_cast<int>(PartsListColumn::PartNo));
    w.datasheet = text(TextId::QuickDatasheetSingleCell);
    w.linkHeaders = exportLinkCaptions(*this, pictures);
    w.linkTexts = w.linkHeaders;
    // Index 10 is the slot that linksIn in exportFactsOf fills with the EPLAN link, so that
    // column's cell text is fixed while its header keeps the translated caption.
    w.linkTexts[10] = QStringLiteral("EPLAN");
    w.currentLanguage = text(TextId::Title);
    for (std::size_t l = 0; l < 4; ++l) {
        // A stored language index outside the table is pulled back to its nearest end, e.g. −1
        // becomes 0, so the lookup below stays in range.
        const int index = std::clamp(o.addLinkLanguageIndex[l], 0, kLinkLanguageCount - 1);
        w.languageNames[l] = linkLanguages()[static_cast<std::size_t>(index)].entry;
    }
    w.partsListWord = text(TextId::PartsList);
    return w;
}

namespace {

// The product page of an item with its order codes; its own link for a customer-defined item.
QString itemProductLink(const PartsListItem &item, const QString &marker, bool found, const LinkContext &shop)
{
    // A customer-defined item carries its own link and gets it even when its part number is not in
    // the catalogue.
    if (item.custom) {
        return item.link;
    }
    if (!found) {
        return {};
    }
    // The URL is the shop base, the country path, "/a/" and the part number. Order codes are added
    // as query parameters, percent-encoded by PathEncode.
    const QString base = shop.shopBase + shop.countryPath + QStringLiteral("/a/") + item[PartsListColumn::PartNo];
    // Marker "F" opens the configurator on the product page, but only in the two branches that
    // append the configure part.
    const QString configure = marker == QLatin1String("F") ? QStringLiteral("&autoShowConfigurator=true") : QString();
    const QString code1 = QStringLiteral("?identCode1=") + PathEncode(item[PartsListColumn::Id1]);
    // With a stroke length set, only the first order code is passed, with neither the second code
    // nor the configurator flag.
    if (!item[PartsListColumn::Stroke].isEmpty()) {
        return base + code1 + shop.campaignA;
    }
    if (!item[PartsListColumn::Id2].isEmpty()) {
        return base + code1 + QStringLiteral("&identCode2=") + PathEncode(item[PartsListColumn::Id2]) + configure +
               shop.campaignA;
    }
    if (!item[PartsListColumn::Id1].isEmpty()) {
        return base + code1 + configure + shop.campaignA;
    }
    // Without any order code the plain product page gets a slash and campaignQ instead of
    // campaignA.
    return base + QLatin1Char('/') + shop.campaignQ;
}

// Whether additional information n may leave the program: its file is loaded and neither keeps it
// from the clipboard nor is enciphered.
InformationExportable informationMayLeave(const ExtensionInputs &extensions)
{
    // The returned function keeps a reference to the extension inputs, so it must not be called
    // after the workspace they belong to is gone.
    return [&extensions](int n) {
        const InformationColumnInput &column = extensions.informationColumns[static_cast<std::size_t>(n - 1)];
        return column.loaded && column.clipboard;
    };
}

// A picture of the archive as PNG, heightPx high (0: as it is).
QByteArray pngOf(const std::optional<QByteArray> &stored, int heightPx)
{
    // An absent or undecodable picture gives an empty array, which the callers store as "no
    // picture".
    if (!stored) {
        return {};
    }
    QImage image = QImage::fromData(*stored);
    if (image.isNull()) {
        return {};
    }
    // Pictures are only scaled down. A 300-pixel photo with heightPx 53 becomes 53 high, while a
    // 40-pixel one, or any picture with heightPx 0, keeps its size.
    if (heightPx > 0 && image.height() > heightPx) {
        image = image.scaledToHeight(heightPx, Qt::SmoothTransformation);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 80); // little compression: the workbook's zip compresses it again
    return png;
}

} // namespace

// Gathers what the writers need about one parts-list item: catalogue state, product link, embedded
// pictures, media URLs and per-language link sets.
ExportItemFacts Session::exportFactsOf(const PartsListItem &item, const ExportChoices &c,
                                       const ExportPictures &pictures) const
{
    ExportItemFacts f;
    const QString &partNo = item[PartsListColumn::PartNo];
    const int id = list().idByPartNo(partNo);
    f.inCatalogue = id >= 0;
    // An item not in the catalogue gets an empty record, so its marker is empty and the product
    // link comes only from a custom item's own link.
    const ProductRecord r = f.inCatalogue ? list().record(id) : ProductRecord();
    f.marker = r.marker;
    const ShopSites sites = shopSites();
    f.productLink = itemProductLink(item, r.marker, f.inCatalogue, sites.shop);
    // Items outside the catalogue stop here, with no pictures, media URLs or further links.
    if (!f.inCatalogue) {
        return f;
    }
    // Pictures are present only for part numbers that exportSpreadsheet drew. The table copy
    // passes an empty map, so there they stay empty.
    if (const auto drawn = pictures.constFind(partNo); drawn != pictures.cend()) {
        f.photo = c.photo ? drawn->photo : QByteArray();
        f.drawing = c.drawing ? drawn->photo : QByteArray();
        f.symbol = drawn->symbol;
    }
    f.pictureId = r.pictureId;
    f.symbolId = r.symbolId;
    f.photoUrl = mediaLink(r.pictureId, MediaSize::List, true, sites);
    f.drawingUrl = mediaLink(r.pictureId, MediaSize::Drawing, true, sites);
    f.symbolUrl = mediaLink(r.symbolId, MediaSize::Drawing, true, sites);
    // When no link kind is chosen, the cost of building the link inputs and both link sets is
    // skipped.
    if (c.linkKinds.empty()) {
        return f;
    }
    ProductLinkInputs p;
    p.partNo = partNo;
    p.marker = r.marker;
    p.typeCode = r.typeCode;
    p.fields.editId1 = item[PartsListColumn::Id1];
    p.fields.editId2 = item[PartsListColumn::Id2];
    // The second order-code field counts as visible whenever the item has a second code.
    p.fields.editId2Visible = !p.fields.editId2.isEmpty();
    p.fields.editX = item[PartsListColumn::Stroke];
    p.quantity = item[PartsListColumn::Quantity];
    p.idCodeToolListed = m_workspace.tables().idCodeToolPartNumbers.contains(partNo);
    const DetailLists lists = DetailLists::of(m_workspace.tables());
    // The reliability datasheet link is built only when the part number appears in the loaded
    // reliability list, and it stays empty otherwise.
    const bool reliable = lists.reliabilityDatasheets && lists.reliabilityDatasheets->indexOf(partNo) >= 0;
    const auto linksIn = [&](const ShopSites &s) {
        return std::array<QString, kLinkKinds>{documentationLink(p, s),
                                               userManualLink(p, s),
                                               datasheetLink(p, s),
                                               accessoriesLink(p, s),
                                               cadLink(p, s),
                                               mediaLink(r.pictureId, MediaSize::Large, true, s),
                                               mediaLink(r.symbolId, MediaSize::Large, true, s),
                                               mediaLink(r.pictureId, MediaSize::Drawing, true, s),
                                               sparePartsLink(p, s),
                                               basketLink(p, s),
                                               eplanLink(partNo, s),
                                               reliable ? reliabilityDatasheetLink(partNo, s) : QString()};
    };
    f.links = linksIn(sites);
    // Each extra language gets the same link kinds, built from a copy of the sites where only the
    // shop's country path is swapped. The language index is read from the stored export options
    // and clamped like in exportCaptions.
    for (const int l : c.extraLanguages) {
        ShopSites other = sites;
        other.shop.countryPath = linkLanguages()[static_cast<std::size_t>(std::clamp(
                                                     m_settings.exports.options.addLinkLanguageIndex[std::size_t(l)], 0,
                                                     kLinkLanguageCount - 1))]
                                     .countryPath;
        f.languageLinks[static_cast<std::size_t>(l)] = linksIn(other);
    }
    return f;
}

bool Session::exportSpreadsheet(const SpreadsheetRequest &request, const QString &path, QString &error) const
{
    const ExportChoices choices =
        exportChoicesOf(request.options, request.allInOne, request.nameInColumn, request.nameInRow);
    // List numbers that validPartsList rejects are dropped without notice, and the others are kept
    // in the order requested.
    std::vector<const PartsList *> chosen;
    for (const int n : request.lists) {
        if (validPartsList(n)) {
            chosen.push_back(&m_partsLists[static_cast<std::size_t>(n)]);
        }
    }
    // The pictures of every part number once, read one after the other from the archive and drawn
    // side by side; 40 points high at 96 dpi, the symbol too, as a taller one would cover the rows
    // below.
    ExportPictures pictures;
    // Pictures are only read when they are embedded, not exported as links, and when at least one
    // picture kind is chosen.
    if (!choices.picturesAsLinks && (choices.photo || choices.drawing || choices.symbol)) {
        struct Stored
        {
            QString partNo;
            std::optional<QByteArray> photo;
            std::optional<QByteArray> symbol;
        };
        QList<Stored> stored;
        QSet<QString> seen;
        for (const PartsList *list : chosen) {
            for (const PartsListItem &item : list->items) {
                const QString &partNo = item[PartsListColumn::PartNo];
                // The set makes a part number that occurs in several items or lists load once.
                // Part numbers outside the catalogue are never read.
                if (!seen.contains(partNo) && this->list().idByPartNo(partNo) >= 0) {
                    seen.insert(partNo);
                    stored.append(
                        {partNo,
                         choices.photo || choices.drawing ? archivePicture(PictureKind::Photo, partNo) : std::nullopt,
                         choices.symbol ? archivePicture(PictureKind::Symbol, partNo) : std::nullopt});
                }
            }
        }
        // blockingMapped scales and encodes the pictures on the thread pool and keeps the input
        // order, so drawn[i] belongs to stored[i] in the loop below. 40 points at 96 dpi is 40 ×
        // 96 / 72 ≈ 53 pixels.
        const QList<ExportPicture> drawn = QtConcurrent::blockingMapped(stored, [](const Stored &s) {
            return ExportPicture{pngOf(s.photo, 53), pngOf(s.symbol, 53)};
        });
        for (qsizetype i = 0; i < stored.size(); ++i) {
            pictures.insert(stored[i].partNo, drawn[i]);
        }
    }
    // The item's position argument is ignored; the facts depend only on the item, the choices and
    // the drawn pictures.
    const ExportFacts facts = [&](const PartsListItem &item, int) { return exportFactsOf(item, choices, pictures); };
    const InformationExportable exportable = informationMayLeave(m_workspace.extensions());
    const std::vector<XlsxSheet> sheets =
        spreadsheetSheets(chosen, choices, exportCaptions(request.options), facts, exportable);
    // An empty result means nothing was left to write, and this is reported as an error instead of
    // an empty workbook.
    if (sheets.empty()) {
        error = QStringLiteral("The chosen parts lists are empty.");
        return false;
    }
    return writeWorkbook(path, sheets, error);
}

// Builds the rich table copy of one parts list, or of the rows listed in only. An invalid list
// gives an empty copy.
RichCopy Session::partsListTableCopy(int target, const ExportOptions &options, const std::vector<int> &only) const
{
    if (!validPartsList(target)) {
        return {};
    }
    const PartsList &chosen = m_partsLists[static_cast<std::size_t>(target)];
    std::vector<int> positions;
    // An empty only selects every row. Otherwise rows are taken in list order, whatever order only
    // has, and indices outside the list are ignored.
    for (int p = 0; p < chosen.items.size(); ++p) {
        if (only.empty() || std::find(only.begin(), only.end(), p) != only.end()) {
            positions.push_back(p);
        }
    }
    // The copy is a single table, so the all-in-one sheet and its name placement never apply.
    const ExportChoices choices = exportChoicesOf(options, false, false, false);
    const ExportCaptions captions = exportCaptions(options);
    TableCopyWords words;
    const QStringList columns = partsListCaptions();
    for (int k = 0; k < kPartsListColumns; ++k) {
        words.columns[static_cast<std::size_t>(k)] = columns.value(k);
    }
    words.photo = captions.photo;
    words.drawing = captions.drawing;
    words.symbol = captions.symbol;
    words.links = text(TextId::Links);
    words.languageNames = captions.languageNames;
    words.addToBasket = text(TextId::AddToOnlineBasket);
    const ShopSites shop = shopSites();
    const TableCopySites sites{
        shop.shop.shopBase, shop.supportFileServer + QStringLiteral("Public/PNEUMATIC/SOFTWARE_SERVICE/Pictures/icon/"),
        shop.shop.campaignA};
    // No pictures are drawn: the table shows those of the media server.
    const ExportFacts facts = [&](const PartsListItem &item, int) { return exportFactsOf(item, choices, {}); };
    // The same rule as for the spreadsheet decides which information columns may appear in the
    // copy.
    const InformationExportable copyable = informationMayLeave(m_workspace.extensions());
    return partsListTable(chosen, positions, choices, options.withTableHeader, options.basketLink, words, sites, facts,
                          copyable);
}

QString Session::partsListPartNumbers(int target, bool tabs) const
{
    // With tabs the part numbers are joined by a tab, otherwise by a comma and a blank; an invalid
    // list gives an empty string.
    return validPartsList(target) ? partNumberLines(m_partsLists[static_cast<std::size_t>(target)].items,
                                                    tabs ? QStringLiteral("\t") : QStringLiteral(", "))
                                  : QString();
}

QString Session::partsListSapOrder(int target) const
{
    // The part-number and quantity captions are passed in the current language; an invalid list
    // gives an empty string.
    return validPartsList(target) ? sapOrderLines(m_partsLists[static_cast<std::size_t>(target)].items,
                                                  text(TextId::PartNo), text(TextId::Quantity))
                                  : QString();
}

CodePageText Session::partsListSapImport(int target) const
{
    if (!validPartsList(target)) {
        return {};
    }
    const QStringList lines = sapImportLines(m_partsLists[static_cast<std::size_t>(target)].items);
    // Only a code-page setting of exactly "UTF-8" gives UTF-8 bytes; any other value, an empty one
    // included, gives Windows-1252.
    return m_workspace.installation().sapCodePage() == QLatin1String("UTF-8") ? toUtf8Lines(lines)
                                                                              : toWindows1252(lines);
}

} // namespace partscope
