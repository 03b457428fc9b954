/*
 * Builds the search row and passes typing in its fields to the session. A key release in EditID1
 * or EditID2 calls searchKeyReleased, and a key release in the X field either searches or reports
 * the typed length; arrows, Tab, Escape and double-clicks are taken over by the event filter.
 * Display flows the other way: show copies a detail view's hints, menu texts, colours and field
 * texts into the widgets, writing a field only when its text differs. The language box calls the
 * session directly, and the web-search and about buttons report through signals. applyTexts sets
 * the language-dependent texts.
 */
#include "search_bar.h"

#include "presentation/colours.h"
#include "presentation/detail_view.h"
#include "shell/session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace partscope {

namespace {

// Skipping an equal text keeps the cursor and selection, since setText moves the cursor to the end
// and emits textChanged.
void setTextIfChanged(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text) {
        edit->setText(text);
    }
}

bool isEnter(const QKeyEvent *key)
{
    // Both the main Return key and the keypad Enter count.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

SearchBar::SearchBar(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_languageBox = new QComboBox(this);
    m_languageBox->setObjectName(QStringLiteral("LanguageCB"));
    m_languageBox->setMaxVisibleItems(40);
    qsizetype longestTitle = 0;
    // Pack numbers double as combo indexes, so activated(pack) and
    // setCurrentIndex(language().pack) refer to the same pack.
    for (int p = 0; p < session.packs().count(); ++p) {
        m_languageBox->addItem(session.packs().title(p));
        longestTitle = std::max(longestTitle, session.packs().title(p).size());
    }
    // Sized by the longest title's length rather than by drawing every title: the titles are in
    // their own scripts, and measuring them would load a font for each script at start.
    m_languageBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_languageBox->setMinimumContentsLength(static_cast<int>(longestTitle));
    connect(m_languageBox, &QComboBox::activated, this, [this](int pack) { m_session.changeLanguage(pack); });
    m_searchLabel = new QLabel(this);
    m_searchLabel->setObjectName(QStringLiteral("LabelSearchFor"));
    m_editId1 = new QLineEdit(this);
    m_editId1->setObjectName(QStringLiteral("EditID1"));
    m_editId1->setClearButtonEnabled(true);
    m_editId1->setMinimumWidth(260);
    m_editId2 = new QLineEdit(this);
    m_editId2->setObjectName(QStringLiteral("EditID2"));
    m_editId2->setVisible(false);
    m_xLengthPanel = new QWidget(this);
    m_xLengthPanel->setObjectName(QStringLiteral("Panel_XLength"));
    auto *xRow = new QHBoxLayout(m_xLengthPanel);
    xRow->setContentsMargins(0, 0, 0, 0);
    m_labelX = new QLabel(m_xLengthPanel);
    m_labelX->setObjectName(QStringLiteral("Label_X"));
    m_editX = new QLineEdit(m_xLengthPanel);
    m_editX->setObjectName(QStringLiteral("Edit_X"));
    m_editX->setMaximumWidth(80);
    m_labelX2 = new QLabel(m_xLengthPanel);
    m_labelX2->setObjectName(QStringLiteral("LabelX2"));
    xRow->addWidget(m_labelX);
    xRow->addWidget(m_editX);
    xRow->addWidget(m_labelX2);
    m_xLengthPanel->setVisible(false);
    // One filter on this widget serves all three fields, so their events reach eventFilter before
    // the fields handle them.
    for (QLineEdit *edit : {m_editId1, m_editId2, m_editX}) {
        edit->installEventFilter(this);
    }
    row->addWidget(m_languageBox);
    row->addWidget(m_searchLabel);
    row->addWidget(m_editId1, 1);
    row->addWidget(m_editId2);
    // The web search: a click opens the shown product's page (or the portal's search of what was
    // typed); its menu copies or mails that link or opens it in a chosen browser.
    m_webSearch = new QToolButton(this);
    m_webSearch->setObjectName(QStringLiteral("RightButton"));
    m_webSearch->setIcon(QIcon(QStringLiteral(":/icons/globe.svg")));
    m_webSearch->setPopupMode(QToolButton::MenuButtonPopup);
    m_webSearch->setAutoRaise(true);
    auto *menu = new QMenu(m_webSearch);
    // Each entry starts without text, and show() later fills or hides it. The target is captured
    // by value, so every action reports its own target.
    const auto entry = [this, menu](LinkTarget target) {
        QAction *a = menu->addAction(QString());
        connect(a, &QAction::triggered, this, [this, target] { Q_EMIT webSearchTargetChosen(target); });
        return a;
    };
    m_copyEntry = entry(LinkTarget::Copy);
    m_outlookEntry = entry(LinkTarget::Outlook);
    m_firefoxEntry = entry(LinkTarget::Firefox);
    m_chromeEntry = entry(LinkTarget::Chrome);
    m_edgeEntry = entry(LinkTarget::Edge);
    m_webSearch->setMenu(menu);
    // A plain click only emits webSearchRequested; the arrow part opens the menu.
    connect(m_webSearch, &QToolButton::clicked, this, &SearchBar::webSearchRequested);
    row->addWidget(m_webSearch);
    row->addWidget(m_xLengthPanel);
    m_aboutButton = new QToolButton(this);
    m_aboutButton->setObjectName(QStringLiteral("BtnAbout"));
    m_aboutButton->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    m_aboutButton->setAutoRaise(true);
    connect(m_aboutButton, &QToolButton::clicked, this, &SearchBar::aboutRequested);
    row->addWidget(m_aboutButton);
}

void SearchBar::applyTexts()
{
    // Setting the index from code does not emit activated, so this does not call changeLanguage
    // again.
    m_languageBox->setCurrentIndex(m_session.language().pack);
    m_searchLabel->setText(m_session.text(TextId::SearchLabel));
    m_editId1->setPlaceholderText(m_session.text(TextId::SearchPlaceholder));
    // The spaces pad the caption away from the field beside it.
    m_labelX->setText(QLatin1Char(' ') + m_session.text(TextId::StrokeLength) + QLatin1Char(' '));
    m_aboutButton->setToolTip(m_session.text(AppText::AboutTitle));
}

QString SearchBar::selectedText() const
{
    // ID2's selection is added only while that field is visible.
    return m_editId1->selectedText() + (m_editId2->isVisible() ? m_editId2->selectedText() : QString());
}

SearchFields SearchBar::typedFields() const
{
    SearchFields typed;
    typed.editId1 = m_editId1->text();
    typed.editId2 = m_editId2->text();
    typed.editX = m_editX->text();
    return typed;
}

bool SearchBar::eventFilter(QObject *watched, QEvent *event)
{
    // The ID fields go to searchFieldEvent, whose return value decides whether the event is
    // consumed.
    if (watched == m_editId1 || watched == m_editId2) {
        return searchFieldEvent(static_cast<QLineEdit *>(watched), event);
    }
    // Only key releases act here. Enter searches with all fields and keeps the focus in X; any
    // other key reports the current text as a typed length. The event is still passed on, so the
    // field processes the key too.
    if (watched == m_editX && event->type() == QEvent::KeyRelease) {
        if (isEnter(static_cast<QKeyEvent *>(event))) {
            m_session.searchFromInput(typedFields());
            m_editX->setFocus();
        } else {
            m_session.lengthTyped(m_editX->text());
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool SearchBar::searchFieldEvent(QLineEdit *edit, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Up and Down move the focus to the list instead of being handled by the line edit.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Q_EMIT listFocusRequested();
            return true;
        }
        if (key == Qt::Key_Escape) {
            // The first Escape selects the text, as always; the second clears the search.
            if (!edit->text().isEmpty() && edit->selectedText() == edit->text()) {
                clearSearch(edit);
            } else {
                edit->selectAll();
            }
            return true;
        }
        // Tab is consumed, and the focus moves wherever the signal's receiver decides instead of
        // along the usual focus chain.
        if (key == Qt::Key_Tab) {
            Q_EMIT tabPressed();
            return true;
        }
        return false;
    }
    // A double-click selects the whole field instead of one word.
    case QEvent::MouseButtonDblClick:
        edit->selectAll();
        return true;
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Escape selects or clears; it searches nothing.
        if (key->key() != Qt::Key_Control && key->key() != Qt::Key_Escape && !key->isAutoRepeat()) {
            // Control alone and auto-repeated keys trigger no search. Enter is passed on so the
            // session can tell a confirmed search from typing, and returning false lets the field
            // see the release as well.
            m_session.searchKeyReleased(typedFields(), isEnter(key));
        }
        return false;
    }
    default:
        return false;
    }
}

