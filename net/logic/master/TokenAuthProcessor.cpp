/*
 * Turns the master server's answer to the token login into one login record, or reports why
 * sign-in stops. processData parses the body, leaves through reportRefusal when the answer names a
 * refusal, then fills the record in steps: identity and chat fields, number checks, account info,
 * heroes, buddies and bans, net cafe. The account id has to be read and checked first, because the
 * helpers use it as the key into the per-account lists. System notifications and game modes go out
 * as messages of their own before the login notice, which comes last.
 */
#include "logic/master/TokenAuthProcessor.h"

#include "Data/GameModePacket.h"
#include "Data/MasterLoginResponseData.h"
#include "Data/SystemNotificationPacket.h"
#include "Msg/Auth.h"
#include "Msg/Error.h"
#include "Msg/Lobby.h"
#include "Msg/Types.h"
#include "logic/ProcessorSupport.h"
#include "logic/master/ProcessorTable.h"
#include "protocol/Http/SecretMask.h"
#include "protocol/records/HeroRewardReader.h"
#include "protocol/records/StoreNoticeReader.h"
#include "utils/CPHPData.h"

#include <cstdint>

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {

const char* const kTokenAuthProcessorPath = "logic\\TzMasterConn\\TokenAuthProcessor";
const char* const kTokenAuthProcessorFunction = "protocol::TzHttp::processors::TokenAuthProcessor::processData";

ProcessorRegistrar<TokenAuthProcessor> registrar("TokenAuthProcessor");

// The body carries the login cookie and the chat auth hash: both are hidden in every log record.
std::string maskedBody(const std::string& body, const utils::CPHPData& tree)
{
    // The values to hide are read from the parsed tree and handed to maskSecrets with the raw
    // body. A missing key reads as empty and is left out, so the list holds zero, one or two
    // values.
    std::vector<std::string> secrets;
    for (const char* key : {"cookie", "auth_hash"})
    {
        const std::string value = tree.getString(key, "");
        if (!value.empty())
            secrets.push_back(value);
    }
    return protocol::Http::maskSecrets(body, secrets);
}

std::string text(const utils::CPHPData* node, const char* key)
{
    // A null node reads like a missing key: both give an empty text, so callers need no check of
    // their own.
    return node ? node->getString(key, "") : std::string();
}

Data::Protocol::MasterLoginBuddyEntry buddyOf(const utils::CPHPData& element)
{
    Data::Protocol::MasterLoginBuddyEntry entry;
    entry.buddyId = text(&element, "buddy_id");
    entry.group = text(&element, "group");
    entry.nickname = text(&element, "nickname");
    entry.standing = text(&element, "standing");
    entry.clanTag = text(&element, "clan_tag");
    entry.inactive = text(&element, "inactive");
    entry.isNew = text(&element, "new");
    return entry;
}

void fillAccountInfo(const utils::CPHPData& tree, Data::Protocol::MasterLoginResponseData& record)
{
    Data::Protocol::MasterLoginAccountInfo& info = record.accountInfo;
    const utils::CPHPData* infos = tree.find("infos");
    // The infos list is keyed by account id, so just the entry of the account signing in is used.
    // Without one, the block below is skipped, and likedNum with it, while the counters and
    // upgrades at the top level are still read.
    const utils::CPHPData* own = infos ? infos->find(record.accountId) : nullptr;
    if (own)
    {
        info.level = text(own, "level");
        info.levelExp = text(own, "level_exp");
        info.gamesPlayed = text(own, "games_played");
        info.accPubSkill = text(own, "acc_pub_skill");
        info.accWins = text(own, "acc_wins");
        info.accLosses = text(own, "acc_losses");
        info.accGamePlayed = text(own, "acc_game_played");
        info.accountRank = text(own, "accountrank");
        info.userType = text(own, "user_type");
        if (const utils::CPHPData* evaluation = tree.find("evaluation"))
            info.likedNum = evaluation->getInt("liked_num");
    }
    info.sendInventoryDailyCountLeft = tree.getInt("send_inventory_daily_count_left");
    info.currentCourierId = tree.getInt("current_courier_id");
    const utils::CPHPData* upgrades = tree.find("selected_upgrades");
    if (upgrades && upgrades->size() > 0)
    {
        info.selectedUpgrades = upgrades->toString();
        // A leading "ai." is cut off: "ai.x" becomes "x". On a text shorter than three characters
        // compare looks at what is there and finds no match, so erase is not reached.
        if (info.selectedUpgrades.compare(0, 3, "ai.") == 0)
            info.selectedUpgrades.erase(0, 3);
    }
}

void fillBuddies(const utils::CPHPData& tree, Data::Protocol::MasterLoginResponseData& record)
{
    const utils::CPHPData* buddyList = tree.find("buddy_list");
    if (const utils::CPHPData* own = buddyList ? buddyList->find(record.accountId) : nullptr)
    {
        for (unsigned i = 0; i < own->size(); ++i)
        {
            const utils::CPHPData* element = own->at(i);
            // An empty slot is logged and skipped, so one bad entry does not cost the player the
            // rest of the list.
            if (!element)
            {
                logic::logRecord(log4cxx::Level::getError(), "TokenAuthProcessor", "CANT GET buddydata",
                                 kTokenAuthProcessorPath, kTokenAuthProcessorFunction, __LINE__);
                continue;
            }
            record.buddies.push_back(buddyOf(*element));
        }
    }
    const utils::CPHPData* bannedList = tree.find("banned_list");
    const utils::CPHPData* banned = bannedList ? bannedList->find(record.accountId) : nullptr;
    if (banned && banned->isArray())
    {
        for (const utils::CPHPData& element : banned->children())
        {
            Data::Protocol::MasterLoginBuddyEntry entry;
            entry.buddyId = text(&element, "banned_id");
            entry.nickname = text(&element, "nickname");
            // The group is set here rather than read from the answer; fields not set in this loop
            // keep their defaults.
            entry.group = "banned";
            record.bannedBuddies.push_back(entry);
        }
    }
}

// A number the sign-in hands on must fit the field that carries it: decimal digits only, at most max.
bool fitsField(const std::string& text, std::uint64_t max)
{
    // Twenty characters is the length of the largest 64-bit number, 18446744073709551615. Longer
    // texts are refused before the arithmetic, even when they are only padded with zeros.
    if (text.empty() || text.size() > 20)
        return false;
    std::uint64_t value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        // The limit is checked after each digit, so value is never above max when it is
        // multiplied. With max 65535, "70000" grows 7, 70, 700, 7000, 70000 and fails at the last
        // digit. For the 32-bit limit the largest intermediate is 42949672959, far inside 64 bits.
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > max)
            return false;
    }
    return true;
}

