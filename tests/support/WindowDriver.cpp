#include "WindowDriver.h"

#include "DayCountAdjuster.h"
#include "DayCountPicker.h"
#include "MyURLConnection.h"
#include "ProcedurePicker.h"
#include "StartDatePicker.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

WindowDriver::WindowDriver(const QString &leaf, std::optional<std::chrono::milliseconds> requestTimeout)
    : m_server(std::make_unique<ScriptedServer>(leaf))
    , m_exchanges(new ExchangeProbe)
    , m_window(std::make_unique<MyWindow>(m_server->endpoint(), requestTimeout.value_or(MyWindow::serviceTimeout),
                                          m_exchanges, m_days))
{
    waitUntilActive();
}

WindowDriver::WindowDriver(const ServiceEndpoint &endpoint, ExchangeDeadline *clock)
    : m_exchanges(new ExchangeProbe(clock))
    , m_window(std::make_unique<MyWindow>(endpoint, MyWindow::serviceTimeout, m_exchanges, m_days))
{
    waitUntilActive();
}

WindowDriver::WindowDriver(ExchangeDeadline *clock)
    : m_server(std::make_unique<ScriptedServer>(QStringLiteral("localhost")))
    , m_exchanges(new ExchangeProbe(clock))
    , m_window(std::make_unique<MyWindow>(m_server->endpoint(), MyWindow::serviceTimeout, m_exchanges, m_days))
{
    waitUntilActive();
}

void WindowDriver::waitUntilActive()
{
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qFatal("the window did not become active");
}

WindowDriver::~WindowDriver() = default;

MyURLConnection *WindowDriver::connection() const
{
    return control<MyURLConnection>("MyURLConnection");
}
ProcedurePicker *WindowDriver::procedures() const
{
    return control<ProcedurePicker>("ProcedurePicker");
}
DayCountPicker *WindowDriver::dayCount() const
{
    return control<DayCountPicker>("DayCountPicker");
}
DayCountAdjuster *WindowDriver::arrows() const
{
    return control<DayCountAdjuster>("DayCountAdjuster");
}
StartDatePicker *WindowDriver::startDate() const
{
    return control<StartDatePicker>("StartDatePicker");
}

void WindowDriver::clickRow(int row, Qt::KeyboardModifiers modifiers)
{
    ProcedurePicker *list = procedures();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row)).center());
}

void WindowDriver::pressUp()
{
    QTest::mouseClick(arrows()->upButton(), Qt::LeftButton);
}

void WindowDriver::pressDown()
{
    QTest::mouseClick(arrows()->downButton(), Qt::LeftButton);
}

void WindowDriver::typeIntoDayCount(const QString &keys)
{
    dayCount()->setFocus();
    QTest::keyClicks(dayCount(), keys);
}

bool WindowDriver::waitForAnswer()
{
    // Long enough for a new handshake on a machine loaded to the full: the wait ends with the answer.
    return QTest::qWaitFor([this] { return endDate() != QLatin1String("Er ..."); }, 20000);
}

void WindowDriver::showAnswer(int row, const QByteArray &endDate, const QByteArray &procedure)
{
    server().script(ScriptedResponse::answer(endDate, procedure));
    clickRow(row);
    QVERIFY(waitForAnswer());
    QCOMPARE(this->endDate(), QString::fromUtf8(endDate));
    QCOMPARE(procedureText(), QString::fromUtf8(procedure));
}

QByteArray WindowDriver::requestTarget(const QDate &date, int procedure, const QString &dayCount)
{
    return "/datewell/calculator/calculate.json?start-date=" + date.toString(Qt::ISODate).toLatin1()
        + "&procedure=" + QByteArray::number(procedure) + "&day-count=" + dayCount.toLatin1();
}

QString WindowDriver::closingMessageBox(const std::function<void()> &action)
{
    QString text;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // An error's message is shown as its characters: a box that would draw it as markup
            // does not show what it says.
            text = box->textFormat() == Qt::PlainText ? box->text() : QStringLiteral("(drawn as markup)");
            box->done(QMessageBox::Ok);
        }
    });
    watcher.start(20);
    action();
    return text;
}
