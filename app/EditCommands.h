#pragma once

#include <QObject>
#include <QPointer>

class PasteTarget;
class QAction;
class QLineEdit;

// Carries the Edit menu's commands out on the focused text field, and enables each command
// only while it can act there. While the menus have the focus, the field that had it before counts.
// Paste goes first to the window where its control takes a paste of its own (a date pasted on the
// calendar or the list).
class EditCommands : public QObject
{
    Q_OBJECT

public:
    struct Actions
    {
        QAction *undo;
        QAction *cut;
        QAction *copy;
        QAction *paste;
        QAction *clear;
        QAction *selectAll;
    };

    EditCommands(const Actions &actions, QObject *parent);

private:
    void follow(QWidget *focused);
    void updateEnabled();
    void paste();
    // The focused control's window, where it takes this paste itself.
    PasteTarget *pasteTarget() const;

    Actions m_actions;
    QPointer<QWidget> m_focused;
    QPointer<QLineEdit> m_field;
};
