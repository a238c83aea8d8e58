// Local-link server on Boost.Asio: loopback only, any number of clients, frames cut by the router.
#include "tcphost/ITcphost.h"

#include <boost/asio.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>
#include <deque>
#include <memory>

namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// One accepted client; lives on the server thread as long as a read or write is pending.
class HostSession : public boost::enable_shared_from_this<HostSession>
{
public:
    HostSession(tcp::socket socket, ITcpDataRouter* router) : socket_(std::move(socket)), router_(router) {}

    void begin()
    {
        header_.resize(static_cast<size_t>(router_->headerSize() > 0 ? router_->headerSize() : 0));
        readHeader();
    }

    // Any thread: the write is posted to the server thread.
    void reply(boost::shared_ptr<std::vector<char>> frame)
    {
        if (!frame || frame->empty())
            return;
        boost::shared_ptr<HostSession> self = shared_from_this();
        asio::post(socket_.get_executor(), [self, frame] {
            self->writes_.push_back(frame);
            if (self->writes_.size() == 1)
                self->writeNext();
        });
    }

private:
    void readHeader()
    {
        boost::shared_ptr<HostSession> self = shared_from_this();
        asio::async_read(socket_, asio::buffer(header_), [self](const boost::system::error_code& error, std::size_t) {
            if (error)
                return;
            int length = self->router_->bodyLength(self->header_.data());
            self->body_.assign(static_cast<size_t>(length > 0 ? length : 0), 0);
            self->readBody();
        });
    }

    void readBody()
    {
        boost::shared_ptr<HostSession> self = shared_from_this();
        asio::async_read(socket_, asio::buffer(body_), [self](const boost::system::error_code& error, std::size_t) {
            if (error)
                return;
            boost::weak_ptr<HostSession> weak = self;
            TcphostReply reply = [weak](boost::shared_ptr<std::vector<char>> frame) {
                if (boost::shared_ptr<HostSession> session = weak.lock())
                    session->reply(frame);
            };
            self->router_->onPacket(self->header_.data(), self->body_, reply);
            self->readHeader();
        });
    }

    void writeNext()
    {
        boost::shared_ptr<HostSession> self = shared_from_this();
        asio::async_write(socket_, asio::buffer(*writes_.front()), [self](const boost::system::error_code& error, std::size_t) {
            self->writes_.pop_front();
            if (!error && !self->writes_.empty())
                self->writeNext();
        });
    }

    tcp::socket socket_;
    ITcpDataRouter* router_;
    std::vector<char> header_;
    std::vector<char> body_;
    std::deque<boost::shared_ptr<std::vector<char>>> writes_;
};

class Tcphost : public ITcphost
{
public:
    Tcphost() : work_(asio::make_work_guard(io_)), acceptor_(io_) {}
    ~Tcphost() override { io_.stop(); }

    uint32_t start(ITcpDataRouter* router) override
    {
        if (!router || acceptor_.is_open())
            return 0;
        router_ = router;
        boost::system::error_code error;
        tcp::endpoint endpoint(asio::ip::address_v4::loopback(), 0);
        acceptor_.open(endpoint.protocol(), error);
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
        return acceptor_.local_endpoint().port();
    }

    void run() override
    {
        io_.run();
    }

    void stop() override { io_.stop(); }

private:
    void acceptNext()
    {
        acceptor_.async_accept([this](const boost::system::error_code& error, tcp::socket socket) {
            if (error)
                return;
            boost::make_shared<HostSession>(std::move(socket), router_)->begin();
            acceptNext();
        });
    }

    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    tcp::acceptor acceptor_;
    ITcpDataRouter* router_ = nullptr;
};

} // namespace

ITcphost* createTcphost()
{
    return new Tcphost();
}
