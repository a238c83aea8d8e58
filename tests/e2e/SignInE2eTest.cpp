// The real lobby program against the local world: the whole sign-in road and the ways it ends
// early, read from the lobby's log and from what each fake server received.
#include <gtest/gtest.h>

#include "LobbyRun.h"
#include "LocalWorld.h"
#include "LogSecrets.h"

#include <string>
#include <vector>

namespace {

const std::chrono::seconds kRoad(90);
const char* const kMainHall = "Current Stage is 1";

std::string text(const std::vector<char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

uint32_t le32At(const std::vector<char>& bytes, size_t at)
{
    uint32_t v = 0;
    for (size_t k = 0; k < 4 && at + k < bytes.size(); ++k)
        v |= uint32_t(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
    return v;
}

// No secret of the sample account reaches the lobby's log, whatever the road did.
using e2e::expectNoSecretsIn;

TEST(SignInRoad, LauncherIdentityToMainHall)
{
    peers::LocalWorld world;
    LobbyRun lobby(world.netIni());
    ASSERT_TRUE(lobby.start());
    ASSERT_TRUE(lobby.waitForLog(kMainHall, kRoad)) << lobby.log();

    // Authentication: the sign-in carries the launcher identity; the queue round came first.
    const auto authFrames = world.auth().frames();
    ASSERT_FALSE(authFrames.empty());
    const std::vector<char>& signIn = authFrames[0];
    ASSERT_GT(signIn.size(), 46u);
    EXPECT_EQ(static_cast<unsigned char>(signIn[4]), 1);
    // The launcher's items, each behind its 16-bit count: the second one cut to its stated
    // length of 5, then the third one whole.
    EXPECT_EQ(le32At(signIn, 5) & 0xFFFF, 5u);
    EXPECT_EQ(text(signIn).substr(7, 5), "token");
    EXPECT_EQ(le32At(signIn, 12) & 0xFFFF, 32u);
    EXPECT_EQ(text(signIn).substr(14, 32), "third-identity-item-32-bytes....");

    // Master: the token login with the game token the lobby took out of the auth token.
    const auto requests = world.master().requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].path, "/login/token");
    EXPECT_NE(requests[0].target.find("token=" + world.account().gameToken), std::string::npos)
        << requests[0].target;

    // Chat: the login with the account id and cookie of the master's answer.
    std::vector<char> login;
    for (const auto& f : world.chat().frames())
        if (peers::FakeChatServer::commandOf(f) == 0x0C00)
            login = peers::FakeChatServer::payloadOf(f);
    ASSERT_GE(login.size(), 4u);
    EXPECT_EQ(le32At(login, 0), 42u);
    // Then cookie, address and auth hash, each ended by a NUL.
    const std::string expected =
        world.account().cookie + '\0' + "127.0.0.1" + '\0' + world.account().authHash + '\0';
    EXPECT_EQ(text(login).substr(4, expected.size()), expected);

    lobby.stop();
    expectNoSecretsIn(lobby.log(), world.account());
}

TEST(SignInRoad, WaitingQueueIsAskedAgainTenSecondsAfterEachReply)
{
    peers::WorldOptions options;
    options.queueRounds = 2; // the first status reply keeps the player waiting
    peers::LocalWorld world(options);
    LobbyRun lobby(world.netIni());
    ASSERT_TRUE(lobby.start());
    ASSERT_TRUE(lobby.waitForLog(kMainHall, kRoad)) << lobby.log();
    const auto asked = world.queueStatusRequests();
    ASSERT_EQ(asked.size(), 2u);
    const auto pause = std::chrono::duration_cast<std::chrono::milliseconds>(asked[1] - asked[0]);
    EXPECT_GE(pause.count(), 9900) << "the next request waits 10 s after the reply";
    EXPECT_LT(pause.count(), 20000);
    lobby.stop();
    expectNoSecretsIn(lobby.log(), world.account());
}

TEST(SignInRoad, AuthenticationErrorIsFatal)
{
    peers::WorldOptions options;
    options.authRefuses = true;
    peers::LocalWorld world(options);
    LobbyRun lobby(world.netIni());
    ASSERT_TRUE(lobby.start());
    ASSERT_TRUE(lobby.waitForLog("AuthErrorProcessor - error code:5", kRoad)) << lobby.log();
    lobby.stop();
    const std::string log = lobby.log();
    EXPECT_EQ(log.find(kMainHall), std::string::npos);
    EXPECT_TRUE(world.master().requests().empty());
    expectNoSecretsIn(log, world.account());
}

TEST(SignInRoad, SuspendedAccountStopsAtTheMasterServer)
{
    peers::WorldOptions options;
    options.accountSuspended = true;
    peers::LocalWorld world(options);
    LobbyRun lobby(world.netIni());
    ASSERT_TRUE(lobby.start());
    ASSERT_TRUE(lobby.waitForLog("TokenAuthProcessor  - error code:suspended", kRoad)) << lobby.log();
    lobby.stop();
    const std::string log = lobby.log();
    EXPECT_EQ(log.find(kMainHall), std::string::npos);
    EXPECT_EQ(world.chat().connections(), 0);
    expectNoSecretsIn(log, world.account());
}

TEST(SignInRoad, ChatDropAfterAcceptanceIsALostConnection)
{
    peers::WorldOptions options;
    options.chatDropsAfterAccept = true;
    peers::LocalWorld world(options);
    LobbyRun lobby(world.netIni());
    ASSERT_TRUE(lobby.start());
    ASSERT_TRUE(lobby.waitForLog(kMainHall, kRoad)) << lobby.log();
    ASSERT_TRUE(lobby.waitForLog("chat server disconnect reason 1", kRoad)) << lobby.log();
    lobby.stop();
    expectNoSecretsIn(lobby.log(), world.account());
}

TEST(SignInRoad, MasterServerFailureOnTheTokenLoginReachesTheLogAndTheWindow)
{
    peers::LocalWorld world;
    peers::FakeMasterServer::Reply failure;
    failure.status = 500;
    failure.body = "internal error";
    failure.encrypt = false;
    world.master().setReply("/login/token", failure);
    LobbyRun lobby(world.netIni());
    ASSERT_TRUE(lobby.start());
    // One line with the failed address, its token masked, and the failure at the window.
    ASSERT_TRUE(lobby.waitForLog("/login/token", kRoad)) << lobby.log();
    ASSERT_TRUE(lobby.waitForLog("error = 500", kRoad)) << lobby.log();
    ASSERT_TRUE(lobby.waitForLog("LobbyUI - http error", kRoad)) << "the failure reaches the window\n" << lobby.log();
    lobby.stop();
    const std::string log = lobby.log();
    EXPECT_EQ(log.find(kMainHall), std::string::npos);
    EXPECT_EQ(world.chat().connections(), 0);
    std::size_t lines = 0;
    for (std::size_t at = log.find("error = 500"); at != std::string::npos; at = log.find("error = 500", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << "one line per failure";
    expectNoSecretsIn(log, world.account());
}

} // namespace
