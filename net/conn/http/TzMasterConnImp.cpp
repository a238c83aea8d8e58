/*
 * Turns calls of the lobby into HTTP GET requests to the master server. A request method names its
 * row, fetches the token or cookie through credential and hands the URL values to issue, which
 * fills the configured template and passes the result to get with the processor for the answer.
 * Two kinds that can come in floods go through issueLatest, which keeps waiting queries by key and
 * runs them on the HTTP thread. Closures that run later share a flag and a waiting table with the
 * connection. init registers with the worker and connects the signals.
 */
#include "conn/http/TzMasterConnImp.h"

#include "Utils/UrlEncode.h"

#include "Data/ChooseRewardResponse.h"
#include "Data/RewardSelection.h"
#include "DataPool/LogicState.h"
#include "Msg/Chat.h"
#include "Msg/Error.h"
#include "Msg/GameStatMsg.h"
#include "Msg/StoreRequest.h"
#include "VkNet.h"
#include "config/NetConfig.h"
#include "httplink/IHttplink.h"
#include "logic/master/ProcessorTable.h"
#include "protocol/Http/SecretMask.h"

#include <boost/asio/deadline_timer.hpp>
#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace connection {

using namespace boost::placeholders;

// One request kind: its URL key, logger, processor and whether its answer is encrypted.
struct TzMasterConnImp::Row
{
    // Finds the URL template in the network configuration. Two rows may share a key, as those with
    // get_match_stats do, and differ in the processor.
    const char* key;
    const char* logger;
    const char* processor;
    // Handed to get with the request; token_auth is the one row here that sets it to false.
    bool decrypt;
};

// State shared by the calling threads and the HTTP thread. It is held by shared pointer, so a
// queued query can still lock it after the connection is gone. Rows are told apart by address,
// which is why a row passed to issueLatest has to be a static object.
struct TzMasterConnImp::Waiting
{
    std::mutex mutex;
    // Per request kind: the key of each query that waits, with the values it is to be sent with.
    std::map<const Row*, std::map<std::string, std::vector<UrlValue>>> queries;
    // Kinds whose drops were logged since one of their queries last ran: one line per flood.
    std::set<const Row*> dropsLogged;
};

namespace {

const char* const kTzMasterConnImpSourcePath = "conn\\TzMasterConnImp";

// Puts a copy of the value on the heap and hides its type; the shared pointer still remembers how
// to delete it. The processor has to cast back to exactly that type: contextOf(5) holds an int,
// contextOf(std::to_string(5)) a std::string.
template <class T>
boost::shared_ptr<void> contextOf(const T& value)
{
    return boost::shared_ptr<void>(new T(value));
}

} // namespace

// The flag and the waiting table are shared objects of their own because timer and HTTP closures
// keep references to them and may outlast this connection.
TzMasterConnImp::TzMasterConnImp(std::unique_ptr<IHttplink> client)
    : HttpConn(std::move(client)), alive_(std::make_shared<std::atomic<bool>>(true)),
      waiting_(std::make_shared<Waiting>())
{
}

// A closure that starts after this reads false from its own reference to the flag and ends without
// calling into the object.
TzMasterConnImp::~TzMasterConnImp()
{
    *alive_ = false;
}

void TzMasterConnImp::init()
{
    registerWithWorker();
    {
        // Queries dropped with a stopped HTTP thread must not hold back the same queries now.
        std::lock_guard<std::mutex> lock(waiting_->mutex);
        waiting_->queries.clear();
        waiting_->dropsLogged.clear();
    }
    // A second init keeps one wiring; the wiring ends with this object.
    wiring_.clear();
    wiring_.emplace_back(Msg::Chat::ChatBuddy_Remove_Invoke.connect(
        boost::bind(&TzMasterConn::onChatBuddy_Remove_Invoke, this, _1, _2, _3, _4)));
    wiring_.emplace_back(
        Msg::GameStatMsg::Get_MatchInfoStat_Invoke.connect(boost::bind(&TzMasterConn::getMatchStatInfo, this, _1, _2, _3)));
    wiring_.emplace_back(Msg::Chat::RemoveBlockList_Invoke.connect(boost::bind(&TzMasterConn::requestRemoveBlock, this, _1)));
    wiring_.emplace_back(
        Msg::Chat::AddToBlockListByName_Invoke.connect(boost::bind(&TzMasterConn::requestAddToBlockByName, this, _1)));
    wiring_.emplace_back(Msg::Chat::AddToBlockList_Invoke.connect(boost::bind(&TzMasterConn::requestAddToBlock, this, _1)));
}

