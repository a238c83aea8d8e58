// The quit handshake: two votes, in either order, and a deadline for a vote that never comes.
#include "support/LogicTestSupport.h"

#include "Msg/Auth.h"
#include "Msg/Lobby.h"
#include "process/lobby/LobbyProcess.h"

#include <atomic>

using namespace logictest;

namespace {

class QuitHandshakeTest : public LogicCoreTest
{
protected:
    void SetUp() override
    {
        LogicCoreTest::SetUp();
        rec.keep(Msg::Lobby::Net_AuthExitSend_Invoke.connect(
            [this](const std::string&, int, const std::string&) { rec.add("logout"); }));
        rec.keep(Msg::Lobby::UIApp_ReadyToQuit_Notify.connect(
            [this](const std::string&, int, const std::string&) { rec.add("ready"); }));
        start();
    }
    Recorder rec;
};

enum Vote
{
    Stat,
    Auth
};

struct VoteRow
{
    bool signedIn;
    std::vector<Vote> votes;
    bool logoutSent;
};

class QuitVotes : public QuitHandshakeTest, public ::testing::WithParamInterface<VoteRow>
{
};

TEST_P(QuitVotes, ReadyOnlyOnceBothVotesAreIn)
{
    const VoteRow& row = GetParam();
    if (row.signedIn)
        Msg::Auth::AuthToken_Ready_Notify("00", VK_HERE);
    Msg::Lobby::CoreApp_AboutToQuit_Invoke(VK_HERE);
    ASSERT_TRUE(waitFor([&] { return stage() == process::Stage_ReconnectFromGame; }));
    EXPECT_EQ(row.logoutSent, rec.has("logout"));
    for (std::size_t i = 0; i < row.votes.size(); ++i)
    {
        EXPECT_FALSE(rec.has("ready")) << "before vote " << i;
        if (row.votes[i] == Stat)
            Msg::Lobby::CoreApp_StatisticVoteToQuit_Invoke(VK_HERE);
        else
            Msg::Lobby::CoreApp_AuthExitVoteToQuit_Invoke(VK_HERE);
        stage(); // drain what the vote posted
    }
    EXPECT_EQ(1, rec.count("ready"));
    // The deadline adds no second notice once both votes are in.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(1, rec.count("ready"));
}

INSTANTIATE_TEST_SUITE_P(Orders, QuitVotes,
                         ::testing::Values(VoteRow{true, {Stat, Auth}, true}, VoteRow{true, {Auth, Stat}, true},
                                           // not signed in at the authentication server: that vote is cast at once
                                           VoteRow{false, {Stat}, false}));

class QuitDeadline : public QuitHandshakeTest, public ::testing::WithParamInterface<Vote>
{
};

TEST_P(QuitDeadline, MissingVoteEndsAtTheDeadline)
{
    Msg::Auth::AuthToken_Ready_Notify("00", VK_HERE);
    const auto asked = std::chrono::steady_clock::now();
    Msg::Lobby::CoreApp_AboutToQuit_Invoke(VK_HERE);
    if (GetParam() == Stat)
        Msg::Lobby::CoreApp_StatisticVoteToQuit_Invoke(VK_HERE);
    else
        Msg::Lobby::CoreApp_AuthExitVoteToQuit_Invoke(VK_HERE);
    stage();
    EXPECT_FALSE(rec.has("ready"));
    ASSERT_TRUE(waitFor([&] { return rec.has("ready"); }, 3000));
    // The scratch configuration sets 300 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(250));
    EXPECT_EQ(1, rec.count("ready"));
}

INSTANTIATE_TEST_SUITE_P(Votes, QuitDeadline, ::testing::Values(Stat, Auth));

TEST_F(QuitHandshakeTest, NoVoteAtAllStillEnds)
{
    Msg::Auth::AuthToken_Ready_Notify("00", VK_HERE);
    Msg::Lobby::CoreApp_AboutToQuit_Invoke(VK_HERE);
    ASSERT_TRUE(waitFor([&] { return rec.has("ready"); }, 3000));
}

TEST_F(QuitHandshakeTest, DeadlineQueuedBehindAProcessThatIsDeletedIsDropped)
{
    Msg::Auth::AuthToken_Ready_Notify("00", VK_HERE);
    Msg::Lobby::CoreApp_AboutToQuit_Invoke(VK_HERE);
    ASSERT_TRUE(waitFor([&] { return stage() == process::Stage_ReconnectFromGame; }));

    // Hold the logic strand while this thread takes the deadline's completion off the timer: it is
    // then queued on the strand behind the job that deletes the process.
    std::atomic<bool> holding{false};
    std::atomic<bool> release{false};
    VkCore::strand().post([&] {
        holding = true;
        waitFor([&] { return release.load(); }, 10000);
    });
    ASSERT_TRUE(waitFor([&] { return holding.load(); }));
    // The deadline's completion is the only handler due: the first one run here is it.
    ASSERT_TRUE(waitFor([] { return VkCore::ioService().run_one_for(std::chrono::milliseconds(50)) > 0; }));
    SingletonT<process::LobbyProcess>::destroy();
    release = true;
    stage(); // the queued completion has run after this
    EXPECT_FALSE(rec.has("ready"));
}

} // namespace
