#include "StartDatePicker.h"

#include "Contrast.h"
#include "FocusRing.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>

namespace {

constexpr int headerHeight = 20;
constexpr int fontPixels = 10;

QToolButton *monthButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

StartDatePicker::StartDatePicker(QWidget *parent)
    : QWidget(parent)
    , m_previous(monthButton(Qt::LeftArrow, this))
    , m_month(new QLabel(this))
    , m_next(monthButton(Qt::RightArrow, this))
    , m_calendar(new QCalendarWidget(this))
{
    QFont small = font();
    small.setPixelSize(fontPixels);
    setFont(small);
    QFont bold = small;
    bold.setBold(true);
    m_month->setFont(bold);
    m_month->setAlignment(Qt::AlignCenter);

    // The stock navigation bar and week numbers do not fit this box; our own header replaces them.
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    m_calendar->setGridVisible(false);
    setFocusProxy(m_calendar);
    setFocusPolicy(Qt::StrongFocus);
    m_days = m_calendar->findChild<QTableView *>();
    new FocusRing(this, m_days); // in the border kept free for it
    // The grid holds the focus, so it carries the picker's name too: a stock calendar has none.
    for (QWidget *named : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_days)}) {
        named->setAccessibleName(QStringLiteral("Start date"));
        named->setAccessibleDescription(QStringLiteral("The date on which the scrutiny period starts"));
    }
    m_previous->setAccessibleName(QStringLiteral("Previous month"));
    m_next->setAccessibleName(QStringLiteral("Next month"));
    // The grid's sections would not shrink below the size of a stock header's text.
    m_days->horizontalHeader()->setMinimumSectionSize(0);
    m_days->verticalHeader()->setMinimumSectionSize(0);

    connect(m_previous, &QToolButton::clicked, m_calendar, &QCalendarWidget::showPreviousMonth);
    connect(m_next, &QToolButton::clicked, m_calendar, &QCalendarWidget::showNextMonth);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &StartDatePicker::showMonth);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] { emit DateChanged(selectedDate()); });
    showMonth(m_calendar->yearShown(), m_calendar->monthShown());
    showReadableColours();
}

void StartDatePicker::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        showReadableColours();
    QWidget::changeEvent(event);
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

    QPalette month = m_month->palette();
    month.setColor(
        QPalette::WindowText,
        Contrast::atLeast(Contrast::readable, theme.color(QPalette::WindowText), {theme.color(QPalette::Window)}));
    m_month->setPalette(month);
}

QDate StartDatePicker::selectedDate() const
{
    return m_calendar->selectedDate();
}

void StartDatePicker::showMonth(int year, int month)
{
    m_month->setText(locale().standaloneMonthName(month) + QLatin1Char(' ') + QString::number(year));
}

void StartDatePicker::resizeEvent(QResizeEvent *)
{
    const int ring = FocusRing::thickness;
    const QRect inside = rect().adjusted(ring, ring, -ring, -ring);
    const int button = headerHeight;
    m_previous->setGeometry(inside.left(), inside.top(), button, headerHeight);
    m_month->setGeometry(inside.left() + button, inside.top(), inside.width() - 2 * button, headerHeight);
    m_next->setGeometry(inside.right() + 1 - button, inside.top(), button, headerHeight);
    m_calendar->setGeometry(inside.adjusted(0, headerHeight, 0, 0));
}