// Leaves wiring_ and the waiting table as they are; init clears both at the next start.
void TzMasterConnImp::close()
{
    unregisterFromWorker();
}

// Works on one snapshot of the chat state, which another thread may replace meanwhile, and gives
// an empty string when there is none.
std::string TzMasterConnImp::ownId()
{
    boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    return chat ? chat->getSelfId() : std::string();
}

// Copies the wanted credential into value, or raises a fatal error and returns false with value
// untouched. Token reads gameToken_ and reports 7, Cookie reads loginCookie_ and reports 8; None
// succeeds without reading anything. The test concerns the pointer, so an empty text still counts
// as present.
bool TzMasterConnImp::credential(Credential which, std::string& value, const char* function, int line)
{
    if (which == None)
        return true;
    const auto& net = SingletonT<VkNet>::getInstance();
    const boost::shared_ptr<std::string> text = boost::atomic_load(which == Token ? &net->gameToken_ : &net->loginCookie_);
    if (!text) {
        Msg::Error::Fatal_Error_Notify(which == Token ? 7 : 8, kTzMasterConnImpSourcePath, line, function);
        return false;
    }
    value = *text;
    return true;
}

// Returns false when there is no usable URL, after a fatal error notice. True means that the
// request was handed to get, not that an answer came.
bool TzMasterConnImp::issue(const Row& row, const std::vector<UrlValue>& values, boost::shared_ptr<void> context,
                            const char* function, int line)
{
    config::Url url = config::NetConfig::getInstance().getUrl(row.key);
    if (!url.address.empty()) {
        std::string filled;
        // The values have no names, so their order in the list has to match the template. A
        // template that does not fit clears the address and so takes the same exit as a missing
        // one.
        if (!fillUrlTemplate(url.address, values, filled)) {
            LOG4CXX_ERROR(log4cxx::Logger::getLogger(row.logger),
                          "the URL template of \"" << row.key << "\" does not fit its request");
            url.address.clear();
        } else {
            url.address = filled;
        }
    }
    if (url.address.empty()) {
        Msg::Error::Fatal_Error_Notify(2, kTzMasterConnImpSourcePath, line, function);
        return false;
    }
    // The filled URL contains the token or cookie, so it is masked before it reaches the log.
    LOG4CXX_INFO(log4cxx::Logger::getLogger(row.logger), protocol::Http::maskSecrets(url.address,
                                                                                    protocol::Http::currentSecrets()));
    logic::IProcessor* processor = protocol::TzHttp::processors::findProcessor(row.processor);
    get(url, processor, context, row.decrypt);
    return true;
}

