#pragma once

#include "PasteTarget.h"
#include "ScaledLayout.h"
#include "ServiceEndpoint.h"
#include "TypedDate.h"

#include <QMainWindow>

#include <chrono>
#include <optional>

class ConnectionWarmer;
class DayClock;
class DayCountAdjuster;
class DayCountPicker;
class ExchangeDeadline;
class FittingLabel;
class MyURLConnection;
class ProcedurePicker;
class ResultArea;
class ScreenFit;
class QLabel;
class StartDatePicker;

// The calculator window. Every change of procedure or start date and every arrow press sends
// one request to the calculator service; the reply fills the result labels. Each control carries
// its name in the window's design, the one its handlers are named after, as its object name.
class MyWindow : public QMainWindow, public PasteTarget
{
    Q_OBJECT
    Q_INTERFACES(PasteTarget)

public:
    // The open window, or a new one (which shows itself) when none is open.
    static MyWindow *instance();

    // The application's property that holds the menu bar every window takes, which start-up makes
    // and leaves there: handed down, so that the window needs nothing of what is built above it.
    static constexpr const char *sharedMenuBarProperty = "sharedMenuBar";

    // How long the service has to answer a request.
    static constexpr std::chrono::seconds serviceTimeout{60};

    // The timeout bounds each exchange with the service, from the send to the reply's last byte,
    // kept by the deadline given (which the window's connection then owns) or by its own. Today
    // is the day clock's given (which the window then owns), or the system's.
    explicit MyWindow(const ServiceEndpoint &endpoint = ServiceEndpoint::configured(),
                      std::chrono::milliseconds requestTimeout = serviceTimeout, ExchangeDeadline *deadline = nullptr,
                      DayClock *days = nullptr);
    ~MyWindow() override;

    // Starts one calculation for the current inputs and returns without waiting for the reply.
    void Calculate();

    // The calendar and the list read a paste as a start date; the day count field says what it
    // cannot take.
    bool takesPaste(const QWidget *focused) const override;
    void paste(QWidget *focused) override;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setUpWindow();
    void createControls(const ServiceEndpoint &endpoint, ExchangeDeadline *deadline, DayClock *days);
    void createConnection(const ServiceEndpoint &endpoint, ExchangeDeadline *deadline);
    void createStartDatePicker(const DayClock &days);
    void createDayCountPicker();
    void createProcedurePicker();
    void createDayCountAdjuster();
    // The labels, in the design's order, and the result area that draws the answers in them; its
    // patience is kept on the exchanges' clock.
    void createResultArea(const ExchangeDeadline &clock);
    void appear();
    void firstFrameDrawn();
    void showStartDate();
    void stepDayCount(int step);
    // A modal message box with the message as plain text.
    void warn(const QString &message);

    void Event_Activated();
    void StartDatePicker_DateChanged();
    void StartDatePicker_DateTyped(const TypedDate::Reading &reading);
    void StartDatePicker_TypingDropped();
    void ProcedurePicker_PastePressed();
    void DayCountPicker_PasteRefused(const QString &text);
    void ProcedurePicker_SelectionChanged();
    void DayCountPicker_UpPressed();
    void DayCountPicker_DownPressed();
    void DayCountPicker_ReturnPressed();
    void DayCountPicker_TextChanged();
    void CalculateAgain_Activated();
    void DayCountAdjuster_UpPressed();
    void DayCountAdjuster_DownPressed();
    void MyURLConnection_ContentReceived(const QString &url, int status, const QByteArray &body);
    void MyURLConnection_ExchangeFailed();

    const std::chrono::milliseconds m_requestTimeout;
    ScaledLayout m_layout;
    MyURLConnection *m_connection = nullptr;
    ConnectionWarmer *m_warmer = nullptr;
    StartDatePicker *m_startDatePicker = nullptr;
    DayCountPicker *m_dayCountPicker = nullptr;
    ProcedurePicker *m_procedurePicker = nullptr;
    DayCountAdjuster *m_dayCountAdjuster = nullptr;
    FittingLabel *m_startDateLabel = nullptr;
    ResultArea *m_result = nullptr;
    ScreenFit *m_fit = nullptr;
    bool m_drawn = false; // the window has painted its first frame
};
