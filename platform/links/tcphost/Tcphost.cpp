// Local-link server on Boost.Asio: loopback only, a few clients, frames cut by the router.
#include "tcphost/ITcphost.h"
#include "tcphost/TcphostFramer.h"
#include "CloseOnExec.h"

#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>
#include <cerrno>
#include <deque>
#include <log4cxx/logger.h>
#include <memory>

namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

log4cxx::LoggerPtr hostLogger()
{
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("Tcphost");
    return logger;
}

// One accepted client; lives on the server thread as long as a read, write or timer is pending.
// Its buffer grows only with the bytes that arrived, never with what a header claims.
class HostSession : public boost::enable_shared_from_this<HostSession>
{
public:
    // The caller has already counted this session in count; the destructor gives the place back.
    // The timer takes its executor from socket_, not from the moved-from parameter, so socket_
    // must stay declared before timer_.
    HostSession(tcp::socket socket, ITcpDataRouter* router, const TcphostLimits& limits,
                std::shared_ptr<std::atomic<size_t>> count)
        : socket_(std::move(socket)), timer_(socket_.get_executor()), router_(router), limits_(limits),
          framer_(router, limits.maxFrameBytes), count_(std::move(count))
    {
    }
    // Runs when the last pending handler lets go of the session, so the place is freed a little
    // after close(), not by it.
    ~HostSession() { --*count_; }

    // Kept out of the constructor because shared_from_this() needs a shared_ptr that already owns
    // the session. With an unusable header size it closes while opened_ is still false, so the
    // router hears of neither an opening nor a closing.
    void begin()
    {
        if (!framer_.usable())
        {
            close();
            return;
        }
        opened_ = true;
        router_->onClientOpened();
        readSome();
    }

    // Any thread: the write is posted to the server thread.
    void reply(boost::shared_ptr<std::vector<char>> frame)
    {
        if (!frame || frame->empty())
            return;
        boost::shared_ptr<HostSession> self = shared_from_this();
        asio::post(socket_.get_executor(), [self, frame] {
            // The client may have been closed between the post and this run.
            if (!self->socket_.is_open())
                return;
            // A client that asks and never reads would otherwise make us hold every answer.
            if (self->queuedBytes_ + frame->size() > self->limits_.maxQueuedReplyBytes)
            {
                LOG4CXX_WARN(hostLogger(), "client leaves " << self->queuedBytes_ << " bytes of replies unread; closed");
                self->close();
                return;
            }
            // Counts the frame being written as well as those waiting. With the default limit of
            // 1048576 and 1048000 bytes queued, a frame of 576 still fits and one of 577 closes
            // the client.
            self->queuedBytes_ += frame->size();
            self->writes_.push_back(frame);
            // A size of 1 means no write was in flight. Otherwise the completion handler in
            // writeNext() picks this frame up; two overlapping async_write calls could mix their
            // bytes.
            if (self->writes_.size() == 1)
                self->writeNext();
        });
    }

private:
    void readSome()
    {
        boost::shared_ptr<HostSession> self = shared_from_this();
        socket_.async_read_some(asio::buffer(chunk_), [self](const boost::system::error_code& error, std::size_t n) {
            // End of stream lands here too, as does the abort caused by our own close(), which may
            // therefore run twice.
            if (error)
            {
                self->close();
                return;
            }
            // The router may keep the reply for long. A weak pointer lets the session end and free
            // its place meanwhile; a late reply then does nothing.
            boost::weak_ptr<HostSession> weak = self;
            TcphostReply reply = [weak](boost::shared_ptr<std::vector<char>> frame) {
                if (boost::shared_ptr<HostSession> session = weak.lock())
                    session->reply(frame);
            };
            if (!self->framer_.feed(self->chunk_.data(), n, reply))
            {
                self->close();
                return;
            }
            self->armPartialTimer();
            self->readSome();
        });
    }

    // A started frame must be finished in time; between frames a client may stay silent.
    void armPartialTimer()
    {
        // Runs after every feed, when the buffer holds at most an unfinished frame.
        if (framer_.pending() == 0)
        {
            timer_.cancel();
            timerArmed_ = false;
            return;
        }
        // An armed timer keeps its first deadline; more bytes do not push it back while the buffer
        // stays non-empty.
        if (timerArmed_)
            return;
        timerArmed_ = true;
        timer_.expires_after(std::chrono::milliseconds(limits_.partialFrameTimeoutMs));
        boost::shared_ptr<HostSession> self = shared_from_this();
        timer_.async_wait([self](const boost::system::error_code& error) {
            // An expiry already queued when the timer was cancelled arrives without an error, so
            // the cleared flag has to stop it.
            if (error || !self->timerArmed_)
                return;
            LOG4CXX_WARN(hostLogger(), "client sent part of a frame and then nothing; closed");
            self->close();
        });
    }

    // Writes the front frame and chains to the next. The frame stays in writes_ until completion
    // because the buffer only points at its bytes.
    void writeNext()
    {
        boost::shared_ptr<HostSession> self = shared_from_this();
        asio::async_write(socket_, asio::buffer(*writes_.front()), [self](const boost::system::error_code& error, std::size_t) {
            self->queuedBytes_ -= self->writes_.front()->size();
            self->writes_.pop_front();
            if (!error && !self->writes_.empty())
                self->writeNext();
        });
    }

