#include "StartDatePicker.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLocale>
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

    connect(m_previous, &QToolButton::clicked, m_calendar, &QCalendarWidget::showPreviousMonth);
    connect(m_next, &QToolButton::clicked, m_calendar, &QCalendarWidget::showNextMonth);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &StartDatePicker::showMonth);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            [this] { emit DateChanged(selectedDate()); });
    showMonth(m_calendar->yearShown(), m_calendar->monthShown());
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
    const int button = headerHeight;
    m_previous->setGeometry(0, 0, button, headerHeight);
    m_month->setGeometry(button, 0, width() - 2 * button, headerHeight);
    m_next->setGeometry(width() - button, 0, button, headerHeight);
    m_calendar->setGeometry(0, headerHeight, width(), height() - headerHeight);
}