// Keeps one waiting query per row and key. If the key already waits, its values are replaced and
// no second closure is queued: with A waiting for hero 1, a call for A with hero 2 leads to one
// request, for hero 2. A new key is dropped once limit keys wait.
void TzMasterConnImp::issueLatest(const Row& row, const std::string& key, const std::vector<UrlValue>& values,
                                  size_t limit, const char* function, int line)
{
    const std::shared_ptr<Waiting> waiting = waiting_;
    {
        std::lock_guard<std::mutex> lock(waiting->mutex);
        std::map<std::string, std::vector<UrlValue>>& queries = waiting->queries[&row];
        // The key is looked up before the limit is checked, so a waiting query can still be
        // updated when the table is full.
        const std::map<std::string, std::vector<UrlValue>>::iterator same = queries.find(key);
        if (same != queries.end()) {
            same->second = values;
            return;
        }
        if (queries.size() >= limit) {
            // The insertion succeeds for the first drop alone. The HTTP closure erases the mark
            // when it runs, and the next flood is logged again.
            if (waiting->dropsLogged.insert(&row).second)
                LOG4CXX_WARN(log4cxx::Logger::getLogger(row.logger),
                             limit << " queries wait already: more are dropped until one has run");
            return;
        }
        // Stored before the closure is queued, so that the closure finds the entry when it runs.
        queries.emplace(key, values);
    }
    const std::shared_ptr<std::atomic<bool>> alive = alive_;
    onHttpThread([this, waiting, alive, &row, key, values, function, line] {
        // The values given last; the first ones when a new start forgot what waited.
        std::vector<UrlValue> latest = values;
        {
            std::lock_guard<std::mutex> lock(waiting->mutex);
            std::map<std::string, std::vector<UrlValue>>& queries = waiting->queries[&row];
            const std::map<std::string, std::vector<UrlValue>>::iterator query = queries.find(key);
            if (query != queries.end()) {
                latest.swap(query->second);
                // Taken out before the request is issued: a call that arrives from now on finds no
                // entry and queues a query of its own.
                queries.erase(query);
            }
            waiting->dropsLogged.erase(&row);
        }
        // Runs outside the lock, so callers of issueLatest do not wait while the request is
        // issued. The entry has been removed even if the connection is gone.
        if (*alive)
            issue(row, latest, boost::shared_ptr<void>(), function, line);
    });
}

// Joins two string literals at compile time, so name has to be a literal and not a variable.
#define MASTER_FN(name) "connection::TzMasterConnImp::" name

void TzMasterConnImp::sendTokenAuthRequest()
{
    // The master server needs a moment to accept a fresh token; wait on a timer so the message
    // thread stays free.
    if (tokenAuthDelayMs_ <= 0) {
        runTokenAuthRequest();
        return;
    }
    auto timer = std::make_shared<boost::asio::deadline_timer>(VkNet::ioService(),
                                                               boost::posix_time::milliseconds(tokenAuthDelayMs_));
    std::shared_ptr<std::atomic<bool>> alive = alive_;
    // The handler holds the timer itself, since destroying the timer would cancel the wait. A
    // cancelled wait arrives with an error code and sends nothing.
    timer->async_wait([this, timer, alive](const boost::system::error_code& ec) {
        if (!ec && *alive)
            runTokenAuthRequest();
    });
}

// The token is read here, after the wait, so the request carries the one that is current when it
// goes out. Errors are reported under the name of sendTokenAuthRequest, the method callers use.
void TzMasterConnImp::runTokenAuthRequest()
{
    static const Row row = {"token_auth", "TokenAuthURL", "TokenAuthProcessor", false};
    std::string token;
    if (!credential(Token, token, MASTER_FN("sendTokenAuthRequest"), __LINE__))
        return;
    issue(row, {token}, boost::shared_ptr<void>(), MASTER_FN("sendTokenAuthRequest"), __LINE__);
}

void TzMasterConnImp::sendPelagoRegisterRequest(std::string nickname)
{
    static const Row row = {"pelago_register", "PelagoRegisterURL", "PelagoRegisterProcessor", true};
    std::string token;
    if (!credential(Token, token, MASTER_FN("sendPelagoRegisterRequest"), __LINE__))
        return;
    // The tutorial page hands the name percent-encoded, and filling the template encodes it:
    // decoded first, a CJK name reaches the server as itself, not as its "%E5..." text.
    issue(row, {token, urlDecode(nickname)}, boost::shared_ptr<void>(), MASTER_FN("sendPelagoRegisterRequest"),
          __LINE__);
}

// The common shape of a cookie request: check the cookie, then issue with the values.
#define COOKIE_OR_RETURN(fn)                                                                                           \
    std::string cookie;                                                                                                \
    if (!credential(Cookie, cookie, MASTER_FN(fn), __LINE__))                                                          \
        return;

