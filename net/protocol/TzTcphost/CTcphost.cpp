/*
 * Creates a local server with the configured limits, runs it on its own thread and hands it to a
 * process-wide list. Until start() the CTcphost owns the server; afterwards the list does, so
 * destroying the object leaves the server running. stopAllServers() empties the list and ends each
 * server and thread.
 */
#include "protocol/TzTcphost/CTcphost.h"

#include <boost/bind/bind.hpp>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "NetThreads.h"
#include "config/NetConfig.h"
#include "protocol/TzTcphost/CPacketRouter.h"

namespace protocol {
namespace TzTcphost {

namespace {

// A replaced connection leaves its server running (the game client may still be attached); the
// servers are kept here so that the module's shutdown can stop and join them.
struct RunningServers
{
    std::mutex mutex;
    std::vector<std::pair<std::unique_ptr<ITcphost>, boost::thread*>> servers;
};

RunningServers& runningServers()
{
    static RunningServers servers;
    return servers;
}

} // namespace

namespace {

// A setting of 0 or less leaves the library's default in place; without the test, -1 would turn
// into a huge size_t.
TcphostLimits configuredLimits()
{
    const config::NetConfig& net = config::NetConfig::getInstance();
    TcphostLimits limits;
    if (net.getGameLinkMaxFrameBytes() > 0)
        limits.maxFrameBytes = static_cast<size_t>(net.getGameLinkMaxFrameBytes());
    if (net.getGameLinkMaxClients() > 0)
        limits.maxConnections = static_cast<size_t>(net.getGameLinkMaxClients());
    if (net.getGameLinkPartialFrameTimeoutMs() > 0)
        limits.partialFrameTimeoutMs = net.getGameLinkPartialFrameTimeoutMs();
    return limits;
}

} // namespace

CTcphost::CTcphost() : server_(createTcphost(configuredLimits())), port_(0), thread_(nullptr) {}

CTcphost::~CTcphost()
{
    // A non-null thread_ means the list owns the server, and deleting it here would free it twice.
    if (!thread_)
        delete server_;
}

void CTcphost::start()
{
    if (thread_ || !server_)
        return;
    CPacketRouter& router = CPacketRouter::instance();
    port_ = server_->start(&router);
    thread_ = NetThreads::create(boost::bind(&ITcphost::run, server_));
    RunningServers& running = runningServers();
    std::lock_guard<std::mutex> lock(running.mutex);
    // From here server_ is only borrowed. After stopAllServers() it dangles, which is harmless
    // only because start() and the destructor then just test thread_.
    running.servers.emplace_back(std::unique_ptr<ITcphost>(server_), thread_);
}

void CTcphost::stopAllServers()
{
    RunningServers& running = runningServers();
    std::vector<std::pair<std::unique_ptr<ITcphost>, boost::thread*>> servers;
    {
        std::lock_guard<std::mutex> lock(running.mutex);
        // Taking the list out under the lock lets the slow stopping run without it, and a second
        // call finds nothing left to stop.
        servers.swap(running.servers);
    }
    for (size_t i = 0; i < servers.size(); ++i)
    {
        // Stop comes before release, which waits for the thread: run() has to be told to end
        // first. The servers are deleted when the local vector goes, after the last release.
        servers[i].first->stop();
        NetThreads::release(servers[i].second);
    }
}

} // namespace TzTcphost
} // namespace protocol
