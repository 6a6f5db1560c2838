#pragma once

#include <QColor>
#include <QPalette>

namespace Contrast {

// The WCAG contrast ratio of two colours, from 1 (none) to 21 (black on white).
double ratio(const QColor &a, const QColor &b);

// The least contrast against its background at which text counts as readable (WCAG AA), and
// the least for text that is meant to look dimmer but must still be made out.
constexpr double readable = 4.5;
constexpr double dimmed = 3.0;

// The colour that lies the given share (0 to 1) of the way from one colour to the other.
QColor mixed(const QColor &from, const QColor &to, double share);

// The colour itself when it has at least the given contrast against every background;
// otherwise the colour moved step by step towards black (on light backgrounds) or white (on
// dark ones) until it has.
QColor atLeast(double minimum, const QColor &colour, const QList<QColor> &backgrounds);

// A fixed text colour, chosen for a light window, as it is to be drawn on this palette's window:
// on a dark window a colour that cannot be read there gives way to the theme's own text colour.
QColor onWindow(const QColor &fixed, const QPalette &palette);

} // namespace Contrast
