// The local link's server under hostile or unlucky clients (oversized frames, half frames, too many
// clients, a system out of descriptors; each client a raw socket so the test sees closes), the
// game-server socket under a flood of unasked datagrams, and the servers' client link under a peer
// that stops reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <arpa/inet.h>
#include <boost/make_shared.hpp>
#include <boost/thread/thread.hpp>
#include <condition_variable>
#include <dirent.h>
#include <fcntl.h>
#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "../protocol/framing/RecordingRouter.h"
#include "FakeGameServer.h"
#include "conn/TzGameConnImp.h"
#include "tcphost/ITcphost.h"
#include "tcplink/ITcplink.h"

using nettest::waitUntil;

namespace {

// Frames as the game link cuts them: 16-bit length of what follows, 16-bit command, body.
class CountingRouter : public ITcpDataRouter
{
public:
    int headerSize() override { return 4; }
    int bodyLength(const char* header) override
    {
        const int length = static_cast<unsigned char>(header[0]) | static_cast<unsigned char>(header[1]) << 8;
        return length < 2 ? 0 : length - 2;
    }
    void onPacket(const char*, const std::vector<char>& body, TcphostReply reply) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            bodies_.push_back(body);
            events_.push_back("frame");
        }
        if (replyBytes > 0 && reply)
            reply(boost::make_shared<std::vector<char>>(replyBytes, 'r'));
    }
    void onClientOpened() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back("open");
    }
    void onClientClosed() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back("close");
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return bodies_.size();
    }
    std::vector<std::string> events()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }

    // Each frame is answered with this many bytes (0: no answer).
    size_t replyBytes = 0;

private:
    std::mutex mutex_;
    std::vector<std::vector<char>> bodies_;
    std::vector<std::string> events_;
};

class Server
{
public:
    explicit Server(const TcphostLimits& limits) : host_(createTcphost(limits))
    {
        port_ = static_cast<uint16_t>(host_->start(&router));
        thread_ = boost::thread([this] { host_->run(); });
    }
    ~Server()
    {
        host_->stop();
        thread_.join();
    }
    uint16_t port() const { return port_; }
    CountingRouter router;

private:
    std::unique_ptr<ITcphost> host_;
    uint16_t port_ = 0;
    boost::thread thread_;
};

int connectTo(uint16_t port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendBytes(int fd, const std::vector<unsigned char>& bytes)
{
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// True once the server closed the connection (end of stream or reset) within the deadline.
bool closedByServer(int fd, int deadlineMs = 5000)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, deadlineMs) <= 0)
        return false;
    char byte;
    return ::recv(fd, &byte, 1, 0) <= 0;
}

const std::vector<unsigned char> kFrame = {0x03, 0x00, 0x01, 0x00, 0x2A};

