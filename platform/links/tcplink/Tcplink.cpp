// TCP client on Boost.Asio. The io_context runs only inside run(); connect, disconnect and send
// post their work to it, so the socket is touched by the run thread alone.
#include "tcplink/ITcplink.h"
#include "CloseOnExec.h"

#include <boost/asio.hpp>
#include <array>
#include <atomic>
#include <cerrno>
#include <deque>
#include <log4cxx/logger.h>
#include <memory>
#include <mutex>
#include <vector>

namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// Bytes of sends that may wait unwritten. The lobby's frames are small; a peer that stops reading
// while its own frames call for answers (a pong for each ping) would otherwise make the queue grow
// without end, so beyond this the connection counts as broken.
const std::size_t kMaxQueuedBytes = 4 * 1024 * 1024;

// Owned by the thread that calls run(); the other operations may come from any thread.
class Tcplink : public ITcplink
{
public:
    Tcplink() : work_(asio::make_work_guard(io_)) {}
    ~Tcplink() override
    {
        io_.stop();
    }

    void enable(bool on) override { enabled_ = on; }
    void start() override { started_ = true; }

    bool connect(uint32_t address, uint16_t port) override
    {
        enabled_ = true;
        connecting_ = true;
        tcp::endpoint endpoint(asio::ip::address_v4(address), port);
        asio::post(io_, [this, endpoint] { doConnect(endpoint); });
        return true;
    }

    void setDataHandler(ITcpDataHandler* handler) override { handler_ = handler; }

    void disconnect() override
    {
        connected_ = false;
        connecting_ = false;
        // Quiet as asked now: the close may run only when a later connect has enabled the client again.
        const bool quiet = !enabled_;
        asio::post(io_, [this, quiet] { closeSocket(quiet, true); });
    }

    // A stopRun that comes before the loop is entered still ends it: the stop is kept pending.
    void run() override
    {
        {
            std::lock_guard<std::mutex> lock(runMutex_);
            if (stopPending_)
            {
                stopPending_ = false;
                return;
            }
            io_.restart();
            inRun_ = true;
        }
        io_.run();
        std::lock_guard<std::mutex> lock(runMutex_);
        inRun_ = false;
    }

    void stopRun() override
    {
        std::lock_guard<std::mutex> lock(runMutex_);
        if (inRun_)
            io_.stop();
        else
            stopPending_ = true;
    }

    bool send(const char* data, int length) override
    {
        // Bytes sent while the connection is being made go out once it stands.
        if (!data || length <= 0 || !(connected_ || connecting_))
            return false;
        auto bytes = std::make_shared<std::vector<char>>(data, data + length);
        asio::post(io_, [this, bytes] { queueWrite(bytes); });
        return true;
    }

private:
    void doConnect(const tcp::endpoint& endpoint)
    {
        // The attempt stays "connecting" throughout, so a send made meanwhile is kept for it.
        closeSocket(true, true);
        socket_ = std::make_unique<tcp::socket>(io_);
        boost::system::error_code openError;
        socket_->open(endpoint.protocol(), openError);
        if (!openError)
            links::closeOnExec(socket_->native_handle());
        const unsigned generation = ++generation_;
        socket_->async_connect(endpoint, [this, generation](const boost::system::error_code& error) {
            if (generation != generation_)
                return;
            connecting_ = false;
            if (error)
            {
                socket_.reset();
                clearWrites();
                if (handler_)
                    handler_->onError(error.value());
                return;
            }
            connected_ = true;
            if (handler_)
                handler_->onConnected(0);
            readMore(generation);
            writeNext(generation);
        });
    }

    void readMore(unsigned generation)
    {
        socket_->async_read_some(asio::buffer(readBuffer_),
            [this, generation](const boost::system::error_code& error, std::size_t n) {
                if (generation != generation_)
                    return;
                if (error)
                {
                    lost(error.value());
                    return;
                }
                if (handler_ && n > 0)
                    handler_->onReceive(readBuffer_.data(), static_cast<int>(n));
                if (generation == generation_ && socket_)
                    readMore(generation);
            });
    }

    void queueWrite(const std::shared_ptr<std::vector<char>>& bytes)
    {
        if (!socket_)
            return;
        if (queuedBytes_ + bytes->size() > kMaxQueuedBytes)
        {
            static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("Tcplink");
            LOG4CXX_WARN(logger, "peer leaves " << queuedBytes_ << " bytes unread; connection closed");
            lost(ENOBUFS);
            return;
        }
        queuedBytes_ += bytes->size();
        writes_.push_back(bytes);
        if (writes_.size() == 1 && connected_)
            writeNext(generation_);
    }

    void writeNext(unsigned generation)
    {
        if (writes_.empty() || !socket_)
            return;
        asio::async_write(*socket_, asio::buffer(*writes_.front()),
            [this, generation](const boost::system::error_code& error, std::size_t n) {
                if (generation != generation_)
                    return;
                queuedBytes_ -= writes_.front()->size();
                writes_.pop_front();
                if (error)
                {
                    lost(error.value());
                    return;
                }
                if (handler_)
                    handler_->onSent(static_cast<int>(n));
                writeNext(generation);
            });
    }

    // One report per broken connection: the generation moves on, so late completions are ignored.
    void lost(int reason)
    {
        const bool wasConnected = socket_ != nullptr;
        closeSocket(true);
        if (wasConnected && handler_)
            handler_->onDisconnected(reason);
    }

    void clearWrites()
    {
        writes_.clear();
        queuedBytes_ = 0;
    }

    // keepConnecting: the caller manages the connecting flag itself (a new attempt, or a
    // disconnect that already cleared it before any later connect set it again).
    void closeSocket(bool quiet, bool keepConnecting = false)
    {
        ++generation_;
        connected_ = false;
        if (!keepConnecting)
            connecting_ = false;
        clearWrites();
        if (!socket_)
            return;
        boost::system::error_code ignored;
        socket_->shutdown(tcp::socket::shutdown_both, ignored);
        socket_->close(ignored);
        socket_.reset();
        if (!quiet && handler_)
            handler_->onDisconnected(0);
    }

    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::unique_ptr<tcp::socket> socket_;
    std::array<char, 64 * 1024> readBuffer_{};
    std::deque<std::shared_ptr<std::vector<char>>> writes_;
    std::size_t queuedBytes_ = 0; // of writes_
    ITcpDataHandler* handler_ = nullptr;
    unsigned generation_ = 0;
    std::atomic<bool> connected_{false};
    std::atomic<bool> connecting_{false};
    std::atomic<bool> enabled_{false};
    std::atomic<bool> started_{false};
    std::mutex runMutex_;
    bool inRun_ = false;
    bool stopPending_ = false;
};

} // namespace

ITcplink* createTcplink()
{
    return new Tcplink();
}

void destroyTcplink(ITcplink* client)
{
    delete client;
}
