// The sign-in road driven by bus emitters standing in for the network module.
#include "support/LogCapture.h"
#include "support/LogicTestSupport.h"

#include "Data/MasterLoginResponseData.h"
#include "Msg/Auth.h"
#include "Msg/Error.h"
#include "Msg/Lobby.h"
#include "Msg/Reconnect.h"
#include "Utils/RijndaelCipher.h"

#include <boost/bind/bind.hpp>
#include <fstream>

using namespace logictest;
using namespace boost::placeholders;

namespace {

const unsigned char kKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const std::string kAccount = "account-000042"; // 14 bytes: prefix + account fill one block

// Encrypts with the fixture's key and gives two hex digits per byte. The plaintext has to be a
// whole number of 16-byte blocks, so callers choose their lengths to fit.
std::string cipherHex(const std::string& plain)
{
    std::string hex;
    RijndaelCipher::encryptHex(reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()),
                               &hex, kKey);
    return hex;
}

// Lays out the token's plaintext: a two-byte length with the low byte first, the account, then the
// game token. With prefix 14 the first bytes are 0x0e and 0x00. The prefix is a separate argument
// so that a test can make it disagree with the account's real length.
std::string plaintext(int16_t prefix, const std::string& account, const std::string& gameToken)
{
    std::string p;
    p += static_cast<char>(prefix & 0xff);
    p += static_cast<char>((prefix >> 8) & 0xff);
    return p + account + gameToken;
}

// Plants a known account and key in the lobby state, so a test can encrypt tokens that the logic
// core will accept without any launcher. Errors, tokens and the disconnect notice go into one
// recorder, which also keeps their order.
class SignInTest : public LogicCoreTest
{
protected:
    void SetUp() override
    {
        LogicCoreTest::SetUp();
        boost::shared_ptr<Data::ZuProfile> profile(new Data::ZuProfile);
        profile->accountBytes.assign(kAccount.begin(), kAccount.end());
        profile->keyBytes.assign(kKey, kKey + 16);
        DataPool::LogicState::lobbyState_->launcherProfile = profile;

        rec.keep(Msg::Auth::GameToken_Ready_Notify.connect(
            [this](const std::string& token, const std::string&, int, const std::string&) {
                rec.add("token:" + token);
            }));
        rec.keep(Msg::Error::Fatal_Error_Notify.connect(
            [this](int code, const std::string&, int, const std::string&) { rec.add("fatal:" + std::to_string(code)); }));
        rec.keep(Msg::Error::Global_Error_Notify.connect(
            [this](int code, boost::shared_ptr<void> p, const std::string&, int, const std::string&) {
                // Records only whether a payload came along, not its value.
                rec.add("global:" + std::to_string(code) + (p ? "+payload" : ""));
            }));
        rec.keep(Msg::Lobby::UISelf_Disconnect_Notify.connect(
            [this](const std::string&, int, const std::string&) { rec.add("self-disconnect"); }));
    }
    Recorder rec;
};

