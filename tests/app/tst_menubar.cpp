#include "DayCountPicker.h"
#include "FocusRing.h"
#include "MainMenuBar.h"
#include "ProcedurePicker.h"
#include "StartDatePicker.h"
#include "WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

namespace {

QAction *action(const char *name)
{
    auto *found = MainMenuBar::instance()->findChild<QAction *>(QLatin1String(name));
    if (!found)
        qFatal("no menu item %s", name);
    return found;
}

QMenu *editMenu()
{
    return MainMenuBar::instance()->findChild<QMenu *>(QStringLiteral("EditMenu"));
}

// The Edit items that are enabled, in menu order.
QStringList enabledEditItems()
{
    QStringList enabled;
    for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
        if (action(name)->isEnabled())
            enabled << QLatin1String(name);
    }
    return enabled;
}

const WindowAction openEditMenuByMouse = [](WindowDriver &) {
    MainMenuBar *bar = MainMenuBar::instance();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(editMenu()->menuAction()).center());
};
const WindowAction openEditMenuByAltE = [](WindowDriver &d) {
    QTest::keyClick(&d.window(), Qt::Key_E, Qt::AltModifier);
};

} // namespace

class TestMenuBar : public QObject
{
    Q_OBJECT

private slots:
    void threeMenusInOrder()
    {
        const QList<QAction *> menus = MainMenuBar::instance()->actions();
        QCOMPARE(menus.size(), 3);
        QCOMPARE(menus.at(0)->menu()->objectName(), "FileMenu");
        QCOMPARE(menus.at(0)->text(), "&File");
        QCOMPARE(menus.at(1)->menu()->objectName(), "EditMenu");
        QCOMPARE(menus.at(1)->text(), "&Edit");
        QCOMPARE(menus.at(2)->menu()->objectName(), "HelpMenu");
        QCOMPARE(menus.at(2)->text(), "&Help");
        QVERIFY(menus.at(2)->menu()->actions().isEmpty());
        for (QAction *menu : menus)
            QVERIFY(menu->isVisible() && menu->isEnabled());
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("Quit") << "FileMenu" << 0 << "FileQuit"
                              << "&Quit"
                              << "Ctrl+Q";
        QTest::newRow("Undo") << "EditMenu" << 0 << "EditUndo"
                              << "&Undo"
                              << "Ctrl+Z";
        QTest::newRow("separator 1") << "EditMenu" << 1 << "EditSeparator1"
                                     << "-"
                                     << "";
        QTest::newRow("Cut") << "EditMenu" << 2 << "EditCut"
                             << "Cu&t"
                             << "Ctrl+X";
        QTest::newRow("Copy") << "EditMenu" << 3 << "EditCopy"
                              << "&Copy"
                              << "Ctrl+C";
        QTest::newRow("Paste") << "EditMenu" << 4 << "EditPaste"
                               << "&Paste"
                               << "Ctrl+V";
        QTest::newRow("Delete") << "EditMenu" << 5 << "EditClear"
                                << "&Delete"
                                << "";
        QTest::newRow("separator 2") << "EditMenu" << 6 << "EditSeparator2"
                                     << "-"
                                     << "";
        QTest::newRow("Select All") << "EditMenu" << 7 << "EditSelectAll"
                                    << "Select &All"
                                    << "Ctrl+A";
    }

    void menuItems()
    {
        QFETCH(QString, menu);
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        const QList<QAction *> items = MainMenuBar::instance()->findChild<QMenu *>(menu)->actions();
        QCOMPARE(items.size(), menu == "FileMenu" ? 1 : 8);
        QAction *item = items.at(position);
        QCOMPARE(item->objectName(), name);
        QCOMPARE(item->isSeparator() ? QStringLiteral("-") : item->text(), caption);
        QCOMPARE(item->shortcut(), QKeySequence(shortcut));
        QVERIFY(item->isVisible());
    }

