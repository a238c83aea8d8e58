// The player's logged-in state from the master-login answer.
#include "process/auth/MasterLoginState.h"

#include "Data/MasterLoginResponseData.h"
#include "DataPool/LogicState.h"
#include "Msg/Auth.h"
#include "Msg/Chat.h"
#include "Msg/DailyTask.h"
#include "Msg/Lobby.h"
#include "process/auth/AuthProcess.h"

#include <log4cxx/logger.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace process
{

namespace
{
const char *const kMasterLoginStateSource = "process\\auth\\AuthProcess";
const char *const kFunction = "process::AuthProcess::stateIn_MasterLoginReturn_Notify";
const char *const kDefaultGroup = "friend";

// A field that is not a number keeps its default and the sign-in goes on.
int32_t numberOr(const std::string &text, int32_t fallback, const char *key)
{
    int32_t value = fallback;
    if (!readDecimal(text, value))
    {
        LOG4CXX_WARN(log4cxx::Logger::getLogger("AuthProcess"), "master login: \"" << key << "\" is not a number");
        return fallback;
    }
    return value;
}

// Empty pieces are dropped: "a,,b," gives a and b. An empty text gives an empty list, which also
// clears heroes left from an earlier answer.
void splitHeroes(const std::string &text, std::vector<std::string> &out)
{
    out.clear();
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t comma = text.find(',', start);
        std::size_t end = comma == std::string::npos ? text.size() : comma;
        if (end > start)
            out.push_back(text.substr(start, end - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}
} // namespace

bool readDecimal(const std::string &text, int32_t &value)
{
    const char *begin = text.c_str();
    const char *p = begin;
    while (*p && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    // strtoll starts at the sign, while the digit test looks behind it, so a lone "-" or "+ 5" is
    // refused instead of reading as 0.
    const char *sign = p;
    if (*p == '+' || *p == '-')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    char *end = nullptr;
    long long parsed = std::strtoll(sign, &end, 10);
    // strtoll covers a wider range than int32_t: 3000000000 parses without ERANGE and is refused
    // by the limits.
    if (errno == ERANGE || parsed < std::numeric_limits<int32_t>::min() || parsed > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

uint32_t levelProgress(int32_t level, int32_t experience)
{
    if (level < 1)
        return 0;
    const int64_t L = level;
    // Level L starts at 50 * (L - 1) * (L + 2) points, the sum of what the levels below it need:
    // 0, 200 and 500 for levels 1 to 3. At level 2 with 350 points, (350 - 200) * 100 / 300 gives
    // 50 percent.
    const int64_t reached = (static_cast<int64_t>(experience) - 50 * (L - 1) * (L + 2)) * 100;
    int64_t percent = reached / ((L + 1) * 100);
    // Points below the level's start give a negative value, which would turn into a huge number in
    // the unsigned result.
    if (percent < 0)
        percent = 0;
    if (percent > 100)
        percent = 100;
    return static_cast<uint32_t>(percent);
}

// Handles the master-login answer: starts the chat connection, copies the account, the buddies and
// the banned players into the chat state, then requests further player data. Daily tasks are
// requested even when the answer is null. Without a chat state the connection is still started,
// but nothing is stored.
void AuthProcess::stateIn_MasterLoginReturn_Notify(int, int, int, bool *, boost::shared_ptr<void> data)
{
    Msg::DailyTask::RequestDailyTasks(false);
    boost::shared_ptr<Data::Protocol::MasterLoginResponseData> answer =
        boost::static_pointer_cast<Data::Protocol::MasterLoginResponseData>(data);
    if (!answer)
        return;
    Msg::Auth::ChatServer_Connect_Invoke(answer, kMasterLoginStateSource, 183, kFunction);

    auto chat = DataPool::LogicState::chatState_;
    if (!chat)
        return;
    if (auto heroes = DataPool::LogicState::heropickingState_)
        splitHeroes(answer->earlyAccess, heroes->earlyAccessHeroes);

    const Data::Protocol::MasterLoginAccountInfo &info = answer->accountInfo;
    const int32_t level = numberOr(info.level, 0, "level");
    const int32_t experience = numberOr(info.levelExp, 0, "level_exp");
    chat->setLevel(level);
    chat->setLikes(static_cast<uint32_t>(info.likedNum));
    chat->levelProgress = levelProgress(level, experience);
    // atoi gives 0 for text without a number and, unlike numberOr, logs no warning.
    chat->setUserType(static_cast<uint32_t>(std::atoi(info.userType.c_str())));
    chat->setDailySendsLeft(static_cast<uint32_t>(info.sendInventoryDailyCountLeft));
    chat->setMessagerId(static_cast<uint32_t>(info.currentCourierId));

    // After a lost chat connection the GUI is up and reads the own profile as it is written.
    Data::ChatStructure::Lock historyLock = chat->lock();
    chat->accountId = answer->accountId;
    chat->gamesPlayed = info.accGamePlayed;
    chat->losses = info.accLosses;
    chat->publicSkill = info.accPubSkill;
    chat->wins = info.accWins;
    chat->accountRank = info.accountRank;
    chat->selectedUpgrade = info.selectedUpgrades;
    chat->nickname = answer->nickname;
    // insert leaves an existing entry alone, so on a reconnect the names, user records and buddy
    // entries already known keep their present contents.
    chat->nameToId.insert(std::make_pair(answer->nickname, answer->accountId));
    Data::UserBasicInfo self;
    self.name = answer->nickname;
    self.groupName = "NONE";
    self.relation = Data::UserBasicInfo::RelationSelf;
    // With an empty id the record's accountId and likes stay as constructed, and no warning about
    // a bad number is logged.
    if (!answer->accountId.empty())
    {
        self.accountId = static_cast<uint32_t>(numberOr(answer->accountId, 0, "account_id"));
        self.likes = info.likedNum;
    }
    chat->users.insert(std::make_pair(answer->accountId, self));

    // An account without buddies still gets the default group, because an approved buddy is only
    // added to a "friend" group that exists.
    if (answer->buddies.empty())
        chat->buddyGroups.insert(std::make_pair(std::string(kDefaultGroup), Data::BuddyGroup()));
    for (const Data::Protocol::MasterLoginBuddyEntry &buddy : answer->buddies)
    {
        const std::string group = buddy.group.empty() ? std::string(kDefaultGroup) : buddy.group;
        chat->nameToId.insert(std::make_pair(buddy.nickname, buddy.buddyId));
        chat->buddyGroups[group].members.insert(buddy.buddyId);
        Data::UserBasicInfo user;
        user.name = buddy.nickname;
        user.relation = Data::UserBasicInfo::RelationBuddy;
        user.groupName = group;
        user.presence = 0;
        if (!buddy.buddyId.empty())
            user.accountId = static_cast<uint32_t>(numberOr(buddy.buddyId, 0, "buddy_id"));
        chat->users.insert(std::make_pair(buddy.buddyId, user));
        chat->buddyEntries.insert(std::make_pair(buddy.buddyId, Data::BuddyEntry()));
    }
    chat->onlineBuddyCount = 0;

    for (const Data::Protocol::MasterLoginBuddyEntry &banned : answer->bannedBuddies)
    {
        Data::UserBasicInfo user;
        user.name = banned.nickname;
        user.relation = Data::UserBasicInfo::RelationBanned;
        user.groupName = banned.group;
        user.presence = 0;
        int32_t id = 0;
        if (!banned.buddyId.empty())
            id = numberOr(banned.buddyId, 0, "banned_id");
        user.accountId = static_cast<uint32_t>(id);
        // Assigned, not inserted: a newer answer replaces the older record. Entries with an empty
        // or unreadable id share key 0, where the last one stays.
        chat->bannedUsers[id] = user;
    }
    // Unlocked before the messages go out, so they are not sent while the chat lock is held.
    historyLock.unlock();

    Msg::Auth::HeroProficiency_Required_Invoke();
    Msg::Chat::UIBuddyList_Ready_Notify(kMasterLoginStateSource, 322, kFunction);
    Msg::Lobby::RequestUserIdentifier(std::string());
    Msg::Auth::UserData_Required_Invoke(chat->getSelfName(),
                                        kMasterLoginStateSource, 328, kFunction);
    Msg::Lobby::RequestLocalUserUpgrades(kMasterLoginStateSource, 331, kFunction);
    Msg::Lobby::RequestLevelUpRewards(true, kMasterLoginStateSource, 332, kFunction);
    if (level == 1)
        Msg::Lobby::RequeseTrainingLevelStatus();
}

} // namespace process
