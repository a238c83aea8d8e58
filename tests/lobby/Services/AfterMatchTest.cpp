// What happens after a match: the match-record cache, the battle result and the training camp.
#include "ServicesFixture.h"

#include "Data/LevelBonusStructure.h"
#include "Data/LevelStatusStructures.h"
#include "Data/MatchStatStructure.h"
#include "Msg/Auth.h"
#include "Msg/Chat.h"
#include "Msg/DailyTask.h"
#include "Msg/GameStatMsg.h"
#include "Msg/HeroPick.h"
#include "Msg/Lobby.h"
#include "Msg/TeamFinder.h"
#include "Services/UISvcBattle.h"
#include "Services/UISvcMatchRecord.h"
#include "Services/UISvcTCampProgress.h"
#include "UiMsg.h"

using namespace svctest;

namespace {

// Fixture for the services that act once a match is over, and the base of the battle and training
// camp fixtures below. Helpers raise a signal through `fromWorker` and then `drain`, since the
// services do their visible work only when the GUI thread's queue is run.
class AfterMatchTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        chat().accountId = "42";
        chat().nickname = "Ayla";
        // The local player needs an entry of their own in the user table: a rank change is also
        // written there, which the battle tests read back from `users["42"]`.
        chat().users["42"].name = "Ayla";
    }
    // The default owner equals the nickname set in `SetUp`, so a record made without a second
    // argument counts as the local player's own. Pass another name to get a record the cache must
    // refuse.
    static boost::shared_ptr<Data::MatchStatStructure> record(int id, const std::string& owner = "Ayla")
    {
        boost::shared_ptr<Data::MatchStatStructure> r(new Data::MatchStatStructure);
        r->matchId = std::to_string(id);
        r->localPlayerName = owner;
        return r;
    }
    // A finished match: the logic core fills the shared record, then announces it.
    static void finished(int id)
    {
        // The announcement carries no match id, so the id has to be in the shared record before
        // the signal is raised. The next call overwrites the same record, which is why the cache
        // has to hold copies.
        DataPool::LogicState::matchStatStructure_->matchId = std::to_string(id);
        fromWorker([] { Msg::GameStatMsg::UI_MatchStat_Ready_Notify(true, 0); });
        drain();
    }
    static void fromServer(const boost::shared_ptr<Data::MatchStatStructure>& r)
    {
        fromWorker([&] { Msg::Lobby::UIMatchRecord_Return_Notify(r); });
        drain();
    }
};

// ---- Match records --------------------------------------------------------------------------------

TEST_F(AfterMatchTest, CacheKeepsTheTwentyNewestFinishedMatches)
{
    boost::shared_ptr<UISvcMatchRecord> records = svc<UISvcMatchRecord>(SvcMatchRecord);
    // Ids 1 to 21 are one more than the cache holds: 21 pushes out 1, leaving 2 to 21 with 21 at
    // the front.
    for (int id = 1; id <= 21; ++id)
        finished(id);
    EXPECT_EQ(records->size(), 20u);
    EXPECT_FALSE(records->hasRecord(1)) << "the oldest went";
    EXPECT_TRUE(records->hasRecord(2));
    EXPECT_EQ(records->order().front(), 21);

    // Full: an own record from the server goes to the back and out again at once.
    fromServer(record(500));
    EXPECT_FALSE(records->hasRecord(500));
    rec.on(Msg::Auth::MatchRecord_Required_Notify, "bus.record");
    // Match 500 is the player's own but did not stay in the cache, so the request must go out on
    // the bus instead of being answered locally.
    records->requestMatchRecord(500, "Ayla");
    EXPECT_EQ(rec.seen, std::vector<std::string>{"bus.record(500,\"Ayla\")"});
}

