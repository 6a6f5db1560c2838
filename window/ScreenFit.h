#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSize>

class QMainWindow;
class QScreen;
class ScaledLayout;

// Keeps the window's layout fitted to the screen it is on: as it opens, again once the window
// manager's frame is known, and whenever the window moves to another screen, that screen's free
// area or text scaling changes, or the desktop font does. The layout is drawn larger for a
// larger desktop font and smaller where the screen has no room for it; a refit changes no input.
class ScreenFit : public QObject
{
    Q_OBJECT

public:
    // The layout was designed at this content size; the window's menu bar lies above it.
    ScreenFit(QMainWindow *window, ScaledLayout &layout, QSize designedContent);

    // Fits for the frame a window manager usually draws, and centres the window on its screen.
    void fitCentred();
    // The first frame is drawn: the window manager's frame is known, and the window has a screen
    // to follow.
    void frameDrawn();
    // The desktop's font changed: every text is drawn in the new one, at the factor it allows.
    void desktopFontChanged();

signals:
    // The layout is drawn at a new factor (or in a new font).
    void Fitted();

private:
    // The part of the screen that panels leave free.
    QRect workArea() const;
    QMargins frame() const;
    // Fits the layout to the room the frame leaves; false when it was fitted so already.
    bool fit(bool evenIfUnchanged = false);
    void centre();
    // Fits again and keeps the window where it was, as far as its screen allows.
    void refit(bool evenIfUnchanged = false);
    void follow(QScreen *screen);

    QMainWindow *m_window;
    ScaledLayout &m_layout;
    const QSize m_designedContent;
    QPointer<QScreen> m_screen; // whose changes are followed
    bool m_framed = false;
};
