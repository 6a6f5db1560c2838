#include "DayCountPicker.h"
#include "ProcedurePicker.h"
#include "StartDatePicker.h"
#include "TestNetwork.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>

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
        ? static_cast<QWidget *>(driver.startDate()->calendar()->findChild<QTableView *>())
        : driver.control<QWidget>(qPrintable(control));
    widget->setFocus();
    return widget;
}

} // namespace

class TestNoAnswer : public QObject
{
    Q_OBJECT

private slots:
    // Once an exchange has ended without an end date, the note says so; Return, wherever the
    // focus is, calculates again for the inputs on screen, and the note goes as it starts.
    void aLostAnswerIsSaidAndReturnTriesAgain_data()
    {
        QTest::addColumn<ScriptedResponse>("failing");
        QTest::addColumn<bool>("chooseProcedure"); // or change the date, with no procedure chosen
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("connection dropped, Return in the list")
            << ScriptedResponse::dropped() << true << lost << "ProcedurePicker" << Qt::Key_Return;
        QTest::newRow("timeout, Enter in the calendar")
            << ScriptedResponse::held() << true << lost << "calendar" << Qt::Key_Enter;
        QTest::newRow("unreadable reply, Return in the day count")
            << ScriptedResponse::raw(200, "2031-03-04") << true << unreadable << "DayCountPicker" << Qt::Key_Return;
        QTest::newRow("a reply without an end date, Return in the calendar")
            << ScriptedResponse::raw(200, R"({"procedure": "P"})") << true << unreadable << "calendar"
            << Qt::Key_Return;
        QTest::newRow("no procedure chosen, Return in the calendar")
            << ScriptedResponse::raw(200, R"({"error": "procedure"})") << false << noProcedure << "calendar"
            << Qt::Key_Return;
    }

    void aLostAnswerIsSaidAndReturnTriesAgain()
    {
        QFETCH(ScriptedResponse, failing);
        QFETCH(bool, chooseProcedure);
        QFETCH(QString, said);
        QFETCH(QString, focus);
        QFETCH(Qt::Key, key);
        WindowDriver driver(QStringLiteral("localhost"), 1000ms);
        QVERIFY(TestNetwork::connectedAhead(*driver.connection(), driver.server()));
        driver.server().script(failing);
        if (chooseProcedure) {
            driver.clickRow(5);
        } else {
            driver.startDate()->calendar()->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        }
        QVERIFY(!note(driver)->isVisible() || note(driver)->text() != said);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.endDate(), "Er ...");
        QVERIFY(note(driver)->isVisible());
        QCOMPARE(note(driver)->text(), said);

        driver.server().script(ScriptedResponse::answer("2031-03-04", "The service's own text"));
        const int before = driver.exchanges().sends();
        const qsizetype requests = driver.server().requests().size();
        QTest::keyClick(focusIn(driver, focus), key);
        QVERIFY(!note(driver)->isVisible() || note(driver)->text() != said); // gone as the calculation starts
        QVERIFY(driver.waitForAnswer());
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.endDate(), "2031-03-04");
        QCOMPARE(driver.exchanges().sends(), before + 1);
        // The same inputs, asked again.
        QCOMPARE(driver.server().requests().last().target, driver.server().requests().at(requests - 1).target);
        QVERIFY(!note(driver)->isVisible());

        // With the answer shown, Return outside the field calculates nothing more.
        QTest::keyClick(focusIn(driver, QStringLiteral("ProcedurePicker")), Qt::Key_Return);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), before + 1);
    }

    void aRefusedConnectionIsSaidAndReturnTriesAgain()
    {
        WindowDriver driver(ServiceEndpoint{QStringLiteral("localhost:%1").arg(TestNetwork::closedPort()), {}});
        driver.clickRow(2);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QTRY_COMPARE(note(driver)->text(), lost);
        QVERIFY(note(driver)->isVisible());
        const int before = driver.exchanges().sends();
        QTest::keyClick(focusIn(driver, QStringLiteral("ProcedurePicker")), Qt::Key_Return);
        QCOMPARE(driver.exchanges().sends(), before + 1);
        QVERIFY(!note(driver)->isVisible());
        QVERIFY(driver.exchanges().waitUntilEnded());
        QTRY_VERIFY(note(driver)->isVisible());
        QCOMPARE(driver.endDate(), "Er ...");
    }
};

QTEST_MAIN(TestNoAnswer)
#include "tst_noanswer.moc"
