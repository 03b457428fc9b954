#include "additional_tree_nodes.h"

#include "catalogue/product_list.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <optional>

namespace partscope {

namespace {

constexpr int kTopNodeId = 8000;
constexpr int kLastNodeId = 8499; // 8500 and up belong to the customer keys and product filters
constexpr qsizetype kMaxDepth = 6;

// Sections by lower-case name; a section named twice continues the first.
QHash<QString, QStringList> readSections(const QStringList &lines)
{
    QHash<QString, QStringList> sections;
    QStringList *current = nullptr;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (line.size() >= 2 && line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &sections[line.mid(1, line.size() - 2).trimmed().toLower()];
            continue;
        }
        if (!current) {
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            current->append(line);
        } else {
            current->append(line.left(eq).trimmed() + QLatin1Char('=') + line.mid(eq + 1).trimmed());
        }
    }
    return sections;
}

QString valueOf(const QStringList &section, QStringView key)
{
    for (const QString &line : section) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(line).left(eq).compare(key, Qt::CaseInsensitive) == 0) {
            return line.mid(eq + 1);
        }
    }
    return {};
}

// "$00BBGGRR" or a decimal colour number; anything else keeps the default.
std::uint32_t colorOf(const QString &text, std::uint32_t fallback)
{
    bool ok = false;
    const std::uint32_t value = text.startsWith(QLatin1Char('$')) ? text.mid(1).toUInt(&ok, 16) : text.toUInt(&ok, 10);
    return ok ? value : fallback;
}

// The outline parts of "1.2.3"; empty when the outline is not one to six dot-separated numbers.
QStringList outlineParts(const QString &outline)
{
    const QStringList parts = outline.split(QLatin1Char('.'));
    if (parts.size() > kMaxDepth) {
        return {};
    }
    for (const QString &part : parts) {
        if (part.isEmpty() || !std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            return {};
        }
    }
    return parts;
}

AdditionalTreeNode errorNode()
{
    return {0, 0, QStringLiteral("ERROR"), false};
}

} // namespace

AdditionalTreeNodesFile parseAdditionalTreeNodes(const QStringList &lines)
{
    AdditionalTreeNodesFile file;
    const QHash<QString, QStringList> sections = readSections(lines);
    file.color =
        colorOf(valueOf(sections.value(QStringLiteral("settings")), u"Color"), AdditionalTreeNodesFile::kDefaultColor);

    const QStringList entries = sections.value(QStringLiteral("treenodes"));
    if (entries.isEmpty()) {
        return file;
    }

    // Outline and name of every line; a line without "=" or with a malformed outline has no parts.
    struct Entry
    {
        QString outline;
        QString name;
        QStringList parts;
    };
    std::vector<Entry> parsed;
    parsed.reserve(static_cast<std::size_t>(entries.size()));
    for (const QString &line : entries) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            parsed.push_back({});
            continue;
        }
        const QString outline = line.left(eq);
        parsed.push_back({outline, line.mid(eq + 1), outlineParts(outline)});
    }

    if (entries.front().contains(QLatin1Char('='))) {
        file.nodes.push_back({kTopNodeId, 0, parsed.front().name, true});
    } else {
        file.nodes.push_back(errorNode());
    }

    // The parent of a depth-d node is fixed when the outline above it (its first d - 1 parts)
    // changes: it is then the node on the line just before. Well-formed outlines give the most
    // recent node one level up; an outline that skips a level ("2" then "2.1.1") hangs under
    // the line before it.
    struct DepthParent
    {
        QString prefix;
        int parentId = 0;
    };
    std::array<std::optional<DepthParent>, kMaxDepth + 1> parentAtDepth;
    int previousId = kTopNodeId;
    // Depth of line i when it becomes a node, 0 when it becomes an "ERROR" node.
    auto depthOf = [&parsed](std::size_t i) -> qsizetype {
        return kTopNodeId + static_cast<qsizetype>(i) > kLastNodeId ? 0 : parsed[i].parts.size();
    };

    for (std::size_t i = 1; i < parsed.size(); ++i) {
        const Entry &entry = parsed[i];
        const int id = kTopNodeId + static_cast<int>(i);
        const qsizetype depth = depthOf(i);
        if (depth == 0) {
            file.nodes.push_back(errorNode());
            continue;
        }
        int parentId = kTopNodeId;
        if (depth > 1) {
            const QString prefix = entry.parts.mid(0, depth - 1).join(QLatin1Char('.'));
            std::optional<DepthParent> &slot = parentAtDepth[static_cast<std::size_t>(depth)];
            if (!slot || slot->prefix != prefix) {
                slot = DepthParent{prefix, previousId};
            }
            parentId = slot->parentId;
        }
        const bool hasChildren = i + 1 < parsed.size() && depthOf(i + 1) > depth;
        file.nodes.push_back({id, parentId, entry.name, hasChildren});
        previousId = id;

        const QStringList partNumbers = sections.value(entry.outline.toLower());
        if (!partNumbers.isEmpty()) {
            file.partNumbers.emplace_back(id, partNumbers);
        }
    }
    return file;
}

std::vector<ExtraTreeNodeSlot> planExtraTreeNodeSlots(const AdditionalTreeNodesFile &file, const ProductList &list)
{
    std::vector<ExtraTreeNodeSlot> slots;
    if (file.partNumbers.empty()) {
        return slots;
    }
    QHash<QString, int> firstRow;
    for (const int id : list.displayOrder()) {
        const QString partNo = list.partNoOf(id);
        if (!firstRow.contains(partNo)) {
            firstRow.insert(partNo, id);
        }
    }
    QHash<int, std::array<std::int16_t, 5>> taken; // rows already given a node by this file
    for (const auto &[nodeId, partNumbers] : file.partNumbers) {
        for (const QString &partNo : partNumbers) {
            const auto row = firstRow.constFind(partNo);
            if (row == firstRow.cend()) {
                continue;
            }
            auto it = taken.find(*row);
            if (it == taken.end()) {
                it = taken.insert(*row, list.record(*row).extraTreeNodes);
            }
            std::array<std::int16_t, 5> &extra = *it;
            const auto freeSlot = std::find(extra.begin(), extra.end(), std::int16_t{0});
            if (freeSlot == extra.end()) {
                continue;
            }
            *freeSlot = static_cast<std::int16_t>(nodeId);
            slots.push_back({*row, static_cast<int>(freeSlot - extra.begin()), static_cast<std::int16_t>(nodeId)});
        }
    }
    return slots;
}

void applyExtraTreeNodeSlots(ProductList &list, const std::vector<ExtraTreeNodeSlot> &slots)
{
    for (const ExtraTreeNodeSlot &s : slots) {
        list.mutableRecord(s.recordId).extraTreeNodes[static_cast<std::size_t>(s.slot)] = s.nodeId;
    }
}

} // namespace partscope
