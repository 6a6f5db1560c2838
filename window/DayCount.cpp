#include "DayCount.h"

#include <limits>

namespace DayCount {

QString stepped(const QString &text, int step)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    const qint64 current = ok ? value : 0;
    // Stay in range at the far ends rather than overflow.
    if (step > 0 && current > std::numeric_limits<qint64>::max() - step)
        return QString::number(std::numeric_limits<qint64>::max());
    if (step < 0 && current < std::numeric_limits<qint64>::min() - step)
        return QString::number(std::numeric_limits<qint64>::min());
    return QString::number(current + step);
}

} // namespace DayCount
