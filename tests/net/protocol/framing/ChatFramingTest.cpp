// Chat-server framing: reassembly of the byte stream, routing by command, outgoing frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>


#include "../../logic/ProcessorLogCapture.h"
#include "RecordingRouter.h"
#include "protocol/TzTcp/CDataStreamPacket.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "protocol/TzTcp/CTcpDataHandler.h"
#include "Utils/DeferredLog.h"

using nettest::bytes;
using nettest::RecordingProcessor;
using nettest::RecordingRouter;
using protocol::TzTcp::CDataStreamPacket;
using protocol::TzTcp::CPacketRouter;
using protocol::TzTcp::CTcpDataHandler;

namespace {

std::vector<char> chatFrame(uint16_t command, size_t payloadSize, char fill = 'x')
{
    const size_t length = payloadSize + 2;
    std::vector<char> out{static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                          static_cast<char>(command & 0xFF), static_cast<char>(command >> 8)};
    out.insert(out.end(), payloadSize, fill);
    return out;
}

struct Fixture
{
    Fixture() { handler.setRouter(&router); }
    void feed(const std::vector<char>& stream, size_t chunk)
    {
        for (size_t at = 0; at < stream.size(); at += chunk)
            handler.onReceive(stream.data() + at, static_cast<int>(std::min(chunk, stream.size() - at)));
    }
    RecordingRouter router;
    CTcpDataHandler handler;
};

} // namespace

TEST(ChatReassembly, FramesArriveWholeAndInOrderWhateverTheReadSize)
{
    const std::vector<std::vector<char>> sent{chatFrame(0x0003, 5), chatFrame(0x1C00, 0), chatFrame(0x2A00, 300, 'p')};
    std::vector<char> stream;
    for (const auto& f : sent)
        stream.insert(stream.end(), f.begin(), f.end());
    for (size_t chunk : {size_t(1), size_t(2), size_t(3), size_t(7), stream.size()})
    {
        Fixture f;
        f.feed(stream, chunk);
        EXPECT_EQ(f.router.frames, sent) << "read size " << chunk;
        EXPECT_EQ(f.handler.buffered(), 0u);
    }
}

TEST(ChatReassembly, FrameSplitOverThreeReadsIsDispatchedOnceAfterTheLast)
{
    Fixture f;
    const std::vector<char> frame = chatFrame(0x0005, 10);
    f.handler.onReceive(frame.data(), 3);
    f.handler.onReceive(frame.data() + 3, 4);
    EXPECT_TRUE(f.router.frames.empty());
    f.handler.onReceive(frame.data() + 7, static_cast<int>(frame.size() - 7));
    ASSERT_EQ(f.router.frames.size(), 1u);
    EXPECT_EQ(f.router.frames[0], frame);
}

TEST(ChatReassembly, LengthZeroAndOneAreSkippedAndTheNextFrameFollows)
{
    std::vector<char> stream = bytes({0x00, 0x00, 0x01, 0x00, 0x99});
    const std::vector<char> good = chatFrame(0x0008, 2);
    stream.insert(stream.end(), good.begin(), good.end());
    for (size_t chunk : {size_t(1), size_t(2), size_t(3), size_t(5), stream.size()})
    {
        Fixture f;
        f.feed(stream, chunk);
        ASSERT_EQ(f.router.frames.size(), 1u) << "read size " << chunk;
        EXPECT_EQ(f.router.frames[0], good) << "read size " << chunk;
    }
}

// Frames of every size, with 0 and 1-length headers among them, cut at random read borders:
// the same frames as from one read.
TEST(ChatReassembly, RandomReadBordersGiveTheSameFramesAsOneRead)
{
    std::mt19937 random(11);
    std::vector<char> stream;
    for (int n = 0; n < 300; ++n)
    {
        if (random() % 10 == 0)
        {
            // Length 0 is its own two bytes; length 1 takes one more.
            if (random() % 2)
                stream.insert(stream.end(), {0, 0});
            else
                stream.insert(stream.end(), {1, 0, 'j'});
            continue;
        }
        const size_t payload = random() % 4 == 0 ? random() % 70000 % 65534 : random() % 40;
        const std::vector<char> f = chatFrame(static_cast<uint16_t>(random()), payload, static_cast<char>(n));
        stream.insert(stream.end(), f.begin(), f.end());
    }
    Fixture whole;
    whole.feed(stream, stream.size());
    ASSERT_GT(whole.router.frames.size(), 200u);
    for (int round = 0; round < 20; ++round)
    {
        Fixture f;
        for (size_t at = 0; at < stream.size();)
        {
            const size_t n = std::min<size_t>(stream.size() - at, 1 + random() % (round % 2 ? 9 : 80000));
            f.handler.onReceive(stream.data() + at, static_cast<int>(n));
            at += n;
        }
        ASSERT_EQ(f.router.frames, whole.router.frames) << "round " << round;
        EXPECT_EQ(f.handler.buffered(), whole.handler.buffered());
    }
}

