#pragma once
// The fake game client: connects to the lobby's local link and speaks its frames (16-bit length
// of command plus body, 16-bit command, body).
#include <boost/asio.hpp>
#include <chrono>
#include <cstdint>
#include <vector>

namespace peers {

class FakeGameClient
{
public:
    FakeGameClient();
    bool connect(uint16_t port);
    static std::vector<char> frame(uint16_t command, const std::vector<char>& body = {});
    bool sendRaw(const std::vector<char>& bytes);
    bool sendFrame(uint16_t command, const std::vector<char>& body = {}) { return sendRaw(frame(command, body)); }
    // Reads one answer frame, whole, within the timeout; empty when none came.
    std::vector<char> readFrame(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    void close();

private:
    boost::asio::io_context io_;
    boost::asio::ip::tcp::socket socket_;
};

} // namespace peers
