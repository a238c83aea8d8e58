#pragma once
// The bridge between the bus and the widgets, and the UI dispatcher that carries work from other
// threads onto the GUI thread.
#include <boost/asio/io_service.hpp>
#include <boost/asio/strand.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <vector>
#include <boost/thread/thread.hpp>
#include <string>

#include "SingletonT.h"

class IChatAdapter;
class IMainWindowAdapter;
class IMatchWindowAdapter;
class IHeroPickWindowAdapter;

// The UI dispatcher: an io_service kept alive by its work object and one strand. It has no thread
// of its own; only the GUI thread drains it (EventDelegate, one handler per tick).
namespace UiDispatcher {
extern boost::shared_ptr<boost::asio::io_service> service;
extern boost::shared_ptr<boost::asio::io_service::work> work;
extern boost::shared_ptr<boost::asio::io_service::strand> strand;
} // namespace UiDispatcher

// Owned by the GUI thread: its members are written there only. uiThreadId_ is set once before any
// notification is emitted and then read from every thread.
class UILogic
{
public:
    UILogic();
    ~UILogic();
    UILogic(const UILogic&) = delete;
    UILogic& operator=(const UILogic&) = delete;

    // Makes a fresh UI dispatcher (handlers queued on an old one are dropped with it), then the
    // UI services.
    void init();
    void setUiThreadId(boost::thread::id id);
    boost::thread::id getUiThreadId() const { return uiThreadId_; }
    void setWindows(boost::shared_ptr<IChatAdapter> chat, boost::shared_ptr<IMainWindowAdapter> main,
                    boost::shared_ptr<IMatchWindowAdapter> match,
                    boost::shared_ptr<IHeroPickWindowAdapter> heroPick);

    // Announces the start on the bus: the game token when one was given, else a plain start.
    void start();
    // Brings the chat and main windows up; hops to the GUI thread first.
    void initWindows();
    // Runs at most one ready handler of the UI dispatcher.
    void pollOne();
    // Drops the chat, main and match adapters; the hero-pick adapter stays until destruction.
    void cleanUP();

    // The hop rule: true when the caller runs on the GUI thread and may do its work in place.
    // Otherwise the caller posts a bound copy of itself with postToUi and returns.
    static bool isUiThread();
    static void postToUi(const boost::function<void()>& handler);

    const boost::shared_ptr<IChatAdapter>& chatWindow() const { return chatWindow_; }
    const boost::shared_ptr<IMainWindowAdapter>& mainWindow() const { return mainWindow_; }
    const boost::shared_ptr<IMatchWindowAdapter>& matchWindow() const { return matchWindow_; }
    const boost::shared_ptr<IHeroPickWindowAdapter>& heroPickWindow() const { return heroPickWindow_; }
    int lastErrorCode() const { return lastErrorCode_; }
    void setLastErrorCode(int code) { lastErrorCode_ = code; }

    // The logic core is ready to quit: the event loop ends.
    void onUIApp_ReadyToQuit_Notify(const std::string& file, int line, const std::string& function);
    // Failures reported on the bus: kept as the last error code and handed to the windows.
    void onFatalError(int code, const std::string& file, int line, const std::string& function);
    void onGlobal_Error_Notify(int code, boost::shared_ptr<void> data, const std::string& file, int line,
                               const std::string& function);
    void onDisconnect_Error_Notify(int reason, const std::string& file, int line, const std::string& function);

private:
    boost::thread::id uiThreadId_;
    // The window controllers and the 45 notification handlers join here with their issues.
    boost::shared_ptr<IChatAdapter> chatWindow_;
    boost::shared_ptr<IMainWindowAdapter> mainWindow_;
    boost::shared_ptr<IMatchWindowAdapter> matchWindow_;
    boost::shared_ptr<IHeroPickWindowAdapter> heroPickWindow_;
    int lastErrorCode_ = -1;
    // Dropped with the object: a replaced or destroyed UILogic must not stay on the bus.
    std::vector<boost::signals2::scoped_connection> connections_;
};

typedef SingletonT<UILogic> UILogicSingleton;
