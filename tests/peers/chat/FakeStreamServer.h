#pragma once
// A fake TCP server on 127.0.0.1 that cuts what it receives into length-prefixed frames and
// sends whatever bytes a test asks for (whole frames, pieces of frames, garbage).
#include <boost/asio.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace peers {

class FakeStreamServer
{
public:
    // lengthBytes: 2 (chat) or 4 (authentication); the length counts the bytes after it.
    explicit FakeStreamServer(int lengthBytes);
    virtual ~FakeStreamServer();
    FakeStreamServer(const FakeStreamServer&) = delete;
    FakeStreamServer& operator=(const FakeStreamServer&) = delete;

    uint16_t port() const { return port_; }

    // Frames received so far, each whole with its length field.
    std::vector<std::vector<char>> frames();
    bool waitForFrames(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool waitForConnections(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    int connections();

    // Bytes to the connected client as they are.
    void sendRaw(const std::vector<char>& bytes);
    // The bytes in pieces of at most chunk bytes, each written on its own.
    void sendInPieces(const std::vector<char>& bytes, size_t chunk);
    // Closes the client's connection (possibly in the middle of a frame).
    void dropConnection();
    // Ends this side's stream and waits until the client has closed its side in turn (so it has
    // read the end), then closes the connection. False when the client did not close in time.
    bool closeAndWaitForClient(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    void acceptNext();
    void readMore();
    void cut();
    void writeNow(const std::vector<char>& bytes);

    int lengthBytes_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::unique_ptr<boost::asio::ip::tcp::socket> socket_;
    std::vector<char> readBuffer_;
    std::vector<char> pending_;
    std::vector<std::vector<char>> frames_;
    int connections_ = 0;
    int clientCloses_ = 0; // connections the client ended
    uint16_t port_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};

// Helpers for building frames in tests.
std::vector<char> bytesOf(std::initializer_list<int> values);

} // namespace peers
