// The local world's master server keeps what the player did in the run: the sign-in task's reward
// is handed over once (the answer that reports it finished) and never reported again; purchases,
// level rewards and membership gifts stay taken; the store offers the heroes the hero list shows;
// the records carry the fields the lobby reads.
#include <gtest/gtest.h>

#include "ChatCommands.h"
#include "FakeGameClient.h"
#include "LocalWorld.h"
#include "WorldClients.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

using peers::FakeChatServer;
namespace chat = peers::chat;

class WorldState : public ::testing::Test
{
protected:
    // The plain answer of the world's master server to a request of the signed-in lobby.
    std::string get(const std::string& target)
    {
        std::string body;
        if (!worldtest::httpGet(world_.master().port(), target, body))
            return "";
        const peers::SampleAccount& a = world_.account();
        return peers::FakeMasterServer::decrypt(a.responseSecret, a.cookie, "km-0001", body);
    }

    // The gold balance the store page gives.
    int gold()
    {
        std::smatch m;
        const std::string store = get("/store?account_id=42&kind=0&first=1&cookie=x");
        return std::regex_search(store, m, std::regex("\"totalMMPoints\";s:\\d+:\"(\\d+)\"")) ? std::stoi(m[1]) : -1;
    }

    // One match launched on the world's chat server, as the lobby plays it.
    void playAMatch()
    {
        const int launched = world_.soloMatch().launches();
        peers::FakeGameClient client;
        ASSERT_TRUE(client.connect(world_.chat().port()));
        ASSERT_TRUE(client.sendFrame(0x0C00, chat::Bytes().u32(42).text("ck").text("127.0.0.1").text("ah")));
        for (int i = 0; i < 3; ++i)
            client.readFrame();
        const std::vector<std::pair<uint16_t, std::vector<char>>> road = {
            {0x0C0A, chat::Bytes().text("1.0.0.0")}, {0x0D05, {1}}, {0x0C11, {}}};
        const size_t answers[] = {1, 4, 1};
        for (size_t i = 0; i < road.size(); ++i)
        {
            ASSERT_TRUE(client.sendFrame(road[i].first, road[i].second));
            for (size_t n = 0; n < answers[i]; ++n)
                ASSERT_FALSE(client.readFrame().empty());
        }
        ASSERT_EQ(world_.soloMatch().launches(), launched + 1);
    }

    // A numeric field of the player's own entry in a match record; -1 when it has none.
    static int ownField(const std::string& record, const std::string& key)
    {
        const std::size_t own = record.find("s:8:\"nickname\";s:11:\"LocalPlayer\";");
        if (own == std::string::npos)
            return -1;
        std::smatch m;
        const std::string rest = record.substr(own);
        return std::regex_search(rest, m, std::regex("\"" + key + "\";s:\\d+:\"(\\d+)\"")) ? std::stoi(m[1]) : -1;
    }

    // A numeric field of a user-data or sign-in answer, given as text or as a number; -1 when absent.
    static int answerField(const std::string& answer, const std::string& key)
    {
        std::smatch m;
        return std::regex_search(answer, m, std::regex("\"" + key + "\";(?:s:\\d+:\"|i:)(\\d+)")) ? std::stoi(m[1]) : -1;
    }

    peers::LocalWorld world_;
};

// The step of a daily-task answer with that name, as its serialized entry.
std::string step(const std::string& tasks, const std::string& name)
{
    const std::string key = "s:4:\"name\";s:" + std::to_string(name.size()) + ":\"" + name + "\";";
    const std::size_t at = tasks.find(key);
    if (at == std::string::npos)
        return "";
    const std::size_t from = tasks.rfind("s:2:\"id\"", at);
    const std::size_t to = tasks.find("s:7:\"rewards\"", at);
    return tasks.substr(from, to - from);
}

const std::string kTaken = "s:16:\"rewards_accepted\";b:1;";
const std::string kNotTaken = "s:16:\"rewards_accepted\";b:0;";

