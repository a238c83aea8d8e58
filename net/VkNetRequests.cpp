// The network module's handlers of the lobby's master-server requests: each hops to the message
// thread, stores what the request carries, and calls one operation of the master connection.
#include "VkNet.h"

#include "Msg/Auth.h"
#include "Msg/DailyTask.h"
#include "Msg/Lobby.h"
#include "Msg/StoreRequest.h"
#include "config/StartParams.h"
#include "conn/TzMasterConn.h"

#include <boost/bind/bind.hpp>

using namespace boost::placeholders;

// Call this once per object: each connect adds another slot, so a second call would run every
// handler twice for one signal. The connection that connect returns becomes a scoped_connection in
// busWiring_, which disconnects when the vector is cleared or destroyed. The placeholders pass the
// signal's arguments by position, so a change to a signal's signature has to be matched both here
// and in the handler's parameters.
void VkNet::connectRequestHandlers()
{
    busWiring_.emplace_back(Msg::Auth::GameToken_Ready_Notify.connect(boost::bind(&VkNet::onGameTokenReady, this, _1, _2, _3, _4)));
    busWiring_.emplace_back(Msg::Auth::RegisterNickname_Ready_Notify.connect(boost::bind(&VkNet::onRegisterNicknameReady, this, _1, _2, _3, _4)));
    busWiring_.emplace_back(Msg::Auth::MasterServer_Connect_Invoke.connect(boost::bind(&VkNet::onMasterServerConnectInvoke, this, _1, _2, _3)));
    busWiring_.emplace_back(Msg::Auth::UserData_Required_Invoke.connect(boost::bind(&VkNet::onUserData_Required_Invoke, this, _1, _2, _3, _4)));
    // The texts of these two are copied at once: the sender's buffer is gone when the message
    // thread gets to them.
    busWiring_.emplace_back(Msg::StoreRequest::RequestStoreData.connect([this](int first, int second, const char* accountId) {
        // Null becomes an empty string, because building a std::string from a null pointer is
        // undefined. The conversion runs on the emitter's thread before the handler can hop, so a
        // queued call owns its text.
        requestProductionInStore(first, second, std::string(accountId ? accountId : ""));
    }));
    busWiring_.emplace_back(Msg::StoreRequest::RequestPurchase.connect([this](int first, const char* text, int third) {
        purchaseProduct(first, std::string(text ? text : ""), third);
    }));
    busWiring_.emplace_back(Msg::StoreRequest::RequestFreeHeroes.connect(boost::bind(&VkNet::requestFreeHeroes, this)));
    busWiring_.emplace_back(Msg::Auth::MatchRecord_Required_Notify.connect(boost::bind(&VkNet::onMatchRecord_Required_Invoke, this, _1, _2)));
    busWiring_.emplace_back(Msg::Auth::InitializeMMR.connect(boost::bind(&VkNet::initializeMMR, this, _1, _2)));
    busWiring_.emplace_back(Msg::Lobby::RequestLocalUserUpgrades.connect(
        boost::bind(&VkNet::onRequestLocalUserUpgrades_Invoke, this, _1, _2, _3)));
    busWiring_.emplace_back(Msg::DailyTask::RequestDailyTasks.connect(boost::bind(&VkNet::requestDailyTasks, this, _1)));
    busWiring_.emplace_back(Msg::DailyTask::RequestChangeTask.connect(boost::bind(&VkNet::requireChangeTask, this, _1)));
    busWiring_.emplace_back(Msg::StoreRequest::RequestSelectReward.connect(boost::bind(&VkNet::selectReward, this, _1)));
    busWiring_.emplace_back(Msg::StoreRequest::UseIcon.connect(boost::bind(&VkNet::onUseIcon, this, _1)));
    // The two proficiency signals lead to differently named handlers. Were they overloads of one
    // name, the bare member pointer given to bind, here and in the hop, would be ambiguous and
    // need a cast.
    busWiring_.emplace_back(Msg::Auth::HeroProficiency_Required_Invoke.connect(boost::bind(&VkNet::onHeroProficiency_Invoke, this)));
    busWiring_.emplace_back(Msg::Auth::HeroProficiency_WithAcc_Required_Invoke.connect(
        boost::bind(&VkNet::onHeroProficiency_WithAcc_Invoke, this, _1, _2)));
    busWiring_.emplace_back(Msg::Auth::RequestGameMode.connect(boost::bind(&VkNet::requestGameModeStatus, this)));
    busWiring_.emplace_back(Msg::Lobby::RequestUserIdentifier.connect(boost::bind(&VkNet::requestIdentifier, this, _1)));
    busWiring_.emplace_back(Msg::Lobby::RequestZuPrivilegeGift.connect(boost::bind(&VkNet::onPrivilegeGift_Invoke, this, _1, _2)));
    busWiring_.emplace_back(Msg::StoreRequest::ExchangeProduct.connect(boost::bind(&VkNet::onExchangeProduct, this, _1)));
    busWiring_.emplace_back(Msg::StoreRequest::RequestProductPrice.connect(boost::bind(&VkNet::requestProductPrice, this, _1, _2, _3)));
    busWiring_.emplace_back(Msg::Lobby::RequestSystemNotification.connect(boost::bind(&VkNet::requestSystemNotification, this, _1, _2, _3)));
    busWiring_.emplace_back(Msg::Lobby::RequestLevelUpRewards.connect(boost::bind(&VkNet::requestLevelUpRewards, this, _1, _2, _3, _4)));
    busWiring_.emplace_back(Msg::StoreRequest::SendArtifactRequest.connect(boost::bind(&VkNet::sendArtifactToBuddy, this, _1, _2, _3)));
    busWiring_.emplace_back(Msg::StoreRequest::RequestAllGoods.connect(boost::bind(&VkNet::requestAllGoods, this)));
    busWiring_.emplace_back(Msg::StoreRequest::RequestBuyGoods.connect(boost::bind(&VkNet::requestBuyGoods, this, _1, _2, _3)));
    busWiring_.emplace_back(Msg::Lobby::RequeseTrainingLevelStatus.connect(boost::bind(&VkNet::requestTraingLevelStatus, this)));
    busWiring_.emplace_back(Msg::Lobby::SendFinishTrainingLevel.connect(boost::bind(&VkNet::sendFinishTrainingLevel, this, _1)));
}

