// Block list, nickname registration, buddy and block removal, daily tasks, game modes, training,
// membership gifts and system notifications; and how each processor meets a failed request.
#include "MasterTestSupport.h"

#include "../ProcessorLogCapture.h"
#include "Data/GameModePacket.h"
#include "Data/LevelBonusStructure.h"
#include "Data/LevelStatusStructures.h"
#include "Data/MatchStateInfo.h"
#include "Data/PrivilegeGifts.h"
#include "Data/SystemNotificationPacket.h"
#include "Data/TaskPacket.h"
#include "Msg/Auth.h"
#include "Msg/Chat.h"
#include "Msg/DailyTask.h"
#include "Msg/Error.h"
#include "Msg/GameStatMsg.h"
#include "Msg/Lobby.h"
#include "Msg/StoreRequest.h"

using namespace mastertest;

namespace {

// Feeds answer bodies to the social, task, training and notification processors and compares the
// signals they raise, then checks how the processors in a table react to a failed request. In the
// fixture, rec runs the handlers that a test hooks in, rec.journal keeps their text lines,
// payloads keeps their data objects and log the processors' records. Several tests run a table of
// bodies and clear the journal before each row, so a row is judged on its own signals. The last
// test uses no fixture and calls onRequestFailed directly instead of feeding an answer.
class SocialAnswers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fatal errors share the journal with the signals under test, so comparing the whole
        // journal also proves that no unexpected error was raised. The source line is left out of
        // the text to keep the expected strings stable.
        rec.on(Msg::Error::Fatal_Error_Notify, [this](int code, const std::string& file, int, const std::string& fn) {
            rec.journal.push_back("fatal " + std::to_string(code) + " " + file + " " + fn);
        });
    }
    Recorder rec;
    std::vector<boost::shared_ptr<void>> payloads;
    ProcessorLogCapture log;
};

TEST_F(SocialAnswers, BlockListAnswers)
{
    // Writes flag, reason, id and name in this order, so "no 3 1 test" means refused, reason 3, id
    // 1, name "test".
    rec.on(Msg::Chat::ChatAddBlock_Response_Notify, [this](bool ok, int reason, int id, std::string name) {
        rec.journal.push_back(std::string(ok ? "ok " : "no ") + std::to_string(reason) + " " + std::to_string(id) +
                              " " + name);
    });
    // Success needs new_banned to be exactly "OK"; with "ok" the error text decides. The texts map
    // to reason 1 for an unknown or invalid account, 2 for an account already listed and 3 for a
    // full list. They are compared exactly, so "hit limit" with a trailing blank falls to 0. If
    // pelago_auth holds a text as well, it wins over error: "Account not found." beside "hit
    // limit" gives 1.
    const struct
    {
        std::string body;
        // On success the id comes from the answer, as text or number, and a missing one reads 0.
        // On refusal the id and name are the fixed values 1 and "test", not data about a player.
        std::string expected;
    } cases[] = {
        {A({{"new_banned", S("OK")}, {"banned_name", S("Bob")}, {"banned_id", S("77")}}), "ok 0 77 Bob"},
        {A({{"new_banned", S("OK")}, {"banned_name", S("Bob")}, {"banned_id", I(78)}}), "ok 0 78 Bob"},
        {A({{"new_banned", S("OK")}, {"banned_name", S("Bob")}}), "ok 0 0 Bob"},
        {A({{"new_banned", S("ok")}, {"error", S("hit limit")}}), "no 3 1 test"},
        {A({{"pelago_auth", S("")}, {"error", S("hit limit")}}), "no 3 1 test"},
        {A({{"pelago_auth", S("Account not found.")}, {"error", S("hit limit")}}), "no 1 1 test"},
        {A({{"error", S("invalid accout_obj")}}), "no 1 1 test"},
        {A({{"error", S("Already have this account in list.")}}), "no 2 1 test"},
        {A({{"error", S("hit limit ")}}), "no 0 1 test"},
        {"", "no 0 1 test"},
    };
    for (const auto& c : cases)
    {
        rec.journal.clear();
        feed("AddBlockProcessor", c.body);
        // The whole journal is compared, so a body that raised two notifications would fail as
        // well.
        EXPECT_EQ(rec.journal, std::vector<std::string>{c.expected}) << c.body;
    }
}