// The cache keeps the records and their order separately, so the two can drift apart. An id listed
// twice would either let the list outgrow the records or evict a record through its older listing.
TEST_F(AfterMatchTest, CacheStaysBoundedAndKeepsTheNewerRecordWhateverTheServerRepeats)
{
    boost::shared_ptr<UISvcMatchRecord> records = svc<UISvcMatchRecord>(SvcMatchRecord);
    finished(7);
    for (int i = 0; i < 30; ++i)
        fromServer(record(7)); // the same match again and again
    // `i % 40` yields the ids 1000 to 1039, twice the capacity, and each comes at least twice, so
    // both overflow and repetition are exercised.
    for (int i = 0; i < 100; ++i)
        fromServer(record(1000 + i % 40));
    EXPECT_EQ(records->size(), 20u);
    EXPECT_EQ(records->order().size(), 20u) << "each id listed once";

    // A finished match already listed at the back takes the front; its old place evicts nothing.
    boost::shared_ptr<UISvcMatchRecord> fresh = records;
    // `fresh` points to the same cache, which is still full here; twenty finished matches replace
    // whatever the server's records left in it.
    for (int id = 1; id <= 20; ++id)
        finished(id);
    // Match 1 is now the oldest of the twenty and moves to the front. The 19 ids 100 to 118 then
    // push out exactly 2 to 20, leaving 1 and those 19. Had the old listing of 1 stayed at the
    // back, the first of them would have evicted match 1.
    finished(1); // again: now the newest
    for (int id = 100; id < 119; ++id)
        finished(id);
    EXPECT_TRUE(fresh->hasRecord(1)) << "the newer record of match 1 was evicted by its stale listing";
    EXPECT_EQ(fresh->size(), 20u);
}

TEST_F(AfterMatchTest, OwnCachedRecordIsServedOthersAreAsked)
{
    boost::shared_ptr<UISvcMatchRecord> records = svc<UISvcMatchRecord>(SvcMatchRecord);
    rec.on(Msg::Auth::MatchRecord_Required_Notify, "bus.record");
    rec.on(UiMsg::MatchRecord_Return_Notify, "shown");
    finished(9);
    // Match 9 is cached, but as Ayla's. The id alone is not enough for a cache hit: the requested
    // name has to match too, or Bren would be shown the wrong player's record.
    records->requestMatchRecord(9, "Bren");
    EXPECT_EQ(rec.seen, std::vector<std::string>{"bus.record(9,\"Bren\")"});
    rec.clear();
    records->requestMatchRecord(9, "Ayla");
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_EQ(rec.seen[0].substr(0, 6), "shown(");

    // Another player's record from the server is shown but not cached.
    fromServer(record(33, "Bren"));
    EXPECT_FALSE(records->hasRecord(33));
}

TEST_F(AfterMatchTest, PraiseIsSentAlwaysAndRememberedByTheCachedRecordOnly)
{
    boost::shared_ptr<UISvcMatchRecord> records = svc<UISvcMatchRecord>(SvcMatchRecord);
    rec.on(Msg::Chat::ChatPraiseSignal, "bus.praise");
    finished(9);
    // The cached record is a copy: the logic core's record changes for the next match.
    DataPool::LogicState::matchStatStructure_->likedAccountIds.clear();
    // Match 9 is cached and match 10 is not, yet both praises go out, each with the match, the
    // sender's account 42 and the praised account. Only the first has a record in which to
    // remember it.
    records->praise(9, 77);
    records->praise(10, 78);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"bus.praise(9,42,77)", "bus.praise(10,42,78)"}));
    rec.on(UiMsg::MatchRecord_Return_Notify, "shown");
    boost::shared_ptr<void> shown;
    // The scoped connection drops the slot when the test ends; the lambda refers to the local
    // `shown` and must not be called after that.
    boost::signals2::scoped_connection c(
        UiMsg::MatchRecord_Return_Notify.connect([&](boost::shared_ptr<void> r) { shown = r; }));
    records->requestMatchRecord(9, "Ayla");
    ASSERT_TRUE(shown);
    EXPECT_EQ(boost::static_pointer_cast<Data::MatchStatStructure>(shown)->likedAccountIds, std::set<int32_t>{77});
    // The praise was stored in the cached copy alone. Were the record shared, 77 would turn up
    // here and be carried into the next match.
    EXPECT_TRUE(DataPool::LogicState::matchStatStructure_->likedAccountIds.empty());
}

// ---- Battle ---------------------------------------------------------------------------------------