// Sign-in refused by the platform: registration, suspension, or a failed login.
void reportRefusal(const std::string& code, const std::string& body, const utils::CPHPData& tree)
{
    logic::logRecord(log4cxx::Level::getInfo(), "TokenAuthProcessor ", "error code:" + code, kTokenAuthProcessorPath,
                     kTokenAuthProcessorFunction, __LINE__);
    if (code == "#PX002000")
    {
        Msg::Auth::PelagoRegister_Required_Notify(kTokenAuthProcessorPath, __LINE__, kTokenAuthProcessorFunction);
    }
    else if (code == "suspended")
    {
        // The end time travels as a heap int32_t behind a shared_ptr<void>. Building the typed
        // pointer first keeps the right deleter, and the receiver must cast back to int32_t.
        boost::shared_ptr<void> until(boost::shared_ptr<int32_t>(new int32_t(tree.getInt("end_time"))));
        Msg::Error::Global_Error_Notify(Msg::EM_BannedToDate, until, kTokenAuthProcessorPath, __LINE__,
                                        kTokenAuthProcessorFunction);
    }
    else
    {
        logic::logRecord(log4cxx::Level::getError(), "TokenAuthProcessor", maskedBody(body, tree),
                         kTokenAuthProcessorPath, kTokenAuthProcessorFunction, __LINE__);
        Msg::Error::Fatal_Error_Notify(Msg::EM_NetworkPacketReceiveError, kTokenAuthProcessorPath, __LINE__,
                                       kTokenAuthProcessorFunction);
    }
}

} // namespace

