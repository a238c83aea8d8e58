// Personal information, a player's data page, the plain user data, proficiencies and membership.
#include "MasterTestSupport.h"

#include "../ProcessorLogCapture.h"
#include "Data/NewUserDataStructure.h"
#include "Data/PersonalInfoStructure.h"
#include "Data/UserDataStructure.h"
#include "Data/UserHeroProficiency.h"
#include "Data/ZuIdentifier.h"
#include "DataPool/LogicState.h"
#include "Msg/Auth.h"
#include "Msg/Error.h"
#include "Msg/Lobby.h"

using namespace mastertest;

namespace {

// Feeds hand-built answer bodies to player-related processors by name and checks the signals,
// payloads and log records that come out. SetUp hooks handlers into rec; they add a text line to
// rec.journal, keep the payload in payloads, or do both, while log collects what the processors
// wrote. A test calls feed, makes sure that a signal arrived and then reads the payload, since
// indexing an empty vector is undefined. Derived fixtures call the base SetUp before adding their
// own handler. UserDataProcessor also writes a shared match history, which its fixture creates and
// drops around a test.
class PlayerAnswers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Hooked for the whole fixture, so an unexpected fatal error shows up as an extra line
        // wherever a test compares the complete journal. The source line argument stays unnamed
        // and out of the text; otherwise the expected strings would change with every edit of a
        // processor.
        rec.on(Msg::Error::Fatal_Error_Notify, [this](int code, const std::string& file, int, const std::string& fn) {
            rec.journal.push_back("fatal " + std::to_string(code) + " " + file + " " + fn);
        });
    }
    Recorder rec;
    std::vector<boost::shared_ptr<void>> payloads;
    ProcessorLogCapture log;
};

// ---- personal information

class PersonalInfo : public PlayerAnswers
{
protected:
    void SetUp() override
    {
        PlayerAnswers::SetUp();
        // The pointer is stored even when it is null, because the failure test has to see that a
        // signal came without a record.
        rec.on(Msg::Lobby::UIPersonalInfo_Return_Notify, [this](bool ok, boost::shared_ptr<void> p, int code) {
            rec.journal.push_back(std::string(ok ? "ok " : "failed ") + std::to_string(code));
            payloads.push_back(p);
        });
    }
    // Refers into the newest payload, so it needs a non-null payload to have arrived and stays
    // valid only while payloads holds it. Tests assert the "ok 0" line before calling it.
    const Data::PersonalInfoStructure& record() { return as<Data::PersonalInfoStructure>(payloads.back()); }
};

TEST_F(PersonalInfo, FullAnswerFillsEveryField)
{
    // Numbers arrive both as integers and as text here, and all_heroes as the word "TRUE"; the
    // record must come out typed either way. In disabled_types the integer 3, the text "12" and
    // the boolean true become 3, 12 and 1.
    feed("GetPersonalInfoProcessor",
         A({{"account_rank", I(3)}, {"level", I(30)}, {"liked_num", S("8")}, {"points", I(1200)}, {"mmpoints", I(45)},
            {"all_heroes", S("TRUE")}, {"free_heroes", A({{"free", S("a,b")}})},
            {"disabled_types", L({I(3), S("12"), B(true)})},
            {"player_inventory",
             A({{"Artifact", L({A({{"item_type_id", I(900)}, {"quantity", I(2)}}), A({{"item_type_id", S("901")}}), I(5)})},
                {"Couriers", L({A({{"item_type_id", I(7)}, {"quantity", I(1)}})})},
                {"Weapons", L({A({{"item_type_id", I(1)}, {"quantity", I(1)}})})}})}}));
    ASSERT_EQ(rec.journal, std::vector<std::string>{"ok 0"});
    const auto& r = record();
    EXPECT_EQ(r.accountRank, 3);
    EXPECT_EQ(r.level, 30);
    EXPECT_EQ(r.likedNum, 8);
    EXPECT_EQ(r.points, 1200);
    EXPECT_EQ(r.mmpoints, 45);
    EXPECT_TRUE(r.allHeroes);
    EXPECT_EQ(r.freeHeroes.free, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r.disabledTypes, (std::vector<int32_t>{3, 12, 1}));
    using Items = std::vector<std::pair<int32_t, int32_t>>;
    // The inventory is indexed by slot: Artifact lands in slot 3 and Couriers in slot 4. The
    // second artifact has no quantity and so reads 0.
    EXPECT_EQ(r.inventory[3].items, (Items{{900, 2}, {901, 0}, {0, 0}})) << "a scalar item reads (0, 0)";
    EXPECT_EQ(r.inventory[4].items, (Items{{7, 1}}));
    // The answer also carries a Weapons list, but nothing of it may show up in the first three
    // slots.
    for (int slot : {0, 1, 2})
        EXPECT_TRUE(r.inventory[slot].items.empty()) << slot;
}

