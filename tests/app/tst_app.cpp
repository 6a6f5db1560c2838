#include "App.h"
#include "MainMenuBar.h"
#include "MyWindow.h"
#include "StartUp.h"

#include <QAction>
#include <QTest>
#include <QTimer>

// Runs the real start-up, then these tests against the application it made.
class TestApp : public QObject
{
    Q_OBJECT

private slots:
    void versionIsRecorded()
    {
        QCOMPARE(QCoreApplication::applicationVersion(), DATEWELL_VERSION);
        QVERIFY(qobject_cast<App *>(qApp));
    }

    void startUpOpensOneWindow()
    {
        QTRY_VERIFY(windows().size() == 1);
        MyWindow *window = windows().first();
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), "Datewell");
        QCOMPARE(window->menuWidget(), MainMenuBar::instance());
    }

    void theAccessorReturnsTheOpenWindow()
    {
        MyWindow *first = MyWindow::instance();
        QCOMPARE(MyWindow::instance(), first);
        QCOMPARE(windows().size(), 1);
    }

    void quitEndsTheApplication_data()
    {
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("menu item") << false;
        QTest::newRow("Ctrl+Q") << true;
    }

    void quitEndsTheApplication()
    {
        QFETCH(bool, byShortcut);
        MyWindow *window = MyWindow::instance();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTimer::singleShot(0, window, [window, byShortcut] {
            if (byShortcut)
                QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
            else
                MainMenuBar::instance()->findChild<QAction *>(QStringLiteral("FileQuit"))->trigger();
        });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // the quit did not happen
        QCOMPARE(QCoreApplication::exec(), 0);
    }

private:
    static QList<MyWindow *> windows()
    {
        QList<MyWindow *> found;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<MyWindow *>(widget))
                found << window;
        }
        return found;
    }
};

int main(int argc, char *argv[])
{
    StartUp::prepareToolkit();
    App app(argc, argv);
    StartUp::launch(app);
    TestApp tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_app.moc"
