#pragma once

#include "CalculationReply.h"

#include <QObject>
#include <QString>

#include <chrono>

#include <optional>

class Announcer;
class ExchangeDeadline;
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
    // What a calculation is for.
    struct Inputs
    {
        QString dayCount; // as the field holds it
        QString spokenDate; // the start date as a screen reader says it
        bool procedureChosen = false;
    };
    // Why no end date came for the latest calculation: no reply, a reply without one, or the
    // service's refusal of the inputs (a 4xx status).
    enum class NoAnswer { Lost, Unreadable, Refused };

    // After this long without an answer, the note says that the service is still awaited.
    static constexpr std::chrono::seconds patience{2};

    // The shortcut and the action are made in the window, whose keys they take. The patience is
    // kept on the clock of the deadline given, the one the window's exchanges are timed by.
    ResultArea(const Labels &labels, Announcer *announcer, const ExchangeDeadline &clock, QWidget *window);

    // A calculation starts for these inputs.
    void calculationStarted(const Inputs &inputs);
    // It could not even be started (the window shows why in a message box).
    void calculationNotStarted();
    void answered(const CalculationReply &reply);
    // The reason is the service's own words, where a refusal gives them.
    void noAnswer(NoAnswer why, const QString &reason = QString());
    // The day count field now holds this text.
    void dayCountTyped(const QString &dayCount);
    // A typed or pasted start date was taken; one open to misreading (in numbers, with a time,
    // among words) is said as read, given as a screen reader says it. Said until the next
    // change; what the service does meanwhile is said first.
    void startDateTaken(const QString &readAs);
    // A typed or pasted input was refused, for this reason: said until the next change, or until
    // the text it speaks of is dropped. News from the service replaces it.
    void inputRefused(const QString &why);
    void refusedTextDropped();
    // The service refused the latest calculation's inputs, and they are still those on screen:
    // asking again would only be refused again.
    bool refusedAsGiven() const;
    // Says the refusal again, where Return asked for what would be refused.
    void remindOfRefusal();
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

    void stillWaiting();
    void draw();
    bool isStale() const;
    QString note() const;
    QString noAnswerNote() const;

    Labels m_labels;
    Announcer *m_announcer;
    QShortcut *m_calculateAgain;
    QAction *m_copy;
    ExchangeDeadline *m_patience;
    Phase m_phase = Phase::Fresh;
    std::optional<Answer> m_answer; // the last shown, kept while the next is awaited
    Inputs m_requested; // of the latest calculation, the only one that can answer
    QString m_typedDayCount; // what the field holds
    NoAnswer m_noAnswer = NoAnswer::Lost;
    QString m_serviceReason; // the service's words with its refusal
    bool m_waitedLong = false; // the latest calculation has outlasted the patience
    QString m_readAs; // how a start date in numbers was read
    QString m_refused; // why a typed or pasted input was refused
};
