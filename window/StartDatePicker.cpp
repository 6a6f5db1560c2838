#include "StartDatePicker.h"

#include "CalendarHeader.h"
#include "Contrast.h"
#include "DayClock.h"
#include "FocusRing.h"
#include "MonthGrid.h"
#include "StartDateEntry.h"
#include "accessibility/Announcer.h"
#include "accessibility/DayGridAccessible.h"

#include <QAction>
#include <QCalendarWidget>
#include <QClipboard>
#include <QEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QProxyStyle>
#include <QTableView>
#include <QTextCharFormat>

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

// A character typed in the grid that begins a written date; the grid's own keys type none.
bool beginsADate(const QKeyEvent &key)
{
    const QString text = key.text();
    return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0 && text.size() == 1
        && text.at(0).isPrint() && !text.at(0).isSpace();
}

bool isYearKey(const QKeyEvent &key)
{
    const bool page = key.key() == Qt::Key_PageUp || key.key() == Qt::Key_PageDown;
    return page && (key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
}

// The grid's cells keep a margin that does not shrink with them: in a grid drawn narrower than
// designed, a day's two digits would not fit beside it and be elided.
class TightCellStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        return metric == PM_FocusFrameHMargin ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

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
    m_announcer = new Announcer(this);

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
    m_tightCells = new TightCellStyle;
    m_tightCells->setParent(this);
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
    connect(m_today, &QAction::triggered, this, [this] { pick(m_clock.today()); });
    connect(m_calendar, &QCalendarWidget::currentPageChanged, m_header, &CalendarHeader::showMonth);
    connect(&clock, &DayClock::DayTurned, m_header, [this] { m_header->showToday(m_clock.today()); });
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] { emit DateChanged(selectedDate()); });
    connect(m_entry, &StartDateEntry::Entered, this, &StartDatePicker::take);
    connect(m_entry, &StartDateEntry::EscapePressed, m_days, [this] { m_days->setFocus(); });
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
        if (key.matches(QKeySequence::Paste)) {
            const QString pasted = QGuiApplication::clipboard()->text();
            if (pasted.trimmed().isEmpty())
                emit DateTyped({QDate(), false, QStringLiteral("The clipboard holds no text to read as a date.")});
            else
                take(pasted);
            return true;
        }
        if (beginsADate(key)) {
            m_entry->open(key.text());
            // Orca says nothing of a line that takes the focus as it opens: it is told in words.
            m_announcer->announce(QStringLiteral("Typing a start date. Return takes it, Escape leaves it."));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StartDatePicker::showReadableColours()
{
    // The stock calendar draws weekends in pure red, other months in the disabled text colour and
    // the selected day in the theme's highlight: on many palettes, light or dark, too faint to read.
    const QPalette theme = palette();
    const QColor base = theme.color(QPalette::Base);
    const QColor headerBase = theme.color(QPalette::AlternateBase);
    const QColor text = theme.color(QPalette::Text);

    QTextCharFormat header;
    header.setForeground(Contrast::atLeast(Contrast::readable, text, {headerBase}));
    m_calendar->setHeaderTextFormat(header);
    QTextCharFormat weekday;
    weekday.setForeground(Contrast::atLeast(Contrast::readable, text, {base, headerBase}));
    QTextCharFormat weekend;
    weekend.setForeground(Contrast::atLeast(Contrast::readable, QColor(Qt::red), {base, headerBase}));
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        const auto dayOfWeek = Qt::DayOfWeek(day);
        const bool isWeekend = dayOfWeek == Qt::Saturday || dayOfWeek == Qt::Sunday;
        m_calendar->setWeekdayTextFormat(dayOfWeek, isWeekend ? weekend : weekday);
    }

    QPalette grid = m_days->palette();
    grid.setColor(QPalette::Disabled, QPalette::Text,
                  Contrast::atLeast(Contrast::dimmed, Contrast::mixed(text, base, 0.5), {base}));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor selectedText = theme.color(group, QPalette::HighlightedText);
        grid.setColor(group, QPalette::Highlight,
                      Contrast::atLeast(Contrast::readable, theme.color(group, QPalette::Highlight), {selectedText}));
    }
    m_days->setPalette(grid);
    // Today's ring is a drawn mark, not a text: 3:1 against the grid is what it needs to be seen.
    m_calendar->setTodayRing(Contrast::atLeast(Contrast::dimmed, theme.color(QPalette::Highlight), {base}));

    QPalette buttons = m_header->palette();
    buttons.setColor(
        QPalette::ButtonText,
        Contrast::atLeast(Contrast::readable, theme.color(QPalette::ButtonText), {theme.color(QPalette::Window)}));
    m_header->setPalette(buttons);
}

void StartDatePicker::take(const QString &text)
{
    const TypedDate::Reading reading = TypedDate::read(text, locale());
    if (reading.date.isValid()) {
        if (m_entry->isVisible())
            m_days->setFocus(); // which closes the line
        pick(reading.date);
    } else if (!m_entry->isVisible()) {
        m_entry->open(text); // a pasted text, to be put right
    }
    emit DateTyped(reading);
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
    if (!m_days)
        return; // its parts are still being made, in its font
    const int ring = FocusRing::thickness;
    const QRect inside = rect().adjusted(ring, ring, -ring, -ring);
    const int headerHeight = headerLines * QFontInfo(font()).pixelSize();
    m_header->setGeometry(inside.left(), inside.top(), inside.width(), headerHeight);
    m_entry->setGeometry(m_header->geometry());
    m_calendar->setGeometry(inside.adjusted(0, headerHeight, 0, 0));
    tightenCellsWhereNeeded();
}

void StartDatePicker::tightenCellsWhereNeeded()
{
    // A cell takes a day's two digits and the style's margin either side, plus a pixel each.
    if (!m_days)
        return;
    QStyle *stock = m_calendar->style();
    const int margins = 2 * (stock->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_days) + 1);
    const int cell = m_calendar->width() / m_days->model()->columnCount();
    // The delegate elides a text that fills its box to the last pixel: it needs one spare.
    const bool tight = cell <= m_days->fontMetrics().horizontalAdvance(QStringLiteral("00")) + margins;
    if (tight != (m_days->style() == m_tightCells))
        m_days->setStyle(tight ? m_tightCells : nullptr);
}
