/*
 * Shows one of the session's parts lists, the one at index m_list, as a flat Qt table. Rows and
 * cells are read from session.partsLists() on every call, so the model keeps no copy of the items,
 * only the column captions. Edits are handed to the session, and setData emits nothing itself.
 * Attached views see new rows and captions only when refresh() resets the model.
 */
#include "parts_list_model.h"

#include "presentation/colours.h"
#include "shell/session.h"

namespace partscope {

// captions() is static so that it can fill m_captions in the initializer list, before the object
// is usable.
PartsListModel::PartsListModel(Session &session, int list, QObject *parent)
    : QAbstractTableModel(parent), m_session(session), m_list(list), m_captions(captions(session))
{
}

QStringList PartsListModel::captions(const Session &session)
{
    return session.partsListCaptions();
}

int PartsListModel::rowCount(const QModelIndex &parent) const
{
    // Child indexes get no rows, so the table stays flat; the row count is the list's item count
    // at the moment of the call.
    return parent.isValid() ? 0
                            : static_cast<int>(m_session.partsLists()[static_cast<std::size_t>(m_list)].items.size());
}

int PartsListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kPartsListColumns;
}

QVariant PartsListModel::data(const QModelIndex &index, int role) const
{
    const PartsList &list = m_session.partsLists()[static_cast<std::size_t>(m_list)];
    // A view can ask for a row that the session has already removed, before refresh() resets the
    // model; such rows get an empty value.
    if (!index.isValid() || index.row() >= list.items.size()) {
        return {};
    }
    const PartsListItem &item = list.items[index.row()];
    const auto column = static_cast<PartsListColumn>(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and edit return the same text, so an editor opens with the cell's current text.
        return item[column];
    case Qt::BackgroundRole:
        // The LineNo column always takes the LineNoColumn colour, and every other cell takes its
        // row's colour; both are Windows colour values converted by fromWindowsColour.
        return fromWindowsColour(
            static_cast<int>(column == PartsListColumn::LineNo ? PartsListColour::LineNoColumn : item.rowColour));
    case Qt::TextAlignmentRole:
        // Part numbers and line numbers stand right, as numbers do.
        return column == PartsListColumn::PartNo || column == PartsListColumn::LineNo
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        // An empty link gives no tooltip at all rather than an empty one.
        return item.link.isEmpty() ? QVariant() : QVariant(item.link);
    default:
        return {};
    }
}

bool PartsListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only EditRole writes; once the text is handed to the session, true is returned whatever the
    // session does with it.
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    m_session.setPartsListText(m_list, index.row(), static_cast<PartsListColumn>(index.column()), value.toString());
    return true;
}

Qt::ItemFlags PartsListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Every column but the line number is the user's to change.
    if (index.isValid() && index.column() != static_cast<int>(PartsListColumn::LineNo)) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

QVariant PartsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, other roles and sections past the caption list fall back to the base
    // class's default header.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_captions.size()) {
        return m_captions[section];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void PartsListModel::refresh()
{
    // The reset makes views drop their indexes and selection and read the row count anew, so
    // callers that want the selection kept must save it first, as showLists does.
    beginResetModel();
    m_captions = captions(m_session);
    endResetModel();
}

} // namespace partscope