TEST_F(PersonalInfo, MissingKeysReadAsZeroAndScalarListsAsNothing)
{
    // disabled_types is the plain number 4 instead of a list. It must give an empty list, not a
    // list holding 4, and must not spoil the level read beside it.
    feed("GetPersonalInfoProcessor", A({{"level", I(30)}, {"disabled_types", I(4)}, {"pelago_auth", S("")}}));
    ASSERT_EQ(rec.journal, std::vector<std::string>{"ok 0"});
    const auto& r = record();
    EXPECT_EQ(r.level, 30);
    EXPECT_EQ(r.points + r.mmpoints + r.accountRank + r.likedNum, 0);
    EXPECT_FALSE(r.allHeroes);
    EXPECT_TRUE(r.disabledTypes.empty());
    EXPECT_TRUE(r.limitedInventory.empty());
    EXPECT_TRUE(r.freeHeroes.free.empty());
}

TEST_F(PersonalInfo, RefusalRaisesTheReceiveErrorAndNoAnswer)
{
    // The reason in pelago_auth outweighs the usable level next to it: the "ok" or "failed" line
    // of the answer handler is missing from the journal, and just the fatal line remains.
    feed("GetPersonalInfoProcessor", A({{"pelago_auth", S("expired")}, {"level", I(30)}}));
    EXPECT_EQ(rec.journal, std::vector<std::string>{"fatal 9 logic\\TzMasterConn\\GetPersonalInfoProcessor "
                                                    "protocol::TzHttp::processors::GetPersonalInfoProcessor::processData"});
    // The reason text travels through the log, not through the signal. The emptiness check has to
    // be an ASSERT, because back() on an empty list is undefined.
    const auto info = log.of("GetPersonalInfoProcessor");
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info.back().message, "expired");
}

TEST_F(PersonalInfo, AnEmptyOrUnreadableBodyIsAFailureNotAZeroedPlayer)
{
    // Both bodies came with a request that did not itself fail, so the signal carries code 200
    // with ok false, whereas a good answer carries code 0. A request that fails outright passes
    // its own code on instead.
    for (const std::string& body : {std::string(), std::string("<html>busy</html>")})
    {
        rec.journal.clear();
        payloads.clear();
        feed("GetPersonalInfoProcessor", body);
        EXPECT_EQ(rec.journal, std::vector<std::string>{"failed 200"}) << body;
        // Exactly one signal with a null pointer: the receiver can tell "no data" from a player
        // whose values are all zero.
        ASSERT_EQ(payloads.size(), 1u);
        EXPECT_FALSE(payloads[0]);
    }
}

// ---- a player's data page

class UserDataPage : public PlayerAnswers
{
protected:
    void SetUp() override
    {
        PlayerAnswers::SetUp();
        // This signal has no success flag, so its arrival is the success. NewUserDataProcessor and
        // UserDataProcessor both raise it, and the file name in the journal line tells which one
        // did.
        rec.on(Msg::Lobby::UIUserData_Return_Notyfify,
               [this](boost::shared_ptr<void> p, const std::string& file, int, const std::string& fn) {
                   rec.journal.push_back("data " + file + " " + fn);
                   payloads.push_back(p);
               });
    }
};