// The valid row has 2 + 14 + 16 = 32 bytes; with the first 16 taken off, the sixteen T's are the
// token. A plaintext that ends right after the account is valid too and gives an empty token,
// which is why its row expects "token:" and not "". The refused rows each break one thing: the
// number of digits, the length prefix, the account, or having any text at all.
TEST_F(SignInTest, AuthTokenTable)
{
    const std::string gameToken(16, 'T'); // keeps the plaintext a whole number of blocks
    struct Row
    {
        const char* what;
        std::string hex;
        std::string emitted; // "" = refused
    } rows[] = {
        {"valid", cipherHex(plaintext(14, kAccount, gameToken)), "token:" + gameToken},
        {"exactly L+2 bytes: empty token", cipherHex(plaintext(14, kAccount, "")), "token:"},
        {"31 hex digits", cipherHex(plaintext(14, kAccount, gameToken)).substr(0, 31), ""},
        {"33 hex digits", cipherHex(plaintext(14, kAccount, gameToken)) + "0", ""},
        {"prefix says L+1", cipherHex(plaintext(15, kAccount, gameToken)), ""},
        {"other account", cipherHex(plaintext(14, "account-000043", gameToken)), ""},
        {"empty", "", ""},
    };
    for (const Row& row : rows)
    {
        rec.clear();
        // Without this, the token of an earlier row could pass for the result of the current one.
        DataPool::LogicState::lobbyState_->setGameToken(nullptr);
        LogCapture log;
        Msg::Auth::AuthToken_Ready_Notify(row.hex, VK_HERE);
        if (row.emitted.empty())
        {
            // Refused: no game token, the UI hears about it, and the log says why without the token.
            EXPECT_EQ(std::vector<std::string>{"fatal:7"}, rec.entries()) << row.what;
            EXPECT_FALSE(DataPool::LogicState::lobbyState_->gameToken()) << row.what;
            EXPECT_TRUE(log.contains("auth token refused")) << row.what;
            // An empty text is skipped because every string contains it, so the check could not
            // hold.
            if (!row.hex.empty())
            {
                EXPECT_FALSE(log.contains(row.hex)) << row.what;
            }
        }
        else
        {
            EXPECT_EQ(std::vector<std::string>{row.emitted}, rec.entries()) << row.what;
            ASSERT_TRUE(DataPool::LogicState::lobbyState_->gameToken()) << row.what;
            // Cuts off the six characters of "token:" to compare the bare token.
            EXPECT_EQ(row.emitted.substr(6), *DataPool::LogicState::lobbyState_->gameToken()) << row.what;
        }
    }
}

// The emit on the network thread only hands the work over, so joining that thread does not mean
// the token has been handled; hence the wait.
TEST_F(SignInTest, AuthTokenFromTheNetworkThreadIsHandledOnTheLogicThread)
{
    start();
    boost::thread::id handledOn;
    rec.keep(Msg::Auth::GameToken_Ready_Notify.connect(
        [&](const std::string&, const std::string&, int, const std::string&) { handledOn = boost::this_thread::get_id(); }));
    std::thread network([] { Msg::Auth::AuthToken_Ready_Notify(cipherHex(plaintext(14, kAccount, std::string(16, 'x'))), VK_HERE); });
    network.join();
    ASSERT_TRUE(waitFor([&] { return rec.has("token:" + std::string(16, 'x')); }));
    EXPECT_NE(boost::this_thread::get_id(), handledOn);
    // A default id belongs to no thread, so equality would mean that the handler never ran.
    EXPECT_NE(boost::thread::id(), handledOn);
}

// The error has to be the only entry, and the profile must not be announced after it. The logic
// thread is not started, so both can be checked as soon as the emit returns.
TEST_F(SignInTest, AppStartWithoutLauncherIsFatalZeroAndAnnouncesNothing)
{
    bool announced = false;
    rec.keep(Msg::Auth::ZuProfile_Ready_Notify.connect(
        [&](const std::string&, int, const std::string&) { announced = true; }));
    Msg::Auth::App_Start_Notify(VK_HERE);
    EXPECT_EQ(std::vector<std::string>{"fatal:0"}, rec.entries());
    EXPECT_FALSE(announced);
}