// Moves the module from signing in to talking to the master server. The steps depend on each
// other: the connection has to exist and the token has to be stored before the authentication
// request goes out.
void VkNet::onGameTokenReady(std::string token, std::string file, int line, std::string function)
{
    // On another thread this queues the same call with copies of the arguments and returns; the
    // queued call then enters the method again, passes this line and does the work. Everything
    // below therefore touches the connections on the message thread, or directly on the caller's
    // when no message thread runs.
    VKNET_HOP(&VkNet::onGameTokenReady, this, token, file, line, function);
    // A token from the sign-in ends the authentication connection's job; one from the command
    // line never had one.
    std::string commandLineToken;
    // Only the yes or no answer matters here. The string is needed as an output argument and is
    // not read afterwards; the token that gets stored is the one the signal carried.
    if (!config::StartParams::getInstance().isStartwToken(commandLineToken))
        stopConnectionThreads(kAuthConn);
    createInitConns(kMasterConn);
    // Stored before the request below, which takes no token argument. A new string replaces the
    // old one instead of being edited in place, so a thread that has already loaded the previous
    // pointer keeps an unchanged text until it lets go.
    boost::atomic_store(&gameToken_, boost::shared_ptr<std::string>(new std::string(token)));
    if (tzMasterConn_)
        tzMasterConn_->sendTokenAuthRequest();
}

// With no master connection the nickname is dropped: nothing is queued for later and the sender is
// not told. The other handlers that test tzMasterConn_ behave the same way.
void VkNet::onRegisterNicknameReady(std::string nickname, std::string file, int line, std::string function)
{
    VKNET_HOP(&VkNet::onRegisterNicknameReady, this, nickname, file, line, function);
    if (tzMasterConn_)
        tzMasterConn_->sendPelagoRegisterRequest(nickname);
}

// Repeats the authentication request with whatever gameToken_ holds. Unlike onGameTokenReady it
// neither creates the connection nor stores a token, so it has an effect only once a master
// connection exists.
void VkNet::onMasterServerConnectInvoke(std::string file, int line, std::string function)
{
    VKNET_HOP(&VkNet::onMasterServerConnectInvoke, this, file, line, function);
    if (tzMasterConn_)
        tzMasterConn_->sendTokenAuthRequest();
}

