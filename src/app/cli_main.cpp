// partscope-cli: the catalogue core on the command line.
#include "catalogue/accessories.h"
#include "catalogue/catalogue_tables.h"
#include "catalogue/resource_source.h"
#include "extensions/extension_files.h"
#include "language/language_packs.h"
#include "output/qr_code.h"
#include "partslists/list_stream.h"
#include "presentation/qr_image.h"
#include "search/text_rules.h"
#include "shell/installation_settings.h"
#include "shell/session.h"
#include "shell/settings_store.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <variant>

using namespace partscope;

namespace {

// Prints one line per catalogue resource (its name, line count and encoding), then builds the
// tables from both groups and prints the product count.
int runStats(QTextStream &out)
{
    const EmbeddedResources resources;
    for (const QString &name : CatalogueTables::resourceNames()) {
        const QByteArray bytes = resources.bytes(name);
        // Only a null array is reported as missing. An empty resource is still parsed and listed
        // with its count.
        if (bytes.isNull()) {
            out << name << "\tmissing\n";
            continue;
        }
        const LookupList list = LookupList::fromBytes(bytes);
        out << name << '\t' << list.count() << '\t' << encodingName(list.encoding()) << '\n';
    }
    CatalogueTables catalogue(resources);
    catalogue.loadCreationGroup();
    catalogue.loadActivationGroup();
    out << "products\t" << catalogue.products.productCount() << '\n';
    return 0;
}

// Holds everything readLookupOptions takes from the command line. A copy is kept by each Lookup.
struct LookupOptions
{
    StartChoices start; // pack 10 "EN – English GB" and the worldwide range unless told otherwise
    // When set, search selects through selectProduct(text, true) instead of the typed search
    // field.
    bool commit = false;
    QString extensions;       // the extension folder; empty: the program's, as for the window
    bool information = false; // print the found product's information columns
    QString installation;     // the installation-settings file; empty: the one beside the program
    QString quantity;         // delivery: the quantity asked for
    QString customer;         // price: the customer ("[name] [country] number")
};

// The session as the main window has it after start-up, for the chosen pack and region.
class Lookup
{
public:
    // With the window's view the session computes the shown product as the detail panel shows it
    // (completed X-length codes, the order-ID label), which links and copies take.
    enum class View
    {
        Lookup,
        Window
    };