TEST_F(WorldState, TheSignInRewardIsHandedOverOnceAndNeverReportedAgain)
{
    const int before = gold();
    const std::string first = get("/daily_tasks?cookie=x");
    // Finished, reward not yet taken: the answer that reports it hands the 30 gold over.
    EXPECT_NE(step(first, "Sign in today").find("s:9:\"cur_value\";i:1;"), std::string::npos) << first;
    EXPECT_NE(step(first, "Sign in today").find(kNotTaken), std::string::npos) << first;
    EXPECT_EQ(gold(), before + 30);
    // The day's tasks are type-2 groups, one of them still to do (the task page's first tab).
    EXPECT_NE(first.find("s:24:\"finished_daily_quest_num\";i:1;"), std::string::npos) << first;
    EXPECT_NE(first.find("s:31:\"max_receiveable_daily_quest_num\";i:2;"), std::string::npos) << first;
    EXPECT_NE(step(first, "Play a match today").find(kNotTaken), std::string::npos) << first;

    // Every later answer reports it taken: no second pop-up, no second reward.
    for (int i = 0; i < 2; ++i)
    {
        const std::string again = get("/daily_tasks?cookie=x");
        EXPECT_NE(step(again, "Sign in today").find(kTaken), std::string::npos) << again;
        EXPECT_NE(step(again, "Win a match").find(kNotTaken), std::string::npos) << "unfinished steps keep theirs";
    }
    EXPECT_EQ(gold(), before + 30);

    // The first match (won, as every match of the world) finishes the day's match step and the
    // time-limited steps: each reported once untaken, their gold (20 and 50) handed over.
    playAMatch();
    const std::string afterMatch = get("/daily_tasks?cookie=x");
    const struct
    {
        const char* name;
        const char* progress;
    } moved[] = {{"Play a match today", "s:9:\"cur_value\";i:1;"},
                 {"Win a match", "s:9:\"cur_value\";i:1;"},
                 {"Play three matches", "s:9:\"cur_value\";i:3;"}};
    for (const auto& m : moved)
    {
        EXPECT_NE(step(afterMatch, m.name).find(m.progress), std::string::npos) << m.name << "\n" << afterMatch;
        EXPECT_NE(step(afterMatch, m.name).find(kNotTaken), std::string::npos) << m.name << "\n" << afterMatch;
    }
    EXPECT_NE(afterMatch.find("s:24:\"finished_daily_quest_num\";i:2;"), std::string::npos) << afterMatch;
    EXPECT_EQ(gold(), before + 100);
    const std::string later = get("/daily_tasks?cookie=x");
    for (const auto& m : moved)
        EXPECT_NE(step(later, m.name).find(kTaken), std::string::npos) << m.name;
    EXPECT_EQ(gold(), before + 100);
}

// In the world whose texts carry markup the sign-in step (its name with the probe) is still the
// day's, beside the day's match step: the first tab's two groups, one of them finished.
TEST(WorldStateMarkedTexts, TheSignInStepIsTheDays)
{
    peers::WorldOptions options;
    options.markupTexts = true;
    peers::LocalWorld world(options);
    std::string body;
    ASSERT_TRUE(worldtest::httpGet(world.master().port(), "/daily_tasks?cookie=x", body));
    const peers::SampleAccount& a = world.account();
    const std::string tasks = peers::FakeMasterServer::decrypt(a.responseSecret, a.cookie, "km-0001", body);
    EXPECT_NE(tasks.find("s:24:\"finished_daily_quest_num\";i:1;"), std::string::npos) << tasks;
    EXPECT_NE(tasks.find("s:31:\"max_receiveable_daily_quest_num\";i:2;"), std::string::npos) << tasks;
}

// A new account is known by the name it registered: the chat server's own entry of the player
// (the friends panel's header), his group, his player data and the world's match records; they
// named him by the sample account's name.
TEST(WorldStateNewAccount, TheRegisteredNameIsTheOneEveryAnswerGives)
{
    peers::WorldOptions options;
    options.nicknameRequired = true;
    peers::LocalWorld world(options);
    const peers::SampleAccount& a = world.account();
    std::string body;
    ASSERT_TRUE(worldtest::httpGet(world.master().port(), "/register?nickname=Newbie1", body));
    ASSERT_EQ(world.registeredNickname(), "Newbie1");
    const auto has = [](const std::vector<char>& frame, const std::string& text) {
        return std::search(frame.begin(), frame.end(), text.begin(), text.end()) != frame.end();
    };
    peers::FakeGameClient client;
    ASSERT_TRUE(client.connect(world.chat().port()));
    ASSERT_TRUE(client.sendFrame(0x0C00, chat::Bytes().u32(42).text("ck").text("127.0.0.1").text("ah")));
    client.readFrame(); // the accept
    const std::vector<char> online = client.readFrame();
    ASSERT_EQ(FakeChatServer::commandOf(online), chat::kInitialStatus);
    EXPECT_TRUE(has(online, "Newbie1"));
    EXPECT_FALSE(has(online, a.nickname));
    client.readFrame(); // the net cafe
    const std::vector<char> group = worldtest::ask(client, 0x0C0A, chat::Bytes().text("1.0.0.0"), 1)[0];
    EXPECT_TRUE(has(group, "Newbie1"));
    EXPECT_FALSE(has(group, a.nickname));

    for (const std::string target : {"/show_stat_ex?nickname=Newbie1", "/match_stats?match_id=9101"})
    {
        ASSERT_TRUE(worldtest::httpGet(world.master().port(), target, body));
        const std::string answer = peers::FakeMasterServer::decrypt(a.responseSecret, a.cookie, "km-0001", body);
        EXPECT_NE(answer.find("s:8:\"nickname\";s:7:\"Newbie1\";"), std::string::npos) << target << ": " << answer;
        EXPECT_EQ(answer.find(a.nickname), std::string::npos) << target << ": " << answer;
    }
}

