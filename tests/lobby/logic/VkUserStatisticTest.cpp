// The statistics service: joining finished records into one message, and the quit vote.
#include "UserStatsTestSupport.h"

#include "logic/UserStatsData.h"

#include <boost/make_shared.hpp>

using namespace statstest;
using namespace UserStatsData;

namespace {

class VkUserStatisticTest : public StatsFixture
{
protected:
    // Puts a record straight into the service's map under its kind, replacing one already there.
    // The returned pointer shares ownership, so a test can still read the record after the service
    // has erased it.
    template <class R> boost::shared_ptr<R> put(bool complete)
    {
        auto record = boost::make_shared<R>();
        record->complete_ = complete;
        stats().statsMap_[R::Kind] = record;
        return record;
    }
    std::vector<int> held()
    {
        std::vector<int> kinds;
        for (const auto& entry : stats().statsMap_)
            kinds.push_back(entry.first);
        return kinds;
    }
};

// Covers both an empty map and one with only incomplete records. The incomplete ones must stay in
// the map for a later send.
TEST_F(VkUserStatisticTest, NothingCompleteSendsNothing)
{
    EXPECT_EQ(0, stats().sendUserStats());
    put<UserStatsPremade>(false);
    put<UserStatsSession>(false);
    EXPECT_EQ(0, stats().sendUserStats());
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ((std::vector<int>{1, 5}), held());
}

TEST_F(VkUserStatisticTest, CompleteRecordsAreJoinedInKindOrderAndErased)
{
    auto login = put<UserStatsLogin>(true);
    put<UserStatsHeroPicking>(false);
    auto session = put<UserStatsSession>(true);
    login->userName_ = "a||b?"; // texts are the records' own business
    EXPECT_EQ(2, stats().sendUserStats());
    ASSERT_EQ(1u, sent().size());
    // The expected text is built after the send, from the same record objects, because sending
    // writes the partner into them; built earlier, it would lack "pt".
    EXPECT_EQ("2:" + login->toJson(7) + "||" + session->toJson(7), sent()[0]);
    EXPECT_EQ("pt", login->partner_);
    EXPECT_EQ((std::vector<int>{3}), held());

    // The incomplete record of kind 3 is still held, so a count of 1 shows that it neither goes
    // along nor blocks the new one.
    auto single = put<FatalHttpError>(true);
    EXPECT_EQ(1, stats().sendUserStats());
    EXPECT_EQ("1:" + single->toJson(7), sent()[1]);
}

// The state is dropped after the service has started, so the send itself has to cope with its
// absence.
TEST_F(VkUserStatisticTest, WithoutLobbyStateTheAccountIsZeroAndThePartnerEmpty)
{
    DataPool::LogicState::lobbyState_.reset();
    put<UserStatsLogin>(true);
    stats().sendUserStats();
    ASSERT_EQ(1u, sent().size());
    const PostedRecord record = splitMessage(sent()[0]).at(0);
    EXPECT_EQ("0", valueAt(record.object, "zuID_"));
    EXPECT_EQ("", valueAt(record.object, "partner_"));
}

struct QuitRow
{
    const char* name;
    bool recordsOpen;            // something to send at quit
    std::vector<const char*> after; // notices after the quit: "ok" or "failed"
    // Holds one entry more than the notices, since the first is the count right after the quit.
    std::vector<int> votesAfterEach; // votes counted after the quit and after each notice
};

// GoogleTest finds this by argument type and prints the row's name instead of its raw bytes.
void PrintTo(const QuitRow& row, std::ostream* os) { *os << row.name; }

class StatisticsQuitVotes : public VkUserStatisticTest, public ::testing::WithParamInterface<QuitRow>
{
};

// With nothing to send, the quit votes at once. With a message under way, the vote waits for the
// notice, and a failed send votes just like a delivered one, so {"failed"} gives {0, 1}.
TEST_P(StatisticsQuitVotes, VoteFollowsTheSend)
{
    const QuitRow& row = GetParam();
    // Were this notice counted, each row's votes would start one too high.
    Msg::Lobby::UserStatsSend_Success_Notify(VK_HERE); // before the quit: no vote
    if (row.recordsOpen)
        put<UserStatsSession>(false);
    put<UserStatsLauncherUpdater>(false); // never completed at quit
    Msg::Lobby::CoreApp_AboutToQuit_Invoke(VK_HERE);
    std::vector<int> votesSeen{votes.load()};
    for (const char* notice : row.after) {
        if (std::string(notice) == "ok")
            Msg::Lobby::UserStatsSend_Success_Notify(VK_HERE);
        else
            Msg::Lobby::UserStatsSend_Failed_Notify(VK_HERE);
        votesSeen.push_back(votes.load());
    }
    EXPECT_EQ(row.votesAfterEach, votesSeen);
    EXPECT_EQ(row.recordsOpen ? 1u : 0u, sent().size());
    // The session record went in incomplete and yet is gone, so the quit completed it; the record
    // of kind 7 was neither completed nor sent.
    EXPECT_EQ((std::vector<int>{7}), held());
}

INSTANTIATE_TEST_SUITE_P(Quit, StatisticsQuitVotes,
                         ::testing::Values(QuitRow{"nothing_to_send", false, {"ok"}, {1, 2}},
                                           QuitRow{"delivered", true, {"ok", "ok"}, {0, 1, 2}},
                                           QuitRow{"undelivered", true, {"failed"}, {0, 1}}),
                         [](const ::testing::TestParamInfo<QuitRow>& info) { return std::string(info.param.name); });

} // namespace
