#include "OutsideText.h"

namespace OutsideText {

namespace {

// A date, a day count or a reason takes at most a few dozen characters; a longer text is shown
// by its start.
constexpr qsizetype longestShown = 100;
constexpr qsizetype shownStart = 40;

QString shortened(const QString &text)
{
    qsizetype length = shownStart;
    if (text.at(length - 1).isHighSurrogate())
        --length; // half a character would show as a box
    return text.left(length) + u'\u2026';
}

} // namespace

QString cleaned(const QString &text)
{
    // Line breaks and tabs become spaces first, so that words either side stay apart.
    const QString spaced = text.simplified();
    QString visible;
    visible.reserve(spaced.size());
    for (const QChar c : spaced) {
        const QChar::Category category = c.category();
        if (category != QChar::Other_Format && category != QChar::Other_Control)
            visible.append(c);
    }
    // A dropped character may have stood between two spaces.
    return visible.simplified();
}

QString quoted(const QString &text)
{
    const QString shown = cleaned(text);
    // First strong isolate ... pop directional isolate.
    return QStringLiteral("\u201C\u2068%1\u2069\u201D").arg(shown.size() > longestShown ? shortened(shown) : shown);
}

} // namespace OutsideText
