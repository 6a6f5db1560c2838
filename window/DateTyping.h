#pragma once

#include "TypedDate.h"

#include <QClipboard>
#include <QObject>

class Announcer;
class QFocusEvent;
class QKeyEvent;
class QTableView;
class StartDateEntry;

// A start date written rather than picked. A character typed in the calendar's grid opens the
// line over its header; Ctrl+V, a text dropped on the grid and a middle click (the selection,
// where the desktop keeps one) read a date at once. Each text is read as one date or refused; a
// refused text stays in the line to be put right, and the next paste replaces it.
class DateTyping : public QObject
{
    Q_OBJECT

public:
    // Dates are read in the picker's locale; the grid is the calendar's, which holds the focus.
    DateTyping(QWidget *picker, QTableView *days, StartDateEntry *entry);

    // Whether a paste with the focus there reads a date.
    bool takesPaste(const QWidget *focused) const;
    void paste(QClipboard::Mode mode);
    // Closes the line, dropping what it holds.
    void dismiss();
    // Another date was picked: a text kept in the line no longer has a say.
    void datePicked();

signals:
    // A text was read as this date, which is to be selected.
    void DateRead(QDate date);
    // What a typed or pasted text was read as: the date now selected, or refused.
    void DateTyped(const TypedDate::Reading &reading);
    // What was typed was dropped: what was said of it no longer holds.
    void TypingDropped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyInGrid(const QKeyEvent &key);
    bool eventOnDays(QEvent *event);
    void gridFocused(const QFocusEvent &focus);
    void take(const QString &text, bool pasted);
    // The focus left the line: what it holds is taken as Return would, unless a click on the
    // grid picks a day instead.
    void leave(const QString &text, Qt::FocusReason reason);

    QWidget *m_picker;
    QTableView *m_days;
    QWidget *m_daysViewport; // kept: the filter sees its events while the grid is destroyed too
    StartDateEntry *m_entry;
    Announcer *m_announcer;
    QWidget *m_leftTo = nullptr; // where the focus went as it last left the line
};
