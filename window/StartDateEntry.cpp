#include "StartDateEntry.h"

#include <QKeyEvent>

namespace {

bool isEntryKey(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Escape;
}

} // namespace

StartDateEntry::StartDateEntry(QWidget *parent)
    : TextField(parent)
{
    setObjectName(QStringLiteral("StartDateEntry"));
    setAccessibleName(QStringLiteral("Type a start date"));
    setAccessibleDescription(QStringLiteral("Return takes the date, Escape leaves the calendar's date as it is"));
    setPlaceholderText(QStringLiteral("5 March 2024"));
    setToolTip(QStringLiteral("Type a start date, such as 2024-03-05 or 5 March 2024, and press Return"));
    setFocusPolicy(Qt::ClickFocus); // opened by typing in the calendar, never a stop of its own for Tab
    connect(this, &QLineEdit::textEdited, this, [this] { m_pasted = false; });
    hide();
}

void StartDateEntry::open(const QString &text, bool pasted)
{
    setText(text);
    m_pasted = pasted;
    m_open = true;
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void StartDateEntry::dismiss(QWidget *next)
{
    m_open = false; // the focus leaving now hands nothing on
    if (hasFocus())
        next->setFocus(Qt::OtherFocusReason);
    hide();
}

bool StartDateEntry::event(QEvent *event)
{
    // Return and Escape belong to the line while it is open, not to the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride && isEntryKey(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return TextField::event(event);
}

void StartDateEntry::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit EscapePressed();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit Entered(text());
    } else if (m_pasted && event->matches(QKeySequence::Paste)) {
        emit PastePressed();
    } else {
        TextField::keyPressEvent(event);
    }
}

void StartDateEntry::focusOutEvent(QFocusEvent *event)
{
    TextField::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (m_open && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason
        && reason != Qt::ActiveWindowFocusReason)
        emit Left(text());
}
