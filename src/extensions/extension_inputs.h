#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace partscope {

// What the customer extension files contribute to the product list and tree. The files
// themselves are read elsewhere; an empty structure means "no extension files".

struct ProductFilterInput
{
    QSet<QString> partNumbers;
    bool buttonVisible = false;
    bool showInTree = false;
    QString caption;     // FilterDescriptionShort: the button's caption
    QString description; // FilterDescriptionLong: its help text and the name of its tree node
    QString hint;        // FilterHint
    bool allowEdit = false;
    quint32 colour = 0x80FFFF;           // caption colour ($0080FFFF)
    quint32 background = 0x000000;       // button colour
    bool showDescriptionOnImage = false; // filter 9 only
    QString link;                        // filter 9 only
    QString fileName;
};

// One information column from an AdditionalInformation file.
struct InformationColumnInput
{
    bool loaded = false;
    QString fileName;
    QString title;         // AdditionalInformationDescription
    QString emptyText;     // EmptyValueAdditionalInformation: the value of part numbers without an entry
    bool clipboard = true; // the values may be copied
    int forcedPosition = 0;
    quint32 colour = 0xFFFFFF;
    bool allowEdit = false;
    bool alignLeft = false;
    bool showFilter = false;
    bool showAlternatives = false;
};

// The AdditionalMessage file: a message and an optional link per part number.
struct MessageInput
{
    bool present = false;
    QString documentLink; // the link of a message without its own
    QHash<QString, std::pair<QString, QString>> messages;
};

// A quick-start button of "AdditionalSettings.txt".
struct QuickStartButton
{
    QString command;
    QString description; // the hint; the command when not given
    bool closeOnStart = true;
    QString image; // "QuickStart<i>.bmp" in the program folder
};

// What the user must be told after the files were read: an expired file, a file that could not be read.
struct ExtensionNotice
{
    enum class Kind
    {
        Expired,         // information box; the file is used all the same
        InformationError // confirmation box ("Point Overflow in AdditionalInformation<k>.TXT")
    };
    Kind kind = Kind::Expired;
    QString title;
    QString text;
};

struct AdditionalProductsInput
{
    bool present = false;
    bool sortOnTop = false;
    bool showInTree = true;
    bool restricted = false;            // enciphered for a user, a domain or staff: kept out of copies
    QStringList lines;                  // section "Additional_Products", fields separated by ";"
    std::array<bool, 9> groupChecked{}; // settings CB9000 … CB9008
    std::array<QString, 9> groupDescriptions;
    std::array<quint32, 10> backColours{};
    std::array<quint32, 10> fontColours{};
    QString picturesFolder; // "AdditionalPictures" in the extension folder
};

struct CustomerKey
{
    QString customerNumber;
    QString partNo;
    QString typeCode;   // customer type code, may be empty
    QString secondCode; // shown after " | " when not empty
    std::array<QString, 4> info;
    QString picture;
    QString documentLink;
    QString symbol;

    // The type code as the list shows it: "type | second" when there is a second code.
    QString displayTypeCode() const
    {
        return secondCode.isEmpty() ? typeCode : typeCode + QStringLiteral(" | ") + secondCode;
    }
};

struct CustomerKeysInput
{
    bool panelShown = false;
    bool showFastType = false;
    bool showInTree = true;
    bool ownKeyRows = false; // the key file asks for its own key rows in searches
    QString description;
    QString documentation; // caption of the key documentation button; hidden when empty
    quint32 colour = 0x00FFFF;
    quint32 backColour = 0xCEFFFF;
    int columnWidth1 = 150;
    int columnWidth2 = 250;
    QString fileName;
    std::vector<CustomerKey> keys; // sorted by their lines

    // With ShowFastType customer numbers are the main identity: a link asked for with a customer
    // number goes to the vendor part number of that key.
    QString vendorPartNo(const QString &partNo) const
    {
        if (showFastType) {
            for (const CustomerKey &key : keys) {
                if (key.customerNumber == partNo) {
                    return key.partNo;
                }
            }
        }
        return partNo;
    }
};

struct ExtensionInputs
{
    std::array<ProductFilterInput, 9> filters;
    AdditionalProductsInput additionalProducts;
    std::optional<QSet<QString>> visiblePartNumbers; // limited mode ("PartNumbers.txt")
    CustomerKeysInput customerKeys;
    // Extension information 1 to 9 by part number; a part number a loaded file does not list has
    // that file's empty-value text, as have part numbers in no file (informationDefaults).
    QHash<QString, std::array<QString, 9>> information;
    std::array<QString, 9> informationDefaults;
    std::array<InformationColumnInput, 9> informationColumns;
    MessageInput message;
    QStringList treeNodeLines; // "AdditionalTreeNodes.txt" as read; empty when absent
    QStringList customers;     // the customer-number box of price requests
    std::array<QuickStartButton, 20> quickStart;
    QString folder;      // the extension folder, with a trailing separator; empty: none read
    QString titleSuffix; // " " + Description of "AdditionalSettings.txt", appended to the window title
    std::vector<ExtensionNotice> notices;

    // The value of information column k (1 to 9) for a part number.
    QString informationValue(const QString &partNo, int k) const
    {
        const auto it = information.constFind(partNo);
        return (it != information.cend() ? *it : informationDefaults)[static_cast<std::size_t>(k - 1)];
    }
};

} // namespace partscope
