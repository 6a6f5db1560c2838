#pragma once

#include "TextFit.h"

#include <QFont>
#include <QSize>
#include <QString>

#include <optional>

// A text, the font it is drawn in where it fits (its full size) and the room it has, and the
// font that makes it fit: no larger than the full size, no smaller than a minimum. The fitted font
// is worked out when first asked for and kept until the text, the font or the room changes:
// every size tried loads a font of its own, and a control is told its room and its font many
// times over as a window is laid out.
class FittedText
{
public:
    enum Lines { OneLine, Wrapped };

    FittedText(const QFont &fullSize, Lines lines, int minimumPixels = TextFit::smallestPixels);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    void setFullSize(const QFont &font, int minimumPixels);
    const QFont &fullSize() const { return m_fullSize; }
    void setRoom(QSize room);
    // The full size where the text fits its room, else the largest size that fits.
    QFont font() const;

private:
    QString m_text;
    QFont m_fullSize;
    Lines m_lines;
    int m_minimumPixels;
    QSize m_room;
    mutable std::optional<QFont> m_fitted;
};
