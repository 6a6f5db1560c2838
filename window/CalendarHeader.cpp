#include "CalendarHeader.h"

#include "ArrowButton.h"
#include "MenuButton.h"
#include "TextFit.h"
#include "TodayPage.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>

#include <algorithm>

namespace {

ArrowButton *arrowButton(Qt::ArrowType arrow, const char *objectName, const QString &name, QWidget *parent)
{
    auto *button = new ArrowButton(arrow, name, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setAutoRaise(true);
    button->setToolTip(name);
    return button;
}

// One item of a month or year menu; the one shown is marked, and highlighted for the arrow keys.
void offer(QMenu *menu, const QString &text, int value, int shown)
{
    QAction *item = menu->addAction(text);
    item->setData(value);
    item->setCheckable(true);
    item->setChecked(value == shown);
    item->setActionGroup(menu->findChild<QActionGroup *>());
    if (value == shown)
        menu->setActiveAction(item);
}

} // namespace

CalendarHeader::CalendarHeader(QAction *today, int firstYear, int lastYear, QWidget *parent)
    : QWidget(parent)
    , m_firstYear(firstYear)
    , m_lastYear(lastYear)
    , m_monthButton(new MenuButton(
          [this] { return choiceMenu(&CalendarHeader::offerMonths, &CalendarHeader::MonthChosen); }, this))
    , m_yearButton(
          new MenuButton([this] { return choiceMenu(&CalendarHeader::offerYears, &CalendarHeader::YearChosen); }, this))
{
    m_monthButton->setObjectName(QStringLiteral("MonthChooser"));
    m_monthButton->setAccessibleDescription(QStringLiteral("Choose the month"));
    m_yearButton->setObjectName(QStringLiteral("YearChooser"));
    m_yearButton->setAccessibleDescription(QStringLiteral("Choose the year"));
    m_previous = arrowButton(Qt::LeftArrow, "PreviousMonth", QStringLiteral("Previous month"), this);
    // Today's page between the month arrows.
    m_today = new TodayPage(this);
    m_today->setObjectName(QStringLiteral("Today"));
    m_today->setAccessibleName(today->text());
    m_today->setToolTip(today->text() + QStringLiteral(" (") + today->shortcut().toString(QKeySequence::NativeText)
                        + QLatin1Char(')'));
    m_next = arrowButton(Qt::RightArrow, "NextMonth", QStringLiteral("Next month"), this);

    connect(m_previous, &QToolButton::clicked, this, &CalendarHeader::PreviousMonthPressed);
    connect(m_next, &QToolButton::clicked, this, &CalendarHeader::NextMonthPressed);
    connect(m_today, &QToolButton::clicked, today, &QAction::trigger);
    // In their bold font before the texts are fitted to it.
    fitTexts();
}

QMenu *CalendarHeader::choiceMenu(void (CalendarHeader::*offer)(QMenu *), void (CalendarHeader::*chosen)(int))
{
    // Its items are marked as one choice among them, and offered afresh as it opens.
    auto *menu = new QMenu(this);
    new QActionGroup(menu);
    connect(menu, &QMenu::aboutToShow, this, [this, menu, offer] { (this->*offer)(menu); });
    connect(menu, &QMenu::triggered, this,
            [this, chosen](QAction *item) { emit(this->*chosen)(item->data().toInt()); });
    return menu;
}

void CalendarHeader::showToday(QDate today)
{
    const QString day = QString::number(today.day());
    if (m_today->text() != day)
        m_today->setFittingText(day);
}

void CalendarHeader::showMonth(int year, int month)
{
    m_year = year;
    m_month = month;
    const QString monthName = locale().standaloneMonthName(month);
    m_monthButton->setFittingText(monthName);
    m_monthButton->setAccessibleName(QStringLiteral("Month: ") + monthName);
    m_yearButton->setFittingText(QString::number(year));
    m_yearButton->setAccessibleName(QStringLiteral("Year: ") + QString::number(year));
    layOut(); // the month's name takes the room it needs
}

void CalendarHeader::offerMonths(QMenu *menu)
{
    menu->clear();
    for (int month = 1; month <= 12; ++month)
        offer(menu, locale().standaloneMonthName(month), month, m_month);
}

void CalendarHeader::offerYears(QMenu *menu)
{
    menu->clear();
    const int first = std::max(m_firstYear, m_year - yearsAround);
    const int last = std::min(m_lastYear, m_year + yearsAround);
    for (int year = first; year <= last; ++year)
        offer(menu, QString::number(year), year, m_year);
}

void CalendarHeader::resizeEvent(QResizeEvent *)
{
    layOut();
}

void CalendarHeader::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        fitTexts();
        layOut();
    }
    QWidget::changeEvent(event);
}

QFont CalendarHeader::choiceFont() const
{
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

void CalendarHeader::fitTexts()
{
    for (FittingButton *text : std::initializer_list<FittingButton *>{m_monthButton, m_yearButton, m_today})
        text->setFullSize(choiceFont(), 1);
}

void CalendarHeader::layOut()
{
    // The three buttons on the right narrower than high, the arrows no wider than their small
    // triangles need and today's page a little wider; the month and the year share the rest as
    // their texts and marks need it, so that where both must shrink they shrink alike and one is
    // never drawn at half the other's size.
    const int h = height();
    const int arrow = h * 3 / 5;
    const int page = h * 4 / 5;
    const int choices = std::max(0, width() - 2 * arrow - page);
    // The frames and the menu's mark, the same for both and no smaller where the texts must be:
    // only the room for the texts is shared in proportion.
    const int frames = m_yearButton->width() - m_yearButton->textBox().width();
    const int texts = std::max(0, choices - 2 * frames);
    const int monthText = TextFit::lineWidth(choiceFont(), m_monthButton->text());
    const int yearText = TextFit::lineWidth(choiceFont(), QStringLiteral("0000"));
    const int year =
        frames + (monthText + yearText <= texts ? yearText : texts * yearText / std::max(1, monthText + yearText));
    m_monthButton->setGeometry(0, 0, choices - year, h);
    m_yearButton->setGeometry(choices - year, 0, year, h);
    m_previous->setGeometry(choices, 0, arrow, h);
    m_today->setGeometry(choices + arrow, 0, page, h);
    m_next->setGeometry(choices + arrow + page, 0, width() - choices - arrow - page, h);
}
