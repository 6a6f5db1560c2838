#include "Contrast.h"
#include "DarkPalette.h"
#include "DayCountPicker.h"
#include "DesktopGuard.h"
#include "StartDatePicker.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QToolButton>

namespace {

const char *const resultLabels[] = {"AnticipatedScrutinyEndDateLabel",
                                    "AnticipatedScrutinyEndDateCaption",
                                    "StartDateLabel",
                                    "StartDateCaption",
                                    "DayCountCaption",
                                    "ProcedureLabel"};

} // namespace

// The window's texts on light and dark desktops: the designed colours where they read, and at
// least 4.5:1 against their background everywhere (3:1 for what is dimmed on purpose).
class TestColours : public QObject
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
        const DesktopGuard restore;
        if (darkFromTheStart)
            QApplication::setPalette(darkPalette());
        WindowDriver driver;
        if (!darkFromTheStart)
            QApplication::setPalette(darkPalette());
        driver.clickRow(2);
        QVERIFY(driver.waitForAnswer());
        const QColor background = driver.window().palette().color(QPalette::Window);
        QCOMPARE(background, QColor(0x2b, 0x2b, 0x2b));
        for (const char *name : resultLabels) {
            const double ratio = Contrast::ratio(driver.label(name)->palette().color(QPalette::WindowText), background);
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name)).arg(ratio)));
        }
        const QPalette field = driver.dayCount()->palette();
        QVERIFY(Contrast::ratio(field.color(QPalette::Text), field.color(QPalette::Base)) >= 4.5);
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
        const DesktopGuard restore;
        QApplication::setPalette(desktop);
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
        const DesktopGuard restore;
        if (!whileOpen)
            QApplication::setPalette(desktop);
        WindowDriver driver;
        if (whileOpen)
            QApplication::setPalette(desktop);
        auto *days = driver.startDate()->findChild<QCalendarWidget *>()->findChild<QTableView *>();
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
};

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
