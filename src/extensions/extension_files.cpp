/*
 * Builds ExtensionInputs from the customer extension files and rewrites a file in place for the
 * encipher commands. loadExtensionFiles finds the folder through extensionFolder, lists its
 * regular files once and picks each kind by name through firstMatching or numberedFile. Each file
 * read through the local open lambda is parsed as an IniFile and checked for expiry, and the small
 * reader for its kind fills its part of the result. Information files are merged afterwards into
 * one row of nine values per part number. readTextFile and writeTextFile keep a file's byte-order
 * mark and line ends so that encipherExtensionFile can write it back in the same form.
 */
#include "extension_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace partscope {

namespace {

// Every settings key of every file is looked up in this section.
const QString kSettings = QStringLiteral("Settings");

// Either slash counts as a separator; an empty folder becomes "/".
QString withSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('/');
}

// Prefix and suffix are compared without case; the length test rejects a name so short that its
// prefix and suffix would have to share characters.
bool matches(const QString &name, const QString &base, const QString &suffix)
{
    return name.startsWith(base, Qt::CaseInsensitive) && name.endsWith(suffix, Qt::CaseInsensitive) &&
           name.size() >= base.size() + suffix.size();
}

// An expired file still works; the user is told at every start.
void checkExpiry(const IniFile &file, const QString &folder, const QString &name, const QDate &today,
                 std::vector<ExtensionNotice> &notices)
{
    // A file without ExpirationDate never expires.
    const QString text = file.value(kSettings, u"ExpirationDate");
    if (text.isEmpty()) {
        return;
    }
    // Only the form day-month-year with dashes is understood; any other text gives an invalid date
    // and the file is then treated as not expiring.
    const QDate expiry = QDate::fromString(text, QStringLiteral("dd-MM-yyyy"));
    // The expiry day itself still counts as valid; the notice starts the day after.
    if (!expiry.isValid() || today <= expiry) {
        return;
    }
    // The notice text is the message, a blank line, then the file's full path.
    const QString message = file.value(kSettings, u"ExpirationMessage", name + QStringLiteral(" is expired"));
    notices.push_back({ExtensionNotice::Kind::Expired,
                       file.value(kSettings, u"ExpirationTitle", QStringLiteral("Information")),
                       message + QStringLiteral("\r\n\r\n") + folder + name});
}

// Values stay a vector in file order, duplicates included, so the merge in loadExtensionFiles can
// decide which entry of a part number wins.
struct InformationFile
{
    InformationColumnInput column;
    std::vector<std::pair<QString, QString>> values; // part number and value, in file order
};

// k is the 1-based file number; only files 4 and 5 may show alternatives.
void readInformationFile(const IniFile &file, const CipherContext &cipher, int k, InformationFile &out)
{
    InformationColumnInput &c = out.column;
    const CipherMarkers markers = cipherMarkers(file);
    c.loaded = true;
    c.title = file.value(kSettings, u"AdditionalInformationDescription");
    c.emptyText = file.value(kSettings, u"EmptyValueAdditionalInformation");
    c.forcedPosition = file.intValue(kSettings, u"ForceColumnPosition");
    c.colour = file.colourValue(kSettings, u"Color", 0xFFFFFF);
    c.allowEdit = file.boolValue(kSettings, u"AllowEdit");
    c.alignLeft = file.boolValue(kSettings, u"ColumnAlignmentLeft");
    c.showFilter = file.boolValue(kSettings, u"ShowFilter");
    c.showAlternatives = (k == 4 || k == 5) && file.boolValue(kSettings, u"ShowAlternatives");
    // Copying is off when the file asks for it or when enciphericRestricted holds for its markers
    // in this mode.
    c.clipboard = !file.boolValue(kSettings, u"NotShowOnClipboard") && !enciphericRestricted(markers, cipher.staffMode);
    // File 4 with alternatives may be copied again when it is enciphered for everybody, or for
    // staff while running in staff mode.
    if (k == 4 && c.showAlternatives && ((markers.fCryptedX && cipher.staffMode) || markers.eCryptedX)) {
        c.clipboard = true;
    }
    const QStringList lines = file.lines(u"Additional_Information");
    out.values.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString &line : lines) {
        // The part number ends at the first '=', so a value may itself contain '='; a line without
        // '=' is skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            continue;
        }
        QString partNo = line.left(eq);
        // Each value is deciphered on its own, under the key the markers and the part number give.
        QString value = informationValue(partNo, line.mid(eq + 1), markers, cipher);
        out.values.emplace_back(std::move(partNo), std::move(value));
    }
}

