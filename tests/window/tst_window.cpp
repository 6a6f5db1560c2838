#include "DayCountAdjuster.h"
#include "DayCountPicker.h"
#include "FittingButton.h"
#include "HttpConnection.h"
#include "MyURLConnection.h"
#include "ProcedureCatalogue.h"
#include "ProcedurePicker.h"
#include "StartDatePicker.h"
#include "TestNetwork.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

using namespace std::chrono_literals;

namespace {

const QByteArray path = "/datewell/calculator/calculate.json";

QByteArray query(const QDate &date, int procedure, const QString &dayCount)
{
    return path + "?start-date=" + date.toString(Qt::ISODate).toLatin1() + "&procedure=" + QByteArray::number(procedure)
        + "&day-count=" + dayCount.toLatin1();
}

// Key presses in the day count field, one after another.
WindowAction typing(const QList<Qt::Key> &keys)
{
    return [keys](WindowDriver &driver) {
        for (const Qt::Key key : keys)
            QTest::keyClick(driver.dayCount(), key);
    };
}

// Pastes at the end of the day count field with the keyboard.
WindowAction pasting(const QString &text)
{
    return [text](WindowDriver &driver) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(driver.dayCount(), Qt::Key_End);
        QTest::keyClick(driver.dayCount(), Qt::Key_V, Qt::ControlModifier);
    };
}

// Where each control sits as designed, in the 750 x 700 content area.
const QList<QPair<const char *, QRect>> designedGeometry = {
    {"StartDatePicker", {20, 527, 139, 153}},
    {"DayCountPicker", {171, 527, 55, 23}},
    {"ProcedurePicker", {20, 20, 710, 495}},
    {"DayCountAdjuster", {238, 527, 13, 23}},
    {"AnticipatedScrutinyEndDateLabel", {171, 627, 232, 37}},
    {"AnticipatedScrutinyEndDateCaption", {171, 660, 205, 20}},
    {"StartDateLabel", {171, 555, 205, 40}},
    {"StartDateCaption", {171, 588, 205, 20}},
    {"DayCountCaption", {263, 527, 85, 20}},
    {"ProcedureLabel", {171, 614, 559, 23}},
};

// The designed rectangle drawn at a factor, to the pixel the layout rounds it to.
bool nearlyScaled(const QRect &actual, const QRect &design, double factor)
{
    const QRectF expected(design.x() * factor, design.y() * factor, design.width() * factor, design.height() * factor);
    return qAbs(actual.x() - expected.x()) <= 1 && qAbs(actual.y() - expected.y()) <= 1
        && qAbs(actual.right() + 1 - expected.right()) <= 1 && qAbs(actual.bottom() + 1 - expected.bottom()) <= 1;
}

// Sets the desktop's font to this many points (0 leaves it) until the returned guard goes.
auto desktopFontAt(int points)
{
    const QFont desktop = QApplication::font();
    if (points > 0) {
        QFont larger = desktop;
        larger.setPointSize(points);
        QApplication::setFont(larger);
    }
    return qScopeGuard([desktop] { QApplication::setFont(desktop); });
}

void nextDay(WindowDriver &driver)
{
    driver.startDate()->calendar()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
}

