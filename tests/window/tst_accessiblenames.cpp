#include "DayCountAdjuster.h"
#include "StartDatePicker.h"
#include "TestNetwork.h"
#include "WindowDriver.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QTableView>
#include <QToolButton>

#include <functional>

namespace {

QString accessibleText(QObject *object, QAccessible::Text kind)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(kind) : QStringLiteral("<no interface>");
}

// Finds a control of the window under test.
using ControlOf = std::function<QObject *(WindowDriver &)>;

ControlOf named(const char *name)
{
    return [name](WindowDriver &driver) { return driver.window().findChild<QWidget *>(QLatin1String(name)); };
}

} // namespace

Q_DECLARE_METATYPE(ControlOf)

// The names screen readers give the window's controls, and the end date's while it waits.
class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void controlsHaveAccessibleNames_data()
    {
        QTest::addColumn<ControlOf>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("procedure list") << named("ProcedurePicker") << "Procedure";
        QTest::newRow("start date picker") << named("StartDatePicker") << "Start date";
        QTest::newRow("calendar grid") << ControlOf([](WindowDriver &d) -> QObject * {
            return d.startDate()->findChild<QCalendarWidget *>()->findChild<QTableView *>();
        }) << "Start date";
        QTest::newRow("previous month") << named("PreviousMonth") << "Previous month";
        QTest::newRow("next month") << named("NextMonth") << "Next month";
        QTest::newRow("today") << named("Today") << "Today";
        QTest::newRow("month") << named("MonthChooser")
                               << "Month: " + QLocale().standaloneMonthName(WindowDriver::openedOn().month());
        QTest::newRow("year") << named("YearChooser") << "Year: " + QString::number(WindowDriver::openedOn().year());
        QTest::newRow("day count field") << named("DayCountPicker") << "Day count";
        QTest::newRow("up arrow") << ControlOf([](WindowDriver &d) -> QObject * { return d.arrows()->upButton(); })
                                  << "Increase day count";
        QTest::newRow("down arrow") << ControlOf([](WindowDriver &d) -> QObject * { return d.arrows()->downButton(); })
                                    << "Decrease day count";
        QTest::newRow("start date label") << named("StartDateLabel") << WindowDriver::openedOn().toString(Qt::ISODate);
        QTest::newRow("day count caption") << named("DayCountCaption") << "Day count";
    }

    void controlsHaveAccessibleNames()
    {
        QFETCH(ControlOf, control);
        QFETCH(QString, name);
        WindowDriver driver;
        QObject *object = control(driver);
        QVERIFY(object);
        QCOMPARE(accessibleText(object, QAccessible::Name), name);
    }

    void theEndDateLabelIsNamedInWordsWhileItWaits_data()
    {
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<QString>("name"); // once the exchange has ended
        QTest::newRow("no answer") << ScriptedResponse::held() << "No answer from the calculator service";
        QTest::newRow("unreadable answer")
            << ScriptedResponse::raw(200, "2031-03-04") << "No answer from the calculator service";
        QTest::newRow("answer") << ScriptedResponse::answer("2031-03-04", "P") << "2031-03-04";
    }

    void theEndDateLabelIsNamedInWordsWhileItWaits()
    {
        QFETCH(ScriptedResponse, response);
        QFETCH(QString, name);
        WindowDriver driver(QStringLiteral("localhost"), std::chrono::milliseconds(1000));
        QVERIFY(TestNetwork::connectedAhead(*driver.connection(), driver.server()));
        QLabel *endDate = driver.label("AnticipatedScrutinyEndDateLabel");
        driver.server().script(response);
        driver.pressUp();
        QCOMPARE(endDate->text(), "Er ...");
        QCOMPARE(accessibleText(endDate, QAccessible::Name), "Calculating the end date");
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(accessibleText(endDate, QAccessible::Name), name);
    }

    void aResultIsTheEndDateLabelsName()
    {
        // Its name follows its text, so screen readers hear each new result as a name change
        // (checked on a real accessibility bus by tests/accessibility).
        WindowDriver driver;
        QLabel *endDate = driver.label("AnticipatedScrutinyEndDateLabel");
        QVERIFY(endDate->accessibleName().isEmpty());
        QCOMPARE(accessibleText(endDate, QAccessible::Description), "Anticipated scrutiny end date");
        RETURN_IF_FAILED(driver.showAnswer(0, "2031-05-06", "P"));
        QCOMPARE(accessibleText(endDate, QAccessible::Name), "2031-05-06");
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