TEST(ChatReassembly, LengthTwoIsAFrameWithAnEmptyPayload)
{
    Fixture f;
    f.feed(bytes({0x02, 0x00, 0x0B, 0x00}), 4);
    ASSERT_EQ(f.router.frames.size(), 1u);
    EXPECT_EQ(f.router.frames[0].size(), 4u);
}

TEST(ChatReassembly, LargestFrameWaitsForAllItsBytes)
{
    Fixture f;
    const std::vector<char> big = chatFrame(0x0C03, 65533);
    ASSERT_EQ(big.size(), 65537u);
    f.handler.onReceive(big.data(), 65536);
    EXPECT_TRUE(f.router.frames.empty());
    f.handler.onReceive(big.data() + 65536, 1);
    ASSERT_EQ(f.router.frames.size(), 1u);
    EXPECT_EQ(f.router.frames[0].size(), 65537u);
}

// Random junk, read in random pieces: nothing crashes and the pending bytes stay below one
// whole frame plus a read.
TEST(ChatReassembly, JunkNeverGrowsTheBufferBeyondOneFrame)
{
    std::mt19937 random(7);
    Fixture f;
    std::vector<char> read(70000);
    for (int round = 0; round < 200; ++round)
    {
        const size_t n = 1 + random() % read.size();
        for (size_t i = 0; i < n; ++i)
            read[i] = static_cast<char>(random());
        f.handler.onReceive(read.data(), static_cast<int>(n));
        EXPECT_LT(f.handler.buffered(), 65537u);
    }
}

TEST(ChatRouter, RoutesPayloadByCommandAndSkipsUnknownCommands)
{
    CPacketRouter& router = CPacketRouter::instance();
    RecordingProcessor first;
    RecordingProcessor second;
    ASSERT_TRUE(router.registerProcessor(0x7F01, &first));
    EXPECT_FALSE(router.registerProcessor(0x7F01, &second)) << "the first registration of a command stays";
    CTcpDataHandler handler;
    std::vector<char> stream = chatFrame(0x7F02, 3);
    const std::vector<char> known = chatFrame(0x7F01, 2, 'k');
    stream.insert(stream.end(), known.begin(), known.end());
    handler.onReceive(stream.data(), static_cast<int>(stream.size()));
    ASSERT_EQ(first.count(), 1u);
    EXPECT_EQ(first.payloads[0], bytes({'k', 'k'}));
    EXPECT_EQ(second.count(), 0u);
}

// Every dispatched frame leaves one INFO line on "TzTCP": the command in four lowercase hex
// digits and the whole frame's size, registered or not.
TEST(ChatRouter, EveryDispatchedFrameLogsItsReceiveLine)
{
    ProcessorLogCapture log;
    CPacketRouter router;
    RecordingProcessor accept;
    router.registerProcessor(0x1C00, &accept);
    CTcpDataHandler handler;
    handler.setRouter(&router);
    std::vector<char> stream = chatFrame(0x1C00, 4);
    const std::vector<char> unknown = chatFrame(0x0A, 65535 - 2);
    stream.insert(stream.end(), unknown.begin(), unknown.end());
    stream.insert(stream.end(), {0, 0, 0, 0}); // length 0: cut off without a line
    handler.onReceive(stream.data(), static_cast<int>(stream.size()));

    const auto lines = log.of("TzTCP");
    ASSERT_EQ(lines.size(), 2u) << log.allText();
    EXPECT_EQ(lines[0].message, "recv: 1c00, 8");
    EXPECT_EQ(lines[1].message, "recv: 000a, 65537");
    for (const auto& line : lines)
    {
        EXPECT_EQ(line.level, log4cxx::Level::INFO_INT);
        EXPECT_NE(line.method.find("onReceivePacket"), std::string::npos) << line.method;
    }
    EXPECT_EQ(accept.count(), 1u);
}

// A chat reader over a router with a registered command, the disconnect notice and a command entered
// into the map without its page, fed a stream in reads of `chunk` bytes.
struct FedChatReader
{
    CPacketRouter router;
    RecordingProcessor accept;
    RecordingProcessor direct;
    RecordingProcessor disconnected;
    CTcpDataHandler handler;

