#include "CalendarHeader.h"

#include "FittingButton.h"
#include "TextFit.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace {

QToolButton *arrowButton(Qt::ArrowType arrow, const char *objectName, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

// A button that opens its menu below itself, marked as a menu after its text: the indicator a
// tool button's own menu draws would cover so short a text.
FittingButton *choiceButton(const char *name, QMenu *menu, QWidget *parent)
{
    auto *button = new FittingButton(parent, FittingButton::Look::Menu);
    button->setObjectName(QLatin1String(name));
    QObject::connect(button, &QToolButton::clicked, menu,
                     [button, menu] { menu->popup(button->mapToGlobal(button->rect().bottomLeft())); });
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

// A menu whose items are marked as one choice among them.
QMenu *choiceMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    new QActionGroup(menu);
    return menu;
}

} // namespace

CalendarHeader::CalendarHeader(QAction *today, int firstYear, int lastYear, QWidget *parent)
    : QWidget(parent)
    , m_firstYear(firstYear)
    , m_lastYear(lastYear)
    , m_months(choiceMenu(this))
    , m_years(choiceMenu(this))
{
    m_monthButton = choiceButton("MonthChooser", m_months, this);
    m_monthButton->setAccessibleDescription(QStringLiteral("Choose the month"));
    m_yearButton = choiceButton("YearChooser", m_years, this);
    m_yearButton->setAccessibleDescription(QStringLiteral("Choose the year"));
    m_previous = arrowButton(Qt::LeftArrow, "PreviousMonth", QStringLiteral("Previous month"), this);
    // Today's page between the month arrows, its day's number on it: framed as a page it reads as
    // a way to that day, which a bare mark in so small a room does not.
    m_today = new FittingButton(this, FittingButton::Look::Page);
    m_today->setObjectName(QStringLiteral("Today"));
    m_today->setAccessibleName(today->text());
    m_today->setToolTip(today->text() + QStringLiteral(" (") + today->shortcut().toString(QKeySequence::NativeText)
                        + QLatin1Char(')'));
    m_next = arrowButton(Qt::RightArrow, "NextMonth", QStringLiteral("Next month"), this);

    connect(m_previous, &QToolButton::clicked, this, &CalendarHeader::PreviousMonthPressed);
    connect(m_next, &QToolButton::clicked, this, &CalendarHeader::NextMonthPressed);
    connect(m_today, &QToolButton::clicked, today, &QAction::trigger);
    connect(m_months, &QMenu::aboutToShow, this, &CalendarHeader::offerMonths);
    connect(m_years, &QMenu::aboutToShow, this, &CalendarHeader::offerYears);
    connect(m_months, &QMenu::triggered, this, [this](QAction *chosen) { emit MonthChosen(chosen->data().toInt()); });
    connect(m_years, &QMenu::triggered, this, [this](QAction *chosen) { emit YearChosen(chosen->data().toInt()); });
    showToday();
    fitTexts();
}

void CalendarHeader::showToday()
{
    const QString day = QString::number(QDate::currentDate().day());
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

void CalendarHeader::offerMonths()
{
    m_months->clear();
    for (int month = 1; month <= 12; ++month)
        offer(m_months, locale().standaloneMonthName(month), month, m_month);
}

void CalendarHeader::offerYears()
{
    m_years->clear();
    const int first = std::max(m_firstYear, m_year - yearsAround);
    const int last = std::min(m_lastYear, m_year + yearsAround);
    for (int year = first; year <= last; ++year)
        offer(m_years, QString::number(year), year, m_year);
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
    for (FittingButton *text : {m_monthButton, m_yearButton})
        text->setFullSize(choiceFont(), 1);
    m_today->setFullSize(choiceFont(), 1);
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