class BattleTest : public AfterMatchTest
{
protected:
    // These four helpers only raise their signal and do not drain, so each test decides which
    // events the GUI thread finds waiting together.
    static void start() { fromWorker([] { Msg::GameStatMsg::NotifyMatchStart(false); }); }
    static void end() { fromWorker([] { Msg::Lobby::UIMatchEnd_Notify(); }); }
    static void stats(bool ok) { fromWorker([ok] { Msg::GameStatMsg::UI_MatchStat_Ready_Notify(ok, 0); }); }
    static void closed() { fromWorker([] { Msg::GameStatMsg::NotifyGameClientClose(false); }); }
    std::vector<std::string> windows() const { return w.journal->calls(); }
    // The full sequence of window calls for a shown result, compared in order: back to the hall,
    // the chat windows hidden, then the statistics page.
    static const std::vector<std::string>& shownStatistics()
    {
        static const std::vector<std::string> calls = {"main.showMainHallAfterGame()", "chat.hideChatPopup()",
                                                       "chat.hideFriendList()", "chat.hideNotificationList()",
                                                       "main.showStatisticsPage()"};
        return calls;
    }
};

// The order of the three requests is part of the contract. With neither statistics nor a client
// close yet, the service stays in `MatchEnded`.
TEST_F(BattleTest, MatchEndAsksInformationTasksAndUpgradesInOrder)
{
    rec.on(Msg::GameStatMsg::Get_MatchInfoStat_Invoke, "bus.matchInfo");
    rec.on(Msg::DailyTask::RequestDailyTasks, "bus.tasks");
    rec.on(Msg::Lobby::RequestLocalUserUpgrades, "bus.upgrades");
    start();
    end();
    drain();
    ASSERT_EQ(rec.seen.size(), 3u);
    EXPECT_EQ(rec.seen[0].substr(0, 14), "bus.matchInfo(");
    EXPECT_EQ(rec.seen[1], "bus.tasks(true)");
    EXPECT_EQ(rec.seen[2].substr(0, 13), "bus.upgrades(");
    EXPECT_EQ(svc<UISvcBattle>(SvcBattle)->state(), UISvcBattle::MatchEnded);
}

// The result needs both events and must accept them in either order. The first alone shows nothing
// even after a drain, and the second shows nothing until the queue is run.
TEST_F(BattleTest, ResultIsShownAtTheSecondOfStatisticsAndClientClose)
{
    const struct { const char* name; std::function<void()> first, second; } orders[] = {
        {"statistics first", [] { stats(true); }, [] { closed(); }},
        {"client closes first", [] { closed(); }, [] { stats(true); }},
    };
    for (const auto& order : orders) {
        w.journal->clear();
        // Both rounds use the same service, so a new match start has to forget the events of the
        // last one; otherwise the second round would show its result after a single event.
        start();
        end();
        order.first();
        drain();
        EXPECT_TRUE(windows().empty()) << order.name;
        order.second();
        EXPECT_TRUE(windows().empty()) << order.name << ": only on the GUI thread";
        drain();
        EXPECT_EQ(windows(), shownStatistics()) << order.name;
    }
}

TEST_F(BattleTest, FailedStatisticsReturnToTheHallAndLeaveTheRank)
{
    rec.on(UiMsg::AccountRank_Changed_Notify, "rank");
    chat().accountRank = "3";
    DataPool::LogicState::matchStatStructure_->localPosition = 0;
    // Rank 5 differs from the current "3", so the test would notice if the rank were taken from
    // statistics that were reported as failed.
    DataPool::LogicState::matchStatStructure_->players[0].accountRank = 5;
    start();
    end();
    stats(false);
    closed();
    drain();
    // The first four calls are the same as for a shown result; then the main hall takes the place
    // of the statistics page and the held messages resume.
    EXPECT_EQ(windows(), (std::vector<std::string>{"main.showMainHallAfterGame()", "chat.hideChatPopup()",
                                                   "chat.hideFriendList()", "chat.hideNotificationList()",
                                                   "main.showMainHall()", "main.resumeMessages()"}));
    EXPECT_TRUE(rec.seen.empty());
    EXPECT_EQ(chat().accountRank, "3");
}

