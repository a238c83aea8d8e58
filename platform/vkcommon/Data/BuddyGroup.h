#pragma once
// A buddy group of the chat state.
#include "Data/UserChatMsg.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>

namespace Data {

typedef std::deque<UserChatMsg> ChatHistory;

struct BuddyGroup
{
    std::set<std::string> members;                  // account id texts
    std::map<std::string, ChatHistory> histories;   // account id text -> history
    int32_t onlineCount = 0;
};

} // namespace Data
