/*
 * Drives one boost::asio io_service on a single thread that starts with the first registered
 * connection and ends with the last. Jobs reach that thread through the strand, and isHttpThread
 * tells a caller whether it is already there. The work object keeps run() waiting while the queue
 * is empty.
 */
#include "protocol/Http/NetHttpThread.h"

#include "SingletonT.h"
#include "Utils/Thread/ThreadManager.h"

#include <log4cxx/logger.h>

namespace protocol {
namespace Http {

namespace {
log4cxx::LoggerPtr logger() { return log4cxx::Logger::getLogger("NetHTTP Thread"); }
} // namespace

NetHttpThread::NetHttpThread()
    : ioService_(new boost::asio::io_service())
    , work_(new boost::asio::io_service::work(*ioService_))
    , strand_(new boost::asio::io_service::strand(*ioService_))
{
}

NetHttpThread::~NetHttpThread()
{
    // The thread must be joined before the members go, because strand and service are still in use
    // by running jobs.
    stopThread();
    conns_.clear();
}

void NetHttpThread::registerConn(const void* conn)
{
    if (conns_.empty() && !thread_)
        startThread();
    conns_.insert(conn);
}

void NetHttpThread::unregisterConn(const void* conn)
{
    // erase returns 0 for a pointer that is not registered, so a repeated unregistration never
    // stops the thread.
    if (conns_.erase(conn) && conns_.empty())
        stopThread();
}

void NetHttpThread::startThread()
{
    if (thread_)
        return;
    // A stopped service must be made runnable again before a restart.
    ioService_->restart();
    boost::shared_ptr<boost::asio::io_service> io = ioService_;
    thread_ = SingletonT<Utilities::ThreadManager>::getInstance()->create_thread([io] { io->run(); });
    std::lock_guard<std::mutex> lock(idMutex_);
    threadId_ = thread_->get_id();
}

void NetHttpThread::stopThread()
{
    if (!thread_)
        return;
    // With work_ still held, run() returns only once stopped, so joining first would hang. Jobs
    // not yet run stay queued in the service.
    ioService_->stop();
    thread_->join();
    SingletonT<Utilities::ThreadManager>::getInstance()->remove_thread(thread_);
    delete thread_;
    thread_ = nullptr;
    {
        std::lock_guard<std::mutex> lock(idMutex_);
        threadId_ = boost::thread::id();
    }
    LOG4CXX_INFO(logger(), "NetHttp thread stopped...");
}

bool NetHttpThread::isHttpThread() const
{
    std::lock_guard<std::mutex> lock(idMutex_);
    return threadId_ != boost::thread::id() && threadId_ == boost::this_thread::get_id();
}

bool NetHttpThread::isRunning() const
{
    return thread_ != nullptr;
}

} // namespace Http
} // namespace protocol
