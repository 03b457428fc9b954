/*
 * Supplies the fixed choices of the export dialogs: a checked field order, the table of additional
 * link languages, and the captions of fields and link kinds. Captions are built afresh on each
 * call from the Session's texts, its packs and its workspace's extension inputs. They therefore
 * follow a change of language or of the loaded extension files.
 */
#include "export_choices.h"

#include "session.h"

#include <algorithm>
#include <numeric>

namespace partscope {

std::array<int, kExportFieldCount> fieldOrderOrDefault(const std::array<int, kExportFieldCount> &order)
{
    std::array<int, kExportFieldCount> fields{};
    // fields holds 0 … 19 in order. is_permutation compares the contents regardless of order, so a
    // duplicate or an out-of-range index fails the test and the identity order is returned.
    // Example: {1,0,2,…,19} passes, while {0,0,2,…,19} gives {0,1,…,19}.
    std::iota(fields.begin(), fields.end(), 0);
    return std::is_permutation(order.cbegin(), order.cend(), fields.cbegin()) ? order : fields;
}

const std::array<LinkLanguage, kLinkLanguageCount> &linkLanguages()
{
    // The tab ends each entry as the stored exports have always written it.
    static const std::array<LinkLanguage, kLinkLanguageCount> languages = {{
        {QStringLiteral("BG – българин\t"), QStringLiteral("bg/bg")},
        {QStringLiteral("CS – Ceština\t"), QStringLiteral("cz/cs")},
        {QStringLiteral("DE – Deutsch\t"), QStringLiteral("de/de")},
        {QStringLiteral("EN – English GB\t"), QStringLiteral("gb/en")},
        {QStringLiteral("EN – English US\t"), QStringLiteral("us/en")},
        {QStringLiteral("ES – Español\t"), QStringLiteral("es/es")},
        {QStringLiteral("FR – Français\t"), QStringLiteral("fr/fr")},
        {QStringLiteral("HR – Hrvatski\t"), QStringLiteral("hr/hr")},
        {QStringLiteral("HU – Magyar\t"), QStringLiteral("hu/hu")},
        {QStringLiteral("IT – Italiano\t"), QStringLiteral("it/it")},
        {QStringLiteral("JP – 日本語\t"), QStringLiteral("jp/ja")},
        {QStringLiteral("KO – 한국어\t"), QStringLiteral("kr/ko")},
        {QStringLiteral("LT – Lietuviškai\t"), QStringLiteral("lt/lt")},
        {QStringLiteral("LV – Latviešu\t"), QStringLiteral("lv/lv")},
        {QStringLiteral("NL – Nederlands\t"), QStringLiteral("nl/nl")},
        {QStringLiteral("PL – Polski\t"), QStringLiteral("pl/pl")},
        {QStringLiteral("PT – Português\t"), QStringLiteral("pt/pt")},
        {QStringLiteral("RO – Românã\t"), QStringLiteral("ro/ro")},
        {QStringLiteral("RU – Русский\t"), QStringLiteral("ru/ru")},
        {QStringLiteral("SK – Slovensky\t"), QStringLiteral("sk/sk")},
        {QStringLiteral("SL – Slovenščina\t"), QStringLiteral("si/sl")},
        {QStringLiteral("TR – Türkçe\t"), QStringLiteral("tr/tr")},
        {QStringLiteral("ZH – 简体中文 CN\t"), QStringLiteral("cn/zh")},
        {QStringLiteral("ZH – 繁體中文 TW\t"), QStringLiteral("tw/zh")},
    }};
    return languages;
}

PictureCaptions pictureCaptions(const Session &session)
{
    // The struct's order is photo, drawing, symbol: the drawing caption is the photo text with a
    // square mark appended.
    return {session.text(TextId::Photo), session.text(TextId::Photo) + QStringLiteral(" ◻"),
            session.text(TextId::Symbol)};
}

std::array<QString, kExportFieldCount> exportFieldCaptions(const Session &session)
{
    const ExtensionInputs &extensions = session.workspace().extensions();
    // The same presentation context decides both whether a column is shown and how its caption
    // reads.
    const ListPresentationContext presentation = ListPresentationContext::fromInputs(extensions);
    const auto columns = columnCaptions(session.packs(), session.language().pack, presentation);
    // A column that is not shown under the current inputs gives an empty caption.
    const auto column = [&](int index) {
        return isColumnShown(index, presentation) ? columns[static_cast<std::size_t>(index)] : QString();
    };
    std::array<QString, kExportFieldCount> captions;
    captions[0] = session.text(TextId::Quantity);
    captions[1] = column(columnIndex(ListColumn::PartNo));
    captions[2] = column(columnIndex(ListColumn::Type));
    captions[3] = column(columnIndex(ListColumn::Designation));
    // Fields 4 and 5 keep the same caption in every language.
    captions[4] = QStringLiteral("ID1");
    captions[5] = QStringLiteral("ID2");
    // The stroke-length caption is padded with one space on each side.
    captions[6] = QLatin1Char(' ') + session.text(TextId::StrokeLength) + QLatin1Char(' ');
    captions[7] = session.text(TextId::Remarks);
    captions[8] = session.text(TextId::ShippingDate);
    captions[9] = column(extensionColumn(1));
    captions[10] = column(extensionColumn(2));
    // The customer-key field has a caption only while its panel is shown, and it then uses the
    // description from the extension inputs.
    captions[11] = extensions.customerKeys.panelShown ? extensions.customerKeys.description : QString();
    captions[12] = column(columnIndex(ListColumn::PackingUnit));
    // Extension columns from 3 onward fill the fields from 13 upward, column k going to field 10 +
    // k: column 3 to field 13, column 4 to field 14.
    for (int k = 3; k <= kExtensionColumnCount; ++k) {
        captions[static_cast<std::size_t>(10 + k)] = column(extensionColumn(k));
    }
    return captions;
}

std::array<QString, kExportLinkCount> exportLinkCaptions(const Session &session, const PictureCaptions &pictures)
{
    const auto text = [&session](TextId id) { return session.text(id); };
    const QString star = QStringLiteral("*");
    // The list follows the link numbers. Documentation, instructions, datasheet, accessories,
    // spare parts and reliability carry the star; the CAD, picture, basket and data-portal links
    // do not.
    return {text(TextId::Documentation) + star,
            text(TextId::OperatingInstructions) + star,
            text(TextId::Datasheet) + star,
            text(TextId::Accessories) + star,
            text(TextId::Cad) + QStringLiteral("/Eplan"),
            pictures.photo,
            pictures.symbol,
            pictures.drawing,
            text(TextId::SpareParts) + star,
            text(TextId::AddToOnlineBasket),
            QStringLiteral("EPLAN Data Portal"),
            text(TextId::ReliabilityDatasheet) + star};
}

} // namespace partscope