struct Fd
{
    int fd;
    explicit Fd(int f) : fd(f) {}
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

TEST(GameLinkLimits, AFrameLongerThanTheLimitClosesOnlyThatClient)
{
    TcphostLimits limits;
    limits.maxFrameBytes = 64;
    Server server(limits);
    Fd good(connectTo(server.port()));
    Fd hostile(connectTo(server.port()));
    ASSERT_GE(hostile.fd, 0);
    ASSERT_TRUE(sendBytes(hostile.fd, {0xFF, 0xFF, 0x01, 0x00})); // claims 65,533 body bytes
    EXPECT_TRUE(closedByServer(hostile.fd));
    ASSERT_TRUE(sendBytes(good.fd, kFrame));
    EXPECT_TRUE(waitUntil([&] { return server.router.count() == 1; }));
}

// The lobby learns that a game client has gone only after every frame it sent before going.
TEST(GameLinkLimits, AClientsEndIsReportedOnceAfterItsLastFrame)
{
    typedef std::vector<std::string> Events;
    TcphostLimits limits;
    limits.maxFrameBytes = 64;
    limits.maxConnections = 1;
    Server server(limits);
    {
        Fd client(connectTo(server.port()));
        std::vector<unsigned char> two = kFrame;
        two.insert(two.end(), kFrame.begin(), kFrame.end());
        ASSERT_TRUE(sendBytes(client.fd, two));
    } // closed right after sending, as a game client that exits does
    ASSERT_TRUE(waitUntil([&] { return server.router.events().size() == 4; }));
    EXPECT_EQ((Events{"open", "frame", "frame", "close"}), server.router.events());

    // Closed by the server for a framing fault: reported too; a refused client never was taken in.
    Fd hostile(connectTo(server.port()));
    ASSERT_TRUE(waitUntil([&] { return server.router.events().size() == 5; }));
    Fd refused(connectTo(server.port()));
    EXPECT_TRUE(closedByServer(refused.fd));
    ASSERT_TRUE(sendBytes(hostile.fd, {0xFF, 0xFF, 0x01, 0x00}));
    EXPECT_TRUE(closedByServer(hostile.fd));
    ASSERT_TRUE(waitUntil([&] { return server.router.events().size() == 6; }));
    EXPECT_EQ((Events{"open", "frame", "frame", "close", "open", "close"}), server.router.events());
}

TEST(GameLinkLimits, HalfAFrameThenSilenceIsClosedWhileAnIdleClientStays)
{
    TcphostLimits limits;
    limits.partialFrameTimeoutMs = 150;
    Server server(limits);
    Fd idle(connectTo(server.port()));
    Fd partial(connectTo(server.port()));
    ASSERT_TRUE(sendBytes(partial.fd, {0x10, 0x00, 0x01, 0x00, 0x01})); // 4 of 14 body bytes
    EXPECT_TRUE(closedByServer(partial.fd));
    // The idle client sent nothing, so it was never on the clock.
    ASSERT_TRUE(sendBytes(idle.fd, kFrame));
    EXPECT_TRUE(waitUntil([&] { return server.router.count() == 1; }));
}

TEST(GameLinkLimits, ClientsBeyondTheCapAreClosedAndAFreedPlaceIsTakenAgain)
{
    TcphostLimits limits;
    limits.maxConnections = 2;
    Server server(limits);
    Fd first(connectTo(server.port()));
    Fd second(connectTo(server.port()));
    ASSERT_TRUE(sendBytes(first.fd, kFrame));
    ASSERT_TRUE(sendBytes(second.fd, kFrame));
    ASSERT_TRUE(waitUntil([&] { return server.router.count() == 2; }));
    Fd third(connectTo(server.port()));
    EXPECT_TRUE(closedByServer(third.fd));

    ::close(first.fd);
    first.fd = -1;
    // Once the server has seen the first leave, a new client is served.
    EXPECT_TRUE(waitUntil([&] {
        Fd next(connectTo(server.port()));
        if (next.fd < 0 || !sendBytes(next.fd, kFrame))
            return false;
        pollfd p{next.fd, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) // closed at once: still full
            return false;
        return waitUntil([&] { return server.router.count() == 3; });
    }));
}

namespace {

// Reads until `want` bytes came; stops early when the server closes or nothing comes for a while.
size_t readUpTo(int fd, size_t want)
{
    size_t got = 0;
    std::vector<char> buffer(64 * 1024);
    while (got < want)
    {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            break;
        const ssize_t n = ::recv(fd, buffer.data(), std::min(buffer.size(), want - got), 0);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    return got;
}

size_t closes(CountingRouter& router)
{
    const auto events = router.events();
    return static_cast<size_t>(std::count(events.begin(), events.end(), "close"));
}

} // namespace

TEST(GameLinkLimits, AClientThatLeavesItsRepliesUnreadIsClosedWhileOneThatReadsThemIsServed)
{
    TcphostLimits limits;
    limits.maxQueuedReplyBytes = 256 * 1024;
    Server server(limits);
    const size_t replyBytes = 16 * 1024;
    server.router.replyBytes = replyBytes;
    std::vector<unsigned char> requests;
    for (int i = 0; i < 8; ++i)
        requests.insert(requests.end(), kFrame.begin(), kFrame.end());

    // Half the allowance asked at once and read: every answer arrives.
    Fd reader(connectTo(server.port()));
    ASSERT_TRUE(sendBytes(reader.fd, requests));
    EXPECT_EQ(readUpTo(reader.fd, 8 * replyBytes), 8 * replyBytes);

    // Far more answers than the socket buffers hold, none read.
    Fd hostile(::socket(AF_INET, SOCK_STREAM, 0));
    const int small = 4096;
    ::setsockopt(hostile.fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(hostile.fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    std::vector<unsigned char> flood;
    for (int i = 0; i < 2000; ++i)
        flood.insert(flood.end(), kFrame.begin(), kFrame.end());
    ASSERT_TRUE(sendBytes(hostile.fd, flood));
    EXPECT_TRUE(waitUntil([&] { return closes(server.router) == 1; }));

    // The reader was not the one closed and is still answered.
    ASSERT_TRUE(sendBytes(reader.fd, kFrame));
    EXPECT_EQ(readUpTo(reader.fd, replyBytes), replyBytes);
    EXPECT_EQ(closes(server.router), 1u);
}

namespace {

// Counts the lines of a logger that hold a text; appends may come from any thread.
class CountingAppender : public log4cxx::AppenderSkeleton
{
public:
    explicit CountingAppender(std::string text) : text_(std::move(text)) {}
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (event->getRenderedMessage().find(text_) != std::string::npos)
            ++failures_;
    }
    void close() override {}
    bool requiresLayout() const override { return false; }
    int failures()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return failures_;
    }

private:
    std::string text_;
    std::mutex mutex_;
    int failures_ = 0;
};

int highestOpenDescriptor()
{
    int highest = 2;
    if (DIR* dir = ::opendir("/proc/self/fd"))
    {
        while (dirent* entry = ::readdir(dir))
            highest = std::max(highest, std::atoi(entry->d_name));
        ::closedir(dir);
    }
    return highest;
}

} // namespace

// Disabled in the sanitizer build: while the process has no descriptor left, UBSan cannot check
// the memory behind a dynamic type and reports a false "invalid vptr". Run it in a plain build
// with --gtest_also_run_disabled_tests.
TEST(GameLinkLimits, DISABLED_AcceptingResumesAfterTheProcessRanOutOfDescriptors)
{
    Server server(TcphostLimits{});
    auto appender = std::make_shared<CountingAppender>("accept failed");
    log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("Tcphost");
    logger->addAppender(appender);

    rlimit original{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &original), 0);
    rlimit tight = original;
    tight.rlim_cur = static_cast<rlim_t>(highestOpenDescriptor() + 16);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::vector<int> hoard;
    for (int fd = ::open("/dev/null", O_RDONLY); fd >= 0; fd = ::open("/dev/null", O_RDONLY))
        hoard.push_back(fd);
    ASSERT_FALSE(hoard.empty());

