/*
 * Runs the sign-in steps on the logic thread and passes each result on as a further bus signal.
 * The start notice yields the launcher profile, whose key and account bytes are later used to
 * check the auth token; an accepted token yields the game token, and the master login's answer the
 * login cookie. These values are kept in the shared lobby state, so the profile must be stored
 * before an auth token arrives, or the token is refused. Failures leave as error signals, and the
 * loss of the chat connection is handled here too.
 */
#include "process/auth/AuthProcess.h"

#include "Data/MasterLoginResponseData.h"
#include "DataPool/LogicState.h"
#include "Msg/Auth.h"
#include "Msg/Error.h"
#include "Msg/Lobby.h"
#include "Msg/Types.h"
#include "SingletonT.h"
#include "process/auth/LaunchProxyReader.h"
#include "Utils/RijndaelCipher.h"
#include "VkCore.h"
#include "VkNet.h"
#include "config/CommonConfig.h"

#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>

namespace process
{

namespace
{
const char *const kAuthProcessSource = "process\\auth\\AuthProcess";

// Builds the qualified name for a signal's location: fn("onAppStart") gives
// "process::AuthProcess::onAppStart".
std::string fn(const char *name) { return std::string("process::AuthProcess::") + name; }

log4cxx::LoggerPtr authLog()
{
    static log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("AuthProcess");
    return logger;
}
} // namespace

// The slots are bound to the bare this pointer, which keeps nothing alive, so each connection is
// stored for the destructor to drop. A new subscription has to go into connections_ as well.
AuthProcess::AuthProcess()
{
    using namespace boost::placeholders;
    connections_.push_back(
        Msg::Auth::App_Start_Notify.connect(boost::bind(&AuthProcess::onAppStart, this, _1, _2, _3)));
    connections_.push_back(
        Msg::Auth::AuthToken_Ready_Notify.connect(boost::bind(&AuthProcess::onAuthTokenReady, this, _1, _2, _3, _4)));
    connections_.push_back(Msg::Auth::MasterLogin_Return_Notify.connect(
        boost::bind(&AuthProcess::onMasterLoginReturn, this, _1, _2, _3, _4)));
    connections_.push_back(Msg::Auth::RegisterFailed_Notify.connect(
        boost::bind(&AuthProcess::onRegisterFailedNotify, this, _1, _2, _3, _4)));
    connections_.push_back(Msg::Auth::ChatServer_Disconnect_Notify.connect(
        boost::bind(&AuthProcess::onChatServer_Disconnect_Notify, this, _1, _2, _3, _4, _5)));
}

AuthProcess::~AuthProcess()
{
    // A plain signals2 connection does not disconnect when it is destroyed, so clearing the vector
    // alone would leave the slots attached.
    for (boost::signals2::connection &c : connections_)
        c.disconnect();
}

void AuthProcess::onAppStart(const std::string &file, int line, const std::string &func)
{
    // A true result means the call was posted to the logic thread, where this handler runs again
    // from the top. boost::bind copies file and func, so the emitter's references need not outlive
    // its call. The other handlers start the same way.
    if (VkCore::hop(boost::bind(&AuthProcess::onAppStart, this, file, line, func)))
        return;
    boost::shared_ptr<Data::ZuProfile> profile;
    // A reported success with a null profile counts as a failure too, so the code below can rely
    // on the pointer.
    if (!readLaunchProxyProfile(profile) || !profile)
    {
        LOG4CXX_ERROR(authLog(), "launcher identity not readable");
        Msg::Error::Fatal_Error_Notify(Msg::EM_GetZuProfileFailed, kAuthProcessSource, 54, fn("onAppStart"));
        return;
    }
    // With no lobby state the profile is not kept, and onAuthTokenReady then has no key to work
    // with.
    if (auto lobby = DataPool::LogicState::lobbyState_)
    {
        lobby->launcherProfile = profile;
        lobby->partnerName = config::CommonConfig::getInstance().getPartnerNameFromReg();
    }
    // Sent after the profile and partner name are stored, so a listener reading the lobby state
    // finds both.
    Msg::Auth::ZuProfile_Ready_Notify(kAuthProcessSource, 62, fn("onAppStart"));
}

namespace
{
// Why an auth token was refused; empty when it was accepted and gameToken holds the token.
std::string checkAuthToken(const std::string &authToken, const Data::ZuProfile *profile, std::string &gameToken)
{
    // decryptHex receives the key as a bare pointer without a length, so its size has to be
    // checked here first.
    if (!profile || profile->keyBytes.size() != static_cast<std::size_t>(RijndaelCipher::kKeySize))
        return "no launcher key";
    std::string plain;
    if (!RijndaelCipher::decryptHex(authToken.data(), &plain, profile->keyBytes.data(),
                                    static_cast<int>(authToken.size())) ||
        plain.empty())
        return "not a whole number of cipher blocks";
    const std::vector<unsigned char> &account = profile->accountBytes;
    const std::size_t len = account.size();
    // The plain text is a two-byte account length, the account, then the game token. A 5-byte
    // account needs at least 7 bytes; this test keeps the reads of plain[0], plain[1] and the
    // account loop in bounds.
    if (plain.size() < len + 2)
        return "too short";
    // Low byte first: 0x2C 0x01 gives 300. The unsigned casts stop a byte of 0x80 or more from
    // being sign-extended into the other half. A prefix with the top bit set turns negative and
    // matches no account length.
    const int16_t prefix =
        static_cast<int16_t>(static_cast<unsigned char>(plain[0]) | (static_cast<unsigned char>(plain[1]) << 8));
    if (prefix != static_cast<int>(len))
        return "account length differs";
    for (std::size_t i = 0; i < len; ++i)
        if (static_cast<unsigned char>(plain[2 + i]) != account[i])
            return "issued for another account";
    // Takes everything after the account: with a 5-byte account and 37 bytes of plain text, the
    // token is the 30 bytes from index 7.
    gameToken.assign(plain, len + 2, std::string::npos);
    return std::string();
}
} // namespace

void AuthProcess::onAuthTokenReady(std::string authToken, const std::string &file, int line, const std::string &func)
{
    if (VkCore::hop(boost::bind(&AuthProcess::onAuthTokenReady, this, authToken, file, line, func)))
        return;
    auto lobby = DataPool::LogicState::lobbyState_;
    std::string gameToken;
    // A missing lobby is passed as a null profile and so ends as a refusal.
    const std::string refused = checkAuthToken(authToken, lobby ? lobby->launcherProfile.get() : nullptr, gameToken);
    if (!refused.empty())
    {
        // Sign-in cannot go on: say why (never the token) and let the UI report it.
        LOG4CXX_ERROR(authLog(), "auth token refused: " << refused << " (" << authToken.size() << " characters)");
        Msg::Error::Fatal_Error_Notify(Msg::EM_TokenNotReady, kAuthProcessSource, 105, fn("onAuthTokenReady"));
        return;
    }
    // Stored before the notice below, so listeners can also read the token from the lobby state.
    if (lobby)
        lobby->setGameToken(boost::shared_ptr<std::string>(new std::string(gameToken)));
    Msg::Auth::GameToken_Ready_Notify(gameToken, kAuthProcessSource, 105, fn("onAuthTokenReady"));
}

void AuthProcess::onMasterLoginReturn(boost::shared_ptr<Data::Protocol::MasterLoginResponseData> answer,
                                      const std::string &file, int line, const std::string &func)
{
    if (VkCore::hop(boost::bind(&AuthProcess::onMasterLoginReturn, this, answer, file, line, func)))
        return;
    if (auto lobby = DataPool::LogicState::lobbyState_)
    {
        // A null answer stores an empty cookie, not a null pointer, and replaces any earlier one.
        lobby->setLoginCookie(boost::shared_ptr<std::string>(new std::string(answer ? answer->cookie : std::string())));
        // Also covers a lobby started with a game token, which never saw an auth token.
        if (SingletonT<VkNet>::isCreated())
        {
            // The atomic load takes a counted copy, so the string stays valid even if gameToken_
            // is replaced on another thread meanwhile. A null leaves the lobby's present token
            // alone; otherwise VkNet's token replaces it.
            boost::shared_ptr<std::string> token = boost::atomic_load(&SingletonT<VkNet>::getInstance()->gameToken_);
            if (token)
                lobby->setGameToken(token);
        }
    }
    // The chat login data is announced before the state event is triggered, and a null answer is
    // passed on in both.
    Msg::Auth::ChatServerLoginData_Update_Invoke(answer, kAuthProcessSource, 120, fn("onMasterLoginReturn"));
    SingletonT<VkCore>::getInstance()->triggerEvent(Event_MasterLoginReturn_NOTIFY, answer);
}

void AuthProcess::onRegisterFailedNotify(int code, const std::string &file, int line, const std::string &func)
{
    if (VkCore::hop(boost::bind(&AuthProcess::onRegisterFailedNotify, this, code, file, line, func)))
        return;
    // The code is relayed unchanged; the gain is that the UI signal is emitted from the logic
    // thread.
    Msg::Auth::UIRegister_Failed_Notify(code, kAuthProcessSource, 131, fn("onRegisterFailedNotify"));
}

void AuthProcess::onChatServer_Disconnect_Notify(int reason, boost::shared_ptr<void> payload, const std::string &file,
                                                 int line, const std::string &func)
{
    if (VkCore::hop(boost::bind(&AuthProcess::onChatServer_Disconnect_Notify, this, reason, payload, file, line, func)))
        return;
    // The event carries no data; the payload is used only by the ban error below.
    SingletonT<VkCore>::getInstance()->triggerEvent(Event_ChatServerDisconnect_NOTIFY, boost::shared_ptr<void>());
    if (auto chat = DataPool::LogicState::chatState_)
        chat->markOffline();
    // Reasons 2 and 3 go out as a ban, with the payload attached; any other, such as 1, is a fatal
    // disconnect without it.
    if (reason == 2 || reason == 3)
        Msg::Error::Global_Error_Notify(Msg::EM_BannedToDate, payload, kAuthProcessSource, 147,
                                        fn("onChatServer_Disconnect_Notify"));
    else
        Msg::Error::Fatal_Error_Notify(Msg::EM_ServerDisconnected, kAuthProcessSource, 152,
                                       fn("onChatServer_Disconnect_Notify"));
    // Sent last and for every reason, once the chat state is marked offline and the error is out.
    Msg::Lobby::UISelf_Disconnect_Notify(kAuthProcessSource, 155, fn("onChatServer_Disconnect_Notify"));
}

// Does nothing on purpose of the state change itself; onChatServer_Disconnect_Notify carries out
// the disconnect's effects.
void AuthProcess::stateEnter_ChatServerDisconnect_Notify(int, int, int, bool *, boost::shared_ptr<void>) {}

} // namespace process
