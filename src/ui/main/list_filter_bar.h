#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

namespace partscope {

class Session;
struct ListFilters;
struct TreeNodeView;
enum class ColumnFilter;

// Above the list: the type and designation filters (a button switches each on and widens its
// field), the filters of the extension files' information columns, the stopwatch filter, the
// product-filter buttons, the tree node's web page and the row counter. Typing in a filter field
// applies it after a second without keys.
class ListFilterBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListFilterBar)

public:
    explicit ListFilterBar(Session &session, QWidget *parent = nullptr);

    void applyTexts();
    void showFilters(const ListFilters &filters);
    void showRowCounter(const QString &text);
    void showTreeNode(const TreeNodeView &node);
    // The shop page of the node that filters the list, in the browser.
    void openWebPage();

private:
    QToolButton *addColumnFilter(ColumnFilter filter, const char *buttonName, const char *editName, QLineEdit *&edit);

    Session &m_session;
    QToolButton *m_typeButton = nullptr;
    QLineEdit *m_typeFilter = nullptr;
    QToolButton *m_designationButton = nullptr;
    QLineEdit *m_designationFilter = nullptr;
    QToolButton *m_stopwatchButton = nullptr;
    std::array<QToolButton *, 9> m_productFilterButtons{}; // null where no filter file was found
    std::array<QToolButton *, 9> m_extensionButtons{};     // null where the column shows no filter
    QToolButton *m_customerKeyButton = nullptr;            // null without a key file
    std::array<QLineEdit *, 9> m_extensionFilters{};
    QToolButton *m_webPageButton = nullptr;
    QLabel *m_rowCounter = nullptr;
    QLabel *m_rowCounterLabel = nullptr;
    QTimer *m_timer = nullptr;
};

} // namespace partscope
