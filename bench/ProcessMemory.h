#pragma once

#include <QByteArray>
#include <QFile>

// A memory figure of this process in KiB, from the /proc/self/status line that starts with the
// field ("VmRSS:" resident now, "VmHWM:" its peak); -1 where there is none.
inline long processMemoryKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    }
    return -1;
}
