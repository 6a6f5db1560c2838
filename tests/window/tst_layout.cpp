#include "DayCountAdjuster.h"
#include "DayCountPicker.h"
#include "DesktopGuard.h"
#include "FittingButton.h"
#include "FittingLabel.h"
#include "ProcedureCatalogue.h"
#include "ProcedurePicker.h"
#include "StartDatePicker.h"
#include "TestNetwork.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFontInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryFile>
#include <QToolButton>
#include <QWindow>

#include <cmath>

namespace {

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

// How far from the exact scaled size a length may be: the pixel the layout rounds it to, and at a
// fractional scale another, since the window's size is kept in whole device pixels and the
// factor is read back from it.
double slack()
{
    const qreal ratio = qApp->devicePixelRatio();
    return ratio == std::floor(ratio) ? 1 : 2;
}

// The designed rectangle drawn at a factor, to the pixel the layout rounds it to.
bool nearlyScaled(const QRect &actual, const QRect &design, double factor)
{
    const QRectF expected(design.x() * factor, design.y() * factor, design.width() * factor, design.height() * factor);
    const double most = slack();
    return qAbs(actual.x() - expected.x()) <= most && qAbs(actual.y() - expected.y()) <= most
        && qAbs(actual.right() + 1 - expected.right()) <= most && qAbs(actual.bottom() + 1 - expected.bottom()) <= most;
}

// Sets the desktop's font to this many points (0 leaves it); a DesktopGuard puts it back.
void setDesktopFontTo(int points)
{
    if (points > 0) {
        QFont larger = QApplication::font();
        larger.setPointSize(points);
        QApplication::setFont(larger);
    }
}

// Where the label's text does not fit its box, what it needs; nothing where it fits: whole lines
// across, and every glyph's ink within the height.
QString misfitOf(const QLabel *label)
{
    const QRect lines = label->fontMetrics().boundingRect(
        label->contentsRect(), int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
    const QRect ink = label->fontMetrics().tightBoundingRect(label->text());
    const int lineCount = lines.height() / label->fontMetrics().lineSpacing();
    if (lines.width() <= label->contentsRect().width()
        && (lineCount > 1 ? lines.height() : ink.height()) <= label->contentsRect().height())
        return {};
    return QStringLiteral("%1: %2 needs %3 x %4")
        .arg(label->objectName(), label->text())
        .arg(lines.width())
        .arg(lines.height());
}

} // namespace

// The window as it opens: its controls, where they sit on screens of every size and scale, texts
// that fit, the keyboard order.
class TestLayout : public QObject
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
        QCOMPARE(driver.label("StartDateLabel")->text(), driver.today().toString(Qt::ISODate));
        QCOMPARE(driver.startDate()->selectedDate(), driver.today());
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
        const DesktopGuard restore;
        setDesktopFontTo(fontPoints);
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
        QVERIFY2(qAbs(content.height() - 700 * factor) <= slack(), qPrintable(QString::number(content.height())));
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

    // The window follows its screen while it is open: moved to a smaller screen it is drawn
    // smaller, moved back it is as designed again, and a desktop font changed meanwhile is drawn
    // at once; none of it sends a request.
    void theWindowFollowsItsScreenAndFont_data()
    {
        QTest::addColumn<WindowAction>("change");
        QTest::addColumn<QString>("screen"); // where the window then is
        QTest::addColumn<int>("fontPoints"); // the desktop font then; 0: as it was
        const auto toScreen = [](const char *name) {
            return WindowAction([name](WindowDriver &d) {
                for (QScreen *screen : QGuiApplication::screens()) {
                    if (screen->name() == QLatin1String(name))
                        d.window().windowHandle()->setScreen(screen);
                }
            });
        };
        const auto fontAt = [](int points) {
            return WindowAction([points](WindowDriver &) {
                QFont font = QApplication::font();
                font.setPointSize(points);
                QApplication::setFont(font);
            });
        };
        QTest::newRow("to a smaller screen") << toScreen("small") << "small" << 0;
        QTest::newRow("to a smaller screen and back") << WindowAction([toScreen](WindowDriver &d) {
            toScreen("small")(d);
            toScreen("large")(d);
        }) << "large" << 0;
        QTest::newRow("a larger desktop font") << fontAt(14) << "large" << 14;
        QTest::newRow("a larger desktop font on the smaller screen") << WindowAction([=](WindowDriver &d) {
            toScreen("small")(d);
            fontAt(18)(d);
        }) << "small" << 18;
    }

