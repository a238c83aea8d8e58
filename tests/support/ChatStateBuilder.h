#pragma once
// Builds the signed-in player's chat state for widget tests: the player, users with their status,
// relation, live address and praise, groups, the block list and the favourite heroes. Each call
// writes straight into DataPool::LogicState::chatState_, which must exist (allocateRecords).
#include "DataPool/LogicState.h"
#include "Data/ChatStructure.h"

#include <boost/shared_ptr.hpp>
#include <boost/make_shared.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class ChatStateBuilder
{
public:
    ChatStateBuilder() : chat_(DataPool::LogicState::chatState_) {}

    ChatStateBuilder& self(uint32_t accountId, const std::string& name, int32_t level = 1)
    {
        chat_->accountId = std::to_string(accountId);
        chat_->nickname = name;
        chat_->level = level;
        Data::UserBasicInfo& u = put(accountId, name);
        u.relation = Data::UserBasicInfo::RelationSelf;
        u.presence = 1;
        return *this;
    }

    // A user who is no buddy (relation 2); status 0 is offline, 4 and 5 in a game.
    ChatStateBuilder& user(uint32_t accountId, const std::string& name, uint8_t status)
    {
        put(accountId, name).presence = status;
        return *this;
    }

    // A buddy in a group (default "friend"), counted online when the status is not 0.
    ChatStateBuilder& buddy(uint32_t accountId, const std::string& name, uint8_t status,
                            const std::string& group = "friend")
    {
        Data::UserBasicInfo& u = put(accountId, name);
        u.presence = status;
        u.relation = Data::UserBasicInfo::RelationBuddy;
        u.groupName = group;
        const std::string id = std::to_string(accountId);
        Data::BuddyGroup& g = chat_->buddyGroups[group];
        g.members.insert(id);
        if (status != 0) {
            ++g.onlineCount;
            ++chat_->onlineBuddyCount;
        }
        chat_->buddyEntries[id];
        return *this;
    }

    // Makes a known user a buddy (the relation the menus ask about).
    ChatStateBuilder& befriend(uint32_t accountId)
    {
        chat_->users[std::to_string(accountId)].relation = Data::UserBasicInfo::RelationBuddy;
        return *this;
    }

    ChatStateBuilder& status(uint32_t accountId, uint8_t status)
    {
        chat_->users[std::to_string(accountId)].presence = status;
        return *this;
    }

    ChatStateBuilder& blocked(int32_t accountId, const std::string& name)
    {
        Data::UserBasicInfo u;
        u.accountId = uint32_t(accountId);
        u.name = name;
        u.relation = Data::UserBasicInfo::RelationBanned;
        u.groupName = "banned";
        chat_->bannedUsers[accountId] = u;
        return *this;
    }

    ChatStateBuilder& favourites(const std::vector<std::string>& heroKeys)
    {
        chat_->favouriteHeroes = heroKeys;
        return *this;
    }

    ChatStateBuilder& card(int32_t kind, const std::string& endTime = "0")
    {
        auto entry = boost::make_shared<Data::UpgradeEntry>();
        entry->kind = kind;
        entry->endTime = endTime;
        chat_->upgrades.push_back(entry);
        return *this;
    }

    // A stand-alone record of a user as the lists carry it (live list, net-bar members).
    static Data::UserBasicInfo record(uint32_t accountId, const std::string& name, uint8_t status,
                                      const std::string& liveUrl = std::string(), uint32_t praise = 0,
                                      uint8_t medal = 0, const std::string& iconId = std::string())
    {
        Data::UserBasicInfo u;
        u.accountId = accountId;
        u.name = name;
        u.presence = status;
        u.text4 = liveUrl;
        u.value1 = praise;
        u.byte1 = medal;
        u.text3 = iconId;
        return u;
    }

    Data::ChatStructure& chat() { return *chat_; }

private:
    Data::UserBasicInfo& put(uint32_t accountId, const std::string& name)
    {
        const std::string id = std::to_string(accountId);
        Data::UserBasicInfo& u = chat_->users[id];
        u.accountId = accountId;
        u.name = name;
        chat_->nameToId[name] = id;
        return u;
    }

    boost::shared_ptr<Data::ChatStructure> chat_;
};

} // namespace testsupport
