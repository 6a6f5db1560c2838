#include "ScreenFit.h"

#include "Placement.h"
#include "ScaledLayout.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace {

// Until the window manager has framed the window, room is kept for a title bar of this height.
constexpr QMargins expectedFrame(0, 30, 0, 0);
// Wayland tells a window nothing of the desktop's panels; room is kept for one of the usual size.
constexpr int unseenPanel = 48;

QSize outerSize(const QMargins &frame)
{
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

} // namespace

ScreenFit::ScreenFit(QMainWindow *window, ScaledLayout &layout, QSize designedContent)
    : QObject(window)
    , m_window(window)
    , m_layout(layout)
    , m_designedContent(designedContent)
{
}

QRect ScreenFit::workArea() const
{
    const QScreen *screen = m_window->screen();
    QRect area = screen->availableGeometry();
    if (area == screen->geometry() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        area.setTop(area.top() + unseenPanel);
    return area;
}

QMargins ScreenFit::frame() const
{
    const QWindow *handle = m_window->windowHandle();
    return m_framed && handle ? handle->frameMargins() : expectedFrame;
}

bool ScreenFit::fit(bool evenIfUnchanged)
{
    // The same layout, larger for a larger desktop font, smaller where the screen's work area has
    // no room for it: every control stays usable and the end date in view.
    const int menuBar = m_window->menuWidget()->sizeHint().height();
    const QSize room = workArea().size() - outerSize(frame()) - QSize(0, menuBar);
    const double growth = ScaledLayout::fontGrowth(QApplication::font());
    const double factor = Placement::scaleToFit(m_designedContent, room, growth);
    // Also where the window is not the layout's size: a window manager may have cut it to the
    // work area before the frame was known.
    const QSize wanted(int(std::lround(m_designedContent.width() * factor)),
                       int(std::lround(m_designedContent.height() * factor)) + menuBar);
    if (factor == m_layout.factor() && m_window->size() == wanted && !evenIfUnchanged)
        return false;
    m_layout.setFactor(factor, growth);
    m_window->resize(wanted);
    emit Fitted();
    return true;
}

void ScreenFit::fitCentred()
{
    fit();
    centre();
}

void ScreenFit::centre()
{
    // The position of a window is that of its frame, title bar included.
    m_window->move(Placement::centred(m_window->size() + outerSize(frame()), workArea()));
}

void ScreenFit::refit(bool evenIfUnchanged)
{
    // Where it is, as far as the screen allows: a person may have put it there.
    if (!fit(evenIfUnchanged))
        return;
    const QRect outer(m_window->pos(), m_window->size() + outerSize(frame()));
    m_window->move(Placement::keptOn(outer, workArea()));
}

void ScreenFit::frameDrawn()
{
    m_framed = true;
    // Now the window manager's frame is known: if it takes more room than was kept, fit again.
    if (fit())
        centre();
    if (QWindow *handle = m_window->windowHandle()) {
        connect(handle, &QWindow::screenChanged, this, [this](QScreen *screen) {
            follow(screen);
            refit();
        });
        follow(handle->screen());
    }
}

void ScreenFit::desktopFontChanged()
{
    refit(true);
}

void ScreenFit::follow(QScreen *screen)
{
    if (m_screen)
        m_screen->disconnect(this);
    m_screen = screen;
    if (!screen)
        return;
    // A panel that appears or goes, a new resolution, or new text scaling on the same screen.
    connect(screen, &QScreen::availableGeometryChanged, this, [this] { refit(); });
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ScreenFit::desktopFontChanged);
}