TEST_F(UserDataPage, BothModesTheirMatchesTheIconAndFavouriteHeroes)
{
    // match_info goes by position: the first element is read with the duskhollow_ keys and the
    // second with the cs_ keys. matchIds and matchDates are columns of ten characters without
    // separators, so "  12345678        77" is cut into "  12345678" and "        77".
    feed("NewUserDataProcessor",
         A({{"account_id", S("42")}, {"nickname", S("Ann")}, {"level", I(12)}, {"level_exp", S("340")},
            {"level_lower", S("300")}, {"level_upper", S("400")}, {"accountrank", I(5)}, {"liked_num", I(9)},
            {"selected_upgrades", L({S("ai.Star"), S("ai.Moon")})},
            {"match_info",
             L({A({{"duskhollow_games_played", I(10)}, {"duskhollow_wins", I(6)}, {"duskhollow_losses", I(4)},
                   {"matchIds", S("  12345678        77")}, {"matchDates", S("2026-12-01 26-12-02 ")}}),
                A({{"cs_games_played", I(3)}, {"cs_wins", I(1)}, {"cs_losses", I(2)}, {"matchIds", S("0000000001")},
                   {"matchDates", S("2026-11-30")}}),
                A({{"cs_games_played", I(99)}})})},
            {"fav_heroes", L({A({{"hero_name", S("Ember")}, {"hero_id", S("3")},
                                 {"proficiency", A({{"proficiency", S("4")}, {"upper_bounds", S("200")}})}}),
                              A({{"hero_name", S("Frost")}, {"hero_id", S("4")}})})}}));
    ASSERT_EQ(rec.journal, std::vector<std::string>{"data logic\\TzMasterConn\\NewUserDataProcessor "
                                                    "protocol::TzHttp::processors::NewUserDataProcessor::processData"});
    const auto& r = as<Data::NewUserDataStructure>(payloads[0]);
    EXPECT_EQ(r.accountId, "42");
    EXPECT_EQ(r.nickname, "Ann");
    EXPECT_EQ(r.level, "12");
    EXPECT_EQ(r.levelExp, "340");
    EXPECT_EQ(r.levelLower, "300");
    EXPECT_EQ(r.levelUpper, "400");
    EXPECT_EQ(r.accountRank, 5);
    EXPECT_EQ(r.likedNum, 9);
    EXPECT_EQ(r.selectedIcon, "Star") << "the first element, without its prefix";
    ASSERT_EQ(r.gameModes.size(), 2u) << "a third mode element is ignored";
    // The modes are looked up by key, not by position: the first element is stored under 5 and the
    // second under 2.
    const auto& dusk = r.gameModes.at(5);
    EXPECT_EQ(dusk.gamesPlayed, 10);
    EXPECT_EQ(dusk.wins, 6);
    EXPECT_EQ(dusk.losses, 4);
    // Identifiers lose the spaces that pad them to ten characters.
    EXPECT_EQ(dusk.matchIds, (std::vector<std::string>{"12345678", "77"}));
    // Dates are cut at the same width but keep their spaces, so the second one still has a blank
    // at both ends.
    EXPECT_EQ(dusk.matchDates, (std::vector<std::string>{"2026-12-01", " 26-12-02 "}));
    const auto& cs = r.gameModes.at(2);
    EXPECT_EQ(cs.gamesPlayed, 3);
    EXPECT_EQ(cs.matchIds, std::vector<std::string>{"0000000001"});
    ASSERT_EQ(r.favouriteHeroes.size(), 2u);
    EXPECT_EQ(r.favouriteHeroes[0].heroName, "Ember");
    EXPECT_EQ(r.favouriteHeroes[0].heroId, "3");
    // The hero name is copied into the nested proficiency, which does not carry one in the answer.
    EXPECT_EQ(r.favouriteHeroes[0].proficiency.hero, "Ember");
    // A missing level is derived from the proficiency: a value above zero, here 4, gives "1".
    EXPECT_EQ(r.favouriteHeroes[0].proficiency.level, "1") << "no level, proficiency 4";
    EXPECT_EQ(r.favouriteHeroes[0].proficiency.upperBound, "200");
    const auto& plain = r.favouriteHeroes[1].proficiency;
    // Four defaults in one comparison: level "0", upper bound "150", lower bound "0" and
    // proficiency "0" join to "015000". Frost has no proficiency block at all, so this is what a
    // hero without data shows.
    EXPECT_EQ(plain.level + plain.upperBound + plain.lowerBound + plain.proficiency, "01500" "0");
}

