#include "DayCountPicker.h"
#include "ManualDeadline.h"
#include "ProcedurePicker.h"
#include "StartDatePicker.h"
#include "TestNetwork.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

QLabel *note(WindowDriver &driver)
{
    return driver.label("EndDateNote");
}

const QString lost = QStringLiteral("No answer from the calculator service. Press Return to try again.");
const QString unreadable =
    QStringLiteral("The calculator service sent no end date for these inputs. Press Return to try again.");
const QString noProcedure =
    QStringLiteral("No procedure is chosen, and the calculator service sent no end date. Choose one in the list.");

// Where the focus is when the person presses Return.
QWidget *focusIn(WindowDriver &driver, const QString &control)
{
    QWidget *widget = control == QLatin1String("calendar")
        ? static_cast<QWidget *>(driver.startDate()->findChild<QCalendarWidget *>()->findChild<QTableView *>())
        : driver.control<QWidget>(qPrintable(control));
    widget->setFocus();
    return widget;
}

// How the window's service fails the calculation a person starts: the window against it, on the
// clock given; what the service does with the calculation that Return then starts; and the target
// of the last request it heard (none where nothing listens).
struct FailingService
{
    std::function<std::unique_ptr<WindowDriver>(ExchangeDeadline *clock)> open;
    std::function<void(WindowDriver &)> thenAsked;
    std::function<QByteArray(WindowDriver &)> lastHeard;
};

// The scripted server fails it as the response says, on the connection the window opened ahead,
// then answers.
FailingService failingWith(const ScriptedResponse &failing)
{
    return {[failing](ExchangeDeadline *clock) {
                auto driver = std::make_unique<WindowDriver>(clock);
                if (!TestNetwork::connectedAhead(*driver->connection(), driver->server()))
                    QTest::qFail("no connection ahead", __FILE__, __LINE__);
                driver->server().script(failing);
                return driver;
            },
            [](WindowDriver &driver) {
                driver.server().script(ScriptedResponse::answer("2031-03-04", "The service's own text"));
            },
            [](WindowDriver &driver) {
                const QList<HttpRequest> &heard = driver.server().requests();
                return heard.isEmpty() ? QByteArray() : heard.last().target;
            }};
}

// Nothing listens at the service's port, then or later.
FailingService nothingListening()
{
    return {[](ExchangeDeadline *clock) {
                const ServiceEndpoint nowhere{QStringLiteral("localhost:%1").arg(TestNetwork::closedPort()), {}};
                return std::make_unique<WindowDriver>(nowhere, clock);
            },
            [](WindowDriver &) {}, [](WindowDriver &) { return QByteArray(); }};
}

} // namespace

Q_DECLARE_METATYPE(FailingService)

class TestNoAnswer : public QObject
{
    Q_OBJECT

private slots:
    // Once an exchange has ended without an end date, the note says so; Return, wherever the
    // focus is, calculates again for the inputs on screen, and the note goes as it starts.
    void aLostAnswerIsSaidAndReturnTriesAgain_data()
    {
        QTest::addColumn<FailingService>("service");
        QTest::addColumn<bool>("silent"); // the service never answers: the test turns the minute on
        QTest::addColumn<bool>("chooseProcedure"); // or change the date, with no procedure chosen
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("endDateAgain"); // once the calculation Return starts has ended
        QTest::addColumn<QString>("noteAgain");
        const QString answered = QStringLiteral("2031-03-04");
        const QString waiting = QStringLiteral("Er ...");
        QTest::newRow("connection dropped, Return in the list")
            << failingWith(ScriptedResponse::dropped()) << false << true << lost << "ProcedurePicker" << Qt::Key_Return
            << answered << "";
        QTest::newRow("timeout, Enter in the calendar") << failingWith(ScriptedResponse::held()) << true << true << lost
                                                        << "calendar" << Qt::Key_Enter << answered << "";
        QTest::newRow("unreadable reply, Return in the day count")
            << failingWith(ScriptedResponse::raw(200, "2031-03-04")) << false << true << unreadable << "DayCountPicker"
            << Qt::Key_Return << answered << "";
        QTest::newRow("a reply without an end date, Return in the calendar")
            << failingWith(ScriptedResponse::raw(200, R"({"procedure": "P"})")) << false << true << unreadable
            << "calendar" << Qt::Key_Return << answered << "";
        QTest::newRow("no procedure chosen, Return in the calendar")
            << failingWith(ScriptedResponse::raw(200, R"({"error": "procedure"})")) << false << false << noProcedure
            << "calendar" << Qt::Key_Return << answered << "";
        QTest::newRow("connection refused, Return in the list")
            << nothingListening() << false << true << lost << "ProcedurePicker" << Qt::Key_Return << waiting << lost;
    }

    void aLostAnswerIsSaidAndReturnTriesAgain()
    {
        QFETCH(FailingService, service);
        QFETCH(bool, silent);
        QFETCH(bool, chooseProcedure);
        QFETCH(QString, said);
        QFETCH(QString, focus);
        QFETCH(Qt::Key, key);
        QFETCH(QString, endDateAgain);
        QFETCH(QString, noteAgain);
        auto *clock = new ManualDeadline;
        std::unique_ptr<WindowDriver> made;
        RETURN_IF_FAILED(made = service.open(clock));
        WindowDriver &driver = *made;
        if (chooseProcedure) {
            driver.clickRow(5);
        } else {
            driver.startDate()->findChild<QCalendarWidget *>()->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        }
        if (silent) {
            QTRY_VERIFY(!service.lastHeard(driver).isEmpty()); // the service has it, and keeps it
            clock->advance(MyWindow::serviceTimeout);
        }
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.endDate(), "Er ...");
        QVERIFY(note(driver)->isVisible());
        QCOMPARE(note(driver)->text(), said);

        const int before = driver.exchanges().sends();
        const QByteArray asked = service.lastHeard(driver);
        service.thenAsked(driver);
        QTest::keyClick(focusIn(driver, focus), key);
        QCOMPARE(driver.exchanges().sends(), before + 1);
        QVERIFY(!note(driver)->isVisible() || note(driver)->text() != said); // gone as the calculation starts
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.endDate(), endDateAgain);
        QCOMPARE(note(driver)->isVisible(), !noteAgain.isEmpty());
        if (!noteAgain.isEmpty())
            QCOMPARE(note(driver)->text(), noteAgain);
        // The same inputs, asked again.
        QCOMPARE(service.lastHeard(driver), asked);

        // Return outside the field calculates again only while no end date is shown.
        QTest::keyClick(focusIn(driver, QStringLiteral("ProcedurePicker")), Qt::Key_Return);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), before + (noteAgain.isEmpty() ? 1 : 2));
    }
};

QTEST_MAIN(TestNoAnswer)
#include "tst_noanswer.moc"
