#pragma once
// Keeps cookies and tokens out of logs and statistics: every occurrence of a secret (as it
// stands and URL-encoded) is replaced by "***".
#include <string>
#include <vector>

namespace protocol {
namespace Http {

std::string maskSecrets(const std::string& text, const std::vector<std::string>& secrets);

// The texts to hide in anything the module logs or reports: the login cookie and the game token.
std::vector<std::string> currentSecrets();

} // namespace Http
} // namespace protocol