TEST(WorldStateNoFinishedTask, NothingIsFinishedOrHandedOver)
{
    peers::WorldOptions options;
    options.finishedTaskAfterSignIn = false;
    peers::LocalWorld world(options);
    EXPECT_TRUE(world.worldLog().empty());
    // Checked through the same requests as above, by a second fixture-less client.
    namespace http = boost::beast::http;
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), world.master().port()});
    http::request<http::empty_body> request(http::verb::get, "/daily_tasks?cookie=x", 11);
    request.set(http::field::host, "127.0.0.1");
    http::write(socket, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response);
    const peers::SampleAccount& a = world.account();
    const std::string tasks = peers::FakeMasterServer::decrypt(a.responseSecret, a.cookie, "km-0001", response.body());
    EXPECT_NE(tasks.find("s:24:\"finished_daily_quest_num\";i:0;"), std::string::npos) << tasks;
    EXPECT_EQ(tasks.find(kTaken), std::string::npos) << tasks;
}

// The store sells every hero the hero list shows (the shipped heroes), owned exactly where the
// player owns it; a purchase stays for the run, in the store and in the balance.
TEST_F(WorldState, TheStoreOffersEveryShippedHeroAndKeepsAPurchase)
{
    const char* source = std::getenv("LOBBY_TEST_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream file(std::string(source) + "/data/game_data/hero_related.xml");
    ASSERT_TRUE(file) << "no shipped heroes";
    std::stringstream xml;
    xml << file.rdbuf();
    const std::string data = xml.str();
    const std::string store = get("/store?account_id=42&kind=0&first=1&cookie=x");
    std::smatch codes;
    ASSERT_TRUE(std::regex_search(store, codes, std::regex("\"productCodes\";s:\\d+:\"([^\"]*)\"")));
    std::smatch owned;
    ASSERT_TRUE(std::regex_search(store, owned, std::regex("\"productAlreadyOwned\";s:\\d+:\"([^\"]*)\"")));
    const auto field = [](const std::string& list, std::size_t n) {
        std::stringstream in(list);
        std::string item;
        for (std::size_t i = 0; std::getline(in, item, '|'); ++i)
            if (i == n)
                return item;
        return std::string();
    };
    const auto position = [&](const std::string& code) {
        std::stringstream in(codes[1].str());
        std::string item;
        for (std::size_t i = 0; std::getline(in, item, '|'); ++i)
            if (item == code)
                return int(i);
        return -1;
    };
    int heroes = 0;
    const std::regex heroName("<hero [^>]*name=\"(Hero_[A-Za-z]+)\"");
    for (std::sregex_iterator it(data.begin(), data.end(), heroName), end; it != end; ++it, ++heroes)
    {
        const std::string hero = (*it)[1];
        const int at = position(hero + ".Hero");
        ASSERT_GE(at, 0) << hero << " is not in the store";
        EXPECT_EQ(field(owned[1].str(), std::size_t(at)), hero == "Hero_Ashwind" ? "1" : "0") << hero;
    }
    EXPECT_EQ(heroes, 6);

    // Grimtusk for 12 gold: owned from then on, the balance lower; a second purchase is refused.
    const int before = gold();
    const std::string bought = get("/purchase?account_id=42&cookie=x&product=102&count=1&kind=1");
    ASSERT_EQ(bought.find("errorCode\";i:1;"), std::string::npos) << bought;
    EXPECT_EQ(gold(), before - 12);
    const std::string later = get("/store?account_id=42&kind=0&first=1&cookie=x");
    ASSERT_TRUE(std::regex_search(later, owned, std::regex("\"productAlreadyOwned\";s:\\d+:\"([^\"]*)\"")));
    EXPECT_EQ(field(owned[1].str(), std::size_t(position("Hero_Grimtusk.Hero"))), "1");
    EXPECT_NE(get("/purchase?account_id=42&cookie=x&product=102&count=1&kind=1").find("errorCode\";i:1;"),
              std::string::npos);
    EXPECT_NE(get("/personal_info?cookie=x").find("\"mmpoints\";i:" + std::to_string(before - 12) + ";"),
              std::string::npos);
}

// Level rewards and membership gifts are taken once; the later answers say so.
TEST_F(WorldState, LevelRewardsAndGiftsAreTakenOnce)
{
    EXPECT_NE(get("/level_rewards?cookie=x").find("s:13:\"level_rewards\";a:1:"), std::string::npos);
    EXPECT_NE(get("/level_reward?level=7&reward=-1&cookie=x").find("\"success\";b:1;"), std::string::npos);
    EXPECT_NE(get("/level_rewards?cookie=x").find("s:13:\"level_rewards\";a:0:"), std::string::npos);
    EXPECT_NE(get("/level_reward?level=7&reward=-1&cookie=x").find("\"success\";b:0;"), std::string::npos);

    const std::string daily = "s:5:\"daily\";b:";
    const auto vipDaily = [&](const std::string& identifier) {
        const std::size_t vip = identifier.find("s:5:\"zuvip\";a:3:");
        return vip == std::string::npos ? std::string() : identifier.substr(identifier.find(daily, vip), daily.size() + 1);
    };
    EXPECT_EQ(vipDaily(get("/identifier?account_id=42&cookie=x")), daily + "1");
    EXPECT_NE(get("/privilege_gift?kind=zuvip&gift=daily&cookie=x").find("\"success\";b:1;"), std::string::npos);
    EXPECT_EQ(vipDaily(get("/identifier?account_id=42&cookie=x")), daily + "0");
    const std::string again = get("/privilege_gift?kind=zuvip&gift=daily&cookie=x");
    EXPECT_NE(again.find("\"success\";b:0;"), std::string::npos) << again;
    EXPECT_NE(again.find("\"error_code\";i:4;"), std::string::npos) << again;
    // The blue membership's gift is its own.
    EXPECT_NE(get("/privilege_gift?kind=zublue&gift=daily&cookie=x").find("\"success\";b:1;"), std::string::npos);
}

// The time-limited group is offered while its window is open: the card's times hold now.
TEST_F(WorldState, TheTimeLimitedGroupIsOfferedWithinItsWindow)
{
    const std::string tasks = get("/daily_tasks?cookie=x");
    std::smatch start, end;
    ASSERT_TRUE(std::regex_search(tasks, start, std::regex("\"start_time\";s:\\d+:\"(\\d+)\""))) << tasks;
    ASSERT_TRUE(std::regex_search(tasks, end, std::regex("\"end_time\";s:\\d+:\"(\\d+)\""))) << tasks;
    const long long now = static_cast<long long>(std::time(nullptr));
    EXPECT_LE(std::stoll(start[1]), now);
    EXPECT_GE(std::stoll(end[1]), now);
}

// The level reward's item is a card of the choice page: a hero of the store the player does not
// own. Taking it owns the hero; the gold stays where it was.
TEST_F(WorldState, TheLevelRewardOffersAStoreHeroThatTakingItOwns)
{
    std::smatch item;
    const std::string offered = get("/level_rewards?cookie=x");
    ASSERT_TRUE(std::regex_search(offered, item, std::regex("\"product_id\";i:(-?\\d+);"))) << offered;
    const std::string id = item[1];
    const auto entry = [&](const std::string& key) {
        std::smatch m;
        const std::string store = get("/store?account_id=42&kind=0&first=1&cookie=x");
        if (!std::regex_search(store, m, std::regex("\"" + key + "\";s:\\d+:\"([^\"]*)\"")))
            return std::vector<std::string>();
        std::vector<std::string> items;
        std::stringstream in(m[1].str());
        for (std::string one; std::getline(in, one, '|');)
            items.push_back(one);
        return items;
    };
    const std::vector<std::string> ids = entry("productIDs");
    const auto at = std::find(ids.begin(), ids.end(), id);
    ASSERT_NE(at, ids.end()) << "the reward " << id << " is not in the store";
    const std::size_t n = std::size_t(at - ids.begin());
    ASSERT_LT(n, entry("productCodes").size());
    EXPECT_NE(entry("productCodes")[n].find(".Hero"), std::string::npos) << entry("productCodes")[n];
    EXPECT_EQ(entry("productAlreadyOwned").at(n), "0");

    const int before = gold();
    EXPECT_NE(get("/level_reward?level=7&reward=" + id + "&cookie=x").find("\"success\";b:1;"), std::string::npos);
    EXPECT_EQ(entry("productAlreadyOwned").at(n), "1");
    EXPECT_EQ(gold(), before);
}

// The player starts at level 7, 340 into it by the lobby's level table (level L begins at
// 50 * (L - 1) * (L + 2) experience: 2700 for 7, 3500 for 8, 4400 for 9). Each match the world
// launched adds 50 (a win) once its statistics are asked, once however often: the statistics give
// the experience before it and the level after it, and the sign-in and the player data give the
// new experience, with the level and its bounds the table's, the level rising at 3500.
TEST_F(WorldState, EachMatchAddsExperienceAndTheLevelRisesByTheLobbysTable)
{
    const auto signIn = [&] {
        std::string body;
        EXPECT_TRUE(worldtest::httpGet(world_.master().port(), "/login/token?token=x", body));
        return body;
    };
    const std::string first = get("/show_stat_ex?nickname=LocalPlayer&cookie=x");
    EXPECT_EQ(answerField(first, "level"), 7);
    EXPECT_EQ(answerField(first, "level_exp"), 3040);
    EXPECT_EQ(answerField(first, "level_lower"), 2700);
    EXPECT_EQ(answerField(first, "level_upper"), 3499);
    EXPECT_EQ(answerField(signIn(), "level_exp"), 3040);

    int experience = 3040;
    for (int match = 1; match <= 10; ++match)
    {
        playAMatch();
        const std::string id = std::to_string(5000 + match);
        const std::string record = get("/match_stats?match_id=" + id + "&cookie=x");
        get("/match_stats?match_id=" + id + "&cookie=x");
        const int level = experience + 50 < 3500 ? 7 : 8;
        EXPECT_EQ(ownField(record, "perf_pre_match_exp"), experience) << "match " << match;
        EXPECT_EQ(ownField(record, "perf_total_exp"), 50) << "match " << match;
        EXPECT_EQ(ownField(record, "perf_old_level"), experience < 3500 ? 7 : 8) << "match " << match;
        EXPECT_EQ(ownField(record, "perf_new_level"), level) << "match " << match;
        EXPECT_EQ(ownField(record, "perf_new_level_upper"), level == 7 ? 3499 : 4399) << "match " << match;
        experience += 50;

        const std::string data = get("/show_stat_ex?nickname=LocalPlayer&cookie=x");
        EXPECT_EQ(answerField(data, "level_exp"), experience) << "match " << match;
        EXPECT_EQ(answerField(data, "level"), level) << "match " << match;
        const std::string login = signIn();
        EXPECT_EQ(answerField(login, "level_exp"), experience) << "match " << match;
        EXPECT_EQ(answerField(login, "level"), level) << "match " << match;
    }
    ASSERT_EQ(experience, 3540);
    const std::string data = get("/show_stat_ex?nickname=LocalPlayer&cookie=x");
    EXPECT_EQ(answerField(data, "level_lower"), 3500);
    EXPECT_EQ(answerField(data, "level_upper"), 4399);
    EXPECT_EQ(answerField(get("/personal_info?cookie=x"), "level"), 8);
    EXPECT_EQ(answerField(get("/show_stat?nickname=LocalPlayer&cookie=x"), "level"), 8);
    // An earlier match's statistics still give the player as he was then.
    EXPECT_EQ(ownField(get("/match_stats?match_id=5001&cookie=x"), "perf_pre_match_exp"), 3040);
    // The others keep theirs.
    EXPECT_EQ(answerField(get("/show_stat_ex?nickname=Wren&cookie=x"), "level"), 12);
}

// The gold the statistics of the match just played say the player earned (bonuses included) is
// his from then on, once however often the statistics are asked: the store and the personal
// information show the new balance.
TEST_F(WorldState, TheGoldTheMatchEarnedIsAddedToTheBalanceOnce)
{
    playAMatch();
    const int before = gold();
    const std::string record = get("/match_stats?match_id=4242&cookie=x");
    const std::size_t own = record.find("s:8:\"nickname\";s:11:\"LocalPlayer\";");
    ASSERT_NE(own, std::string::npos) << record;
    std::smatch m;
    const std::string rest = record.substr(own);
    ASSERT_TRUE(std::regex_search(rest, m, std::regex("\"perf_total_gc\";s:\\d+:\"(\\d+)\""))) << record;
    const int earned = std::stoi(m[1]);
    ASSERT_GT(earned, 0);
    EXPECT_EQ(gold(), before + earned);
    EXPECT_NE(get("/personal_info?cookie=x").find("\"mmpoints\";i:" + std::to_string(before + earned) + ";"),
              std::string::npos);
    get("/match_stats?match_id=4242&cookie=x");
    EXPECT_EQ(gold(), before + earned);
}

// A shipped data file of the lobby, whole.
std::string shippedData(const std::string& name)
{
    const char* source = std::getenv("LOBBY_TEST_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/data/game_data/" + name);
    std::stringstream xml;
    xml << file.rdbuf();
    return xml.str();
}

// The held count of each artifact the personal information lists, by item id.
std::map<int, int> heldArtifacts(const std::string& personalInfo)
{
    std::map<int, int> held;
    const std::size_t at = personalInfo.find("s:8:\"Artifact\"");
    if (at == std::string::npos)
        return held;
    const std::string list = personalInfo.substr(at, personalInfo.find("}}", at) - at);
    const std::regex entry("\"item_type_id\";i:(\\d+);s:8:\"quantity\";i:(\\d+);");
    for (std::sregex_iterator it(list.begin(), list.end(), entry), end; it != end; ++it)
        held[std::stoi((*it)[1])] += std::stoi((*it)[2]);
    return held;
}

// Every privilege's free heroes are heroes the lobby ships, so each privilege page shows a card
// for each (a list the server leaves empty reads as one unknown hero), the net-bar page those of
// the grade the sign-in names; the artifacts the player
// holds are shipped ones, and the artifact the match drops is his from then on, once.
TEST_F(WorldState, FreeHeroesAndHeldArtifactsAreShippedAndTheMatchsDropIsKept)
{
    const std::string heroes = shippedData("hero_related.xml");
    const std::string artifacts = shippedData("artifact.xml");
    ASSERT_FALSE(heroes.empty());
    ASSERT_FALSE(artifacts.empty());
    const std::string info = get("/personal_info?cookie=x");
    for (const char* list : {"free", "dmvip_free", "dmblue_free", "netcafe_gold_free", "netcafe_silver_free",
                             "netcafe_bronze_free"})
    {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(info, m, std::regex(std::string("\"") + list + "\";s:\\d+:\"([^\"]*)\"")))
            << list << " is not answered: " << info;
        std::stringstream keys(m[1].str());
        std::string key;
        int count = 0;
        while (std::getline(keys, key, ','))
        {
            ++count;
            EXPECT_NE(heroes.find("name=\"" + key + "\""), std::string::npos) << list << " names " << key;
        }
        EXPECT_GT(count, 0) << list;
    }
    // The net cafe's grade the privileges go by is the one the sign-in names.
    std::smatch grade, privilege;
    const std::string login = world_.account().loginAnswer(world_.chat().port());
    ASSERT_TRUE(std::regex_search(login, grade, std::regex("\"netcafe_level\";i:(\\d+);"))) << login;
    const std::string identifier = get("/identifier?account_id=42&cookie=x");
    ASSERT_TRUE(std::regex_search(identifier, privilege, std::regex("\"netcafe\";a:1:\\{s:5:\"LEVEL\";i:(\\d+);")))
        << identifier;
    EXPECT_EQ(privilege[1].str(), grade[1].str());

    const std::map<int, int> before = heldArtifacts(info);
    ASSERT_FALSE(before.empty()) << info;
    for (const auto& held : before)
    {
        EXPECT_NE(artifacts.find("<Artifact id=\"" + std::to_string(held.first) + "\""), std::string::npos)
            << "artifact " << held.first << " is not shipped";
        EXPECT_GT(held.second, 0);
    }

    playAMatch();
    const std::string record = get("/match_stats?match_id=4242&cookie=x");
    std::smatch drop;
    ASSERT_TRUE(std::regex_search(record, drop,
                                  std::regex("\"droped_artifact\";a:2:\\{s:11:\"artifact_id\";i:(\\d+);s:8:\"quantity\";i:(\\d+);")))
        << record;
    const int dropped = std::stoi(drop[1]);
    const int quantity = std::stoi(drop[2]);
    ASSERT_GT(quantity, 0);
    std::map<int, int> after = before;
    after[dropped] += quantity;
    EXPECT_EQ(heldArtifacts(get("/personal_info?cookie=x")), after);
    get("/match_stats?match_id=4242&cookie=x");
    EXPECT_EQ(heldArtifacts(get("/personal_info?cookie=x")), after) << "the drop is kept once";
}

