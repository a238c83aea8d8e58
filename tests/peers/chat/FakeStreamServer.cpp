/*
 * Serves one client at a time on a thread that runs io_: an accept starts a chain of reads, and
 * each read feeds cut, which moves whole frames from pending_ to frames_. Test threads see frames
 * and counters under mutex_ and wait on changed_. The socket itself is touched only on the io
 * thread, so sending and closing are posted there and the caller blocks until they are done.
 * Calling them from the io thread itself would therefore block forever.
 */
#include "FakeStreamServer.h"

#include <future>

namespace peers {

namespace asio = boost::asio;
using asio::ip::tcp;

std::vector<char> bytesOf(std::initializer_list<int> values)
{
    std::vector<char> out;
    for (int v : values)
        out.push_back(static_cast<char>(v & 0xFF));
    return out;
}

FakeStreamServer::FakeStreamServer(int lengthBytes)
    : lengthBytes_(lengthBytes), acceptor_(io_, tcp::endpoint(asio::ip::address_v4::loopback(), 0)),
      readBuffer_(4096)
{
    // Binding to port 0 lets the system choose a free port, so the real one is read back here.
    port_ = acceptor_.local_endpoint().port();
    // The accept must be pending before the thread starts, because run() returns at once when
    // there is no work.
    acceptNext();
    thread_ = std::thread([this] { io_.run(); });
}

FakeStreamServer::~FakeStreamServer()
{
    // Stopping makes run() return; the join then keeps the handlers from outliving the members
    // they use.
    io_.stop();
    thread_.join();
}

void FakeStreamServer::acceptNext()
{
    acceptor_.async_accept([this](const boost::system::error_code& error, tcp::socket socket) {
        if (error)
            return;
        socket.set_option(tcp::no_delay(true));
        // A new connection replaces the one before it, whose socket closes as it is destroyed.
        socket_ = std::make_unique<tcp::socket>(std::move(socket));
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++connections_;
            // Half a frame from the last client must not be joined to the new one's bytes. The
            // frames already cut are kept across connections.
            pending_.clear();
        }
        changed_.notify_all();
        readMore();
        acceptNext();
    });
}

void FakeStreamServer::readMore()
{
    tcp::socket* socket = socket_.get();
    socket->async_read_some(asio::buffer(readBuffer_), [this, socket](const boost::system::error_code& error, std::size_t n) {
        // After dropConnection socket_ is null, so the aborted read ends here and is not counted
        // as a close by the client.
        if (socket != socket_.get())
            return;
        if (error)
        {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++clientCloses_;
            }
            changed_.notify_all();
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_.insert(pending_.end(), readBuffer_.begin(), readBuffer_.begin() + static_cast<long>(n));
            cut();
        }
        changed_.notify_all();
        readMore();
    });
}

// The caller must hold mutex_. One read may bring several frames or part of one, hence the loop.
// With two length bytes, 05 00 makes a total of 7: six pending bytes wait for the next read, while
// nine yield one frame and leave two.
void FakeStreamServer::cut()
{
    for (;;)
    {
        if (pending_.size() < static_cast<size_t>(lengthBytes_))
            return;
        uint64_t length = 0;
        for (int i = 0; i < lengthBytes_; ++i)
            length |= static_cast<uint64_t>(static_cast<unsigned char>(pending_[static_cast<size_t>(i)])) << (8 * i);
        const size_t total = static_cast<size_t>(length) + static_cast<size_t>(lengthBytes_);
        if (pending_.size() < total)
            return;
        frames_.emplace_back(pending_.begin(), pending_.begin() + static_cast<long>(total));
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(total));
    }
}

std::vector<std::vector<char>> FakeStreamServer::frames()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
}

bool FakeStreamServer::waitForFrames(size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The count runs from the server's start, since frames are never removed. On a timeout the
    // result is the condition's last value.
    return changed_.wait_for(lock, timeout, [&] { return frames_.size() >= count; });
}

bool FakeStreamServer::waitForConnections(int count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return connections_ >= count; });
}

int FakeStreamServer::connections()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

void FakeStreamServer::writeNow(const std::vector<char>& bytes)
{
    std::promise<void> done;
    // Capturing bytes and done by reference works because the caller stays in this function until
    // done is set. With no client connected the bytes are dropped.
    asio::post(io_, [&] {
        if (socket_)
        {
            boost::system::error_code ignored;
            asio::write(*socket_, asio::buffer(bytes), ignored);
        }
        done.set_value();
    });
    done.get_future().wait();
}

void FakeStreamServer::sendRaw(const std::vector<char>& bytes)
{
    writeNow(bytes);
}

void FakeStreamServer::sendInPieces(const std::vector<char>& bytes, size_t chunk)
{
    // chunk must be above zero or the loop would not advance. Seven bytes in chunks of 3 go out as
    // 3, 3 and 1.
    for (size_t at = 0; at < bytes.size(); at += chunk)
    {
        writeNow(std::vector<char>(bytes.begin() + static_cast<long>(at),
                                   bytes.begin() + static_cast<long>(std::min(bytes.size(), at + chunk))));
        // Give the reader a chance to see each piece in a read of its own.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool FakeStreamServer::closeAndWaitForClient(std::chrono::milliseconds timeout)
{
    int before = 0;
    {
        // Taken before the shutdown, so that a client that closes at once is still seen as a new
        // close.
        std::lock_guard<std::mutex> lock(mutex_);
        before = clientCloses_;
    }
    std::promise<void> done;
    asio::post(io_, [&] {
        if (socket_)
        {
            boost::system::error_code ignored;
            // Only the sending side ends; the pending read stays alive to notice the client's own
            // close.
            socket_->shutdown(tcp::socket::shutdown_send, ignored);
        }
        done.set_value();
    });
    done.get_future().wait();
    bool closed = false;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        closed = changed_.wait_for(lock, timeout, [&] { return clientCloses_ > before; });
    }
    dropConnection();
    return closed;
}

void FakeStreamServer::dropConnection()
{
    std::promise<void> done;
    asio::post(io_, [&] {
        if (socket_)
        {
            boost::system::error_code ignored;
            socket_->shutdown(tcp::socket::shutdown_both, ignored);
            socket_->close(ignored);
            socket_.reset();
        }
        done.set_value();
    });
    done.get_future().wait();
}

} // namespace peers