// The sender's file, line and function travel through the hop but go no further; the request is
// given this handler's own fixed location instead.
void VkNet::onUserData_Required_Invoke(std::string text, std::string file, int line, std::string function)
{
    VKNET_HOP(&VkNet::onUserData_Required_Invoke, this, text, file, line, function);
    // The master connection URL-encodes every text value of a template itself.
    if (tzMasterConn_)
        tzMasterConn_->sendNewUserDataRequest(text, "VkNet", 346, "VkNet::onUserData_Required_Invoke");
}

// The account id is a std::string up to the last step because the hop may delay the call. The
// pointer from c_str() is valid only until this method returns, when its parameter is destroyed.
void VkNet::requestProductionInStore(int first, int second, std::string accountId)
{
    VKNET_HOP(&VkNet::requestProductionInStore, this, first, second, accountId);
    if (tzMasterConn_)
        tzMasterConn_->sendProductionRequest(first, second, accountId.c_str());
}

// The text arrives as an owned copy made in connectRequestHandlers, so a null from the sender
// reaches the master connection as an empty string, not as a null pointer.
void VkNet::purchaseProduct(int first, std::string text, int third)
{
    VKNET_HOP(&VkNet::purchaseProduct, this, first, text, third);
    if (tzMasterConn_)
        tzMasterConn_->purchaseProduct(first, text.c_str(), third);
}

// A handler without parameters hops in the same way: the bound call then carries just the method
// and the object pointer. The object has to outlive the calls it has queued.
void VkNet::requestFreeHeroes()
{
    VKNET_HOP(&VkNet::requestFreeHeroes, this);
    if (tzMasterConn_)
        tzMasterConn_->freeHeroes();
}

// Both values are handed on unchecked, so a match id of zero or below, or an empty context,
// reaches the master connection as it is.
void VkNet::onMatchRecord_Required_Invoke(int matchId, std::string context)
{
    VKNET_HOP(&VkNet::onMatchRecord_Required_Invoke, this, matchId, context);
    if (tzMasterConn_)
        tzMasterConn_->sendGetMatchRecord(matchId, context);
}

void VkNet::initializeMMR(const char* text, int value)
{
    VKNET_HOP(&VkNet::initializeMMR, this, text, value);
    if (tzMasterConn_)
        tzMasterConn_->initializeMMR(text, value);
}

void VkNet::onRequestLocalUserUpgrades_Invoke(std::string file, int line, std::string function)
{
    VKNET_HOP(&VkNet::onRequestLocalUserUpgrades_Invoke, this, file, line, function);
    if (tzMasterConn_)
        tzMasterConn_->sendGetUpgradesRequest("VkNet", 376, "VkNet::onRequestLocalUserUpgrades_Invoke");
}

// The flag is copied when the signal fires, so a sender that changes its own setting before the
// queued call runs does not alter this request.
void VkNet::requestDailyTasks(bool flag)
{
    VKNET_HOP(&VkNet::requestDailyTasks, this, flag);
    if (tzMasterConn_)
        tzMasterConn_->getDailyTasks(flag);
}

void VkNet::requireChangeTask(int task)
{
    VKNET_HOP(&VkNet::requireChangeTask, this, task);
    if (tzMasterConn_)
        tzMasterConn_->changeDailyTask(task);
}

// The hop's copy of the shared pointer keeps the selection alive while the call waits, even if the
// sender has already released its own. The void type hides the real one, so the sender and
// sendSelectReward have to agree on it; the compiler cannot check that.
void VkNet::selectReward(boost::shared_ptr<void> selection)
{
    VKNET_HOP(&VkNet::selectReward, this, selection);
    if (tzMasterConn_)
        tzMasterConn_->sendSelectReward(selection);
}

void VkNet::onUseIcon(boost::shared_ptr<void> icon)
{
    VKNET_HOP(&VkNet::onUseIcon, this, icon);
    if (tzMasterConn_)
        tzMasterConn_->UseIconRequest(icon);
}

