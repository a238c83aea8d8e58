#pragma once
// The sample account of the local world: the identity the fake launcher component serves, and
// what the fake servers answer for it. Test values only; none of them is a real secret.
#include <string>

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
    // The master server's PHP-serialized answer to the token login.
    std::string loginAnswer(unsigned short chatPort) const;
};

} // namespace peers