void TzMasterConnImp::sendGetUpgradesRequest(const std::string&, int, const std::string&)
{
    static const Row row = {"get_personal_info", "GetPersonalInfo", "GetPersonalInfoProcessor", true};
    // The macro declares the local cookie that the next line uses, and leaves the method when
    // there is none.
    COOKIE_OR_RETURN("sendGetUpgradesRequest");
    issue(row, {cookie}, boost::shared_ptr<void>(), MASTER_FN("sendGetUpgradesRequest"), __LINE__);
}

void TzMasterConnImp::getMatchStatInfo(const std::string&, int, const std::string&)
{
    static const Row row = {"get_match_stats", "TzMasterConnImp", "MatchStatProcessor", true};
    COOKIE_OR_RETURN("getMatchStatInfo");
    boost::shared_ptr<Data::GameStatStructure> stat = boost::atomic_load(&DataPool::LogicState::gameStatStructure_);
    // Without statistics the match id is 0 and the request is still issued.
    const unsigned int matchId = stat ? stat->matchId : 0;
    issue(row, {matchId, cookie}, boost::shared_ptr<void>(), MASTER_FN("getMatchStatInfo"), __LINE__);
}

// The caller knows the buddy by name, while the request needs account numbers: the chat state
// gives the id as text, and an unknown name ends the call without a request. The cookie is checked
// before the lookup, and sendRemoveBuddyRequest fetches it again for its URL.
void TzMasterConnImp::onChatBuddy_Remove_Invoke(std::string name, const std::string&, int, const std::string&)
{
    COOKIE_OR_RETURN("onChatBuddy_Remove_Invoke");
    boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    if (!chat)
        return;
    std::string id;
    if (!chat->findIdByName(name, id))
        return;
    const int buddy = static_cast<int>(std::atol(id.c_str()));
    const int own = static_cast<int>(std::atol(chat->getSelfId().c_str()));
    sendRemoveBuddyRequest(buddy, own);
}

// The parameters come buddy first, the URL values own id first. The processor gets the buddy's id
// as text: for account 1234 the context is a std::string holding 1234.
void TzMasterConnImp::sendRemoveBuddyRequest(const int buddyAccountId, const int ownAccountId)
{
    static const Row row = {"remove_buddy2", "RemoveBuddyURL", "RemoveBuddyProcessor", true};
    COOKIE_OR_RETURN("sendRemoveBuddyRequest");
    issue(row, {ownAccountId, buddyAccountId, cookie}, contextOf(std::to_string(buddyAccountId)),
          MASTER_FN("sendRemoveBuddyRequest"), __LINE__);
}

void TzMasterConnImp::sendUserDataRequest(std::string name, const std::string&, int, const std::string&)
{
    static const Row row = {"show_stat", "UserDataURL", "UserDataProcessor", true};
    COOKIE_OR_RETURN("sendUserDataRequest");
    issue(row, {name, cookie}, boost::shared_ptr<void>(), MASTER_FN("sendUserDataRequest"), __LINE__);
}

void TzMasterConnImp::sendNewUserDataRequest(std::string name, const std::string&, int, const std::string&)
{
    static const Row row = {"show_stat_ex", "UserDataURL", "NewUserDataProcessor", true};
    COOKIE_OR_RETURN("sendNewUserDataRequest");
    issue(row, {name, cookie}, boost::shared_ptr<void>(), MASTER_FN("sendNewUserDataRequest"), __LINE__);
}

void TzMasterConnImp::sendProductionRequest(int first, int second, const char* accountId)
{
    static const Row row = {"store_request", "StoreRequestUrl", "StoreRequestProcessor", true};
    COOKIE_OR_RETURN("sendProductionRequest");
    // The value second goes before first in the URL; the parameter names do not give the order.
    issue(row, {accountId, second, first, cookie}, boost::shared_ptr<void>(), MASTER_FN("sendProductionRequest"),
          __LINE__);
}

