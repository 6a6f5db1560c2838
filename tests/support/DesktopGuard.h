#pragma once

#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QString>

// The application's palette, style, font and default locale as they are at construction, put
// back at destruction. A failed QCOMPARE or QVERIFY returns from the test at once: a restore
// written at the end would then be skipped, and every later test would run on the wrong desktop.
class DesktopGuard
{
public:
    DesktopGuard();
    ~DesktopGuard();
    DesktopGuard(const DesktopGuard &) = delete;
    DesktopGuard &operator=(const DesktopGuard &) = delete;

private:
    QPalette m_palette;
    QString m_style;
    QFont m_font;
    QLocale m_locale;
};
