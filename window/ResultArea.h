#pragma once

#include "CalculationReply.h"

#include <QObject>
#include <QString>

#include <optional>

class Announcer;
class FittingLabel;
class QAction;
class QShortcut;

// The result area: the end date, its caption, the procedure text and the note beside the end
// date, with what screen readers hear of them, the Copy action and the Return that calculates
// again. The window tells it what happened; it keeps the area's state and draws it in one place.
class ResultArea : public QObject
{
    Q_OBJECT

public:
    struct Labels
    {
        FittingLabel *endDate;
        FittingLabel *caption;
        FittingLabel *procedure;
        FittingLabel *note;
    };
    // Why no end date came for the latest calculation.
    enum class NoAnswer { Lost, Unreadable, UnreadableWithoutProcedure };

    // The shortcut and the action are made in the window, whose keys they take.
    ResultArea(const Labels &labels, Announcer *announcer, QWidget *window);

    // A calculation starts for the day count and the start date as a screen reader says it.
    void calculationStarted(const QString &dayCount, const QString &spokenDate);
    // Its request is on its way: only an answer to it can come.
    void requestSent(const QString &dayCount);
    // It could not even be started (the window shows why in a message box).
    void calculationNotStarted();
    void answered(const CalculationReply &reply);
    void noAnswer(NoAnswer why);
    // The day count field now holds this text.
    void dayCountTyped(const QString &dayCount);
    // The desktop's appearance changed: the colours are drawn again.
    void redraw() { draw(); }

signals:
    // Return or Enter, while the end date is for another day count or none came.
    void CalculateAgain();

private:
    enum class Phase { Fresh, Waiting, NotStarted, Shown, NoAnswer };
    struct Answer
    {
        CalculationReply reply;
        QString dayCount;
    };

    void draw();
    bool isStale() const;

    Labels m_labels;
    Announcer *m_announcer;
    QShortcut *m_calculateAgain;
    QAction *m_copy;
    Phase m_phase = Phase::Fresh;
    std::optional<Answer> m_answer; // the last shown, kept while the next is awaited
    QString m_requestedDayCount; // of the latest calculation, the only one that can answer
    QString m_typedDayCount; // what the field holds
    QString m_spokenInputs; // what the latest calculation is for, as a screen reader says it
    NoAnswer m_noAnswer = NoAnswer::Lost;
};
