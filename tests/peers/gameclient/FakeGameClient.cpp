/*
 * Builds little-endian frames and exchanges them with a port on the loopback address. Writing
 * blocks until all bytes are out, while reading runs asynchronous operations on the object's own
 * io_context so that it can give up after a timeout. Failures come back as false or an empty
 * vector.
 */
#include "FakeGameClient.h"

namespace peers {

namespace asio = boost::asio;
using asio::ip::tcp;

FakeGameClient::FakeGameClient() : socket_(io_) {}

bool FakeGameClient::connect(uint16_t port)
{
    boost::system::error_code error;
    socket_.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port), error);
    return !error;
}

std::vector<char> FakeGameClient::frame(uint16_t command, const std::vector<char>& body)
{
    // The length counts the command and the body but not itself: command 2 without a body is 02 00
    // 02 00. A body may have at most 65533 bytes to fit.
    const size_t length = body.size() + 2;
    std::vector<char> out{static_cast<char>(length & 0xFF), static_cast<char>((length >> 8) & 0xFF),
                          static_cast<char>(command & 0xFF), static_cast<char>(command >> 8)};
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<char> FakeGameClient::textBody(const std::string& text)
{
    std::vector<char> body(text.begin(), text.end());
    body.push_back('\0');
    return body;
}

std::vector<char> FakeGameClient::matchInfoBody(uint16_t subCommand, uint32_t matchId, int win)
{
    std::vector<char> body{static_cast<char>(subCommand & 0xFF), static_cast<char>(subCommand >> 8)};
    // Sub-command 0 carries neither id nor flag. Sub-command 2 with match 5 and win 1 gives 02 00
    // 05 00 00 00 01.
    if (subCommand == 0)
        return body;
    for (int k = 0; k < 4; ++k)
        body.push_back(static_cast<char>((matchId >> (8 * k)) & 0xFF));
    if (win >= 0)
        body.push_back(static_cast<char>(win));
    return body;
}

bool FakeGameClient::sendRaw(const std::vector<char>& bytes)
{
    boost::system::error_code error;
    asio::write(socket_, asio::buffer(bytes), error);
    return !error;
}

std::vector<char> FakeGameClient::readFrame(std::chrono::milliseconds timeout)
{
    std::vector<char> header(2);
    std::vector<char> out;
    bool failed = false;
    asio::async_read(socket_, asio::buffer(header), [&](const boost::system::error_code& error, std::size_t) {
        if (error)
        {
            failed = true;
            return;
        }
        const size_t length = static_cast<size_t>(static_cast<unsigned char>(header[0]) |
                                                  (static_cast<unsigned char>(header[1]) << 8));
        out = header;
        out.resize(2 + length);
        // Started inside the first handler, so the io_context still has work and the same timeout
        // covers header and body.
        asio::async_read(socket_, asio::buffer(out.data() + 2, length),
                         [&](const boost::system::error_code& e, std::size_t) { failed = failed || e; });
    });
    // An io_context that ran out of work stays stopped, and would return at once on the next read
    // without this.
    io_.restart();
    io_.run_for(timeout);
    if (!io_.stopped())
    {
        // The handlers refer to locals of this call, so the cancelled read must finish here before
        // they go out of scope.
        socket_.cancel();
        io_.restart();
        io_.run();
        return {};
    }
    return failed ? std::vector<char>() : out;
}

void FakeGameClient::close()
{
    boost::system::error_code ignored;
    socket_.close(ignored);
}

} // namespace peers
