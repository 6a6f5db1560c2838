#include "ProcedurePicker.h"
#include "StartDatePicker.h"
#include "WindowDriver.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QImage>
#include <QTableView>

namespace {

QTableView *grid(WindowDriver &driver)
{
    return driver.startDate()->findChild<QCalendarWidget *>()->findChild<QTableView *>();
}

// What a screen reader is told the label says.
QString spoken(QLabel *label)
{
    return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
}

// Pixels of the label drawn in a strong red, as <font color=#ff0000> would draw them.
int redPixels(QLabel *label)
{
    const QImage image = label->grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
        }
    }
    return red;
}

QString isolated(const QString &text)
{
    return QStringLiteral("\u201C\u2068") + text + QStringLiteral("\u2069\u201D");
}

} // namespace

// What comes from outside, the service's reply and the clipboard, is shown and spoken as the
// characters it is: never drawn as markup, never turning the direction of the window's sentences.
class TestOutsideText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::setActive(true); }

    void theServiceTextsAreCharacters_data()
    {
        QTest::addColumn<QByteArray>("endDate");
        QTest::addColumn<QByteArray>("procedure");
        QTest::newRow("colour and size") << QByteArray("<font color=#ff0000 size=1>2031-01-01</font>")
                                         << QByteArray("<b>Made affirmative</b>");
        QTest::newRow("an image of the machine's")
            << QByteArray("2031-01-01") << QByteArray("<img src=\"/usr/share/pixmaps/debian-logo.png\">");
        QTest::newRow("entities") << QByteArray("2031&#8211;01&#8211;01") << QByteArray("A &amp; B &lt;c&gt;");
        QTest::newRow("right to left") << QByteArray("\xD7\x94\xD7\x90 2031-01-01")
                                       << QByteArray("\xD7\x97\xD7\x95\xD7\xA7");
    }

    void theServiceTextsAreCharacters()
    {
        QFETCH(QByteArray, endDate);
        QFETCH(QByteArray, procedure);
        WindowDriver driver;
        // As JSON carries them, the quotes escaped.
        driver.server().script(
            ScriptedResponse::raw(200,
                                  "{\"anticipated_scrutiny_end_date\":\"" + QByteArray(endDate).replace('"', "\\\"")
                                      + "\",\"procedure\":\"" + QByteArray(procedure).replace('"', "\\\"") + "\"}"));
        driver.clickRow(2);
        QVERIFY(driver.waitForAnswer());
        for (const auto &[name, text] :
             {std::pair{"AnticipatedScrutinyEndDateLabel", endDate}, std::pair{"ProcedureLabel", procedure}}) {
            QLabel *label = driver.label(name);
            QCOMPARE(label->text(), QString::fromUtf8(text));
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(spoken(label), QString::fromUtf8(text));
            QCOMPARE(redPixels(label), 0);
        }
    }

    // A paste that is no date is quoted as the characters pasted, isolated so that the sentence
    // around it keeps its direction; control characters are not passed on.
    void aRefusedPasteIsQuotedAsItIs_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("bold") << "<b>5 March</b> 2024"
                              << "<b>5 March</b> 2024";
        QTest::newRow("an image") << "<img src=\"/usr/share/pixmaps/debian-logo.png\">"
                                  << "<img src=\"/usr/share/pixmaps/debian-logo.png\">";
        QTest::newRow("Hebrew") << QStringLiteral("5 \u05D1\u05DE\u05E8\u05E5 2024")
                                << QStringLiteral("5 \u05D1\u05DE\u05E8\u05E5 2024");
        QTest::newRow("a direction override") << QStringLiteral("\u202E4202 hcraM 5") << "4202 hcraM 5";
        QTest::newRow("control characters")
            << QStringLiteral("hello\u0007\u001B[31m there\u0085\u009B") << "hello[31m there";
    }

    void aRefusedPasteIsQuotedAsItIs()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, quoted);
        WindowDriver driver;
        grid(driver)->setFocus();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(grid(driver), Qt::Key_V, Qt::ControlModifier);
        QLabel *note = driver.label("EndDateNote");
        QTRY_VERIFY(note->isVisible());
        const QString expected =
            isolated(quoted) + QStringLiteral(" is not a date. Type it as 2024-03-05 or 5 March 2024.");
        QCOMPARE(note->text(), expected);
        QCOMPARE(note->textFormat(), Qt::PlainText);
        QCOMPARE(spoken(note), expected);
        // A reader that guesses a paragraph's direction from its first strong letter finds the
        // note's own English, not the quoted text's.
        QVERIFY(!note->text().isRightToLeft());
        QCOMPARE(driver.exchanges().sends(), 0);
    }

    // A 4xx reply without an end date is the service refusing the inputs: its reason is quoted
    // and other inputs, not Return, are asked for. Any other reply without one can be asked again.
    void aRefusalIsNotOfferedAsARetry_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("returnAsksAgain");
        const QString change = QStringLiteral("Change the procedure, the start date or the day count.");
        const QString refused = QStringLiteral("The calculator service refused these inputs");
        QTest::newRow("400 with an error")
            << 400 << QByteArray(R"({"error":"Day count out of range"})")
            << refused + ": " + isolated("Day count out of range") + ". " + change << false;
        QTest::newRow("422 with a message in markup")
            << 422 << QByteArray(R"({"message":"<b>no</b> such procedure"})")
            << refused + ": " + isolated("<b>no</b> such procedure") + ". " + change << false;
        QTest::newRow("400 with an error object") << 400 << QByteArray(R"({"error":{"code":7,"message":"bad date"}})")
                                                  << refused + ": " + isolated("bad date") + ". " + change << false;
        QTest::newRow("400, right to left")
            << 400 << QByteArray("{\"error\":\"\xD7\x9C\xD7\x90\"}")
            << refused + ": " + isolated(QStringLiteral("\u05DC\u05D0")) + ". " + change << false;
        QTest::newRow("404, no reason") << 404 << QByteArray("<html>Not found</html>") << refused + ". " + change
                                        << false;
        QTest::newRow("a long reason") << 400 << "{\"error\":\"" + QByteArray(300, 'x') + "\"}"
                                       << refused + ": " + isolated(QString(40, u'x') + u'\u2026') + ". " + change
                                       << false;
        QTest::newRow("500") << 500 << QByteArray(R"({"error":"overloaded"})")
                             << "The calculator service sent no end date for these inputs. Press Return to try again."
                             << true;
        QTest::newRow("200 without an end date")
            << 200 << QByteArray(R"({"procedure":"P"})")
            << "The calculator service sent no end date for these inputs. Press Return to try again." << true;
    }

    void aRefusalIsNotOfferedAsARetry()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, note);
        QFETCH(bool, returnAsksAgain);
        WindowDriver driver;
        driver.server().script(ScriptedResponse::raw(status, body));
        driver.clickRow(2);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QLabel *noteLabel = driver.label("EndDateNote");
        QTRY_COMPARE(noteLabel->text(), note);
        QCOMPARE(noteLabel->textFormat(), Qt::PlainText);
        QCOMPARE(driver.endDate(), "Er ...");
        const int sends = driver.exchanges().sends();

        driver.server().script(ScriptedResponse::answer("2031-01-01", "P"));
        QTest::keyClick(driver.procedures(), Qt::Key_Return);
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), sends + int(returnAsksAgain));
        if (!returnAsksAgain) {
            // Another input is one request, as ever.
            driver.clickRow(3);
            QVERIFY(driver.waitForAnswer());
            QCOMPARE(driver.exchanges().sends(), sends + 1);
        }
        QCOMPARE(driver.endDate(), "2031-01-01");
    }
};

QTEST_MAIN(TestOutsideText)
#include "tst_outsidetext.moc"
