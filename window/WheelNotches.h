#pragma once

class QWheelEvent;

// Turns a wheel's turning into whole notches: a mouse wheel's notch is 120 eighths of a degree,
// and a touchpad's smaller steps add up to one.
class WheelNotches
{
public:
    // The notches the event completes: positive away from the person (up), negative towards.
    int take(const QWheelEvent &event);

private:
    int m_remainder = 0;
};
