/*
 * Owns the module's I/O service, its message thread and its connections, and takes the player from
 * login to chat. init() builds the service and wires the bus; startMessageThread() then runs that
 * service on a thread of its own. Bus requests pass through VKNET_HOP before they touch members,
 * and createInitConns() makes the connections that a mask names. The login-data update stores the
 * chat server's address and the connect request uses it, so the update has to come first.
 * stopMessageThread() ends the thread before it closes the connections.
 */
#include "VkNet.h"

#include <algorithm>
#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>
#include <cstdlib>

#include "Data/MasterLoginResponseData.h"
#include "Data/ZuProfile.h"
#include "Msg/Auth.h"
#include "utils/CPHPData.h"
#include "Msg/Lobby.h"
#include "NetThreads.h"
#include "config/StartParams.h"
#include "conn/LobbyStateView.h"
#include "conn/PelagoAuthConnImp.h"
#include "conn/PelagoConfigConn.h"
#include "conn/QorClientConnImp.h"
#include "conn/TzChatConnImp.h"
#include "conn/TzGameConnImp.h"
#include "conn/TzMasterConn.h"
#include "conn/http/PelagoConfigConnImp.h"
#include "conn/http/TzMasterConnImp.h"
#include "httplink/IHttplink.h"
#include "config/NetConfig.h"
#include "protocol/TzTcphost/CTcphost.h"

using boost::placeholders::_1;
using boost::placeholders::_2;
using boost::placeholders::_3;
using boost::placeholders::_4;

boost::shared_ptr<boost::asio::io_service> VkNet::io_service_;
boost::shared_ptr<boost::asio::io_service::work> VkNet::work_;
boost::shared_ptr<boost::asio::io_service::strand> VkNet::strand_;
boost::thread* VkNet::currentThread_ = nullptr;

namespace {

log4cxx::LoggerPtr netLogger()
{
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("VkNet");
    return logger;
}

std::unique_ptr<IHttplink> newHttpClient()
{
    HttplinkOptions options;
    options.keyHeader = config::NetConfig::getInstance().getKeyMaterialHeader();
    options.timeoutMs = config::NetConfig::getInstance().getHttpTimeoutMs();
    options.caFile = config::NetConfig::getInstance().getCaFile();
    return createHttplink(options);
}

// The pointer is nulled before the delete, so code reached from the connection's destructor finds
// no connection instead of one half destroyed.
template <class T>
void deleteConn(T*& conn)
{
    T* old = conn;
    conn = nullptr;
    delete old;
}

template <class T>
void closeAndDeleteConn(T*& conn)
{
    if (conn)
        conn->close();
    deleteConn(conn);
}

} // namespace

VkNet::VkNet()
    : pelagoAuthConn_(nullptr), pelagoConfigConn_(nullptr), tzMasterConn_(nullptr), tzChatConn_(nullptr),
      qorClientConn_(nullptr), tzGameConn_(nullptr)
{
}

// Takes the bus wiring down before the members its handlers use. Resetting the timer cancels a
// pending exit wait, and its callback, holding only a weak pointer, finds the timer gone. The
// service objects are static and stay.
VkNet::~VkNet()
{
    busWiring_.clear();
    authExitTimer_.reset();
    authHash_.reset();
    clientIp_.reset();
    chatServerPort_.reset();
    chatServerAddress_.reset();
    gameToken_.reset();
    loginCookie_.reset();
    deleteConn(tzGameConn_);
    deleteConn(qorClientConn_);
    deleteConn(tzChatConn_);
    deleteConn(tzMasterConn_);
    deleteConn(pelagoConfigConn_);
    deleteConn(pelagoAuthConn_);
    // The local-link servers outlive their connection objects; they end with the module's stop,
    // or here for a module never stopped.
    protocol::TzTcphost::CTcphost::stopAllServers();
}

void VkNet::makeRunObjects()
{
    // A second init in one process: the old strand and work refer to the old service, so they
    // go before it does.
    strand_.reset();
    work_.reset();
    io_service_.reset(new boost::asio::io_service());
    // Keeps run() from returning while no handler is queued; without it the message thread would
    // end as soon as it ran dry.
    work_.reset(new boost::asio::io_service::work(*io_service_));
    strand_.reset(new boost::asio::io_service::strand(*io_service_));
}

boost::asio::io_service& VkNet::ioService()
{
    if (!io_service_)
        makeRunObjects();
    return *io_service_;
}

// Without a message thread the answer is true on any thread, as there is none to move to.
bool VkNet::onMessageThread()
{
    boost::thread* thread = currentThread_;
    return !thread || thread->get_id() == boost::this_thread::get_id();
}

// Work given before the strand exists is dropped without a word. Otherwise it runs later on the
// thread that runs the service, and no two pieces of work run at the same time.
void VkNet::post(const boost::function<void()>& work)
{
    if (strand_)
        strand_->post(work);
}

std::string VkNet::getChatStateAccountId()
{
    return connection::state::selfAccountId();
}

