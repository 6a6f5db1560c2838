#include "Placement.h"

#include <algorithm>

namespace Placement {

QPoint centred(QSize window, const QRect &available)
{
    const QSize room = available.size() - window;
    return available.topLeft() + QPoint(std::max(0, room.width() / 2), std::max(0, room.height() / 2));
}

QPoint keptOn(const QRect &window, const QRect &available)
{
    const int x = std::max(available.left(), std::min(window.left(), available.right() + 1 - window.width()));
    const int y = std::max(available.top(), std::min(window.top(), available.bottom() + 1 - window.height()));
    return {x, y};
}

double scaleToFit(QSize content, QSize room, double preferred)
{
    const double across = double(std::max(0, room.width())) / content.width();
    const double down = double(std::max(0, room.height())) / content.height();
    return std::min({preferred, across, down});
}

} // namespace Placement
