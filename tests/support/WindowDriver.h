#pragma once

#include "MyWindow.h"
#include "ScriptedServer.h"

#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>

class DayCountAdjuster;
class DayCountPicker;
class ProcedurePicker;
class StartDatePicker;

// The real window against an in-process scripted server, with the steps a person takes.
class WindowDriver
{
public:
    explicit WindowDriver(const QString &leaf = QStringLiteral("localhost"),
                          std::chrono::milliseconds requestTimeout = std::chrono::seconds(60));
    explicit WindowDriver(const ServiceEndpoint &endpoint);
    ~WindowDriver();

    ScriptedServer &server() { return *m_server; }
    MyWindow &window() { return *m_window; }

    template <class Control>
    Control *control(const char *name) const
    {
        auto *found = m_window->findChild<Control *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    ProcedurePicker *procedures() const;
    DayCountPicker *dayCount() const;
    DayCountAdjuster *arrows() const;
    StartDatePicker *startDate() const;
    QLabel *label(const char *name) const { return control<QLabel>(name); }
    QString endDate() const { return label("AnticipatedScrutinyEndDateLabel")->text(); }

    void clickRow(int row, Qt::KeyboardModifiers modifiers = {});
    void pressUp();
    void pressDown();
    void typeIntoDayCount(const QString &keys);

    // Waits until the end-date label shows something other than the waiting text.
    bool waitForAnswer();

    // Runs the action, closing whatever modal message box it opens; returns the box's text.
    static QString closingMessageBox(const std::function<void()> &action);

private:
    void waitUntilActive();

    std::unique_ptr<ScriptedServer> m_server;
    std::unique_ptr<MyWindow> m_window;
};
