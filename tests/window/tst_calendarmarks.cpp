#include "CalendarCells.h"
#include "Contrast.h"
#include "DarkPalette.h"
#include "DesktopGuard.h"
#include "FittingButton.h"
#include "ManualDayClock.h"
#include "SpokenDate.h"
#include "StartDatePicker.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <memory>

using namespace CalendarCells;

namespace {

// The grid's cell that shows the date, found by the name a screen reader hears for it.
QModelIndex cellOf(QTableView *grid, const QDate &date)
{
    for (int row = 1; row < grid->model()->rowCount(); ++row) {
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            if (dayCell(grid, row, column)->text(QAccessible::Name) == SpokenDate::withWeekday(date))
                return grid->model()->index(row, column);
        }
    }
    return {};
}

// For each side of the box (top, bottom, left, right), the share of the points along its middle
// half at which one of the two outermost pixels stands out from the background by 3:1, as a
// drawn mark must.
QList<double> markedSides(const QImage &image, const QRect &box, const QColor &background)
{
    struct Side
    {
        QPoint from, along, inward;
        int length;
    };
    const Side sides[] = {{box.topLeft(), {1, 0}, {0, 1}, box.width()},
                          {box.bottomLeft(), {1, 0}, {0, -1}, box.width()},
                          {box.topLeft(), {0, 1}, {1, 0}, box.height()},
                          {box.topRight(), {0, 1}, {-1, 0}, box.height()}};
    QList<double> shares;
    for (const Side &side : sides) {
        int marked = 0;
        int points = 0;
        for (int step = side.length / 4; step < side.length * 3 / 4; ++step, ++points) {
            const QPoint outer = side.from + step * side.along;
            for (const QPoint pixel : {outer, outer + side.inward}) {
                if (Contrast::ratio(image.pixelColor(pixel), background) >= Contrast::dimmed) {
                    ++marked;
                    break;
                }
            }
        }
        shares << double(marked) / points;
    }
    return shares;
}

// A picker on its own, drawn at a share of its designed size, away from the pointer.
void showScaled(StartDatePicker &picker, double scale)
{
    QFont font = picker.font();
    font.setPixelSize(qRound(StartDatePicker::fontPixels * scale));
    picker.setFont(font);
    picker.setGeometry(400, 300, qRound(139 * scale), qRound(153 * scale));
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
}

// A row's picker on its own, made under the row's palette (put back after the row) and drawn at
// the row's scale, on the day every window of the tests opens on.
struct RowPicker
{
    const DesktopGuard restore;
    ManualDayClock days{WindowDriver::openedOn()};
    std::unique_ptr<StartDatePicker> picker;
};

void showRowPicker(RowPicker &row)
{
    QFETCH(double, scale);
    QFETCH(QPalette, desktop);
    QApplication::setPalette(desktop);
    row.picker = std::make_unique<StartDatePicker>(row.days, nullptr);
    showScaled(*row.picker, scale);
}

// The control as the picker draws it, on the picker's own background.
QImage drawnOn(StartDatePicker &picker, QWidget *control)
{
    return picker.grab(QRect(control->mapTo(&picker, QPoint()), control->size())).toImage();
}

// Whether the drawing ends in a mark pointing down, apart from the text before it: the last run
// of columns with ink, each of its rows narrower than the one above, less high than it is wide
// (where the strokes of a letter such as "y" keep their width), and drawn at 3:1 against the
// background where it is solid.
bool endsInADownwardMark(const QImage &image, const QColor &background)
{
    const auto contrast = [&](int x, int y) { return Contrast::ratio(image.pixelColor(x, y), background); };
    const auto inkIn = [&](int x) {
        for (int y = 0; y < image.height(); ++y) {
            if (contrast(x, y) >= 1.5)
                return true;
        }
        return false;
    };
    int right = image.width() - 1;
    while (right >= 0 && !inkIn(right))
        --right;
    int left = right;
    while (left > 0 && inkIn(left - 1))
        --left;
    bool textBefore = false;
    for (int x = 0; x < left - 1 && !textBefore; ++x)
        textBefore = inkIn(x);
    if (right < 0 || !textBefore)
        return false;
    QList<int> rows;
    bool solid = false;
    for (int y = 0; y < image.height(); ++y) {
        int width = 0;
        for (int x = left; x <= right; ++x) {
            width += contrast(x, y) >= 1.5 ? 1 : 0;
            solid = solid || contrast(x, y) >= Contrast::dimmed;
        }
        if (width > 0)
            rows << width;
    }
    if (rows.size() < 2 || rows.size() >= right - left + 1 || rows.first() < 3 || !solid)
        return false;
    return std::adjacent_find(rows.cbegin(), rows.cend(), std::less_equal<int>()) == rows.cend();
}