    void theWindowFollowsItsScreenAndFont()
    {
        QFETCH(WindowAction, change);
        QFETCH(QString, screen);
        QFETCH(int, fontPoints);
        if (QGuiApplication::screens().size() < 2)
            QSKIP("needs the offscreen platform's two screens");
        const DesktopGuard restore; // the change may set the desktop's font
        WindowDriver driver;
        MyWindow &window = driver.window();
        QCOMPARE(window.windowHandle()->screen(), QGuiApplication::primaryScreen());
        // Once the first frame is drawn: the window has fitted itself to the screen it opened on.
        QVERIFY(TestNetwork::connectedAhead(*driver.connection(), driver.server()));
        const int sends = driver.exchanges().sends();

        change(driver);
        QTRY_COMPARE(window.windowHandle()->screen()->name(), screen);
        const QRect available = window.screen()->availableGeometry();
        const double growth = qMax(1.0, QFontInfo(QApplication::font()).pixelSize() / 12.0);
        const int menuBar = window.menuWidget()->sizeHint().height(); // in the new font already
        const int frame = window.frameGeometry().height() - window.height();
        // As designed at the font's size where that has room, else as large as the room allows.
        const double expected =
            qMin(growth, qMin(available.width() / 750.0, double(available.height() - frame - menuBar) / 700));
        QTRY_VERIFY2(
            qAbs(window.centralWidget()->width() - 750 * expected) <= 2,
            qPrintable(
                QStringLiteral("%1 wide, %2 expected").arg(window.centralWidget()->width()).arg(750 * expected)));
        QVERIFY(available.contains(window.frameGeometry()));
        for (const auto &[name, design] : designedGeometry)
            QVERIFY2(nearlyScaled(window.findChild<QWidget *>(QLatin1String(name))->geometry(), design,
                                  window.centralWidget()->width() / 750.0),
                     name);
        // The texts in the desktop's font at its new size, drawn in proportion to the layout.
        const int desktopPixels = QFontInfo(QApplication::font()).pixelSize();
        QVERIFY(qAbs(QFontInfo(driver.label("DayCountCaption")->font()).pixelSize() - desktopPixels * expected / growth)
                <= 1);
        QVERIFY(qAbs(QFontInfo(driver.label("StartDateLabel")->font()).pixelSize() - 32 * expected) <= 1);
        if (fontPoints > 0)
            QCOMPARE(QApplication::font().pointSize(), fontPoints);
        QCOMPARE(driver.exchanges().sends(), sends);
    }