    // A child frees one of its copies to connect and send; the server has none left to accept with.
    pid_t child = ::fork();
    if (child == 0)
    {
        ::close(hoard.back());
        int fd = connectTo(server.port());
        if (fd >= 0)
            sendBytes(fd, kFrame);
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    const bool failed = waitUntil([&] { return appender->failures() > 0; });

    for (int fd : hoard)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &original);
    ASSERT_TRUE(failed);
    // The connection still waits in the backlog; the server must take it once descriptors are back.
    EXPECT_TRUE(waitUntil([&] { return server.router.count() == 1; }));
    logger->removeAppender(appender);
}

TEST(GameServerQuery, AFloodOfUnaskedDatagramsWritesAboutOneLineASecond)
{
    auto appender = std::make_shared<CountingAppender>("not asked dropped");
    log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("ReconnectUDPPacket");
    logger->addAppender(appender);
    peers::FakeGameServer server;
    nettest::RecordingRouter router;
    connection::TzGameConnImp conn;
    conn.dataHandlerForTest().setRouter(&router);
    conn.init();
    const auto start = std::chrono::steady_clock::now();
    conn.sendGetReconnectTime("127.0.0.1", server.port(), "0", "12345", "0");
    ASSERT_TRUE(server.waitForDatagrams(1));
    // 100 small datagrams stay inside the default receive buffer (about 208 KB of kernel memory), so
    // the answer sent after them is never dropped by the kernel however slowly the lobby reads.
    for (int i = 0; i < 100; ++i)
        server.replyFromForeignPort(peers::FakeGameServer::timeLeftReply(999));
    server.reply(peers::FakeGameServer::timeLeftReply(30));
    ASSERT_TRUE(waitUntil([&] { return !router.copy().empty(); }));
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(appender->failures(), 1);
    EXPECT_LE(appender->failures(), 1 + static_cast<int>(seconds.count()));
    logger->removeAppender(appender);
}

namespace {

// The connection events of the client link, from its run thread.
class LinkEvents : public ITcpDataHandler
{
public:
    void onConnected(int) override { ++connected; }
    void onDisconnected(int reason) override
    {
        lastReason = reason;
        ++lost;
    }
    void onReceive(const char*, int) override {}
    void onSent(int) override {}
    void onError(int) override { ++errors; }
    std::atomic<int> connected{0};
    std::atomic<int> lost{0};
    std::atomic<int> errors{0};
    std::atomic<int> lastReason{0};
};

} // namespace

// A chat or authentication server that stops reading while the lobby keeps sending (the pong of
// each of its pings) has the connection closed, reported as its loss, once some megabytes wait
// unsent; the client link held every unsent byte for good.
TEST(ServerLinks, APeerThatStopsReadingLosesTheConnectionInsteadOfGrowingTheSendQueue)
{
    Fd listener(::socket(AF_INET, SOCK_STREAM, 0));
    const int small = 4096;
    // Taken over by the accepted socket: little of the flood fits in the kernel's buffers.
    ::setsockopt(listener.fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener.fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener.fd, 1), 0);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::getsockname(listener.fd, reinterpret_cast<sockaddr*>(&address), &length), 0);

    LinkEvents events;
    std::unique_ptr<ITcplink, void (*)(ITcplink*)> link(createTcplink(), &destroyTcplink);
    link->setDataHandler(&events);
    link->enable(true);
    boost::thread runner([&] { link->run(); });
    link->connect(INADDR_LOOPBACK, ntohs(address.sin_port));
    Fd peer(::accept(listener.fd, nullptr, nullptr));
    ASSERT_GE(peer.fd, 0);
    ASSERT_TRUE(waitUntil([&] { return events.connected.load() == 1; }));

    // 64 MB, far beyond what the kernel holds for a peer that reads nothing.
    const std::vector<char> chunk(64 * 1024, 'p');
    for (int i = 0; i < 1024 && events.lost.load() == 0; ++i)
        link->send(chunk.data(), static_cast<int>(chunk.size()));
    EXPECT_TRUE(waitUntil([&] { return events.lost.load() == 1; }));
    EXPECT_EQ(events.lastReason.load(), ENOBUFS);
    EXPECT_FALSE(link->send(chunk.data(), static_cast<int>(chunk.size())));
    link->stopRun();
    runner.join();
    EXPECT_EQ(events.lost.load(), 1);
    EXPECT_EQ(events.errors.load(), 0);
}
