// The player's state as the master login fills it.
#include "support/LogicTestSupport.h"

#include "Data/MasterLoginResponseData.h"
#include "Msg/Auth.h"
#include "Msg/Chat.h"
#include "Msg/DailyTask.h"
#include "Msg/Lobby.h"
#include "VkNet.h"
#include "process/auth/MasterLoginState.h"

#include <atomic>
#include <thread>

using namespace logictest;
using Data::Protocol::MasterLoginBuddyEntry;
using Data::Protocol::MasterLoginResponseData;

namespace {

// The rows fit a level 1 that runs from 0 to 200 points and a level 2 from 200 to 500. So 350 at
// level 2 is 150 of 300, or 50 percent, and 199 at level 1 is 99.5, cut down to 99. Results stay
// between 0 and 100 however far the points lie outside the level.
TEST(LevelProgress, Table)
{
    struct Row
    {
        int32_t level, exp;
        uint32_t percent;
    } rows[] = {
        {1, 0, 0}, {2, 200, 0}, {2, 350, 50}, {1, 199, 99},
        {0, 500, 0},          // no level yet: no division by zero
        {-1, 500, 0},         // L + 1 == 0 would divide by zero
        {2, 0, 0},            // below the level's start: not a huge unsigned number
        {1, 100000, 100},     // beyond the next level
        {100000, 2147483647, 0}, // large levels do not overflow
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.percent, process::levelProgress(r.level, r.exp)) << r.level << "/" << r.exp;
}

// Leading blanks, a sign and trailing text are accepted, so "12abc" reads as 12. A text without
// digits, or a number too large for 32 bits, is refused; 2147483647 is the largest that passes.
TEST(ReadDecimal, Table)
{
    struct Row
    {
        const char* text;
        bool ok;
        int32_t value;
    } rows[] = {
        {"42", true, 42}, {"+7", true, 7}, {"-3", true, -3}, {" 12", true, 12}, {"12abc", true, 12},
        {"", false, 0}, {"abc", false, 0}, {"-", false, 0}, {"99999999999", false, 0}, {"2147483647", true, 2147483647},
    };
    for (const Row& r : rows)
    {
        int32_t v = 0;
        EXPECT_EQ(r.ok, process::readDecimal(r.text, v)) << r.text;
        // The value is compared only on success, so the table promises nothing about what a
        // refused text leaves in v.
        if (r.ok)
        {
            EXPECT_EQ(r.value, v) << r.text;
        }
    }
}

// Turns each bus message the login may raise into a short text in one recorder, so a test can
// check the order across different signals and not just that they were raised.
class MasterLoginTest : public LogicCoreTest
{
protected:
    void SetUp() override
    {
        LogicCoreTest::SetUp();
        rec.keep(Msg::DailyTask::RequestDailyTasks.connect([this](bool b) { rec.add(b ? "tasks:1" : "tasks:0"); }));
        rec.keep(Msg::Auth::ChatServer_Connect_Invoke.connect(
            [this](boost::shared_ptr<MasterLoginResponseData>, const std::string&, int, const std::string&) {
                rec.add("chat-connect");
            }));
        rec.keep(Msg::Auth::HeroProficiency_Required_Invoke.connect([this] { rec.add("proficiency"); }));
        rec.keep(Msg::Chat::UIBuddyList_Ready_Notify.connect([this](const std::string&, int, const std::string&) {
            // Everything is filled before the UI is told.
            rec.add("buddies:" + std::to_string(DataPool::LogicState::chatState_->users.size()));
        }));
        rec.keep(Msg::Lobby::RequestUserIdentifier.connect([this](const std::string& s) { rec.add("identifier:" + s); }));
        rec.keep(Msg::Auth::UserData_Required_Invoke.connect(
            [this](const std::string& name, const std::string&, int, const std::string&) { rec.add("userdata:" + name); }));
        rec.keep(Msg::Lobby::RequestLocalUserUpgrades.connect(
            [this](const std::string&, int, const std::string&) { rec.add("upgrades"); }));
        rec.keep(Msg::Lobby::RequestLevelUpRewards.connect(
            [this](bool b, const std::string&, int, const std::string&) { rec.add(b ? "rewards:1" : "rewards:0"); }));
        rec.keep(Msg::Lobby::RequeseTrainingLevelStatus.connect([this] { rec.add("training"); }));
    }

