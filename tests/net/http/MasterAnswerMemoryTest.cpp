// What a master answer costs on its whole road in the lobby (read by the HTTP link, decrypted,
// parsed by a processor), measured as the peak of live heap bytes above the body itself. The
// server is a raw socket that sends bytes prepared beforehand, so it allocates nothing meanwhile.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "FakeMasterServer.h"
#include "Msg/Error.h"
#include "SingletonT.h"
#include "VkNet.h"
#include "config/NetConfig.h"
#include "httplink/IHttplink.h"
#include "logic/IProcessor.h"
#include "logic/master/MasterSupport.h"
#include "net/protocol/records/PhpText.h"
#include "protocol/Http/HttpConn.h"
// The program's allocation hooks are defined in PhpMemoryTest.cpp.
#define HEAPPEAK_HOOKS_ELSEWHERE
#include "support/HeapPeak.h"

namespace {

using namespace phptext;

const char* const kSecret = "memory_test_secret";
const char* const kCookie = "memory-cookie";
const char* const kMaterial = "memory-km";

// Serves one prepared answer to one connection, from a buffer made before the request.
class RawAnswerServer
{
public:
    explicit RawAnswerServer(const std::string& bytes) : bytes_(bytes)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~RawAnswerServer()
    {
        ::shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable())
            thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }

private:
    void serve()
    {
        const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0)
            return;
        char request[8192];
        size_t have = 0;
        while (have < sizeof request) {
            const ssize_t n = ::recv(c, request + have, sizeof request - have, 0);
            if (n <= 0)
                break;
            have += size_t(n);
            if (memmem(request, have, "\r\n\r\n", 4))
                break;
        }
        size_t sent = 0;
        while (sent < bytes_.size()) {
            const ssize_t n = ::send(c, bytes_.data() + sent, bytes_.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += size_t(n);
        }
        ::close(c);
    }

    const std::string& bytes_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Parses the answer as the master processors do and walks every node.
class ParsingProcessor : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        const utils::CPHPData tree = protocol::TzHttp::processors::answerTree(data, length);
        valid = tree.isValid();
        nodes = count(tree);
        done = true;
    }
    static size_t count(const utils::CPHPData& node)
    {
        size_t n = 1;
        for (const utils::CPHPData& c : node.children())
            n += count(c);
        return n;
    }
    std::atomic<bool> done{false};
    std::atomic<bool> valid{false};
    std::atomic<size_t> nodes{0};
};

class TestConn : public protocol::Http::HttpConn
{
public:
    TestConn() : HttpConn(createHttplink()) { registerWithWorker(); }
    ~TestConn() override { unregisterFromWorker(); }
};

// A store answer of about `bytes`: products with texts, prices, flags and price tiers.
std::string storeAnswer(size_t bytes)
{
    std::string items;
    int n = 0;
    while (items.size() < bytes) {
        const std::string id = std::to_string(1000 + n);
        items += I(n) + A({{"product_id", S(id)},
                           {"name", S("Hero_Skin_" + id + "_\xe7\x9a\xae\xe8\x82\xa4")},
                           {"type", I(n % 11 + 1)},
                           {"cost", I(1500 + n % 700)},
                           {"premium_mmp_cost", I(60 + n % 40)},
                           {"in_store", B(n % 3 != 0)},
                           {"purchasable", S("true")},
                           {"discount", D("0.85")},
                           {"end_time", S("2026-12-31 23:59:59")},
                           {"tiers", L({I(1), I(7), I(30)})}});
        ++n;
    }
    return "a:2:{" + S("errorCode") + I(0) + S("productInfo") + "a:" + std::to_string(n) + ":{" + items + "}}";
}