// Reasons 2 and 3 raise global error 16, with the payload passed on if there is one, while reason
// 1 raises fatal error 11. In each case the error comes before the disconnect notice, and the
// buddies' online state is reset.
TEST_F(SignInTest, ChatServerDisconnectReasons)
{
    struct Row
    {
        int reason;
        bool payload;
        std::vector<std::string> expected;
    } rows[] = {
        {3, true, {"global:16+payload", "self-disconnect"}},
        {2, false, {"global:16", "self-disconnect"}},
        {1, false, {"fatal:11", "self-disconnect"}},
    };
    for (const Row& row : rows)
    {
        rec.clear();
        // Reach the main hall first, with one buddy online.
        Msg::Lobby::ChatServer_Connect_Notify(VK_HERE);
        ASSERT_EQ(process::Stage_MainHall, core()->getStage());
        auto chat = DataPool::LogicState::chatState_;
        chat->onlineBuddyCount = 1;
        chat->buddyGroups["friend"].onlineCount = 1;
        chat->users["7"].presence = 1;

        // Stays at -1 if no global error is raised, as with reason 1, so the stage is compared
        // only for the other rows.
        int stageAtError = -1;
        // Looks at the state while the error is being raised: the stage must already be back at
        // login and the online count at 0, so that a listener never sees the old hall. The
        // connection is scoped to the row because its handler refers to a local of the loop.
        boost::signals2::scoped_connection c = Msg::Error::Global_Error_Notify.connect(
            [&](int, boost::shared_ptr<void>, const std::string&, int, const std::string&) {
                stageAtError = core()->getStage();
                EXPECT_EQ(0u, DataPool::LogicState::chatState_->onlineBuddyCount);
            });
        // The shared pointer to void remembers that it was given a uint32_t, so it deletes the
        // value correctly.
        boost::shared_ptr<void> until(row.payload ? new uint32_t(1900000000u) : nullptr);
        Msg::Auth::ChatServer_Disconnect_Notify(row.reason, until, VK_HERE);

        EXPECT_EQ(row.expected, rec.entries()) << row.reason;
        EXPECT_EQ(process::Stage_Login, core()->getStage());
        if (row.reason != 1)
        {
            EXPECT_EQ(process::Stage_Login, stageAtError);
        }
        EXPECT_EQ(0u, chat->onlineBuddyCount);
        EXPECT_EQ(0, chat->buddyGroups["friend"].onlineCount);
        EXPECT_EQ(0, chat->users["7"].presence);
    }
}

TEST_F(SignInTest, MasterLoginKeepsCookieAndHandsTheAnswerBack)
{
    boost::shared_ptr<Data::Protocol::MasterLoginResponseData> answer(new Data::Protocol::MasterLoginResponseData);
    answer->cookie = "c00kie";
    answer->accountId = "42";
    boost::shared_ptr<Data::Protocol::MasterLoginResponseData> handedBack;
    rec.keep(Msg::Auth::ChatServerLoginData_Update_Invoke.connect(
        [&](boost::shared_ptr<Data::Protocol::MasterLoginResponseData> a, const std::string&, int,
            const std::string&) { handedBack = a; }));
    rec.keep(Msg::Auth::ChatServer_Connect_Invoke.connect(
        [&](boost::shared_ptr<Data::Protocol::MasterLoginResponseData>, const std::string&, int,
            const std::string&) { rec.add("chat-connect"); }));

    Msg::Auth::MasterLogin_Return_Notify(answer, VK_HERE);
    ASSERT_TRUE(DataPool::LogicState::lobbyState_->loginCookie());
    EXPECT_EQ("c00kie", *DataPool::LogicState::lobbyState_->loginCookie());
    // Compares the pointers: the very object that came in is handed back, not a copy.
    EXPECT_EQ(answer, handedBack);
    EXPECT_TRUE(rec.has("chat-connect"));
    EXPECT_EQ(process::Stage_Login, core()->getStage());

    // In another stage the answer only refreshes the credentials.
    Msg::Lobby::ChatServer_Connect_Notify(VK_HERE);
    // Forgets the first "chat-connect", so that the check below sees only what the second answer
    // causes.
    rec.clear();
    // Changes the same answer object, so the cookie is the only difference between the two logins;
    // the stage decides what happens.
    answer->cookie = "second";
    Msg::Auth::MasterLogin_Return_Notify(answer, VK_HERE);
    EXPECT_EQ("second", *DataPool::LogicState::lobbyState_->loginCookie());
    EXPECT_FALSE(rec.has("chat-connect"));
    EXPECT_EQ(process::Stage_MainHall, core()->getStage());
}

