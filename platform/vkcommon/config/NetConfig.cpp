/*
 * Answers where the servers are and which limits apply, from net.ini or built-in defaults. reload
 * points ini_ at the file and loads it; the getters then read from ini_ at each call and keep no
 * values of their own. getUrl and getQorUrl share lookup, which takes a template from a table or
 * from net.ini and gives it a number. Placeholders such as %s are handed on unfilled.
 */
#include "config/NetConfig.h"

#include "config/ConfigDir.h"

namespace config {

namespace {

// Master-server request templates: every server is on this machine unless net.ini says otherwise.
const char* const kMaster = "http://127.0.0.1:18080/";

struct Template
{
    // The path has no leading slash, because it is appended directly to a base address that ends
    // in one.
    const char* key;
    const char* path;
};

// The row order counts: lookup derives a url's number from the position, so token_auth is 1 and
// pelago_register is 2. A row put in the middle shifts the numbers of those behind it.
const Template kMasterUrls[] = {
    {"token_auth", "login/token?token=%s"},
    {"pelago_register", "register?token=%s&nickname=%s"},
    {"get_personal_info", "personal_info?cookie=%s"},
    {"get_match_stats", "match_stats?match_id=%d&cookie=%s"},
    {"show_stat", "show_stat?nickname=%s&cookie=%s"},
    {"show_stat_ex", "show_stat_ex?nickname=%s&cookie=%s"},
    {"remove_buddy2", "remove_buddy?account_id=%d&buddy_id=%d&cookie=%s"},
    {"store_request", "store?account_id=%s&kind=%d&first=%d&cookie=%s"},
    {"purchase", "purchase?account_id=%s&cookie=%s&product=%s&count=%d&kind=%d"},
    {"mmr_initial", "mmr_initial?cookie=%s&level=%s&value=%d"},
    {"free_heroes", "free_heroes?cookie=%s"},
    {"dailyTasks", "daily_tasks?cookie=%s"},
    {"level_reward", "level_reward?level=%d&reward=%s&cookie=%s"},
    {"use_icon", "use_icon?cookie=%s&icon=%s"},
    {"hero_proficiency_with_account_id", "hero_proficiency?cookie=%s&account_id=%s&hero=%s"},
    {"hero_proficiency", "hero_proficiency?cookie=%s"},
    {"identifier", "identifier?account_id=%s&cookie=%s"},
    {"active_privilege_gift", "privilege_gift?kind=%s&gift=%s&cookie=%s"},
    {"new_banned", "banned/add?account_id=%d&cookie=%s"},
    {"new_banned_by_name", "banned/add_by_name?nickname=%s&cookie=%s"},
    {"remove_banned", "banned/remove?account_id=%d&cookie=%s"},
    {"exchange", "exchange?product=%u&cookie=%s"},
    {"price_request", "price?kind=%d&product=%s&cookie=%s&currency=%s"},
    {"get_new_message", "messages?cookie=%s"},
    {"get_level_rewards", "level_rewards?cookie=%s"},
    {"send_artifact", "send_artifact?buddy=%s&artifact=%d&message=%s&cookie=%s"},
    {"allgoods", "goods?cookie=%s"},
    {"buygoods", "goods/buy?goods=%d&count=%d&kind=%d&cookie=%s"},
    {"gamemode", "game_mode?cookie=%s"},
    {"get_training_level_status", "training_level?account_id=%s&cookie=%s"},
    {"finish_training_level", "training_level/finish?account_id=%s&level=%s&cookie=%s"},
};

// Numbering starts again at 1 here, so a number identifies a request only together with its table.
const Template kQorUrls[] = {
    {"lobby_web_url", "web/home?account_id=%d&level=%d&self=%d"},
    {"ranking_list", "web/ranking?cookie=%s"},
    {"hero_story", "web/hero_story?hero=%s"},
    {"hero_video", "web/hero_video?hero=%s"},
    {"netcafe_info", "web/netcafe?netbar=%d&user=%s"},
    {"recommendation_url", "web/recommendation"},
    {"level_reward_url", "fun/t10/2.2/rewards.php?exp=%s"},
};

Url lookup(const IniFile& ini, const std::string& section, const Template* table, size_t count,
    const std::string& key)
{
    // A key that neither the table nor net.ini knows returns this object as it was constructed.
    Url url;
    // The built-in templates hang below one base address, so a whole test world can move at once.
    const std::string base = ini.getString(section + ".base_url", kMaster);
    for (size_t i = 0; i < count; ++i) {
        if (key == table[i].key) {
            url.number = static_cast<uint32_t>(i + 1);
            // The two parts are joined without a separator, so a base_url in net.ini needs its own
            // trailing slash.
            url.address = base + table[i].path;
            break;
        }
    }
    // A key only net.ini knows is allowed too; its number follows the built-in ones.
    boost::optional<std::string> configured = ini.tree().get_optional<std::string>(
        boost::property_tree::ptree::path_type(section + "|" + key, '|'));
    // The path above is split at '|' instead of the usual '.', so a key containing dots is still
    // looked up as one name inside the section.
    if (configured) {
        // Zero means that the table had no such key. With the 7 rows of kQorUrls, each key known
        // only to net.ini gets number 8.
        if (url.number == 0)
            url.number = static_cast<uint32_t>(count + 1);
        // The configured text replaces the whole address; base_url is not put in front of it. A
        // built-in key keeps its table number.
        url.address = *configured;
    }
    return url;
}

} // namespace

NetConfig& NetConfig::getInstance()
{
    // The language runs this initialisation once even when several threads make the first call
    // together.
    static NetConfig instance;
    return instance;
}

NetConfig::NetConfig()
{
    reload();
}

void NetConfig::reload()
{
    // The path is worked out on each reload, so a changed LOBBY_CONFIG_DIR takes effect.
    ini_.setPath(configFile("net.ini"));
    ini_.load();
}

bool NetConfig::getAuthServer(ServerConfig& server) const
{
    // The fields are filled in even when the result is false. Without net.ini the default address
    // and port pass the test. A port outside 1 to 65535 fails it even if a host is set.
    server.hostName = ini_.getString("auth.host", "");
    server.address = ini_.getString("auth.address", "127.0.0.1");
    server.port = ini_.getInt("auth.port", 18000);
    return (!server.hostName.empty() || !server.address.empty()) && server.port > 0 && server.port < 65536;
}

Url NetConfig::getUrl(const std::string& key) const
{
    // The row count is taken here because lookup receives a plain pointer, from which sizeof could
    // not tell it.
    return lookup(ini_, "master", kMasterUrls, sizeof kMasterUrls / sizeof kMasterUrls[0], key);
}

Url NetConfig::getQorUrl(const std::string& key) const
{
    return lookup(ini_, "web", kQorUrls, sizeof kQorUrls / sizeof kQorUrls[0], key);
}

std::string NetConfig::getRechargeUrl() const
{
    // The default is built on kMaster directly, so web.base_url has no effect on it; only
    // web.recharge_url changes this address.
    return ini_.getString("web.recharge_url", std::string(kMaster) + "web/recharge");
}

Url NetConfig::getUserStatsCollectUrl(const std::string& stats) const
{
    Url url;
    // This address comes from no table, and 0 lies outside the numbers that lookup assigns, which
    // start at 1.
    url.number = 0;
    url.address = ini_.getString("stats.collect_url", "http://127.0.0.1:18081/collect");
    url.body = stats;
    return url;
}

std::string NetConfig::getKeyMaterialHeader() const
{
    return ini_.getString("security.key_header", "X-Key-Material");
}

// A setting of 0 or 700000 logs an ERROR and gives 15000.
int NetConfig::getHttpTimeoutMs() const
{
    // None or a negative one failed every request at once; ten minutes is more than any answer takes.
    return ini_.getInt("master.timeout_ms", 15000, 1, 600000);
}

std::string NetConfig::getCaFile() const
{
    return ini_.getString("security.ca_file", "");
}

std::string NetConfig::getResponseSecret() const
{
    // getString writes nothing to the log, whereas the ranged getInt would print the value.
    return ini_.getString("security.response_secret", "");
}

std::string NetConfig::getGameLinkBindAddress() const
{
    // Loopback only: the game client runs on this machine.
    return "127.0.0.1";
}

int NetConfig::getMaxAnswerValues() const
{
    return ini_.getInt("master.max_answer_values", 1000000);
}

int NetConfig::getGameLinkMaxFrameBytes() const
{
    return ini_.getInt("gamelink.max_frame_bytes", 4096);
}

int NetConfig::getGameLinkMaxClients() const
{
    return ini_.getInt("gamelink.max_clients", 4);
}

int NetConfig::getGameLinkPartialFrameTimeoutMs() const
{
    return ini_.getInt("gamelink.partial_frame_timeout_ms", 10000);
}

PrivilegePageConfig NetConfig::getBluePaymentPage() const
{
    PrivilegePageConfig page;
    page.host = ini_.getString("privilege.blue_pay_host", "");
    // Each name is both the query key and the end of the setting's name: "aid" reads
    // privilege.blue_pay_aid. An unset one is still added with an empty value, so the query has
    // four entries in this order.
    for (const char* key : {"n", "c", "aid", "ch"})
        page.query.emplace_back(key, ini_.getString(std::string("privilege.blue_pay_") + key, ""));
    return page;
}

PrivilegePageConfig NetConfig::getVipPaymentPage() const
{
    PrivilegePageConfig page;
    page.host = ini_.getString("privilege.vip_pay_host", "");
    // The entry is present even when the setting is not, with an empty value.
    page.query.emplace_back("aid", ini_.getString("privilege.vip_pay_aid", ""));
    return page;
}

PrivilegePageConfig NetConfig::getNetBarSearchPage() const
{
    PrivilegePageConfig page;
    // This page takes no query values, so the list stays empty.
    page.host = ini_.getString("privilege.netbar_search_host", "");
    return page;
}

} // namespace config
