#include "TextColour.h"

#include "Contrast.h"

#include <QLabel>

namespace TextColour {

namespace {

const char *const fixedColour = "fixedColour";

} // namespace

void set(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void fix(QLabel *label, const QColor &colour)
{
    label->setProperty(fixedColour, colour);
    redraw(label);
}

void redraw(QLabel *label)
{
    const QColor colour = label->property(fixedColour).value<QColor>();
    set(label, QPalette::WindowText, Contrast::onWindow(colour, label->window()->palette()));
}

void dim(QLabel *label)
{
    redraw(label);
    const QColor window = label->window()->palette().color(QPalette::Window);
    const QColor drawn = label->palette().color(QPalette::WindowText);
    set(label, QPalette::WindowText,
        Contrast::atLeast(Contrast::dimmed, Contrast::mixed(drawn, window, 0.55), {window}));
}

} // namespace TextColour
