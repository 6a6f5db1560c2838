#include "StartDatePicker.h"

#include "Contrast.h"
#include "DayGridAccessible.h"
#include "FittingLabel.h"
#include "FocusRing.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProxyStyle>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>

namespace {

// The month's row is twice as high as the texts.
constexpr int headerLines = 2;

QToolButton *monthButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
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

StartDatePicker::StartDatePicker(QWidget *parent)
    : QWidget(parent)
    , m_previous(monthButton(Qt::LeftArrow, this))
    , m_month(new FittingLabel(this, FittingLabel::OneLine))
    , m_next(monthButton(Qt::RightArrow, this))
    , m_calendar(new QCalendarWidget(this))
{
    QFont small = font();
    small.setPixelSize(fontPixels);
    setFont(small);
    m_month->setAlignment(Qt::AlignCenter);

    // The stock navigation bar and week numbers do not fit this box; our own header replaces them.
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    m_calendar->setGridVisible(false);
    DayGridAccessible::install();
    setFocusProxy(m_calendar);
    setFocusPolicy(Qt::StrongFocus);
    m_days = m_calendar->findChild<QTableView *>();
    m_tightCells = new TightCellStyle;
    m_tightCells->setParent(this);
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
    if (event->type() == QEvent::FontChange) {
        QFont bold = font();
        bold.setBold(true);
        m_month->setFullSize(bold, 1);
        layOut();
    }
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

QString StartDatePicker::spokenDate(const QDate &date)
{
    return QLocale(QLocale::English, QLocale::UnitedKingdom).toString(date, QStringLiteral("dddd d MMMM yyyy"));
}

QString StartDatePicker::spokenWeekday(const QDate &date)
{
    return QLocale(QLocale::English, QLocale::UnitedKingdom).dayName(date.dayOfWeek());
}

QDate StartDatePicker::selectedDate() const
{
    return m_calendar->selectedDate();
}

void StartDatePicker::showMonth(int year, int month)
{
    m_month->setFittingText(locale().standaloneMonthName(month) + QLatin1Char(' ') + QString::number(year));
}

void StartDatePicker::resizeEvent(QResizeEvent *)
{
    layOut();
}

void StartDatePicker::layOut()
{
    const int ring = FocusRing::thickness;
    const QRect inside = rect().adjusted(ring, ring, -ring, -ring);
    const int headerHeight = headerLines * QFontInfo(font()).pixelSize();
    const int button = headerHeight;
    m_previous->setGeometry(inside.left(), inside.top(), button, headerHeight);
    m_month->setGeometry(inside.left() + button, inside.top(), inside.width() - 2 * button, headerHeight);
    m_month->setFittingText(m_month->text()); // fitted to its new box
    m_next->setGeometry(inside.right() + 1 - button, inside.top(), button, headerHeight);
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
    const bool tight = cell < m_days->fontMetrics().horizontalAdvance(QStringLiteral("00")) + margins;
    if (tight != (m_days->style() == m_tightCells))
        m_days->setStyle(tight ? m_tightCells : nullptr);
}
