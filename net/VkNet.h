#pragma once
// The network module's one object: its message thread, its connections and the texts of the
// master login that the connections read back.
#include <boost/asio/deadline_timer.hpp>
#include <boost/asio/io_service.hpp>
#include <boost/asio/strand.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/thread/thread.hpp>
#include <string>
#include <vector>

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

    // Requests towards the master server (each hops to the message thread first).
    void onGameTokenReady(std::string token, std::string file, int line, std::string function);
    void onRegisterNicknameReady(std::string nickname, std::string file, int line, std::string function);
    void onMasterServerConnectInvoke(std::string file, int line, std::string function);
    void onUserData_Required_Invoke(std::string text, std::string file, int line, std::string function);
    void requestProductionInStore(int first, int second, std::string accountId);
    void purchaseProduct(int first, std::string text, int third);
    void requestFreeHeroes();
    void onMatchRecord_Required_Invoke(int matchId, std::string context);
    void initializeMMR(const char* text, int value);
    void onRequestLocalUserUpgrades_Invoke(std::string file, int line, std::string function);
    void requestDailyTasks(bool flag);
    void requireChangeTask(int task);
    void selectReward(boost::shared_ptr<void> selection);
    void onUseIcon(boost::shared_ptr<void> icon);
    void onHeroProficiency_Invoke();
    void onHeroProficiency_WithAcc_Invoke(std::string first, std::string second);
    void requestGameModeStatus();
    void requestIdentifier(std::string accountId);
    void onPrivilegeGift_Invoke(std::string first, std::string second);
    void onExchangeProduct(unsigned long product);
    void requestProductPrice(int first, std::string second, boost::shared_ptr<std::string> third);
    void requestSystemNotification(std::string file, int line, std::string function);
    void requestLevelUpRewards(bool flag, std::string file, int line, std::string function);
    void sendArtifactToBuddy(std::string first, int second, std::string third);
    void requestAllGoods();
    void requestBuyGoods(int first, int second, int third);
    void requestTraingLevelStatus();
    void sendFinishTrainingLevel(std::string level);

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
    // Written on the message thread and read on the HTTP and other threads: always through
    // boost::atomic_load / boost::atomic_store.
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
    // Connects every request signal to its handler, in the module's fixed order.
    void connectRequestHandlers();
    static void makeRunObjects();
    static void exitTimerDone(boost::weak_ptr<boost::asio::deadline_timer> timer, const boost::system::error_code& error);

    // Dropped with the object, so no request reaches a destroyed module.
    std::vector<boost::signals2::scoped_connection> busWiring_;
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
