#include "DayCountAdjuster.h"
#include "DayCountPicker.h"
#include "ProcedureCatalogue.h"
#include "ProcedurePicker.h"
#include "StartDatePicker.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QScrollBar>
#include <QTableView>
#include <QTcpServer>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

const QByteArray path = "/datewell/calculator/calculate.json";

QByteArray query(const QDate &date, int procedure, const QString &dayCount)
{
    return path + "?start-date=" + date.toString(Qt::ISODate).toLatin1() + "&procedure="
        + QByteArray::number(procedure) + "&day-count=" + dayCount.toLatin1();
}

HttpResponse answer(const QByteArray &endDate, const QByteArray &procedure, std::chrono::milliseconds delay = 0ms)
{
    HttpResponse response;
    response.body = R"({"anticipated_scrutiny_end_date":")" + endDate + R"(","procedure":")" + procedure + "\"}";
    response.delay = delay;
    return response;
}

HttpResponse raw(int status, const QByteArray &body)
{
    HttpResponse response;
    response.status = status;
    response.body = body;
    return response;
}

// Lets any request still on its way reach the server.
void settle()
{
    QTest::qWait(150);
}

} // namespace

Q_DECLARE_METATYPE(HttpResponse)

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void freshWindow()
    {
        WindowDriver driver;
        MyWindow &window = driver.window();
        QCOMPARE(window.windowTitle(), "Datewell");
        QCOMPARE(window.centralWidget()->size(), QSize(750, 700));
        QCOMPARE(window.minimumSize(), QSize(64, 64));
        QCOMPARE(window.maximumSize(), QSize(32000, 32000));

        ProcedurePicker *list = driver.procedures();
        QCOMPARE(list->count(), 19);
        for (int row = 0; row < list->count(); ++row)
            QCOMPARE(list->item(row)->text(), ProcedureCatalogue::entries().at(row));
        QCOMPARE(list->selectedRow(), -1);
        QVERIFY(!list->verticalScrollBar()->isVisible());
        QVERIFY(!list->horizontalScrollBar()->isVisible());

        QCOMPARE(driver.dayCount()->text(), "30");
        QCOMPARE(driver.dayCount()->placeholderText(), "Days");
        QCOMPARE(driver.endDate(), "");
        QCOMPARE(driver.label("ProcedureLabel")->text(), "");
        QVERIFY(!driver.label("AnticipatedScrutinyEndDateCaption")->isVisible());
        QCOMPARE(driver.label("StartDateLabel")->text(), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(driver.startDate()->selectedDate(), QDate::currentDate());
        settle();
        QVERIFY(driver.server().requests().isEmpty());
    }

    void controlsKeepTheirPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("StartDatePicker") << "StartDatePicker" << QRect(20, 527, 139, 153);
        QTest::newRow("DayCountPicker") << "DayCountPicker" << QRect(171, 527, 55, 23);
        QTest::newRow("ProcedurePicker") << "ProcedurePicker" << QRect(20, 20, 710, 495);
        QTest::newRow("DayCountAdjuster") << "DayCountAdjuster" << QRect(238, 527, 13, 23);
        QTest::newRow("AnticipatedScrutinyEndDateLabel") << "AnticipatedScrutinyEndDateLabel" << QRect(171, 627, 232, 37);
        QTest::newRow("AnticipatedScrutinyEndDateCaption") << "AnticipatedScrutinyEndDateCaption" << QRect(171, 660, 205, 20);
        QTest::newRow("StartDateLabel") << "StartDateLabel" << QRect(171, 555, 205, 40);
        QTest::newRow("StartDateCaption") << "StartDateCaption" << QRect(171, 588, 205, 20);
        QTest::newRow("DayCountCaption") << "DayCountCaption" << QRect(263, 527, 85, 20);
        QTest::newRow("ProcedureLabel") << "ProcedureLabel" << QRect(171, 614, 559, 23);
    }

    void controlsKeepTheirPlace()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        WindowDriver driver;
        auto *control = driver.window().findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), driver.window().centralWidget());
        QCOMPARE(control->geometry(), geometry);
        for (const QSize size : {QSize(300, 200), QSize(1200, 1000)}) {
            driver.window().resize(size);
            QTRY_COMPARE(driver.window().size(), size);
            QCOMPARE(control->geometry(), geometry);
        }
    }

    void textsFitTheirBoxes()
    {
        WindowDriver driver;
        driver.clickRow(7); // the longest procedure name
        QVERIFY(driver.waitForAnswer());
        for (QLabel *label : driver.window().findChildren<QLabel *>()) {
            if (label->parentWidget() != driver.window().centralWidget())
                continue;
            // Whole lines across, and every glyph's ink within the height.
            const QRect lines = label->fontMetrics().boundingRect(label->contentsRect(),
                                                                  int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
                                                                  label->text());
            const QRect ink = label->fontMetrics().tightBoundingRect(label->text());
            const int lineCount = lines.height() / label->fontMetrics().lineSpacing();
            QVERIFY2(lines.width() <= label->contentsRect().width()
                         && (lineCount > 1 ? lines.height() : ink.height()) <= label->contentsRect().height(),
                     qPrintable(QStringLiteral("%1: %2 needs %3 x %4").arg(label->objectName(), label->text()).arg(lines.width()).arg(lines.height())));
        }
        ProcedurePicker *list = driver.procedures();
        for (int row = 0; row < list->count(); ++row) {
            const QRect rowRect = list->visualItemRect(list->item(row));
            QVERIFY2(list->viewport()->rect().contains(rowRect.adjusted(0, 0, 0, -1)), qPrintable(QString::number(row)));
            const QFontMetrics metrics(list->item(row)->font());
            QVERIFY2(metrics.horizontalAdvance(list->item(row)->text()) < rowRect.width() - 4, qPrintable(QString::number(row)));
        }
    }

    void theCalendarShowsAWholeMonthInItsBox()
    {
        WindowDriver driver;
        auto *days = driver.startDate()->calendar()->findChild<QTableView *>();
        QVERIFY(days);
        QCOMPARE(days->model()->columnCount(), 7);
        QCOMPARE(days->model()->rowCount(), 7); // weekday initials and six weeks
        const auto cellsInside = [&] {
            for (int column = 0; column < 7; ++column) {
                for (int row = 0; row < 7; ++row) {
                    const QRect cell = days->visualRect(days->model()->index(row, column));
                    const QRect inPicker(days->viewport()->mapTo(driver.startDate(), cell.topLeft()), cell.size());
                    if (!driver.startDate()->rect().contains(inPicker) || cell.width() < 16 || cell.height() < 16)
                        return false;
                }
            }
            return true;
        };
        QTRY_VERIFY(cellsInside()); // the grid lays itself out on the event loop, before it paints
        auto *month = driver.startDate()->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(month->text(), QLocale().standaloneMonthName(QDate::currentDate().month()) + ' '
                     + QString::number(QDate::currentDate().year()));
        for (int m = 1; m <= 12; ++m) {
            const QString longest = QLocale().standaloneMonthName(m) + QStringLiteral(" 2026");
            QVERIFY2(month->fontMetrics().horizontalAdvance(longest) <= month->width(), qPrintable(longest));
        }
    }

    void monthButtonsTurnThePageAndAClickPicksADay()
    {
        WindowDriver driver;
        QCalendarWidget *calendar = driver.startDate()->calendar();
        const QList<QToolButton *> buttons = driver.startDate()->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(buttons.size(), 2);
        QToolButton *next = buttons.at(0)->arrowType() == Qt::RightArrow ? buttons.at(0) : buttons.at(1);
        const int monthShown = calendar->monthShown();
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(calendar->monthShown(), monthShown % 12 + 1);
        settle();
        QVERIFY(driver.server().requests().isEmpty()); // turning the page picks nothing

        auto *days = calendar->findChild<QTableView *>();
        const QRect secondWeekMonday = days->visualRect(days->model()->index(2, 0));
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, secondWeekMonday.center());
        const QDate picked = calendar->selectedDate();
        QCOMPARE(picked.month(), calendar->monthShown());
        QCOMPARE(driver.label("StartDateLabel")->text(), picked.toString(Qt::ISODate));
        QTRY_COMPARE(driver.server().requests().size(), 1);
        QCOMPARE(driver.server().requests().first().target, query(picked, 0, "30"));
    }

    void tabOrder()
    {
        WindowDriver driver;
        QCalendarWidget *calendar = driver.startDate()->calendar();
        calendar->setFocus();
        QVERIFY(driver.startDate()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), driver.dayCount());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), driver.procedures());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(driver.startDate()->isAncestorOf(QApplication::focusWidget()));

        QCOMPARE(driver.arrows()->upButton()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(driver.arrows()->downButton()->focusPolicy(), Qt::NoFocus);
        for (QLabel *label : driver.window().centralWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }

    void eachInputChangeSendsOneRequest_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("procedure");
        QTest::addColumn<int>("daysLater");
        QTest::addColumn<QString>("dayCount");
        QTest::newRow("selection by click") << "click row 5" << 6 << 0 << "30";
        QTest::newRow("selection by keyboard") << "key down" << 2 << 0 << "30";
        QTest::newRow("date change") << "next day" << 0 << 1 << "30";
        QTest::newRow("month change") << "next month" << 0 << -1 << "30";
        QTest::newRow("up arrow") << "up" << 0 << 0 << "31";
        QTest::newRow("down arrow") << "down" << 0 << 0 << "29";
    }

    void eachInputChangeSendsOneRequest()
    {
        QFETCH(QString, change);
        QFETCH(int, procedure);
        QFETCH(int, daysLater);
        QFETCH(QString, dayCount);
        WindowDriver driver;
        driver.server().script(answer("2031-03-04", "The service's own text"));

        const QDate today = driver.startDate()->selectedDate();
        if (change == "click row 5") {
            driver.clickRow(5);
        } else if (change == "key down") {
            driver.clickRow(0);
            QVERIFY(driver.waitForAnswer());
            driver.server().script(answer("2031-03-04", "The service's own text"));
            QTest::keyClick(driver.procedures(), Qt::Key_Down);
        } else if (change == "next day" || change == "next month") {
            driver.startDate()->calendar()->setFocus();
            QTest::keyClick(QApplication::focusWidget(), change == "next day" ? Qt::Key_Right : Qt::Key_PageDown);
        } else if (change == "up") {
            driver.pressUp();
        } else {
            driver.pressDown();
        }
        const QDate expectedDate = daysLater >= 0 ? today.addDays(daysLater) : today.addMonths(1);
        const int before = change == "key down" ? 1 : 0;

        QCOMPARE(driver.endDate(), "Er ...");
        QCOMPARE(driver.label("StartDateLabel")->text(), expectedDate.toString(Qt::ISODate));
        QVERIFY(driver.waitForAnswer());
        QCOMPARE(driver.endDate(), "2031-03-04");
        QCOMPARE(driver.label("ProcedureLabel")->text(), "The service's own text");
        QVERIFY(driver.label("AnticipatedScrutinyEndDateCaption")->isVisible());
        settle();
        QCOMPARE(driver.server().requests().size(), before + 1);
        QCOMPARE(driver.server().requests().last().method, "GET");
        QCOMPARE(driver.server().requests().last().target, query(expectedDate, procedure, dayCount));
    }

    void arrowsWriteTheirArithmetic_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("result");
        QTest::newRow("30 up") << "30" << true << "31";
        QTest::newRow("1 down") << "1" << false << "0";
        QTest::newRow("0 down") << "0" << false << "-1";
        QTest::newRow("999 up") << "999" << true << "1000";
        QTest::newRow("empty up") << "" << true << "1";
    }

    void arrowsWriteTheirArithmetic()
    {
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(QString, result);
        WindowDriver driver;
        driver.dayCount()->setText(start);
        up ? driver.pressUp() : driver.pressDown();
        QCOMPARE(driver.dayCount()->text(), result);
        QTRY_COMPARE(driver.server().requests().size(), 1);
        QVERIFY(driver.server().requests().first().target.endsWith("&day-count=" + result.toLatin1()));
    }

    void arrowsRepeatWhileHeld()
    {
        WindowDriver driver;
        QToolButton *up = driver.arrows()->upButton();
        QTest::mousePress(up, Qt::LeftButton);
        QTest::qWait(up->autoRepeatDelay() + 5 * up->autoRepeatInterval());
        QTest::mouseRelease(up, Qt::LeftButton);
        const int presses = driver.dayCount()->text().toInt() - 30;
        QVERIFY2(presses > 2, qPrintable(driver.dayCount()->text()));
        settle();
        QCOMPARE(driver.dayCount()->text().toInt(), 30 + presses); // the release itself adds nothing
        QVERIFY(driver.server().requests().last().target.endsWith("&day-count=" + driver.dayCount()->text().toLatin1()));
    }

    void typingIsLimitedToThreeDigits_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");
        QTest::newRow("a letter") << "30" << "a" << "30";
        QTest::newRow("a fourth digit") << "123" << "4" << "123";
        QTest::newRow("a minus sign") << "" << "-" << "";
        QTest::newRow("a space") << "3" << " " << "3";
        QTest::newRow("digits up to three") << "" << "0123" << "012";
    }

    void typingIsLimitedToThreeDigits()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, result);
        WindowDriver driver;
        driver.dayCount()->setText(start);
        driver.typeIntoDayCount(keys);
        QCOMPARE(driver.dayCount()->text(), result);
    }

    void pastingCannotBreakTheLimit_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("result");
        QTest::newRow("three digits") << "365" << "365";
        QTest::newRow("four digits") << "1000" << "";
        QTest::newRow("letters") << "12a" << "";
        QTest::newRow("negative") << "-5" << "";
    }

    void pastingCannotBreakTheLimit()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, result);
        WindowDriver driver;
        driver.dayCount()->clear();
        QGuiApplication::clipboard()->setText(clipboard);
        driver.dayCount()->setFocus();
        driver.dayCount()->paste();
        QCOMPARE(driver.dayCount()->text(), result);
    }

    void typingSendsNothingAndTheNextPressUsesIt()
    {
        WindowDriver driver;
        driver.dayCount()->selectAll();
        driver.typeIntoDayCount(QStringLiteral("12"));
        QCOMPARE(driver.dayCount()->text(), "12");
        settle();
        QVERIFY(driver.server().requests().isEmpty());
        driver.pressUp();
        QTRY_COMPARE(driver.server().requests().size(), 1);
        QVERIFY(driver.server().requests().first().target.endsWith("&day-count=13"));
    }

    void theSelectionCannotBeCleared_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("click") << Qt::KeyboardModifiers();
        QTest::newRow("Ctrl+click") << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Shift+click") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }

    void theSelectionCannotBeCleared()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        WindowDriver driver;
        driver.clickRow(3);
        QVERIFY(driver.waitForAnswer());
        driver.clickRow(3, modifiers);
        QCOMPARE(driver.procedures()->selectedRow(), 3);
        QTest::keyClick(driver.procedures(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(driver.procedures()->selectedRow(), 3);
        settle();
        QCOMPARE(driver.server().requests().size(), 1);
    }

    void theLastRowIsInViewAndClickingItScrollsNothing()
    {
        WindowDriver driver;
        ProcedurePicker *list = driver.procedures();
        const QRect firstRow = list->visualItemRect(list->item(0));
        driver.clickRow(18);
        QCOMPARE(list->selectedRow(), 18);
        QCOMPARE(list->visualItemRect(list->item(0)), firstRow);
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Down); // moving onto the last row asks the list to show it whole
        QCOMPARE(list->selectedRow(), 18);
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        QCOMPARE(list->visualItemRect(list->item(0)), firstRow);
        QTRY_VERIFY(!driver.server().requests().isEmpty()
                    && driver.server().requests().last().target.contains("&procedure=19&"));
    }

    void unreachableServiceLeavesTheWaitingText()
    {
        QTcpServer placeholder;
        QVERIFY(placeholder.listen(QHostAddress::LocalHost));
        const QString host = QStringLiteral("localhost:%1").arg(placeholder.serverPort());
        placeholder.close();

        WindowDriver driver(ServiceEndpoint{host, {}});
        const QString message = WindowDriver::closingMessageBox([&] { driver.clickRow(2); });
        QCOMPARE(message, "");
        QTest::qWait(300);
        QCOMPARE(driver.endDate(), "Er ...");
        QVERIFY(!driver.label("AnticipatedScrutinyEndDateCaption")->isVisible());
    }

    void aSendThatCannotStartShowsItsMessage()
    {
        WindowDriver driver(ServiceEndpoint{QStringLiteral("calculator host:80"), {}});
        const QString message = WindowDriver::closingMessageBox([&] { driver.clickRow(2); });
        QVERIFY2(message.contains("not a valid HTTPS address"), qPrintable(message));
        QCOMPARE(driver.endDate(), "Er ...");
    }

    void anUnreadableReplyChangesNothing_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::newRow("not JSON") << raw(200, "2031-03-04");
        QTest::newRow("not an object") << raw(200, R"(["2031-03-04","P"])");
        QTest::newRow("top-level null") << raw(200, "null");
        QTest::newRow("end date missing") << raw(200, R"({"procedure":"P"})");
        QTest::newRow("procedure missing") << raw(200, R"({"anticipated_scrutiny_end_date":"2031-03-04"})");
        QTest::newRow("500 page") << raw(500, "<html><body>Internal Server Error</body></html>");
        QTest::newRow("stand-in's 400") << raw(400, R"({"error":"procedure must be a whole number from 1 to 19"})");
    }

    void anUnreadableReplyChangesNothing()
    {
        QFETCH(HttpResponse, response);
        WindowDriver driver;
        driver.server().script(answer("2030-01-01", "First"));
        driver.clickRow(1);
        QVERIFY(driver.waitForAnswer());

        driver.server().script(response);
        driver.pressUp();
        QTRY_COMPARE(driver.server().requests().size(), 2);
        settle();
        QCOMPARE(driver.endDate(), "Er ...");
        QCOMPARE(driver.label("ProcedureLabel")->text(), "First");
        QVERIFY(driver.label("AnticipatedScrutinyEndDateCaption")->isVisible());

        driver.server().script(answer("2030-02-02", "Second"));
        driver.pressUp();
        QVERIFY(driver.waitForAnswer());
        QCOMPARE(driver.endDate(), "2030-02-02");
        QCOMPARE(driver.label("ProcedureLabel")->text(), "Second");
    }

    void aSlowEarlierReplyNeverOverwritesALaterOne()
    {
        WindowDriver driver;
        driver.server().script(answer("2000-01-01", "Stale", 400ms));
        driver.server().script(answer("2030-06-30", "Latest"));
        driver.clickRow(4);
        QTRY_COMPARE(driver.server().requests().size(), 1);
        driver.clickRow(9);
        QVERIFY(driver.waitForAnswer());
        QTest::qWait(600);
        QCOMPARE(driver.endDate(), "2030-06-30");
        QCOMPARE(driver.label("ProcedureLabel")->text(), "Latest");
        QVERIFY(driver.server().requests().last().target.contains("&procedure=10&"));
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
