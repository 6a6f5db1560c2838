#include "TextField.h"

#include <QFocusEvent>

void TextField::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::MenuBarFocusReason) {
        QFocusEvent forPopup(QEvent::FocusOut, Qt::PopupFocusReason);
        QLineEdit::focusOutEvent(&forPopup);
        return;
    }
    QLineEdit::focusOutEvent(event);
}
