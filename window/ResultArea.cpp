#include "ResultArea.h"

#include "FittingLabel.h"
#include "TextColour.h"
#include "accessibility/Announcer.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QShortcut>

namespace {

QString days(const QString &count)
{
    if (count.isEmpty())
        return QStringLiteral("no day count");
    return count == QLatin1String("1") ? QStringLiteral("1 day") : count + QStringLiteral(" days");
}

// What the note beside an end date says while the field holds another day count than the one
// the date was calculated for.
QString staleNote(const QString &answered, const QString &typed)
{
    if (typed.isEmpty())
        return QStringLiteral("This date is for %1. Type a day count and press Return.").arg(days(answered));
    return QStringLiteral("This date is for %1, not %2. Press Return to calculate it for %2.")
        .arg(days(answered), days(typed));
}

// What a label holding "Er ..." is called: the waiting text read aloud would be "er".
const char *const waitingName = "Calculating the end date";
const char *const noAnswerName = "No answer from the calculator service";
const char *const notStartedName = "No end date: the calculation could not be started";

// What the note beside "Er ..." says once the latest calculation has ended without an end date.
QString noAnswerNote(ResultArea::NoAnswer why)
{
    switch (why) {
    case ResultArea::NoAnswer::Lost:
        return QLatin1String(noAnswerName) + QStringLiteral(". Press Return to try again.");
    case ResultArea::NoAnswer::Unreadable:
        return QStringLiteral("The calculator service sent no end date for these inputs. Press Return to try again.");
    case ResultArea::NoAnswer::UnreadableWithoutProcedure:
        break;
    }
    return QStringLiteral(
        "No procedure is chosen, and the calculator service sent no end date. Choose one in the list.");
}

// Fits a text only when it changes: the area is drawn again at every key typed in the day count,
// and fitting a long procedure name tries several font sizes.
void show(FittingLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setFittingText(text);
}

} // namespace

ResultArea::ResultArea(const Labels &labels, Announcer *announcer, QWidget *window)
    : QObject(window)
    , m_labels(labels)
    , m_announcer(announcer)
    , m_calculateAgain(new QShortcut(window))
    , m_copy(new QAction(QStringLiteral("&Copy"), labels.endDate))
{
    // Return calculates again from anywhere in the window, not only from the day count field.
    m_calculateAgain->setKeys({Qt::Key_Return, Qt::Key_Enter});
    connect(m_calculateAgain, &QShortcut::activated, this, &ResultArea::CalculateAgain);
    // The end date goes into letters: Copy on its context menu, and from the keyboard wherever the
    // focus is (Ctrl+C stays with the day count field and the Edit menu).
    m_copy->setObjectName(QStringLiteral("CopyEndDate"));
    m_copy->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    m_copy->setShortcutContext(Qt::WindowShortcut);
    connect(m_copy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(m_labels.endDate->text()); });
    m_labels.endDate->addAction(m_copy);
    m_labels.endDate->setContextMenuPolicy(Qt::ActionsContextMenu);
    draw();
}

void ResultArea::calculationStarted(const QString &dayCount, const QString &spokenDate)
{
    m_phase = Phase::Waiting;
    // Said with the inputs it is for, as is the answer: a stepped count or a moved date is heard
    // whichever control has the focus, and whichever of the two a screen reader gets to say.
    m_spokenInputs = QStringLiteral("for %1 from %2").arg(days(dayCount), spokenDate);
    draw();
    m_announcer->announce(QLatin1String(waitingName) + QLatin1Char(' ') + m_spokenInputs);
}

void ResultArea::requestSent(const QString &dayCount)
{
    m_requestedDayCount = dayCount;
}

void ResultArea::calculationNotStarted()
{
    m_phase = Phase::NotStarted;
    draw();
}

void ResultArea::answered(const CalculationReply &reply)
{
    m_phase = Phase::Shown;
    m_answer = Answer{reply, m_requestedDayCount};
    draw();
    m_announcer->announce(
        QStringLiteral("Anticipated scrutiny end date %1, %2").arg(reply.anticipatedScrutinyEndDate, m_spokenInputs));
}

void ResultArea::noAnswer(NoAnswer why)
{
    // "Er ..." stays on screen until the next calculation; the note and a screen reader say why.
    m_phase = Phase::NoAnswer;
    m_noAnswer = why;
    draw();
    m_announcer->announce(noAnswerNote(why));
}

void ResultArea::dayCountTyped(const QString &dayCount)
{
    m_typedDayCount = dayCount;
    draw();
}

bool ResultArea::isStale() const
{
    return m_phase == Phase::Shown && m_answer->dayCount != m_typedDayCount;
}

void ResultArea::draw()
{
    const bool stale = isStale();
    FittingLabel *endDate = m_labels.endDate;
    switch (m_phase) {
    case Phase::Fresh:
        show(endDate, QString());
        endDate->setAccessibleName(QString());
        break;
    case Phase::Shown:
        show(endDate, m_answer->reply.anticipatedScrutinyEndDate);
        endDate->setAccessibleName(QString()); // its text, the date
        break;
    case Phase::Waiting:
    case Phase::NotStarted:
    case Phase::NoAnswer:
        show(endDate, QStringLiteral("Er ..."));
        endDate->setAccessibleName(QLatin1String(m_phase == Phase::Waiting        ? waitingName
                                                     : m_phase == Phase::NoAnswer ? noAnswerName
                                                                                  : notStartedName));
        break;
    }
    // The caption and the procedure text stay from the first answer on, through the next wait.
    m_labels.caption->setVisible(m_answer.has_value());
    show(m_labels.procedure, m_answer ? m_answer->reply.procedure : QString());
    // Dimmed while it answers another day count: still there to compare with, but plainly not
    // the answer for what the field now holds.
    stale ? TextColour::dim(endDate) : TextColour::redraw(endDate);
    endDate->setAccessibleDescription(
        stale ? QStringLiteral("Anticipated scrutiny end date for %1; the day count field now holds %2")
                    .arg(days(m_answer->dayCount), days(m_typedDayCount))
              : QStringLiteral("Anticipated scrutiny end date"));
    if (stale)
        show(m_labels.note, staleNote(m_answer->dayCount, m_typedDayCount));
    else if (m_phase == Phase::NoAnswer)
        show(m_labels.note, noAnswerNote(m_noAnswer));
    m_labels.note->setVisible(stale || m_phase == Phase::NoAnswer);
    m_calculateAgain->setEnabled(stale || m_phase == Phase::NoAnswer);
    m_copy->setEnabled(m_phase == Phase::Shown);
}
