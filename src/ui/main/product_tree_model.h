#pragma once

#include <QAbstractItemModel>

namespace partscope {

class ProductTree;

// The product tree as an item model; the internal id of an index is the node's index in the tree.
class ProductTreeModel final : public QAbstractItemModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductTreeModel)

public:
    explicit ProductTreeModel(const ProductTree &tree, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    void reset();
    void namesChanged();
    int nodeIndex(const QModelIndex &index) const
    {
        return index.isValid() ? static_cast<int>(index.internalId()) : -1;
    }
    QModelIndex indexOfNode(int nodeIndex) const;

Q_SIGNALS:
    // A check box of a special node was toggled by the user.
    void checkToggled(int nodeId, bool checked);

private:
    int depth(int nodeIndex) const;

    const ProductTree &m_tree;
};

} // namespace partscope