// The accept alone must change the stage, tell the UI and ask for the reconnect check. That last
// request has to carry false, which is why the handler stores !b.
TEST_F(SignInTest, ChatServerAcceptMovesToTheMainHall)
{
    bool ready = false;
    bool reconnectCheck = false;
    rec.keep(Msg::Lobby::UIChatServer_Ready_Notify.connect(
        [&](const std::string&, int, const std::string&) { ready = true; }));
    rec.keep(Msg::Reconnect::CoreCheckGame_Reconnect_Invoke.connect(
        [&](bool b, const std::string&, int, const std::string&) { reconnectCheck = !b; }));
    Msg::Lobby::ChatServer_Connect_Notify(VK_HERE);
    EXPECT_EQ(process::Stage_MainHall, core()->getStage());
    EXPECT_TRUE(ready);
    EXPECT_TRUE(reconnectCheck);
}

} // namespace

namespace {

// The whole road with the fake launcher component serving the identity.
TEST_F(SignInTest, WholeRoadFromAppStartToTheMainHall)
{
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the reload reads it.
    std::ofstream(configDir_ + "/common.ini") << "[common]\npartner_name=tester\n[launcher]\nlibrary=" << binDir()
                                              << "/libfake_launchproxy.so\n";
    config::CommonConfig::getInstance().reload();
    // Drops the identity planted by SetUp, so the profile found later can only be the one the
    // launcher served.
    DataPool::LogicState::lobbyState_->launcherProfile.reset();
    start();

    bool profileReady = false;
    bool chatConnect = false;
    rec.keep(Msg::Auth::ZuProfile_Ready_Notify.connect(
        [&](const std::string&, int, const std::string&) { profileReady = true; }));
    rec.keep(Msg::Auth::ChatServer_Connect_Invoke.connect(
        [&](boost::shared_ptr<Data::Protocol::MasterLoginResponseData>, const std::string&, int,
            const std::string&) { chatConnect = true; }));

    Msg::Auth::App_Start_Notify(VK_HERE);
    ASSERT_TRUE(waitFor([&] { return profileReady; })) << "fatal errors: " << rec.entries().size();
    auto lobby = DataPool::LogicState::lobbyState_;
    ASSERT_TRUE(lobby->launcherProfile);
    EXPECT_EQ("tester", lobby->partnerName);

    // The authentication server's answer, made for the identity the launcher served.
    const Data::ZuProfile& profile = *lobby->launcherProfile;
    ASSERT_EQ(16u, profile.keyBytes.size());
    std::string plain;
    const std::size_t len = profile.accountBytes.size();
    // The same layout as in plaintext(), but with the length and bytes of the served account,
    // which this test does not know in advance.
    plain += static_cast<char>(len & 0xff);
    plain += static_cast<char>((len >> 8) & 0xff);
    plain.append(profile.accountBytes.begin(), profile.accountBytes.end());
    // Fills up to the next full block and adds one more, so the token is never empty. An account
    // of 10 bytes gives 12 so far, then 4 + 16 = 20 G's, 32 bytes in all.
    plain.append((16 - plain.size() % 16) % 16 + 16, 'G');
    std::string hex;
    RijndaelCipher::encryptHex(reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()),
                               &hex, profile.keyBytes.data());
    std::thread network([&] { Msg::Auth::AuthToken_Ready_Notify(hex, VK_HERE); });
    network.join();
    // Exactly one entry also means that no error was recorded on the way.
    ASSERT_TRUE(waitFor([&] { return rec.entries().size() == 1u; }));
    EXPECT_EQ("token:" + plain.substr(len + 2), rec.entries()[0]);

    boost::shared_ptr<Data::Protocol::MasterLoginResponseData> answer(new Data::Protocol::MasterLoginResponseData);
    answer->cookie = "cookie";
    answer->accountId = "42";
    Msg::Auth::MasterLogin_Return_Notify(answer, VK_HERE);
    ASSERT_TRUE(waitFor([&] { return chatConnect; }));
    Msg::Lobby::ChatServer_Connect_Notify(VK_HERE);
    // The logic thread is running here, so the accept is handled some time after the emit and the
    // stage has to be polled.
    ASSERT_TRUE(waitFor([&] { return stage() == process::Stage_MainHall; }));
}

} // namespace
