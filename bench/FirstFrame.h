#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <cstdio>

// Watches for the first paint of a top-level window, then prints the process's peak resident
// memory ("painted <KiB>") for the benchmark runner, which timed the start itself, and quits.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(QObject *parent)
        : QObject(parent)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && widget->isWindow() && !m_seen) {
            m_seen = true;
            std::printf("painted %ld\n", peakResidentKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
        return false;
    }

private:
    static long peakResidentKiB()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLong();
        }
        return -1;
    }

    bool m_seen = false;
};
