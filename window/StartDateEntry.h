#pragma once

#include "TextField.h"

// The line in which a start date is typed or pasted, drawn over the calendar's header while it
// is open. Return hands its text on, and so does the focus going to another control; Escape
// drops it. The menus and other windows may take the focus meanwhile: a date being copied from
// a document stays.
class StartDateEntry : public TextField
{
    Q_OBJECT

public:
    explicit StartDateEntry(QWidget *parent);

    // Shows the line holding the text, with the focus and the cursor at its end. A pasted text
    // is replaced whole by the next paste until it is edited.
    void open(const QString &text, bool pasted);
    // Hides the line, giving the focus to `next` if the line has it.
    void dismiss(QWidget *next);
    // Holds a paste not edited since.
    bool replacesOnPaste() const { return m_pasted; }

signals:
    void Entered(const QString &text);
    // The focus went to another control of the window.
    void Left(const QString &text);
    // Escape: the date is to stay as it was.
    void EscapePressed();
    // A paste over a pasted text, which is read anew rather than added to.
    void PastePressed();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_open = false; // shown, and not yet dismissed
    bool m_pasted = false;
};
