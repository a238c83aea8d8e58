#pragma once
// The chat state of the signed-in player: own data from the master login, buddies, groups,
// block list and private-chat histories.
#include "Data/BuddyEntry.h"
#include "Data/BuddyGroup.h"
#include "Data/GameInfo.h"
#include "Data/StatusBlock.h"
#include "Data/UserBasicInfo.h"
#include "Data/UpgradeEntry.h"
#include "Data/UserChatMsg.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Data {

// Written on the logic thread (and by the UI services on the GUI thread), read everywhere
// without a lock, like every record of DataPool::LogicState, except the private-chat part (see
// lockHistories).
struct ChatStructure
{
    // A copy of the record gets a mutex of its own.
    struct HistoryMutex
    {
        HistoryMutex() = default;
        HistoryMutex(const HistoryMutex&) {}
        HistoryMutex& operator=(const HistoryMutex&) { return *this; }
        std::mutex mutex;
    };

    uint32_t onlineBuddyCount = 0;
    int32_t level = -1;
    uint32_t levelProgress = 0;     // percent of the current level
    uint32_t likes = 0;
    uint32_t dailySendsLeft = 0;    // artifacts the player may still give today: through the two below
    uint32_t messagerId = 0;
    StatusBlock statusBlock;
    std::vector<boost::shared_ptr<UpgradeEntry> > upgrades;   // cards and bonuses of the player
    std::string accountId;          // own account id, decimal
    std::string selfText;
    std::string publicSkill;
    std::string wins;
    std::string losses;
    std::string gamesPlayed;
    std::string accountRank;
    std::vector<std::string> favouriteHeroes;
    std::string selectedUpgrade;
    std::string nickname;
    uint32_t userType = 0;
    std::map<std::string, UserBasicInfo> users;         // account id text -> user
    std::map<std::string, GameInfo> gameInfos;          // account id text -> game in progress
    std::map<std::string, BuddyEntry> buddyEntries;     // account id text -> buddy entry
    std::map<std::string, std::string> nameToId;        // nickname -> account id text
    std::map<std::string, BuddyGroup> buddyGroups;      // group name -> group
    std::map<int32_t, UserBasicInfo> bannedUsers;       // numeric account id -> blocked user
    uint32_t unreadCount = 0;       // private messages received while the chat view was hidden
    std::string chatPartner;        // whose conversation the chat view shows
    uint8_t chatViewOpen = 0;
    std::map<std::string, ChatHistory> strangerHistories;   // partner name -> history
    std::deque<uint32_t> lookupTimes;   // times (s) of the recent user-info look-ups
    int32_t selfCounter = 0;        // self-assessment chosen in the tutorial

    // The artifact-send count is written by the logic thread (master login) and the HTTP thread
    // (each send answer) and read by the GUI thread: always as one atomic word.
    void setDailySendsLeft(uint32_t count) { __atomic_store_n(&dailySendsLeft, count, __ATOMIC_RELAXED); }
    uint32_t getDailySendsLeft() const { return __atomic_load_n(&dailySendsLeft, __ATOMIC_RELAXED); }

    // The private-chat part: the histories (buddy groups' and strangers'), the name index and
    // buddy-group membership they are found through, and the chat partner. The logic thread
    // holds this lock while it changes them (never while it emits); the GUI reads them only
    // through the copy-out accessors below.
    std::unique_lock<std::mutex> lockHistories() const
    {
        return std::unique_lock<std::mutex>(historyMutex_.mutex);
    }
    std::string getChatPartner() const;
    void setChatPartner(const std::string& name);
    // Copy of the conversation with a partner: the buddy's history, else the stranger history
    // kept for that name. False, and out emptied, when neither exists.
    bool copyChatHistory(const std::string& name, ChatHistory& out) const;
    // The same for the current chat partner; partner receives the name.
    bool copyPartnerChatHistory(std::string& partner, ChatHistory& out) const;
    // Account id text of a name from the name index; false when the index has none.
    bool findIdByName(const std::string& name, std::string& id) const;
    bool hasStrangerHistory(const std::string& name) const;

    // Copy of the own account id; empty before the master login.
    std::string getSelfId() const { return accountId; }
    // Name of the own user record; "" when there is none.
    std::string getSelfName() const;
    // Name of a user by account id text; "" when unknown.
    std::string getNameById(const std::string& id) const;
    // True when the user map holds the id and that user is not offline.
    bool isOnline(const std::string& id) const;
    // Keeps onlineBuddyCount and the group's onlineCount in step when a user's online state
    // changes. Counts never go below 0.
    void updateOnlineCounts(const UserBasicInfo& user, bool wasOnline);
    // After the chat connection is lost: nobody is online any more.
    void markOffline();

private:
    // Without the lock held.
    const ChatHistory* findHistory(const std::string& name) const;
    // Also without taking the lock: copies the found history to out, or empties it and gives false.
    bool copyFoundHistory(const std::string& name, ChatHistory& out) const;
    mutable HistoryMutex historyMutex_;
};

} // namespace Data