void readFilter(const IniFile &file, int k, ProductFilterInput &f)
{
    f.buttonVisible = true;
    // Each text defaults to the previous one: the caption to "ERROR", the description to the
    // caption, the hint to the description.
    f.caption = file.value(kSettings, u"FilterDescriptionShort", QStringLiteral("ERROR"));
    f.description = file.value(kSettings, u"FilterDescriptionLong", f.caption);
    f.hint = file.value(kSettings, u"FilterHint", f.description);
    f.showInTree = file.boolValue(kSettings, u"ShowInTree", true);
    f.allowEdit = file.boolValue(kSettings, u"AllowEdit");
    f.colour = file.colourValue(kSettings, u"Color", 0x80FFFF);
    f.background = file.colourValue(kSettings, u"ColorBack", 0x000000);
    // Only filter 9 has the image description and link settings.
    if (k == 9) {
        f.showDescriptionOnImage = file.boolValue(kSettings, u"FilterShowDescriptionOnImage");
        f.link = file.value(kSettings, u"FilterLink");
    }
    const QStringList lines = file.lines(u"PartNumbers");
    // Whole lines are part numbers; as a set, duplicates collapse and order is lost.
    f.partNumbers = QSet<QString>(lines.begin(), lines.end());
}

void readProducts(const IniFile &file, const CipherContext &cipher, const QString &folder, AdditionalProductsInput &p)
{
    const CipherMarkers markers = cipherMarkers(file);
    p.present = true;
    // Only the exact text "1" turns SortOnTop on, unlike the boolValue settings.
    p.sortOnTop = file.value(kSettings, u"SortOnTop", QStringLiteral("0")) == QLatin1String("1");
    p.showInTree = file.boolValue(kSettings, u"ShowInTree", true);
    // Enciphered for a user or a domain under a line key, or for staff under a line key while in
    // staff mode.
    p.restricted = markers.cryptedX || markers.dCryptedX || (markers.fCryptedX && cipher.staffMode);
    // Group 1 uses the bare keys ("Description", "ColorBack", "ColorFont"), groups 2 to 10 append
    // their number; ten colours are kept but only nine descriptions, so Description10 is read and
    // dropped.
    for (int c = 1; c <= 10; ++c) {
        const QString n = c == 1 ? QString() : QString::number(c);
        const QString description = file.value(kSettings, QString(QStringLiteral("Description") + n),
                                               c == 1 ? QStringLiteral("!!Description Missing") : QString());
        if (c <= 9) {
            p.groupDescriptions[static_cast<std::size_t>(c - 1)] = description;
        }
        p.backColours[static_cast<std::size_t>(c - 1)] =
            file.colourValue(kSettings, QString(QStringLiteral("ColorBack") + n), 0xA8A800);
        p.fontColours[static_cast<std::size_t>(c - 1)] =
            file.colourValue(kSettings, QString(QStringLiteral("ColorFont") + n), 0xFFFF44);
    }
    // Every products line is deciphered whole, not field by field.
    for (const QString &line : file.lines(u"Additional_Products")) {
        p.lines.append(productsLine(line, markers, cipher));
    }
    p.picturesFolder = folder + QStringLiteral("AdditionalPictures/");
}

