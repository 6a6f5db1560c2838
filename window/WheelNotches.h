#pragma once

#include <QWheelEvent>

#include <cstdlib>

// Turns a wheel's turning into presses of a control's up and down arrows, one per whole notch:
// a mouse wheel's notch is 120 eighths of a degree, and a touchpad's smaller steps add up to one.
class WheelNotches
{
public:
    // Emits the control's UpPressed for each notch away from the person, DownPressed for each
    // towards, and takes the event.
    template <class Control> void pressArrows(Control *control, QWheelEvent *event)
    {
        const int notches = take(*event);
        for (int i = 0; i < std::abs(notches); ++i)
            notches > 0 ? emit control->UpPressed() : emit control->DownPressed();
        event->accept();
    }

private:
    // The notches the event completes: positive away from the person (up), negative towards.
    int take(const QWheelEvent &event);

    int m_remainder = 0;
};
