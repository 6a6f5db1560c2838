#pragma once

#include "ExchangeProbe.h"
#include "MainMenuBar.h"
#include "ManualDayClock.h"
#include "MyWindow.h"
#include "ScriptedServer.h"

#include <QDate>
#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

class DayCountAdjuster;
class DayCountPicker;
class ExchangeDeadline;
class MyURLConnection;
class ProcedurePicker;
class StartDatePicker;

// Stops the test function when the check just called has failed; QTest's own macros only
// return from the helper that holds them.
#define RETURN_IF_FAILED(call)                                                                                         \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

// The real window against an in-process scripted server, with the steps a person takes. It opens
// on the same day at any hour of any run, and the day turns only when the test turns it.
class WindowDriver
{
public:
    // The day every window opens on.
    static QDate openedOn() { return {2025, 6, 18}; }

    // Without a timeout the window keeps its own.
    explicit WindowDriver(const QString &leaf = QStringLiteral("localhost"),
                          std::optional<std::chrono::milliseconds> requestTimeout = std::nullopt);
    // Against another service, its timeout kept by the clock given.
    explicit WindowDriver(const ServiceEndpoint &endpoint, ExchangeDeadline *clock = new ExchangeDeadline);
    // The window's own timeout, kept by the clock given (which the window then owns).
    explicit WindowDriver(ExchangeDeadline *clock);
    ~WindowDriver();

    ScriptedServer &server() { return *m_server; }
    MyWindow &window() { return *m_window; }
    // The window's requests, counted where the connection makes them.
    ExchangeProbe &exchanges() { return *m_exchanges; }
    // The window's today, for the test to turn.
    ManualDayClock &days() { return *m_days; }
    QDate today() const { return m_days->today(); }

    template <class Control> Control *control(const char *name) const
    {
        auto *found = m_window->findChild<Control *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    MyURLConnection *connection() const;
    ProcedurePicker *procedures() const;
    DayCountPicker *dayCount() const;
    DayCountAdjuster *arrows() const;
    StartDatePicker *startDate() const;
    QLabel *label(const char *name) const { return control<QLabel>(name); }
    QString endDate() const { return label("AnticipatedScrutinyEndDateLabel")->text(); }
    QString procedureText() const { return label("ProcedureLabel")->text(); }
    bool captionShown() const { return label("AnticipatedScrutinyEndDateCaption")->isVisible(); }

    void clickRow(int row, Qt::KeyboardModifiers modifiers = {});
    void pressUp();
    void pressDown();
    void typeIntoDayCount(const QString &keys);

    // Waits until the end-date label shows something other than the waiting text.
    bool waitForAnswer();
    // Scripts an answer, selects a row and checks that the answer is shown.
    void showAnswer(int row, const QByteArray &endDate, const QByteArray &procedure);

    // The target of the window's request for these inputs, as the server receives it.
    static QByteArray requestTarget(const QDate &date, int procedure, const QString &dayCount);

    // Runs the action, closing whatever modal message box it opens; returns the box's text, marked
    // where the box would draw it as markup.
    static QString closingMessageBox(const std::function<void()> &action);

private:
    void waitUntilActive();

    // Made first, as start-up makes it, so that the window takes it as its menu bar.
    MainMenuBar *m_menuBar = MainMenuBar::instance();
    std::unique_ptr<ScriptedServer> m_server;
    ExchangeProbe *m_exchanges; // the window's connection's deadline, which the connection owns
    ManualDayClock *m_days = new ManualDayClock(openedOn()); // which the window owns
    std::unique_ptr<MyWindow> m_window;
};

// What a table row does to the window.
using WindowAction = std::function<void(WindowDriver &)>;
Q_DECLARE_METATYPE(WindowAction)
