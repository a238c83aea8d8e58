#pragma once
// The sample account's secrets, for the checks that none of them reaches a log or a request. A
// failure names the secret and never prints it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LocalWorld.h"

namespace e2e {

inline std::vector<std::pair<const char*, std::string>> secretsOf(const peers::SampleAccount& account)
{
    return {{"game token", account.gameToken},
            {"authentication token", account.authToken()},
            {"cookie", account.cookie},
            {"authentication hash", account.authHash}};
}

// No secret of the sample account is in the text (the lobby's log unless said otherwise).
inline void expectNoSecretsIn(const std::string& text, const peers::SampleAccount& account, const char* where = "log")
{
    for (const auto& secret : secretsOf(account))
        EXPECT_EQ(text.find(secret.second), std::string::npos) << where << " holds the sample account's " << secret.first;
}

// ... nor the room password the player typed.
inline void expectNoSecretsIn(const std::string& text, const peers::SampleAccount& account,
                              const std::string& roomPassword, const char* where = "log")
{
    expectNoSecretsIn(text, account, where);
    if (!roomPassword.empty())
        EXPECT_EQ(text.find(roomPassword), std::string::npos) << where << " holds the typed room password";
}

} // namespace e2e
