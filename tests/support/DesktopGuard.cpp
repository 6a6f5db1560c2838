#include "DesktopGuard.h"

#include <QApplication>
#include <QStyle>

DesktopGuard::DesktopGuard()
    : m_palette(QApplication::palette())
    , m_style(QApplication::style()->name())
    , m_font(QApplication::font())
{
}

DesktopGuard::~DesktopGuard()
{
    // The style first: a style may set the application's palette as it is put in place.
    if (QApplication::style()->name().compare(m_style, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(m_style);
    if (QApplication::palette() != m_palette)
        QApplication::setPalette(m_palette);
    if (QApplication::font() != m_font)
        QApplication::setFont(m_font);
    if (QLocale() != m_locale)
        QLocale::setDefault(m_locale);
}
