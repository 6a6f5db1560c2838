#pragma once

#include <QMenuBar>
#include <QPointer>

// The menu bar, one instance for the whole run, shared by the application and the window:
// File (Quit), Edit (the standard editing commands on the focused field) and an empty Help.
class MainMenuBar : public QMenuBar
{
    Q_OBJECT

public:
    static MainMenuBar *instance();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    MainMenuBar();

    void buildFileMenu();
    void buildEditMenu();
    void buildHelpMenu();

    QMenu *menu(const char *name, const QString &title);
    QAction *item(QMenu *menu, const char *name, const QString &text, const char *shortcut = nullptr);
    void holdKeyboardAt(QAction *title);

    // The control the keyboard returns to once the bar lets go, while the bar holds it itself.
    QPointer<QWidget> m_heldFrom;
};
