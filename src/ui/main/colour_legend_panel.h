#pragma once

#include <QFrame>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace partscope {

class Session;
struct ColourLegend;

// The colour legend PanelHintColorCodes: what the marks of the list's first column and the
// looks of the tree's nodes mean. It lies over the window's left edge until it is closed or a
// header other than the mark column's is clicked.
class ColourLegendPanel final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColourLegendPanel)

public:
    explicit ColourLegendPanel(const Session &session, QWidget *parent = nullptr);

    // At the left edge of the parent, at the height of globalY (the mouse, or the menu entry).
    void showAt(int globalY);
    // Texts or the listed products changed: an open legend follows them.
    void refresh();

private:
    void fill(const ColourLegend &legend);

    const Session &m_session;
    QLabel *m_title = nullptr;
    QToolButton *m_close = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace partscope
