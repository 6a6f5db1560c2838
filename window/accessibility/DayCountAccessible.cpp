#include "DayCountAccessible.h"

#include "AccessibleFactory.h"
#include "CountField.h"
#include "DayCount.h"

#include <QLineEdit>

namespace {

QAccessibleInterface *dayCount(const QString &, QObject *object)
{
    auto *field = qobject_cast<QLineEdit *>(object);
    auto *count = qobject_cast<CountField *>(object);
    return field && count ? new DayCountAccessible(field, count) : nullptr;
}

} // namespace

void DayCountAccessible::install()
{
    AccessibleFactory::installOnce(dayCount);
}

DayCountAccessible::DayCountAccessible(QLineEdit *field, CountField *count)
    : QAccessibleWidget(field, QAccessible::SpinBox)
    , m_count(count)
{
}

QLineEdit *DayCountAccessible::field() const
{
    return static_cast<QLineEdit *>(widget());
}

void *DayCountAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State DayCountAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !field()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString DayCountAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return field()->text();
    return QAccessibleWidget::text(t);
}

void DayCountAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && field()->hasSelectedText()) {
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
}

int DayCountAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void DayCountAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void DayCountAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void DayCountAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

int DayCountAccessible::cursorPosition() const
{
    return field()->cursorPosition();
}

void DayCountAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

QString DayCountAccessible::text(int startOffset, int endOffset) const
{
    return field()->text().mid(startOffset, endOffset - startOffset);
}

int DayCountAccessible::characterCount() const
{
    return int(field()->text().size());
}

QRect DayCountAccessible::characterRect(int offset) const
{
    const QRect box = m_count->characterRect(offset);
    return QRect(field()->mapToGlobal(box.topLeft()), box.size());
}

int DayCountAccessible::offsetAtPoint(const QPoint &point) const
{
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void DayCountAccessible::scrollToSubstring(int startIndex, int)
{
    field()->setCursorPosition(startIndex);
}

QString DayCountAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One run of plain text, without attributes, covering the whole text.
    Q_UNUSED(offset)
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

QVariant DayCountAccessible::currentValue() const
{
    bool number = false;
    const qlonglong count = field()->text().toLongLong(&number);
    return number ? QVariant(count) : QVariant();
}

void DayCountAccessible::setCurrentValue(const QVariant &value)
{
    // Written as the arrows write their arithmetic, within the same bounds; like typing, it
    // starts no calculation.
    bool number = false;
    const qlonglong count = value.toLongLong(&number);
    if (number)
        m_count->write(QString::number(count));
}

QVariant DayCountAccessible::maximumValue() const
{
    return qlonglong(DayCount::highest);
}

QVariant DayCountAccessible::minimumValue() const
{
    return qlonglong(DayCount::lowest);
}

QVariant DayCountAccessible::minimumStepSize() const
{
    return 1;
}
