#include "DayCountPicker.h"

#include "FocusRing.h"
#include "accessibility/DayCountAccessible.h"

#include <QAccessible>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QValidator>

namespace {

bool typeable(const QString &text)
{
    static const QRegularExpression upToThreeDigits(QStringLiteral("^[0-9]{0,3}$"));
    return upToThreeDigits.match(text).hasMatch();
}

} // namespace

// Takes what a person could type, and the program's own text while it is shown. A field refuses an
// edit only while its text is acceptable, so the program's text must not count as invalid.
class DayCountValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        if (typeable(input))
            return Acceptable;
        return !m_written.isEmpty() && input == m_written ? Intermediate : Invalid;
    }

    const QString &written() const { return m_written; }
    void setWritten(const QString &text) { m_written = text; }

private:
    QString m_written; // what the program last wrote, while more than a person could type and shown
};

DayCountPicker::DayCountPicker(QWidget *parent)
    : TextField(parent)
{
    DayCountAccessible::install();
    // A validator, not an input mask: a mask would also cut the program's own 1000 to "100".
    m_validator = new DayCountValidator(this);
    setValidator(m_validator);
    new FocusRing(this);
    connect(this, &QLineEdit::textEdited, this, &DayCountPicker::personEdited);
}

void DayCountPicker::write(const QString &text)
{
    // From here on the written text counts as valid while shown.
    m_validator->setWritten(typeable(text) ? QString() : text);
    setText(text);
    // Screen readers speak a spin box's new value, as they do not speak replaced text.
    if (QAccessible::isActive()) {
        // The value a screen reader then asks for: the whole count, past 2^31 too.
        QAccessibleValueChangeEvent changed(
            this, QAccessible::queryAccessibleInterface(this)->valueInterface()->currentValue());
        QAccessible::updateAccessibility(&changed);
    }
}

QRect DayCountPicker::characterRect(int offset) const
{
    // The caret's box places the text, which may be scrolled or aligned.
    const QRect caret = cursorRect();
    const QString shown = text();
    const int origin = caret.center().x() - fontMetrics().horizontalAdvance(shown.left(cursorPosition()));
    return QRect(origin + fontMetrics().horizontalAdvance(shown.left(offset)), caret.top(),
                 fontMetrics().horizontalAdvance(shown.mid(offset, 1)), caret.height());
}

void DayCountPicker::personEdited()
{
    if (m_validator->written().isEmpty())
        return;
    m_validator->setWritten({});
    // Undo must not bring the program's text back: the field would take it as invalid and stop
    // refusing edits. Setting the text again starts a new undo history from what the person made.
    const int cursor = cursorPosition();
    setText(text());
    setCursorPosition(cursor);
}

bool DayCountPicker::takes(const QString &inserted, int position, bool overSelection) const
{
    QString result = text();
    if (overSelection && hasSelectedText())
        result.replace(selectionStart(), selectedText().size(), inserted);
    else
        result.insert(position, inserted);
    return typeable(result);
}

void DayCountPicker::pasteClipboard()
{
    const QString pasted = QGuiApplication::clipboard()->text();
    if (pasted.isEmpty() || takes(pasted, cursorPosition(), true))
        paste();
    else
        emit PasteRefused(pasted);
}

void DayCountPicker::dropEvent(QDropEvent *event)
{
    const QMimeData *dropped = event->mimeData();
    if (event->source() != this && dropped->hasText()
        && !takes(dropped->text(), cursorPositionAt(event->position().toPoint()), false)) {
        event->ignore();
        emit PasteRefused(dropped->text());
        return;
    }
    TextField::dropEvent(event);
}

void DayCountPicker::mouseReleaseEvent(QMouseEvent *event)
{
    // A middle click pastes the selection where the desktop keeps one, at the place clicked.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        const QString selected = QGuiApplication::clipboard()->text(QClipboard::Selection);
        if (!selected.isEmpty() && !takes(selected, cursorPositionAt(event->position().toPoint()), false)) {
            emit PasteRefused(selected);
            return;
        }
    }
    TextField::mouseReleaseEvent(event);
}

void DayCountPicker::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteClipboard();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        emit UpPressed();
        return;
    case Qt::Key_Down:
        emit DownPressed();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit ReturnPressed();
        return;
    default:
        TextField::keyPressEvent(event);
    }
}

void DayCountPicker::wheelEvent(QWheelEvent *event)
{
    m_wheel.pressArrows(this, event);
}
