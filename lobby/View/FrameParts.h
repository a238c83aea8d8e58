#pragma once
// What the frame shares with the front object above it: the main window, the window adapters, the
// widgets' way to the window controllers and the application. The front object fills them; the
// frame reads them through frameParts() and never reaches up to the front object itself.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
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

namespace frame_parts_detail {
// One for the whole program: an inline function's static is shared by every unit.
inline boost::weak_ptr<FrameParts>& pointer()
{
    static boost::weak_ptr<FrameParts> p;
    return p;
}
} // namespace frame_parts_detail

// The parts of the running front object; empty before it is made and once it is released. Holding
// the result keeps the front object alive for the length of a call.
inline boost::shared_ptr<FrameParts> frameParts()
{
    return frame_parts_detail::pointer().lock();
}

// The front object hands itself over when it is made; the frame keeps only a weak reference.
inline void setFrameParts(const boost::weak_ptr<FrameParts>& parts)
{
    frame_parts_detail::pointer() = parts;
}
