/*
 * Inline helpers that colour a widget through its palette, from a Windows colour number converted
 * by fromWindowsColour. Each helper sets the window role and the role of input fields, so panels,
 * labels and edit fields all take the colour.
 */
#pragma once

#include "presentation/colours.h"

#include <QPalette>
#include <QWidget>

namespace partscope {

// Fills a widget (label, panel, field) with a Windows colour number.
inline void setBackground(QWidget *widget, int windowsColour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, fromWindowsColour(windowsColour));
    p.setColor(QPalette::Base, fromWindowsColour(windowsColour));
    // Without auto-fill, a plain widget does not paint its Window colour at all.
    widget->setAutoFillBackground(true);
    widget->setPalette(p);
}

inline void setTextColour(QWidget *widget, int windowsColour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, fromWindowsColour(windowsColour));
    p.setColor(QPalette::Text, fromWindowsColour(windowsColour));
    widget->setPalette(p);
}

} // namespace partscope
