/*
 * Table model that flattens the workspace's product list into rows for a view. refresh walks the
 * display order, appends each visible record and then its children depth-first, and stores the
 * row-to-id list, each row's depth and an id-to-row map; it skips the rebuild when both list
 * revisions are unchanged. data builds a record only for the roles that read it and derives text,
 * colours, font and marks through the presentation context. Thumbnails come from an optional byte
 * source, cached per part number.
 */
#include "product_list_model.h"

#include "presentation/colours.h"
#include "shell/workspace.h"

#include <QFont>

namespace partscope {

ProductListModel::ProductListModel(const Workspace &workspace, QObject *parent)
    : QAbstractTableModel(parent), m_workspace(workspace)
{
}

int ProductListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_ids.size());
}

int ProductListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kListColumnCount;
}

QVariant ProductListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        // Alignment depends on the column alone, so no record is built.
        return QVariant::fromValue(columnAlignment(column, m_presentation));
    }
    if (role == DepthRole) {
        // Depth from refresh: 0 for a top-level row, one more per nesting level.
        return m_depths[static_cast<std::size_t>(index.row())];
    }
    // Only with a thumbnail source set; otherwise the thumbnail column has no decoration.
    if (role == Qt::DecorationRole && column == columnIndex(ListColumn::Thumbnail) && m_thumbnails) {
        return thumbnail(m_workspace.list().partNoOf(recordId(index.row())));
    }
    // A catalogue record is made when asked for: only for the roles that read it, not for every
    // role a delegate asks about.
    if (role != Qt::DisplayRole && role != Qt::BackgroundRole && role != Qt::FontRole && role != Qt::ForegroundRole &&
        role != MarksRole) {
        return {};
    }
    const ProductRecord r = m_workspace.list().record(recordId(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return cellText(r, column, m_presentation);
    case Qt::BackgroundRole:
        // Presentation colours go through fromWindowsColour before reaching the view.
        return fromWindowsColour(cellBackground(r, column, m_presentation));
    case Qt::FontRole:
    case Qt::ForegroundRole:
    case MarksRole: {
        const CellDecoration d = cellDecoration(r, column, m_presentation);
        if (role == Qt::FontRole) {
            // Not bold returns an empty variant so the view keeps its own font instead of a
            // default QFont.
            if (!d.bold) {
                return {};
            }
            QFont font;
            font.setBold(true);
            return font;
        }
        if (role == Qt::ForegroundRole) {
            return d.textColour ? QVariant(fromWindowsColour(*d.textColour)) : QVariant();
        }
        QVariantList marks;
        for (const CellMark &m : d.marks) {
            // Each mark becomes a TypeCellMark with its text, converted colour and stopwatch flag;
            // no marks gives an empty variant.
            marks.append(QVariant::fromValue(TypeCellMark{m.text, fromWindowsColour(m.colour), m.stopwatch}));
        }
        return marks.isEmpty() ? QVariant() : QVariant(marks);
    }
    default:
        return {};
    }
}

QVariant ProductListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the column range get nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= kListColumnCount) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return columnCaptions(m_workspace.packs(), m_workspace.language().pack,
                              m_presentation)[static_cast<std::size_t>(section)];
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(columnAlignment(section, m_presentation));
    }
    // A click on the mark column's header shows the legend; nothing else tells.
    if (role == Qt::ToolTipRole && section == columnIndex(ListColumn::Marker)) {
        return m_workspace.text(AppText::LegendHint);
    }
    return {};
}

Qt::ItemFlags ProductListModel::flags(const QModelIndex &index) const
{
    // Group headers are only enabled: not selectable, so a selection never lands on them.
    if (index.isValid() && m_workspace.list().isGroupHeader(recordId(index.row()))) {
        return Qt::ItemIsEnabled;
    }
    return QAbstractTableModel::flags(index);
}

QVariant ProductListModel::thumbnail(const QString &partNo) const
{
    // A cached null pixmap stands for a failed load, so a missing picture is not fetched again.
    if (const QPixmap *cached = m_thumbnailCache.object(partNo)) {
        return cached->isNull() ? QVariant() : QVariant(*cached);
    }
    const std::optional<QByteArray> bytes = m_thumbnails(partNo);
    QPixmap picture;
    if (bytes) {
        picture.loadFromData(*bytes);
    }
    // QCache takes ownership of the new pixmap and may drop entries when it runs out of room,
    // which only means a later fetch.
    m_thumbnailCache.insert(partNo, new QPixmap(picture));
    return picture.isNull() ? QVariant() : QVariant(picture);
}

void ProductListModel::setThumbnails(Thumbnails source)
{
    // Only the thumbnail column changes: the rows, the selection and the scroll position stay.
    m_thumbnails = std::move(source);
    // Clearing the cache keeps pictures from an earlier source from showing again.
    m_thumbnailCache.clear();
    m_presentation.pictureArchiveOpen = static_cast<bool>(m_thumbnails);
    const int column = columnIndex(ListColumn::Thumbnail);
    if (!m_ids.empty()) {
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DecorationRole});
    }
}

void ProductListModel::refresh(bool force)
{
    const ProductList &list = m_workspace.list();
    // force rebuilds even when both revisions still match.
    if (!force && m_revision == list.revision() && m_visibilityRevision == list.visibilityRevision()) {
        return;
    }
    beginResetModel();
    m_presentation = ListPresentationContext::fromInputs(m_workspace.extensions());
    m_presentation.pictureArchiveOpen = static_cast<bool>(m_thumbnails);
    m_revision = list.revision();
    m_visibilityRevision = list.visibilityRevision();
    m_ids.clear();
    m_depths.clear();
    // Every record starts at row -1; only records reached below get a row, so rowOf gives -1 for
    // the rest.
    m_rowOf.assign(static_cast<std::size_t>(list.recordCount()), -1);
    // An expanded row's children follow it (and theirs them).
    const std::function<void(int, int)> show = [&](int id, int depth) {
        m_rowOf[static_cast<std::size_t>(id)] = static_cast<int>(m_ids.size());
        m_ids.push_back(id);
        m_depths.push_back(depth);
        // Example: display order [7, 3], both visible, 7 with the child 9: rows are 7 at depth 0,
        // 9 at depth 1, 3 at depth 0, so m_rowOf[9] is 1.
        for (const int child : list.children(id)) {
            show(child, depth + 1);
        }
    };
    for (const int id : list.displayOrder()) {
        // Visibility is checked only for top-level ids; children of a shown record are added
        // without the check.
        if (list.isVisible(id)) {
            show(id, 0);
        }
    }
    endResetModel();
}

void ProductListModel::textsChanged()
{
    if (!m_ids.empty()) {
        // Every cell's text and every header are asked again; the rows and selection stay.
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kListColumnCount - 1), {Qt::DisplayRole});
    }
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kListColumnCount - 1);
}

int ProductListModel::rowOf(int recordId) const
{
    // Ids outside the last refresh's record count also give -1.
    if (recordId < 0 || recordId >= static_cast<int>(m_rowOf.size())) {
        return -1;
    }
    return m_rowOf[static_cast<std::size_t>(recordId)];
}

} // namespace partscope
