#include "ResultArea.h"

#include "ExchangeDeadline.h"
#include "FittingLabel.h"
#include "OutsideText.h"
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

const char *const chooseProcedure = "Choose a procedure in the list.";
const char *const stillWaitingNote = "Still waiting for the calculator service. The end date shows when it answers.";

} // namespace

ResultArea::ResultArea(const Labels &labels, Announcer *announcer, const ExchangeDeadline &clock, QWidget *window)
    : QObject(window)
    , m_labels(labels)
    , m_announcer(announcer)
    , m_calculateAgain(new QShortcut(window))
    , m_copy(new QAction(QStringLiteral("&Copy"), labels.endDate))
    , m_patience(clock.another(this))
{
    m_patience->setParent(this);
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
    connect(m_patience, &ExchangeDeadline::Passed, this, &ResultArea::stillWaiting);
    draw();
}

void ResultArea::calculationStarted(const Inputs &inputs)
{
    m_phase = Phase::Waiting;
    m_requested = inputs;
    m_waitedLong = false;
    m_readAs.clear();
    m_refused.clear();
    m_patience->start(patience);
    draw();
    // Said with the inputs it is for, as is the answer: a stepped count or a moved date is heard
    // whichever control has the focus, and whichever of the two a screen reader gets to say.
    m_announcer->announce(
        QStringLiteral("%1 for %2 from %3").arg(QLatin1String(waitingName), days(inputs.dayCount), inputs.spokenDate));
}

void ResultArea::calculationNotStarted()
{
    m_phase = Phase::NotStarted;
    m_patience->stop();
    draw();
}

void ResultArea::stillWaiting()
{
    if (m_phase != Phase::Waiting)
        return;
    m_waitedLong = true;
    m_refused.clear(); // the newer news
    draw();
    // Once: a screen reader repeating it every second would drown everything else.
    m_announcer->announce(QLatin1String(stillWaitingNote));
}

void ResultArea::answered(const CalculationReply &reply)
{
    m_phase = Phase::Shown;
    m_patience->stop();
    m_answer = Answer{reply, m_requested.dayCount};
    draw();
    m_announcer->announce(
        QStringLiteral("Anticipated scrutiny end date %1, for %2 from %3")
            .arg(reply.anticipatedScrutinyEndDate, days(m_requested.dayCount), m_requested.spokenDate));
}

void ResultArea::noAnswer(NoAnswer why, const QString &reason)
{
    // "Er ..." stays on screen until the next calculation; the note and a screen reader say why.
    m_phase = Phase::NoAnswer;
    m_patience->stop();
    m_noAnswer = why;
    m_serviceReason = reason;
    m_refused.clear(); // the newer news
    draw();
    m_announcer->announce(noAnswerNote());
}

void ResultArea::dayCountTyped(const QString &dayCount)
{
    if (dayCount != m_typedDayCount) {
        // Said until the next change.
        m_readAs.clear();
        m_refused.clear();
    }
    m_typedDayCount = dayCount;
    draw();
}

void ResultArea::startDateTaken(const QString &readAs)
{
    m_refused.clear();
    if (!readAs.isEmpty())
        m_readAs = QStringLiteral("Read as %1.").arg(readAs);
    draw();
    // A date that could have been misread is said as read, wherever the focus is.
    if (!readAs.isEmpty())
        m_announcer->announce(m_readAs);
}

void ResultArea::inputRefused(const QString &why)
{
    m_refused = why;
    draw();
    m_announcer->announce(why);
}

void ResultArea::refusedTextDropped()
{
    m_refused.clear();
    draw();
}

bool ResultArea::refusedAsGiven() const
{
    // Where an input was missing, the note asks for it, and Return then asks with it.
    return m_phase == Phase::NoAnswer && m_noAnswer == NoAnswer::Refused && m_requested.procedureChosen
        && !m_requested.dayCount.isEmpty() && m_typedDayCount == m_requested.dayCount;
}

void ResultArea::remindOfRefusal()
{
    m_announcer->announce(noAnswerNote());
}

bool ResultArea::isStale() const
{
    return m_phase == Phase::Shown && m_answer->dayCount != m_typedDayCount;
}