TEST_F(SocialAnswers, RegistrationSucceedsOnlyOnAReadableAnswerWithoutReason)
{
    // A successful registration has no answer signal of its own: it asks for a new connection to
    // the master server, while a failure reports a code.
    rec.on(Msg::Auth::MasterServer_Connect_Invoke, [this](const std::string& file, int, const std::string& fn) {
        rec.journal.push_back("login again " + file + " " + fn);
    });
    rec.on(Msg::Auth::RegisterFailed_Notify, [this](int code, const std::string&, int, const std::string&) {
        rec.journal.push_back("failed " + std::to_string(code));
    });
    const std::string again = "login again logic\\TzMasterConn\\PelagoRegisterProcessor "
                              "protocol::TzHttp::processors::PelagoRegisterProcessor::processData";
    // An empty array is a readable answer without a reason and counts as success, but an empty
    // body does not. The cut body announces two elements and ends after the first, so it is
    // unreadable. The reasons are compared with their case: "banned_word" gives 1, "Banned_Word"
    // falls to 3, the code for whatever is not recognised.
    const struct
    {
        std::string body;
        std::string expected;
    } cases[] = {
        {A({}), again},
        {A({{"pelago_auth", S("")}}), again},
        {A({{"pelago_auth", S("nickname_exists")}}), "failed 0"},
        {A({{"pelago_auth", S("banned_word")}}), "failed 1"},
        {A({{"pelago_auth", S("nickname_empty")}}), "failed 2"},
        {A({{"pelago_auth", S("system_error")}}), "failed 3"},
        {A({{"pelago_auth", S("Banned_Word")}}), "failed 3"},
        {"", "failed 3"},                                  // an empty answer registered nothing
        {"a:2:{s:3:\"ok\";i:1;", "failed 3"},                 // cut short
        {"<html>502</html>", "failed 3"},
    };
    for (const auto& c : cases)
    {
        rec.journal.clear();
        feed("PelagoRegisterProcessor", c.body);
        EXPECT_EQ(rec.journal, std::vector<std::string>{c.expected}) << c.body;
    }
}

TEST_F(SocialAnswers, BuddyAndBlockRemoval)
{
    // The buddy id is passed as text and there is no success flag, so a removal that failed can
    // only show as silence.
    rec.on(Msg::Chat::ChatRemoveBuddy_Response_Notify, [this](const std::string& id, const std::string& file, int,
                                                                const std::string&) {
        rec.journal.push_back("buddy " + id + " " + file);
    });
    // The block signal has a flag and a numeric id, so it can report a failure as well.
    rec.on(Msg::Chat::ChatRemoveBlock_Response_Notify, [this](bool ok, int id) {
        rec.journal.push_back(std::string("block ") + (ok ? "ok " : "no ") + std::to_string(id));
    });
    // A buddy removal is announced only with "OK", no error and a context that names the buddy. A
    // block removal answers "no 0" to "ok" or to an empty body, dropping the id 77 from the
    // context, but says nothing when the answer carries an error or a pelago_auth text.
    const struct
    {
        const char* processor;
        std::string body;
        // The pointer is untyped, so nothing checks what it holds. The rows must supply the type
        // that fits the processor: a std::string for the buddy and an int32_t for the block.
        boost::shared_ptr<void> context;
        std::string expected; // "" for nothing
    } cases[] = {
        {"RemoveBuddyProcessor", A({{"remove_buddy", S("OK")}}), contextOf(std::string("1234")),
         "buddy 1234 logic\\TzMasterConn\\RemoveBuddyProcessor"},
        {"RemoveBuddyProcessor", A({{"remove_buddy", S("ok")}}), contextOf(std::string("1234")), ""},
        {"RemoveBuddyProcessor", A({{"other", S("OK")}}), contextOf(std::string("1234")), ""},
        {"RemoveBuddyProcessor", A({{"remove_buddy", S("OK")}, {"error", S("x")}}), contextOf(std::string("1")), ""},
        {"RemoveBuddyProcessor", A({{"remove_buddy", S("OK")}}), boost::shared_ptr<void>(), ""},
        {"RemoveBlockProcessor", A({{"remove_banned", S("OK")}}), contextOf<int32_t>(77), "block ok 77"},
        {"RemoveBlockProcessor", A({{"remove_banned", S("ok")}}), contextOf<int32_t>(77), "block no 0"},
        {"RemoveBlockProcessor", "", contextOf<int32_t>(77), "block no 0"},
        {"RemoveBlockProcessor", A({{"remove_banned", S("OK")}, {"error", S("x")}}), contextOf<int32_t>(77), ""},
        {"RemoveBlockProcessor", A({{"remove_banned", S("OK")}, {"pelago_auth", S("x")}}), contextOf<int32_t>(77), ""},
    };
    for (const auto& c : cases)
    {
        rec.journal.clear();
        feed(c.processor, c.body, c.context);
        // An expected "" has to become an empty vector; a vector holding one empty string would
        // not equal an empty journal.
        EXPECT_EQ(rec.journal, c.expected.empty() ? std::vector<std::string>() : std::vector<std::string>{c.expected})
            << c.processor << " " << c.body;
    }
}

