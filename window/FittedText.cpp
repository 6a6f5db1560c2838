#include "FittedText.h"

FittedText::FittedText(const QFont &fullSize, Lines lines, int minimumPixels)
    : m_fullSize(fullSize)
    , m_lines(lines)
    , m_minimumPixels(minimumPixels)
{
}

void FittedText::setText(const QString &text)
{
    if (text != m_text) {
        m_text = text;
        m_fitted.reset();
    }
}

void FittedText::setFullSize(const QFont &font, int minimumPixels)
{
    // Which attributes the font sets counts too: the control resolves the others from its parent.
    if (font != m_fullSize || font.resolveMask() != m_fullSize.resolveMask() || minimumPixels != m_minimumPixels) {
        m_fullSize = font;
        m_minimumPixels = minimumPixels;
        m_fitted.reset();
    }
}

void FittedText::setRoom(QSize room)
{
    if (room != m_room) {
        m_room = room;
        m_fitted.reset();
    }
}

QFont FittedText::font() const
{
    if (!m_fitted)
        m_fitted = TextFit::fitting(m_fullSize, m_text, m_room, m_lines == Wrapped, m_minimumPixels);
    return *m_fitted;
}