TEST_F(UserDataPage, MatchFieldCountsMustAgree)
{
    // Only whole ten-character fields count. 20 and 25 characters both give two fields and match;
    // 20 and 30 give two against three, which raises the error and leaves both lists empty. The
    // lone element has no game counters, yet its first position still makes it mode 5.
    const struct
    {
        std::string ids;
        std::string dates;
        size_t matches;
        bool fatal;
    } cases[] = {
        {std::string(20, '1'), std::string(25, 'd'), 2, false}, // trailing partial field ignored
        {std::string(20, '1'), std::string(30, 'd'), 0, true},
        {"", "", 0, false},
    };
    for (const auto& c : cases)
    {
        rec.journal.clear();
        payloads.clear();
        feed("NewUserDataProcessor",
             A({{"account_id", S("42")}, {"match_info", L({A({{"matchIds", S(c.ids)}, {"matchDates", S(c.dates)}})})}}));
        ASSERT_EQ(payloads.size(), 1u) << "the page is sent either way";
        const auto& dusk = as<Data::NewUserDataStructure>(payloads[0]).gameModes.at(5);
        EXPECT_EQ(dusk.matchIds.size(), c.matches);
        EXPECT_EQ(dusk.matchDates.size(), c.matches);
        // The page itself adds one line. With unequal counts the fatal line comes before it, so
        // the journal then holds two.
        EXPECT_EQ(rec.journal.size(), c.fatal ? 2u : 1u);
        if (c.fatal) {
            EXPECT_EQ(rec.journal[0], "fatal 9 logic\\TzMasterConn\\NewUserDataProcessor "
                                      "protocol::TzHttp::processors::serializeMatchDatesIds");
        }
    }
}

TEST_F(UserDataPage, RefusalOrNoAccountSendsNothing)
{
    // A refusal, an answer without an account, an empty body and an unreadable one. The fatal
    // handler is hooked too, so the empty journal shows that a refusal is silent here, unlike the
    // one for personal information.
    for (const std::string& body : {A({{"pelago_auth", S("x")}, {"account_id", S("42")}}),
                                   A({{"account_id", S("")}, {"nickname", S("Ann")}}), std::string(), std::string("x")})
        feed("NewUserDataProcessor", body);
    EXPECT_TRUE(rec.journal.empty());
}

TEST_F(UserDataPage, ScalarFavouritesAndShortIconsAreHandled)
{
    // A single text instead of a hero list costs the heroes and leaves a log record, but the page
    // is still sent. An icon of just "ai" has nothing after the prefix and is kept as it is.
    feed("NewUserDataProcessor", A({{"account_id", S("1")}, {"fav_heroes", S("Ember")}, {"selected_upgrades", L({S("ai")})}}));
    const auto& r = as<Data::NewUserDataStructure>(payloads.at(0));
    EXPECT_TRUE(r.favouriteHeroes.empty());
    EXPECT_EQ(r.selectedIcon, "ai");
    EXPECT_EQ(log.of("NewUserDataProcessor").back().message, "CANT GET hero field");
}

// ---- plain user data and the shared match history

class PlainUserData : public UserDataPage
{
protected:
    void SetUp() override
    {
        UserDataPage::SetUp();
        // The history lives in shared state that outlasts a test, so every test starts with a
        // fresh object and TearDown drops it again. Without that, the checks for an empty map
        // would depend on the test order.
        DataPool::LogicState::playMatchRecordStructure_.reset(new Data::PlayMatchRecordStructure());
    }
    void TearDown() override { DataPool::LogicState::playMatchRecordStructure_.reset(); }

    // Returns a copy, so a later answer does not change an entry already fetched. An unknown
    // nickname fails the test but still returns a default entry; ASSERT cannot be used in a
    // function that returns a value.
    Data::PlayMatchRecordEntry entry(const std::string& nickname)
    {
        Data::PlayMatchRecordEntry e;
        EXPECT_TRUE(DataPool::LogicState::playMatchRecordStructure_->entryOf(nickname, e)) << nickname;
        return e;
    }
};

