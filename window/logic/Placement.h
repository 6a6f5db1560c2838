#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace Placement {

// Where the top-left corner of a window of this size goes on the screen's available area:
// centred, but never above or left of the area, so the title bar stays reachable; a window larger
// than the area keeps its size and sits at the area's top-left.
QPoint centred(QSize window, const QRect &available);

// Where the top-left corner of a window at this place goes so that it lies on the available
// area, moved no further than needed; where it is larger, at the area's top-left edge.
QPoint keptOn(const QRect &window, const QRect &available);

// The factor by which content designed at this size is drawn in a window with this much room:
// the preferred one (larger, for a larger desktop font), or smaller where that would not fit.
double scaleToFit(QSize content, QSize room, double preferred);

} // namespace Placement