TEST_F(SocialAnswers, DailyTasksCarryTheRequestFlag)
{
    rec.on(Msg::DailyTask::ReceiveDailyTasks, [this](boost::shared_ptr<void> p) { payloads.push_back(p); });
    // L already returns serialized text, which is placed in the answer as a nested list. Wrapping
    // it in S would turn it into a plain string.
    const std::string quests = L({A({{"id", I(1)}, {"type", I(2)}}), A({{"id", I(2)}, {"type", I(3)}})});
    feed("DailyTasksProcessor",
         A({{"errorCode", I(0)}, {"quests", quests}, {"finished_daily_quest_num", I(1)},
            {"max_receiveable_daily_quest_num", I(3)}}),
         contextOf(true));
    // errorCode 0 is not enough for success: without a quests list the answer still counts as an
    // error.
    feed("DailyTasksProcessor", A({{"errorCode", I(0)}}), contextOf(false));
    feed("DailyTasksProcessor", "", boost::shared_ptr<void>());
    // All three feeds raise the signal, even the one with an empty body and no context, so the
    // receiver is not left waiting.
    ASSERT_EQ(payloads.size(), 3u);
    const auto& full = as<Data::TaskPacket>(payloads[0]);
    // The value 2 comes from the context, which was true for this request. With a false or a
    // missing context only the error bit 1 is left in the other two payloads.
    EXPECT_EQ(full.flags, 2u) << "no error, flag bit set";
    EXPECT_EQ(full.finishedCount, 1);
    EXPECT_EQ(full.maxCount, 3);
    ASSERT_EQ(full.tasks.size(), 2u);
    EXPECT_EQ(full.tasks[0]->id, 1);
    EXPECT_EQ(full.tasks[1]->id, 2);
    EXPECT_EQ(as<Data::TaskPacket>(payloads[1]).flags, 1u) << "no quests: the error bit";
    EXPECT_EQ(as<Data::TaskPacket>(payloads[2]).flags, 1u);
}

TEST_F(SocialAnswers, GameModesKeepOnlyPairs)
{
    rec.on(Msg::Auth::RespondGameMode, [this](boost::shared_ptr<void> p) { payloads.push_back(p); });
    // A mode has to be a list of exactly two elements, the availability and a time. "casual" has
    // three and is dropped without affecting "ranked".
    feed("GameModeProcessor",
         A({{"next_refresh_time", I(3600)},
            {"status", A({{"ranked", L({B(true), I(5)})}, {"casual", L({B(true), I(5), I(6)})}})}}));
    feed("GameModeProcessor", "");
    ASSERT_EQ(payloads.size(), 2u);
    const auto& modes = as<Data::GameModePacket>(payloads[0]);
    EXPECT_TRUE(modes.success);
    EXPECT_EQ(modes.next_refresh_time, 3600);
    ASSERT_EQ(modes.status.size(), 1u);
    EXPECT_EQ(modes.status[0].modeKey, "ranked");
    EXPECT_TRUE(modes.status[0].available);
    // The time was sent as the number 5 but is stored as text.
    EXPECT_EQ(modes.status[0].timeText, "5");
    // An empty body also reports success, so success alone does not mean that there are modes to
    // show.
    EXPECT_TRUE(as<Data::GameModePacket>(payloads[1]).success);
    EXPECT_TRUE(as<Data::GameModePacket>(payloads[1]).status.empty());
}

