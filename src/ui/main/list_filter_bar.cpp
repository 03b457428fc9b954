/*
 * Builds the filter row above the product list and keeps it in step with the session. Each toggle
 * or keystroke calls into the session, and showFilters mirrors the session's reported state back
 * without emitting signals. A column filter pairs a checkable button with a hidden line edit. Its
 * text is stored in the session at once but applied only when a single-shot timer runs out, when
 * Enter is pressed or on a toggle, so pending texts apply together. Optional buttons are made only
 * when the workspace's extension data asks for them, and each unused slot stays null, which every
 * later loop checks.
 */
#include "list_filter_bar.h"

#include "language/pack_sentences.h"
#include "shell/session.h"
#include "ui/icons.h"
#include "ui/link_opening.h"
#include "ui/widget_colours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace partscope {

namespace {

// Each keystroke restarts this one-second wait, so the filters apply one second after the last
// key.
constexpr int kListFilterDelayMs = 1000;
constexpr int kFilterFieldWidth = 122 - 22; // the panel is 122 pixels wide with its button

// Sets a button and its field to the session's state with both widgets' signals blocked. This
// keeps the update from calling back into the session or restarting the timer. setText is skipped
// when the text already matches, so the field is not reset for nothing.
template <typename Filter> void mirror(QToolButton *button, QLineEdit *edit, const Filter &filter)
{
    const QSignalBlocker blockButton(button);
    const QSignalBlocker blockEdit(edit);
    button->setChecked(filter.on);
    edit->setVisible(filter.on);
    if (edit->text() != filter.text) {
        edit->setText(filter.text);
    }
}

} // namespace

