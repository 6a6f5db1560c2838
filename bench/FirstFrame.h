#pragma once

#include "ProcessMemory.h"

#include <QCoreApplication>
#include <QEvent>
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
            std::printf("painted %ld\n", processMemoryKiB("VmHWM:"));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
        return false;
    }

private:
    bool m_seen = false;
};
