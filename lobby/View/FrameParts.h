#pragma once
// What the frame shares with the front object above it: the main window, the window adapters, the
// widgets' way to the window controllers and the application. The front object fills them; the
// frame reads them through its host (FrameHost::installedParts) and never reaches up to the front
// object itself.
#include <boost/shared_ptr.hpp>
#include <functional>

#include "Controllers/SlotsChatWindow.h"
#include "Controllers/SlotsHeroPickWindow.h"
#include "Controllers/SlotsMainWindow.h"
#include "Controllers/SlotsMatchWindow.h"

class QApplication;
class FrmLobbyMain;
class ViewMainWindow;
class ViewChatWindow;
class ViewMatchWindow;
class ViewHeroPickWindow;

// GUI thread.
struct FrameParts
{
    FrameParts() = default;
    FrameParts(const FrameParts&) = delete;
    FrameParts& operator=(const FrameParts&) = delete;

    boost::shared_ptr<FrmLobbyMain> mainForm_;
    boost::shared_ptr<ViewMainWindow> mainWindowView_;
    boost::shared_ptr<ViewChatWindow> chatWindowView_;
    boost::shared_ptr<ViewMatchWindow> matchWindowView_;
    boost::shared_ptr<ViewHeroPickWindow> heroPickWindowView_;
    // The widgets' way to the window controllers: Qt connections or direct calls.
    SlotsMainWindow slotsMainWindow_;
    SlotsChatWindow slotsChatWindow_;
    SlotsHeroPickWindow slotsHeroPickWindow_;
    SlotsMatchWindow slotsMatchWindow_;
    boost::shared_ptr<QApplication> application_;
    // The quit road without asking the player; only the front object can take it, so it sets this.
    std::function<void()> requestQuitHook_;
};