void readCustomerKeys(const IniFile &file, const QString &programFolder, CustomerKeysInput &k)
{
    k.panelShown = true;
    k.description = file.value(kSettings, u"AdditionalSearchDescription");
    k.showFastType = file.boolValue(kSettings, u"ShowFastType");
    k.showInTree = file.boolValue(kSettings, u"ShowInTree", true);
    k.documentation = file.value(kSettings, u"Documentation");
    k.colour = file.colourValue(kSettings, u"Color", 0x00FFFF);
    k.backColour = file.colourValue(kSettings, u"BackColor", 0xCEFFFF);
    k.columnWidth1 = file.intValue(kSettings, u"ColumnWidth1", 150);
    k.columnWidth2 = file.intValue(kSettings, u"ColumnWidth2", 250);
    QStringList lines = file.lines(u"Additional_SearchKey");
    // Sorted before parsing, so keys follow the text order of their whole lines, customer number
    // first.
    lines.sort();
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            continue;
        }
        QString rest = line.mid(eq + 1);
        if (!rest.endsWith(QLatin1Char(';'))) {
            rest += QLatin1Char(';');
        }
        // For "C1=P1;T1" the fields are "P1", "T1" and an empty one; every field past the end
        // reads as empty through value().
        const QStringList f = rest.split(QLatin1Char(';'));
        CustomerKey key;
        key.customerNumber = line.left(eq);
        key.partNo = f.value(0);
        key.typeCode = f.value(1);
        key.secondCode = f.value(2);
        key.documentLink = f.value(3);
        // %exedir% stands for the program folder, given with a trailing separator.
        key.picture = QString(f.value(4)).replace(QStringLiteral("%exedir%"), withSeparator(programFolder));
        key.symbol = QString(f.value(5)).replace(QStringLiteral("%exedir%"), withSeparator(programFolder));
        for (int i = 0; i < 4; ++i) {
            key.info[static_cast<std::size_t>(i)] = f.value(6 + i);
        }
        // ';' separates the fields, so the fourth information field writes it as '|'.
        key.info[3].replace(QLatin1Char('|'), QLatin1Char(';'));
        k.keys.push_back(std::move(key));
    }
}

void readMessages(const IniFile &file, MessageInput &m)
{
    m.present = true;
    m.documentLink = file.value(kSettings, u"DocumentLink");
    for (const QString &line : file.lines(u"Additional_Information")) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The first line of a part number wins; later duplicates are skipped.
        if (eq < 0 || m.messages.contains(line.left(eq))) {
            continue;
        }
        const QString rest = line.mid(eq + 1);
        const qsizetype semicolon = rest.indexOf(QLatin1Char(';'));
        // The text before the first ';' is the message and the rest its link; without ';' the link
        // is empty.
        m.messages.insert(line.left(eq), semicolon < 0 ? std::pair(rest, QString())
                                                       : std::pair(rest.left(semicolon), rest.mid(semicolon + 1)));
    }
}

// At most the size of a customer's file, whatever the file turns out to be.
std::optional<QByteArray> boundedBytes(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        return std::nullopt; // devices and pipes have no end to read to
    }
    QFile file(path);
    // A file over the limit is refused outright rather than truncated; readAtMost still bounds the
    // read should the file grow after the size check.
    if (!file.open(QIODevice::ReadOnly) || file.size() > IniFile::kMaxBytes) {
        return std::nullopt;
    }
    return readAtMost(file, IniFile::kMaxBytes);
}

// Decoded lines, trimmed (which also removes a '\r') with blank ones dropped; an unreadable file
// gives no lines.
QStringList plainLines(const QString &path)
{
    const std::optional<QByteArray> bytes = boundedBytes(path);
    if (!bytes) {
        return {};
    }
    QStringList out;
    for (const QString &line : decodeExtensionText(*bytes).split(QLatin1Char('\n'))) {
        if (const QString t = line.trimmed(); !t.isEmpty()) {
            out.append(t);
        }
    }
    return out;
}

} // namespace