    FedChatReader(const std::vector<char>& stream, size_t chunk)
    {
        router.registerProcessor(0x1C00, &accept);
        router.registerProcessor(CPacketRouter::kDisconnectCommand, &disconnected);
        router.processors_[0x2B00] = &direct;
        handler.setRouter(&router);
        handler.onConnected(0);
        for (size_t at = 0; at < stream.size(); at += chunk)
            handler.onReceive(stream.data() + at, static_cast<int>(std::min(chunk, stream.size() - at)));
    }

    // The streams of these tests carry "aaa" and an empty payload for the registered command, "mm"
    // for the map's own and one notice "n", after which nothing is routed.
    void expectRouted(const std::string& where) const
    {
        EXPECT_EQ(accept.payloads, (std::vector<std::vector<char>>{bytes({'a', 'a', 'a'}), bytes({})})) << where;
        EXPECT_EQ(direct.payloads, std::vector<std::vector<char>>{bytes({'m', 'm'})}) << where;
        EXPECT_EQ(disconnected.payloads, std::vector<std::vector<char>>{bytes({'n'})}) << where;
    }
};

// The reader routes frames itself while the "recv:" line is off: the same frames must reach the same
// processors as with the line on, only the lines differ, whatever the read borders.
TEST(ChatRouter, RoutingIsTheSameWithTheReceiveLineOnOrOff)
{
    const std::vector<char> first = chatFrame(0x1C00, 3, 'a');
    const std::vector<char> second = chatFrame(0x1C00, 0);
    const std::vector<char> mapOnly = chatFrame(0x2B00, 2, 'm');
    const std::vector<char> notice = chatFrame(CPacketRouter::kDisconnectCommand, 1, 'n');
    std::vector<char> stream;
    for (const auto* f : {&first, &mapOnly})
        stream.insert(stream.end(), f->begin(), f->end());
    const std::vector<char> unknown = chatFrame(0x7F55, 2);
    stream.insert(stream.end(), unknown.begin(), unknown.end());
    stream.insert(stream.end(), {1, 0, 0}); // length 1: skipped without a line
    // The notice ends the connection: the second notice and the frames after it are not routed.
    for (const auto* f : {&second, &notice, &notice, &first, &mapOnly})
        stream.insert(stream.end(), f->begin(), f->end());

    for (bool lineOn : {false, true})
    {
        for (size_t chunk : {size_t(1), size_t(5), stream.size()})
        {
            ProcessorLogCapture log;
            if (!lineOn)
                log.turnOff("TzTCP"); // the receive line's own logger; the rest of the log stays on
            const std::string where = std::string(lineOn ? "line on" : "line off") + ", read size " + std::to_string(chunk);
            FedChatReader reader(stream, chunk);
            reader.expectRouted(where);
            EXPECT_EQ(reader.handler.buffered(), 0u) << where;
            std::vector<std::string> lines;
            for (const auto& line : log.of("TzTCP"))
                lines.push_back(line.message);
            const std::vector<std::string> expected{"recv: 1c00, 7", "recv: 2b00, 6", "recv: 7f55, 6", "recv: 1c00, 4",
                                                    "recv: 0007, 5"};
            EXPECT_EQ(lines, lineOn ? expected : std::vector<std::string>{}) << where;
        }
    }
}

namespace deferredlog {
void install(Sink sink) __attribute__((weak));
}

namespace {

// A sink in place of the log's writer: the lines handed over as numbers, in order.
struct HandedLine
{
    std::string logger;
    std::string text;
    bool operator==(const HandedLine& other) const { return logger == other.logger && text == other.text; }
};
std::vector<HandedLine> g_handed;

bool recordHanded(const char* logger, deferredlog::Format format, std::uint32_t a, std::uint32_t b)
{
    char text[64];
    const std::size_t n = format(text, sizeof text, a, b);
    g_handed.push_back(HandedLine{logger, std::string(text, n)});
    return true;
}

// Installs the recording sink for the test's length (nothing else in this program installs one).
struct HandedLines
{
    HandedLines()
    {
        g_handed.clear();
        installSink(recordHanded);
    }
    ~HandedLines() { installSink(nullptr); }
    // The network module's own copy of the sink: a reference that is weak pulls no second copy of
    // the utility into this program beside the module's.
    static void installSink(deferredlog::Sink sink)
    {
        if (deferredlog::install == nullptr)
            throw std::logic_error("the network module exports no deferredlog::install");
        deferredlog::install(sink);
    }
};

} // namespace

