#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace partscope {

// What the customer extension files contribute to the product list and tree. The files
// themselves are read elsewhere; an empty structure means "no extension files".

struct ProductFilterInput
{
    QSet<QString> partNumbers;
    bool buttonVisible = false;
    bool showInTree = false;
    QString description;
};

struct AdditionalProductsInput
{
    bool present = false;
    bool sortOnTop = false;
    bool showInTree = true;
    QStringList lines;                  // section "Additional_Products", fields separated by ";"
    std::array<bool, 9> groupChecked{}; // settings CB9000 … CB9008
    std::array<QString, 9> groupDescriptions;
};

struct CustomerKey
{
    QString customerNumber;
    QString partNo;
    QString typeCode;   // customer type code, may be empty
    QString secondCode; // shown after " | " when not empty
    std::array<QString, 4> info;
    QString picture;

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
    std::vector<CustomerKey> keys;
};

struct ExtensionInputs
{
    std::array<ProductFilterInput, 9> filters;
    AdditionalProductsInput additionalProducts;
    std::optional<QSet<QString>> visiblePartNumbers; // limited mode ("PartNumbers.txt")
    CustomerKeysInput customerKeys;
    QHash<QString, std::array<QString, 9>> information; // extension information 1 to 9 by part number
};

} // namespace partscope
