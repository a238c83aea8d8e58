#pragma once
// The sample account of the local world: the identity the fake launcher component serves, and
// what the fake servers answer for it. Test values only; none of them is a real secret.
#include "MasterFixtures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace peers {

struct SampleAccount
{
    // Served by the fake launcher component (account item and key item).
    std::string launcherAccount = "player0042";
    std::string launcherKey = "0123456789abcdef";
    // 20 characters, so that the enciphered token ends on a block boundary.
    std::string gameToken = "gt-local-0001-abcdef";
    std::string accountId = "42";
    std::string nickname = "LocalPlayer";
    std::string cookie = "ck-local-0001-secret";
    std::string authHash = "ah-local-0001-secret";
    std::string responseSecret = "local-world-secret";
    // The player's internet cafe, named by the login answer.
    int netBarId = 31;
    std::string netBarName = "Harbour Net Cafe";
    int netBarLevel = 2;

    // The authentication token: the game token behind the account, enciphered with the launcher key.
    std::string authToken() const;
    // The master server's PHP-serialized answer to the token login; iconInUse, when given, is the
    // account icon it names (a product code, "ai.<key>"); experience is the account's, its level
    // the lobby's level table's.
    std::string loginAnswer(unsigned short chatPort, const std::string& iconInUse = std::string(),
                            int experience = MasterFixtures::kStartExperience) const;

    // The player's friends ("friend" group), by account id; who is online is the chat server's
    // to say (LocalWorld sends it after the chat sign-in).
    struct Buddy
    {
        std::string accountId;
        std::string nickname;
        uint8_t status; // 0 offline, 1 online, 4 in a game
    };
    std::vector<Buddy> buddies = {{"9001", "Wren", 1}, {"9002", "Ash", 4}, {"9003", "Moss", 0}};
    std::string buddyList() const;

    // Appended to every text of the world the lobby shows (see WorldOptions::markupTexts); empty
    // otherwise.
    std::string markup;

};

} // namespace peers
