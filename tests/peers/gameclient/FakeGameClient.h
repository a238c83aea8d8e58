#pragma once
// The fake game client: connects to the lobby's local link and speaks its frames (16-bit length
// of command plus body, 16-bit command, body).
#include <boost/asio.hpp>
#include <chrono>
#include <cstdint>
#include <string>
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
    // The game client's commands: 1 the disconnect notice, 2 the loading-player-list request,
    // 0xFF the match information (sub-command, then the match id and the win flag where the
    // sub-command has them). A win below 0 leaves the flag byte out.
    bool sendDisconnect(const std::string& reason) { return sendFrame(1, textBody(reason)); }
    bool requestPlayerList() { return sendFrame(2); }
    bool sendMatchInfo(uint16_t subCommand, uint32_t matchId = 0, int win = -1)
    {
        return sendFrame(0xFF, matchInfoBody(subCommand, matchId, win));
    }
    static std::vector<char> textBody(const std::string& text);
    static std::vector<char> matchInfoBody(uint16_t subCommand, uint32_t matchId, int win);

    // Reads one answer frame, whole, within the timeout; empty when none came.
    std::vector<char> readFrame(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    void close();

private:
    boost::asio::io_context io_;
    boost::asio::ip::tcp::socket socket_;
};

} // namespace peers
