#pragma once
// Servers, request URL templates and the response secret (net.ini).
#include "config/IniFile.h"
#include "config/ServerConfig.h"
#include "config/Url.h"

#include <string>
#include <utility>
#include <vector>

namespace config {

// One of the operator's membership web pages: its host (scheme and authority; empty opens
// nothing) and the query values, in order. The caller appends the page's path and encodes.
struct PrivilegePageConfig
{
    std::string host;
    std::vector<std::pair<std::string, std::string>> query;
};

// Read once at first use; read-only afterwards, so any thread may call the getters.
class NetConfig
{
public:
    static NetConfig& getInstance();

    // Re-reads net.ini (tests; the program reads it once).
    void reload();

    // The authentication server; false when neither a host name nor an address nor a port is set.
    bool getAuthServer(ServerConfig& server) const;
    // Master-server request templates by key ("token_auth", "get_personal_info", ...).
    Url getUrl(const std::string& key) const;
    // Web page templates by key ("lobby_web_url", "ranking_list", "hero_story", ...).
    Url getQorUrl(const std::string& key) const;
    std::string getRechargeUrl() const;
    // The usage-statistics post: the collection address, the statistics text as the body.
    Url getUserStatsCollectUrl(const std::string& stats) const;
    // Shared secret of the master server's response encryption; empty unless configured.
    // Never log it.
    std::string getResponseSecret() const;
    // The response header that carries the key material of an encrypted answer.
    std::string getKeyMaterialHeader() const;
    // Time limit of one HTTP request, connect to last byte (ms, 1 to 600000; another value gives the
    // default).
    int getHttpTimeoutMs() const;
    // PEM file of extra certificate authorities trusted for https ("" when none).
    std::string getCaFile() const;
    // Address the local game-link server listens on.
    std::string getGameLinkBindAddress() const;
    // Limits of the local game link: longest frame the game client may send, clients at once,
    // and how long a started frame may wait for its remaining bytes.
    int getGameLinkMaxFrameBytes() const;
    // Most values one master-server answer may parse into.
    int getMaxAnswerValues() const;
    int getGameLinkMaxClients() const;
    int getGameLinkPartialFrameTimeoutMs() const;
    // The membership pages of the privilege centre ([privilege] of net.ini): the blue
    // membership's payment page (n, c, aid, ch), the VIP payment page (aid), the net-bar search.
    PrivilegePageConfig getBluePaymentPage() const;
    PrivilegePageConfig getVipPaymentPage() const;
    PrivilegePageConfig getNetBarSearchPage() const;

private:
    NetConfig();
    IniFile ini_;
};

} // namespace config