// Whether the store page lists the product of that id as owned.
bool ownedInStore(const std::string& store, const std::string& id)
{
    std::smatch ids, owned;
    if (!std::regex_search(store, ids, std::regex("\"productIDs\";s:\\d+:\"([^\"]*)\"")) ||
        !std::regex_search(store, owned, std::regex("\"productAlreadyOwned\";s:\\d+:\"([^\"]*)\"")))
        return false;
    std::stringstream idList(ids[1].str()), ownedList(owned[1].str());
    std::string each, flag;
    while (std::getline(idList, each, '|') && std::getline(ownedList, flag, '|'))
        if (each == id)
            return flag == "1";
    return false;
}

// The artifacts the shipped hero data says that hero's exchange asks for ("2|201,1|202,1").
std::map<int, int> exchangeAsks(const std::string& heroes, const std::string& heroId)
{
    std::map<int, int> asked;
    std::smatch m;
    if (!std::regex_search(heroes, m, std::regex("<hero id=\"" + heroId + "\"[^>]*artifact=\"([^\"]*)\"")))
        return asked;
    const std::string field = m[1].str();
    const std::regex pair("\\|(\\d+),(\\d+)");
    for (std::sregex_iterator it(field.begin(), field.end(), pair), end; it != end; ++it)
        asked[std::stoi((*it)[1])] += std::stoi((*it)[2]);
    return asked;
}

