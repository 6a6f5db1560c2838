#include "StartDatePicker.h"

#include "CalendarColours.h"
#include "CalendarHeader.h"
#include "DateTyping.h"
#include "DayClock.h"
#include "FocusRing.h"
#include "MonthGrid.h"
#include "StartDateEntry.h"
#include "TightCells.h"
#include "accessibility/DayGridAccessible.h"

#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace {

// The month's row is twice as high as the texts.
constexpr int headerLines = 2;

// Back to today, from anywhere in the window.
QAction *newTodayAction(QWidget *picker)
{
    auto *today = new QAction(QStringLiteral("Today"), picker);
    today->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_T));
    today->setShortcutContext(Qt::WindowShortcut);
    picker->addAction(today);
    return today;
}

bool isYearKey(const QKeyEvent &key)
{
    const bool page = key.key() == Qt::Key_PageUp || key.key() == Qt::Key_PageDown;
    return page && (key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
}

} // namespace

StartDatePicker::StartDatePicker(const DayClock &clock, QWidget *parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_today(newTodayAction(this))
{
    // Before the parts are made, which are then made in it: a calendar told a new font lays
    // itself out anew.
    QFont small = font();
    small.setPixelSize(fontPixels);
    setFont(small);
    m_header = new CalendarHeader(m_today, TypedDate::earliest().year(), TypedDate::latest().year(), this);
    m_calendar = new MonthGrid(clock, this);
    m_entry = new StartDateEntry(this);

    // The stock navigation bar and week numbers do not fit this box; our own header replaces them.
    // The stock date editor, opened by typing, makes other dates than the one typed.
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setDateEditEnabled(false); // our own line takes typed dates
    m_calendar->setDateRange(TypedDate::earliest(), TypedDate::latest());
    m_calendar->setSelectedDate(clock.today());
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    m_calendar->setGridVisible(false);
    DayGridAccessible::install();
    setFocusProxy(m_calendar);
    setFocusPolicy(Qt::StrongFocus);
    m_days = m_calendar->findChild<QTableView *>();
    m_days->installEventFilter(this);
    m_tightCells = new TightCells(m_calendar, m_days);
    m_typing = new DateTyping(this, m_days, m_entry);
    new FocusRing(this, m_days); // in the border kept free for it
    // The grid holds the focus, so it carries the picker's name too: a stock calendar has none.
    for (QWidget *named : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_days)}) {
        named->setAccessibleName(QStringLiteral("Start date"));
        named->setAccessibleDescription(QStringLiteral("The date on which the scrutiny period starts"));
    }
    // The grid's sections would not shrink below the size of a stock header's text.
    m_days->horizontalHeader()->setMinimumSectionSize(0);
    m_days->verticalHeader()->setMinimumSectionSize(0);

    connect(m_header, &CalendarHeader::PreviousMonthPressed, m_calendar, &QCalendarWidget::showPreviousMonth);
    connect(m_header, &CalendarHeader::NextMonthPressed, m_calendar, &QCalendarWidget::showNextMonth);
    connect(m_header, &CalendarHeader::MonthChosen, this, [this](int month) {
        const QDate shown = inView();
        pick(shown.addMonths(month - shown.month()));
    });
    connect(m_header, &CalendarHeader::YearChosen, this, [this](int year) {
        const QDate shown = inView();
        pick(shown.addYears(year - shown.year()));
    });
    connect(m_today, &QAction::triggered, this, [this] {
        m_typing->dismiss();
        pick(m_clock.today());
    });
    connect(m_calendar, &QCalendarWidget::currentPageChanged, m_header, &CalendarHeader::showMonth);
    connect(&clock, &DayClock::DayTurned, m_header, [this] { m_header->showToday(m_clock.today()); });
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
        m_typing->datePicked();
        emit DateChanged(selectedDate());
    });
    connect(m_typing, &DateTyping::DateRead, this, &StartDatePicker::pick);
    connect(m_typing, &DateTyping::DateTyped, this, &StartDatePicker::DateTyped);
    connect(m_typing, &DateTyping::TypingDropped, this, &StartDatePicker::TypingDropped);
    m_header->showMonth(m_calendar->yearShown(), m_calendar->monthShown());
    m_header->showToday(clock.today());
    showReadableColours();
}

void StartDatePicker::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        showReadableColours();
    if (event->type() == QEvent::FontChange)
        layOut();
    QWidget::changeEvent(event);
}

bool StartDatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_days && event->type() == QEvent::KeyPress) {
        const auto &key = *static_cast<QKeyEvent *>(event);
        if (isYearKey(key)) {
            pick(inView().addYears(key.key() == Qt::Key_PageUp ? -1 : 1));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool StartDatePicker::takesPaste(const QWidget *focused) const
{
    return m_typing->takesPaste(focused);
}

void StartDatePicker::paste(QClipboard::Mode mode)
{
    m_typing->paste(mode);
}

void StartDatePicker::showReadableColours()
{
    CalendarColours::showReadable(palette(), m_calendar, m_days, m_header);
}

QDate StartDatePicker::selectedDate() const
{
    return m_calendar->selectedDate();
}

QDate StartDatePicker::inView() const
{
    const QDate firstShown(m_calendar->yearShown(), m_calendar->monthShown(), 1);
    return firstShown.addDays(std::min(selectedDate().day(), firstShown.daysInMonth()) - 1);
}

void StartDatePicker::pick(QDate date)
{
    if (date < TypedDate::earliest() || date > TypedDate::latest())
        return;
    if (date != selectedDate())
        m_calendar->setSelectedDate(date); // which turns to its month
    else
        m_calendar->setCurrentPage(date.year(), date.month());
}

void StartDatePicker::resizeEvent(QResizeEvent *)
{
    layOut();
}

void StartDatePicker::layOut()
{
    if (!m_tightCells)
        return; // its parts are still being made, in its font
    const int ring = FocusRing::thickness;
    const QRect inside = rect().adjusted(ring, ring, -ring, -ring);
    const int headerHeight = headerLines * QFontInfo(font()).pixelSize();
    m_header->setGeometry(inside.left(), inside.top(), inside.width(), headerHeight);
    m_entry->setGeometry(m_header->geometry());
    m_calendar->setGeometry(inside.adjusted(0, headerHeight, 0, 0));
    m_tightCells->fit();
}
