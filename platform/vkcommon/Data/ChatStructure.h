#pragma once
// The chat state of the signed-in player: own data from the master login, buddies, groups,
// block list and private-chat histories.
#include "Data/BuddyEntry.h"
#include "Data/BuddyGroup.h"
#include "Data/GameInfo.h"
#include "Data/RecordMutex.h"
#include "Data/StatusBlock.h"
#include "Data/UserBasicInfo.h"
#include "Data/UpgradeEntry.h"
#include "Data/UserChatMsg.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <mutex>
#include <string>
#include <vector>

namespace Data {

// Written on the logic thread and by the UI services on the GUI thread, read by those and by the
// network thread. The maps of users, games, buddy entries, groups and blocked users, the two
// counters and the private-chat part below are touched only with lock() held (one recursive
// mutex, so a holder may call the accessors below); the accessors take it themselves.
struct ChatStructure
{
    typedef std::unique_lock<std::recursive_mutex> Lock;

    uint32_t onlineBuddyCount = 0;
    int32_t level = -1;
    uint32_t levelProgress = 0;     // percent of the current level
    uint32_t likes = 0;
    uint32_t dailySendsLeft = 0;    // artifacts the player may still give today: through the two below
    uint32_t messagerId = 0;
    StatusBlock statusBlock;
    std::vector<boost::shared_ptr<UpgradeEntry> > upgrades;   // cards and bonuses of the player
    // The own account id, nickname, rank and icon are written on the logic thread (each master
    // login, again after a lost chat connection) and on the GUI thread, and read on both: touched
    // only with lock() held; the accessors below take it.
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
    // Ids of the records made for buddy-request answers of players the state did not hold,
    // oldest first; kept bounded by the chat-mode process.
    std::deque<std::string> requesterIds;
    int32_t selfCounter = 0;        // self-assessment chosen in the tutorial

    // The own level, likes, courier and self-assessment are written by the logic thread (each
    // master login) and the GUI thread and read by both: always as one atomic word.
    int32_t getLevel() const { return __atomic_load_n(&level, __ATOMIC_RELAXED); }
    void setLevel(int32_t value) { __atomic_store_n(&level, value, __ATOMIC_RELAXED); }
    uint32_t getLikes() const { return __atomic_load_n(&likes, __ATOMIC_RELAXED); }
    void setLikes(uint32_t value) { __atomic_store_n(&likes, value, __ATOMIC_RELAXED); }
    uint32_t getMessagerId() const { return __atomic_load_n(&messagerId, __ATOMIC_RELAXED); }
    void setMessagerId(uint32_t value) { __atomic_store_n(&messagerId, value, __ATOMIC_RELAXED); }
    uint32_t getUserType() const { return __atomic_load_n(&userType, __ATOMIC_RELAXED); }
    void setUserType(uint32_t value) { __atomic_store_n(&userType, value, __ATOMIC_RELAXED); }

    // The artifact-send count is written by the logic thread (master login) and the HTTP thread
    // (each send answer) and read by the GUI thread: always as one atomic word.
    void setDailySendsLeft(uint32_t count) { __atomic_store_n(&dailySendsLeft, count, __ATOMIC_RELAXED); }
    uint32_t getDailySendsLeft() const { return __atomic_load_n(&dailySendsLeft, __ATOMIC_RELAXED); }

    // Held for a short scope by whoever walks or changes the guarded fields; never while emitting
    // on the bus, touching a widget or calling outside code. The private-chat part (histories,
    // the name index, the chat partner) is read by the GUI only through the copy-out accessors.
    Lock lock() const { return Lock(stateMutex_.mutex); }

    // Locked single reads for the other threads.
    bool hasUser(const std::string& id) const;
    // Copy of a user's record; false, and out untouched, when the map has none.
    bool copyUser(const std::string& id, UserBasicInfo& out) const;
    bool isBlocked(int32_t id) const;
    // Copy of a blocked user's record; false, and out untouched, when the block list has none.
    bool copyBlocked(int32_t id, UserBasicInfo& out) const;
    size_t blockedCount() const;
    // Copy of the members of a buddy group; empty when there is no such group.
    std::set<std::string> groupMembers(const std::string& group) const;
    bool isGroupMember(const std::string& group, const std::string& id) const;
    uint32_t getOnlineBuddyCount() const;
    uint32_t getUnreadCount() const;
    void setUnreadCount(uint32_t count);
    void addUnread();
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
    std::string getSelfId() const { Lock held = lock(); return accountId; }
    // Copies of the own nickname, rank and icon id, and their locked writes.
    std::string getNickname() const { Lock held = lock(); return nickname; }
    std::string getAccountRank() const { Lock held = lock(); return accountRank; }
    void setAccountRank(const std::string& rank) { Lock held = lock(); accountRank = rank; }
    std::string getSelectedUpgrade() const { Lock held = lock(); return selectedUpgrade; }
    void setSelectedUpgrade(const std::string& id) { Lock held = lock(); selectedUpgrade = id; }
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
    mutable RecordMutex<std::recursive_mutex> stateMutex_;
};

} // namespace Data