TEST_F(PlainUserData, FillsTheRecordAndReplacesTheNicknamesHistory)
{
    std::string ids, dates;
    // Twelve matches, two above the limit. Two blanks plus eight digits, and "d" plus nine digits,
    // both fill the ten-character column exactly.
    for (int i = 0; i < 12; ++i)
    {
        ids += "  " + std::to_string(10000000 + i);
        dates += "d" + std::to_string(100000000 + i);
    }
    // text1 is set before the feed to show that an answer replaces the history inside an existing
    // entry and not the entry as a whole.
    DataPool::LogicState::playMatchRecordStructure_->records["Ann"].text1 = "kept";
    feed("UserDataProcessor",
         A({{"account_id", S("42")}, {"nickname", S("Ann")}, {"level", I(7)}, {"games_played", S("20")},
            {"cs_games_played", I(4)}, {"cs_wins", I(3)}, {"cs_losses", I(1)}, {"cs_gold", S("77")},
            {"accountrank", I(2)}, {"liked_num", I(6)}, {"selected_upgrades", L({S("Moon"), S("ai.Star")})},
            {"matchIds", S(ids)}, {"matchDates", S(dates)}}));
    ASSERT_EQ(rec.journal, std::vector<std::string>{"data logic\\TzMasterConn\\UserDataProcessor "
                                                    "protocol::TzHttp::processors::UserDataProcessor::processData"});
    const auto& r = as<Data::UserDataStructure>(payloads[0]);
    EXPECT_EQ(r.level, "7");
    EXPECT_EQ(r.gamesPlayed, "20");
    // The four cs values 4, 3, 1 and "77" are joined as text, not added.
    EXPECT_EQ(r.csGamesPlayed + r.csWins + r.csLosses + r.csGold, "43177");
    EXPECT_EQ(r.accountRank, 2);
    EXPECT_EQ(r.likedNum, 6);
    // The complete list is joined with a comma and "ai." stays, whereas NewUserDataProcessor takes
    // the first icon alone and strips the prefix.
    EXPECT_EQ(r.selectedUpgrades, "Moon,ai.Star");
    const Data::PlayMatchRecordEntry e = entry("Ann");
    EXPECT_EQ(e.text1, "kept");
    ASSERT_EQ(e.history.size(), 10u) << "at most ten matches";
    // The first ten in answer order are kept, so 10000010 and 10000011 are the ones that fall
    // away.
    EXPECT_EQ(e.history[0], std::make_pair(std::string("10000000"), std::string("d100000000")));
    EXPECT_EQ(e.history[9].first, "10000009");

    feed("UserDataProcessor", A({{"account_id", S("42")}, {"nickname", S("Ann")}}));
    EXPECT_TRUE(entry("Ann").history.empty()) << "a later answer replaces the history";
    EXPECT_EQ(entry("Ann").text1, "kept");
}

TEST_F(PlainUserData, UnequalSlotsRaiseTheErrorAndLeaveTheMapAlone)
{
    // 21 characters give two identifiers and 10 give one date. Unlike NewUserDataProcessor, this
    // one then sends no page: the fatal line stands alone, and Bob gets no entry.
    feed("UserDataProcessor", A({{"account_id", S("42")}, {"nickname", S("Bob")}, {"matchIds", S(std::string(21, '1'))},
                                 {"matchDates", S(std::string(10, 'd'))}}));
    EXPECT_EQ(rec.journal, std::vector<std::string>{"fatal 9 logic\\TzMasterConn\\UserDataProcessor "
                                                    "protocol::TzHttp::processors::UserDataProcessor::processData"});
    EXPECT_TRUE(DataPool::LogicState::playMatchRecordStructure_->records.empty());
    // Neither a refusal nor an empty body may add a journal line or a history entry, so the counts
    // stay as the mismatch left them.
    for (const std::string& body : {A({{"pelago_auth", S("no")}, {"account_id", S("42")}}), std::string()})
        feed("UserDataProcessor", body);
    EXPECT_EQ(rec.journal.size(), 1u);
    EXPECT_TRUE(DataPool::LogicState::playMatchRecordStructure_->records.empty());
}

