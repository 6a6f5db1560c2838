#include "MyURLConnection.h"
#include "StartDatePicker.h"
#include "TestNetwork.h"
#include "WindowDriver.h"

#include <QCalendarWidget>
#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

// Notes, at the first paint of a top-level window, how many connections it has opened.
class FirstPaint : public QObject
{
public:
    int connections = -1;

    FirstPaint() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<MyWindow *>(watched);
        if (window && event->type() == QEvent::Paint && connections < 0)
            connections = TestNetwork::openConnections(*window->findChild<MyURLConnection *>());
        return false;
    }
};

// Withholds the window's own paint events while holding: to the window, its first frame has not
// been drawn yet.
class PaintHold : public QObject
{
public:
    bool holding = true;

    PaintHold() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return holding && event->type() == QEvent::Paint && qobject_cast<MyWindow *>(watched);
    }
};

} // namespace

// What the window does as it is shown and activated: a connection ready ahead of the first
// action, once its first frame is drawn, and the picker's date on screen.
class TestActivation : public QObject
{
    Q_OBJECT

private slots:
    void theWindowConnectsAheadAndTheFirstAnswerUsesIt()
    {
        WindowDriver driver;
        QTRY_COMPARE(driver.server().connectionsOpen(), 1);
        QCOMPARE(driver.exchanges().sends(), 0); // a connection, but no request before the first action
        QVERIFY(driver.server().requests().isEmpty());
        RETURN_IF_FAILED(driver.showAnswer(2, "2031-01-01", "P"));
        QCOMPARE(driver.server().connectionsAccepted(), 1);
    }

    void theWindowConnectsOnlyAfterItsFirstFrame()
    {
        FirstPaint firstPaint;
        WindowDriver driver;
        QTRY_COMPARE(driver.server().connectionsOpen(), 1);
        QCOMPARE(firstPaint.connections, 0); // drawn first: connecting must not delay the first frame
    }

    void theWindowActiveButNotYetDrawnHasNotConnected()
    {
        PaintHold hold;
        WindowDriver driver; // shown and active
        QCoreApplication::sendPostedEvents(); // whatever showing and activating it posted has run
        QCoreApplication::processEvents();
        QCOMPARE(TestNetwork::openConnections(*driver.connection()), 0);
        hold.holding = false;
        driver.window().update();
        QTRY_COMPARE(driver.server().connectionsOpen(), 1);
    }

    void reactivationConnectsAgainAfterTheServerClosedTheConnection()
    {
        WindowDriver driver;
        driver.server().script(ScriptedResponse::answer("2031-01-01", "P").thenClosing(ScriptedResponse::Then::Close));
        driver.clickRow(2);
        QVERIFY(driver.waitForAnswer());
        // The window has seen its connection closed.
        QTRY_COMPARE(TestNetwork::openConnections(*driver.connection()), 0);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        driver.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&driver.window()));
        QTRY_COMPARE(driver.server().connectionsOpen(), 1);
        QCOMPARE(driver.server().connectionsAccepted(), 2);
        QCOMPARE(driver.exchanges().sends(), 1);
    }

    // The server closes connections left idle (a keep-alive timeout): the window has a secured one
    // ready for the user's next action, at a cost a service operator would accept.
    void aConnectionTheServerClosedIsOpenedAgainForTheUser_data()
    {
        QTest::addColumn<int>("idleTimeoutMs");
        QTest::addColumn<WindowAction>("arrange"); // once the answer is shown, before the close
        QTest::addColumn<bool>("reopened");
        const WindowAction nothing = [](WindowDriver &) {};
        QTest::newRow("used a moment ago: at once") << 2500 << nothing << true;
        QTest::newRow("a server that closes at once: not until asked") << 300 << nothing << false;
        QTest::newRow("minimised: not while it is")
            << 2500 << WindowAction([](WindowDriver &d) { d.window().showMinimized(); }) << false;
    }

    void aConnectionTheServerClosedIsOpenedAgainForTheUser()
    {
        QFETCH(int, idleTimeoutMs);
        QFETCH(WindowAction, arrange);
        QFETCH(bool, reopened);
        WindowDriver driver;
        driver.server().closeIdleAfter(std::chrono::milliseconds(idleTimeoutMs));
        RETURN_IF_FAILED(driver.showAnswer(2, "2031-01-01", "P"));
        arrange(driver);
        QSignalSpy closed(driver.connection(), &MyURLConnection::WentCold);
        QVERIFY(closed.wait(5000));
        QCoreApplication::sendPostedEvents(); // whatever the close set off has run
        QCOMPARE(TestNetwork::openConnections(*driver.connection()), reopened ? 1 : 0);
        if (reopened)
            QTRY_COMPARE(driver.server().connectionsAccepted(), 2);
        QCOMPARE(driver.server().requests().size(), 1); // still no request before a user action
    }

    // Never clicked: one new connection when the server closes the first, none more while the
    // user is away, and one again at the first sign of the user (the pointer over the window).
    void aUserAwayCostsOneConnectionPerSignOfThem()
    {
        WindowDriver driver;
        driver.server().closeIdleAfter(2500ms);
        QTRY_COMPARE(driver.server().connectionsOpen(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(driver.server().connectionsAccepted(), 2, 6000);
        // The reconnected one closes in turn (the server's timeout holds for connections made
        // after it was set), and this time nothing replaces it.
        QTRY_COMPARE_WITH_TIMEOUT(TestNetwork::openConnections(*driver.connection()), 0, 6000);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(TestNetwork::openConnections(*driver.connection()), 0);
        QTest::mouseMove(driver.window().windowHandle(), QPoint(40, 40));
        QTRY_COMPARE(driver.server().connectionsAccepted(), 3);
        QCOMPARE(TestNetwork::openConnections(*driver.connection()), 1);
        QVERIFY(driver.server().requests().isEmpty());
    }

    void everyActivationShowsThePickersDate()
    {
        WindowDriver driver;
        QCalendarWidget *calendar = driver.startDate()->findChild<QCalendarWidget *>();
        const QDate later = calendar->selectedDate().addDays(3);
        {
            // Changed behind the window's back: only the next activation can show it.
            const QSignalBlocker quiet(calendar);
            calendar->setSelectedDate(later);
        }
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(driver.label("StartDateLabel")->text(), driver.today().toString(Qt::ISODate));

        driver.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&driver.window()));
        QCOMPARE(driver.label("StartDateLabel")->text(), later.toString(Qt::ISODate));
        QCOMPARE(driver.exchanges().sends(), 0);
    }
};

QTEST_MAIN(TestActivation)
#include "tst_activation.moc"