// The product ids the personal information's inventory lists under that category.
std::set<int> inventoryIds(const std::string& personalInfo, const std::string& category)
{
    std::set<int> ids;
    const std::string key = "s:" + std::to_string(category.size()) + ":\"" + category + "\";";
    const std::size_t at = personalInfo.find(key);
    if (at == std::string::npos || personalInfo.compare(at + key.size(), 6, "a:0:{}") == 0)
        return ids;
    const std::string list = personalInfo.substr(at, personalInfo.find("}}", at) - at);
    const std::regex entry("\"item_type_id\";i:(\\d+);");
    for (std::sregex_iterator it(list.begin(), list.end(), entry), end; it != end; ++it)
        ids.insert(std::stoi((*it)[1]));
    return ids;
}

// The ids of the products the store page lists as owned whose code starts or ends so.
std::set<int> ownedOfKind(const std::string& store, const std::function<bool(const std::string&)>& ofKind)
{
    std::set<int> owned;
    std::smatch ids, codes, flags;
    if (!std::regex_search(store, ids, std::regex("\"productIDs\";s:\\d+:\"([^\"]*)\"")) ||
        !std::regex_search(store, codes, std::regex("\"productCodes\";s:\\d+:\"([^\"]*)\"")) ||
        !std::regex_search(store, flags, std::regex("\"productAlreadyOwned\";s:\\d+:\"([^\"]*)\"")))
        return owned;
    std::stringstream idList(ids[1].str()), codeList(codes[1].str()), flagList(flags[1].str());
    std::string id, code, flag;
    while (std::getline(idList, id, '|') && std::getline(codeList, code, '|') && std::getline(flagList, flag, '|'))
        if (flag == "1" && ofKind(code))
            owned.insert(std::stoi(id));
    return owned;
}