void nextMonth(WindowDriver &driver)
{
    driver.startDate()->calendar()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
}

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
            connections = int(window->findChildren<HttpConnection *>().size());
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
        QCOMPARE(driver.exchanges().sends(), 0);
    }

    void theWindowOpensOnTheScreen()
    {
        WindowDriver driver;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = driver.window().frameGeometry();
        QVERIFY2(available.contains(frame.topLeft()),
                 qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
        // Centred where there is room, at the edge where there is none; the window is placed
        // before the frame around it is known, with room for a title bar, so the centre may be
        // off by half the difference.
        const QSize room = available.size() - frame.size();
        const int titleBarKept = 30;
        const QPoint offCentre =
            frame.topLeft() - available.topLeft() - QPoint(qMax(0, room.width() / 2), qMax(0, room.height() / 2));
        QVERIFY2(qAbs(offCentre.x()) <= 1 + frame.width() - driver.window().width()
                     && qAbs(offCentre.y()) <= titleBarKept / 2 + 1,
                 qPrintable(QStringLiteral("%1,%2 off %3")
                                .arg(offCentre.x())
                                .arg(offCentre.y())
                                .arg(QString::number(frame.width() - driver.window().width()))));
    }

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
        QCOMPARE(driver.connection()->findChildren<HttpConnection *>().size(), 0);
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
        const auto closed = [&] {
            const QList<HttpConnection *> links = driver.connection()->findChildren<HttpConnection *>();
            return std::all_of(links.cbegin(), links.cend(), [](HttpConnection *link) { return link->isSpoilt(); });
        };
        QTRY_VERIFY(closed());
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
        QTRY_COMPARE(TestNetwork::openConnections(*driver.connection()), 1);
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
        QCalendarWidget *calendar = driver.startDate()->calendar();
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
        QCOMPARE(driver.label("StartDateLabel")->text(), QDate::currentDate().toString(Qt::ISODate));

        driver.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&driver.window()));
        QCOMPARE(driver.label("StartDateLabel")->text(), later.toString(Qt::ISODate));
        QCOMPARE(driver.exchanges().sends(), 0);
    }

    void eachExchangeIsBoundedBySixtySeconds()
    {
        WindowDriver driver; // the window's own timeout
        driver.server().script(ScriptedResponse::held());
        driver.pressUp();
        auto *deadline = driver.connection()->findChild<QTimer *>(QStringLiteral("deadline"));
        QVERIFY(deadline);
        QVERIFY(deadline->isActive());
        QCOMPARE(deadline->intervalAsDuration(), 60s);
    }

    void controlsKeepTheirPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        for (const auto &[name, geometry] : designedGeometry)
            QTest::newRow(name) << QString::fromLatin1(name) << geometry;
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

    // Run by CTest on screens of many kinds (tests/CMakeLists.txt), with the desktop's font as it
    // is and at 18 pt: the title bar, every control and the whole end date lie inside the screen's
    // work area, in the designed shape, exactly as designed wherever that fits.
    void theWindowFitsItsScreen_data()
    {
        QTest::addColumn<int>("fontPoints"); // 0: the desktop's own
        QTest::newRow("desktop font") << 0;
        QTest::newRow("18 pt") << 18;
    }

    void theWindowFitsItsScreen()
    {
        QFETCH(int, fontPoints);
        const auto restore = desktopFontAt(fontPoints);
        WindowDriver driver;
        MyWindow &window = driver.window();
        RETURN_IF_FAILED(driver.showAnswer(7, "2031-12-31", "P")); // the longest procedure name
        const QRect available = window.screen()->availableGeometry();
        // Once drawn, the window knows the frame the window manager gave it and fits again.
        QTRY_VERIFY2(available.contains(window.frameGeometry()),
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4 in %5,%6 %7x%8")
                                    .arg(window.frameGeometry().x())
                                    .arg(window.frameGeometry().y())
                                    .arg(window.frameGeometry().width())
                                    .arg(window.frameGeometry().height())
                                    .arg(available.x())
                                    .arg(available.y())
                                    .arg(available.width())
                                    .arg(available.height())));
        const QSize content = window.centralWidget()->size();
        const double factor = content.width() / 750.0;
        QVERIFY2(qAbs(content.height() - 700 * factor) <= 1, qPrintable(QString::number(content.height())));
        for (const auto &[name, design] : designedGeometry) {
            auto *control = window.findChild<QWidget *>(QLatin1String(name));
            const QRect onScreen(control->mapToGlobal(QPoint()), control->size());
            QVERIFY2(available.contains(onScreen), name);
            QVERIFY2(nearlyScaled(control->geometry(), design, factor), name);
        }
        const QLabel *endDate = driver.label("AnticipatedScrutinyEndDateLabel");
        QVERIFY(endDate->fontMetrics().horizontalAdvance(endDate->text()) <= endDate->contentsRect().width());

        // As designed wherever the design, at the desktop font's size, has room.
        const QSize frame = window.frameGeometry().size() - window.size();
        const double growth = QFontInfo(QApplication::font()).pixelSize() / 12.0;
        const QSize wanted =
            (QSizeF(750, 700) * qMax(1.0, growth)).toSize() + QSize(0, window.menuWidget()->height()) + frame;
        if (available.width() >= wanted.width() && available.height() >= wanted.height())
            QVERIFY2(qAbs(factor - qMax(1.0, growth)) < 0.01, qPrintable(QString::number(factor)));
        else
            QVERIFY2(factor < qMax(1.0, growth), qPrintable(QString::number(factor)));
    }

    void theLayoutGrowsWithTheDesktopFont_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("14 pt") << 14;
        QTest::newRow("18 pt") << 18;
    }

    void theLayoutGrowsWithTheDesktopFont()
    {
        QFETCH(int, points);
        const auto restore = desktopFontAt(points);
        const QFont larger = QApplication::font();
        WindowDriver driver; // on a screen with room for it
        const double growth = QFontInfo(larger).pixelSize() / 12.0;
        for (const auto &[name, design] : designedGeometry)
            QVERIFY2(
                nearlyScaled(driver.window().findChild<QWidget *>(QLatin1String(name))->geometry(), design, growth),
                name);
        const auto pixels = [](const QWidget *widget) { return QFontInfo(widget->font()).pixelSize(); };
        QVERIFY(qAbs(pixels(driver.procedures()) - 16 * growth) <= 1);
        QVERIFY(qAbs(pixels(driver.dayCount()) - 16 * growth) <= 1);
        QVERIFY(qAbs(pixels(driver.startDate()->calendar()) - 10 * growth) <= 1);
        QVERIFY(qAbs(pixels(driver.label("StartDateLabel")) - 32 * growth) <= 1);
        QCOMPARE(pixels(driver.label("DayCountCaption")), QFontInfo(larger).pixelSize());
        ProcedurePicker *list = driver.procedures();
        QVERIFY(qAbs(list->visualItemRect(list->item(0)).height() - 26 * growth) <= 1);
    }

    // The desktop's font as a larger setting or a denser screen makes it: the toolkit's 9 pt
    // is 12 px at 96 dpi, 18 px at 144 and 24 px at 192.
    void textsFitTheirBoxes_data()
    {
        QTest::addColumn<QFont>("desktopFont");
        const QFont standard = QApplication::font();
        QFont eleven = standard, fourteen = standard, at144 = standard, at192 = standard;
        eleven.setPointSize(11);
        fourteen.setPointSize(14);
        at144.setPixelSize(18);
        at192.setPixelSize(24);
        QTest::newRow("standard font") << standard;
        QTest::newRow("11 pt") << eleven;
        QTest::newRow("14 pt") << fourteen;
        QTest::newRow("144 dpi") << at144;
        QTest::newRow("192 dpi") << at192;
    }

    void textsFitTheirBoxes()
    {
        QFETCH(QFont, desktopFont);
        const QFont standard = QApplication::font();
        QApplication::setFont(desktopFont);
        const auto restore = qScopeGuard([&] { QApplication::setFont(standard); });
        WindowDriver driver;
        driver.clickRow(7); // the longest procedure name
        QVERIFY(driver.waitForAnswer());
        for (QLabel *label : driver.window().findChildren<QLabel *>()) {
            if (label->parentWidget() != driver.window().centralWidget())
                continue;
            // Whole lines across, and every glyph's ink within the height.
            const QRect lines = label->fontMetrics().boundingRect(
                label->contentsRect(), int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
                label->text());
            const QRect ink = label->fontMetrics().tightBoundingRect(label->text());
            const int lineCount = lines.height() / label->fontMetrics().lineSpacing();
            QVERIFY2(lines.width() <= label->contentsRect().width()
                         && (lineCount > 1 ? lines.height() : ink.height()) <= label->contentsRect().height(),
                     qPrintable(QStringLiteral("%1: %2 needs %3 x %4")
                                    .arg(label->objectName(), label->text())
                                    .arg(lines.width())
                                    .arg(lines.height())));
        }
        ProcedurePicker *list = driver.procedures();
        for (int row = 0; row < list->count(); ++row) {
            const QRect rowRect = list->visualItemRect(list->item(row));
            QVERIFY2(list->viewport()->rect().contains(rowRect.adjusted(0, 0, 0, -1)),
                     qPrintable(QString::number(row)));
            const QFontMetrics metrics(list->item(row)->font());
            QVERIFY2(metrics.horizontalAdvance(list->item(row)->text()) < rowRect.width() - 4,
                     qPrintable(QString::number(row)));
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
        // The month and year, every month's name read whole in its button.
        auto *month = driver.control<FittingButton>("MonthChooser");
        auto *year = driver.control<FittingButton>("YearChooser");
        QCOMPARE(month->text(), QLocale().standaloneMonthName(QDate::currentDate().month()));
        QCOMPARE(year->text(), QString::number(QDate::currentDate().year()));
        QVERIFY(year->fontMetrics().horizontalAdvance(QStringLiteral("0000")) <= year->textBox().width());
        for (int m = 1; m <= 12; ++m) {
            month->setFittingText(QLocale().standaloneMonthName(m));
            QVERIFY2(month->fontMetrics().horizontalAdvance(month->text()) <= month->textBox().width(),
                     qPrintable(month->text()));
        }
    }

    void monthButtonsTurnThePageAndAClickPicksADay()
    {
        WindowDriver driver;
        QCalendarWidget *calendar = driver.startDate()->calendar();
        auto *next = driver.control<QToolButton>("NextMonth");
        const int monthShown = calendar->monthShown();
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(calendar->monthShown(), monthShown % 12 + 1);
        QCOMPARE(driver.exchanges().sends(), 0); // turning the page picks nothing

        auto *days = calendar->findChild<QTableView *>();
        const QRect secondWeekMonday = days->visualRect(days->model()->index(2, 0));
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, secondWeekMonday.center());
        const QDate picked = calendar->selectedDate();
        QCOMPARE(picked.month(), calendar->monthShown());
        QCOMPARE(driver.label("StartDateLabel")->text(), picked.toString(Qt::ISODate));
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), 1);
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
        QTest::addColumn<WindowAction>("arrange");
        QTest::addColumn<WindowAction>("change");
        QTest::addColumn<int>("procedure");
        QTest::addColumn<int>("daysLater");
        QTest::addColumn<QString>("dayCount");
        const WindowAction nothing = [](WindowDriver &) {};
        const WindowAction secondRowShown = [](WindowDriver &d) { d.showAnswer(1, "2031-01-01", "Before"); };
        QTest::newRow("selection by click")
            << nothing << WindowAction([](WindowDriver &d) { d.clickRow(5); }) << 6 << 0 << "30";
        QTest::newRow("selection by keyboard")
            << secondRowShown << WindowAction([](WindowDriver &d) { QTest::keyClick(d.procedures(), Qt::Key_Down); })
            << 3 << 0 << "30";
        QTest::newRow("date change") << nothing << WindowAction(nextDay) << 0 << 1 << "30";
        QTest::newRow("month change") << nothing << WindowAction(nextMonth) << 0 << -1 << "30";
        QTest::newRow("up arrow") << nothing << WindowAction(&WindowDriver::pressUp) << 0 << 0 << "31";
        QTest::newRow("down arrow") << nothing << WindowAction(&WindowDriver::pressDown) << 0 << 0 << "29";
    }

    void eachInputChangeSendsOneRequest()
    {
        QFETCH(WindowAction, arrange);
        QFETCH(WindowAction, change);
        QFETCH(int, procedure);
        QFETCH(int, daysLater);
        QFETCH(QString, dayCount);
        WindowDriver driver;
        const QDate today = driver.startDate()->selectedDate();
        RETURN_IF_FAILED(arrange(driver));
        const int before = driver.exchanges().sends();
        driver.server().script(ScriptedResponse::answer("2031-03-04", "The service's own text"));

        change(driver);
        const QDate expectedDate = daysLater >= 0 ? today.addDays(daysLater) : today.addMonths(1);

        QCOMPARE(driver.endDate(), "Er ...");
        QCOMPARE(driver.label("StartDateLabel")->text(), expectedDate.toString(Qt::ISODate));
        QVERIFY(driver.waitForAnswer());
        QCOMPARE(driver.endDate(), "2031-03-04");
        QCOMPARE(driver.procedureText(), "The service's own text");
        QVERIFY(driver.captionShown());
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), before + 1);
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
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), 1);
        QVERIFY(driver.server().requests().first().target.endsWith("&day-count=" + result.toLatin1()));
    }

    void arrowsRepeatWhileHeld()
    {
        WindowDriver driver;
        QToolButton *up = driver.arrows()->upButton();
        QTest::mousePress(up, Qt::LeftButton);
        QTRY_VERIFY(driver.dayCount()->text().toInt() >= 34); // held through a few repeats
        QTest::mouseRelease(up, Qt::LeftButton);
        const int presses = driver.dayCount()->text().toInt() - 30;
        QVERIFY2(presses > 2, qPrintable(driver.dayCount()->text()));
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.dayCount()->text().toInt(), 30 + presses); // the release itself adds nothing
        QCOMPARE(driver.exchanges().sends(), presses);
        QVERIFY(
            driver.server().requests().last().target.endsWith("&day-count=" + driver.dayCount()->text().toLatin1()));
    }

    void editsLeaveAtMostThreeDigitsOrNothingChanged_data()
    {
        QTest::addColumn<QString>("written"); // by the program, as the arrows write
        QTest::addColumn<WindowAction>("edit");
        QTest::addColumn<QString>("result");
        const QList<QPair<const char *, WindowAction>> edits = {
            {"digit at the end", typing({Qt::Key_End, Qt::Key_5})},
            {"digit at the start", typing({Qt::Key_Home, Qt::Key_5})},
            {"letter", typing({Qt::Key_End, Qt::Key_A})},
            {"paste 12a", pasting(QStringLiteral("12a"))},
            {"paste 7", pasting(QStringLiteral("7"))},
            {"delete one", typing({Qt::Key_End, Qt::Key_Backspace})},
            {"select all and type",
             [](WindowDriver &d) {
                 QTest::keyClick(d.dayCount(), Qt::Key_A, Qt::ControlModifier);
                 QTest::keyClick(d.dayCount(), Qt::Key_4);
             }},
            {"type 5a-x at the end", typing({Qt::Key_End, Qt::Key_5, Qt::Key_A, Qt::Key_Minus, Qt::Key_X})},
            {"delete, undo, type",
             [](WindowDriver &d) {
                 QTest::keyClick(d.dayCount(), Qt::Key_End);
                 QTest::keyClick(d.dayCount(), Qt::Key_Backspace);
                 QTest::keyClick(d.dayCount(), Qt::Key_Z, Qt::ControlModifier);
                 QTest::keyClick(d.dayCount(), Qt::Key_5);
             }},
        };
        const QMap<QString, QStringList> results = {
            // in the order of the edits above
            {"1000", {"1000", "1000", "1000", "1000", "1000", "100", "4", "1000", "100"}},
            {"-1", {"-1", "-1", "-1", "-1", "-1", "-1", "4", "-1", "-1"}},
            {"30", {"305", "530", "30", "30", "307", "3", "4", "305", "305"}},
            {"", {"5", "5", "", "", "7", "", "4", "5", "5"}},
        };
        for (auto start = results.cbegin(); start != results.cend(); ++start) {
            for (int i = 0; i < edits.size(); ++i)
                QTest::addRow("\"%s\", %s", qPrintable(start.key()), edits.at(i).first)
                    << start.key() << edits.at(i).second << start.value().at(i);
        }
    }

    void editsLeaveAtMostThreeDigitsOrNothingChanged()
    {
        QFETCH(QString, written);
        QFETCH(WindowAction, edit);
        QFETCH(QString, result);
        WindowDriver driver;
        driver.dayCount()->write(written);
        driver.dayCount()->setFocus();
        edit(driver);
        QCOMPARE(driver.dayCount()->text(), result);
        QCOMPARE(driver.exchanges().sends(), 0);
    }

    void theFieldsKeysDoWhatTheArrowsDo_data()
    {
        QTest::addColumn<WindowAction>("keys");
        QTest::addColumn<QString>("dayCount");
        QTest::addColumn<int>("requests");
        QTest::newRow("Up") << typing({Qt::Key_Up}) << "31" << 1;
        QTest::newRow("Down") << typing({Qt::Key_Down}) << "29" << 1;
        QTest::newRow("Up held") << WindowAction([](WindowDriver &d) {
            for (const bool repeat : {false, true, true}) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), repeat);
                QApplication::sendEvent(d.dayCount(), &press);
            }
        }) << "33" << 3;
        QTest::newRow("999 Up") << typing(
            {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_9, Qt::Key_9, Qt::Key_9, Qt::Key_Up})
                                << "1000" << 1;
        QTest::newRow("typed, then Return")
            << typing({Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_4, Qt::Key_5, Qt::Key_Return}) << "45" << 1;
        QTest::newRow("typed, then Enter") << typing({Qt::Key_Backspace, Qt::Key_Enter}) << "3" << 1;
        QTest::newRow("typed only") << typing({Qt::Key_Backspace, Qt::Key_7}) << "37" << 0;
    }

    void theFieldsKeysDoWhatTheArrowsDo()
    {
        QFETCH(WindowAction, keys);
        QFETCH(QString, dayCount);
        QFETCH(int, requests);
        WindowDriver driver;
        driver.dayCount()->setFocus();
        keys(driver);
        QCOMPARE(driver.dayCount()->text(), dayCount);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), requests);
        if (requests > 0)
            QVERIFY(driver.server().requests().last().target.endsWith("&day-count=" + dayCount.toLatin1()));
        QCOMPARE(QApplication::focusWidget(), driver.dayCount());
    }

    void typingSendsNothingAndTheNextPressUsesIt()
    {
        WindowDriver driver;
        driver.dayCount()->selectAll();
        driver.typeIntoDayCount(QStringLiteral("12"));
        QCOMPARE(driver.dayCount()->text(), "12");
        QCOMPARE(driver.exchanges().sends(), 0);
        driver.pressUp();
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), 1);
        QVERIFY(driver.server().requests().first().target.endsWith("&day-count=13"));
    }

    // The end date on screen was calculated for 30 days; what the field then holds decides
    // whether it is marked as belonging to another count.
    void anEndDateForAnotherCountIsMarked_data()
    {
        QTest::addColumn<WindowAction>("edit");
        QTest::addColumn<QString>("dayCount");
        QTest::addColumn<QString>("note"); // empty: not marked
        const QString for30 = QStringLiteral("This date is for 30 days, not %1. Press Return to calculate it for %1.");
        QTest::newRow("typed") << typing({Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_9, Qt::Key_0}) << "90"
                               << for30.arg("90 days");
        QTest::newRow("typed, then Tab away")
            << typing({Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_1, Qt::Key_Tab}) << "1" << for30.arg("1 day");
        QTest::newRow("pasted") << pasting(QStringLiteral("7")) << "307" << for30.arg("307 days");
        QTest::newRow("deleted") << typing({Qt::Key_Backspace, Qt::Key_Backspace}) << ""
                                 << "This date is for 30 days. Type a day count and press Return.";
        QTest::newRow("typed back") << typing({Qt::Key_Backspace, Qt::Key_5, Qt::Key_Backspace, Qt::Key_0}) << "30"
                                    << "";
        QTest::newRow("cut and pasted back") << WindowAction([](WindowDriver &d) {
            QTest::keyClick(d.dayCount(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(d.dayCount(), Qt::Key_X, Qt::ControlModifier);
            QTest::keyClick(d.dayCount(), Qt::Key_V, Qt::ControlModifier);
        }) << "30"
                                             << "";
    }

    void anEndDateForAnotherCountIsMarked()
    {
        QFETCH(WindowAction, edit);
        QFETCH(QString, dayCount);
        QFETCH(QString, note);
        WindowDriver driver;
        RETURN_IF_FAILED(driver.showAnswer(2, "2031-01-01", "P"));
        QLabel *endDate = driver.label("AnticipatedScrutinyEndDateLabel");
        const QColor answerColour = endDate->palette().color(QPalette::WindowText);
        driver.dayCount()->setFocus();

        edit(driver);
        QCOMPARE(driver.dayCount()->text(), dayCount);
        const bool marked = !note.isEmpty();
        QCOMPARE(driver.label("EndDateNote")->isVisible(), marked);
        if (marked)
            QCOMPARE(driver.label("EndDateNote")->text(), note);
        QCOMPARE(driver.endDate(), "2031-01-01");
        QCOMPARE(endDate->palette().color(QPalette::WindowText) != answerColour, marked);
        QCOMPARE(endDate->accessibleDescription().contains("for 30 days; the day count field now holds"), marked);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), 1); // typing itself sends nothing
    }

    void theNextCalculationAnswersTheTypedCount_data()
    {
        QTest::addColumn<WindowAction>("calculate");
        QTest::addColumn<QString>("dayCount"); // sent, and then answered
        QTest::newRow("Return in the field") << typing({Qt::Key_Return}) << "90";
        QTest::newRow("Enter in the field") << typing({Qt::Key_Enter}) << "90";
        QTest::newRow("Return in the list") << WindowAction([](WindowDriver &d) {
            QTest::keyClick(d.dayCount(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }) << "90";
        QTest::newRow("Return in the calendar") << WindowAction([](WindowDriver &d) {
            d.startDate()->calendar()->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }) << "90";
        QTest::newRow("an arrow") << WindowAction(&WindowDriver::pressUp) << "91";
        QTest::newRow("a date change") << WindowAction(nextDay) << "90";
        QTest::newRow("a procedure change") << WindowAction([](WindowDriver &d) { d.clickRow(5); }) << "90";
    }

    void theNextCalculationAnswersTheTypedCount()
    {
        QFETCH(WindowAction, calculate);
        QFETCH(QString, dayCount);
        WindowDriver driver;
        RETURN_IF_FAILED(driver.showAnswer(2, "2031-01-01", "P"));
        QLabel *endDate = driver.label("AnticipatedScrutinyEndDateLabel");
        const QColor answerColour = endDate->palette().color(QPalette::WindowText);
        driver.dayCount()->setFocus();
        typing({Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_9, Qt::Key_0})(driver);
        QVERIFY(driver.label("EndDateNote")->isVisible());
        driver.server().script(ScriptedResponse::answer("2031-03-01", "P"));

        calculate(driver);
        QCOMPARE(driver.endDate(), "Er ...");
        QVERIFY(!driver.label("EndDateNote")->isVisible());
        QVERIFY(driver.waitForAnswer());
        QCOMPARE(driver.endDate(), "2031-03-01");
        QVERIFY(!driver.label("EndDateNote")->isVisible());
        QCOMPARE(endDate->palette().color(QPalette::WindowText), answerColour);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), 2); // one for the action, never one for the typing
        QVERIFY(driver.server().requests().last().target.endsWith("&day-count=" + dayCount.toLatin1()));
    }

    void aCountTypedWhileWaitingMarksTheAnswerWhenItComes()
    {
        WindowDriver driver;
        driver.server().script(ScriptedResponse::answer("2031-01-01", "P").delayed(300ms));
        driver.clickRow(2);
        QTRY_COMPARE(driver.server().requests().size(), 1);
        driver.dayCount()->setFocus();
        typing({Qt::Key_Backspace, Qt::Key_4})(driver);
        QVERIFY(!driver.label("EndDateNote")->isVisible()); // nothing shown yet to mark
        QVERIFY(driver.waitForAnswer());
        QCOMPARE(driver.label("EndDateNote")->text(),
                 "This date is for 30 days, not 34 days. Press Return to calculate it for 34 days.");
        QVERIFY(driver.label("EndDateNote")->isVisible());
    }

    void theEndDateCanBeCopied_data()
    {
        QTest::addColumn<WindowAction>("copy");
        QTest::newRow("context menu") << WindowAction([](WindowDriver &d) {
            // The menu runs a loop of its own: pick Copy from a timer once it shows.
            QStringList items;
            QTimer watcher;
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                    for (const QAction *action : menu->actions())
                        items << action->text();
                    QTest::keyClick(menu, Qt::Key_C);
                }
            });
            watcher.start(20);
            // What a right-click becomes.
            QLabel *endDate = d.label("AnticipatedScrutinyEndDateLabel");
            const QPoint centre = endDate->rect().center();
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, centre, endDate->mapToGlobal(centre));
            QApplication::sendEvent(endDate, &rightClick);
            QCOMPARE(items, QStringList({"&Copy"}));
        });
        QTest::newRow("Ctrl+Shift+C in the field") << WindowAction([](WindowDriver &d) {
            d.dayCount()->setFocus();
            d.dayCount()->selectAll();
            QTest::keyClick(d.dayCount(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        });
        QTest::newRow("Ctrl+Shift+C in the list") << WindowAction([](WindowDriver &d) {
            QTest::keyClick(d.procedures(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        });
    }

    void theEndDateCanBeCopied()
    {
        QFETCH(WindowAction, copy);
        WindowDriver driver;
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(driver.procedures(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "before"); // no end date yet: nothing to copy
        RETURN_IF_FAILED(driver.showAnswer(2, "2031-01-01", "P"));
        RETURN_IF_FAILED(copy(driver));
        QCOMPARE(QGuiApplication::clipboard()->text(), "2031-01-01");
        QVERIFY(!(driver.label("AnticipatedScrutinyEndDateLabel")->textInteractionFlags() & Qt::TextSelectableByMouse));

        driver.dayCount()->setFocus();
        driver.dayCount()->selectAll();
        QTest::keyClick(driver.dayCount(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "30"); // Ctrl+C is still the field's
    }

    void theFirstArrowInAListWithNoSelectionPicksTheFirstRow_data()
    {
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<int>("row");
        QTest::newRow("Down") << QList<Qt::Key>{Qt::Key_Down} << 0;
        QTest::newRow("Up") << QList<Qt::Key>{Qt::Key_Up} << 0;
        QTest::newRow("Down, Down") << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down} << 1;
        QTest::newRow("End") << QList<Qt::Key>{Qt::Key_End} << 18;
        QTest::newRow("End, Up") << QList<Qt::Key>{Qt::Key_End, Qt::Key_Up} << 17;
        QTest::newRow("type-ahead") << QList<Qt::Key>{Qt::Key_T} << 9;
    }

    void theFirstArrowInAListWithNoSelectionPicksTheFirstRow()
    {
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(int, row);
        WindowDriver driver;
        driver.dayCount()->setFocus();
        QTest::keyClick(driver.dayCount(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), driver.procedures());
        QCOMPARE(driver.procedures()->selectedRow(), -1);
        for (const Qt::Key key : keys)
            QTest::keyClick(driver.procedures(), key);
        QCOMPARE(driver.procedures()->selectedRow(), row);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), int(keys.size()));
        QVERIFY(driver.server().requests().last().target.contains("&procedure=" + QByteArray::number(row + 1) + "&"));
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
        RETURN_IF_FAILED(driver.showAnswer(3, "2031-01-01", "P"));
        driver.clickRow(3, modifiers);
        QCOMPARE(driver.procedures()->selectedRow(), 3);
        QTest::keyClick(driver.procedures(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(driver.procedures()->selectedRow(), 3);
        QCOMPARE(driver.exchanges().sends(), 1);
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

    void aFailedSendLeavesTheWaitingText_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("message"); // what the message box says; none when empty
        QTest::addColumn<QString>("name"); // what a screen reader then hears the end date called
        QTest::newRow("service unreachable") << QStringLiteral("localhost:%1").arg(TestNetwork::closedPort()) << ""
                                             << "No answer from the calculator service";
        QTest::newRow("send cannot start") << "calculator host:80"
                                           << "not a valid HTTPS address"
                                           << "No end date: the calculation could not be started";
    }

    void aFailedSendLeavesTheWaitingText()
    {
        QFETCH(QString, host);
        QFETCH(QString, message);
        QFETCH(QString, name);
        WindowDriver driver(ServiceEndpoint{host, {}});
        const QString shown = WindowDriver::closingMessageBox([&] { driver.clickRow(2); });
        QVERIFY(driver.exchanges().waitUntilEnded());
        QVERIFY2(message.isEmpty() ? shown.isEmpty() : shown.contains(message), qPrintable(shown));
        QCOMPARE(driver.endDate(), "Er ...");
        QTRY_COMPARE(driver.label("AnticipatedScrutinyEndDateLabel")->accessibleName(), name);
        QVERIFY(!driver.captionShown());
    }

    void aSlowEarlierReplyNeverOverwritesALaterOne()
    {
        WindowDriver driver;
        driver.server().script(ScriptedResponse::answer("2000-01-01", "Stale").delayed(400ms));
        driver.server().script(ScriptedResponse::answer("2030-06-30", "Latest"));
        driver.clickRow(4);
        QTRY_COMPARE(driver.server().requests().size(), 1);
        driver.clickRow(9);
        QVERIFY(driver.waitForAnswer());
        QVERIFY(driver.exchanges().waitUntilEnded());
        // Only once the earlier reply has arrived, and been dropped, can it be known not to show.
        QTRY_VERIFY(TestNetwork::everyConnectionIdle(*driver.connection()));
        QCOMPARE(driver.exchanges().sends(), 2);
        QCOMPARE(driver.endDate(), "2030-06-30");
        QCOMPARE(driver.procedureText(), "Latest");
        QVERIFY(driver.server().requests().last().target.contains("&procedure=10&"));
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