// ---- proficiencies and membership

TEST_F(PlayerAnswers, OwnProficiencyListsEveryHeroByItsKey)
{
    rec.on(Msg::Auth::HeroProficiency_Return_Notyfify, [this](boost::shared_ptr<void> p) { payloads.push_back(p); });
    // The outer key is the account number and the inner keys are the hero names. This answer
    // leaves accountId empty, while the variant with an account keeps that key.
    feed("HeroProficiencyProcessor",
         A({{"42", A({{"hero_proficiency",
                       A({{"Ember", A({{"level", S("5")}, {"proficiency", S("30")}, {"lower_bounds", S("20")},
                                       {"upper_bounds", S("40")}})},
                          {"Frost", A({{"proficiency", S("2")}})},
                          {"Ash", A({{"level", S("3")}, {"proficiency", S("0")}})},
                          {"Bare", A({})}})}})}}));
    ASSERT_EQ(payloads.size(), 1u);
    const auto& r = as<Data::UserHeroProficiency>(payloads[0]);
    EXPECT_TRUE(r.accountId.empty());
    ASSERT_EQ(r.heroes.size(), 4u);
    // Puts the upper bound before the lower one, so Ember with bounds 20 and 40 reads
    // "Ember/5/40/20/30".
    auto text = [](const HeroProficiencyEntry& e) {
        return e.hero + "/" + e.level + "/" + e.upperBound + "/" + e.lowerBound + "/" + e.proficiency;
    };
    EXPECT_EQ(text(r.heroes[0]), "Ember/5/40/20/30");
    // Frost sends no level, but its proficiency of 2 lifts it to level 1; the bounds fall back to
    // 150 and 0.
    EXPECT_EQ(text(r.heroes[1]), "Frost/1/150/0/2");
    // A proficiency of zero wins over the level sent: Ash reports "3" and still reads 0.
    EXPECT_EQ(text(r.heroes[2]), "Ash/0/150/0/0");
    EXPECT_EQ(text(r.heroes[3]), "Bare/0/150/0/0");
}

TEST_F(PlayerAnswers, ProficiencyAnswersWithoutTheirShapeSendNothing)
{
    int signals = 0;
    rec.on(Msg::Auth::HeroProficiency_Return_Notyfify, [&](boost::shared_ptr<void>) { ++signals; });
    rec.on(Msg::Auth::HeroProficiency_WithAcc_Return_Notify,
           [&](boost::shared_ptr<void>, const std::string&, int, const std::string&) { ++signals; });
    // Nothing, a bare text, an empty array and an account without hero_proficiency. Both
    // processors must stay silent on all four, so one counter serves both signals.
    for (const std::string& body : {std::string(), S("x"), A({}), A({{"42", A({{"other", I(1)}})}})})
    {
        feed("HeroProficiencyProcessor", body);
        feed("HeroProficiencyWithAccIdProcessor", body);
    }
    EXPECT_EQ(signals, 0);
    // A single value instead of a hero list: one error record and an empty list.
    std::vector<boost::shared_ptr<void>> got;
    rec.on(Msg::Auth::HeroProficiency_Return_Notyfify, [&](boost::shared_ptr<void> p) { got.push_back(p); });
    feed("HeroProficiencyProcessor", A({{"42", A({{"hero_proficiency", S("x")}})}}));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(as<Data::UserHeroProficiency>(got[0]).heroes.empty());
    EXPECT_EQ(log.of("HeroProficiencyProcessor").back().message, "CANT GET hero_proficiency field");
}