ExtensionFolder extensionFolder(const QString &programFolder)
{
    // Without a readable settings file or a FolderLocation, the program folder is used with an
    // empty suffix.
    const QString program = withSeparator(programFolder);
    ExtensionFolder out{program, {}};
    const std::optional<IniFile> settings = IniFile::read(program + QStringLiteral("AdditionalSettings.txt"));
    if (!settings) {
        return out;
    }
    QString location = settings->value(kSettings, u"FolderLocation");
    if (location.isEmpty()) {
        return out;
    }
    if (QFileInfo(location).isRelative()) {
        location = program + location; // beside the program, wherever it was started from
    }
    // A missing named folder leaves the program folder in use; the suffix then comes from
    // DescriptionLocalUsage and is " " even when that key is empty.
    if (QFileInfo(location).isDir()) {
        out.folder = withSeparator(location);
        out.titleSuffix = QLatin1Char(' ') + settings->value(kSettings, u"Description");
    } else {
        out.titleSuffix = QLatin1Char(' ') + settings->value(kSettings, u"DescriptionLocalUsage");
    }
    return out;
}

QStringList listedFiles(const QString &folder)
{
    // Regular files only: a device or pipe named like an extension file is no file to read.
    QStringList names;
    // Hidden files count; Unsorted keeps directory order, which decides firstMatching and
    // numberedFile when several names match.
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        if (info.isFile()) {
            names.append(info.fileName());
        }
    }
    return names;
}

QString firstMatching(const QStringList &names, const QString &base, const QString &suffix)
{
    for (const QString &name : names) {
        if (matches(name, base, suffix)) {
            return name;
        }
    }
    return {};
}

// The digit check is case-sensitive while matches is not.
QString numberedFile(const QStringList &names, const QString &base, int k)
{
    const QString numbered = base + QString::number(k);
    for (const QString &name : names) {
        if (!matches(name, base, QStringLiteral(".txt"))) {
            continue;
        }
        // "AdditionalInformation12.txt" also begins with base + "1", so for k = 1 the first listed
        // of such names is taken.
        if (name.startsWith(numbered) || (k == 1 && name.startsWith(base + QLatin1Char('.')))) {
            return name;
        }
    }
    return {};
}

std::optional<std::pair<QStringList, TextFileForm>> readTextFile(const QString &path)
{
    const std::optional<QByteArray> read = boundedBytes(path);
    if (!read) {
        return std::nullopt;
    }
    const QByteArray &bytes = *read;
    TextFileForm form;
    // Without a recognised mark the file keeps the default Ansi form.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        form.encoding = TextFileForm::Encoding::Utf8Bom;
    } else if (bytes.startsWith("\xFF\xFE")) {
        form.encoding = TextFileForm::Encoding::Utf16LeBom;
    } else if (bytes.startsWith("\xFE\xFF")) {
        form.encoding = TextFileForm::Encoding::Utf16BeBom;
    }
    QString text = decodeExtensionText(bytes);
    // CRLF is kept when any line ends in it or when there is no line end at all; otherwise LF.
    form.lineEnd = text.contains(QLatin1String("\r\n")) || !text.contains(QLatin1Char('\n')) ? QStringLiteral("\r\n")
                                                                                             : QStringLiteral("\n");
    // "a\r\nb\r\n" loses its final CRLF here, splits into "a\r" and "b", and the loop strips the
    // '\r': lines "a", "b", CRLF, final line end true. An empty file gives no lines and a final
    // line end.
    form.finalLineEnd = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    if (form.finalLineEnd && !text.isEmpty()) {
        text.chop(text.endsWith(QLatin1String("\r\n")) ? 2 : 1);
    }
    QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    return std::pair(lines, form);
}

