#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QLineEdit;

// Carries the Edit menu's commands out on the focused text field, and enables each command
// only while it can act there. While the menus have the focus, the field that had it before counts.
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

    Actions m_actions;
    QPointer<QLineEdit> m_field;
};
