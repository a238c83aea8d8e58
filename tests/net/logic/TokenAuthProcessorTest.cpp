// The token-login answer: refusals, the login record, the order of the three success signals,
// and the login secrets kept out of the log.
#include <gtest/gtest.h>

#include "Data/GameModePacket.h"
#include "Data/MasterLoginResponseData.h"
#include "Msg/Auth.h"
#include "Msg/Error.h"
#include "Msg/Lobby.h"
#include "ProcessorLogCapture.h"
#include "logic/master/ProcessorTable.h"

#include <string>
#include <utility>
#include <vector>

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace token_auth_processor_test_file {

namespace {

// PHP-serialized values, enough for these answers.
std::string s(const std::string& v)
{
    // The number is the length in bytes and the text goes in unescaped, so s("42") gives s:2:"42";
    // with the quotes.
    return "s:" + std::to_string(v.size()) + ":\"" + v + "\";";
}
std::string i(int v)
{
    return "i:" + std::to_string(v) + ";";
}
// Keys and values must already be serialized by s(), i() or a(). The count is of pairs, and no
// semicolon follows the brace: a({{s("k"), i(1)}}) gives a:1:{s:1:"k";i:1;}.
std::string a(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string out = "a:" + std::to_string(entries.size()) + ":{";
    for (const auto& e : entries)
        out += e.first + e.second;
    return out + "}";
}

// The journal puts all the signals into one ordered list, while record and modes keep the last
// payloads for a closer look. The processor is found by name and called directly, with no frame or
// router between.
class TokenAuth : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = protocol::TzHttp::processors::findProcessor("TokenAuthProcessor");
        // A failure here leaves SetUp at once and the test body is not run, so answer() never uses
        // a null processor.
        ASSERT_NE(processor, nullptr);
        wiring_.push_back(Msg::Auth::PelagoRegister_Required_Notify.connect(
            [this](const std::string&, int, const std::string&) { journal.push_back("register"); }));
        wiring_.push_back(Msg::Error::Global_Error_Notify.connect(
            [this](int code, boost::shared_ptr<void> p, const std::string&, int, const std::string&) {
                // A null payload is written as "none" and a payload of zero as "0", so a case can
                // tell the two apart.
                journal.push_back("global " + std::to_string(code) + " " +
                                  (p ? std::to_string(*static_cast<int32_t*>(p.get())) : "none"));
            }));
        wiring_.push_back(Msg::Error::Fatal_Error_Notify.connect(
            [this](int code, const std::string& f, int, const std::string& fn) {
                journal.push_back("fatal " + std::to_string(code));
                // Checked inside the slot, so every fatal error in every test of this fixture has
                // its location verified.
                EXPECT_EQ(f, "logic\\TzMasterConn\\TokenAuthProcessor");
                EXPECT_EQ(fn, "protocol::TzHttp::processors::TokenAuthProcessor::processData");
            }));
        wiring_.push_back(Msg::Lobby::ReceiveSystemNotification.connect(
            [this](boost::shared_ptr<void> p) { journal.push_back(p ? "notifications" : "notifications none"); }));
        wiring_.push_back(Msg::Auth::RespondGameMode.connect([this](boost::shared_ptr<void> p) {
            // Casting a null pointer gives a null pointer, so modes stays empty when the signal
            // carries nothing.
            modes = boost::static_pointer_cast<Data::GameModePacket>(p);
            journal.push_back(p ? "modes" : "modes none");
        }));
        wiring_.push_back(Msg::Auth::MasterLogin_Return_Notify.connect(
            [this](boost::shared_ptr<Data::Protocol::MasterLoginResponseData> r, const std::string&, int,
                   const std::string&) {
                record = r;
                journal.push_back("login");
            }));
    }
    void TearDown() override
    {
        // The slots write into this fixture, so they are cut off before it goes away.
        for (auto& c : wiring_)
            c.disconnect();
    }

    void answer(const std::string& body)
    {
        // The processor gets a pointer and a length, so the empty body arrives as length 0.
        processor->processData(body.data(), static_cast<int>(body.size()), boost::shared_ptr<void>());
    }

    logic::IProcessor* processor = nullptr;
    std::vector<std::string> journal;
    boost::shared_ptr<Data::Protocol::MasterLoginResponseData> record;
    boost::shared_ptr<Data::GameModePacket> modes;
    ProcessorLogCapture log;

private:
    std::vector<boost::signals2::connection> wiring_;
};