QString writeTextFile(const QString &path, const QStringList &lines, const TextFileForm &form)
{
    QString text = lines.join(form.lineEnd);
    // An empty list writes no line end, so the file holds only the mark, or nothing in Ansi.
    if (form.finalLineEnd && !lines.isEmpty()) {
        text += form.lineEnd;
    }
    QByteArray bytes;
    switch (form.encoding) {
    case TextFileForm::Encoding::Utf8Bom:
        bytes = "\xEF\xBB\xBF" + text.toUtf8();
        break;
    case TextFileForm::Encoding::Utf16LeBom:
    case TextFileForm::Encoding::Utf16BeBom: {
        const bool little = form.encoding == TextFileForm::Encoding::Utf16LeBom;
        bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        // Written by UTF-16 code unit, a surrogate pair as its two units, each in the byte order
        // of the mark.
        for (const QChar c : text) {
            const char lo = char(c.unicode() & 0xFF);
            const char hi = char(c.unicode() >> 8);
            bytes.append(little ? lo : hi).append(little ? hi : lo);
        }
        break;
    }
    case TextFileForm::Encoding::Ansi: {
        const std::optional<QByteArray> ansi = ansiBytes(text);
        // Nothing is written when a character has no Windows-1252 byte.
        if (!ansi) {
            return QStringLiteral("%1 is saved in Windows-1252, which cannot hold every character of the new text.")
                .arg(QDir::toNativeSeparators(path));
        }
        bytes = *ansi;
        break;
    }
    }
    QSaveFile file(path);
    // QSaveFile replaces the file only on commit, so any failure leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    }
    return {};
}

// Each step returns its error before writing, so the file is written only when reading and
// encipherment both succeed.
QString encipherExtensionFile(const QString &path, EncipherCommand command, quint16 base, const ExtensionCipher &cipher)
{
    const auto read = readTextFile(path);
    if (!read) {
        return QStringLiteral("Cannot read %1.").arg(QDir::toNativeSeparators(path));
    }
    const EncipherResult result = encipherFileLines(read->first, command, base, cipher);
    if (!result.error.isEmpty()) {
        return result.error;
    }
    return writeTextFile(path, result.lines, read->second);
}

