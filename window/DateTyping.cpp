#include "DateTyping.h"

#include "StartDateEntry.h"
#include "accessibility/Announcer.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>

namespace {

// A character typed in the grid that begins a written date; the grid's own keys type none.
bool beginsADate(const QKeyEvent &key)
{
    const QString text = key.text();
    return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0 && text.size() == 1
        && text.at(0).isPrint() && !text.at(0).isSpace();
}

} // namespace

DateTyping::DateTyping(QWidget *picker, QTableView *days, StartDateEntry *entry)
    : QObject(picker)
    , m_picker(picker)
    , m_days(days)
    , m_daysViewport(days->viewport())
    , m_entry(entry)
    , m_announcer(new Announcer(picker))
{
    m_days->installEventFilter(this);
    // A date dragged from a document or a mail is dropped on the days.
    m_daysViewport->setAcceptDrops(true);
    m_daysViewport->installEventFilter(this);
    connect(m_entry, &StartDateEntry::Entered, this, [this](const QString &text) { take(text, false); });
    connect(m_entry, &StartDateEntry::Left, this, &DateTyping::leave);
    connect(m_entry, &StartDateEntry::PastePressed, this, &DateTyping::paste);
    connect(m_entry, &StartDateEntry::EscapePressed, this, &DateTyping::dismiss);
}

bool DateTyping::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_days && event->type() == QEvent::KeyPress && keyInGrid(*static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == m_days && event->type() == QEvent::FocusIn)
        gridFocused(*static_cast<QFocusEvent *>(event));
    if (watched == m_daysViewport && eventOnDays(event))
        return true;
    return QObject::eventFilter(watched, event);
}

bool DateTyping::keyInGrid(const QKeyEvent &key)
{
    if (key.matches(QKeySequence::Paste)) {
        paste(QClipboard::Clipboard);
        return true;
    }
    if (key.key() == Qt::Key_Escape && m_entry->isOpen()) {
        dismiss();
        return true;
    }
    if (!beginsADate(key))
        return false;
    if (m_entry->isOpen())
        emit TypingDropped(); // the text kept in the line is typed over
    m_entry->open(key.text(), false);
    // Orca says nothing of a line that takes the focus as it opens: it is told in words.
    m_announcer->announce(QStringLiteral("Typing a start date. Return takes it, Escape leaves it."));
    return true;
}

bool DateTyping::eventOnDays(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Copied, never moved: the document it comes from keeps its text, taken or refused.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->mimeData()->hasText() && (drag->possibleActions() & Qt::CopyAction)) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!drop->mimeData()->hasText() || !(drop->possibleActions() & Qt::CopyAction))
            return false;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        take(drop->mimeData()->text(), true);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // A middle click pastes the selection where the desktop keeps one, as in a text field;
        // it picks no day.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton
            || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        if (event->type() == QEvent::MouseButtonRelease)
            paste(QClipboard::Selection);
        return true;
    default:
        return false;
    }
}

bool DateTyping::takesPaste(const QWidget *focused) const
{
    return focused == m_days || focused == m_picker || (focused == m_entry && m_entry->replacesOnPaste());
}

void DateTyping::paste(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (!pasted.trimmed().isEmpty()) {
        take(pasted, true);
        return;
    }
    emit DateTyped({QDate(), false,
                    mode == QClipboard::Selection ? QStringLiteral("No text is selected to read as a date.")
                                                  : QStringLiteral("The clipboard holds no text to read as a date.")});
}

void DateTyping::dismiss()
{
    m_entry->dismiss(m_days);
    emit TypingDropped();
}

void DateTyping::gridFocused(const QFocusEvent &focus)
{
    // Coming back to the calendar by the keyboard, to a text kept in the line, is coming back to
    // that text; leaving the line backwards for the grid stays there.
    const bool byKeyboard = focus.reason() == Qt::TabFocusReason || focus.reason() == Qt::BacktabFocusReason;
    const bool fromTheLine = m_leftTo == m_days;
    m_leftTo = nullptr;
    if (byKeyboard && !fromTheLine && m_entry->isOpen())
        m_entry->setFocus(focus.reason());
}

void DateTyping::datePicked()
{
    if (m_entry->isOpen() && !m_entry->hasFocus())
        m_entry->dismiss(m_days);
}

void DateTyping::take(const QString &text, bool pasted)
{
    const TypedDate::Reading reading = TypedDate::read(text, m_picker->locale());
    if (reading.date.isValid()) {
        m_entry->dismiss(m_days);
        emit DateRead(reading.date);
    } else if (pasted) {
        m_entry->open(text, true); // to be put right, or replaced by the next paste
    }
    emit DateTyped(reading);
}

void DateTyping::leave(const QString &text, Qt::FocusReason reason)
{
    // The focus has moved on already: the control it went to.
    m_leftTo = QApplication::focusWidget();
    if (m_leftTo == m_days && reason == Qt::MouseFocusReason) {
        // Taking the line's date would turn the page under the click: the day clicked is meant.
        dismiss();
    } else if (text.trimmed().isEmpty()) {
        m_entry->dismiss(m_days); // nothing was written: nothing to say
    } else {
        take(text, false);
    }
}
