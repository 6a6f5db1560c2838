#pragma once

#include <QColor>
#include <QPalette>

class QLabel;
class QWidget;

// The colours of the window's texts. A label's colour is fixed by design and kept with the
// label, so that a change of the desktop's appearance draws it again, readable on the new
// window background.
namespace TextColour {

void set(QWidget *widget, QPalette::ColorRole role, const QColor &colour);
// Fixes the label's colour and draws it.
void fix(QLabel *label, const QColor &colour);
// Draws the label's fixed colour again, on the window's palette as it now is.
void redraw(QLabel *label);
// Draws the label's fixed colour dimmed, yet still readable on the window.
void dim(QLabel *label);

} // namespace TextColour