void SearchBar::show(const DetailView &v)
{
    m_editId1->setToolTip(v.searchButtonHint);
    m_webSearch->setToolTip(v.searchButtonHint);
    // An entry whose browser is missing has no text and is left out.
    const SearchButtonMenuTexts &texts = v.searchButtonMenu;
    // Pairing each action with a pointer to its text lets one loop set both the text and the
    // visibility.
    const std::pair<QAction *, const QString *> entries[] = {{m_copyEntry, &texts.copy},
                                                             {m_outlookEntry, &texts.outlook},
                                                             {m_firefoxEntry, &texts.firefox},
                                                             {m_chromeEntry, &texts.chrome},
                                                             {m_edgeEntry, &texts.edge}};
    for (const auto &[action, text] : entries) {
        action->setText(*text);
        action->setVisible(!text->isEmpty());
    }
    for (QLineEdit *e : {m_editId1, m_editId2}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, fromWindowsColour(v.searchFieldColour));
        e->setPalette(p);
    }
    m_xLengthPanel->setVisible(v.xLengthPanelVisible);
    // Optional captions and colours change only when the view supplies them; otherwise the
    // previous ones stay.
    if (v.strokeCaption) {
        m_labelX->setText(*v.strokeCaption);
    }
    if (v.lengthRangeText) {
        m_labelX2->setText(*v.lengthRangeText);
    }
    // The length colours apply only as a pair; one without the other leaves the palette unchanged.
    if (v.lengthBackground && v.lengthTextColour) {
        QPalette p = m_editX->palette();
        p.setColor(QPalette::Base, fromWindowsColour(*v.lengthBackground));
        p.setColor(QPalette::Text, fromWindowsColour(*v.lengthTextColour));
        m_editX->setPalette(p);
    }
    // Visibility is set before the texts, so a hidden EditID2 still receives its text.
    m_editId2->setVisible(v.fields.editId2Visible);
    setTextIfChanged(m_editId1, v.fields.editId1);
    setTextIfChanged(m_editId2, v.fields.editId2);
    setTextIfChanged(m_editX, v.fields.editX);
}

void SearchBar::showMultiSelection()
{
    m_xLengthPanel->setVisible(false);
}

void SearchBar::typeText(const QString &text)
{
    // The focus comes first, so further typing lands in EditID1, and the search runs at once
    // instead of waiting for a key release.
    m_editId1->setFocus();
    m_editId1->setText(text);
    m_editId1->setCursorPosition(static_cast<int>(text.size()));
    m_session.searchFromInput(typedFields());
}

void SearchBar::clearSearch(QLineEdit *edit)
{
    // As the field's clear button: the tree filter goes, the field is empty and keeps the focus.
    m_session.resetTreeSearch();
    // The tree filter is reset before the field is emptied.
    edit->clear();
    edit->setFocus();
}

void SearchBar::focusSearch()
{
    // Selecting all lets the next keystroke replace the old search.
    m_editId1->setFocus();
    m_editId1->selectAll();
}

} // namespace partscope
