#pragma once
// The fake game server: takes the reconnect query on 127.0.0.1 UDP and answers it; a second
// socket lets a test answer from a port that was never asked.
#include <boost/asio.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace peers {

class FakeGameServer
{
public:
    FakeGameServer();
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    uint16_t port() const { return port_; }
    std::vector<std::vector<char>> datagrams();
    bool waitForDatagrams(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Answers the last sender from the server's own port, or from another port.
    void reply(const std::vector<char>& bytes);
    void replyFromForeignPort(const std::vector<char>& bytes);
    // The reconnect reply: three zero bytes, 0x6F, then the time left.
    static std::vector<char> timeLeftReply(int32_t milliseconds, uint8_t command = 0x6F);
    // From now on every query is answered at once, from the server's own port, with this time left.
    void answerQueries(int32_t milliseconds);

private:
    void receiveNext();

    boost::asio::io_context io_;
    boost::asio::ip::udp::socket socket_;
    boost::asio::ip::udp::socket foreign_;
    boost::asio::ip::udp::endpoint from_;
    boost::asio::ip::udp::endpoint lastSender_;
    std::vector<char> buffer_;
    std::vector<std::vector<char>> datagrams_;
    uint16_t port_ = 0;
    bool answering_ = false;
    int32_t timeLeft_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};

} // namespace peers