    // Startup order matters here. The failure handler is connected first. Extension files are then
    // read and handed over, installation settings are set, and only then does the session start.
    // The final check turns any failure message collected on the way into an exception.
    explicit Lookup(const LookupOptions &o, View view = View::Lookup) : m_options(o), m_session(m_resources)
    {
        // Every message the session emits through failed is stored. A later message replaces an
        // earlier one, and check() then throws the stored text.
        QObject::connect(&m_session, &Session::failed, &m_session,
                         [this](const QString &message) { m_failure = message; });
        if (view == View::Window) {
            // The slot does nothing. It only gives detailChanged a receiver, which is the sole
            // difference between the two views in this class.
            QObject::connect(&m_session, &Session::detailChanged, &m_session, [] {});
        }
        ExtensionSources sources;
        sources.programFolder = QCoreApplication::applicationDirPath();
        sources.folder = o.extensions;
        // The user name comes from USERNAME, falling back to USER when that is unset. USERDOMAIN
        // may come back empty.
        sources.cipher = m_session.workspace().installation().extensionCipher(
            qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER")), qEnvironmentVariable("USERDOMAIN"), false);
        ExtensionInputs inputs = loadExtensionFiles(sources);
        for (const ExtensionNotice &n : inputs.notices) {
            // Notices go to standard error, one line each. The text is copied first because n is
            // const, and each CR LF inside it becomes a space.
            std::fprintf(stderr, "partscope-cli: %s\n",
                         qPrintable(QString(n.text).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
        }
        m_session.setExtensions(std::move(inputs));
        // An empty --installation picks the settings file named by
        // InstallationSettings::fileName() in the program's own folder.
        m_session.setInstallation(InstallationSettings::fromFile(
            o.installation.isEmpty()
                ? QCoreApplication::applicationDirPath() + QLatin1Char('/') + InstallationSettings::fileName()
                : o.installation));
        // The result of start is not tested here. A failed start is noticed only through the
        // failed signal, which check then raises.
        m_session.start(o.start);
        check();
    }

    // The node's name and the rows visible after selecting it; nullopt for an unknown node.
    std::optional<QString> selectTreeNode(int nodeId)
    {
        // An unknown node id gives a negative index. It is rejected before selectTreeNode, so the
        // session's selection stays as it was.
        if (m_session.tree().indexOfNode(nodeId) < 0) {
            return std::nullopt;
        }
        const TreeSelection selection = m_session.selectTreeNode(nodeId);
        check();
        // The name and the visible row count are separated by a tab, for example a node showing 42
        // rows ends in "\t42".
        return selection.nodeName + QLatin1Char('\t') + QString::number(selection.visibleRows);
    }

    // Selects the product a search for the text finds, as the window's search field does
    // (commit mode: as a product handed over from elsewhere).
    bool search(const QString &text)
    {
        // Blank or whitespace-only text returns false before any search, so nothing is selected.
        if (text.trimmed().isEmpty()) {
            return false;
        }
        bool found = false;
        if (m_options.commit) {
            found = m_session.selectProduct(text, true).found;
        } else {
            SearchFields typed;
            typed.editId1 = text;
            // The text goes into the first search field as if typed, and the session searches from
            // those fields.
            found = m_session.searchFromInput(typed);
        }
        check();
        return found;
    }

    const Session &session() const { return m_session; }
    Session &session() { return m_session; }

    // One output line, or nullopt when nothing is found.
    std::optional<QString> resolve(const QString &text)
    {
        if (!search(text)) {
            return std::nullopt;
        }
        // The product shown is the list's focused row after the search. The search fields are read
        // back because the search may have rewritten them.
        const ProductList &list = m_session.list();
        const int id = list.focusedId();
        const SearchFields &fields = m_session.fields();
        QString line = list.partNoOf(id) + QLatin1Char('\t') + list.typeCodeOf(id) + QLatin1Char('\t') +
                       list.designationOf(id) + QLatin1Char('\t') + list.packingUnitOf(id);
        // EditID1 is printed only when the last hit set that field, and Edit_X only when it is
        // non-empty. Otherwise the line has just the four product columns.
        if (m_session.workspace().search().lastHit().setEditId1) {
            line += QStringLiteral("\tEditID1=") + fields.editId1;
        }
        if (!fields.editX.isEmpty()) {
            line += QStringLiteral("\tEdit_X=") + fields.editX;
        }
        if (m_options.information) {
            const ExtensionInputs &inputs = m_session.workspace().extensions();
            // The information columns are numbered 1 to 9 for informationValue but stored from
            // index 0, hence k - 1. Columns that were not loaded add nothing to the line.
            for (int k = 1; k <= 9; ++k) {
                const InformationColumnInput &column = inputs.informationColumns[std::size_t(k - 1)];
                if (column.loaded) {
                    line += QLatin1Char('\t') + column.title + QLatin1Char('=') +
                            inputs.informationValue(list.partNoOf(id), k);
                }
            }
        }
        return line;
    }

private:
    // A failed step ends the command with the session's message.
    void check() const
    {
        // main's catch prints the message and exits with 1. m_failure is never cleared, so after
        // one failure every later check throws again.
        if (!m_failure.isEmpty()) {
            throw std::runtime_error(m_failure.toStdString());
        }
    }

    // m_resources is declared before m_session because the constructor passes it to m_session.
    // Members are initialised in declaration order, so swapping these two would hand the session
    // an unbuilt object.
    LookupOptions m_options;
    EmbeddedResources m_resources;
    Session m_session;
    QString m_failure;
};

// Fills o from the parser and returns false with a message for a bad region, a bad pack or a
// missing settings file. Every caller then exits with code 2.
bool readLookupOptions(const QCommandLineParser &parser, LookupOptions &o, QString &error)
{
    if (parser.isSet(QStringLiteral("region"))) {
        // An unknown region code yields an empty optional, and the error lists the accepted codes.
        const auto region = regionFromCode(parser.value(QStringLiteral("region")));
        if (!region) {
            error = QStringLiteral("unknown region '%1' (WW, DACH, EMEA, GCN, IN, NAM, NAS, SAM, SEA)")
                        .arg(parser.value(QStringLiteral("region")));
            return false;
        }
        o.start.region = *region;
    }
    if (parser.isSet(QStringLiteral("pack"))) {
        bool ok = false;
        o.start.pack = parser.value(QStringLiteral("pack")).toInt(&ok);
        // The pack must parse as a number and lie in 0 to kPackCount - 1. A non-number fails
        // through ok even though toInt returns 0.
        if (!ok || o.start.pack < 0 || o.start.pack >= LanguagePacks::kPackCount) {
            error = QStringLiteral("language pack must be a number from 0 to 66");
            return false;
        }
    }
    // Flags that are absent set their fields to false, and value() returns empty for options that
    // are not given, so the defaults come from StartChoices and empty strings.
    o.start.outdatedProducts = parser.isSet(QStringLiteral("outdated"));
    o.commit = parser.isSet(QStringLiteral("commit"));
    o.start.search.matchcode = parser.isSet(QStringLiteral("matchcode"));
    o.extensions = parser.value(QStringLiteral("extensions"));
    o.information = parser.isSet(QStringLiteral("information"));
    o.installation = parser.value(QStringLiteral("installation"));
    o.quantity = parser.value(QStringLiteral("quantity"));
    o.customer = parser.value(QStringLiteral("customer"));
    // Existence is checked only for a file that was named. An empty value means the file beside
    // the program, which the Lookup constructor reads.
    if (!o.installation.isEmpty() && !QFileInfo::exists(o.installation)) {
        error = QStringLiteral("no installation-settings file '%1'").arg(o.installation);
        return false;
    }
    return true;
}

// Writes the UTF-8 bytes and one \n through C stdio, the same stream that runResolve flushes. No
// translation by a text codec takes place.
void writeLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

// Exits with 0 after printing the line, or with 1 and "not found" on standard error.
int runFind(const LookupOptions &o, const QString &text)
{
    Lookup lookup(o);
    const auto line = lookup.resolve(text);
    if (!line) {
        std::fprintf(stderr, "not found\n");
        return 1;
    }
    writeLine(*line);
    return 0;
}

int runTree(const LookupOptions &o, const QString &nodeText)
{
    bool ok = false;
    const int nodeId = nodeText.toInt(&ok);
    Lookup lookup(o);
    // Non-numeric node text gives nullopt without a selection. The Lookup is still built first, so
    // a failing session start throws before the not-found message.
    const auto line = ok ? lookup.selectTreeNode(nodeId) : std::nullopt;
    if (!line) {
        std::fprintf(stderr, "not found\n");
        return 1;
    }
    writeLine(*line);
    return 0;
}

// The link kinds by the names the command line takes.
const std::pair<const char *, ProductLink> kLinkKinds[] = {
    {"accessories", ProductLink::Accessories},
    {"datasheet", ProductLink::Datasheet},
    {"reliability-datasheet", ProductLink::ReliabilityDatasheet},
    {"documentation", ProductLink::Documentation},
    {"user-manual", ProductLink::UserManual},
    {"downloads", ProductLink::Downloads},
    {"spare-parts", ProductLink::SpareParts},
    {"cad", ProductLink::Cad},
    {"staff-cad", ProductLink::StaffCad},
    {"basket", ProductLink::Basket},
    {"product-page", ProductLink::ProductPage},
    {"tool-market", ProductLink::ToolMarket},
    {"eplan", ProductLink::Eplan},
    {"photo", ProductLink::Photo},
    {"symbol", ProductLink::Symbol},
};

// A linear scan with an exact, case-sensitive comparison against the table's names.
std::optional<ProductLink> linkKind(const QString &name)
{
    for (const auto &[key, kind] : kLinkKinds) {
        if (name == QLatin1String(key)) {
            return kind;
        }
    }
    return std::nullopt;
}

QString linkKindNames()
{
    QStringList names;
    for (const auto &entry : kLinkKinds) {
        names.append(QLatin1String(entry.first));
    }
    return names.join(QStringLiteral(", "));
}

// The plain-text copy formats by name; "designation" and "information" take an entry (":k").
const std::pair<const char *, TextCopy> kCopyFormats[] = {
    {"part-no", TextCopy::PartNo},
    {"order-id", TextCopy::OrderId},
    {"order-id-designation", TextCopy::OrderIdDesignation},
    {"part-no-type", TextCopy::PartNoType},
    {"part-no-type-designation", TextCopy::PartNoTypeDesignation},
    {"part-no-type-designation-pu", TextCopy::PartNoTypeDesignationPackingUnit},
    {"type-part-no", TextCopy::TypePartNo},
    {"type-part-no-designation", TextCopy::TypePartNoDesignation},
    {"designation-part-no-type", TextCopy::DesignationPartNoType},
    {"designation-type-part-no", TextCopy::DesignationTypePartNo},
    {"part-no-id-code", TextCopy::PartNoIdCode},
    {"designation", TextCopy::Designation},
    {"type", TextCopy::Type},
    {"type-short", TextCopy::TypeShort},
    {"id1", TextCopy::Id1Code},
    {"id1-match", TextCopy::Id1MatchCode},
    {"sap", TextCopy::IdForSap},
    {"information", TextCopy::ExtensionInformation},
};

struct CopyChoice
{
    TextCopy format = TextCopy::PartNo;
    int entry = 0;
};

// Parses "format" or "format:entry". For example, "designation:3" gives {Designation, 3},
// "part-no" gives {PartNo, 0}, "part-no:2" is rejected because that format takes no entry, and a
// bare "information" is rejected.
std::optional<CopyChoice> copyChoice(const QString &name)
{
    // section(':', 1) takes everything after the first colon, so "information:2:x" yields "2:x",
    // which toInt rejects.
    const QString key = name.section(QLatin1Char(':'), 0, 0);
    const QString entryText = name.section(QLatin1Char(':'), 1);
    for (const auto &[formatName, format] : kCopyFormats) {
        if (key != QLatin1String(formatName)) {
            continue;
        }
        const bool takesEntry = format == TextCopy::Designation || format == TextCopy::ExtensionInformation;
        // Only a name without any colon takes the no-entry path. "designation:" has a colon with
        // empty entry text and fails the toInt below.
        if (entryText.isEmpty() && !name.contains(QLatin1Char(':'))) {
            if (format == TextCopy::ExtensionInformation) {
                return std::nullopt; // which column must be said
            }
            return CopyChoice{format, 0};
        }
        bool ok = false;
        const int entry = entryText.toInt(&ok);
        // Designation entries run from 1 to 5 and information entries from 1 to 9.
        const int last = format == TextCopy::Designation ? 5 : 9;
        if (!takesEntry || !ok || entry < 1 || entry > last) {
            return std::nullopt;
        }
        return CopyChoice{format, entry};
    }
    return std::nullopt;
}

QString copyFormatNames()
{
    QStringList names;
    for (const auto &entry : kCopyFormats) {
        names.append(QLatin1String(entry.first));
    }
    return names.join(QStringLiteral(", ")) + QStringLiteral(" (designation:1…5, information:1…9)");
}

// The link of that kind of the product a search for the text selects; an exit code on failure.
std::variant<QString, int> productLinkOf(const LookupOptions &o, const QString &kindName, const QString &text)
{
    // Returns exit code 2 for an unknown kind and 1 when nothing is found or the product has no
    // link of that kind. Otherwise it returns the link text.
    const auto kind = linkKind(kindName);
    if (!kind) {
        std::fprintf(stderr, "partscope-cli: unknown link kind '%s' (%s)\n", qPrintable(kindName),
                     qPrintable(linkKindNames()));
        return 2;
    }
    // The window view is used because links are taken from the product as the detail panel shows
    // it.
    Lookup lookup(o, Lookup::View::Window);
    if (!lookup.search(text)) {
        std::fprintf(stderr, "not found\n");
        return 1;
    }
    const QString link = lookup.session().productLink(*kind);
    if (link.isEmpty()) {
        std::fprintf(stderr, "partscope-cli: the product has no %s link\n", qPrintable(kindName));
        return 1;
    }
    return link;
}

int runLink(const LookupOptions &o, const QString &kindName, const QString &text)
{
    const std::variant<QString, int> link = productLinkOf(o, kindName, text);
    // get_if yields a pointer only when the variant holds the exit code.
    if (const int *failure = std::get_if<int>(&link)) {
        return *failure;
    }
    writeLine(std::get<QString>(link));
    return 0;
}

int runCopy(const LookupOptions &o, const QString &formatName, const QString &text)
{
    const auto choice = copyChoice(formatName);
    if (!choice) {
        std::fprintf(stderr, "partscope-cli: unknown copy format '%s' (%s)\n", qPrintable(formatName),
                     qPrintable(copyFormatNames()));
        return 2;
    }
    Lookup lookup(o, Lookup::View::Window);
    // copySource is asked for only after a successful search. Both a miss and an empty source
    // print "not found".
    const std::optional<CopySource> source = lookup.search(text) ? lookup.session().copySource() : std::nullopt;
    if (!source) {
        std::fprintf(stderr, "not found\n");
        return 1;
    }
    if (choice->format == TextCopy::ExtensionInformation) {
        // copyChoice has already limited the entry to 1 to 9 for this format, so entry - 1 stays
        // within 0 to 8.
        const InformationColumnInput &column =
            lookup.session().workspace().extensions().informationColumns[std::size_t(choice->entry - 1)];
        // A column whose clipboard flag is false must not be copied. The command refuses with exit
        // code 1 instead of printing its value.
        if (!column.clipboard) {
            std::fprintf(stderr, "partscope-cli: the file of information %d keeps its values off the clipboard\n",
                         choice->entry);
            return 1;
        }
    }
    writeLine(copyText(choice->format, *source, choice->entry).text);
    return 0;
}

// The QR picture of a text, or with --link of the product's link of that kind.
int runQr(const LookupOptions &o, const QString &linkKindName, const QString &text, const QString &file)
{
    // Without --link the text itself is encoded. With it, the text is a search and the found
    // product's link replaces it.
    QString content = text;
    if (!linkKindName.isEmpty()) {
        const std::variant<QString, int> link = productLinkOf(o, linkKindName, text);
        if (const int *failure = std::get_if<int>(&link)) {
            return *failure;
        }
        content = std::get<QString>(link);
    }
    const QrCode code = encodeQr(content);
    // The code is null when the text is empty or too long for the largest QR version.
    if (code.isNull()) {
        std::fprintf(stderr, "partscope-cli: no QR code holds this text (empty, or more than version 40 takes)\n");
        return 1;
    }
    if (!qrImage(code).save(file, "PNG")) {
        std::fprintf(stderr, "partscope-cli: cannot write '%s'\n", qPrintable(file));
        return 1;
    }
    return 0;
}

// Part number, type code and designation, joined by tabs.
QString productLine(const ProductList &list, int id)
{
    return list.partNoOf(id) + QLatin1Char('\t') + list.typeCodeOf(id) + QLatin1Char('\t') + list.designationOf(id);
}

// The accessory groups of the product a search finds: a heading "name [count]" and a tab-indented
// line per accessory the list holds.
int runAccessories(const LookupOptions &o, const QString &text)
{
    Lookup lookup(o);
    if (!lookup.search(text)) {
        std::fprintf(stderr, "not found\n");
        return 1;
    }
    const Session &session = lookup.session();
    const ProductList &list = session.list();
    // Expands the focused product's accessory links against the tables and the list, with group
    // names in the session's node language.
    const AccessoryExpansion expansion =
        expandAccessories(session.workspace().tables(), list, list.record(list.focusedId()).accessoryLinks,
                          session.language().nodeLanguage);
    for (const AccessoryGroup &group : expansion.groups) {
        writeLine(group.heading());
        for (const int id : group.ids) {
            writeLine(QLatin1Char('\t') + productLine(list, id));
        }
    }
    // Incomplete accessory data still prints what was found and exits 0. Only a warning goes to
    // standard error.
    if (!expansion.complete) {
        std::fprintf(stderr, "partscope-cli: the accessory data of this product is incomplete\n");
    }
    return 0;
}

// The products that list a part number among their accessories; "[>500]" after the last when the
// list was cut.
int runAccessoryOf(const LookupOptions &o, const QString &partNo)
{
    Lookup lookup(o);
    const Session &session = lookup.session();
    // No search runs here. The Lookup only starts the session, and the part number is matched
    // after trimming.
    const AccessoryOf found = productsWithAccessory(session.workspace().tables(), session.list(), partNo.trimmed());
    if (found.ids.empty()) {
        std::fprintf(stderr, "partscope-cli: %s %s\n", qPrintable(partNo.trimmed()),
                     qPrintable(session.text(TextId::NotAnAccessory)));
        return 1;
    }
    for (const int id : found.ids) {
        writeLine(productLine(session.list(), id));
    }
    // When the result was capped at kAccessoryOfCap, a last line "[>N]" says more products exist
    // than were printed.
    if (found.capped) {
        writeLine(QStringLiteral("[>%1]").arg(kAccessoryOfCap));
    }
    return 0;
}

int runPacks(QTextStream &out)
{
    const EmbeddedResources resources;
    CatalogueTables tables(resources);
    // Only the creation group is loaded, which is enough to reach programStrings for the packs.
    tables.loadCreationGroup();
    const LanguagePacks packs(tables.programStrings);
    for (int p = 0; p < packs.count(); ++p) {
        const auto languages = packs.languages(p);
        // A pack without languages prints 0 for both language numbers.
        out << p << '\t' << packs.title(p) << '\t' << (languages ? languages->productLanguage : 0) << '\t'
            << (languages ? languages->nodeLanguage : 0) << '\t' << packs.text(p, TextId::Locale) << '\n';
    }
    return 0;
}

int runText(int pack, const QString &indexText)
{
    bool ok = false;
    const int index = indexText.toInt(&ok);
    const EmbeddedResources resources;
    CatalogueTables tables(resources);
    tables.loadCreationGroup();
    const LanguagePacks packs(tables.programStrings);
    // The index must lie in 0 to linesPerPack() - 1. With 100 lines per pack, for example, 0 to 99
    // pass and 100 gives exit code 2.
    if (!ok || index < 0 || index >= packs.linesPerPack()) {
        std::fprintf(stderr, "partscope-cli: text index must be a number from 0 to %d\n", packs.linesPerPack() - 1);
        return 2;
    }
    writeLine(packs.line(pack, index));
    return 0;
}

int runResolve(const LookupOptions &o)
{
    // Output goes through C stdio; reading a line need not flush it first.
    std::cin.tie(nullptr);
    // One session is started and then serves every input line in turn.
    Lookup lookup(o);
    std::string raw;
    while (std::getline(std::cin, raw)) {
        // A trailing CR from CR LF input is dropped so it does not become part of the searched
        // text.
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        const QString text = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
        // Each input line yields exactly one output line. A miss writes a tab and "not found", so
        // the lines stay aligned with the input.
        writeLine(lookup.resolve(text).value_or(QStringLiteral("\tnot found")));
    }
    // Output goes through stdio, so it is flushed once all input is read.
    std::fflush(stdout);
    return 0;
}

} // namespace

// A service call for the product a search finds, through the gateway, as the session asks it;
// the text on standard output, errors on standard error.
int runServiceCall(const LookupOptions &o, const QString &text,
                   const std::function<bool(Session &, std::function<void(const Session::ServiceText &)>)> &ask)
{
    // Searches first, then requires an enabled gateway, then lets ask start the request with a
    // callback that stores the result and quits the loop. The result's first alternative is the
    // text to print and the second an error message.
    Lookup lookup(o, Lookup::View::Window);
    Session &session = lookup.session();
    if (!lookup.search(text)) {
        std::fprintf(stderr, "not found\n");
        return 1;
    }
    if (!session.services().enabled()) {
        std::fprintf(stderr, "partscope-cli: the installation settings give no gateway key: no online services\n");
        return 1;
    }
    QEventLoop loop;
    std::optional<Session::ServiceText> shown;
    // ask returns false when it has nothing to send, for example when there is no delivery query
    // for the shown product.
    if (!ask(session, [&](const Session::ServiceText &result) {
            shown = result;
            loop.quit();
        })) {
        std::fprintf(stderr, "partscope-cli: there is no product to ask for\n");
        return 1;
    }
    // The callback may already have run before ask returned. In that case shown is set and the
    // loop is not entered, since its quit came before exec.
    if (!shown) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Alternative 1 carries an error message, which goes to standard error with exit code 1.
    if (shown->index() == 1) {
        std::fprintf(stderr, "partscope-cli: %s\n", qPrintable(std::get<1>(*shown)));
        return 1;
    }
    writeLine(std::get<0>(*shown));
    return 0;
}

// The delivery-date text the window's button shows.
int runDelivery(const LookupOptions &o, const QString &text)
{
    return runServiceCall(o, text, [&o](Session &s, std::function<void(const Session::ServiceText &)> done) {
        // An empty --quantity passes nullopt and leaves the quantity to the session.
        const auto query = s.shownDeliveryQuery(o.quantity.isEmpty() ? std::nullopt : std::optional(o.quantity));
        return query && s.fetchDeliveryText(*query, std::move(done));
    });
}

// The customer's net price (the country of the pack when the customer names none).
int runPrice(const LookupOptions &o, const QString &text)
{
    return runServiceCall(o, text, [&o](Session &s, std::function<void(const Session::ServiceText &)> done) {
        // priceCall returns either a request or a reason text. The pack's country is the last two
        // characters of the locale in upper case, so a locale ending in "gb" gives "GB".
        const std::variant<ServiceRequest, QString> call =
            s.priceCall(o.customer, s.language().locale.right(2).toUpper());
        if (const QString *why = std::get_if<QString>(&call)) {
            // An empty reason means there is nothing to ask, and runServiceCall reports that.
            if (why->isEmpty()) {
                return false;
            }
            // A non-empty reason is delivered through a zero-delay timer, so it arrives from the
            // event loop like a real reply. The lambda keeps its own copy, because call goes out
            // of scope.
            QTimer::singleShot(0, &s, [done, why = *why] { done(Session::ServiceText(std::in_place_index<1>, why)); });
            return true;
        }
        // The reply is turned into the shown price text by priceTextOf before it reaches done.
        return s.services().send(std::get<ServiceRequest>(call),
                                 [&s, done](const ServiceReply &reply) { done(s.priceTextOf(reply)); });
    });
}

// The product an order ID names, through the gateway: its part number and type code, and the
// order codes the search fields take.
int runOrderId(const LookupOptions &o, const QString &orderId)
{
    // The format is checked before a session starts, so a malformed ID costs nothing and exits
    // with 2.
    if (!IsOrderId(orderId)) {
        std::fprintf(stderr, "partscope-cli: %s is no order ID (C and 4 to 12 digits)\n", qPrintable(orderId));
        return 2;
    }
    Lookup lookup(o, Lookup::View::Window);
    Session &session = lookup.session();
    if (!session.services().enabled()) {
        std::fprintf(stderr, "partscope-cli: the installation settings give no gateway key: no online services\n");
        return 1;
    }
    // A service failure is tested before found, so a failed gateway call is not reported as a
    // plain miss.
    const bool found = lookup.search(orderId);
    if (session.workspace().search().orderIdServiceFailed()) {
        std::fprintf(stderr, "partscope-cli: the order-ID service failed\n");
        return 1;
    }
    if (!found) {
        std::fprintf(stderr, "not found\n");
        return 1;
    }
    const ProductList &list = session.list();
    const SearchFields &fields = session.workspace().fields();
    // Prints the part number, the type code and the two order codes the search left in the fields.
    writeLine(list.partNoOf(list.focusedId()) + QLatin1Char('\t') + list.typeCodeOf(list.focusedId()) +
              QStringLiteral("\tEditID1=") + fields.editId1 + QStringLiteral("\tEditID2=") + fields.editId2);
    return 0;
}

// A parts list as the window's exports write it: an .xlsx workbook, the table copy's HTML or text,
// or the SAP import file; with the user's stored export options, or those of another settings file.
int runExport(const LookupOptions &o, const QString &path, const QString &format, const QString &output,
              const QString &optionsFile)
{
    const QStringList formats{QStringLiteral("xlsx"), QStringLiteral("html"), QStringLiteral("sap"),
                              QStringLiteral("text")};
    // Both the format and the -o path are required. Anything else is a usage error with exit code
    // 2.
    if (!formats.contains(format) || output.isEmpty()) {
        std::fprintf(stderr, "partscope-cli: export FILE.PZL --format xlsx|html|sap|text -o OUT\n");
        return 2;
    }
    // An options file is checked for readability before the session starts.
    if (!optionsFile.isEmpty() && !QFileInfo(optionsFile).isReadable()) {
        std::fprintf(stderr, "partscope-cli: cannot read %s\n", qPrintable(optionsFile));
        return 1;
    }
    Lookup lookup(o, Lookup::View::Window);
    Session &session = lookup.session();
    QString error;
    if (!session.loadPartsListFile(path, error)) {
        std::fprintf(stderr, "partscope-cli: %s: %s\n", qPrintable(path), qPrintable(error));
        return 1;
    }
    const int list = session.activePartsList();
    // Without --options, a default SettingsStore supplies the user's stored export options.
    // Otherwise the named file does.
    const std::unique_ptr<SettingsStore> store =
        optionsFile.isEmpty() ? std::make_unique<SettingsStore>() : std::make_unique<SettingsStore>(optionsFile);
    const ExportOptions options = loadExportSettings(*store, SettingsContext{}).options;
    if (format == QLatin1String("xlsx")) {
        // Pictures come from the picture archive beside the program, when there is one.
        session.setProgramFolder(QCoreApplication::applicationDirPath());
        // The connection is made before loadPictureArchive. If the archive is not yet present
        // afterwards, the export waits for pictureArchiveChecked or 120 seconds, whichever comes
        // first, and then proceeds with or without pictures.
        QEventLoop wait;
        QObject::connect(&session, &Session::pictureArchiveChecked, &wait, &QEventLoop::quit);
        session.loadPictureArchive();
        if (!session.pictureArchivePresent()) {
            QTimer::singleShot(120000, &wait, &QEventLoop::quit);
            wait.exec();
        }
        Session::SpreadsheetRequest request;
        request.lists = {list};
        request.options = options;
        if (!session.exportSpreadsheet(request, output, error)) {
            std::fprintf(stderr, "partscope-cli: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    QByteArray bytes;
    if (format == QLatin1String("sap")) {
        const CodePageText sap = session.partsListSapImport(list);
        // lossyLines are counted from 0, so they are printed with +1.
        for (const int line : sap.lossyLines) {
            std::fprintf(stderr, "partscope-cli: line %d has characters the code page lacks; they are written as ?\n",
                         line + 1);
        }
        bytes = sap.bytes;
    } else {
        const RichCopy table = session.partsListTableCopy(list, options);
        // The html and text formats take the two forms of the same table copy, each written as
        // UTF-8.
        bytes = (format == QLatin1String("html") ? table.html : table.text).toUtf8();
    }
    // QSaveFile replaces the output only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "partscope-cli: cannot write %s: %s\n", qPrintable(output),
                     qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}

// A field of a parts-list item on one line: tabs and line breaks would split it.
QString pzlField(const QString &text)
{
    // Tabs, CRs and LFs become spaces, so one item stays on one line with exactly its
    // tab-separated columns.
    QString field = text;
    for (const QChar c : {QLatin1Char('\t'), QLatin1Char('\r'), QLatin1Char('\n')}) {
        field.replace(c, QLatin1Char(' '));
    }
    return field;
}

// The items of a ".PZL" file, one tab-separated line of the 21 columns each.
int runPzlShow(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "partscope-cli: %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return 1;
    }
    // A stream that is not complete is rejected as a whole; none of its items are printed.
    const ListStreamContent content = readListStream(file.readAll());
    if (!content.complete) {
        std::fprintf(stderr, "partscope-cli: %s is no parts list or it is damaged\n", qPrintable(path));
        return 1;
    }
    for (const PartsListItem &item : content.items) {
        QStringList fields;
        for (const QString &f : item.fields) {
            fields.append(pzlField(f));
        }
        writeLine(fields.join(QLatin1Char('\t')));
    }
    return 0;
}

// A ".PZL" file from tab-separated lines on standard input (the 21 columns of "pzl show"). A
// catalogue part number is added as the window adds a chosen product; the fields a line gives
// replace what that fills in. Other lines become the user's own items.
int runPzlMake(const LookupOptions &o, const QString &path)
{
    Lookup lookup(o, Lookup::View::Window);
    Session &session = lookup.session();
    QTextStream in(stdin);
    in.setEncoding(QStringConverter::Utf8);
    PartsList made;
    made.name = QFileInfo(path).completeBaseName();
    QString line;
    // Blank lines are skipped, and every other line becomes one item appended to the made list.
    while (in.readLineInto(&line)) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        const QStringList given = line.split(QLatin1Char('\t'));
        // value() returns an empty string when the line has fewer columns than the part-number
        // column, so such a line becomes a user item.
        const QString partNo = given.value(static_cast<int>(PartsListColumn::PartNo)).trimmed();
        PartsListItem item;
        item.custom = true;
        // The part number must exist exactly in the current list before it is selected. The
        // session's parts list 0 is then emptied each time and used as a scratch space, so
        // added.front() is the one item just added.
        if (!partNo.isEmpty() && session.list().idByPartNo(partNo) >= 0 && session.selectProduct(partNo, true).found) {
            session.clearPartsLists({0}, false);
            const std::vector<int> added = session.addSelectionToPartsList(0);
            if (!added.empty()) {
                item = session.partsLists()[0].items[added.front()];
            }
        }
        // Only non-empty given fields overwrite what the catalogue filled in. Columns beyond
        // kPartsListColumns are ignored.
        for (int c = 0; c < kPartsListColumns && c < given.size(); ++c) {
            if (!given[c].isEmpty()) {
                item.fields[static_cast<std::size_t>(c)] = given[c];
            }
        }
        // An item still without a quantity gets "1".
        if (item[PartsListColumn::Quantity].isEmpty()) {
            item[PartsListColumn::Quantity] = QStringLiteral("1");
        }
        insertItems(made, {item}, InsertAt::End, -1);
    }
    QSaveFile file(path);
    const QByteArray bytes = writeListStream(made);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "partscope-cli: cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}

// Exit codes follow one rule: 0 on success, 1 when nothing is found or a step fails, and 2 for
// usage errors.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("partscope-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PARTSCOPE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Varnok catalogue lookup on the command line.\n\n"
                       "Commands:\n"
                       "  stats          line count and encoding of every catalogue list\n"
                       "  find TEXT      the product a search for TEXT selects:\n"
                       "                 partNo, typeCode, designation, packingUnit [EditID1=…] [Edit_X=…]\n"
                       "  resolve        find for every line of standard input, one output line each\n"
                       "  tree NODE_ID   the tree node's name and the number of product rows it shows\n"
                       "  packs          the 67 language packs: index, title, L, M, locale\n"
                       "  text INDEX     program text INDEX of the language pack (--pack)\n"
                       "  link KIND TEXT the link of that kind of the product a search for TEXT selects\n"
                       "  copy FORMAT TEXT  the clipboard text of a plain-text copy format of that product\n"
                       "  qr TEXT FILE   writes the QR picture of TEXT (or, with --link KIND, of the\n"
                       "                 product's link) as PNG\n"
                       "  accessories TEXT  the accessory groups of that product and their rows\n"
                       "  accessory-of PARTNO  the products that list PARTNO as an accessory\n"
                       "  pzl show FILE.PZL  the parts list's items, the 21 columns tab-separated\n"
                       "  pzl make FILE.PZL  writes a parts list from such lines on standard input\n"
                       "  delivery TEXT  the delivery date the maker's gateway gives for that product\n"
                       "  orderid ID     the product an order ID names, resolved by the gateway\n"
                       "  price TEXT --customer C  the customer's net price of that product\n"
                       "  export FILE.PZL --format xlsx|html|sap|text -o OUT  the parts list as the window\n"
                       "                 exports it, with the stored export options or --options FILE"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {QStringLiteral("commit"), QStringLiteral("Exact matches only, as for a product chosen from elsewhere.")},
        {QStringLiteral("region"),
         QStringLiteral("Article region: WW (default), DACH, EMEA, GCN, IN, NAM, NAS, SAM, SEA."),
         QStringLiteral("region")},
        {QStringLiteral("pack"), QStringLiteral("Language pack 0 to 66 (default 10, EN – English GB)."),
         QStringLiteral("N")},
        {QStringLiteral("outdated"), QStringLiteral("List phased-out products at the end.")},
        {QStringLiteral("matchcode"), QStringLiteral("Compare type codes without separators while browsing.")},
        {QStringLiteral("extensions"),
         QStringLiteral("Read the extension files of DIR (default: the program's folder, or the folder its "
                        "AdditionalSettings.txt names)."),
         QStringLiteral("DIR")},
        {QStringLiteral("information"),
         QStringLiteral("Append the found product's information columns (title=value).")},
        {QStringLiteral("link"), QStringLiteral("qr: encode the found product's link of this kind."),
         QStringLiteral("KIND")},
        {QStringLiteral("installation"),
         QStringLiteral("Read this installation-settings file instead of the one beside the program."),
         QStringLiteral("FILE")},
        {QStringLiteral("quantity"), QStringLiteral("delivery: the quantity to ask for (default 1)."),
         QStringLiteral("N")},
        {QStringLiteral("format"), QStringLiteral("export: xlsx, html, sap or text."), QStringLiteral("FORMAT")},
        {{QStringLiteral("o"), QStringLiteral("output")},
         QStringLiteral("export: the file to write."),
         QStringLiteral("OUT")},
        {QStringLiteral("options"), QStringLiteral("export: a settings file with the export options to use."),
         QStringLiteral("FILE")},
        {QStringLiteral("customer"),
         QStringLiteral("price: the customer, as the customer box holds it (\"Name DE 12345678\" or a number)."),
         QStringLiteral("TEXT")},
    });
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("stats, find, resolve, tree, packs, text, link, copy or qr."));
    // process handles --help and --version itself and exits on an unknown option.
    parser.process(app);