// With the log's writer taking the "recv:" line as numbers, every routed frame hands over one line, in
// order, and none reaches the ordinary appenders; with the line off, none is handed over. The frames
// reach the same processors either way, whatever the read borders.
TEST(ChatRouter, TheReceiveLineGoesToTheWriterAsNumbersWithTheLineOnOnly)
{
    std::vector<char> stream;
    for (const auto& f : {chatFrame(0x1C00, 3, 'a'), chatFrame(0x7F55, 2), chatFrame(0x2B00, 2, 'm'), chatFrame(0x1C00, 0),
                          chatFrame(CPacketRouter::kDisconnectCommand, 1, 'n'), chatFrame(0x1C00, 3, 'a')})
        stream.insert(stream.end(), f.begin(), f.end());
    for (bool lineOn : {true, false})
    {
        for (size_t chunk : {size_t(1), size_t(6), stream.size()})
        {
            ProcessorLogCapture log;
            HandedLines handed;
            if (!lineOn)
                log.turnOff("TzTCP");
            const std::string where = std::string(lineOn ? "line on" : "line off") + ", read size " + std::to_string(chunk);
            FedChatReader reader(stream, chunk);
            reader.expectRouted(where);
            const std::vector<HandedLine> expected{{"TzTCP", "recv: 1c00, 7"}, {"TzTCP", "recv: 7f55, 6"},
                                                   {"TzTCP", "recv: 2b00, 6"}, {"TzTCP", "recv: 1c00, 4"},
                                                   {"TzTCP", "recv: 0007, 5"}};
            EXPECT_EQ(g_handed, lineOn ? expected : std::vector<HandedLine>{}) << where;
            EXPECT_TRUE(log.of("TzTCP").empty()) << where << ": " << log.allText();
        }
    }
}

// The "recv:" line's level is asked for every frame: a change of the logger's own level, of its
// parent's (the root) or of the repository's threshold holds from the very next frame, on the reader's
// own road (a registered command) and on the router's (an unknown one), whether the line goes to the
// ordinary appenders or to the log's writer as numbers.
// Each change is the capture's and is undone when it ends, so no later test meets a changed log.
TEST(ChatRouter, TheNextFrameFollowsEveryChangeOfTheLinesLevel)
{
    const log4cxx::LevelPtr rootBefore = log4cxx::Logger::getRootLogger()->getLevel();
    const log4cxx::LevelPtr ownBefore = log4cxx::Logger::getLogger("TzTCP")->getLevel();
    const log4cxx::LevelPtr thresholdBefore = log4cxx::LogManager::getLoggerRepository()->getThreshold();
    for (const bool asNumbers : {false, true})
    {
        SCOPED_TRACE(asNumbers ? "handed over as numbers" : "ordinary lines");
        ProcessorLogCapture log;
        std::unique_ptr<HandedLines> handed(asNumbers ? new HandedLines : nullptr);
        const auto lineCount = [&] { return asNumbers ? g_handed.size() : log.of("TzTCP").size(); };
        const log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
        const log4cxx::LoggerPtr own = log4cxx::Logger::getLogger("TzTCP");
        CPacketRouter router;
        RecordingProcessor accept;
        router.registerProcessor(0x1C00, &accept);
        CTcpDataHandler handler;
        handler.setRouter(&router);

        struct Step
        {
            const char* what;
            std::function<void()> change;
            bool lineOn;
        };
        const std::vector<Step> steps{
            {"as captured", [] {}, true},
            {"root off", [&] { log.setLevel(root, log4cxx::Level::getOff()); }, false},
            {"root info", [&] { log.setLevel(root, log4cxx::Level::getInfo()); }, true},
            {"root warn", [&] { log.setLevel(root, log4cxx::Level::getWarn()); }, false},
            {"own info under a warn root", [&] { log.setLevel(own, log4cxx::Level::getInfo()); }, true},
            {"own off", [&] { log.setLevel(own, log4cxx::Level::getOff()); }, false},
            {"own inherits again, root debug", [&] { log.setLevel(own, nullptr); log.setLevel(root, log4cxx::Level::getDebug()); }, true},
            {"threshold warn", [&] { log.setThreshold(log4cxx::Level::getWarn()); }, false},
            {"threshold info", [&] { log.setThreshold(log4cxx::Level::getInfo()); }, true},
            {"threshold off", [&] { log.setThreshold(log4cxx::Level::getOff()); }, false},
            {"threshold all", [&] { log.setThreshold(log4cxx::Level::getAll()); }, true},
        };
        std::size_t lines = 0;
        std::size_t routed = 0;
        for (const Step& step : steps)
        {
            step.change();
            for (const std::uint16_t command : {std::uint16_t(0x1C00), std::uint16_t(0x7F66)})
            {
                const std::vector<char> frame = chatFrame(command, 1);
                handler.onReceive(frame.data(), static_cast<int>(frame.size()));
                lines += step.lineOn;
                routed += command == 0x1C00;
                EXPECT_EQ(lineCount(), lines) << step.what << ", command " << command;
                EXPECT_EQ(accept.count(), routed) << step.what;
            }
        }
    }
    EXPECT_EQ(log4cxx::Logger::getRootLogger()->getLevel(), rootBefore);
    EXPECT_EQ(log4cxx::Logger::getLogger("TzTCP")->getLevel(), ownBefore);
    EXPECT_EQ(log4cxx::LogManager::getLoggerRepository()->getThreshold(), thresholdBefore);
}

