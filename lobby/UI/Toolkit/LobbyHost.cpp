/*
 * Holds the single installed LobbyHost pointer and turns main window coordinates into desktop
 * ones, with a plain fallback when there is no window.
 */
#include "UI/Toolkit/LobbyHost.h"

#include <QWidget>

namespace {

LobbyHost*& installedHost()
{
    static LobbyHost* host = nullptr;
    return host;
}

} // namespace

LobbyHost::~LobbyHost()
{
    // A screen asking later must not reach a host that is gone.
    if (installedHost() == this)
        installedHost() = nullptr;
}

void LobbyHost::install(LobbyHost* host)
{
    installedHost() = host;
}

LobbyHost* LobbyHost::installed()
{
    return installedHost();
}

QPoint LobbyHost::mainWindowToGlobal(const QPoint& point) const
{
    const QWidget* window = mainWindow();
    return window ? window->mapToGlobal(point) : point;
}

QRect LobbyHost::mainWindowGlobalRect() const
{
    const QWidget* window = mainWindow();
    // Both the corner and size() leave out the window's frame, so a native title bar is not part
    // of the rectangle.
    return window ? QRect(window->mapToGlobal(QPoint(0, 0)), window->size()) : QRect();
}