ListFilterBar::ListFilterBar(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kListFilterDelayMs);
    // One timer serves every column filter, so typing in any field postpones the application of
    // all of them.
    connect(m_timer, &QTimer::timeout, this, [this] { m_session.applyListFilters(); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // addColumnFilter writes each new line edit into the member that is passed by reference, here
    // m_typeFilter and m_designationFilter.
    m_typeButton = addColumnFilter(ColumnFilter::Type, "ImageFilterType", "EditFilterByType", m_typeFilter);
    m_designationButton = addColumnFilter(ColumnFilter::Designation, "ImageFilterDesignation",
                                          "EditFilterByDesignation", m_designationFilter);
    const std::array<InformationColumnInput, 9> &columns = m_session.workspace().extensions().informationColumns;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (columns[k].loaded && columns[k].showFilter) {
            // Extension columns map to consecutive enum values from Extension1. Index k = 2 gives
            // Extension1 + 2 and object names ending in 3.
            const auto filter =
                static_cast<ColumnFilter>(static_cast<int>(ColumnFilter::Extension1) + static_cast<int>(k));
            const QByteArray button = "ImageFilterAddInfo" + QByteArray::number(int(k) + 1);
            const QByteArray edit = "EditFilterAddInfo" + QByteArray::number(int(k) + 1);
            m_extensionButtons[k] =
                addColumnFilter(filter, button.constData(), edit.constData(), m_extensionFilters[k]);
            m_extensionButtons[k]->setToolTip(QStringLiteral("✔ Filter by ") + columns[k].title);
            // After each toggle the tool tip shows ✖ while the filter is on and ✔ while it is off.
            // The column title is captured by value for this.
            connect(m_extensionButtons[k], &QToolButton::toggled, this, [this, k, title = columns[k].title](bool on) {
                m_extensionButtons[k]->setToolTip(
                    (on ? QStringLiteral("✖ Filter by ") : QStringLiteral("✔ Filter by ")) + title);
            });
        }
    }
    m_stopwatchButton = new QToolButton(this);
    m_stopwatchButton->setObjectName(QStringLiteral("BtnFilterCoreRange"));
    m_stopwatchButton->setIcon(stopwatchIcon());
    m_stopwatchButton->setCheckable(true);
    connect(m_stopwatchButton, &QToolButton::toggled, this, [this](bool down) { m_session.setStopwatchFilter(down); });
    // Only the rows that carry a customer's own number.
    const CustomerKeysInput &keys = m_session.workspace().extensions().customerKeys;
    // The customer-key button is made only when the key panel is shown; otherwise it stays null
    // and later code skips it.
    if (keys.panelShown) {
        m_customerKeyButton = new QToolButton(this);
        m_customerKeyButton->setObjectName(QStringLiteral("BtnFilterCustomerKey"));
        m_customerKeyButton->setCheckable(true);
        m_customerKeyButton->setText(keys.description);
        m_customerKeyButton->setToolTip(QStringLiteral("Filter by >") + keys.description + QLatin1Char('<'));
        connect(m_customerKeyButton, &QToolButton::toggled, this,
                [this](bool down) { m_session.setCustomerKeyFilter(down); });
    }
    // One button per product-filter file, captioned and coloured as the file says.
    const std::array<ProductFilterInput, 9> &productFilters = m_session.workspace().extensions().filters;
    for (std::size_t k = 0; k < productFilters.size(); ++k) {
        const ProductFilterInput &f = productFilters[k];
        // A hidden file leaves a null slot at index k, so the 1-based number sent to the session
        // still matches the file's position.
        if (!f.buttonVisible) {
            continue;
        }
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("BtnProductFilter%1").arg(k + 1));
        button->setCheckable(true);
        button->setText(f.caption);
        button->setToolTip(f.hint);
        // The file's two colours become colour names for the style sheet. The text colour %1 is
        // reused for the border of the checked state.
        button->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: %2; padding: 1px 6px; }"
                                             "QToolButton:checked { border: 2px inset %1; }")
                                  .arg(fromWindowsColour(static_cast<int>(f.colour)).name(),
                                       fromWindowsColour(static_cast<int>(f.background)).name()));
        const int number = static_cast<int>(k) + 1;
        connect(button, &QToolButton::toggled, this,
                [this, number](bool down) { m_session.setProductFilter(number, down); });
        m_productFilterButtons[k] = button;
    }
    m_webPageButton = new QToolButton(this);
    m_webPageButton->setObjectName(QStringLiteral("BtnTreeWebPage"));
    m_webPageButton->setIcon(webPageIcon());
    // Hidden until showTreeNode reports that the current node has a page.
    m_webPageButton->setVisible(false);
    connect(m_webPageButton, &QToolButton::clicked, this, &ListFilterBar::openWebPage);
    m_rowCounter = new QLabel(this);
    m_rowCounter->setObjectName(QStringLiteral("NoOfItemsInProductList"));
    m_rowCounterLabel = new QLabel(this);
    m_rowCounterLabel->setObjectName(QStringLiteral("LabelNoOfItems"));
    m_rowCounterLabel->setBuddy(m_rowCounter);
    // Widgets are added only after all have been made, in a fixed order. The stretch pushes the
    // web-page button and the row counter to the right end.
    row->addWidget(m_typeButton);
    row->addWidget(m_typeFilter);
    row->addWidget(m_designationButton);
    row->addWidget(m_designationFilter);
    for (std::size_t k = 0; k < m_extensionButtons.size(); ++k) {
        if (m_extensionButtons[k]) {
            row->addWidget(m_extensionButtons[k]);
            row->addWidget(m_extensionFilters[k]);
        }
    }
    row->addWidget(m_stopwatchButton);
    if (m_customerKeyButton) {
        row->addWidget(m_customerKeyButton);
    }
    for (QToolButton *button : m_productFilterButtons) {
        if (button) {
            row->addWidget(button);
        }
    }
    row->addStretch(1);
    row->addWidget(m_webPageButton);
    row->addWidget(m_rowCounterLabel);
    row->addWidget(m_rowCounter);
}

