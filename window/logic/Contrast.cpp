#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace Contrast {

namespace {

double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

} // namespace

double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mixed(const QColor &from, const QColor &to, double share)
{
    const auto channel = [share](float a, float b) { return float(a + (b - a) * share); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()));
}

QColor atLeast(double minimum, const QColor &colour, const QList<QColor> &backgrounds)
{
    const auto enough = [&](const QColor &candidate) {
        return std::all_of(backgrounds.cbegin(), backgrounds.cend(),
                           [&](const QColor &background) { return ratio(candidate, background) >= minimum; });
    };
    double darkest = 1;
    for (const QColor &background : backgrounds)
        darkest = std::min(darkest, luminance(background));
    const QColor extreme = darkest > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    QColor candidate = colour;
    for (int step = 1; step <= 20 && !enough(candidate); ++step)
        candidate = mixed(colour, extreme, step / 20.0);
    return candidate;
}

QColor onWindow(const QColor &fixed, const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor themeText = palette.color(QPalette::WindowText);
    const bool dark = luminance(window) < luminance(themeText);
    return dark && ratio(fixed, window) < readable ? themeText : fixed;
}

} // namespace Contrast