TEST_F(SocialAnswers, FinishedTrainingLevelBonus)
{
    rec.on(Msg::Lobby::UIFinishTraining_Return_Notify, [this](boost::shared_ptr<void> p) {
        rec.journal.push_back("bonus");
        payloads.push_back(p);
    });
    // Three answers and two journal lines: the bonus raises its signal, the answer without the key
    // raises nothing, and the refusal raises the fatal error although it has a
    // training_level_bonus.
    feed("FinishTraingLevelProcessor", A({{"training_level_bonus", A({{"coin", I(200)}})}}));
    feed("FinishTraingLevelProcessor", A({{"other", I(1)}}));
    feed("FinishTraingLevelProcessor", A({{"pelago_auth", S("no")}, {"training_level_bonus", A({})}}));
    EXPECT_EQ(rec.journal,
              (std::vector<std::string>{"bonus", "fatal 9 logic\\TzMasterConn\\FinishTraingLevelProcessor "
                                                 "protocol::TzHttp::processors::FinishTraingLevelProcessor::processData"}));
    // The bonus fields are text: the number 200 becomes "200", and the exp that was not sent
    // becomes "0".
    EXPECT_EQ(as<Data::LevelBonusStructure>(payloads[0]).coin, "200");
    EXPECT_EQ(as<Data::LevelBonusStructure>(payloads[0]).exp, "0");
    const auto info = log.of("FinishTraingLevelProcessor");
    // The record about the missing key is the last one, so the refusal that follows it leaves no
    // record.
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info[1].message, "training_level_bonus missing");
}

TEST_F(SocialAnswers, TrainingLevelsWithTheirDefaults)
{
    rec.on(Msg::Lobby::UITrainingLevel_Return_Notify, [this](boost::shared_ptr<void> p) { payloads.push_back(p); });
    feed("TraingLevelProcessor",
         A({{"training_level_status", L({A({{"level_id", S("t1")}, {"exp_bonus", I(50)}, {"played", I(1)}}),
                                         A({{"level_id", S("t2")}, {"coin_bonus", S("20")}})})}}));
    // Four answers without any level follow: an empty list, a text instead of a list, an empty
    // body and a refusal. Just two of them lead to a payload, which then holds no levels, and the
    // refusal shows up as the fatal line.
    feed("TraingLevelProcessor", A({{"training_level_status", L({})}}));
    feed("TraingLevelProcessor", A({{"training_level_status", S("x")}}));
    feed("TraingLevelProcessor", "");
    feed("TraingLevelProcessor", A({{"pelago_auth", S("no")}}));
    ASSERT_EQ(payloads.size(), 3u);
    const auto& levels = as<Data::LevelStatusStructures>(payloads[0]).levels;
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].levelId, "t1");
    EXPECT_EQ(levels[0].coinBonus, "0") << "a missing bonus is \"0\", not empty";
    EXPECT_EQ(levels[0].expBonus, "50");
    // played is sent as the number 1 and read as a flag; the second level does not send it and
    // reads false.
    EXPECT_TRUE(levels[0].played);
    EXPECT_EQ(levels[1].coinBonus, "20");
    EXPECT_FALSE(levels[1].played);
    EXPECT_TRUE(as<Data::LevelStatusStructures>(payloads[1]).levels.empty());
    EXPECT_TRUE(as<Data::LevelStatusStructures>(payloads[2]).levels.empty());
    EXPECT_EQ(rec.journal, std::vector<std::string>{"fatal 9 logic\\TzMasterConn\\TraingLevelProcessor "
                                                    "protocol::TzHttp::processors::TraingLevelProcessor::processData"});
    EXPECT_EQ(log.of("TraingLevelProcessor").size(), 4u) << "every answer but the refusal is logged";
}