void TzMasterConnImp::purchaseProduct(int first, const char* text, int third)
{
    static const Row row = {"purchase", "PurchaseUrl", "PurchaseProcessor", true};
    COOKIE_OR_RETURN("purchaseProduct");
    issue(row, {ownId(), cookie, text, third, first}, boost::shared_ptr<void>(), MASTER_FN("purchaseProduct"),
          __LINE__);
}

// Uses the same URL key as getMatchStatInfo, but takes the match from the caller and passes the
// caller's text on to its own processor.
void TzMasterConnImp::sendGetMatchRecord(int matchId, const std::string& context)
{
    static const Row row = {"get_match_stats", "MatchRecordURL", "MatchRecordProcessor", true};
    COOKIE_OR_RETURN("sendGetMatchRecord");
    issue(row, {matchId, cookie}, contextOf(context), MASTER_FN("sendGetMatchRecord"), __LINE__);
}

void TzMasterConnImp::initializeMMR(const char* text, int value)
{
    static const Row row = {"mmr_initial", "InitializeMmrUrl", "MMRInitialProcessor", true};
    COOKIE_OR_RETURN("initializeMMR");
    issue(row, {cookie, text, value}, boost::shared_ptr<void>(), MASTER_FN("initializeMMR"), __LINE__);
}

void TzMasterConnImp::freeHeroes()
{
    static const Row row = {"free_heroes", "FreeHeroesUrl", "FreeHeroesProcessor", true};
    COOKIE_OR_RETURN("freeHeroes");
    issue(row, {cookie}, boost::shared_ptr<void>(), MASTER_FN("freeHeroes"), __LINE__);
}

// The flag does not go into the URL; it travels to the processor as a bool in the context.
// requestLevelUpRewards does the same.
void TzMasterConnImp::getDailyTasks(bool flag)
{
    static const Row row = {"dailyTasks", "DailyTasksUrl", "DailyTasksProcessor", true};
    COOKIE_OR_RETURN("getDailyTasks");
    issue(row, {cookie}, contextOf(flag), MASTER_FN("getDailyTasks"), __LINE__);
}

void TzMasterConnImp::changeDailyTask(int)
{
    // The master server has no such request: nothing is sent.
}

void TzMasterConnImp::sendSelectReward(boost::shared_ptr<void> selection)
{
    static const Row row = {"level_reward", "SelectReward", "LevelRewardSelectedProcessor", true};
    if (!selection)
        return;
    // A claim that cannot go out is answered as a failed exchange: the reward window waiting for
    // it lets the player claim again instead of waiting for ever.
    std::string cookie;
    const Data::RewardSelection& choice = *static_cast<const Data::RewardSelection*>(selection.get());
    // The order matters: credential has to fill cookie before issue uses it, and a failure of
    // either leads to the same answer. Once issue returns true, nothing is answered here.
    if (!credential(Cookie, cookie, MASTER_FN("sendSelectReward"), __LINE__) ||
        !issue(row, {static_cast<int>(choice.level), choice.choice, cookie}, boost::shared_ptr<void>(),
               MASTER_FN("sendSelectReward"), __LINE__)) {
        boost::shared_ptr<Data::ChooseRewardResponse> response(new Data::ChooseRewardResponse);
        response->exchangeFailed = true;
        Msg::StoreRequest::RespondSelectReward(response);
    }
}

void TzMasterConnImp::UseIconRequest(boost::shared_ptr<void> icon)
{
    static const Row row = {"use_icon", "IconRequest", "UseIconRequestProcessor", true};
    COOKIE_OR_RETURN("UseIconRequest");
    if (!icon)
        return;
    // Works on a copy: the caller's shared text stays as it was. Spaces become '+' by the encoding.
    const std::string name = *static_cast<const std::string*>(icon.get());
    issue(row, {cookie, name}, boost::shared_ptr<void>(), MASTER_FN("UseIconRequest"), __LINE__);
}

