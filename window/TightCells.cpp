#include "TightCells.h"

#include <QCalendarWidget>
#include <QProxyStyle>
#include <QTableView>

namespace {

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

TightCells::TightCells(QCalendarWidget *calendar, QTableView *days)
    : QObject(calendar)
    , m_calendar(calendar)
    , m_days(days)
    , m_tight(new TightCellStyle)
{
    m_tight->setParent(this);
}

void TightCells::fit()
{
    // A cell takes a day's two digits and the style's margin either side, plus a pixel each.
    QStyle *stock = m_calendar->style();
    const int margins = 2 * (stock->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_days) + 1);
    const int cell = m_calendar->width() / m_days->model()->columnCount();
    // The delegate elides a text that fills its box to the last pixel: it needs one spare.
    const bool tight = cell <= m_days->fontMetrics().horizontalAdvance(QStringLiteral("00")) + margins;
    if (tight != (m_days->style() == m_tight))
        m_days->setStyle(tight ? m_tight : nullptr);
}
