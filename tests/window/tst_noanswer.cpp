#include "DayCountPicker.h"
#include "ProcedurePicker.h"
#include "StartDatePicker.h"
#include "TestNetwork.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>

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
        QTest::addColumn<bool>("refused"); // nothing listens at the service's port, then as before
        QTest::newRow("connection dropped, Return in the list")
            << ScriptedResponse::dropped() << true << lost << "ProcedurePicker" << Qt::Key_Return << false;
        QTest::newRow("timeout, Enter in the calendar")
            << ScriptedResponse::held() << true << lost << "calendar" << Qt::Key_Enter << false;
        QTest::newRow("unreadable reply, Return in the day count")
            << ScriptedResponse::raw(200, "2031-03-04") << true << unreadable << "DayCountPicker" << Qt::Key_Return
            << false;
        QTest::newRow("a reply without an end date, Return in the calendar")
            << ScriptedResponse::raw(200, R"({"procedure": "P"})") << true << unreadable << "calendar" << Qt::Key_Return
            << false;
        QTest::newRow("no procedure chosen, Return in the calendar")
            << ScriptedResponse::raw(200, R"({"error": "procedure"})") << false << noProcedure << "calendar"
            << Qt::Key_Return << false;
        QTest::newRow("connection refused, Return in the list")
            << ScriptedResponse() << true << lost << "ProcedurePicker" << Qt::Key_Return << true;
    }

    void aLostAnswerIsSaidAndReturnTriesAgain()
    {
        QFETCH(ScriptedResponse, failing);
        QFETCH(bool, chooseProcedure);
        QFETCH(QString, said);
        QFETCH(QString, focus);
        QFETCH(Qt::Key, key);
        QFETCH(bool, refused);
        std::unique_ptr<WindowDriver> made;
        if (refused) {
            const ServiceEndpoint nowhere{QStringLiteral("localhost:%1").arg(TestNetwork::closedPort()), {}};
            made = std::make_unique<WindowDriver>(nowhere);
        } else {
            made = std::make_unique<WindowDriver>(QStringLiteral("localhost"), 1000ms);
        }
        WindowDriver &driver = *made;
        if (!refused) {
            QVERIFY(TestNetwork::connectedAhead(*driver.connection(), driver.server()));
            driver.server().script(failing);
        }
        if (chooseProcedure) {
            driver.clickRow(5);
        } else {
            driver.startDate()->findChild<QCalendarWidget *>()->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        }
        QVERIFY(!note(driver)->isVisible() || note(driver)->text() != said);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.endDate(), "Er ...");
        QVERIFY(note(driver)->isVisible());
        QCOMPARE(note(driver)->text(), said);

        const int before = driver.exchanges().sends();
        if (refused) {
            // Nothing listens there still: the new calculation ends as the first did.
            QTest::keyClick(focusIn(driver, focus), key);
            QCOMPARE(driver.exchanges().sends(), before + 1);
            QVERIFY(!note(driver)->isVisible());
            QVERIFY(driver.exchanges().waitUntilEnded());
            QTRY_VERIFY(note(driver)->isVisible());
            QCOMPARE(note(driver)->text(), said);
            QCOMPARE(driver.endDate(), "Er ...");
            return;
        }
        driver.server().script(ScriptedResponse::answer("2031-03-04", "The service's own text"));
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
};

QTEST_MAIN(TestNoAnswer)
#include "tst_noanswer.moc"