// The text first is the key and decides which queries replace one another; second may change
// between them. An eleventh different key is dropped while ten wait.
void TzMasterConnImp::GetHeroProficiencyRequest(std::string first, std::string second)
{
    static const Row row = {"hero_proficiency_with_account_id", "GetHeroProficiencyRequestUrl",
                            "HeroProficiencyWithAccIdProcessor", true};
    COOKIE_OR_RETURN("GetHeroProficiencyRequest");
    // Each hero a teammate shows on the pick asks again: a query that still waits asks for the
    // hero he shows last. The pick seats ten players.
    issueLatest(row, first, {cookie, first, second}, 10, MASTER_FN("GetHeroProficiencyRequest"), __LINE__);
}

void TzMasterConnImp::GetHeroProficiencyRequest()
{
    static const Row row = {"hero_proficiency", "GetHeroProficiencyRequestUrl", "HeroProficiencyProcessor", true};
    COOKIE_OR_RETURN("GetHeroProficiencyRequest");
    issue(row, {cookie}, boost::shared_ptr<void>(), MASTER_FN("GetHeroProficiencyRequest"), __LINE__);
}

void TzMasterConnImp::requestUserIdentifier(std::string accountId)
{
    static const Row row = {"identifier", "Identifier.Url", "IdentifierProcessor", true};
    COOKIE_OR_RETURN("requestUserIdentifier");
    // An empty id stands for the player's own. The resolved id, not the parameter, goes into the
    // context, so the processor knows which account was asked for.
    const std::string id = accountId.empty() ? ownId() : accountId;
    issue(row, {id, cookie}, contextOf(id), MASTER_FN("requestUserIdentifier"), __LINE__);
}

void TzMasterConnImp::requestPrivilegeGift(std::string first, std::string second)
{
    static const Row row = {"active_privilege_gift", "PrivilegeGift Url", "PrivilegeGiftProcessor", true};
    COOKIE_OR_RETURN("requestPrivilegeGift");
    issue(row, {first, second, cookie}, boost::shared_ptr<void>(), MASTER_FN("requestPrivilegeGift"), __LINE__);
}

void TzMasterConnImp::requestAddToBlock(int accountId)
{
    static const Row row = {"new_banned", "requestAddToBlock Url", "AddBlockProcessor", true};
    COOKIE_OR_RETURN("requestAddToBlock");
    issue(row, {accountId, cookie}, boost::shared_ptr<void>(), MASTER_FN("requestAddToBlock"), __LINE__);
}

// Does by name what requestAddToBlock does by id: another URL key, the same processor.
void TzMasterConnImp::requestAddToBlockByName(std::string name)
{
    static const Row row = {"new_banned_by_name", "requestAddToBlock Url", "AddBlockProcessor", true};
    COOKIE_OR_RETURN("requestAddToBlockByName");
    issue(row, {name, cookie}, boost::shared_ptr<void>(), MASTER_FN("requestAddToBlockByName"), __LINE__);
}

void TzMasterConnImp::requestRemoveBlock(int accountId)
{
    static const Row row = {"remove_banned", "requestRemoveBlock Url", "RemoveBlockProcessor", true};
    COOKIE_OR_RETURN("requestRemoveBlock");
    // The context is an int here, while the buddy removal passes text; the two processors cannot
    // be given each other's context.
    issue(row, {accountId, cookie}, contextOf(accountId), MASTER_FN("requestRemoveBlock"), __LINE__);
}

// The URL gets product as it is, the context its low 32 bits: where unsigned long has 64 bits,
// 4294967301 would be noted as 5.
void TzMasterConnImp::exchangeProduct(unsigned long product)
{
    static const Row row = {"exchange", "Exchange.Url", "ExchangeProcessor", true};
    COOKIE_OR_RETURN("exchangeProduct");
    // The processor reads the context as an unsigned 32-bit product id.
    issue(row, {product, cookie}, contextOf(static_cast<uint32_t>(product)), MASTER_FN("exchangeProduct"), __LINE__);
}

