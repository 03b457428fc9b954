#pragma once

#include "presentation/list_presentation.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QCache>
#include <QColor>
#include <QPixmap>

#include <functional>
#include <optional>
#include <vector>

namespace partscope {

class Workspace;

// A mark at the trailing edge of a type cell: the stopwatch icon or a product filter's caption.
struct TypeCellMark
{
    QString text;
    QColor colour;
    bool stopwatch = false;
};

// The visible rows of the product list, in display order. Texts are computed per visible cell;
// the records stay in the core list.
class ProductListModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductListModel)

public:
    explicit ProductListModel(const Workspace &workspace, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Re-reads visibility and order from the list (after a rebuild, a tree selection or a search
    // that showed every row); cheap when nothing changed.
    void refresh(bool force = false);
    // A heading row of expanded accessories cannot be selected by a click.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The thumbnails of column 14 (encoded, by part number): the column shows once they come.
    using Thumbnails = std::function<std::optional<QByteArray>(const QString &partNo)>;
    void setThumbnails(Thumbnails source);
    // Texts changed in place (a new language).
    void textsChanged();

    int recordId(int row) const { return m_ids[static_cast<std::size_t>(row)]; }
    const ListPresentationContext &presentation() const { return m_presentation; }
    // Role carrying the marks drawn at the trailing edge of a type cell (a list of TypeCellMark).
    static constexpr int MarksRole = Qt::UserRole + 1;
    // How deep a row lies under expanded products: 0 for the list's own rows, 1 for their
    // accessories and headings, 2 for an accessory's accessories …
    static constexpr int DepthRole = Qt::UserRole + 2;
    // Model row of a record, -1 when it is hidden.
    int rowOf(int recordId) const;

private:
    const Workspace &m_workspace;
    ListPresentationContext m_presentation;
    QVariant thumbnail(const QString &partNo) const;

    Thumbnails m_thumbnails;
    // Decoded thumbnails of the rows seen; many products share one picture, most rows never show.
    mutable QCache<QString, QPixmap> m_thumbnailCache{2000};
    std::vector<int> m_ids;    // record ids of the shown rows
    std::vector<int> m_depths; // of the shown rows, under expanded products
    std::vector<int> m_rowOf;  // record id -> row, -1 when hidden
    quint64 m_revision = 0;
    quint64 m_visibilityRevision = 0;
};

} // namespace partscope

Q_DECLARE_METATYPE(partscope::TypeCellMark)
