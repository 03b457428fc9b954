#pragma once

#include <QAbstractTableModel>

namespace partscope {

class Session;

// One parts list of the session as a table: the 21 columns, each row on its colour, the "#"
// column on grey; cells are edited in place through the session.
class PartsListModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartsListModel)

public:
    PartsListModel(Session &session, int list, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int list() const { return m_list; }
    // The session's list changed: rows and captions are read anew.
    void refresh();
    // The column captions in the window's language.
    static QStringList captions(const Session &session);

private:
    Session &m_session;
    int m_list;
    QStringList m_captions;
};

} // namespace partscope