// The personal information lists the heroes, skins and icons the player owns by their product ids,
// as the lobby marks what he owns from it before any store page is asked: the player data's counts
// gave no hero at all, the inventory naming an id no product has.
TEST_F(WorldState, ThePersonalInformationListsWhatThePlayerOwns)
{
    const auto hero = [](const std::string& code) { return code.size() > 5 && code.compare(code.size() - 5, 5, ".Hero") == 0; };
    const auto skin = [](const std::string& code) { return code.compare(0, 3, "aa.") == 0; };
    const auto icon = [](const std::string& code) { return code.compare(0, 3, "ai.") == 0; };
    const std::string store = get("/store?cookie=x");
    const std::string info = get("/personal_info?cookie=x");
    EXPECT_EQ(inventoryIds(info, "Hero"), std::set<int>({101})) << info;
    EXPECT_EQ(inventoryIds(info, "Hero"), ownedOfKind(store, hero));
    EXPECT_EQ(inventoryIds(info, "Avatar"), ownedOfKind(store, skin));
    EXPECT_EQ(inventoryIds(info, "Account Icon"), std::set<int>({2})) << info;
    EXPECT_EQ(inventoryIds(info, "Account Icon"), ownedOfKind(store, icon));

    // A hero bought joins them.
    ASSERT_EQ(get("/purchase?account_id=42&cookie=x&product=102&count=1&kind=1").find("errorCode\";i:1;"), std::string::npos);
    EXPECT_EQ(inventoryIds(get("/personal_info?cookie=x"), "Hero"), std::set<int>({101, 102}));
}

