#include "Contrast.h"
#include "DarkPalette.h"
#include "DayCount.h"
#include "DayCountAdjuster.h"
#include "DayCountPicker.h"
#include "FittingButton.h"
#include "ProcedureCatalogue.h"
#include "ProcedurePicker.h"
#include "StartDatePicker.h"
#include "TestNetwork.h"
#include "WindowDriver.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

QString accessibleText(QObject *object, QAccessible::Text kind)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(kind) : QStringLiteral("<no interface>");
}

// The calendar's grid and what screen readers get of it.
QTableView *dayGrid(WindowDriver &driver)
{
    return driver.startDate()->calendar()->findChild<QTableView *>();
}

QAccessibleInterface *dayCell(QTableView *grid, int row, int column)
{
    const QPoint middle = grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(row, column)).center());
    return QAccessible::queryAccessibleInterface(grid)->childAt(middle.x(), middle.y());
}

QDate spokenAsDate(const QString &name)
{
    return QLocale(QLocale::English, QLocale::UnitedKingdom).toDate(name, QStringLiteral("dddd d MMMM yyyy"));
}

// Finds a control of the window under test.
using ControlOf = std::function<QObject *(WindowDriver &)>;

ControlOf named(const char *name)
{
    return [name](WindowDriver &driver) { return driver.window().findChild<QWidget *>(QLatin1String(name)); };
}

// How many of the eight points at the middle of each edge, one and two pixels in, have the colour.
int ringPoints(QWidget *control, const QColor &colour)
{
    const QImage image = control->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    int matching = 0;
    for (const int in : {0, 1}) {
        for (const QPoint point :
             {QPoint(w / 2, in), QPoint(w / 2, h - 1 - in), QPoint(in, h / 2), QPoint(w - 1 - in, h / 2)})
            matching += image.pixelColor(point) == colour ? 1 : 0;
    }
    return matching;
}

const char *const resultLabels[] = {"AnticipatedScrutinyEndDateLabel",
                                    "AnticipatedScrutinyEndDateCaption",
                                    "StartDateLabel",
                                    "StartDateCaption",
                                    "DayCountCaption",
                                    "ProcedureLabel"};

