#include "Placement.h"

#include <algorithm>

namespace Placement {

QPoint centred(QSize window, const QRect &available)
{
    const QSize room = available.size() - window;
    return available.topLeft() + QPoint(std::max(0, room.width() / 2), std::max(0, room.height() / 2));
}

} // namespace Placement