void TokenAuthProcessor::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // A null pointer or a length of zero or less gives an empty body; without the test a negative
    // length would turn into a huge size_t.
    const std::string body = data && length > 0 ? std::string(data, static_cast<std::size_t>(length)) : std::string();
    const utils::CPHPData tree(body);
    logic::logRecord(log4cxx::Level::getDebug(), "TokenAuthProcessor", maskedBody(body, tree), kTokenAuthProcessorPath,
                     kTokenAuthProcessorFunction, __LINE__);

    const std::string refusal = tree.getString("pelago_auth", "");
    if (!refusal.empty())
    {
        reportRefusal(refusal, body, tree);
        return;
    }

    boost::shared_ptr<Data::Protocol::MasterLoginResponseData> record(new Data::Protocol::MasterLoginResponseData);
    record->cookie = tree.getString("cookie", "");
    record->chatUrl = tree.getString("chat_url", "");
    record->chatPort = tree.getString("chat_port", "");
    record->authHash = tree.getString("auth_hash", "");
    record->ip = tree.getString("ip", "");
    record->punishPoint = tree.getInt("punish_point");
    record->accountId = tree.getString("account_id", "");
    record->nickname = tree.getString("nickname", "");
    record->accountType = tree.getString("account_type", "");
    if (record->accountId.empty())
    {
        logic::logRecord(log4cxx::Level::getError(), "TokenAuthProcessor account id is empty", maskedBody(body, tree),
                         kTokenAuthProcessorPath, kTokenAuthProcessorFunction, __LINE__);
        Msg::Error::Fatal_Error_Notify(Msg::EM_NetworkPacketReceiveError, kTokenAuthProcessorPath, __LINE__,
                                       kTokenAuthProcessorFunction);
        return;
    }
    // The chat login carries the account id in 32 bits and the port in 16: a wider value would sign
    // in as somebody else or connect elsewhere.
    if (!fitsField(record->accountId, UINT32_MAX) ||
        (!record->chatPort.empty() && (!fitsField(record->chatPort, 65535) || std::stoul(record->chatPort) == 0)))
    {
        // An empty port gets past the test above, "0" does not. std::stoul runs only after
        // fitsField has accepted the text, so it sees digits up to 65535 and cannot throw.
        logic::logRecord(log4cxx::Level::getError(), "TokenAuthProcessor number out of range", maskedBody(body, tree),
                         kTokenAuthProcessorPath, kTokenAuthProcessorFunction, __LINE__);
        Msg::Error::Fatal_Error_Notify(Msg::EM_NetworkPacketReceiveError, kTokenAuthProcessorPath, __LINE__,
                                       kTokenAuthProcessorFunction);
        return;
    }

    fillAccountInfo(tree, *record);
    if (const utils::CPHPData* heroes = tree.find("hero_list"))
    {
        Util::parseFreeHeroes(heroes, record->freeHeroes);
        record->earlyAccess = heroes->getString("early_access", "");
    }
    fillBuddies(tree, *record);

    // The shared_ptr takes over the raw pointer the parser returns. It is passed on without a
    // test, so the receiver must accept an empty one, which is what an answer reporting no success
    // gives.
    boost::shared_ptr<Data::SystemNotificationPacket> notifications(Util::parseSystemNotifications(&tree));
    Msg::Lobby::ReceiveSystemNotification(notifications);

    if (const utils::CPHPData* netcafe = tree.find("netcafe_info"))
    {
        record->netcafeId = netcafe->getInt("netcafe_id");
        record->netcafeLevel = netcafe->getInt("netcafe_level");
        record->netcafeName = netcafe->getString("netcafe_name", "");
    }

    boost::shared_ptr<Data::GameModePacket> modes(Util::parseRefreshStatus(tree.find("game_mode_status")));
    Msg::Auth::RespondGameMode(modes);

    // Sent last, when the record is complete. The receiver shares the record from here on, so
    // later writes to it on this thread would race with its reader.
    Msg::Auth::MasterLogin_Return_Notify(record, kTokenAuthProcessorPath, __LINE__, kTokenAuthProcessorFunction);
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