    // A panel that appears while the window is open takes room from the work area: the window
    // fits the smaller area at once, without a request. Needs a window manager that keeps the
    // work area and a panel program to reserve part of it (tests/desktop/under-window-manager).
    void theWindowFollowsAPanelThatAppears()
    {
        const QString panel = QStandardPaths::findExecutable(QStringLiteral("tint2"));
        if (QGuiApplication::platformName() != QLatin1String("xcb") || panel.isEmpty())
            QSKIP("needs an X desktop under a window manager, and tint2");
        WindowDriver driver;
        MyWindow &window = driver.window();
        QVERIFY(TestNetwork::connectedAhead(*driver.connection(), driver.server()));
        const int sends = driver.exchanges().sends();
        const int before = window.centralWidget()->width();
        const int workAreaHeight = window.screen()->availableGeometry().height();

        QTemporaryFile settings;
        QVERIFY(settings.open());
        settings.write("panel_items = T\npanel_size = 100% 200\npanel_position = top center horizontal\n"
                       "strut_policy = follow_size\nautohide = 0\n");
        settings.flush();
        QProcess tint2;
        tint2.start(panel, {QStringLiteral("-c"), settings.fileName()});
        QVERIFY(tint2.waitForStarted());
        const auto stop = qScopeGuard([&tint2] {
            tint2.kill();
            tint2.waitForFinished();
        });

        QTRY_VERIFY_WITH_TIMEOUT(window.screen()->availableGeometry().height() <= workAreaHeight - 200, 10000);
        const QRect available = window.screen()->availableGeometry();
        QTRY_VERIFY2(available.contains(window.frameGeometry()),
                     qPrintable(QStringLiteral("frame top %1 bottom %2, work area %3 to %4")
                                    .arg(window.frameGeometry().top())
                                    .arg(window.frameGeometry().bottom())
                                    .arg(available.top())
                                    .arg(available.bottom())));
        QVERIFY2(window.centralWidget()->width() < before,
                 qPrintable(QString::number(window.centralWidget()->width())));
        const double factor = window.centralWidget()->width() / 750.0;
        for (const auto &[name, design] : designedGeometry)
            QVERIFY2(nearlyScaled(window.findChild<QWidget *>(QLatin1String(name))->geometry(), design, factor), name);
        QCOMPARE(driver.exchanges().sends(), sends);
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
        const DesktopGuard restore;
        setDesktopFontTo(points);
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
        QVERIFY(qAbs(pixels(driver.startDate()->findChild<QCalendarWidget *>()) - 10 * growth) <= 1);
        QVERIFY(qAbs(pixels(driver.label("StartDateLabel")) - 32 * growth) <= 1);
        QCOMPARE(pixels(driver.label("DayCountCaption")), QFontInfo(larger).pixelSize());
        ProcedurePicker *list = driver.procedures();
        QVERIFY(qAbs(list->visualItemRect(list->item(0)).height() - 26 * growth) <= 1);
    }

    // The desktop's font as a larger setting or a denser screen makes it: Qt's 9 pt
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
        const DesktopGuard restore;
        QApplication::setFont(desktopFont);
        WindowDriver driver;
        driver.clickRow(7); // the longest procedure name
        QVERIFY(driver.waitForAnswer());
        for (QLabel *label : driver.window().findChildren<QLabel *>()) {
            if (label->parentWidget() != driver.window().centralWidget())
                continue;
            const QString misfit = misfitOf(label);
            QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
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

    // A label fits its text again whenever its box changes, not only as the layout is drawn
    // anew: narrowed, the text shrinks to fit it; as wide as before, it is drawn as before.
    void aLabelFitsItsTextAgainWhenResized_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<double>("width"); // a share of the label's width as laid out
        QTest::newRow("end date, half as wide") << QByteArray("AnticipatedScrutinyEndDateLabel") << 0.5;
        QTest::newRow("start date, two thirds as wide") << QByteArray("StartDateLabel") << 0.66;
        QTest::newRow("wrapped procedure, four fifths as wide") << QByteArray("ProcedureLabel") << 0.8;
        QTest::newRow("caption, three quarters as wide") << QByteArray("AnticipatedScrutinyEndDateCaption") << 0.75;
    }

    void aLabelFitsItsTextAgainWhenResized()
    {
        QFETCH(QByteArray, name);
        QFETCH(double, width);
        WindowDriver driver;
        RETURN_IF_FAILED(driver.showAnswer(7, "2031-12-31", ProcedureCatalogue::entries().at(7).toUtf8()));
        QLabel *label = driver.label(name.constData());
        const QSize laidOut = label->size();
        const int fullPixels = QFontInfo(label->font()).pixelSize();
        label->resize(int(laidOut.width() * width), laidOut.height());
        const QString misfit = misfitOf(label);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
        QVERIFY(QFontInfo(label->font()).pixelSize() < fullPixels);
        label->resize(laidOut);
        QCOMPARE(QFontInfo(label->font()).pixelSize(), fullPixels);
    }

