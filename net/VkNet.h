#pragma once
// The network module's one object: its message thread, its connections and the texts of the
// master login that the connections read back.
#include <boost/asio/deadline_timer.hpp>
#include <boost/asio/io_service.hpp>
#include <boost/asio/strand.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>
#include <string>

#include "SingletonT.h"

namespace Data {
struct ZuProfile;
namespace Protocol {
struct MasterLoginResponseData;
}
} // namespace Data

namespace connection {
class PelagoAuthConn;
class PelagoConfigConn;
class TzMasterConn;
class TzChatConn;
class QorClientConn;
class TzGameConn;
} // namespace connection

// Handlers are entered on the emitter's thread and run on the message thread (they hop);
// the exported start and stop operations run on the lobby's main thread.
class VkNet
{
public:
    enum ConnMask
    {
        kAuthConn = 1,
        kMasterConn = 2,
        kChatConn = 4,
        kGameServerConn = 8,
        kLocalLinkConn = 16,
        kStatisticsConn = 32,
        kAllConns = 63
    };

    VkNet();
    ~VkNet();
    VkNet(const VkNet&) = delete;
    VkNet& operator=(const VkNet&) = delete;

    void init();
    void startMessageThread();
    void stopMessageThread();
    void cleanUP();

    void createInitConns(int mask);
    void stopConnectionThreads(int mask);

    void onZuProfileReady(std::string file, int line, std::string function);
    void onNet_AuthExitSend_Invoke(std::string file, int line, std::string function);
    void onNet_AuthExitSend_Timeout();
    void onChatServerLoginDataUpdateInvoke(boost::shared_ptr<Data::Protocol::MasterLoginResponseData> data,
                                           std::string file, int line, std::string function);
    void onChatServerConnectInvoke(boost::shared_ptr<Data::Protocol::MasterLoginResponseData> data,
                                   std::string file, int line, std::string function);

    // The thread hop: true when the caller may do the work here and now (on the message
    // thread, or while no message thread runs); otherwise post the bound call.
    static bool onMessageThread();
    static void post(const boost::function<void()>& work);
    // The io_service, made on first use when init has not run yet.
    static boost::asio::io_service& ioService();

    static std::string getChatStateAccountId();

    connection::PelagoAuthConn* pelagoAuthConn_;
    connection::PelagoConfigConn* pelagoConfigConn_;
    connection::TzMasterConn* tzMasterConn_;
    connection::TzChatConn* tzChatConn_;
    connection::QorClientConn* qorClientConn_;
    connection::TzGameConn* tzGameConn_;
    boost::shared_ptr<std::string> loginCookie_;
    boost::shared_ptr<std::string> gameToken_;
    boost::shared_ptr<std::string> chatServerAddress_;
    boost::shared_ptr<std::string> chatServerPort_;
    boost::shared_ptr<std::string> clientIp_;
    boost::shared_ptr<std::string> authHash_;
    boost::shared_ptr<boost::asio::deadline_timer> authExitTimer_;

    static boost::shared_ptr<boost::asio::io_service> io_service_;
    static boost::shared_ptr<boost::asio::io_service::work> work_;
    static boost::shared_ptr<boost::asio::io_service::strand> strand_;
    static boost::thread* currentThread_;

private:
    static void makeRunObjects();
    static void exitTimerDone(boost::weak_ptr<boost::asio::deadline_timer> timer, const boost::system::error_code& error);

    bool wired_;
};

// The first lines of a handler that must run on the network message thread.
#define VKNET_HOP(...)                                   \
    do                                                   \
    {                                                    \
        if (!VkNet::onMessageThread())                   \
        {                                                \
            VkNet::post(boost::bind(__VA_ARGS__));       \
            return;                                      \
        }                                                \
    } while (0)
