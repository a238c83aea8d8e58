// Servers given by host name: the name is looked up and the server reached; a name that finds no
// address fails the way an unreachable server does, with one ERROR line naming it.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../logic/ProcessorLogCapture.h"
#include "../protocol/framing/RecordingRouter.h"
#include "Data/ZuProfile.h"
#include "FakeAuthServer.h"
#include "FakeChatServer.h"
#include "FakeGameServer.h"
#include "config/NetConfig.h"
#include "conn/PelagoAuthConnImp.h"
#include "conn/TzChatConnImp.h"
#include "conn/TzGameConnImp.h"

using nettest::waitUntil;

namespace {

// The .invalid top-level domain is reserved and never delegated, so a lookup of this name finds no
// address whatever network the test runs on.
const char* const kNoSuchHost = "no-such-host.invalid";

// Counts the captured records whose level is exactly ERROR and whose message holds the text, so
// callers can demand one line, not merely some line.
size_t errorsNaming(const ProcessorLogCapture& log, const std::string& text)
{
    size_t n = 0;
    for (const auto& r : log.records())
        if (r.level == log4cxx::Level::ERROR_INT && r.message.find(text) != std::string::npos)
            ++n;
    return n;
}

// Points the configuration at a private net.ini for one test.
class PrivateNetIni
{
public:
    // The file and the variable must both be in place before reload(), which makes the shared
    // NetConfig instance read its settings again. Objects that read the configuration have to be
    // built after this one.
    explicit PrivateNetIni(const std::string& text)
    {
        const char* old = std::getenv("LOBBY_CONFIG_DIR");
        // An unset variable and an empty one are both kept as "", and the destructor unsets the
        // variable for either.
        previous_ = old ? old : "";
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char dir[] = "/tmp/lobby-hostname-XXXXXX";
        if (mkdtemp(dir))
            dir_ = dir;
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // reload() runs.
        std::ofstream(dir_ + "/net.ini") << text;
        setenv("LOBBY_CONFIG_DIR", dir_.c_str(), 1);
        config::NetConfig::getInstance().reload();
    }
    ~PrivateNetIni()
    {
        if (previous_.empty())
            unsetenv("LOBBY_CONFIG_DIR");
        else
            setenv("LOBBY_CONFIG_DIR", previous_.c_str(), 1);
        // Reloaded only after the variable is restored, otherwise the shared configuration would
        // carry this test's values into the next one.
        config::NetConfig::getInstance().reload();
        // With an error_code remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
    std::string previous_;
};

} // namespace

TEST(ServerHostName, AuthenticationServerByNameSignsInAndAnUnknownNameConnectsNowhere)
{
    peers::FakeAuthServer server;
    const struct
    {
        std::string lines; // [auth] lines of net.ini
        bool reached;
    } cases[] = {
        {"host=localhost\naddress=\n", true},
        {"host=\naddress=localhost\n", true},
        {"host=\naddress=127.0.0.1\n", true},
        {std::string("host=") + kNoSuchHost + "\naddress=127.0.0.1\n", false},
        {"host=\naddress=300.1.2.3\n", false},
    };
    // One server serves all the cases and its count keeps growing, so the expected number is
    // carried along, reaching 3 after the third case.
    int connections = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lines);
        PrivateNetIni ini("[auth]\n" + c.lines + "port=" + std::to_string(server.port()) + "\n");
        ProcessorLogCapture log;
        connection::PelagoAuthConnImp conn;
        conn.init();
        if (c.reached)
        {
            ++connections;
            ASSERT_TRUE(server.waitForConnections(connections));
            auto profile = boost::make_shared<Data::ZuProfile>();
            profile->accountBytes = {'a', 'b'};
            // Frames of earlier cases are still in the server's list, so the sign-in is recognised
            // as one frame more than before.
            const size_t before = server.frames().size();
            conn.sendAuthReqeust(profile);
            EXPECT_TRUE(server.waitForFrames(before + 1)) << "the sign-in reaches the server";
            EXPECT_EQ(errorsNaming(log, "cannot resolve"), 0u);
        }
        else
        {
            // No attempt at all: the all-ones address is no server.
            EXPECT_EQ(errorsNaming(log, "cannot resolve the authentication server"), 1u) << log.allText();
            for (const auto& r : log.of("AuthConn"))
                EXPECT_EQ(r.message.find("connect to"), std::string::npos) << r.message;
        }
        conn.close();
    }
    // Checked once more after the last two cases, which must not have added a connection.
    EXPECT_EQ(server.connections(), connections);
}

TEST(ServerHostName, ChatServerByNameConnectsAndAnUnknownNameIsALostConnection)
{
    peers::FakeChatServer server;
    {
        // This link is closed before the log capture and router below exist, so neither sees
        // anything of the successful connection.
        connection::TzChatConnImp conn;
        conn.init("localhost", server.port());
        EXPECT_TRUE(server.waitForConnections(1));
        conn.close();
    }
    ProcessorLogCapture log;
    nettest::RecordingRouter router;
    connection::TzChatConnImp conn;
    // The router is attached before init() so that the failure event cannot come before there is
    // anyone to record it.
    conn.dataHandlerForTest().setRouter(&router);
    // The port is that of the running server, which leaves the name as the only reason to fail.
    conn.init(kNoSuchHost, server.port());
    // The connection event is what the disconnected processor turns into the lost-connection road.
    EXPECT_TRUE(waitUntil([&] { return router.eventCount() >= 1; }));
    conn.close();
    // Checked after close(), so closing a link that never connected must not add a second event.
    EXPECT_EQ(router.eventCount(), 1);
    EXPECT_EQ(errorsNaming(log, std::string("cannot resolve the chat server ") + kNoSuchHost), 1u) << log.allText();
    EXPECT_EQ(server.connections(), 1);
}

TEST(ServerHostName, GameServerQueryGoesToTheNamedServerAndNowhereForAnUnknownName)
{
    peers::FakeGameServer server;
    connection::TzGameConnImp conn;
    conn.init();
    ProcessorLogCapture log;
    // The unknown name goes first: had it produced a datagram for account 11, that would show up
    // ahead of account 12 in the checks below.
    conn.sendGetReconnectTime(kNoSuchHost, server.port(), "0", "11", "0");
    conn.sendGetReconnectTime("localhost", server.port(), "0", "12", "0");
    ASSERT_TRUE(server.waitForDatagrams(1));
    // A second valid query marks the end: nothing from the unknown name came in between.
    conn.sendGetReconnectTime("127.0.0.1", server.port(), "0", "13", "0");
    ASSERT_TRUE(server.waitForDatagrams(2));
    const auto datagrams = server.datagrams();
    ASSERT_EQ(datagrams.size(), 2u);
    // Byte 8 is the lowest byte of the account id, which is enough to tell these small ids apart.
    EXPECT_EQ(datagrams[0][8], 12);
    EXPECT_EQ(datagrams[1][8], 13);
    EXPECT_EQ(errorsNaming(log, std::string("cannot resolve the game server ") + kNoSuchHost), 1u) << log.allText();
}