void TzMasterConnImp::getProductPrice(int first, const std::string& second, const std::string& third)
{
    static const Row row = {"price_request", "Price.Url", "ProductPriceProcessor", true};
    COOKIE_OR_RETURN("getProductPrice");
    issue(row, {first, second, cookie, third}, boost::shared_ptr<void>(), MASTER_FN("getProductPrice"), __LINE__);
}

// The key is the same on each call, so a second call updates the waiting query and does not run
// into the limit of 1.
void TzMasterConnImp::getSystemNotification()
{
    static const Row row = {"get_new_message", "get_new_message.Url", "SystemNotificationProcessor", true};
    COOKIE_OR_RETURN("getSystemNotification");
    // The chat server's notice can come without end: a query that still waits asks for all that is
    // new when it runs, so a notice meanwhile joins it; one that comes while it runs gets the next.
    issueLatest(row, std::string(), {cookie}, 1, MASTER_FN("getSystemNotification"), __LINE__);
}

void TzMasterConnImp::requestLevelUpRewards(bool flag)
{
    static const Row row = {"get_level_rewards", "get_level_rewards.Url", "LevelUpRewardsProcessor", true};
    COOKIE_OR_RETURN("requestLevelUpRewards");
    issue(row, {cookie}, contextOf(flag), MASTER_FN("requestLevelUpRewards"), __LINE__);
}

void TzMasterConnImp::sendArtifactToBuddy(const std::string& first, int second, const std::string& third)
{
    static const Row row = {"send_artifact", "SendArtifact.Url", "SendArtifactProcessor", true};
    COOKIE_OR_RETURN("sendArtifactToBuddy");
    // The text first goes into the URL and is also copied into the context for the processor.
    issue(row, {first, second, third, cookie}, contextOf(first), MASTER_FN("sendArtifactToBuddy"), __LINE__);
}

void TzMasterConnImp::requestAllGoods()
{
    static const Row row = {"allgoods", "AllGoods.Url", "AllGoodsProcessor", true};
    COOKIE_OR_RETURN("requestAllGoods");
    issue(row, {cookie}, boost::shared_ptr<void>(), MASTER_FN("requestAllGoods"), __LINE__);
}

void TzMasterConnImp::requestBuyGoods(int first, int second, int third)
{
    static const Row row = {"buygoods", "BuyGoods.Url", "BuyGoodsProcessor", true};
    COOKIE_OR_RETURN("requestBuyGoods");
    issue(row, {first, second, third, cookie}, boost::shared_ptr<void>(), MASTER_FN("requestBuyGoods"), __LINE__);
}

void TzMasterConnImp::requestGameMode()
{
    static const Row row = {"gamemode", "GameMode.Url", "GameModeProcessor", true};
    COOKIE_OR_RETURN("requestGameMode");
    issue(row, {cookie}, boost::shared_ptr<void>(), MASTER_FN("requestGameMode"), __LINE__);
}

// The own id comes from the chat state and is empty while there is none; the request is issued
// either way. sendFinishTrainingLevel does the same and puts the level between id and cookie.
void TzMasterConnImp::requestTraingLevel()
{
    static const Row row = {"get_training_level_status", "TraingLevel.Url", "TraingLevelProcessor", true};
    COOKIE_OR_RETURN("requestTraingLevel");
    issue(row, {ownId(), cookie}, boost::shared_ptr<void>(), MASTER_FN("requestTraingLevel"), __LINE__);
}

void TzMasterConnImp::sendFinishTrainingLevel(std::string level)
{
    static const Row row = {"finish_training_level", "FinishTrainingLevel.Url", "FinishTraingLevelProcessor", true};
    COOKIE_OR_RETURN("sendFinishTrainingLevel");
    issue(row, {ownId(), level, cookie}, boost::shared_ptr<void>(), MASTER_FN("sendFinishTrainingLevel"), __LINE__);
}

} // namespace connection
