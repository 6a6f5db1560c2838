#include "MainMenuBar.h"

#include "EditCommands.h"
#include "MyWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

MainMenuBar *MainMenuBar::instance()
{
    static QPointer<MainMenuBar> shared;
    if (!shared)
        shared = new MainMenuBar;
    return shared;
}

MainMenuBar::MainMenuBar()
{
    qApp->setProperty(MyWindow::sharedMenuBarProperty, QVariant::fromValue<QObject *>(this));
    buildFileMenu();
    buildEditMenu();
    buildHelpMenu();
    // F10 opens the first menu, as on most desktops; the arrow keys move on from there.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { setActiveAction(actions().constFirst()); });
    connect(this, &QMenuBar::hovered, this,
            [this](QAction *title) { QTimer::singleShot(0, this, [this, title] { holdKeyboardAt(title); }); });
}

void MainMenuBar::holdKeyboardAt(QAction *title)
{
    // Newer Qt releases open no popup for an empty menu: reached with an arrow key from another menu,
    // its title is marked while the keys still go to the window's control. The bar takes them, as
    // it does for the menu's Alt+letter, so that the arrows move on and Escape leaves.
    if (activeAction() != title || QApplication::activePopupWidget() || hasFocus())
        return;
    m_heldFrom = QApplication::focusWidget();
    setFocus(Qt::MenuBarFocusReason);
}

void MainMenuBar::keyPressEvent(QKeyEvent *event)
{
    const QPointer<QWidget> back = m_heldFrom;
    QMenuBar::keyPressEvent(event);
    if (back && !activeAction()) {
        m_heldFrom = nullptr;
        back->setFocus(Qt::MenuBarFocusReason);
    }
}

void MainMenuBar::focusOutEvent(QFocusEvent *event)
{
    // A menu's popup takes the keys for a while, and the window manager may deactivate the window
    // as a popup closes; any other move of the focus ends the hold.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        m_heldFrom = nullptr;
    QMenuBar::focusOutEvent(event);
}

QMenu *MainMenuBar::menu(const char *name, const QString &title)
{
    QMenu *menu = addMenu(title);
    menu->setObjectName(QLatin1String(name));
    menu->installEventFilter(this);
    return menu;
}

bool MainMenuBar::eventFilter(QObject *watched, QEvent *event)
{
    // Escape closes a menu but leaves the keyboard on the menu bar, so that only a second Escape
    // would give it back to the window. Once the menu has closed, leave the bar as that second
    // press does: the focus returns to the control that had it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel)) {
        QTimer::singleShot(0, this, [this] {
            if (hasFocus() && !QApplication::activePopupWidget()) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(this, &escape);
            }
        });
    }
    return QMenuBar::eventFilter(watched, event);
}

QAction *MainMenuBar::item(QMenu *menu, const char *name, const QString &text, const char *shortcut)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    // Spelled out: the platforms' standard sequences are empty on some of them. Ctrl is the
    // Command key on macOS.
    if (shortcut)
        action->setShortcut(QKeySequence(QLatin1String(shortcut)));
    return action;
}

void MainMenuBar::buildFileMenu()
{
    QMenu *file = menu("FileMenu", QStringLiteral("&File"));
    QAction *quit = item(file, "FileQuit", QStringLiteral("&Quit"), "Ctrl+Q");
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainMenuBar::buildEditMenu()
{
    QMenu *edit = menu("EditMenu", QStringLiteral("&Edit"));
    QAction *undo = item(edit, "EditUndo", QStringLiteral("&Undo"), "Ctrl+Z");
    edit->addSeparator()->setObjectName(QStringLiteral("EditSeparator1"));
    QAction *cut = item(edit, "EditCut", QStringLiteral("Cu&t"), "Ctrl+X");
    QAction *copy = item(edit, "EditCopy", QStringLiteral("&Copy"), "Ctrl+C");
    QAction *paste = item(edit, "EditPaste", QStringLiteral("&Paste"), "Ctrl+V");
    QAction *clear = item(edit, "EditClear", QStringLiteral("&Delete"));
    edit->addSeparator()->setObjectName(QStringLiteral("EditSeparator2"));
    QAction *selectAll = item(edit, "EditSelectAll", QStringLiteral("Select &All"), "Ctrl+A");
    new EditCommands({undo, cut, copy, paste, clear, selectAll}, this);
}

void MainMenuBar::buildHelpMenu()
{
    menu("HelpMenu", QStringLiteral("&Help"));
}