TEST(ChatRouter, ConnectionEventsReachTheDisconnectCommandWithoutData)
{
    CPacketRouter router;
    RecordingProcessor disconnected;
    router.registerProcessor(CPacketRouter::kDisconnectCommand, &disconnected);
    router.onConnectionEvent1(0);
    router.onConnectionEvent2(104);
    router.onConnectionEvent3(1);
    EXPECT_EQ(disconnected.count(), 3u);
    EXPECT_EQ(disconnected.nulls, 3);
}

// Once the lobby has taken the connection as lost, whether by the server's notice or by a
// failure it reported, nothing the connection still brings is routed, whatever the read borders;
// a new connection is heard again.
TEST(ChatReassembly, NothingIsRoutedAfterTheConnectionsLoss)
{
    const std::vector<char> before = chatFrame(0x0003, 1);
    const std::vector<char> notice = chatFrame(CPacketRouter::kDisconnectCommand, 5);
    const std::vector<char> accept = chatFrame(0x1C00, 0);
    const std::vector<char> group = chatFrame(0x0D03, 40, 'g');
    std::vector<char> tail;
    for (const auto* f : {&accept, &notice, &group})
        tail.insert(tail.end(), f->begin(), f->end());
    for (const bool byNotice : {true, false})
    {
        for (size_t chunk : {size_t(1), size_t(3), size_t(7), size_t(1000)})
        {
            const std::string where = std::string(byNotice ? "notice" : "reported failure") + ", read size " +
                                      std::to_string(chunk);
            Fixture f;
            f.handler.onConnected(0);
            std::vector<char> stream = before;
            if (byNotice)
                stream.insert(stream.end(), notice.begin(), notice.end());
            // Half of a frame, then the loss when no notice brings it.
            stream.insert(stream.end(), group.begin(), group.begin() + 10);
            f.feed(stream, chunk);
            if (!byNotice)
                f.handler.onError(32);
            f.feed(std::vector<char>(group.begin() + 10, group.end()), chunk);
            f.feed(tail, chunk);
            f.handler.onDisconnected(0);
            f.handler.onError(104);
            EXPECT_EQ(f.router.frames,
                      byNotice ? (std::vector<std::vector<char>>{before, notice}) : std::vector<std::vector<char>>{before})
                << where;
            EXPECT_EQ(f.router.eventCount(), byNotice ? 0 : 1) << where;
            EXPECT_EQ(f.handler.buffered(), 0u) << where;
            // A new connection is routed and can be lost again.
            f.handler.onConnected(0);
            f.feed(accept, chunk);
            EXPECT_EQ(f.router.frames.back(), accept) << where;
            f.handler.onDisconnected(0);
            EXPECT_EQ(f.router.eventCount(), byNotice ? 1 : 2) << where;
        }
    }
}

TEST(ChatPacket, LengthFieldCountsCommandAndPayload)
{
    CDataStreamPacket packet(0x0C00);
    packet.appendU32(0x04030201);
    EXPECT_EQ(*packet.finalize(), bytes({0x06, 0x00, 0x00, 0x0C, 0x01, 0x02, 0x03, 0x04}));
}

TEST(ChatPacket, TextsEndInOneNul)
{
    CDataStreamPacket packet(0x000D);
    packet.appendText("ab").appendText("").appendU8(7);
    EXPECT_EQ(*packet.finalize(), bytes({0x07, 0x00, 0x0D, 0x00, 'a', 'b', 0, 0, 7}));
}