// The sizes and palettes the calendar's header is drawn at, for its marks to be seen at each.
void headerSizesAndPalettes()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPalette>("desktop");
    QTest::newRow("as designed") << 1.0 << QApplication::palette();
    QTest::newRow("at 0.6") << 0.6 << QApplication::palette();
    QTest::newRow("at 2") << 2.0 << QApplication::palette();
    QTest::newRow("dark") << 1.0 << darkPalette();
}

} // namespace

// What the calendar marks on its page: today's ring in the grid, the month and the year as menus,
// today's page in the header, each standing out on light and dark desktops at every size drawn.
class TestCalendarMarks : public QObject
{
    Q_OBJECT

private slots:
    // Today keeps a ring while another day is selected, 3:1 against the grid on every palette: the
    // theme's highlight, made darker or lighter where it is too faint there. No other day has one.
    void todayIsRingedWhileAnotherDayIsSelected_data()
    {
        QTest::addColumn<QPalette>("desktop");
        QPalette paleHighlight = QApplication::palette();
        paleHighlight.setColor(QPalette::Highlight, QColor(0xb8, 0xd8, 0xf4));
        QPalette deepHighlight = darkPalette();
        deepHighlight.setColor(QPalette::Highlight, QColor(0x1a, 0x3a, 0x6a));
        QTest::newRow("light") << QApplication::palette();
        QTest::newRow("dark") << darkPalette();
        QTest::newRow("light, a pale highlight") << paleHighlight;
        QTest::newRow("dark, a deep highlight") << deepHighlight;
    }

    void todayIsRingedWhileAnotherDayIsSelected()
    {
        QFETCH(QPalette, desktop);
        const DesktopGuard restore;
        QApplication::setPalette(desktop);
        WindowDriver driver;
        const QDate today = driver.today();
        driver.startDate()->findChild<QCalendarWidget *>()->setSelectedDate(today.addDays(today.day() <= 14 ? 7 : -7));
        QTableView *grid = dayGrid(driver);
        const QColor background = grid->palette().color(QPalette::Base);
        const QModelIndex todays = cellOf(grid, today);
        const QModelIndex another = cellOf(grid, today.addDays(today.day() > 1 ? -1 : 1));
        QVERIFY(todays.isValid() && another.isValid());
        const auto sidesOf = [&](const QModelIndex &cell) {
            return markedSides(grid->viewport()->grab().toImage(), grid->visualRect(cell), background);
        };
        QTRY_COMPARE(sidesOf(todays), QList<double>({1, 1, 1, 1}));
        QCOMPARE(sidesOf(another), QList<double>({0, 0, 0, 0}));
    }

    // A window left open over midnight: the ring, the today page and Ctrl+T move to the new day;
    // the start date picked stays, and nothing is sent for the turn.
    void aWindowLeftOpenOverMidnightMovesToTheNewDay_data()
    {
        QTest::addColumn<QDate>("before");
        QTest::addColumn<QDate>("after");
        QTest::newRow("into the next day") << QDate(2025, 6, 18) << QDate(2025, 6, 19);
        QTest::newRow("into the next month") << QDate(2025, 6, 30) << QDate(2025, 7, 1);
        QTest::newRow("into the next year") << QDate(2026, 12, 31) << QDate(2027, 1, 1);
    }

    void aWindowLeftOpenOverMidnightMovesToTheNewDay()
    {
        QFETCH(QDate, before);
        QFETCH(QDate, after);
        WindowDriver driver;
        QTableView *grid = dayGrid(driver);
        const QColor background = grid->palette().color(QPalette::Base);
        const auto sidesOf = [&](const QDate &date) {
            return markedSides(grid->viewport()->grab().toImage(), grid->visualRect(cellOf(grid, date)), background);
        };
        const auto pressCtrlT = [&] {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_T, Qt::ControlModifier);
        };
        auto *todayPage = driver.control<FittingButton>("Today");
        driver.days().turnTo(before);
        pressCtrlT(); // the day the person starts from
        QCOMPARE(driver.startDate()->selectedDate(), before);
        QVERIFY(driver.exchanges().waitUntilEnded());
        const int sends = driver.exchanges().sends();

