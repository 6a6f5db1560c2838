#pragma once

#include <QColor>
#include <QPalette>

namespace Contrast {

// The WCAG contrast ratio of two colours, from 1 (none) to 21 (black on white).
double ratio(const QColor &a, const QColor &b);

// The least contrast against its background at which text counts as readable (WCAG AA).
constexpr double readable = 4.5;

// A fixed text colour, chosen for a light window, as it is to be drawn on this palette's window:
// on a dark window a colour that cannot be read there gives way to the theme's own text colour.
QColor onWindow(const QColor &fixed, const QPalette &palette);

} // namespace Contrast