QString ResultArea::noAnswerNote() const
{
    if (m_noAnswer == NoAnswer::Lost)
        return QLatin1String(noAnswerName) + QStringLiteral(". Press Return to try again.");
    // The service refuses what it was not given: asking it again for the same could only fail.
    const bool noCount = m_requested.dayCount.isEmpty();
    if (!m_requested.procedureChosen && noCount)
        return QStringLiteral("No procedure is chosen and no day count is given. Choose a procedure in the list and "
                              "type a day count.");
    if (!m_requested.procedureChosen)
        return QStringLiteral(
            "No procedure is chosen, and the calculator service sent no end date. Choose one in the list.");
    if (noCount)
        return QStringLiteral("No day count is given. Type one and press Return.");
    if (m_noAnswer == NoAnswer::Refused) {
        // Asked again for the same, the service would refuse again: the inputs are to change.
        const QString change = QStringLiteral("Change the procedure, the start date or the day count.");
        if (m_serviceReason.trimmed().isEmpty())
            return QStringLiteral("The calculator service refused these inputs. ") + change;
        return QStringLiteral("The calculator service refused these inputs: %1. %2")
            .arg(OutsideText::quoted(m_serviceReason), change);
    }
    return QStringLiteral("The calculator service sent no end date for these inputs. Press Return to try again.");
}

// The one line beside the end date says the most pressing of what there is to say.
QString ResultArea::note() const
{
    if (!m_refused.isEmpty())
        return m_refused;
    if (isStale())
        return staleNote(m_answer->dayCount, m_typedDayCount);
    if (m_phase == Phase::NoAnswer)
        return noAnswerNote();
    if (m_phase == Phase::Waiting && m_waitedLong)
        return QLatin1String(stillWaitingNote);
    if (!m_readAs.isEmpty())
        return m_readAs;
    if (!m_requested.procedureChosen && (m_phase == Phase::Fresh || m_phase == Phase::Waiting))
        return QLatin1String(chooseProcedure);
    return {};
}

void ResultArea::draw()
{
    const bool stale = isStale();
    FittingLabel *endDate = m_labels.endDate;
    switch (m_phase) {
    case Phase::Fresh:
        endDate->setFittingText(QString());
        endDate->setAccessibleName(QString());
        break;
    case Phase::Shown:
        endDate->setFittingText(m_answer->reply.anticipatedScrutinyEndDate);
        endDate->setAccessibleName(QString()); // its text, the date
        break;
    case Phase::Waiting:
    case Phase::NotStarted:
    case Phase::NoAnswer:
        endDate->setFittingText(QStringLiteral("Er ..."));
        endDate->setAccessibleName(QLatin1String(m_phase == Phase::Waiting        ? waitingName
                                                     : m_phase == Phase::NoAnswer ? noAnswerName
                                                                                  : notStartedName));
        break;
    }
    // The caption and the procedure text stay from the first answer on, through the next wait;
    // while "Er ..." is shown they are dimmed: they belong to the answer before, not to the
    // inputs on screen.
    const bool previous = m_answer && m_phase != Phase::Shown;
    m_labels.caption->setVisible(m_answer.has_value());
    m_labels.procedure->setFittingText(m_answer ? m_answer->reply.procedure : QString());
    for (FittingLabel *label : {m_labels.caption, m_labels.procedure})
        previous ? TextColour::dim(label) : TextColour::redraw(label);
    // Dimmed while it answers another day count: still there to compare with, but plainly not
    // the answer for what the field now holds.
    stale ? TextColour::dim(endDate) : TextColour::redraw(endDate);
    endDate->setAccessibleDescription(
        stale ? QStringLiteral("Anticipated scrutiny end date for %1; the day count field now holds %2")
                    .arg(days(m_answer->dayCount), days(m_typedDayCount))
              : QStringLiteral("Anticipated scrutiny end date"));
    const QString said = note();
    if (!said.isEmpty())
        m_labels.note->setFittingText(said);
    m_labels.note->setVisible(!said.isEmpty());
    m_calculateAgain->setEnabled(stale || (m_phase == Phase::NoAnswer && !refusedAsGiven()));
    m_copy->setEnabled(m_phase == Phase::Shown);
}