void VkNet::init()
{
    // The lower bound is applied before the cast: a configured -1 becomes 1, while casting it
    // straight to an unsigned size would give a huge limit.
    utils::CPHPData::setValueLimit(static_cast<std::size_t>(
        std::max(1, config::NetConfig::getInstance().getMaxAnswerValues())));
    makeRunObjects();
    authExitTimer_.reset(new boost::asio::deadline_timer(*io_service_));
    // A second init keeps the wiring of the first, or each notice would run its handler twice.
    if (busWiring_.empty())
    {
        busWiring_.emplace_back(Msg::Auth::ZuProfile_Ready_Notify.connect(boost::bind(&VkNet::onZuProfileReady, this, _1, _2, _3)));
        busWiring_.emplace_back(Msg::Auth::ChatServerLoginData_Update_Invoke.connect(
            boost::bind(&VkNet::onChatServerLoginDataUpdateInvoke, this, _1, _2, _3, _4)));
        busWiring_.emplace_back(Msg::Auth::ChatServer_Connect_Invoke.connect(
            boost::bind(&VkNet::onChatServerConnectInvoke, this, _1, _2, _3, _4)));
        busWiring_.emplace_back(Msg::Lobby::Net_AuthExitSend_Invoke.connect(
            boost::bind(&VkNet::onNet_AuthExitSend_Invoke, this, _1, _2, _3)));
        connectRequestHandlers();
    }
    createInitConns(kStatisticsConn);
}

// Does nothing when a thread exists. After stopMessageThread(), init() has to come first again,
// since run() on a stopped service returns at once.
void VkNet::startMessageThread()
{
    if (currentThread_)
        return;
    boost::shared_ptr<boost::asio::io_service> io = io_service_ ? io_service_ : (makeRunObjects(), io_service_);
    currentThread_ = NetThreads::create([io] { io->run(); });
}

void VkNet::stopMessageThread()
{
    if (io_service_)
        io_service_->stop();
    boost::thread* thread = currentThread_;
    if (thread)
    {
        // Waits for the thread before any connection is deleted, so no handler on it can use one
        // that is going away. Called on the message thread itself, release() detaches instead of
        // waiting.
        NetThreads::release(thread);
        currentThread_ = nullptr;
    }
    LOG4CXX_INFO(netLogger(), "VkNet thread stopped... Stopping connection now...");
    stopConnectionThreads(kAllConns);
}

void VkNet::cleanUP()
{
    // Closed first: a connection deleted while open would leave its worker registered and running.
    closeAndDeleteConn(pelagoAuthConn_);
    closeAndDeleteConn(tzMasterConn_);
    closeAndDeleteConn(tzChatConn_);
}

// The mask may name several connections. Auth, master, chat and statistics are made once and kept;
// the game-server and local-link ones are replaced on every call that names them, so their state
// does not survive a new chat connect.
void VkNet::createInitConns(int mask)
{
    if ((mask & kAuthConn) && !pelagoAuthConn_)
    {
        connection::PelagoAuthConnImp* conn = new connection::PelagoAuthConnImp();
        pelagoAuthConn_ = conn;
        conn->init();
    }
    if ((mask & kMasterConn) && !tzMasterConn_)
    {
        connection::TzMasterConnImp* conn = new connection::TzMasterConnImp(newHttpClient());
        tzMasterConn_ = conn;
        conn->init();
    }
    // Not initialised here, because init() needs the address that onChatServerConnectInvoke
    // supplies.
    if ((mask & kChatConn) && !tzChatConn_)
        tzChatConn_ = new connection::TzChatConnImp();
    if (mask & kGameServerConn)
    {
        connection::TzGameConn* old = tzGameConn_;
        // The new object is in place before the old one is deleted, so the member never points at
        // a deleted connection, and it is initialised only when the old one is gone.
        tzGameConn_ = new connection::TzGameConnImp();
        delete old;
        tzGameConn_->init();
    }
    if (mask & kLocalLinkConn)
    {
        connection::QorClientConn* old = qorClientConn_;
        qorClientConn_ = new connection::QorClientConnImp();
        delete old;
        qorClientConn_->init();
    }
    if ((mask & kStatisticsConn) && !pelagoConfigConn_)
    {
        connection::PelagoConfigConnImp* conn = new connection::PelagoConfigConnImp(newHttpClient());
        pelagoConfigConn_ = conn;
        conn->init();
    }
}

void VkNet::stopConnectionThreads(int mask)
{
    if ((mask & kAuthConn) && pelagoAuthConn_)
    {
        LOG4CXX_INFO(netLogger(), "Try Closing PELAGO_AUTH_CONN");
        pelagoAuthConn_->close();
        LOG4CXX_INFO(netLogger(), "Closing Finish PELAGO_AUTH_CONN");
        deleteConn(pelagoAuthConn_);
        LOG4CXX_INFO(netLogger(), "Delete PELAGO_AUTH_CONN");
    }
    if ((mask & kMasterConn) && tzMasterConn_)
    {
        tzMasterConn_->close();
        deleteConn(tzMasterConn_);
    }
    if ((mask & kChatConn) && tzChatConn_)
    {
        tzChatConn_->close();
        deleteConn(tzChatConn_);
    }
    if ((mask & kStatisticsConn) && pelagoConfigConn_)
    {
        pelagoConfigConn_->close();
        deleteConn(pelagoConfigConn_);
    }
    // The game server's replies and the game client's frames come on threads of their own: they
    // end here, or a late one would run the logic core's handlers while the program takes it down.
    if (mask & kGameServerConn)
        deleteConn(tzGameConn_);
    if (mask & kLocalLinkConn)
    {
        deleteConn(qorClientConn_);
        protocol::TzTcphost::CTcphost::stopAllServers();
    }
}

