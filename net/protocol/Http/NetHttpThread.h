#pragma once
// The HTTP worker: one thread that runs every HTTP request of the module, one at a time.
#include <boost/asio/io_service.hpp>
#include <boost/asio/strand.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>

#include <mutex>
#include <set>

namespace protocol {
namespace Http {

// Owned by the network module. Registration happens on the module's start-up and shutdown paths
// only; the HTTP thread itself never touches the registry.
class NetHttpThread
{
public:
    NetHttpThread();
    ~NetHttpThread();
    NetHttpThread(const NetHttpThread&) = delete;
    NetHttpThread& operator=(const NetHttpThread&) = delete;

    // The first registration starts the thread; the last unregistration stops it.
    void registerConn(const void* conn);
    void unregisterConn(const void* conn);
    void startThread();
    void stopThread();

    boost::asio::io_service::strand& strand() { return *strand_; }
    bool isHttpThread() const;
    bool isRunning() const;

private:
    std::set<const void*> conns_;
    boost::shared_ptr<boost::asio::io_service> ioService_;
    boost::shared_ptr<boost::asio::io_service::work> work_;
    boost::shared_ptr<boost::asio::io_service::strand> strand_;
    boost::thread* thread_ = nullptr;
    // Read by requesting threads for the hop test while the owner starts or stops the thread.
    mutable std::mutex idMutex_;
    boost::thread::id threadId_;
};

} // namespace Http
} // namespace protocol
