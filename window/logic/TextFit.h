#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace TextFit {

// The smallest text drawn, in a layout at its designed size.
constexpr int smallestPixels = 9;

// The font, no larger than the given one and no smaller than minimumPixels, in which the text
// fits the box; with wrap set it may take several lines. Long procedure names must be read
// whole: elided, two of them would look the same.
QFont fitting(const QFont &font, const QString &text, QSize box, bool wrap, int minimumPixels = smallestPixels);

// The width the text takes on one line in the font, as fitting measures it.
int lineWidth(const QFont &font, const QString &text);

} // namespace TextFit