TEST_F(TokenAuth, RefusalsDecideByTheirExactText)
{
    struct Case
    {
        std::string body;
        std::string expected;
    };
    // The code must match in case: "#px002000" is an ordinary refusal even with an account id
    // beside it. A suspension without end_time still sends a payload, holding 0. An account id
    // must be all digits and fit 32 bits, so 4294967296, one past the largest, is refused, as are
    // a sign and trailing letters. A port that is present must be a number from 1 to 65535; a
    // missing port is accepted, as the bare account test shows.
    const Case cases[] = {
        {a({{s("pelago_auth"), s("#PX002000")}, {s("account_id"), s("42")}}), "register"},
        {a({{s("pelago_auth"), s("suspended")}, {s("end_time"), i(600)}}), "global 16 600"},
        {a({{s("pelago_auth"), s("suspended")}}), "global 16 0"},
        {a({{s("pelago_auth"), s("#px002000")}, {s("account_id"), s("42")}}), "fatal 9"},
        {a({{s("pelago_auth"), s("denied")}}), "fatal 9"},
        {"", "fatal 9"},                          // nothing to read: no account id
        {"not serialized at all", "fatal 9"},
        {a({{s("account_id"), s("")}}), "fatal 9"},
        // Numbers that do not fit the fields that carry them on.
        {a({{s("account_id"), s("99999999999999999999")}}), "fatal 9"},
        {a({{s("account_id"), s("4294967296")}}), "fatal 9"},
        {a({{s("account_id"), s("-42")}}), "fatal 9"},
        {a({{s("account_id"), s("42abc")}}), "fatal 9"},
        {a({{s("account_id"), s("42")}, {s("chat_port"), s("70000")}}), "fatal 9"},
        {a({{s("account_id"), s("42")}, {s("chat_port"), s("0")}}), "fatal 9"},
        {a({{s("account_id"), s("42")}, {s("chat_port"), s("http")}}), "fatal 9"},
    };
    for (const Case& c : cases)
    {
        journal.clear();
        answer(c.body);
        // The journal must hold this one entry and nothing else, so a refusal that still let a
        // login or notification signal through would fail.
        EXPECT_EQ(journal, std::vector<std::string>{c.expected}) << c.body;
    }
    // The record is not reset between cases, so this one check covers all of them.
    EXPECT_FALSE(record);
}

TEST_F(TokenAuth, LargestAccountIdAndPortThatFitAreKept)
{
    // These are 2^32 - 1 and 2^16 - 1, one below the first values that no longer fit. The record
    // keeps both as text, unchanged.
    answer(a({{s("account_id"), s("4294967295")}, {s("chat_port"), s("65535")}}));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->accountId, "4294967295");
    EXPECT_EQ(record->chatPort, "65535");
}

TEST_F(TokenAuth, BareAccountGivesAnEmptyRecordAfterNotificationsAndModes)
{
    answer(a({{s("account_id"), s("42")}}));
    // The order matters: the login signal comes last, after the other two have gone out. The
    // notification signal has a payload even though the answer holds none, while the mode signal
    // goes out with a null pointer.
    EXPECT_EQ(journal, (std::vector<std::string>{"notifications", "modes none", "login"}));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->accountId, "42");
    // Fields missing from the answer do not stop the login: text stays empty and numbers are 0.
    EXPECT_TRUE(record->cookie.empty() && record->chatUrl.empty() && record->accountInfo.level.empty());
    EXPECT_EQ(record->accountInfo.likedNum, 0);
    EXPECT_EQ(record->punishPoint, 0);
    EXPECT_TRUE(record->buddies.empty() && record->bannedBuddies.empty());
}