// A hero exchanged for artifacts is the player's from then on and the artifacts its shipped data
// asks for leave his inventory; an artifact sent to a friend leaves it too. What the player owns
// already, or lacks the artifacts for, is refused and changes nothing. The store and the personal
// information the lobby asks again gave the hero unowned and the artifacts held.
TEST_F(WorldState, AnExchangeOrADonationTakesTheArtifactsItSpends)
{
    const std::string heroes = shippedData("hero_related.xml");
    const std::string morrow = "104";
    const std::map<int, int> asked = exchangeAsks(heroes, morrow);
    ASSERT_FALSE(asked.empty()) << "Morrow's exchange asks for no artifacts";
    const std::map<int, int> before = heldArtifacts(get("/personal_info?cookie=x"));
    ASSERT_FALSE(ownedInStore(get("/store?cookie=x"), morrow));
    const std::string refused = "s:7:\"success\";b:0;";
    const std::string accepted = "s:7:\"success\";b:1;";

    // Owned already (Ashwind), or artifacts the player lacks (Brakka's): refused.
    EXPECT_NE(get("/exchange?product=101&cookie=x").find(refused), std::string::npos);
    EXPECT_NE(get("/exchange?product=106&cookie=x").find(refused), std::string::npos);
    EXPECT_EQ(heldArtifacts(get("/personal_info?cookie=x")), before);

    EXPECT_NE(get("/exchange?product=" + morrow + "&cookie=x").find(accepted), std::string::npos);
    std::map<int, int> after = before;
    for (const auto& need : asked)
        if ((after[need.first] -= need.second) <= 0)
            after.erase(need.first);
    EXPECT_EQ(heldArtifacts(get("/personal_info?cookie=x")), after);
    EXPECT_TRUE(ownedInStore(get("/store?cookie=x"), morrow));
    EXPECT_NE(get("/exchange?product=" + morrow + "&cookie=x").find(refused), std::string::npos) << "owned now";
    EXPECT_EQ(heldArtifacts(get("/personal_info?cookie=x")), after);

    // The match's drop is sent to the friend: gone from the inventory; a second send of what is no
    // longer held is refused.
    playAMatch();
    const std::string record = get("/match_stats?match_id=4242&cookie=x");
    const std::map<int, int> dropped = heldArtifacts(get("/personal_info?cookie=x"));
    ASSERT_EQ(dropped.size(), 1u) << record;
    const std::string sent = std::to_string(dropped.begin()->first);
    const std::string friendId = world_.account().buddies.front().accountId;
    for (int i = 0; i < dropped.begin()->second; ++i)
        EXPECT_NE(get("/send_artifact?buddy=" + sent + "&artifact=1&message=" + friendId + "&cookie=x").find(accepted),
                  std::string::npos);
    EXPECT_TRUE(heldArtifacts(get("/personal_info?cookie=x")).empty());
    EXPECT_NE(get("/send_artifact?buddy=" + sent + "&artifact=1&message=" + friendId + "&cookie=x").find(refused),
              std::string::npos);
}