    // Builds a new answer on each call, so a test may change its copy freely. The data holds edge
    // cases on purpose: an empty name between two commas, two buddies without a group, one with a
    // group, and a banned one. Level 2 with 350 points gives a progress of 50.
    static boost::shared_ptr<MasterLoginResponseData> answer()
    {
        boost::shared_ptr<MasterLoginResponseData> a(new MasterLoginResponseData);
        a->cookie = "cookie-1";
        a->accountId = "42";
        a->nickname = "Me";
        a->earlyAccess = "Axe,,Bow";
        a->accountInfo.level = "2";
        a->accountInfo.levelExp = "350";
        a->accountInfo.likedNum = 9;
        a->accountInfo.userType = "3";
        a->buddies.push_back(MasterLoginBuddyEntry{"7", "", "Ann", "", "", "", ""});
        a->buddies.push_back(MasterLoginBuddyEntry{"8", "", "Bob", "", "", "", ""});
        a->buddies.push_back(MasterLoginBuddyEntry{"9", "clan", "Cid", "", "", "", ""});
        a->bannedBuddies.push_back(MasterLoginBuddyEntry{"13", "banned", "Troll", "", "", "", ""});
        return a;
    }

    Recorder rec;
};

TEST_F(MasterLoginTest, FillsTheChatStateThenAsksForTheMainHallData)
{
    // The logic thread is not started in this test, so the handling is finished when the emit
    // returns and the entries can be compared without waiting.
    Msg::Auth::MasterLogin_Return_Notify(answer(), VK_HERE);
    // The 4 counts the player and the three buddies; the banned user is kept in a map of its own.
    // No "training" appears, because that request comes at level 1 and this player is at level 2.
    EXPECT_EQ((std::vector<std::string>{"tasks:0", "chat-connect", "proficiency", "buddies:4", "identifier:",
                                        "userdata:Me", "upgrades", "rewards:1"}),
              rec.entries());
    auto chat = DataPool::LogicState::chatState_;
    EXPECT_EQ(2, chat->level);
    EXPECT_EQ(50u, chat->levelProgress);
    EXPECT_EQ(9u, chat->likes);
    EXPECT_EQ(3u, chat->userType);
    EXPECT_EQ("42", chat->accountId);
    EXPECT_EQ(Data::UserBasicInfo::RelationSelf, chat->users["42"].relation);
    EXPECT_EQ(42u, chat->users["42"].accountId);
    // Two buddies without a group land in "friend".
    EXPECT_EQ((std::set<std::string>{"7", "8"}), chat->buddyGroups["friend"].members);
    EXPECT_EQ((std::set<std::string>{"9"}), chat->buddyGroups["clan"].members);
    EXPECT_EQ(Data::UserBasicInfo::RelationBuddy, chat->users["9"].relation);
    EXPECT_EQ("clan", chat->users["9"].groupName);
    EXPECT_EQ("8", chat->nameToId["Bob"]);
    // Neither the player nor the banned user gets a buddy entry, hence 3.
    EXPECT_EQ(3u, chat->buddyEntries.size());
    ASSERT_EQ(1u, chat->bannedUsers.count(13));
    EXPECT_EQ(Data::UserBasicInfo::RelationBanned, chat->bannedUsers[13].relation);
    // The empty piece of "Axe,,Bow" is dropped and does not become a hero without a name.
    EXPECT_EQ((std::vector<std::string>{"Axe", "Bow"}), DataPool::LogicState::heropickingState_->earlyAccessHeroes);
    // The login answer alone does not lead to the main hall; that takes the chat server's accept.
    EXPECT_EQ(process::Stage_Login, core()->getStage());
}

// The "friend" group must exist even without members. The single user counted in "buddies:1" is
// the player.
TEST_F(MasterLoginTest, NoBuddiesGivesOneEmptyFriendGroupAndLevelOneAsksForTraining)
{
    auto a = answer();
    a->buddies.clear();
    a->accountInfo.level = "1";
    a->accountInfo.levelExp = "0";
    Msg::Auth::MasterLogin_Return_Notify(a, VK_HERE);
    auto chat = DataPool::LogicState::chatState_;
    ASSERT_EQ(1u, chat->buddyGroups.size());
    EXPECT_TRUE(chat->buddyGroups["friend"].members.empty());
    EXPECT_TRUE(rec.has("buddies:1"));
    EXPECT_TRUE(rec.has("training"));
}

// Fields that do not parse fall back to 0 while the rest of the login goes on. The buddy stays
// filed under its raw text "seven" with a numeric id of 0, and "rewards:1", the last request of a
// full login, shows that nothing was cut short.
TEST_F(MasterLoginTest, NumbersThatAreNotNumbersDoNotStopTheSignIn)
{
    auto a = answer();
    a->accountId = "x42";
    a->accountInfo.level = "high";
    a->accountInfo.levelExp = "";
    a->buddies[0].buddyId = "seven";
    Msg::Auth::MasterLogin_Return_Notify(a, VK_HERE);
    auto chat = DataPool::LogicState::chatState_;
    EXPECT_EQ(0u, chat->levelProgress);
    EXPECT_EQ(0u, chat->users["seven"].accountId);
    EXPECT_EQ("Ann", chat->users["seven"].name);
    EXPECT_TRUE(rec.has("rewards:1"));
}

// The changed likes and the old name must both survive, so the second answer may not overwrite a
// user already known. The disconnect in between brings the stage back to login, the stage in which
// an answer is processed in full.
TEST_F(MasterLoginTest, KnownBuddiesKeepTheirRecordsOnASecondLogin)
{
    Msg::Auth::MasterLogin_Return_Notify(answer(), VK_HERE);
    DataPool::LogicState::chatState_->users["7"].likes = 5;
    // Back to the login stage, as after a chat-server disconnection.
    Msg::Auth::ChatServer_Disconnect_Notify(1, boost::shared_ptr<void>(), VK_HERE);
    auto a = answer();
    a->buddies[0].nickname = "Renamed";
    Msg::Auth::MasterLogin_Return_Notify(a, VK_HERE);
    EXPECT_EQ("Ann", DataPool::LogicState::chatState_->users["7"].name);
    EXPECT_EQ(5, DataPool::LogicState::chatState_->users["7"].likes);
}

// After a lost chat connection the login runs again while the GUI thread reads the own profile:
// each read is one login's whole value.
TEST_F(MasterLoginTest, TheOwnProfileReadOnAnotherThreadIsAlwaysOneLoginsWhole)
{
    struct Profile
    {
        std::string id, name, rank, icon;
    };
    const Profile profiles[2] = {
        // Long texts: each write takes a while, so a reader not held off meets it half done.
        {"424242", std::string(1 << 16, 'a'), std::string(1 << 16, '1'), std::string(1 << 16, 'x')},
        {"737373", std::string(1 << 16, 'b'), std::string(1 << 16, '2'), std::string(1 << 16, 'y')},
    };
    const boost::shared_ptr<Data::ChatStructure> chat = DataPool::LogicState::chatState_;
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    // An ASSERT in this lambda only leaves the lambda: the reader thread ends, and the main thread
    // still finishes its loop and joins it.
    std::thread gui([&] {
        const auto oneOf = [&](const std::string& value, std::string Profile::*field) {
            // Empty is allowed because the reader may run before the first login. Each field is
            // checked on its own, so an id from one login beside a name from the next is accepted;
            // a mixed text within one field is not.
            return value.empty() || value == profiles[0].*field || value == profiles[1].*field;
        };
        // Goes on to at least 100 reads, even if the logins are finished before this thread gets
        // going.
        while (!done || reads < 100) {
            ASSERT_TRUE(oneOf(chat->getSelfId(), &Profile::id));
            ASSERT_TRUE(oneOf(chat->getNickname(), &Profile::name));
            ASSERT_TRUE(oneOf(chat->getAccountRank(), &Profile::rank));
            ASSERT_TRUE(oneOf(chat->getSelectedUpgrade(), &Profile::icon));
            const int32_t level = chat->getLevel();
            // The value is -1 until the first login has set a level.
            ASSERT_TRUE(level == -1 || level == 2 || level == 3) << level;
            ++reads;
            // Lets the login take the lock between reads.
            std::this_thread::yield();
        }
    });
    // The profiles alternate, so each write replaces every character of the one before. The last
    // round is i = 149, which is odd, so profile 1 with level 3 must remain at the end.
    for (int i = 0; i < 150; ++i) {
        const Profile& p = profiles[i % 2];
        auto a = answer();
        a->accountId = p.id;
        a->nickname = p.name;
        a->accountInfo.accountRank = p.rank;
        a->accountInfo.selectedUpgrades = p.icon;
        a->accountInfo.level = i % 2 ? "3" : "2";
        Msg::Auth::MasterLogin_Return_Notify(a, VK_HERE);
    }
    // Must come before the join, since the reader loops until it sees this flag.
    done = true;
    gui.join();
    EXPECT_EQ(profiles[1].id, chat->getSelfId());
    EXPECT_EQ(profiles[1].name, chat->getNickname());
    EXPECT_EQ(3, chat->getLevel());
}

// The request for the daily tasks goes out before the answer is looked at, so a null answer still
// raises it and nothing else.
TEST_F(MasterLoginTest, EmptyAnswerOnlyAsksForTasks)
{
    Msg::Auth::MasterLogin_Return_Notify(boost::shared_ptr<MasterLoginResponseData>(), VK_HERE);
    EXPECT_EQ(std::vector<std::string>{"tasks:0"}, rec.entries());
}

TEST_F(MasterLoginTest, GameTokenStartTakesTheNetworkModulesToken)
{
    // Started with a game token: no auth token ever arrived, the network module holds the token.
    SingletonT<VkNet>::getInstance()->gameToken_.reset(new std::string("cmdline-token"));
    Msg::Auth::MasterLogin_Return_Notify(answer(), VK_HERE);
    ASSERT_TRUE(DataPool::LogicState::lobbyState_->gameToken());
    EXPECT_EQ("cmdline-token", *DataPool::LogicState::lobbyState_->gameToken());
    // The network module is a singleton, so it is destroyed here to keep its token out of later
    // tests.
    SingletonT<VkNet>::destroy();
}

} // namespace