    QTextStream out(stdout);
    const QStringList args = parser.positionalArguments();
    // value(0) is empty when no command is given, which ends in the unknown-command message below.
    const QString command = args.value(0);
    // Exceptions from Lookup::check and other std::exception cases surface here and exit with 1.
    try {
        // stats and packs read no lookup options and start no session.
        if (command == QLatin1String("stats")) {
            return runStats(out);
        }
        if (command == QLatin1String("packs")) {
            return runPacks(out);
        }
        if (command == QLatin1String("export")) {
            if (args.size() != 2) {
                std::fprintf(stderr, "partscope-cli: export FILE.PZL --format xlsx|html|sap|text -o OUT\n");
                return 2;
            }
            LookupOptions options;
            QString error;
            if (!readLookupOptions(parser, options, error)) {
                std::fprintf(stderr, "partscope-cli: %s\n", qPrintable(error));
                return 2;
            }
            return runExport(options, args[1], parser.value(QStringLiteral("format")),
                             parser.value(QStringLiteral("output")), parser.value(QStringLiteral("options")));
        }
        if (command == QLatin1String("pzl")) {
            // pzl needs exactly a subcommand of show or make and a file.
            if (args.size() != 3 || (args[1] != QLatin1String("show") && args[1] != QLatin1String("make"))) {
                std::fprintf(stderr, "partscope-cli: pzl show FILE.PZL, or pzl make FILE.PZL\n");
                return 2;
            }
            // show only reads the file, so it needs neither lookup options nor a session.
            if (args[1] == QLatin1String("show")) {
                return runPzlShow(args[2]);
            }
            LookupOptions options;
            QString error;
            if (!readLookupOptions(parser, options, error)) {
                std::fprintf(stderr, "partscope-cli: %s\n", qPrintable(error));
                return 2;
            }
            return runPzlMake(options, args[2]);
        }
        const QStringList lookupCommands{
            QStringLiteral("find"),     QStringLiteral("resolve"),     QStringLiteral("tree"),
            QStringLiteral("text"),     QStringLiteral("link"),        QStringLiteral("copy"),
            QStringLiteral("qr"),       QStringLiteral("accessories"), QStringLiteral("accessory-of"),
            QStringLiteral("delivery"), QStringLiteral("orderid"),     QStringLiteral("price")};
        if (lookupCommands.contains(command)) {
            LookupOptions options;
            QString error;
            if (!readLookupOptions(parser, options, error)) {
                std::fprintf(stderr, "partscope-cli: %s\n", qPrintable(error));
                return 2;
            }
            // resolve reads its input from standard input and does not check the count of
            // positional arguments.
            if (command == QLatin1String("resolve")) {
                return runResolve(options);
            }
            const bool twoArguments =
                command == QLatin1String("link") || command == QLatin1String("copy") || command == QLatin1String("qr");
            if (twoArguments) {
                if (args.size() != 3) {
                    std::fprintf(stderr, "partscope-cli: %s takes two arguments\n", qPrintable(command));
                    return 2;
                }
                if (command == QLatin1String("link")) {
                    return runLink(options, args[1], args[2]);
                }
                if (command == QLatin1String("copy")) {
                    return runCopy(options, args[1], args[2]);
                }
                // qr takes the text and the file; its optional --link kind is read here.
                return runQr(options, parser.value(QStringLiteral("link")), args[1], args[2]);
            }
            if (args.size() != 2) {
                std::fprintf(stderr, "partscope-cli: %s takes one argument\n", qPrintable(command));
                return 2;
            }
            // text uses the pack already validated by readLookupOptions.
            if (command == QLatin1String("text")) {
                return runText(options.start.pack, args[1]);
            }
            if (command == QLatin1String("price")) {
                return runPrice(options, args[1]);
            }
            if (command == QLatin1String("orderid")) {
                return runOrderId(options, args[1]);
            }
            if (command == QLatin1String("delivery")) {
                return runDelivery(options, args[1]);
            }
            if (command == QLatin1String("accessories")) {
                return runAccessories(options, args[1]);
            }
            if (command == QLatin1String("accessory-of")) {
                return runAccessoryOf(options, args[1]);
            }
            // The only commands left here are tree and find.
            return command == QLatin1String("tree") ? runTree(options, args[1]) : runFind(options, args[1]);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "partscope-cli: %s\n", e.what());
        return 1;
    }
    // Reached for an empty or unknown command. A known command that matched no branch cannot get
    // here, because each branch returns.
    std::fprintf(stderr, "partscope-cli: unknown command '%s' (try --help)\n", qPrintable(command));
    return 2;
}