// The price answer has an entry for each product the lobby names that the store sells, and no other:
// the hero's and his skins' prices on the hero page come from it.
TEST_F(WorldState, ThePriceAnswerNamesTheProductsAskedFor)
{
    const auto ids = [](const std::string& answer) {
        std::set<std::string> out;
        const std::regex entry("\"product_id\";s:\\d+:\"(\\d+)\"");
        for (auto it = std::sregex_iterator(answer.begin(), answer.end(), entry); it != std::sregex_iterator(); ++it)
            out.insert((*it)[1]);
        return out;
    };
    const std::string answer = get("/price?kind=11&product=42&cookie=x&currency=102%2C104,999,102");
    EXPECT_NE(answer.find("s:9:\"errorCode\";i:0;"), std::string::npos) << answer;
    EXPECT_EQ(ids(answer), std::set<std::string>({"102", "104"})) << answer;
    EXPECT_EQ(answer.find("\"productInfo\";a:2:{"), answer.find("\"productInfo\"")) << "one entry per product";
    EXPECT_TRUE(ids(get("/price?kind=11&product=42&cookie=x&currency=999")).empty());
}

// The block list takes the player asked for, by name or by account id, when he is one of the world
// (a friend, a net cafe's player, a room's); anyone else is not found and nothing is blocked.
TEST_F(WorldState, TheBlockListTakesThePlayerAskedFor)
{
    const auto blocked = [](const std::string& answer, const std::string& id, const std::string& name) {
        return answer.find("\"new_banned\";s:2:\"OK\";") != std::string::npos &&
               answer.find("\"banned_name\";s:" + std::to_string(name.size()) + ":\"" + name + "\";") != std::string::npos &&
               answer.find("\"banned_id\";s:" + std::to_string(id.size()) + ":\"" + id + "\";") != std::string::npos;
    };
    EXPECT_TRUE(blocked(get("/banned/add_by_name?nickname=Reed&cookie=x"), "9102", "Reed"));
    EXPECT_TRUE(blocked(get("/banned/add_by_name?nickname=Tarn&cookie=x"), "9401", "Tarn"));
    EXPECT_TRUE(blocked(get("/banned/add?account_id=9001&cookie=x"), "9001", "Wren"));
    for (const std::string target : {"/banned/add_by_name?nickname=Nobody&cookie=x", "/banned/add?account_id=5&cookie=x"})
    {
        const std::string answer = get(target);
        EXPECT_EQ(answer.find("\"new_banned\";s:2:\"OK\";"), std::string::npos) << target << ": " << answer;
        EXPECT_NE(answer.find("Account not found."), std::string::npos) << target << ": " << answer;
    }
}

// The records carry what the lobby reads: the login's level experience, each world match's levels.
TEST_F(WorldState, RecordsCarryTheFieldsTheLobbyReads)
{
    const std::string login = world_.account().loginAnswer(world_.chat().port());
    EXPECT_NE(login.find("s:9:\"level_exp\";s:4:\"3040\";"), std::string::npos);
    for (const char* id : {"9101", "9111"})
    {
        const std::string record = get(std::string("/match_stats?match_id=") + id + "&cookie=x");
        // Ten players, each with the account level after the match; the player's is 7.
        std::size_t count = 0;
        for (std::size_t at = record.find("perf_new_level\";"); at != std::string::npos;
             at = record.find("perf_new_level\";", at + 1))
            ++count;
        EXPECT_EQ(count, 10u) << id;
        const std::size_t own = record.find("s:8:\"nickname\";s:11:\"LocalPlayer\";");
        ASSERT_NE(own, std::string::npos);
        const std::string level = "perf_new_level\";s:1:\"7\";";
        EXPECT_EQ(record.compare(record.find("perf_new_level\";", own), level.size(), level), 0) << id;
    }
    EXPECT_TRUE(world_.worldLog().empty());
    // A request the world has no answer for is logged.
    get("/no_such_request?cookie=x");
    ASSERT_EQ(world_.worldLog().size(), 1u);
    EXPECT_NE(world_.worldLog()[0].find("/no_such_request"), std::string::npos);
}

} // namespace