TEST_F(SocialAnswers, PrivilegeGiftClaims)
{
    rec.on(Msg::Lobby::ReceiveZuPrivilegeGift, [this](boost::shared_ptr<void> p) { payloads.push_back(p); });
    // The quantity " 3" has a leading blank and must still read 3, while the second item has no
    // quantity and reads 0.
    feed("PrivilegeGiftProcessor",
         A({{"success", B(true)}, {"mmpoints", I(60)},
            {"items", L({A({{"product_id", S("9")}, {"name", S("Card")}, {"quantity", S(" 3")}}),
                         A({{"product_id", S("10")}, {"name", S("Icon")}})})}}));
    // The refused claim carries an item on purpose: with success false the list is ignored, so
    // granted stays empty and only the error code counts.
    feed("PrivilegeGiftProcessor", A({{"success", B(false)}, {"error_code", I(4)}, {"items", L({A({})})}}));
    // Items under items_have go to owned, apart from the newly granted ones, even though success
    // is true.
    feed("PrivilegeGiftProcessor", A({{"success", B(true)}, {"items_have", L({A({{"product_id", S("1")}, {"name", S("Old")}})})}}));
    ASSERT_EQ(payloads.size(), 3u);
    const auto& granted = as<Data::PrivilegeGifts>(payloads[0]);
    EXPECT_TRUE(granted.success);
    // The points come as the number 60 under mmpoints and are kept as text.
    EXPECT_EQ(granted.points, "60");
    EXPECT_TRUE(granted.owned.empty());
    ASSERT_EQ(granted.granted.size(), 2u);
    EXPECT_EQ(granted.granted[0].productId, "9");
    EXPECT_EQ(granted.granted[0].name, "Card");
    EXPECT_EQ(granted.granted[0].quantity, 3);
    EXPECT_EQ(granted.granted[1].quantity, 0);
    const auto& refused = as<Data::PrivilegeGifts>(payloads[1]);
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.errorCode, 4);
    EXPECT_TRUE(refused.granted.empty());
    const auto& owned = as<Data::PrivilegeGifts>(payloads[2]);
    ASSERT_EQ(owned.owned.size(), 1u);
    EXPECT_EQ(owned.owned[0].name, "Old");
}

TEST_F(SocialAnswers, SystemNotificationsInOrderOrAnEmptyPayload)
{
    rec.on(Msg::Lobby::ReceiveSystemNotification, [this](boost::shared_ptr<void> p) { payloads.push_back(p); });
    // The message is serialized twice: the inner array is turned into text and then stored as the
    // string value of content. The processor has to unpack that string before it can see the type.
    auto message = [](const std::string& content) { return A({{"content", S(content)}}); };
    feed("SystemNotificationProcessor",
         A({{"messages",
             L({message(A({{"type", S("gm_system")}, {"content", A({{"title", S("T")}, {"body", S("B")}, {"duration", I(5)}})}})),
                message(A({{"type", S("point_change")}, {"content", A({{"change_type", S("removePoints")}})}})),
                message(A({{"type", S("odd")}})),
                message(A({{"type", S("send_artifact")}, {"content", A({{"sender_aid", I(7)}, {"title", S("mine")}})}}))})}}));
    // An answer without messages still raises the signal, but with a null pointer instead of an
    // empty packet, so a receiver has to test the pointer first.
    feed("SystemNotificationProcessor", A({{"success", B(false)}}));
    ASSERT_EQ(payloads.size(), 2u);
    const auto& items = as<Data::SystemNotificationPacket>(payloads[0]).items;
    ASSERT_EQ(items.size(), 3u) << "the removed points are dropped, the others stay in order";
    EXPECT_EQ(items[0]->typeCode, 1);
    EXPECT_EQ(items[0]->title, "T");
    EXPECT_EQ(items[0]->duration, 5);
    // An unknown type is not dropped: it gets code 0 and a general title, and the still serialized
    // inner text serves as its body.
    EXPECT_EQ(items[1]->typeCode, 0);
    EXPECT_EQ(items[1]->title, "系统通知");
    EXPECT_EQ(items[1]->body, A({{"type", S("odd")}}));
    EXPECT_EQ(items[2]->typeCode, 9);
    // The title is a fixed text for this type, so the "mine" that was sent does not appear. The
    // sender id is still taken from the content.
    EXPECT_EQ(items[2]->title, "神器赠送");
    EXPECT_EQ(items[2]->body, "not set yet");
    EXPECT_EQ(items[2]->senderAccountId, 7);
    EXPECT_FALSE(payloads[1]);
}