    // May be called repeatedly: opened_ lets onClientClosed through once, and only after
    // onClientOpened. Closing the socket aborts the pending operations, whose handlers then
    // release the session.
    void close()
    {
        boost::system::error_code ignored;
        timer_.cancel();
        timerArmed_ = false;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        if (opened_)
        {
            opened_ = false;
            router_->onClientClosed();
        }
    }

    tcp::socket socket_;
    asio::steady_timer timer_;
    ITcpDataRouter* router_;
    TcphostLimits limits_;
    TcphostFramer framer_;
    // Shared with the server because sessions still held by pending handlers are destroyed along
    // with io_, after the server's own sessions_ pointer is gone.
    std::shared_ptr<std::atomic<size_t>> count_;
    bool timerArmed_ = false;
    bool opened_ = false;
    std::array<char, 1024> chunk_;
    std::deque<boost::shared_ptr<std::vector<char>>> writes_;
    size_t queuedBytes_ = 0; // of writes_
};

// Tells a shortage, which needs a pause, from other accept errors, which are retried at once.
bool isResourceError(const boost::system::error_code& error)
{
    const int value = error.value();
    return error.category() == boost::system::system_category() &&
           (value == EMFILE || value == ENFILE || value == ENOBUFS || value == ENOMEM);
}

class Tcphost : public ITcphost
{
public:
    explicit Tcphost(const TcphostLimits& limits)
        : limits_(limits), work_(asio::make_work_guard(io_)), acceptor_(io_), retry_(io_),
          sessions_(std::make_shared<std::atomic<size_t>>(0))
    {
    }
    // Does not wait for the loop: run() must have returned on its thread before the server is
    // deleted.
    ~Tcphost() override { io_.stop(); }

    // Returns 0 for a null router or when already listening. A failed attempt closes the acceptor,
    // so start() can be tried again. Clients that connect before run() wait in the listen backlog.
    uint32_t start(ITcpDataRouter* router) override
    {
        if (!router || acceptor_.is_open())
            return 0;
        router_ = router;
        boost::system::error_code error;
        tcp::endpoint endpoint(asio::ip::address_v4::loopback(), 0);
        acceptor_.open(endpoint.protocol(), error);
        if (!error)
            links::closeOnExec(acceptor_.native_handle());
        if (!error)
            acceptor_.bind(endpoint, error);
        if (!error)
            acceptor_.listen(asio::socket_base::max_listen_connections, error);
        if (error)
        {
            acceptor_.close(error);
            return 0;
        }
        acceptNext();
        // Port 0 was bound, so the port the system chose has to be read back.
        return acceptor_.local_endpoint().port();
    }

    void run() override
    {
        io_.run();
    }

    void stop() override { io_.stop(); }

private:
    // Keeps one accept pending at a time. Every path except shutdown must lead back here, or no
    // further client is taken in.
    void acceptNext()
    {
        acceptor_.async_accept([this](const boost::system::error_code& error, tcp::socket socket) {
            if (error == asio::error::operation_aborted || !acceptor_.is_open())
                return;
            if (error)
            {
                // One failed accept must not end the link for the rest of the match: try again,
                // after a pause when the system is short of descriptors or memory.
                LOG4CXX_WARN(hostLogger(), "accept failed: " << error.message());
                // The waiting connection stays in the backlog, so retrying at once would fail
                // again and spin.
                if (isResourceError(error))
                {
                    retry_.expires_after(std::chrono::milliseconds(limits_.acceptRetryMs));
                    retry_.async_wait([this](const boost::system::error_code& waitError) {
                        if (!waitError)
                            acceptNext();
                    });
                    return;
                }
                acceptNext();
                return;
            }
            links::closeOnExec(socket.native_handle());
            // With the default of 4, a fifth client is closed at once and the router never hears
            // of it.
            if (sessions_->load() >= limits_.maxConnections)
            {
                LOG4CXX_WARN(hostLogger(), "client refused: " << limits_.maxConnections << " already connected");
                boost::system::error_code ignored;
                socket.close(ignored);
            }
            else
            {
                // Counted before the session exists, since its destructor always subtracts one.
                ++*sessions_;
                // Only this temporary pointer holds the session until begin() starts a read, whose
                // handler then keeps it alive.
                boost::make_shared<HostSession>(std::move(socket), router_, limits_, sessions_)->begin();
            }
            acceptNext();
        });
    }

    TcphostLimits limits_;
    asio::io_context io_;
    // Keeps run() from returning when nothing is pending, for instance before start().
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    tcp::acceptor acceptor_;
    asio::steady_timer retry_;
    std::shared_ptr<std::atomic<size_t>> sessions_;
    ITcpDataRouter* router_ = nullptr;
};

} // namespace

// The caller owns the server and deletes it.
ITcphost* createTcphost()
{
    return new Tcphost(TcphostLimits());
}

ITcphost* createTcphost(const TcphostLimits& limits)
{
    return new Tcphost(limits);
}
