#pragma once

#include "TextField.h"

// The line in which a start date is typed or pasted, drawn over the calendar's header while it
// is open. Return hands its text on; Escape, or the focus going to another control, drops it.
// The menus and other windows may take the focus meanwhile: a date being copied from a document
// stays.
class StartDateEntry : public TextField
{
    Q_OBJECT

public:
    explicit StartDateEntry(QWidget *parent);

    // Shows the line holding the text, with the focus and the cursor at its end.
    void open(const QString &text);

signals:
    void Entered(const QString &text);
    // Escape: the date is to stay as it was.
    void EscapePressed();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
