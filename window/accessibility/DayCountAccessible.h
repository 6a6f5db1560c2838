#pragma once

#include <QAccessibleWidget>

class CountField;
class QLineEdit;

// What screen readers get of the day count field: a spin box, as its Up and Down keys make it,
// whose value is the count and whose text is offered whole. The stock field reports its text's
// attribute runs as empty, from which screen readers drop the last digit: "30" is read as "3".
class DayCountAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleValueInterface
{
public:
    // Makes every line edit that is a CountField present itself this way.
    static void install();

    DayCountAccessible(QLineEdit *field, CountField *count);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    // The text.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // The count.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    QLineEdit *field() const;

    CountField *m_count;
};