TEST_F(PlayerAnswers, SingleHeroProficiencyKeepsTheAccount)
{
    rec.on(Msg::Auth::HeroProficiency_WithAcc_Return_Notify,
           [this](boost::shared_ptr<void> p, const std::string& file, int, const std::string&) {
               rec.journal.push_back(file);
               payloads.push_back(p);
           });
    // With a single hero the record sits directly under hero_proficiency, with no hero key around
    // it. That is why the hero name comes out empty.
    feed("HeroProficiencyWithAccIdProcessor",
         A({{"1007", A({{"hero_proficiency", A({{"level", S("4")}, {"proficiency", S("12")}})}})}}));
    ASSERT_EQ(rec.journal, std::vector<std::string>{"logic\\TzMasterConn\\HeroProficiencyWithAccIdProcessor"});
    const auto& r = as<Data::UserHeroProficiency>(payloads[0]);
    EXPECT_EQ(r.accountId, "1007");
    ASSERT_EQ(r.heroes.size(), 1u);
    EXPECT_EQ(r.heroes[0].hero, "");
    EXPECT_EQ(r.heroes[0].level, "4");
    EXPECT_EQ(r.heroes[0].proficiency, "12");
}

TEST_F(PlayerAnswers, IdentifierReadsLevelsAndGifts)
{
    rec.on(Msg::Lobby::ReceiveUserIdentifier, [this](boost::shared_ptr<void> p) { payloads.push_back(p); });
    // The account is taken from the request context, as the answer does not contain it. The
    // context is a std::string, made explicitly because a bare literal would have another type.
    feed("IdentifierProcessor",
         A({{"privileges", A({{"netcafe", A({{"LEVEL", I(2)}})},
                              {"zuvip", A({{"VIP", B(true)}, {"LEVEL", I(3)}, {"IS_YEAR", S("true")}})},
                              {"zublue", A({{"BLUE", I(1)}, {"LEVEL", I(4)}})}})},
            {"gifts", A({{"date", S("2026-12-14")}, {"zublue", A({{"new_user", I(1)}, {"year_daily", S("1")}})}})}}),
         contextOf(std::string("1007")));
    feed("IdentifierProcessor", "", contextOf(std::string("88")));
    feed("IdentifierProcessor", A({{"gifts", A({{"zuvip", A({{"daily", B(true)}})}})}})); // no context
    // An empty body and a missing context still produce a payload, so three feeds give three.
    ASSERT_EQ(payloads.size(), 3u);
    const auto& r = as<Data::ZuIdentifier>(payloads[0]);
    EXPECT_EQ(r.accountId, "1007");
    EXPECT_EQ(r.netcafeLevel, 2);
    // LEVEL 3 together with VIP and IS_YEAR reads 11, so this field is not the plain level, while
    // the netcafe and zublue levels come through unchanged.
    EXPECT_EQ(r.vipLevel, 11);
    EXPECT_EQ(r.blueLevel, 4);
    EXPECT_TRUE(r.blueNewUserGift);
    // The zublue gifts carry new_user and year_daily but no daily key, and a missing key reads as
    // false.
    EXPECT_FALSE(r.blueDailyGift);
    EXPECT_TRUE(r.blueYearDailyGift);
    EXPECT_FALSE(r.vipNewUserGift || r.vipDailyGift || r.vipYearDailyGift) << "no zuvip gifts: all three false";
    EXPECT_EQ(r.giftDate, "2026-12-14");
    const auto& fresh = as<Data::ZuIdentifier>(payloads[1]);
    EXPECT_EQ(fresh.accountId, "88");
    EXPECT_EQ(fresh.vipLevel + fresh.netcafeLevel + fresh.blueLevel, 0);
    EXPECT_TRUE(fresh.giftDate.empty());
    const auto& anonymous = as<Data::ZuIdentifier>(payloads[2]);
    EXPECT_EQ(anonymous.accountId, "") << "no context: no account, never a read of nothing";
    EXPECT_TRUE(anonymous.vipDailyGift);
}

TEST_F(PlayerAnswers, InitialRatingIsOnlyLogged)
{
    // The log record has to hold the whole body unchanged, and the journal shows that no fatal
    // error was raised.
    feed("MMRInitialProcessor", A({{"result", S("ok")}}));
    const auto records = log.of("MMRInitialProcessor");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].message, A({{"result", S("ok")}}));
    EXPECT_TRUE(rec.journal.empty());
}

} // namespace
