#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <cstdint>

namespace partscope {

// Extension information 1 to 9 of a row. Most rows have none, so the nine texts are shared
// and allocated only once one is set.
class ExtensionTexts final
{
public:
    ExtensionTexts() = default;
    ExtensionTexts(const std::array<QString, 9> &texts)
    {
        if (std::any_of(texts.begin(), texts.end(), [](const QString &t) { return !t.isEmpty(); })) {
            m_texts = std::make_shared<std::array<QString, 9>>(texts);
        }
    }

    const QString &operator[](std::size_t k) const
    {
        static const QString empty;
        return m_texts ? (*m_texts)[k] : empty;
    }
    void set(std::size_t k, const QString &text)
    {
        if (!m_texts) {
            m_texts = std::make_shared<std::array<QString, 9>>();
        } else if (m_texts.use_count() > 1) {
            m_texts = std::make_shared<std::array<QString, 9>>(*m_texts);
        }
        (*m_texts)[k] = text;
    }

private:
    std::shared_ptr<std::array<QString, 9>> m_texts;
};

// One row of the product list.
struct ProductRecord
{
    QString accessoryLinks;
    QString partNo;
    QString typeCode;
    QString packingUnit = QStringLiteral("1");
    std::int32_t sortKey = 0;
    QString pictureId;
    QString symbolId;
    QString marker; // "" catalogue, "F", "X", "RCX", "O" outdated, "A" additional, "T" customer key
    QString bnnId;
    QString rangeMark; // "W", the marker, "A" quick delivery, "Y" outdated, "C"/"Z" additional
    QString designation;
    QString datasheetLink;
    QByteArray additionalPicture;
    bool isGroupHeader = false;
    bool isChildProduct = false;
    std::array<std::int16_t, 5> treeNodes{};
    std::array<std::int16_t, 5> extraTreeNodes{};
    ExtensionTexts addInfo;
    std::array<bool, 9> filterFlags{};
};

// A PACKINGUNIT_ line: the order multiple, optionally ";" and the pieces per pack.
struct PackingUnitLine
{
    QString packingUnit;
    QString packSize; // empty when the line names none
};

// "1;3" -> {"1", "3"}; "10" -> {"10", ""}; an empty line is packing unit "1".
PackingUnitLine splitPackingUnit(QStringView line);

// Catalogue numbers are mostly short runs of plain digits; this reads those without the general
// parser. nullopt for anything else (empty, signs, blanks, longer than maxDigits).
std::optional<int> plainDecimal(QStringView text, int maxDigits);

// A TREENODE value: the node id, 0 when empty or not a number.
std::int16_t treeNodeValue(QStringView text);

} // namespace partscope
