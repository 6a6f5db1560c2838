#pragma once

#include <QObject>
#include <QRect>
#include <QString>

// What the day count's screen-reader adapter needs of the field beyond a line edit's own: the
// field implements it, so the adapter knows no control of the window.
class CountField
{
public:
    virtual ~CountField() = default;

    // Writes the program's text, whatever its length, as the arrows do.
    virtual void write(const QString &text) = 0;
    // Where the character at offset is drawn, in the field's coordinates.
    virtual QRect characterRect(int offset) const = 0;
};

Q_DECLARE_INTERFACE(CountField, "Datewell.CountField")