TEST_F(BattleTest, StatisticsUpdateTheRankOfTheLocalPlayer)
{
    rec.on(UiMsg::AccountRank_Changed_Notify, "rank");
    Data::MatchStatStructure& stat = *DataPool::LogicState::matchStatStructure_;
    chat().accountRank = "3";
    // The rows build on each other: the third raises the rank from "3" to "5", so the fourth
    // expects "5" to remain. Keep their order when adding one.
    const struct { int32_t position; int32_t rank; std::vector<std::string> seen; std::string after; } rows[] = {
        {-1, 9, {}, "3"},        // not in the record: statistics shown, rank kept
        {2, 3, {}, "3"},         // unchanged
        {2, 5, {"rank(3,5)"}, "5"},
        {10, 8, {}, "5"},        // an index past the ten players is not read
    };
    for (const auto& row : rows) {
        rec.clear();
        w.journal->clear();
        stat.localPosition = row.position;
        // The test itself must not write outside the ten players, so for positions -1 and 10 the
        // row's rank is stored nowhere.
        if (row.position >= 0 && row.position < 10)
            stat.players[row.position].accountRank = row.rank;
        start();
        end();
        stats(true);
        closed();
        drain();
        EXPECT_EQ(rec.seen, row.seen) << row.position;
        EXPECT_EQ(chat().accountRank, row.after) << row.position;
        EXPECT_EQ(windows(), shownStatistics()) << row.position;
    }
    // The one accepted change, 3 to 5, also reached the local player's entry in the user table.
    EXPECT_EQ(chat().users["42"].flags, 5);
}

// A closed client is only half of what the result waits for, so the windows stay untouched.
TEST_F(BattleTest, MatchEndWithoutStatisticsShowsNothing)
{
    start();
    end();
    closed();
    drain();
    EXPECT_TRUE(windows().empty());
}

// ---- Training camp --------------------------------------------------------------------------------

class TrainingCampTest : public AfterMatchTest
{
protected:
    void SetUp() override
    {
        AfterMatchTest::SetUp();
        camp = svc<UISvcTCampProgress>(SvcTCampProgress);
        // Map names are collected instead of a game being started, so tests can check which map a
        // level asks for.
        camp->setGameStarter([this](const std::wstring& map) { maps.push_back(map); });
        rec.on(Msg::Lobby::SendFinishTrainingLevel, "bus.finished");
        rec.on(Msg::Lobby::RequeseTrainingLevelStatus, "bus.status");
        rec.on(UiMsg::TrainingLevel_Return_Notify, "levels");
        rec.on(UiMsg::FinishTraining_Return_Notify, "bonus");
    }
    void TearDown() override
    {
        // The starter captures this fixture, so it is replaced with an empty one before the
        // fixture goes away; a later call would otherwise write into a destroyed `maps`.
        camp->setGameStarter(UISvcTCampProgress::GameStarter());
        AfterMatchTest::TearDown();
    }
    void levels(int count)
    {
        boost::shared_ptr<Data::LevelStatusStructures> list(new Data::LevelStatusStructures);
        for (int i = 0; i < count; ++i) {
            Data::LevelStatus level;
            // Each id carries its index, so a report for level 2 can be recognised as "L2".
            level.levelId = "L" + std::to_string(i);
            list->levels.push_back(level);
        }
        fromWorker([&] { Msg::Lobby::UITrainingLevel_Return_Notify(list); });
        drain();
    }
    static void trainingMatch(bool won)
    {
        fromWorker([won] {
            Msg::GameStatMsg::NotifyMatchStart(true);
            Msg::GameStatMsg::NotifyMatchEnd(77, won);
        });
        drain();
    }
    // Amounts travel as strings. "0" for both counts as no bonus; one amount other than "0" is
    // enough, as with "0" and "25".
    static void bonus(const std::string& coin, const std::string& exp)
    {
        boost::shared_ptr<Data::LevelBonusStructure> b(new Data::LevelBonusStructure);
        b->coin = coin;
        b->exp = exp;
        fromWorker([&] { Msg::Lobby::UIFinishTraining_Return_Notify(b); });
        drain();
    }
    boost::shared_ptr<UISvcTCampProgress> camp;
    std::vector<std::wstring> maps;
};

TEST_F(TrainingCampTest, LevelsStartTheirGamesOrTheHeroPick)
{
    std::vector<std::string> picks;
    boost::signals2::scoped_connection c(Msg::HeroPick::UIHeroPicking_Joined_Notify.connect(
        [&](unsigned int kind, std::wstring prefix, const std::string&, int, const std::string&) {
            picks.push_back(std::to_string(kind) + ":" + wideToUtf8(prefix));
        }));
    // Of these ten indices, two start a map directly, four open the hero pick, and the other four
    // start nothing.
    for (int level : {0, 1, 2, 3, 4, 5, 6, 7, 8, -1})
        camp->startTutGame(level);
    EXPECT_EQ(maps, (std::vector<std::wstring>{L"tutorial_stage1_new", L"tutorial"}));
    EXPECT_EQ(picks, (std::vector<std::string>{"1:tutorial_lasthit -tutorial_difficulty 1 -hero ",
                                               "1:tutorial_lasthit -tutorial_difficulty 2 -hero ",
                                               "1:tutorial_lasthit -tutorial_difficulty 3 -hero ",
                                               "1:training -hero "}));
    // Banned heroes are cleared on every call, even for an index that starts nothing, and the last
    // index passed is kept as the current level, even -1.
    EXPECT_EQ(std::count(store->calls.begin(), store->calls.end(), "clearBannedHeroes()"), 10);
    EXPECT_EQ(camp->currentLevel(), -1);
}

