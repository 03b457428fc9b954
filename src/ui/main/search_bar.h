#pragma once

#include "search/search_fields.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace partscope {

class Session;
struct DetailView;
enum class LinkTarget;

// The search row: language box, the search fields EditID1 and EditID2 and the X-length panel.
// Keys in the fields search through the session; the fields show what the last refresh wrote.
class SearchBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchBar)

public:
    explicit SearchBar(Session &session, QWidget *parent = nullptr);

    void applyTexts();
    void show(const DetailView &view);
    using QWidget::show;
    // Several rows are selected: no length to complete.
    void showMultiSelection();
    // Typing that began in the list continues here and searches.
    void typeText(const QString &text);
    // Focus on EditID1 with its text selected.
    void focusSearch();
    // The text selected in the search fields, ID1's then ID2's.
    QString selectedText() const;

Q_SIGNALS:
    void listFocusRequested();
    void tabPressed();
    void aboutRequested();
    // The web-search button: open its link; or an entry of its menu.
    void webSearchRequested();
    void webSearchTargetChosen(partscope::LinkTarget target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SearchFields typedFields() const;
    bool searchFieldEvent(QLineEdit *edit, QEvent *event);
    void clearSearch(QLineEdit *edit);

    Session &m_session;
    QComboBox *m_languageBox = nullptr;
    QLabel *m_searchLabel = nullptr;
    QLineEdit *m_editId1 = nullptr;
    QLineEdit *m_editId2 = nullptr;
    QWidget *m_xLengthPanel = nullptr;
    QLabel *m_labelX = nullptr;
    QLineEdit *m_editX = nullptr;
    QLabel *m_labelX2 = nullptr;
    QToolButton *m_aboutButton = nullptr;
    QToolButton *m_webSearch = nullptr;
    QAction *m_copyEntry = nullptr;
    QAction *m_outlookEntry = nullptr;
    QAction *m_firefoxEntry = nullptr;
    QAction *m_chromeEntry = nullptr;
    QAction *m_edgeEntry = nullptr;
};

} // namespace partscope