TEST_F(TokenAuth, FullAnswerFillsTheRecord)
{
    // A single buddy entry, built apart because it sits three levels deep: buddy_list holds the
    // account id, which holds a numbered list, which holds this.
    const std::string buddy = a({{s("buddy_id"), s("7")}, {s("group"), s("friends")}, {s("nickname"), s("Ann")},
                                 {s("standing"), s("3")}, {s("clan_tag"), s("TV")}, {s("inactive"), s("0")},
                                 {s("new"), s("1")}});
    // infos, buddy_list and banned_list are keyed by the account id as the integer 42, while
    // account_id itself is the text "42"; the processor has to match the two. Numbers come in both
    // forms as well: punish_point is an integer here, level is text.
    const std::string body = a({
        {s("cookie"), s("c00kie-secret")},
        {s("chat_url"), s("127.0.0.1")},
        {s("chat_port"), s("11031")},
        {s("auth_hash"), s("hash-secret")},
        {s("ip"), s("10.0.0.9")},
        {s("punish_point"), i(4)},
        {s("account_id"), s("42")},
        {s("nickname"), s("Tester")},
        {s("account_type"), s("3")},
        {s("infos"), a({{i(42), a({{s("level"), s("12")}, {s("accountrank"), s("5")}, {s("user_type"), s("1")}})}})},
        {s("evaluation"), a({{s("liked_num"), i(9)}})},
        {s("send_inventory_daily_count_left"), i(2)},
        {s("current_courier_id"), i(31)},
        {s("selected_upgrades"), a({{i(0), s("ai.one")}, {i(1), s("ai.two")}})},
        {s("hero_list"), a({{s("free"), s("h1,h2")}, {s("early_access"), s("h9")}})},
        {s("buddy_list"), a({{i(42), a({{i(0), buddy}})}})},
        {s("banned_list"), a({{i(42), a({{i(0), a({{s("banned_id"), s("66")}, {s("nickname"), s("Troll")}})}})}})},
        {s("netcafe_info"), a({{s("netcafe_id"), i(77)}, {s("netcafe_level"), i(2)}, {s("netcafe_name"), s("Cafe")}})},
        {s("game_mode_status"), a({{s("next_refresh_time"), i(100)}})},
    });
    answer(body);
    // Unlike the bare account, this answer has game_mode_status, so the mode signal carries a
    // payload.
    EXPECT_EQ(journal, (std::vector<std::string>{"notifications", "modes", "login"}));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->cookie, "c00kie-secret");
    EXPECT_EQ(record->authHash, "hash-secret");
    EXPECT_EQ(record->chatUrl, "127.0.0.1");
    EXPECT_EQ(record->chatPort, "11031");
    EXPECT_EQ(record->ip, "10.0.0.9");
    EXPECT_EQ(record->punishPoint, 4);
    EXPECT_EQ(record->nickname, "Tester");
    EXPECT_EQ(record->accountType, "3");
    EXPECT_EQ(record->accountInfo.level, "12");
    EXPECT_EQ(record->accountInfo.accountRank, "5");
    // The account info is put together from several places: level comes from the infos entry of
    // the account, this count from evaluation, and the courier id from the top level of the
    // answer.
    EXPECT_EQ(record->accountInfo.likedNum, 9);
    EXPECT_EQ(record->accountInfo.sendInventoryDailyCountLeft, 2);
    EXPECT_EQ(record->accountInfo.currentCourierId, 31);
    // Only the first entry loses its "ai." prefix; later entries keep theirs in the joined text.
    EXPECT_EQ(record->accountInfo.selectedUpgrades, "one,ai.two");
    // The free list is split at its commas into separate names, while early_access stays one
    // string.
    EXPECT_EQ(record->freeHeroes.free, (std::vector<std::string>{"h1", "h2"}));
    EXPECT_EQ(record->earlyAccess, "h9");
    ASSERT_EQ(record->buddies.size(), 1u);
    EXPECT_EQ(record->buddies[0].buddyId, "7");
    EXPECT_EQ(record->buddies[0].clanTag, "TV");
    EXPECT_EQ(record->buddies[0].isNew, "1");
    ASSERT_EQ(record->bannedBuddies.size(), 1u);
    // The server's banned_id lands in buddyId, because banned players use the same fields as
    // buddies.
    EXPECT_EQ(record->bannedBuddies[0].buddyId, "66");
    EXPECT_EQ(record->bannedBuddies[0].nickname, "Troll");
    // The answer has no group for a banned player; the processor fills in this word itself.
    EXPECT_EQ(record->bannedBuddies[0].group, "banned");
    EXPECT_EQ(record->netcafeId, 77);
    EXPECT_EQ(record->netcafeLevel, 2);
    EXPECT_EQ(record->netcafeName, "Cafe");
    ASSERT_TRUE(modes);

    // The body was logged, but never the cookie or the auth hash.
    ASSERT_FALSE(log.of("TokenAuthProcessor").empty());
    // Searches every logger's records, since the body could also be written under one of the other
    // logger names.
    EXPECT_EQ(log.allText().find("c00kie-secret"), std::string::npos) << log.allText();
    EXPECT_EQ(log.allText().find("hash-secret"), std::string::npos);
}

