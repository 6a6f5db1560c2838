#pragma once

#include "WheelNotches.h"

#include <QWidget>

class QToolButton;

// A pair of up and down arrow buttons that repeat while held and never take the focus; each
// notch of the wheel over them is one press.
class DayCountAdjuster : public QWidget
{
    Q_OBJECT

public:
    explicit DayCountAdjuster(QWidget *parent);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

signals:
    // Once when a button goes down and once for every repeat while it is held.
    void UpPressed();
    void DownPressed();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_up;
    QToolButton *m_down;
    WheelNotches m_wheel;
};