// The grid's cell that shows the date, found by the name a screen reader hears for it.
QModelIndex cellOf(QTableView *grid, const QDate &date)
{
    for (int row = 1; row < grid->model()->rowCount(); ++row) {
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            if (dayCell(grid, row, column)->text(QAccessible::Name) == StartDatePicker::spokenDate(date))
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

} // namespace

Q_DECLARE_METATYPE(ControlOf)

namespace {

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

// How the window reads to assistive technology and looks on light and dark desktops.
class TestAppearance : public QObject
{
    Q_OBJECT

private slots:
    void lightDesktopKeepsTheFixedColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("end date") << "AnticipatedScrutinyEndDateLabel" << QColor(QRgb(0x000000));
        QTest::newRow("end date caption") << "AnticipatedScrutinyEndDateCaption" << QColor(QRgb(0x000000));
        QTest::newRow("start date") << "StartDateLabel" << QColor(QRgb(0xA9A9A9));
        QTest::newRow("start date caption") << "StartDateCaption" << QColor(QRgb(0xA9A9A9));
        QTest::newRow("day count caption") << "DayCountCaption" << QColor(QRgb(0x000000));
        QTest::newRow("procedure") << "ProcedureLabel" << QColor(QRgb(0x000000));
    }

    void lightDesktopKeepsTheFixedColours()
    {
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        WindowDriver driver;
        QCOMPARE(driver.label(qPrintable(name))->palette().color(QPalette::WindowText), colour);
        QCOMPARE(driver.dayCount()->palette().color(QPalette::Base), QColor(QRgb(0xFFFFFF)));
        QCOMPARE(driver.dayCount()->palette().color(QPalette::Text), QColor(QRgb(0x000000)));
    }

    void darkDesktopKeepsTextReadable_data()
    {
        QTest::addColumn<bool>("darkFromTheStart");
        QTest::newRow("dark at start") << true;
        QTest::newRow("turned dark while open") << false;
    }

    void darkDesktopKeepsTextReadable()
    {
        QFETCH(bool, darkFromTheStart);
        const QPalette original = QApplication::palette();
        if (darkFromTheStart)
            QApplication::setPalette(darkPalette());
        {
            WindowDriver driver;
            if (!darkFromTheStart)
                QApplication::setPalette(darkPalette());
            driver.clickRow(2);
            QVERIFY(driver.waitForAnswer());
            const QColor background = driver.window().palette().color(QPalette::Window);
            QCOMPARE(background, QColor(0x2b, 0x2b, 0x2b));
            for (const char *name : resultLabels) {
                const double ratio =
                    Contrast::ratio(driver.label(name)->palette().color(QPalette::WindowText), background);
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name)).arg(ratio)));
            }
            const QPalette field = driver.dayCount()->palette();
            QVERIFY(Contrast::ratio(field.color(QPalette::Text), field.color(QPalette::Base)) >= 4.5);
        }
        QApplication::setPalette(original);
    }

    void anEndDateForAnotherCountIsDimmedYetReadable_data()
    {
        QTest::addColumn<QPalette>("desktop");
        QTest::newRow("light") << QApplication::palette();
        QTest::newRow("dark") << darkPalette();
    }

    void anEndDateForAnotherCountIsDimmedYetReadable()
    {
        QFETCH(QPalette, desktop);
        const QPalette original = QApplication::palette();
        QApplication::setPalette(desktop);
        const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
        WindowDriver driver;
        RETURN_IF_FAILED(driver.showAnswer(2, "2031-01-01", "P"));
        QLabel *endDate = driver.label("AnticipatedScrutinyEndDateLabel");
        const QColor background = driver.window().palette().color(QPalette::Window);
        const double answer = Contrast::ratio(endDate->palette().color(QPalette::WindowText), background);
        driver.dayCount()->setFocus();
        QTest::keyClick(driver.dayCount(), Qt::Key_Backspace);
        const double dimmed = Contrast::ratio(endDate->palette().color(QPalette::WindowText), background);
        QVERIFY2(dimmed >= Contrast::dimmed && dimmed < answer / 1.5,
                 qPrintable(QStringLiteral("%1 against %2").arg(dimmed).arg(answer)));
        const QLabel *note = driver.label("EndDateNote");
        QVERIFY(Contrast::ratio(note->palette().color(QPalette::WindowText), background) >= Contrast::readable);
    }

    void aFocusRingShowsExactlyWhileFocused_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("elsewhere"); // a control to hold the focus meanwhile
        for (const QString &style : QStyleFactory::keys()) {
            QTest::addRow("%s, list", qPrintable(style)) << style << "ProcedurePicker"
                                                         << "DayCountPicker";
            QTest::addRow("%s, field", qPrintable(style)) << style << "DayCountPicker"
                                                          << "ProcedurePicker";
            QTest::addRow("%s, calendar", qPrintable(style)) << style << "StartDatePicker"
                                                             << "ProcedurePicker";
        }
    }

    void aFocusRingShowsExactlyWhileFocused()
    {
        QFETCH(QString, style);
        QFETCH(QString, control);
        QFETCH(QString, elsewhere);
        const QString original = QApplication::style()->name();
        QApplication::setStyle(style);
        {
            WindowDriver driver;
            auto *framed = driver.window().findChild<QWidget *>(control);
            auto *other = driver.window().findChild<QWidget *>(elsewhere);
            const QColor highlight = framed->palette().color(QPalette::Highlight);
            other->setFocus();
            QVERIFY(QTest::qWaitFor([&] { return ringPoints(framed, highlight) == 0; }));
            framed->setFocus();
            QVERIFY(QTest::qWaitFor([&] { return ringPoints(framed, highlight) == 8; }));
            other->setFocus();
            QVERIFY(QTest::qWaitFor([&] { return ringPoints(framed, highlight) == 0; }));
        }
        QApplication::setStyle(original);
    }

    void calendarTextsAreReadable_data()
    {
        QTest::addColumn<QPalette>("desktop");
        QTest::addColumn<bool>("whileOpen"); // the desktop changes its palette while the window is open
        QPalette greyedDark = darkPalette(); // as dark themes often give disabled text
        greyedDark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x5a, 0x5a, 0x5a));
        QTest::newRow("light") << QApplication::palette() << false;
        QTest::newRow("dark") << darkPalette() << false;
        QTest::newRow("dark, grey disabled text") << greyedDark << false;
        QTest::newRow("turned dark while open") << darkPalette() << true;
    }

    void calendarTextsAreReadable()
    {
        QFETCH(QPalette, desktop);
        QFETCH(bool, whileOpen);
        const QPalette original = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
        if (!whileOpen)
            QApplication::setPalette(desktop);
        WindowDriver driver;
        if (whileOpen)
            QApplication::setPalette(desktop);
        auto *days = driver.startDate()->calendar()->findChild<QTableView *>();
        const QAbstractItemModel *cells = days->model();
        QTRY_COMPARE(days->palette().color(QPalette::Base), desktop.color(QPalette::Base)); // it has reached the grid
        const auto contrast = [&](int row, int column) {
            const QModelIndex cell = cells->index(row, column);
            return Contrast::ratio(cell.data(Qt::ForegroundRole).value<QBrush>().color(),
                                   cell.data(Qt::BackgroundRole).value<QBrush>().color());
        };
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 7; ++column) {
                const int day = cells->index(row, column).data().toInt();
                // Row 0 holds the weekday initials; days of the other months open and close the grid.
                const bool otherMonth = row > 0 && ((row == 1 && day > 7) || (row >= 5 && day < 15));
                const double least = otherMonth ? 3.0 : 4.5;
                QVERIFY2(contrast(row, column) >= least,
                         qPrintable(QStringLiteral("row %1, column %2 (%3): %4")
                                        .arg(row)
                                        .arg(column)
                                        .arg(cells->index(row, column).data().toString())
                                        .arg(contrast(row, column))));
            }
        }
        const QPalette grid = days->palette();
        QVERIFY(Contrast::ratio(grid.color(QPalette::HighlightedText), grid.color(QPalette::Highlight)) >= 4.5);
        for (const char *name : {"MonthChooser", "YearChooser", "Today"}) {
            const QPalette header = driver.control<QToolButton>(name)->palette();
            QVERIFY2(Contrast::ratio(header.color(QPalette::ButtonText), header.color(QPalette::Window)) >= 4.5, name);
        }
    }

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
        const QPalette original = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
        QApplication::setPalette(desktop);
        WindowDriver driver;
        const QDate today = QDate::currentDate();
        driver.startDate()->calendar()->setSelectedDate(today.addDays(today.day() <= 14 ? 7 : -7));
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

    // The month and the year read as menus: a mark points down after each text, and every
    // month's name and the year still fit their buttons beside it, at every size drawn.
    void theMonthAndTheYearAreMarkedAsMenus_data() { headerSizesAndPalettes(); }

    void theMonthAndTheYearAreMarkedAsMenus()
    {
        QFETCH(double, scale);
        QFETCH(QPalette, desktop);
        const QPalette original = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
        QApplication::setPalette(desktop);
        StartDatePicker picker(nullptr);
        RETURN_IF_FAILED(showScaled(picker, scale));
        const QColor background = picker.palette().color(QPalette::Window);
        for (int month = 1; month <= 12; ++month) {
            picker.calendar()->setCurrentPage(2026, month);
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
        QFETCH(double, scale);
        QFETCH(QPalette, desktop);
        const QPalette original = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
        QApplication::setPalette(desktop);
        StartDatePicker picker(nullptr);
        RETURN_IF_FAILED(showScaled(picker, scale));
        auto *today = picker.findChild<FittingButton *>(QStringLiteral("Today"));
        QCOMPARE(today->text(), QString::number(QDate::currentDate().day()));
        const QRect number = today->fontMetrics().boundingRect(today->text());
        QVERIFY(number.width() <= today->textBox().width() && number.height() <= today->textBox().height());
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

    void procedureNamesFitANarrowerList_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("as designed") << 710;
        QTest::newRow("a little narrower") << 680;
        QTest::newRow("much narrower") << 450;
    }

    void procedureNamesFitANarrowerList()
    {
        // Sized while still hidden, as the window fits itself to its screen before it appears:
        // each name is drawn whole, in the list's own font wherever that fits.
        QFETCH(int, width);
        ProcedurePicker list(nullptr);
        QFont font = list.font();
        font.setPixelSize(16);
        list.setFont(font);
        list.setGeometry(0, 0, width, 495);
        list.addRows(ProcedureCatalogue::entries(), 26);
        const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
        const int room = list.contentsRect().width() - margins;
        for (int row = 0; row < list.count(); ++row) {
            const QListWidgetItem *item = list.item(row);
            const int needed = QFontMetrics(font).horizontalAdvance(item->text());
            const int drawn = QFontMetrics(item->font()).horizontalAdvance(item->text());
            QVERIFY2(drawn <= room, qPrintable(item->text()));
            if (needed <= room)
                QVERIFY2(QFontInfo(item->font()).pixelSize() == 16, qPrintable(item->text()));
        }
    }

    // The list on screen, narrowed, as a window moved to a smaller screen draws it: each name is
    // drawn whole again, and as before once the list is as wide as before.
    void procedureNamesFitAgainWhenTheListNarrows_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("a little narrower") << 680;
        QTest::newRow("much narrower") << 450;
    }

    void procedureNamesFitAgainWhenTheListNarrows()
    {
        QFETCH(int, width);
        QWidget window;
        window.resize(750, 520);
        ProcedurePicker list(&window);
        QFont font = list.font();
        font.setPixelSize(16);
        list.setFont(font);
        list.setGeometry(0, 0, 710, 495);
        list.addRows(ProcedureCatalogue::entries(), 26);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
        QList<int> asDesigned;
        for (int row = 0; row < list.count(); ++row)
            asDesigned.append(QFontInfo(list.item(row)->font()).pixelSize());
        list.resize(width, 495);
        const int room = list.contentsRect().width() - margins;
        int smaller = 0;
        for (int row = 0; row < list.count(); ++row) {
            const QListWidgetItem *item = list.item(row);
            QVERIFY2(QFontMetrics(item->font()).horizontalAdvance(item->text()) <= room, qPrintable(item->text()));
            smaller += QFontInfo(item->font()).pixelSize() < asDesigned.at(row) ? 1 : 0;
        }
        QVERIFY(smaller > 0);
        list.resize(710, 495);
        for (int row = 0; row < list.count(); ++row)
            QCOMPARE(QFontInfo(list.item(row)->font()).pixelSize(), asDesigned.at(row));
    }

    void narrowCalendarsShowWholeDays_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fontPixels");
        QTest::newRow("as designed") << QSize(139, 153) << 10;
        QTest::newRow("a little narrower, same font") << QSize(131, 146) << 10;
        QTest::newRow("narrower, smaller font") << QSize(117, 130) << 8;
    }

    void narrowCalendarsShowWholeDays()
    {
        QFETCH(QSize, size);
        QFETCH(int, fontPixels);
        StartDatePicker picker(nullptr);
        QFont font = picker.font();
        font.setPixelSize(fontPixels);
        picker.setFont(font);
        picker.resize(size);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        auto *days = picker.calendar()->findChild<QTableView *>();
        const int margins = 2 * (days->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, days) + 1);
        for (int row = 1; row < days->model()->rowCount(); ++row) {
            for (int column = 0; column < days->model()->columnCount(); ++column) {
                const QModelIndex cell = days->model()->index(row, column);
                const QString day = cell.data().toString();
                QVERIFY2(days->fontMetrics().horizontalAdvance(day) <= days->visualRect(cell).width() - margins,
                         qPrintable(day));
            }
        }
    }

    void controlsHaveAccessibleNames_data()
    {
        QTest::addColumn<ControlOf>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("procedure list") << named("ProcedurePicker") << "Procedure";
        QTest::newRow("start date picker") << named("StartDatePicker") << "Start date";
        QTest::newRow("calendar grid") << ControlOf([](WindowDriver &d) -> QObject * {
            return d.startDate()->calendar()->findChild<QTableView *>();
        }) << "Start date";
        QTest::newRow("previous month") << named("PreviousMonth") << "Previous month";
        QTest::newRow("next month") << named("NextMonth") << "Next month";
        QTest::newRow("today") << named("Today") << "Today";
        QTest::newRow("month") << named("MonthChooser")
                               << "Month: " + QLocale().standaloneMonthName(QDate::currentDate().month());
        QTest::newRow("year") << named("YearChooser") << "Year: " + QString::number(QDate::currentDate().year());
        QTest::newRow("day count field") << named("DayCountPicker") << "Day count";
        QTest::newRow("up arrow") << ControlOf([](WindowDriver &d) -> QObject * { return d.arrows()->upButton(); })
                                  << "Increase day count";
        QTest::newRow("down arrow") << ControlOf([](WindowDriver &d) -> QObject * { return d.arrows()->downButton(); })
                                    << "Decrease day count";
        QTest::newRow("start date label") << named("StartDateLabel") << QDate::currentDate().toString(Qt::ISODate);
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

    void theCalendarsDaysAreNamedAsDates_data()
    {
        QTest::addColumn<QDate>("selected");
        QTest::newRow("a month starting midweek") << QDate(2026, 12, 16);
        QTest::newRow("a leap February") << QDate(2028, 2, 29);
        QTest::newRow("a February of four whole weeks") << QDate(2021, 2, 1);
        QTest::newRow("a month running into a sixth week") << QDate(2026, 8, 31);
        QTest::newRow("the turn of a year") << QDate(2027, 1, 1);
    }

    void theCalendarsDaysAreNamedAsDates()
    {
        // Every day shown, those of the months either side too, is heard as its date, and each
        // heading as its weekday's name.
        QFETCH(QDate, selected);
        WindowDriver driver;
        driver.startDate()->calendar()->setSelectedDate(selected);
        QTableView *grid = dayGrid(driver);
        const QLocale english(QLocale::English, QLocale::UnitedKingdom);
        QDate previous;
        int selectedDays = 0;
        for (int row = 1; row < grid->model()->rowCount(); ++row) {
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                QAccessibleInterface *day = dayCell(grid, row, column);
                QVERIFY(day);
                const QDate date = spokenAsDate(day->text(QAccessible::Name));
                QVERIFY2(date.isValid(), qPrintable(day->text(QAccessible::Name)));
                QCOMPARE(date.day(), grid->model()->index(row, column).data().toInt());
                if (previous.isValid())
                    QCOMPARE(date, previous.addDays(1));
                previous = date;
                QCOMPARE(day->role(), QAccessible::Cell);
                QCOMPARE(day->state().selected, date == selected);
                selectedDays += day->state().selected ? 1 : 0;
                if (row == 1) {
                    QAccessibleInterface *heading = dayCell(grid, 0, column);
                    QCOMPARE(heading->role(), QAccessible::ColumnHeader);
                    QCOMPARE(heading->text(QAccessible::Name), english.dayName(date.dayOfWeek()));
                }
            }
        }
        QCOMPARE(selectedDays, 1);
        const QModelIndex current = grid->currentIndex();
        QCOMPARE(dayCell(grid, current.row(), current.column())->text(QAccessible::Name),
                 StartDatePicker::spokenDate(selected));
        QVERIFY(QAccessible::queryAccessibleInterface(grid)
                    ->text(QAccessible::Description)
                    .endsWith("Selected: " + StartDatePicker::spokenDate(selected)));
    }

    void movingInTheCalendarFocusesTheDayMovedTo_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("heard");
        QTest::newRow("the next day") << QDate(2026, 12, 16) << int(Qt::Key_Right) << "Thursday 17 December 2026";
        QTest::newRow("a week on") << QDate(2026, 12, 16) << int(Qt::Key_Down) << "Wednesday 23 December 2026";
        QTest::newRow("into the next month") << QDate(2026, 12, 30) << int(Qt::Key_Down) << "Wednesday 6 January 2027";
        QTest::newRow("into the month before") << QDate(2026, 12, 1) << int(Qt::Key_Up) << "Tuesday 24 November 2026";
        QTest::newRow("a month on") << QDate(2026, 12, 16) << int(Qt::Key_PageDown) << "Saturday 16 January 2027";
    }

    void movingInTheCalendarFocusesTheDayMovedTo()
    {
        QFETCH(QDate, from);
        QFETCH(int, key);
        QFETCH(QString, heard);
        WindowDriver driver;
        driver.startDate()->calendar()->setSelectedDate(from);
        QTableView *grid = dayGrid(driver);
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key(key));
        QCOMPARE(driver.startDate()->selectedDate(), spokenAsDate(heard));
        QAccessibleInterface *day = QAccessible::queryAccessibleInterface(grid)->focusChild();
        QVERIFY(day);
        QCOMPARE(day->text(QAccessible::Name), heard);
        QVERIFY(day->state().focused);
    }

    void theDayCountIsHeardWhole_data()
    {
        QTest::addColumn<WindowAction>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("as the window opens") << WindowAction([](WindowDriver &) {}) << "30" << QVariant(30LL);
        QTest::newRow("stepped up") << WindowAction([](WindowDriver &d) { d.pressUp(); }) << "31" << QVariant(31LL);
        QTest::newRow("stepped down by key") << WindowAction([](WindowDriver &d) {
            d.dayCount()->setFocus();
            QTest::keyClick(d.dayCount(), Qt::Key_Down);
        }) << "29" << QVariant(29LL);
        QTest::newRow("typed") << WindowAction([](WindowDriver &d) { d.typeIntoDayCount("\b\b365"); }) << "365"
                               << QVariant(365LL);
        QTest::newRow("emptied") << WindowAction([](WindowDriver &d) { d.typeIntoDayCount("\b\b"); }) << ""
                                 << QVariant();
    }

    void theDayCountIsHeardWhole()
    {
        // A spin box whose value is the count; its text comes as one run, so no digit is lost.
        // (That Up and Down are spoken is checked with a real screen reader by tests/accessibility.)
        QFETCH(WindowAction, action);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        WindowDriver driver;
        action(driver);
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(driver.dayCount());
        QCOMPARE(field->role(), QAccessible::SpinBox);
        QAccessibleTextInterface *shown = field->textInterface();
        QVERIFY(shown);
        QCOMPARE(shown->text(0, shown->characterCount()), text);
        int start = -1;
        int end = -1;
        shown->attributes(qMax(0, shown->characterCount() - 1), &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, int(text.size()));
        QCOMPARE(field->valueInterface()->currentValue(), value);
    }

    // A screen reader's value setter writes as the arrows do, within the same bounds, and like
    // typing starts no calculation.
    void aScreenReaderSetsTheDayCountAsTheArrowsWrite_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("thenTyped"); // a digit typed at the end of what it wrote
        QTest::newRow("a count") << QVariant(45) << "45"
                                 << "457";
        QTest::newRow("past three digits, kept whole") << QVariant(1000) << "1000"
                                                       << "1000";
        QTest::newRow("below zero") << QVariant(-1) << "-1"
                                    << "-1";
        QTest::newRow("the arithmetic's top")
            << QVariant(qlonglong(DayCount::highest)) << QString::number(DayCount::highest)
            << QString::number(DayCount::highest);
        QTest::newRow("not a number") << QVariant(QStringLiteral("many")) << "30"
                                      << "307";
    }

    void aScreenReaderSetsTheDayCountAsTheArrowsWrite()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QFETCH(QString, thenTyped);
        WindowDriver driver;
        QAccessibleValueInterface *field = QAccessible::queryAccessibleInterface(driver.dayCount())->valueInterface();
        QCOMPARE(field->minimumValue(), QVariant(qlonglong(DayCount::lowest)));
        QCOMPARE(field->maximumValue(), QVariant(qlonglong(DayCount::highest)));
        field->setCurrentValue(value);
        QCOMPARE(driver.dayCount()->text(), text);
        // The field's own guard holds for what it wrote: a digit more is refused past three.
        driver.dayCount()->setFocus();
        QTest::keyClick(driver.dayCount(), Qt::Key_End);
        QTest::keyClick(driver.dayCount(), Qt::Key_7);
        QCOMPARE(driver.dayCount()->text(), thenTyped);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), 0);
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
        QVERIFY(TestNetwork::connectedAhead(*driver.connection()));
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

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
