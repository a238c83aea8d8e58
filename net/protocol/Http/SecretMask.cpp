/*
 * Hides secrets by plain substring search on a copy of the text. currentSecrets gathers the values
 * VkNet holds at that moment, and maskSecrets works on whatever list it is given.
 */
#include "protocol/Http/SecretMask.h"

#include "VkNet.h"
#include "Utils/UrlEncode.h"

namespace protocol {
namespace Http {

namespace {

void replaceAll(std::string& text, const std::string& what)
{
    // An empty string matches at every position, so the loop below would insert masks without end.
    if (what.empty())
        return;
    size_t pos = 0;
    while ((pos = text.find(what, pos)) != std::string::npos) {
        text.replace(pos, what.size(), "***");
        // Continues behind the mask just written; otherwise a secret of "*" would match its own
        // replacement forever.
        pos += 3;
    }
}

} // namespace

std::string maskSecrets(const std::string& text, const std::vector<std::string>& secrets)
{
    std::string out = text;
    for (const auto& full : secrets) {
        // What reaches a URL or a log line is the text up to its first NUL.
        const std::string secret = full.c_str();
        replaceAll(out, secret);
        replaceAll(out, urlEncode(secret));
    }
    return out;
}

std::vector<std::string> currentSecrets()
{
    std::vector<std::string> secrets;
    const auto& net = SingletonT<VkNet>::getInstance();
    // The atomic load takes a counted reference, so the string outlives a concurrent replacement
    // of the pointer.
    boost::shared_ptr<std::string> cookie = boost::atomic_load(&net->loginCookie_);
    boost::shared_ptr<std::string> token = boost::atomic_load(&net->gameToken_);
    if (cookie)
        secrets.push_back(*cookie);
    if (token)
        secrets.push_back(*token);
    return secrets;
}

} // namespace Http
} // namespace protocol