void VkNet::onHeroProficiency_Invoke()
{
    VKNET_HOP(&VkNet::onHeroProficiency_Invoke, this);
    if (tzMasterConn_)
        tzMasterConn_->GetHeroProficiencyRequest();
}

// The argument count picks the overload: two texts select this form of GetHeroProficiencyRequest,
// while onHeroProficiency_Invoke calls the one without arguments.
void VkNet::onHeroProficiency_WithAcc_Invoke(std::string first, std::string second)
{
    VKNET_HOP(&VkNet::onHeroProficiency_WithAcc_Invoke, this, first, second);
    if (tzMasterConn_)
        tzMasterConn_->GetHeroProficiencyRequest(first, second);
}

void VkNet::requestGameModeStatus()
{
    VKNET_HOP(&VkNet::requestGameModeStatus, this);
    if (tzMasterConn_)
        tzMasterConn_->requestGameMode();
}

void VkNet::requestIdentifier(std::string accountId)
{
    VKNET_HOP(&VkNet::requestIdentifier, this, accountId);
    if (tzMasterConn_)
        tzMasterConn_->requestUserIdentifier(accountId);
}

void VkNet::onPrivilegeGift_Invoke(std::string first, std::string second)
{
    VKNET_HOP(&VkNet::onPrivilegeGift_Invoke, this, first, second);
    if (tzMasterConn_)
        tzMasterConn_->requestPrivilegeGift(first, second);
}

void VkNet::onExchangeProduct(unsigned long product)
{
    VKNET_HOP(&VkNet::onExchangeProduct, this, product);
    if (tzMasterConn_)
        tzMasterConn_->exchangeProduct(product);
}

// The string behind third is shared with the sender, not copied, so a change made before the
// queued call runs is seen here. A null pointer drops the request, since the call below
// dereferences it.
void VkNet::requestProductPrice(int first, std::string second, boost::shared_ptr<std::string> third)
{
    VKNET_HOP(&VkNet::requestProductPrice, this, first, second, third);
    if (tzMasterConn_ && third)
        tzMasterConn_->getProductPrice(first, second, *third);
}

// None of the three parameters reaches the request, yet all have to stay in the hop's argument
// list, because the bound call must supply every parameter of the method.
void VkNet::requestSystemNotification(std::string file, int line, std::string function)
{
    VKNET_HOP(&VkNet::requestSystemNotification, this, file, line, function);
    if (tzMasterConn_)
        tzMasterConn_->getSystemNotification();
}

void VkNet::requestLevelUpRewards(bool flag, std::string file, int line, std::string function)
{
    VKNET_HOP(&VkNet::requestLevelUpRewards, this, flag, file, line, function);
    if (tzMasterConn_)
        tzMasterConn_->requestLevelUpRewards(flag);
}

// The first and third values are both strings, so swapping them would still compile. Keep their
// positions the same in the signal's bind, in the hop and in the final call.
void VkNet::sendArtifactToBuddy(std::string first, int second, std::string third)
{
    VKNET_HOP(&VkNet::sendArtifactToBuddy, this, first, second, third);
    if (tzMasterConn_)
        tzMasterConn_->sendArtifactToBuddy(first, second, third);
}

void VkNet::requestAllGoods()
{
    VKNET_HOP(&VkNet::requestAllGoods, this);
    if (tzMasterConn_)
        tzMasterConn_->requestAllGoods();
}

// Three plain integers pass through by position alone: a signal with 7, 2, 1 from another thread
// is queued with those values and reaches the master connection as 7, 2, 1.
void VkNet::requestBuyGoods(int first, int second, int third)
{
    VKNET_HOP(&VkNet::requestBuyGoods, this, first, second, third);
    if (tzMasterConn_)
        tzMasterConn_->requestBuyGoods(first, second, third);
}

// Repeated signals are not merged: two of them while a master connection exists give two requests.
void VkNet::requestTraingLevelStatus()
{
    VKNET_HOP(&VkNet::requestTraingLevelStatus, this);
    if (tzMasterConn_)
        tzMasterConn_->requestTraingLevel();
}

void VkNet::sendFinishTrainingLevel(std::string level)
{
    VKNET_HOP(&VkNet::sendFinishTrainingLevel, this, level);
    if (tzMasterConn_)
        tzMasterConn_->sendFinishTrainingLevel(level);
}
