/*
 * Receives UDP datagrams on a loopback port, records them on a background thread and lets the
 * owner wait for them and reply. Replies go to the sender of the latest datagram, from the same
 * socket or from a second one on another port. The mutex guards what both threads use.
 */
#include "FakeGameServer.h"

namespace peers {

namespace asio = boost::asio;
using asio::ip::udp;

FakeGameServer::FakeGameServer()
    : socket_(io_, udp::endpoint(asio::ip::address_v4::loopback(), 0)),
      foreign_(io_, udp::endpoint(asio::ip::address_v4::loopback(), 0)), buffer_(65536)
{
    // Binding to port 0 lets the system choose, so the real number is read back.
    port_ = socket_.local_endpoint().port();
    // Queued before the thread starts, since run() returns at once when there is no work.
    receiveNext();
    thread_ = std::thread([this] { io_.run(); });
}

FakeGameServer::~FakeGameServer()
{
    io_.stop();
    thread_.join();
}

void FakeGameServer::receiveNext()
{
    socket_.async_receive_from(asio::buffer(buffer_), from_, [this](const boost::system::error_code& error, std::size_t n) {
        if (error == asio::error::operation_aborted)
            return;
        if (!error)
        {
            bool answer = false;
            int32_t timeLeft = 0;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // A copy, because the next receive writes into the same buffer.
                datagrams_.emplace_back(buffer_.begin(), buffer_.begin() + static_cast<long>(n));
                lastSender_ = from_;
                answer = answering_;
                timeLeft = timeLeft_;
            }
            if (answer)
            {
                boost::system::error_code ignored;
                socket_.send_to(asio::buffer(timeLeftReply(timeLeft)), from_, 0, ignored);
            }
        }
        changed_.notify_all();
        // Asked for last, so buffer_ and from_ stay unchanged while this datagram is handled.
        receiveNext();
    });
}

std::vector<std::vector<char>> FakeGameServer::datagrams()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return datagrams_;
}

bool FakeGameServer::waitForDatagrams(size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The count is the total recorded, so datagrams that came before the call count too.
    return changed_.wait_for(lock, timeout, [&] { return datagrams_.size() >= count; });
}

void FakeGameServer::reply(const std::vector<char>& bytes)
{
    udp::endpoint to;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied under the lock because the receiving thread may change it. A datagram must have
        // arrived before, or there is no address to reply to.
        to = lastSender_;
    }
    socket_.send_to(asio::buffer(bytes), to);
}

void FakeGameServer::replyFromForeignPort(const std::vector<char>& bytes)
{
    udp::endpoint to;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        to = lastSender_;
    }
    foreign_.send_to(asio::buffer(bytes), to);
}

void FakeGameServer::answerQueries(int32_t milliseconds)
{
    std::lock_guard<std::mutex> lock(mutex_);
    answering_ = true;
    timeLeft_ = milliseconds;
}

std::vector<char> FakeGameServer::timeLeftReply(int32_t milliseconds, uint8_t command)
{
    std::vector<char> out{0, 0, 0, static_cast<char>(command)};
    // Lowest byte first: 1000 gives E8 03 00 00, and -1 gives four FF bytes.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((static_cast<uint32_t>(milliseconds) >> (8 * i)) & 0xFF));
    return out;
}

} // namespace peers
