#pragma once
// What the connections read of the lobby's shared state, in one place.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <deque>
#include <string>

namespace Data {
struct ZuProfile;
}

namespace connection {
namespace state {

// The player's own account id as decimal text ("" before the master login).
std::string selfAccountId();
// The name the chat state's user map holds for an account id ("" when none).
std::string nameById(const std::string& accountId);
// Whether the chat state's user map has an entry for the account id.
bool hasUser(const std::string& accountId);
// The id of the chat channel the player is in.
uint32_t channelId();
// Times (seconds) of the recent player look-ups; used by the network message thread only.
std::deque<uint32_t>& userInfoLookupTimes();
// The launcher profile the sign-in and logout requests are built from.
boost::shared_ptr<Data::ZuProfile> zuProfile();

} // namespace state
} // namespace connection