        driver.days().turnTo(after);
        QCOMPARE(todayPage->text(), QString::number(after.day()));
        QVERIFY(cellOf(grid, after).isValid()); // shown beside the month before
        QTRY_COMPARE(sidesOf(after), QList<double>({1, 1, 1, 1}));
        QCOMPARE(driver.startDate()->selectedDate(), before);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), sends);

        pressCtrlT();
        QCOMPARE(driver.startDate()->selectedDate(), after);
        QCOMPARE(driver.exchanges().sends(), sends + 1);
        QCOMPARE(driver.startDate()->findChild<QCalendarWidget *>()->monthShown(), after.month());
        QVERIFY(cellOf(grid, before).isValid());
        QTRY_COMPARE(sidesOf(before), QList<double>({0, 0, 0, 0}));
    }

    // The month and the year read as menus: a mark points down after each text, and every
    // month's name and the year still fit their buttons beside it, at every size drawn.
    void theMonthAndTheYearAreMarkedAsMenus_data() { headerSizesAndPalettes(); }

    void theMonthAndTheYearAreMarkedAsMenus()
    {
        RowPicker row;
        RETURN_IF_FAILED(showRowPicker(row));
        StartDatePicker &picker = *row.picker;
        const QColor background = picker.palette().color(QPalette::Window);
        for (int month = 1; month <= 12; ++month) {
            picker.findChild<QCalendarWidget *>()->setCurrentPage(2026, month);
            for (const char *name : {"MonthChooser", "YearChooser"}) {
                auto *button = picker.findChild<FittingButton *>(QLatin1String(name));
                QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= button->textBox().width(),
                         qPrintable(button->text()));
                QVERIFY2(endsInADownwardMark(drawnOn(picker, button), background), qPrintable(button->text()));
            }
        }
    }

    // The today button is a small page with today's number on it, at every size drawn: its edges
    // and the band across its top stand out 3:1 from the window, the number fits inside.
    void theTodayButtonShowsTodaysPage_data() { headerSizesAndPalettes(); }

    void theTodayButtonShowsTodaysPage()
    {
        RowPicker row;
        RETURN_IF_FAILED(showRowPicker(row));
        StartDatePicker &picker = *row.picker;
        auto *today = picker.findChild<FittingButton *>(QStringLiteral("Today"));
        QCOMPARE(today->text(), QString::number(row.days.today().day()));
        // The digits' ink, which is what is drawn: a font's line, with room for accents above and
        // descenders below, may be taller than the page while the number itself fits.
        const QRectF number = QFontMetricsF(today->font()).tightBoundingRect(today->text());
        QVERIFY2(number.width() <= today->textBox().width() && number.height() <= today->textBox().height(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(number.width())
                                .arg(number.height())
                                .arg(today->textBox().width())
                                .arg(today->textBox().height())));
        QVERIFY(today->rect().contains(today->textBox()));

        const QImage image = drawnOn(picker, today);
        const QColor background = picker.palette().color(QPalette::Window);
        const auto drawn = [&](int x, int y) {
            return Contrast::ratio(image.pixelColor(x, y), background) >= Contrast::dimmed;
        };
        const auto edgeIn = [&](int from, int to) {
            for (int x = from; x < to; ++x) {
                int pixels = 0;
                for (int y = 0; y < image.height(); ++y)
                    pixels += drawn(x, y) ? 1 : 0;
                if (pixels >= image.height() / 2)
                    return true;
            }
            return false;
        };
        const int quarter = image.width() / 4;
        QVERIFY(edgeIn(0, quarter));
        QVERIFY(edgeIn(image.width() - quarter, image.width()));
        bool band = false;
        for (int y = 0; y < today->textBox().top() && !band; ++y) {
            int pixels = 0;
            for (int x = 0; x < image.width(); ++x)
                pixels += drawn(x, y) ? 1 : 0;
            band = pixels >= image.width() / 2;
        }
        QVERIFY(band);
    }
};

QTEST_MAIN(TestCalendarMarks)
#include "tst_calendarmarks.moc"
