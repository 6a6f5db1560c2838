#pragma once

#include <QWidget>

// Tells screen readers a short message without moving the keyboard focus. Screen readers
// present a notification as it appears, so each message shows this invisible one anew.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    void announce(const QString &message);
};