TEST_F(TrainingCampTest, WonLevelIsReportedUntilABonusMarksItPlayed)
{
    levels(8);
    camp->startTutGame(2);
    rec.clear();
    trainingMatch(false);
    EXPECT_TRUE(rec.seen.empty()) << "a lost game reports nothing";
    trainingMatch(true);
    bonus("0", "0"); // no bonus: the level stays unplayed
    trainingMatch(true);
    bonus("0", "25");
    trainingMatch(true);
    // Three entries remain from four matches and two bonuses: the two wins before the level was
    // played, and the bonus "0"/"25". The empty bonus raised no signal, and the last win was not
    // reported because the level was already played.
    ASSERT_EQ(rec.seen.size(), 3u);
    EXPECT_EQ(rec.seen[0], "bus.finished(\"L2\")");
    EXPECT_EQ(rec.seen[1], "bus.finished(\"L2\")");
    EXPECT_EQ(rec.seen[2].substr(0, 6), "bonus(");
    EXPECT_TRUE(camp->levels()->levels[2].played);

    // A normal match afterwards is no training match.
    fromWorker([] {
        // The start alone clears the training flag; no match end is needed.
        Msg::GameStatMsg::NotifyMatchStart(false);
    });
    drain();
    EXPECT_FALSE(camp->isTrainingMatch());
}

// The game client's link may repeat the match end without end: a won training match is reported
// to the master server once, not once per report; the next match reports again.
TEST_F(TrainingCampTest, AWonMatchIsReportedOnceHoweverOftenTheClientRepeatsItsEnd)
{
    levels(8);
    camp->startTutGame(2);
    rec.clear();
    fromWorker([] {
        Msg::GameStatMsg::NotifyMatchStart(true);
        for (int i = 0; i < 500; ++i)
            Msg::GameStatMsg::NotifyMatchEnd(77, true);
    });
    drain();
    EXPECT_EQ(rec.seen, std::vector<std::string>{"bus.finished(\"L2\")"});
    // No bonus has arrived, so level 2 is still unplayed, and a new match start is what allows a
    // second report.
    trainingMatch(true);
    EXPECT_EQ(rec.seen.size(), 2u);
}

TEST_F(TrainingCampTest, LevelIndexOutsideTheListIsNeitherReadNorWritten)
{
    levels(3);
    // With three levels the valid indices are 0 to 2, so these are one past the end, far past it,
    // and below zero.
    for (int level : {3, 7, -1}) {
        rec.clear();
        camp->startTutGame(level);
        trainingMatch(true);
        EXPECT_TRUE(rec.seen.empty()) << level;
        bonus("10", "10"); // shown, but no entry is marked
        EXPECT_EQ(rec.seen.size(), 1u) << level;
    }
    for (const Data::LevelStatus& l : camp->levels()->levels)
        EXPECT_FALSE(l.played);
}

TEST_F(TrainingCampTest, LevelStatusIsAskedOnceThenServedFromTheList)
{
    camp->requestTrainingLevelStatus();
    EXPECT_EQ(rec.seen, std::vector<std::string>{"bus.status()"});
    levels(2);
    rec.clear();
    camp->requestTrainingLevelStatus();
    // Once a list has arrived, the request is answered from it and nothing more goes out on the
    // bus.
    EXPECT_EQ(rec.seen, std::vector<std::string>{"levels()"});

    DataPool::LogicState::matchStatStructure_->trainingMapName = "tutorial_lasthit";
    trainingMatch(false);
    // The match has ended and was lost, but the flag and the map name can still be read; only the
    // start of a normal match was seen to clear the flag.
    EXPECT_TRUE(camp->isTrainingMatch());
    EXPECT_EQ(camp->trainingMapName(), "tutorial_lasthit");
}

} // namespace
