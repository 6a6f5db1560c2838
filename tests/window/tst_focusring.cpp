#include "DesktopGuard.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace {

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

} // namespace

// The ring the list, the field and the calendar draw while they have the keyboard focus.
class TestFocusRing : public QObject
{
    Q_OBJECT

private slots:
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
        const DesktopGuard restore;
        QApplication::setStyle(style);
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
};

QTEST_MAIN(TestFocusRing)
#include "tst_focusring.moc"
