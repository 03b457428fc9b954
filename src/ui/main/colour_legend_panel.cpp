/*
 * Builds and places the colour legend overlay. The constructor makes the fixed header: a bold
 * title and a close button that only hides the frame. Each showAt recomputes the legend from the
 * session's packs, language, extension inputs and the list's outdated-shown flag, rebuilds the
 * content, and then moves the frame to the given height. fill replaces the whole content widget
 * each time, so rows from an earlier showing never pile up. refresh does nothing while the legend
 * is hidden, so a closed legend is only rebuilt when it is shown again.
 */
#include "colour_legend_panel.h"

#include "presentation/colour_legend.h"
#include "shell/session.h"
#include "ui/widget_colours.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace partscope {

namespace {

constexpr int kSwatchSize = 14;

// A small boxed square painted through setBackground with the integer colour of a legend label's
// mark, sized kSwatchSize on both sides.
QLabel *swatch(int windowsColour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(kSwatchSize, kSwatchSize);
    label->setFrameShape(QFrame::Box);
    setBackground(label, windowsColour);
    return label;
}

} // namespace

ColourLegendPanel::ColourLegendPanel(const Session &session, QWidget *parent) : QFrame(parent), m_session(session)
{
    setObjectName(QStringLiteral("PanelHintColorCodes"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    m_layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_title = new QLabel(this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("BtnCloseColorCodes"));
    m_close->setText(QStringLiteral("✕"));
    m_close->setAutoRaise(true);
    connect(m_close, &QToolButton::clicked, this, &QWidget::hide);
    top->addWidget(m_title, 1);
    top->addWidget(m_close);
    m_layout->addLayout(top);
    // The panel starts hidden and only appears through showAt.
    hide();
}

void ColourLegendPanel::showAt(int globalY)
{
    // The legend is computed afresh on every showing, so it follows the current language,
    // extensions and outdated setting.
    fill(colourLegend(m_session.packs(), m_session.language().pack, m_session.language().locale,
                      ListPresentationContext::fromInputs(m_session.workspace().extensions()),
                      m_session.list().outdatedShown()));
    adjustSize();
    const QWidget *area = parentWidget();
    // The global y is turned into the parent's coordinates and clamped so the whole panel stays
    // inside the parent. For example, a parent 500 high, a panel 200 high and y 420 give 300, that
    // is max(0, 500 - 200), and a y above the parent gives 0. Without a parent the panel sits at
    // 0,0.
    const int y = area ? area->mapFromGlobal(QPoint(0, globalY)).y() : 0;
    move(0, qBound(0, y, area ? qMax(0, area->height() - height()) : 0));
    // Raised so it lies over its sibling widgets, such as the list, rather than under them.
    raise();
    show();
}

void ColourLegendPanel::refresh()
{
    if (isVisible()) {
        // Its own top edge, in global coordinates, is passed back so that a refreshed legend stays
        // put, unless a new height forces the clamp in showAt.
        showAt(mapToGlobal(QPoint(0, 0)).y());
    }
}

void ColourLegendPanel::fill(const ColourLegend &legend)
{
    m_title->setText(legend.title);
    m_close->setToolTip(m_session.text(TextId::Close));
    // Deletes the previous content widget with all its labels; on the first fill m_content is null
    // and delete does nothing. Qt takes a deleted widget out of its layout.
    delete m_content;
    m_content = new QWidget(this);
    auto *grid = new QGridLayout(m_content);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const LegendLabel &l : legend.listLabels) {
        auto *text = new QLabel(l.text, m_content);
        text->setToolTip(l.hint);
        if (l.background) {
            setBackground(text, *l.background);
        }
        if (l.textColour) {
            setTextColour(text, *l.textColour);
        }
        // A height of zero or less leaves the label at its natural height.
        if (l.height > 0) {
            text->setMinimumHeight(l.height);
        }
        // Each list label fills one grid row: its swatch in column 0 and its text in column 1.
        grid->addWidget(swatch(l.markColour, m_content), row, 0);
        grid->addWidget(text, row, 1);
        ++row;
    }
    auto *line = new QFrame(m_content);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The separator spans both columns, and row moves past it.
    grid->addWidget(line, row++, 0, 1, 2);
    // Tree entries are written the way the tree writes such nodes.
    for (const TreeLegendEntry &e : legend.treeEntries) {
        auto *text = new QLabel(e.text, m_content);
        QFont font = text->font();
        font.setBold(e.look.bold);
        font.setItalic(e.look.italic);
        text->setFont(font);
        if (e.look.textColour) {
            setTextColour(text, *e.look.textColour);
        }
        // Tree entries have no swatch; they go in column 1 only, so they line up under the list
        // texts.
        grid->addWidget(text, row++, 1);
    }
    m_layout->addWidget(m_content);
}

} // namespace partscope