void VkNet::onZuProfileReady(std::string file, int line, std::string function)
{
    VKNET_HOP(&VkNet::onZuProfileReady, this, file, line, function);
    createInitConns(kAuthConn);
    if (pelagoAuthConn_)
        pelagoAuthConn_->sendAuthReqeust(connection::state::zuProfile());
}

// Knows the timer only through a weak pointer and looks up the module only if it still exists, so
// a late completion does not touch a destroyed instance. Setting the timer again ends its earlier
// wait with an error, which casts no vote.
void VkNet::exitTimerDone(boost::weak_ptr<boost::asio::deadline_timer> timer, const boost::system::error_code& error)
{
    // A timer that was replaced or destroyed (module shut down) votes no more.
    if (error || timer.expired() || !SingletonT<VkNet>::isCreated())
        return;
    SingletonT<VkNet>::getInstance()->onNet_AuthExitSend_Timeout();
}

void VkNet::onNet_AuthExitSend_Invoke(std::string file, int line, std::string function)
{
    VKNET_HOP(&VkNet::onNet_AuthExitSend_Invoke, this, file, line, function);
    if (authExitTimer_)
    {
        // Three seconds. Setting the expiry cancels a wait still pending, so a repeated exit
        // request starts the three seconds anew.
        authExitTimer_->expires_from_now(boost::posix_time::microseconds(3000000));
        authExitTimer_->async_wait(boost::bind(&VkNet::exitTimerDone,
                                               boost::weak_ptr<boost::asio::deadline_timer>(authExitTimer_), _1));
    }
    createInitConns(kAuthConn);
    if (pelagoAuthConn_)
        pelagoAuthConn_->sendExitRequest(connection::state::zuProfile());
}

void VkNet::onNet_AuthExitSend_Timeout()
{
    VKNET_HOP(&VkNet::onNet_AuthExitSend_Timeout, this);
    LOG4CXX_INFO(netLogger(), "send AuthExit to Auth Server timeout.");
    Msg::Lobby::CoreApp_AuthExitVoteToQuit_Invoke("VkNet", 204, "VkNet::onNet_AuthExitSend_Timeout");
}

void VkNet::onChatServerLoginDataUpdateInvoke(boost::shared_ptr<Data::Protocol::MasterLoginResponseData> data,
                                              std::string file, int line, std::string function)
{
    VKNET_HOP(&VkNet::onChatServerLoginDataUpdateInvoke, this, data, file, line, function);
    if (!data)
        return;
    std::string address;
    std::string port;
    // An address and port from the start parameters win over the server's answer; cookie, hash and
    // IP are still taken from the answer.
    if (config::StartParams::getInstance().isStartwChatServerAddrAndPort(address, port))
    {
        chatServerAddress_.reset(new std::string(address));
        chatServerPort_.reset(new std::string(port));
    }
    else
    {
        chatServerAddress_.reset(new std::string(data->chatUrl));
        chatServerPort_.reset(new std::string(data->chatPort));
    }
    // Stored atomically, so a thread that loads the pointer with atomic_load gets either the old
    // cookie or the new one, whole. The neighbouring fields are swapped plainly and must stay on
    // the message thread.
    boost::atomic_store(&loginCookie_, boost::shared_ptr<std::string>(new std::string(data->cookie)));
    authHash_.reset(new std::string(data->authHash));
    clientIp_.reset(new std::string(data->ip));
}

void VkNet::onChatServerConnectInvoke(boost::shared_ptr<Data::Protocol::MasterLoginResponseData> data,
                                      std::string file, int line, std::string function)
{
    VKNET_HOP(&VkNet::onChatServerConnectInvoke, this, data, file, line, function);
    if (!data)
        return;
    createInitConns(kChatConn | kGameServerConn | kLocalLinkConn);
    // The login-data update always comes first; without it there is no server to connect to.
    const boost::shared_ptr<std::string> address = chatServerAddress_;
    const boost::shared_ptr<std::string> port = chatServerPort_;
    if (!address || !port)
    {
        LOG4CXX_WARN(netLogger(), "chat connect asked before the chat server's address was known");
        return;
    }
    tzChatConn_->init(*address, static_cast<unsigned short>(std::atol(port->c_str())));
    // Account, cookie, IP and hash come from this request's data, while the address above comes
    // from the last login-data update.
    connection::ChatServerLoginInfo info;
    info.accountId = static_cast<uint32_t>(std::atol(data->accountId.c_str()));
    info.cookie = data->cookie;
    info.ip = data->ip;
    info.authHash = data->authHash;
    tzChatConn_->sendChatServerConnectRequest(info, "VkNet", 308, "VkNet::onChatServerConnectInvoke");
}