    // A label told its text, its full size and its box while hidden, as the window's are before
    // its first frame, shows the text fitted to the box as it appears.
    void aLabelChangedWhileHiddenIsFittedAsItIsShown_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("fullPixels");
        QTest::addColumn<bool>("smaller"); // than its full size
        QTest::newRow("fits at its full size") << QSize(400, 50) << 32 << false;
        QTest::newRow("drawn smaller") << QSize(120, 50) << 32 << true;
        QTest::newRow("a small full size") << QSize(400, 50) << 10 << false;
    }

    void aLabelChangedWhileHiddenIsFittedAsItIsShown()
    {
        QFETCH(QSize, box);
        QFETCH(int, fullPixels);
        QFETCH(bool, smaller);
        QWidget window;
        window.resize(500, 100);
        FittingLabel label(&window, FittedText::OneLine);
        label.setFittingText(QStringLiteral("2031-12-31"));
        QFont full = label.font();
        full.setPixelSize(fullPixels);
        label.setFullSize(full, 9);
        label.resize(box);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString misfit = misfitOf(&label);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
        const int drawn = QFontInfo(label.font()).pixelSize();
        if (!smaller) {
            QCOMPARE(drawn, fullPixels);
            return;
        }
        // Smaller, but no smaller than it must be: a pixel larger would not fit.
        QVERIFY2(drawn < fullPixels, qPrintable(QString::number(drawn)));
        QFont larger = full;
        larger.setPixelSize(drawn + 1);
        label.setFont(larger);
        QVERIFY(!misfitOf(&label).isEmpty());
    }

    // Where the header is short of room, the month and the year shrink alike: a long month's name
    // is not drawn at half the size of the year beside it.
    void theMonthAndTheYearShrinkAlike_data()
    {
        QTest::addColumn<double>("width"); // of the picker, a share of its designed width
        QTest::newRow("as designed") << 1.0;
        QTest::newRow("a tenth narrower") << 0.9;
        QTest::newRow("a quarter narrower") << 0.75;
    }

    void theMonthAndTheYearShrinkAlike()
    {
        QFETCH(double, width);
        WindowDriver driver;
        StartDatePicker *picker = driver.startDate();
        picker->resize(int(picker->width() * width), picker->height());
        auto *month = driver.control<FittingButton>("MonthChooser");
        auto *year = driver.control<FittingButton>("YearChooser");
        for (int m = 1; m <= 12; ++m) {
            picker->findChild<QCalendarWidget *>()->setCurrentPage(2026, m);
            const int monthPixels = QFontInfo(month->font()).pixelSize();
            const int yearPixels = QFontInfo(year->font()).pixelSize();
            QVERIFY2(qAbs(monthPixels - yearPixels) <= 1,
                     qPrintable(QStringLiteral("%1 at %2 px, the year at %3 px")
                                    .arg(month->text())
                                    .arg(monthPixels)
                                    .arg(yearPixels)));
        }
    }

    void theCalendarShowsAWholeMonthInItsBox()
    {
        WindowDriver driver;
        auto *days = driver.startDate()->findChild<QCalendarWidget *>()->findChild<QTableView *>();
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
        QCOMPARE(month->text(), QLocale().standaloneMonthName(driver.today().month()));
        QCOMPARE(year->text(), QString::number(driver.today().year()));
        // Whole at the size the fitter chose, whatever the widths of the font's digits.
        for (const int shown : {1000, 1111, 2000, 4444, 7777, 8888, 9999}) {
            year->setFittingText(QString::number(shown));
            QVERIFY2(year->fontMetrics().horizontalAdvance(year->text()) <= year->textBox().width(),
                     qPrintable(year->text()));
        }
        for (int m = 1; m <= 12; ++m) {
            month->setFittingText(QLocale().standaloneMonthName(m));
            QVERIFY2(month->fontMetrics().horizontalAdvance(month->text()) <= month->textBox().width(),
                     qPrintable(month->text()));
        }
    }

    void tabOrder()
    {
        WindowDriver driver;
        QCalendarWidget *calendar = driver.startDate()->findChild<QCalendarWidget *>();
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
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
