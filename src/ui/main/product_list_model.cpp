#include "product_list_model.h"

#include "catalogue/colours.h"
#include "shell/workspace.h"

namespace partscope {

namespace {

// Caption indexes of the columns in the language pack; extension columns have none yet.
constexpr int kCaptions[ProductListModel::kColumns] = {-1, 44, 14, 43, 144, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

} // namespace

ProductListModel::ProductListModel(Workspace &workspace, QObject *parent)
    : QAbstractTableModel(parent), m_workspace(workspace)
{
}

int ProductListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_ids.size());
}

int ProductListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant ProductListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    const ProductRecord &r = m_workspace.list().record(recordId(index.row()));
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case 1:
            return r.typeCode;
        case 2:
            return r.partNo;
        case 3:
            return r.designation;
        case 4:
            return r.packingUnit;
        default:
            if (column >= 5 && column <= 13) {
                return r.addInfo[static_cast<std::size_t>(column - 5)];
            }
            return {};
        }
    case Qt::TextAlignmentRole:
        if (column == 2 || column == 4) {
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    case Qt::BackgroundRole: {
        int colour = 16777215;
        if (r.marker == QLatin1String("O")) {
            colour = 15985663;
        }
        if (r.marker == QLatin1String("F")) {
            colour = 16252912;
        } else if (r.marker == QLatin1String("X")) {
            colour = 15792127;
        }
        if (r.rangeMark == QLatin1String("A")) {
            colour = 16578802;
        }
        if (column == 0) {
            colour = r.marker == QLatin1String("O")      ? 1638608
                     : r.marker == QLatin1String("F")    ? 3970560
                     : r.marker == QLatin1String("X")    ? 38655
                     : r.rangeMark == QLatin1String("A") ? 14455040
                                                         : 3618615;
        }
        return fromWindowsColour(colour);
    }
    default:
        return {};
    }
}

QVariant ProductListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) {
        return {};
    }
    if (section == 0) {
        return QStringLiteral("★");
    }
    const int text = kCaptions[section];
    return text >= 0 ? m_workspace.text(text) : QVariant();
}

void ProductListModel::sort(int column, Qt::SortOrder order)
{
    m_workspace.list().sortBy(column, order == Qt::AscendingOrder);
    refresh(true);
}

void ProductListModel::refresh(bool force)
{
    const ProductList &list = m_workspace.list();
    std::vector<bool> visibility(static_cast<std::size_t>(list.rowCount()));
    for (int id = 0; id < list.rowCount(); ++id) {
        visibility[static_cast<std::size_t>(id)] = list.isVisible(id);
    }
    if (!force && m_revision == list.revision() && visibility == m_shownVisibility) {
        return;
    }
    beginResetModel();
    m_revision = list.revision();
    m_shownVisibility = std::move(visibility);
    m_ids.clear();
    m_rowOf.assign(static_cast<std::size_t>(list.rowCount()), -1);
    for (const int id : list.displayOrder()) {
        if (list.isVisible(id)) {
            m_rowOf[static_cast<std::size_t>(id)] = static_cast<int>(m_ids.size());
            m_ids.push_back(id);
        }
    }
    endResetModel();
}

void ProductListModel::textsChanged()
{
    if (!m_ids.empty()) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1), {Qt::DisplayRole});
    }
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

int ProductListModel::rowOf(int recordId) const
{
    if (recordId < 0 || recordId >= static_cast<int>(m_rowOf.size())) {
        return -1;
    }
    return m_rowOf[static_cast<std::size_t>(recordId)];
}

} // namespace partscope
