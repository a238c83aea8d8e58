// UDP client on Boost.Asio with its own receive thread.
#include "udplink/IUdplink.h"
#include "CloseOnExec.h"

#include <boost/asio.hpp>
#include <boost/thread/thread.hpp>
#include <memory>
#include <mutex>
#include <vector>

namespace {

namespace asio = boost::asio;
using asio::ip::udp;

// The receive thread owns the socket's reads; sendTo may come from any thread (sync send_to
// on a bound socket, serialised by a mutex).
class Udplink : public IUdplink
{
public:
    Udplink() : socket_(io_) {}
    ~Udplink() override { stop(); }

    // Sizes outside 1 to 65535 are ignored and the old one stays. Call it before start(): a
    // pending receive writes into buffer_, and resizing could move that memory.
    void configure(int maxDatagram) override
    {
        if (maxDatagram > 0 && maxDatagram <= 65535)
            buffer_.resize(static_cast<size_t>(maxDatagram));
    }

    void setDataHandler(IUdpDataHandler* handler) override { handler_ = handler; }

    bool start() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A second start() while running changes nothing and reports success.
        if (thread_)
            return true;
        boost::system::error_code error;
        socket_.open(udp::v4(), error);
        if (!error)
            links::closeOnExec(socket_.native_handle());
        if (!error)
            socket_.bind(udp::endpoint(asio::ip::address_v4::any(), 0), error);
        if (error)
        {
            socket_.close(error);
            return false;
        }
        // Queued before the thread starts, because io_.run() returns at once when it has no work.
        receiveNext();
        thread_ = std::make_unique<boost::thread>([this] { io_.run(); });
        return true;
    }

    void stop() override
    {
        std::unique_ptr<boost::thread> thread;
        {
            // Taking the thread out under the lock lets just one caller join it. The join itself
            // happens unlocked, since onReceive may be waiting for mutex_ in sendTo().
            std::lock_guard<std::mutex> lock(mutex_);
            thread.swap(thread_);
        }
        if (!thread)
            return;
        io_.stop();
        // A thread cannot join itself, so a stop() called from onReceive detaches instead.
        if (thread->get_id() != boost::this_thread::get_id())
            thread->join();
        else
            thread->detach();
        boost::system::error_code ignored;
        socket_.close(ignored);
    }

    // Refuses to send unless started. True means the system took the datagram, not that it
    // arrived.
    bool sendTo(uint32_t address, uint16_t port, const char* data, int length) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_ || !data || length <= 0)
            return false;
        boost::system::error_code error;
        socket_.send_to(asio::buffer(data, static_cast<size_t>(length)),
            udp::endpoint(asio::ip::address_v4(address), port), 0, error);
        return !error;
    }

private:
    void receiveNext()
    {
        // One receive is pending at a time, so from_ and buffer_ are reused; the data given to the
        // handler is valid only during onReceive.
        socket_.async_receive_from(asio::buffer(buffer_), from_,
            [this](const boost::system::error_code& error, std::size_t n) {
                if (error == asio::error::operation_aborted)
                    return;
                // Empty datagrams are dropped, and an error other than an abort does not end the
                // receiving.
                if (!error && handler_ && n > 0)
                    handler_->onReceive(from_.address().to_v4().to_uint(), from_.port(), buffer_.data(),
                        static_cast<int>(n));
                receiveNext();
            });
    }

    asio::io_context io_;
    udp::socket socket_;
    udp::endpoint from_;
    std::vector<char> buffer_ = std::vector<char>(65535);
    IUdpDataHandler* handler_ = nullptr;
    // Also serves as the running flag, read and changed under mutex_.
    std::unique_ptr<boost::thread> thread_;
    std::mutex mutex_;
};

} // namespace

IUdplink* createUdplink()
{
    return new Udplink();
}