class MasterAnswerMemory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char dir[] = "/tmp/lobby-answer-memory-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        configDir_ = dir;
        std::ofstream(configDir_ + "/net.ini") << "[security]\nresponse_secret=" << kSecret << "\n";
        setenv("LOBBY_CONFIG_DIR", configDir_.c_str(), 1);
        config::NetConfig::getInstance().reload();
        SingletonT<VkNet>::getInstance()->loginCookie_.reset(new std::string(kCookie));
    }
    void TearDown() override
    {
        SingletonT<VkNet>::getInstance()->loginCookie_.reset();
        unsetenv("LOBBY_CONFIG_DIR");
        std::error_code ec;
        std::filesystem::remove_all(configDir_, ec);
    }

    // Peak heap bytes above the body while one answer goes down the road; the processor's verdict.
    double peakAboveBodyPerByte(const std::string& answer, bool& valid, size_t& nodes)
    {
        const std::string cipher = peers::FakeMasterServer::encrypt(kSecret, kCookie, kMaterial, answer);
        const std::string bytes = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nX-Key-Material: " + std::string(kMaterial) +
                                  "\r\nContent-Length: " + std::to_string(cipher.size()) + "\r\nConnection: close\r\n\r\n" + cipher;
        RawAnswerServer server(bytes);
        EXPECT_GT(server.port(), 0);
        config::Url url;
        url.number = 1;
        url.address = "http://127.0.0.1:" + std::to_string(server.port()) + "/store";
        TestConn conn;
        ParsingProcessor processor;
        // The worker thread started with the connection, before the figure is taken.
        heappeak::start();
        conn.get(url, &processor, boost::shared_ptr<void>(), true);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!processor.done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const double peak = double(heappeak::stop());
        EXPECT_TRUE(processor.done.load());
        valid = processor.valid;
        nodes = processor.nodes;
        return (peak - double(cipher.size())) / double(cipher.size());
    }

    std::string configDir_;
};

// An accepted answer costs at most twice its size above the body; the body is held once (moved
// out of the link, decrypted in place, parsed where it lies).
TEST_F(MasterAnswerMemory, AnAcceptedAnswerPeaksAtTwiceItsSizeAboveTheBody)
{
    const std::string answer = storeAnswer(8u << 20);
    bool valid = false;
    size_t nodes = 0;
    const double perByte = peakAboveBodyPerByte(answer, valid, nodes);
    std::printf("store answer %zu bytes, %zu values: peak %.2f bytes above the body per answer byte\n",
                answer.size(), nodes, perByte);
    EXPECT_TRUE(valid);
    EXPECT_GT(nodes, answer.size() / 40);
    EXPECT_LE(perByte, 2.0);
}

// A header that announces more than the link takes is refused before anything is reserved for
// it (the body's reservation followed the announced length, whatever the limit).
TEST_F(MasterAnswerMemory, AnAnnouncedLengthOverTheLimitIsRefusedBeforeItIsReserved)
{
    for (const char* length : {"99999999", "999999999999"}) {
        const std::string bytes = std::string("HTTP/1.1 200 OK\r\nContent-Length: ") + length + "\r\n\r\nabc";
        RawAnswerServer server(bytes);
        ASSERT_GT(server.port(), 0);
        config::Url url;
        url.number = 1;
        url.address = "http://127.0.0.1:" + std::to_string(server.port()) + "/store";
        std::atomic<int> failures{0};
        boost::signals2::scoped_connection counted =
            Msg::Error::Fatal_Http_Error_Notify.connect([&](unsigned int, int, bool) { ++failures; });
        TestConn conn;
        ParsingProcessor processor;
        heappeak::start();
        conn.get(url, &processor, boost::shared_ptr<void>(), false);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (failures == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::size_t peak = heappeak::stop();
        EXPECT_EQ(failures.load(), 1) << length;
        EXPECT_FALSE(processor.done.load()) << length;
        EXPECT_LT(peak, std::size_t(1) << 20) << length;
    }
}

// An answer over the value limit is refused once the limit is reached: what it costs is bounded
// by the limit, not by the answer's size.
TEST_F(MasterAnswerMemory, AnAnswerOverTheValueLimitIsRefusedBeforeItCostsMore)
{
    struct Restore
    {
        ~Restore() { utils::CPHPData::setValueLimit(utils::CPHPData::kDefaultValueLimit); }
    } restore;
    const size_t limit = 50000;
    utils::CPHPData::setValueLimit(limit);
    const size_t pairs = 2000000;
    std::string answer = "a:" + std::to_string(pairs) + ":{";
    answer.reserve(answer.size() + pairs * 4 + 1);
    for (size_t i = 0; i < pairs; ++i)
        answer += "N;N;";
    answer += "}";
    bool valid = true;
    size_t nodes = 0;
    const double perByte = peakAboveBodyPerByte(answer, valid, nodes);
    EXPECT_FALSE(valid);
    EXPECT_LE(perByte * double(answer.size()), double(limit) * 128.0)
        << perByte << " bytes above the body per answer byte";
}

} // namespace