ExtensionInputs loadExtensionFiles(const ExtensionSources &sources)
{
    ExtensionInputs in;
    const QString program = withSeparator(sources.programFolder);
    ExtensionFolder where = extensionFolder(program);
    // An explicit folder replaces the settings rule and leaves the title suffix empty.
    if (!sources.folder.isEmpty()) {
        where = {withSeparator(sources.folder), {}};
    }
    in.folder = where.folder;
    in.titleSuffix = where.titleSuffix;
    const QStringList names = listedFiles(in.folder);
    // Every file opened this way is checked for expiry; an empty name means no such file.
    auto open = [&](const QString &name) -> std::optional<IniFile> {
        if (name.isEmpty()) {
            return std::nullopt;
        }
        std::optional<IniFile> file = IniFile::read(in.folder + name);
        if (file) {
            checkExpiry(*file, in.folder, name, sources.today, in.notices);
        }
        return file;
    };

    // Information columns: settings first, so that every part number starts from the empty texts.
    std::array<InformationFile, 9> information;
    for (int k = 1; k <= 9; ++k) {
        if (sources.skipInformation || sources.skipFile[static_cast<std::size_t>(k - 1)]) {
            continue;
        }
        const QString embedded = sources.embeddedPrefix + QStringLiteral("ADDITIONALINFORMATION%1").arg(k);
        // A build's own file replaces folder file k and is reported under its upper-case name; it
        // is read directly and so never checked for expiry.
        const bool fromBuild = !sources.embeddedPrefix.isEmpty() && QFile::exists(embedded);
        const QString name = fromBuild ? QStringLiteral("ADDITIONALINFORMATION%1").arg(k)
                                       : numberedFile(names, QStringLiteral("AdditionalInformation"), k);
        if (name.isEmpty()) {
            continue;
        }
        const std::optional<IniFile> file = fromBuild ? IniFile::read(embedded) : open(name);
        // A file that was found but cannot be read gives a notice; a missing file gives none.
        if (!file) {
            in.notices.push_back({ExtensionNotice::Kind::InformationError, QStringLiteral("Partscope"),
                                  QStringLiteral("Point Overflow in AdditionalInformation%1.TXT").arg(k)});
            continue;
        }
        InformationFile &f = information[static_cast<std::size_t>(k - 1)];
        f.column.fileName = name;
        readInformationFile(*file, sources.cipher, k, f);
    }
    // Columns of files not read stay default-constructed, their empty text empty.
    for (std::size_t k = 0; k < 9; ++k) {
        in.informationColumns[k] = information[k].column;
        in.informationDefaults[k] = information[k].column.emptyText;
    }
    // The largest file's line count is only a starting size for the table.
    std::size_t lines = 0;
    for (const InformationFile &f : information) {
        lines = std::max(lines, f.values.size());
    }
    in.information.reserve(static_cast<qsizetype>(lines));
    // A new row starts as all nine empty texts, so every column whose file does not list the part
    // number keeps that file's empty text.
    for (std::size_t k = 0; k < 9; ++k) {
        // Backwards, so that the first entry of a part number is the one that stays.
        const std::vector<std::pair<QString, QString>> &values = information[k].values;
        // Walking backwards, an earlier entry overwrites a later one: "P=a" then "P=b" ends as
        // "a".
        for (auto it = values.crbegin(); it != values.crend(); ++it) {
            auto slot = in.information.find(it->first);
            if (slot == in.information.end()) {
                slot = in.information.insert(it->first, in.informationDefaults);
            }
            (*slot)[k] = it->second;
        }
    }

    for (int k = 1; k <= 9; ++k) {
        const QString name = numberedFile(names, QStringLiteral("ProductFilter"), k);
        // A filter file that is missing or unreadable leaves its button hidden.
        if (const std::optional<IniFile> file = open(name)) {
            ProductFilterInput &f = in.filters[static_cast<std::size_t>(k - 1)];
            f.fileName = name;
            readFilter(*file, k, f);
        }
    }
    if (const QString name = firstMatching(names, QStringLiteral("AdditionalProducts")); !name.isEmpty()) {
        if (const std::optional<IniFile> file = open(name)) {
            readProducts(*file, sources.cipher, in.folder, in.additionalProducts);
        }
    }
    // The group settings are taken even when there is no products file.
    in.additionalProducts.groupChecked = sources.groupChecked;
    if (const QString name = firstMatching(names, QStringLiteral("AdditionalSearchkey")); !name.isEmpty()) {
        if (const std::optional<IniFile> file = open(name)) {
            in.customerKeys.fileName = name;
            readCustomerKeys(*file, program, in.customerKeys);
        }
    }
    if (const QString name = firstMatching(names, QStringLiteral("AdditionalMessage")); !name.isEmpty()) {
        if (const std::optional<IniFile> file = open(name)) {
            readMessages(*file, in.message);
        }
    }
    // These two names are compared exactly, case included, unlike firstMatching.
    if (names.contains(QStringLiteral("AdditionalTreeNodes.txt"))) {
        in.treeNodeLines = plainLines(in.folder + QStringLiteral("AdditionalTreeNodes.txt"));
    }
    if (names.contains(QStringLiteral("PartNumbers.txt"))) {
        // Limited mode is set whenever the file is readable, even with an empty section: no part
        // number is then visible.
        if (const std::optional<IniFile> file = IniFile::read(in.folder + QStringLiteral("PartNumbers.txt"))) {
            const QStringList visible = file->lines(u"VisiblePartNumbers");
            in.visiblePartNumbers = QSet<QString>(visible.begin(), visible.end());
        }
    }
    if (const QString name = firstMatching(names, QStringLiteral("Customers")); !name.isEmpty()) {
        in.customers = plainLines(in.folder + name);
    }

    // Quick-start buttons live in the program's own folder.
    if (const std::optional<IniFile> settings = IniFile::read(program + QStringLiteral("AdditionalSettings.txt"))) {
        // Each of the 20 buttons gets an image path in the program folder whether or not the image
        // exists; without the settings file all stay default.
        for (int i = 1; i <= 20; ++i) {
            QuickStartButton &b = in.quickStart[static_cast<std::size_t>(i - 1)];
            const QString n = QString::number(i);
            b.command = settings->value(kSettings, QString(QStringLiteral("QuickStart") + n));
            b.description = settings->value(
                kSettings, QString(QStringLiteral("QuickStart") + n + QStringLiteral("Description")), b.command);
            b.closeOnStart = settings->boolValue(kSettings, QString(QStringLiteral("CloseOnStart") + n), true);
            b.image = program + QStringLiteral("QuickStart") + n + QStringLiteral(".bmp");
        }
    }
    return in;
}

} // namespace partscope