    void editItemsFollowTheFocusedField()
    {
        WindowDriver driver;
        DayCountPicker *field = driver.dayCount();
        QGuiApplication::clipboard()->clear();

        driver.procedures()->setFocus();
        QCOMPARE(enabledEditItems(), QStringList());

        field->setFocus();
        field->deselect();
        QCOMPARE(enabledEditItems(), QStringList({"EditSelectAll"}));

        action("EditSelectAll")->trigger();
        QCOMPARE(field->selectedText(), "30");
        QCOMPARE(enabledEditItems(), QStringList({"EditCut", "EditCopy", "EditClear", "EditSelectAll"}));

        action("EditCopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), "30");
        QCOMPARE(enabledEditItems(), QStringList({"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}));

        action("EditCut")->trigger();
        QCOMPARE(field->text(), "");
        QCOMPARE(enabledEditItems(), QStringList({"EditUndo", "EditPaste"}));

        action("EditPaste")->trigger();
        action("EditPaste")->trigger();
        QCOMPARE(field->text(), "30"); // a second paste would make four digits

        action("EditUndo")->trigger();
        QCOMPARE(field->text(), "");

        field->setText(QStringLiteral("123"));
        field->setSelection(1, 1);
        action("EditClear")->trigger();
        QCOMPARE(field->text(), "13");

        QCOMPARE(driver.exchanges().sends(), 0); // editing starts no calculation
    }

    void editItemsActOnTheFieldHoweverTheMenuOpens_data()
    {
        QTest::addColumn<WindowAction>("open");
        QTest::newRow("mouse") << openEditMenuByMouse;
        QTest::newRow("Alt+E") << openEditMenuByAltE;
        QTest::newRow("F10 and Right") << WindowAction([](WindowDriver &d) {
            QTest::keyClick(d.dayCount(), Qt::Key_F10);
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
        });
    }

    void editItemsActOnTheFieldHoweverTheMenuOpens()
    {
        QFETCH(WindowAction, open);
        WindowDriver driver;
        DayCountPicker *field = driver.dayCount();
        QGuiApplication::clipboard()->setText(QStringLiteral("5"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_7); // something to undo
        field->setSelection(1, 1);

        RETURN_IF_FAILED(open(driver));
        QTRY_COMPARE(QApplication::activePopupWidget(), editMenu());
        QCOMPARE(enabledEditItems(),
                 QStringList({"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}));
        QTest::keyClick(editMenu(), Qt::Key_T); // Cu&t
        QTRY_VERIFY(!editMenu()->isVisible());
        QCOMPARE(field->text(), "37");
        QCOMPARE(QGuiApplication::clipboard()->text(), "0");
        QCOMPARE(QApplication::focusWidget(), field);
    }

    // The calendar's date line is the other text field: the Edit menu acts on it while it has
    // the focus, and the menu leaves it open.
    void editItemsActOnTheDateLine_data()
    {
        QTest::addColumn<WindowAction>("open");
        QTest::newRow("mouse") << openEditMenuByMouse;
        QTest::newRow("Alt+E") << openEditMenuByAltE;
    }

    void editItemsActOnTheDateLine()
    {
        QFETCH(WindowAction, open);
        WindowDriver driver;
        driver.startDate()->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(line);
        QTest::keyClicks(line, QStringLiteral(" May"));
        QGuiApplication::clipboard()->setText(QStringLiteral("March 2024"));
        line->setSelection(2, 3);

        RETURN_IF_FAILED(open(driver));
        QTRY_COMPARE(QApplication::activePopupWidget(), editMenu());
        QCOMPARE(enabledEditItems(),
                 QStringList({"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}));
        QTest::keyClick(editMenu(), Qt::Key_P); // &Paste, over "May"
        QTRY_VERIFY(!editMenu()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), line);
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), "5 March 2024");
        QCOMPARE(driver.dayCount()->text(), "30");
        QCOMPARE(driver.exchanges().sends(), 0); // pasted into the line, not yet taken

        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(driver.startDate()->selectedDate(), QDate(2024, 3, 5));
        QVERIFY(driver.exchanges().waitUntilEnded());
        QCOMPARE(driver.exchanges().sends(), 1);
    }

    void oneEscapeGivesTheFocusBack_data()
    {
        QTest::addColumn<QString>("control"); // the control that has the focus, and its ring
        QTest::addColumn<WindowAction>("open");
        QTest::addColumn<QString>("next"); // where Tab then goes
        QTest::addColumn<QString>("menu"); // the menu reached
        const auto alt = [](Qt::Key key) {
            return WindowAction(
                [key](WindowDriver &) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); });
        };
        const WindowAction f10([](WindowDriver &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10); });
        const WindowAction mouse([](WindowDriver &) {
            MainMenuBar *bar = MainMenuBar::instance();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(editMenu()->menuAction()).center());
        });
        const WindowAction f10ThenLeft([](WindowDriver &) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Left); // round from File to Help
        });
        QTest::newRow("field, Alt+F") << "DayCountPicker" << alt(Qt::Key_F) << "ProcedurePicker"
                                      << "FileMenu";
        QTest::newRow("field, Alt+H") << "DayCountPicker" << alt(Qt::Key_H) << "ProcedurePicker"
                                      << "HelpMenu";
        QTest::newRow("list, F10 and Left to Help") << "ProcedurePicker" << f10ThenLeft << "StartDatePicker"
                                                    << "HelpMenu";
        QTest::newRow("list, Alt+E") << "ProcedurePicker" << alt(Qt::Key_E) << "StartDatePicker"
                                     << "EditMenu";
        QTest::newRow("calendar, F10") << "StartDatePicker" << f10 << "DayCountPicker"
                                       << "FileMenu";
        QTest::newRow("field, mouse") << "DayCountPicker" << mouse << "ProcedurePicker"
                                      << "EditMenu";
    }

    void oneEscapeGivesTheFocusBack()
    {
        QFETCH(QString, control);
        QFETCH(WindowAction, open);
        QFETCH(QString, next);
        QFETCH(QString, menu);
        // A window manager never activates a menu; the offscreen platform does, and so takes the
        // focus from the window for good.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("needs a window manager: run by the menus_under_a_window_manager test");
        WindowDriver driver;
        auto *focused = driver.window().findChild<QWidget *>(control);
        // The calendar's grid holds its focus.
        QWidget *holder =
            control == "StartDatePicker" ? driver.startDate()->findChild<QCalendarWidget *>()->focusProxy() : focused;
        if (!holder)
            holder = driver.startDate()->findChild<QCalendarWidget *>();
        holder->setFocus();
        QTRY_VERIFY(focused->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == focused);
        QWidget *had = QApplication::focusWidget();

        RETURN_IF_FAILED(open(driver));
        // The menu is reached: its title is marked on the bar.
        MainMenuBar *bar = MainMenuBar::instance();
        auto *reached = bar->findChild<QMenu *>(menu);
        QTRY_COMPARE(bar->activeAction(), reached->menuAction());
        // Qt 6.4.2 opens an empty menu as an empty popup; Qt 6.8.2 opens none and leaves the
        // keyboard on the bar, the title marked (no Qt bug report found). Either way one Escape
        // leaves.
        QWidget *shown = QApplication::activePopupWidget();
        if (shown) {
            QCOMPARE(shown, reached);
        } else {
            QVERIFY(reached->isEmpty());
            QTRY_VERIFY(bar->hasFocus());
            shown = bar;
        }
        QTest::keyClick(shown, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), had);
        QVERIFY(!QApplication::activePopupWidget());
        QTRY_VERIFY(focused->findChild<FocusRing *>()->isVisible());

        // The keyboard is back in the window: Tab moves on at once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *after = driver.window().findChild<QWidget *>(next);
        QVERIFY2(QApplication::focusWidget() == after || after->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(QApplication::focusWidget()->metaObject()->className()));
    }

    void theSharedMenuBarOutlivesTheWindow()
    {
        MainMenuBar *shared = MainMenuBar::instance();
        {
            WindowDriver driver;
            QCOMPARE(driver.window().menuWidget(), shared);
        }
        QCOMPARE(MainMenuBar::instance(), shared);
        QVERIFY(shared->actions().size() == 3);
        WindowDriver again;
        QCOMPARE(again.window().menuWidget(), shared);
    }
};

QTEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
