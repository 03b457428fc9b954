#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QToolButton;
class QWidget;

namespace partscope {

class Session;

// The exports of the parts-list window: the spreadsheet (ExcelRun, Ctrl+E), the table copy
// (Copy_Image, whose right-click menu holds the plain copies for order entry) and, for staff, the
// SAP import file (SAPXLS_Export). Each works on the active list.
class PartsListExports final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartsListExports)

public:
    // selectedRows: the active list's chosen rows, for "selected items only".
    PartsListExports(Session &session, QWidget &window, std::function<std::vector<int>()> selectedRows);

    // The buttons, in the order they stand.
    std::vector<QToolButton *> buttons() const;
    void applyTexts();

    void exportSpreadsheet();
    void copyTable();
    void exportSapFile();

private:
    void copyPlain(const QString &text);

    Session &m_session;
    QWidget &m_window;
    std::function<std::vector<int>()> m_selectedRows;
    QToolButton *m_spreadsheet = nullptr;
    QToolButton *m_copy = nullptr;
    QToolButton *m_sap = nullptr;
};

} // namespace partscope
