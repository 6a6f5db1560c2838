#pragma once

#include "TextField.h"
#include "WheelNotches.h"
#include "accessibility/CountField.h"

class DayCountValidator;

// The day count field. Whatever a person types, pastes, drops or deletes leaves either at most
// three digits in it or the text as it was; text the program writes (the arrows can make 1000 or
// -1) is kept whole until the person edits it. Up and Down, and each notch of the wheel over it,
// stand for the arrow buttons; Return and Enter start a calculation.
class DayCountPicker : public TextField, public CountField
{
    Q_OBJECT
    Q_INTERFACES(CountField)

public:
    explicit DayCountPicker(QWidget *parent);

    void write(const QString &text) override;
    // Pastes the clipboard's text where the field can take it, and says so where it cannot.
    void pasteClipboard();
    QRect characterRect(int offset) const override;

signals:
    void UpPressed();
    void DownPressed();
    void ReturnPressed();
    // A pasted or dropped text that would leave more than three digits, or anything else, was
    // not taken.
    void PasteRefused(const QString &text);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void personEdited();
    // Whether the text inserted at the position, over the selection if there is one, leaves a
    // day count the field can take.
    bool takes(const QString &inserted, int position, bool overSelection) const;

    WheelNotches m_wheel;
    DayCountValidator *m_validator; // holds what the program last wrote
};