TEST_F(TokenAuth, FailedLoginBodyIsLoggedWithoutItsSecrets)
{
    // Two different ways to fail: the first body is refused by name, the second has no refusal but
    // lacks an account id. Both carry the secrets, because the body is logged on either path.
    answer(a({{s("pelago_auth"), s("denied")}, {s("cookie"), s("c00kie-secret")}, {s("auth_hash"), s("hash-secret")}}));
    answer(a({{s("cookie"), s("c00kie-secret")}, {s("auth_hash"), s("hash-secret")}}));
    EXPECT_EQ(journal, (std::vector<std::string>{"fatal 9", "fatal 9"}));
    // Exactly one record: the refused body also has no account id, but it ends at the refusal and
    // never gets to this message.
    ASSERT_EQ(log.of("TokenAuthProcessor account id is empty").size(), 1u);
    bool errorLogged = false;
    for (const auto& r : log.of("TokenAuthProcessor"))
        errorLogged |= r.level == log4cxx::Level::ERROR_INT;
    EXPECT_TRUE(errorLogged);
    // A different logger from "TokenAuthProcessor": its name ends in a space, and of() compares
    // whole names. The refusal came first, so its text is in record 0.
    EXPECT_EQ(log.of("TokenAuthProcessor ").at(0).message, "error code:denied");
    EXPECT_EQ(log.allText().find("c00kie-secret"), std::string::npos) << log.allText();
    EXPECT_EQ(log.allText().find("hash-secret"), std::string::npos);
}

TEST_F(TokenAuth, ServerTextInTheLogCannotStartALineAndIsCut)
{
    // Holds a newline, a carriage return, an escape character and a backslash, all near the front
    // so they survive the cut, followed by 100000 letters that force it.
    const std::string forged = "x\n2026-12-14 04:35:08,480 ERROR forged\r\x1b[2J\\" + std::string(100000, 'y');
    answer(a({{s("pelago_auth"), s("denied")}, {s("note"), s(forged)}}));
    // Without this flag the test would pass when no record held the text, because the checks in
    // the loop would never run.
    bool seen = false;
    for (const auto& r : log.of("TokenAuthProcessor"))
    {
        if (r.message.find("forged") == std::string::npos)
            continue;
        seen = true;
        // No raw control character may remain, since a newline would let server text pass for a
        // log line of its own.
        EXPECT_EQ(r.message.find_first_of("\n\r\x1b"), std::string::npos);
        EXPECT_NE(r.message.find("x\\n2026"), std::string::npos);
        // The escape character turns into the four characters \x1b and the single backslash is
        // doubled, so a backslash sent by the server cannot be mistaken for the start of an
        // escape.
        EXPECT_NE(r.message.find("\\x1b[2J\\\\"), std::string::npos);
        EXPECT_LT(r.message.size(), 4200u) << "a body is cut to a few KiB";
        // A cut record says so in its text, with a note that ends in "bytes)".
        EXPECT_NE(r.message.find("bytes)"), std::string::npos);
    }
    EXPECT_TRUE(seen);
}

TEST_F(TokenAuth, InfosWithoutTheAccountSkipsEvaluation)
{
    // infos has an entry for account 43 only. With none for 42 the level stays empty and liked_num
    // is not taken either, though evaluation holds 9; the login record is still sent.
    answer(a({{s("account_id"), s("42")},
              {s("infos"), a({{i(43), a({{s("level"), s("12")}})}})},
              {s("evaluation"), a({{s("liked_num"), i(9)}})}}));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->accountInfo.level, "");
    EXPECT_EQ(record->accountInfo.likedNum, 0);
}

TEST_F(TokenAuth, BuddyEntryThatIsNotAListIsSkippedWithOneError)
{
    // The entry for account 42 is text where a list of buddies belongs. The bad part is left out
    // and the login goes on with an empty list.
    answer(a({{s("account_id"), s("42")}, {s("buddy_list"), a({{i(42), s("oops")}})}}));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->buddies.empty());
    // Adds 1 only for a record that has both this exact message and the ERROR level, so the error
    // must be logged once and not repeated.
    int cant = 0;
    for (const auto& r : log.of("TokenAuthProcessor"))
        cant += r.message == "CANT GET buddydata" && r.level == log4cxx::Level::ERROR_INT;
    EXPECT_EQ(cant, 1);
}

} // namespace

} // namespace token_auth_processor_test_file