// Only the personal information, the match statistics and the purchase hear of a failed request;
// only the personal information reports it as handled.
TEST(MasterProcessorTable, EveryProcessorIsEnteredAndMeetsAFailedRequestAsItsAnswerSays)
{
    Recorder rec;
    // to_string turns the flags into 0 and 1, so "personal 0 0 503" reads as not ok, no record,
    // code 503.
    rec.on(Msg::Lobby::UIPersonalInfo_Return_Notify, [&](bool ok, boost::shared_ptr<void> p, int code) {
        rec.journal.push_back("personal " + std::to_string(ok) + " " + std::to_string(bool(p)) + " " + std::to_string(code));
    });
    rec.on(Msg::GameStatMsg::MatchStat_Ready_Notify,
           [&](bool ok, boost::shared_ptr<Data::Protocol::MatchStateInfo> p, int code) {
               rec.journal.push_back("stats " + std::to_string(ok) + " " + std::to_string(bool(p)) + " " +
                                     std::to_string(code));
           });
    rec.on(Msg::StoreRequest::ReceivePurchase,
           [&](boost::shared_ptr<void> p) { rec.journal.push_back("purchase " + std::to_string(bool(p))); });
    // handled is the expected return value of onRequestFailed and signal the one expected journal
    // line, with nullptr for none. The two are independent: MatchStatProcessor and
    // PurchaseProcessor raise a signal and still return false.
    const struct
    {
        const char* name;
        bool handled;
        const char* signal;
    } table[] = {
        {"TokenAuthProcessor", false, nullptr},          {"AllGoodsProcessor", false, nullptr},
        {"BuyGoodsProcessor", false, nullptr},           {"ExchangeProcessor", false, nullptr},
        {"FreeHeroesProcessor", false, nullptr},         {"GetPersonalInfoProcessor", true, "personal 0 0 503"},
        {"AddBlockProcessor", false, nullptr},           {"PelagoRegisterProcessor", false, nullptr},
        {"DailyTasksProcessor", false, nullptr},         {"GameModeProcessor", false, nullptr},
        {"FinishTraingLevelProcessor", false, nullptr},  {"MatchStatProcessor", false, "stats 0 0 503"},
        {"NewUserDataProcessor", false, nullptr},        {"MatchRecordProcessor", false, nullptr},
        {"LevelUpRewardsProcessor", false, nullptr},     {"LevelRewardSelectedProcessor", false, nullptr},
        {"HeroProficiencyProcessor", false, nullptr},    {"HeroProficiencyWithAccIdProcessor", false, nullptr},
        {"IdentifierProcessor", false, nullptr},         {"MMRInitialProcessor", false, nullptr},
        {"UserDataProcessor", false, nullptr},           {"StoreRequestProcessor", false, nullptr},
        {"PurchaseProcessor", false, "purchase 0"},           {"ProductPriceProcessor", false, nullptr},
        {"SendArtifactProcessor", false, nullptr},       {"UseIconRequestProcessor", false, nullptr},
        {"RemoveBuddyProcessor", false, nullptr},        {"RemoveBlockProcessor", false, nullptr},
        {"PrivilegeGiftProcessor", false, nullptr},      {"SystemNotificationProcessor", false, nullptr},
        {"TraingLevelProcessor", false, nullptr},
    };
    for (const auto& row : table)
    {
        rec.journal.clear();
        logic::IProcessor* p = processor(row.name);
        // This has to be an ASSERT, because the next line calls through the pointer. The checks
        // after it are EXPECTs, so one wrong row does not hide the others.
        ASSERT_NE(p, nullptr) << row.name;
        EXPECT_EQ(p->onRequestFailed(503), row.handled) << row.name;
        // The null test comes first because building a std::string from a null pointer is
        // undefined. A row without a signal requires an empty journal, which covers just the three
        // signals hooked above.
        EXPECT_EQ(rec.journal, row.signal ? std::vector<std::string>{row.signal} : std::vector<std::string>()) << row.name;
    }
}

} // namespace
