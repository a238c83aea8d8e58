#pragma once
// What the social widgets read of a chat user record, by name. The record keeps the chat
// server's entry in its wire order, so these say once which field holds what.
#include "Data/UserBasicInfo.h"
#include "Data/ZuIdentifier.h"

#include <cstdint>
#include <limits>
#include <string>

namespace chatuser {

inline const std::string& iconId(const Data::UserBasicInfo& user) { return user.text3; }
inline int medalLevel(const Data::UserBasicInfo& user) { return user.byte1; }
// The entry's count is unsigned; one beyond int range is shown as the largest int.
inline int praiseCount(const Data::UserBasicInfo& user)
{
    return user.value1 > uint32_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                     : int(user.value1);
}
// Set only by the live-broadcast list; empty for everybody else.
inline const std::string& liveUrl(const Data::UserBasicInfo& user) { return user.text4; }
inline int32_t liveValue(const Data::UserBasicInfo& user) { return int32_t(user.value2); }
// The three level bytes of the entry: VIP, internet cafe, blue membership.
inline Data::ZuIdentifier zuIdentifier(const Data::UserBasicInfo& user)
{
    Data::ZuIdentifier zu;
    zu.accountId = std::to_string(user.accountId);
    zu.vipLevel = user.buddyEntry.flags[0];
    zu.netcafeLevel = user.buddyEntry.flags[1];
    zu.blueLevel = user.buddyEntry.flags[2];
    return zu;
}

} // namespace chatuser