QToolButton *ListFilterBar::addColumnFilter(ColumnFilter filter, const char *buttonName, const char *editName,
                                            QLineEdit *&edit)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setCheckable(true);
    button->setIcon(columnFilterIcon());
    // The field starts hidden. Within this class only mirror shows it, from the state that the
    // session reports back after the toggle.
    edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(editName));
    edit->setClearButtonEnabled(true);
    edit->setFixedWidth(kFilterFieldWidth);
    edit->setVisible(false);
    // The lambda captures this field by value rather than the reference parameter.
    QLineEdit *field = edit;
    connect(button, &QToolButton::toggled, this, [this, filter, field](bool on) {
        // Switching off, or on with text, applies every filter text now; switching on an empty
        // field applies nothing, so text typed into the other field is still waiting.
        if (!on || !field->text().isEmpty()) {
            m_timer->stop();
        }
        m_session.switchColumnFilter(filter, on);
        // Focus moves into the field on switching on, so typing can begin at once.
        if (on) {
            field->setFocus();
        }
    });
    connect(edit, &QLineEdit::textChanged, this, [this, filter](const QString &text) {
        // Each keystroke stores the text in the session straight away and restarts the shared
        // timer; nothing is applied yet.
        m_session.setColumnFilterText(filter, text);
        m_timer->start();
    });
    // Enter does not wait for the timer.
    connect(edit, &QLineEdit::returnPressed, this, [this] {
        m_timer->stop();
        m_session.applyListFilters();
    });
    return button;
}

void ListFilterBar::openWebPage()
{
    // Nothing opens when the session has no page for the current node. Otherwise the link goes to
    // the browser named in the main-window settings.
    if (const QUrl page = m_session.treeNodeWebPage(); !page.isEmpty()) {
        openLink(this, page.toString(), m_session.mainWindowSettings().browser);
    }
}

void ListFilterBar::applyTexts()
{
    const QString filterBy = m_session.text(TextId::FilterBy);
    m_typeFilter->setPlaceholderText(m_session.text(TextId::Type));
    m_designationFilter->setPlaceholderText(m_session.text(TextId::Designation));
    // Each button's tool tip combines the pack's "filter by" sentence with the column's name
    // through namedText.
    m_typeButton->setToolTip(namedText(filterBy, m_session.text(TextId::Type)));
    m_designationButton->setToolTip(namedText(filterBy, m_session.text(TextId::Designation)));
    m_stopwatchButton->setToolTip(m_session.stopwatch().legend);
    m_rowCounterLabel->setText(m_session.text(AppText::RowCounterLabel));
}

void ListFilterBar::showFilters(const ListFilters &filters)
{
    mirror(m_typeButton, m_typeFilter, filters.type);
    mirror(m_designationButton, m_designationFilter, filters.designation);
    for (std::size_t k = 0; k < m_extensionButtons.size(); ++k) {
        if (m_extensionButtons[k]) {
            mirror(m_extensionButtons[k], m_extensionFilters[k], filters.extensions[k]);
        }
    }
    const QSignalBlocker blocker(m_stopwatchButton);
    m_stopwatchButton->setChecked(filters.stopwatch);
    if (m_customerKeyButton) {
        const QSignalBlocker blockKeys(m_customerKeyButton);
        m_customerKeyButton->setChecked(filters.customerKeys);
    }
    for (std::size_t k = 0; k < m_productFilterButtons.size(); ++k) {
        if (QToolButton *button = m_productFilterButtons[k]) {
            const QSignalBlocker blockFilter(button);
            button->setChecked(filters.productFilterDown[k]);
        }
    }
    // When no text filter is on, no field text can be waiting, so a pending application is
    // cancelled.
    const bool anyText = filters.type.on || filters.designation.on ||
                         std::any_of(filters.extensions.begin(), filters.extensions.end(),
                                     [](const ListFilters::ExtensionFilter &f) { return f.on; });
    if (!anyText) {
        m_timer->stop();
    }
}

void ListFilterBar::showRowCounter(const QString &text)
{
    m_rowCounter->setText(text);
}

void ListFilterBar::showTreeNode(const TreeNodeView &node)
{
    m_webPageButton->setVisible(node.webPageButtonShown);
    m_webPageButton->setToolTip(node.webPageHint);
}

} // namespace partscope
