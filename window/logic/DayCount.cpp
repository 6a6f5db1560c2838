#include "DayCount.h"

namespace DayCount {

QString stepped(const QString &text, int step)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    const qint64 current = ok ? value : 0;
    // Stay in range at the far ends rather than overflow.
    if (step > 0 && current > highest - step)
        return QString::number(highest);
    if (step < 0 && current < lowest - step)
        return QString::number(lowest);
    return QString::number(current + step);
}

} // namespace DayCount
