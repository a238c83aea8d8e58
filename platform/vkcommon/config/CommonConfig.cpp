/*
 * Serves the lobby's settings from common.ini and builds the argument lists for starting the game
 * and its tutorial. The single instance loads the file when it is first asked for, and each getter
 * then queries ini_ with its own default, caching nothing here, so a reload shows in the next
 * call. Argument lists come from templates in the settings: fillArgs splits them into words and
 * puts the values in, and joinArgs turns a list into one line of text.
 */
#include "config/CommonConfig.h"

#include "config/ConfigDir.h"
#include "config/WideText.h"

#include <climits>
#include <map>
#include <sstream>

namespace config {

namespace {

// Names in braces must match the keys set in getGameArgs; an unknown name would reach the game as
// literal text.
const char* const kDefaultGameArgs = "-token {token} -server {ip} -port {port} -online {flag} -lang {lang} "
                                     "-lobbyport {linkport} -cookie {cookie}";
const char* const kDefaultTutorialArgs = "-tutorial {map} -lobbyport {linkport}";

// Splits at runs of whitespace, so blank text gives an empty list. Quotes have no special meaning
// here.
std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// Replaces each {name} of the template's words by its value, once: a value is never scanned
// again, so it cannot inject another placeholder. A word that was exactly one placeholder with an
// empty value is dropped.
std::vector<std::wstring> fillArgs(const std::string& tmpl, const std::map<std::string, std::wstring>& values)
{
    std::vector<std::wstring> args;
    // The template is split before values go in, so a value containing spaces stays inside one
    // argument.
    for (const std::string& word : splitWords(tmpl)) {
        std::wstring arg;
        std::string literal;
        // Stays true only while the word consists of known placeholders with empty values; a
        // literal character or a non-empty value clears it. Two adjacent placeholders that are
        // both empty therefore drop the word as well.
        bool onlyEmptyPlaceholders = true;
        size_t i = 0;
        while (i < word.size()) {
            if (word[i] == '{') {
                const size_t close = word.find('}', i);
                if (close != std::string::npos) {
                    // For "{port}" at i = 0, close is 5 and the name is substr(1, 4), "port".
                    std::map<std::string, std::wstring>::const_iterator it =
                        values.find(word.substr(i + 1, close - i - 1));
                    if (it != values.end()) {
                        // Literal text collected so far goes in first to keep the order. It is
                        // widened as a run, not byte by byte, so a multi-byte character is not cut
                        // apart.
                        arg += widen(literal);
                        literal.clear();
                        arg += it->second;
                        if (!it->second.empty())
                            onlyEmptyPlaceholders = false;
                        i = close + 1;
                        continue;
                    }
                }
            }
            // An unknown name or an unclosed brace also lands here, and scanning resumes one
            // character later. In "{a{ip}" the first brace and the "a" stay literal, and {ip} is
            // still filled.
            literal += word[i];
            onlyEmptyPlaceholders = false;
            ++i;
        }
        arg += widen(literal);
        if (!onlyEmptyPlaceholders)
            args.push_back(arg);
    }
    return args;
}

const std::wstring kMask = L"***";

// An empty secret stays empty, so the masked line drops the same words as the real argument list.
// The fixed mask also hides the length.
std::wstring masked(const std::wstring& secret)
{
    return secret.empty() ? secret : kMask;
}

} // namespace

CommonConfig& CommonConfig::getInstance()
{
    static CommonConfig instance;
    return instance;
}

CommonConfig::CommonConfig()
{
    reload();
}

void CommonConfig::reload()
{
    // The path has to be set before load, which reads from it.
    ini_.setPath(configFile("common.ini"));
    ini_.load();
}

std::string CommonConfig::getAppSingletonMutex() const
{
    return ini_.getString("common.app_singleton_mutex", "TarnvaleLobbyInstance");
}

std::string CommonConfig::getDefaultLang() const
{
    return ini_.getString("common.default_lang", "zh");
}

std::wstring CommonConfig::getGameDefLang() const
{
    return widen(ini_.getString("common.game_default_lang", "zh"));
}

std::string CommonConfig::getPartnerNameFromReg() const
{
    return ini_.getString("common.partner_name", "");
}

int CommonConfig::getMaxRandomRange() const
{
    return ini_.getInt("common.max_random_range", 3);
}

int CommonConfig::getMinLevelToShowMatchdetail() const
{
    return ini_.getInt("common.min_level_to_show_matchdetail", 5);
}

// Even the upper limit of 86400 fits a 32-bit int once multiplied by 1000: 86,400,000.
int CommonConfig::getReconnectMaxTimeout() const
{
    // Counted in milliseconds too; a negative length is none (the count-down takes it as 0).
    return ini_.getInt("common.reconnect_max_timeout", 180, INT_MIN, 86400);
}

int CommonConfig::getReconnectRetryInterval() const
{
    return ini_.getInt("common.reconnect_retry_interval", 10);
}

int CommonConfig::getHeroPickCountDown() const
{
    return ini_.getInt("common.hero_pick_count_down", 60);
}

int CommonConfig::getHeroPickCountDownForSkin() const
{
    return ini_.getInt("common.hero_pick_count_down_for_skin", 10);
}

int CommonConfig::getHeroPickCountDownToReady() const
{
    return ini_.getInt("common.hero_pick_count_down_to_ready", 10);
}

// Already in milliseconds: the default is five seconds, and the limits passed are 1 and 60000, one
// minute.
int CommonConfig::getQuitVoteTimeoutMs() const
{
    // Without a deadline, or one of days, a vote that never came kept the lobby open.
    return ini_.getInt("common.quit_vote_timeout_ms", 5000, 1, 60000);
}

std::string CommonConfig::getLaunchProxyLibrary() const
{
    return ini_.getString("launcher.library", "liblaunchproxy.so");
}

int CommonConfig::getLaunchProxyCode() const
{
    return ini_.getInt("launcher.code", 1382);
}

std::string CommonConfig::getZuBrowserPath() const
{
    return ini_.getString("browser.zu_browser", "");
}

std::string CommonConfig::getContentServerHost() const
{
    return ini_.getString("common.content_server_host", "127.0.0.1");
}

// The result holds the real token and cookie, so use getGameParam for text that is to be shown or
// logged.
std::vector<std::wstring> CommonConfig::getGameArgs(const std::wstring& token, const std::wstring& ip, int port,
    bool flag, const std::wstring& lang, int gameLinkPort, const std::wstring& cookie) const
{
    std::map<std::string, std::wstring> values;
    values["token"] = token;
    values["ip"] = ip;
    values["port"] = std::to_wstring(port);
    // Both cases give a non-empty value, so a word holding {flag} is not dropped when the flag is
    // false.
    values["flag"] = flag ? L"1" : L"0";
    values["lang"] = lang;
    values["linkport"] = std::to_wstring(gameLinkPort);
    values["cookie"] = cookie;
    return fillArgs(ini_.getString("game.game_args", kDefaultGameArgs), values);
}

// Secrets are masked before the template is filled, so the line is for reading and cannot start a
// working session.
std::wstring CommonConfig::getGameParam(const std::wstring& token, const std::wstring& ip, int port, bool flag,
    const std::wstring& lang, int gameLinkPort, const std::wstring& cookie) const
{
    return joinArgs(getGameArgs(masked(token), ip, port, flag, lang, gameLinkPort, masked(cookie)));
}

std::vector<std::wstring> CommonConfig::getTutorialArgs(const std::wstring& map, int gameLinkPort) const
{
    std::map<std::string, std::wstring> values;
    values["map"] = map;
    values["linkport"] = std::to_wstring(gameLinkPort);
    // A training-camp map text carries the game's own options after the map ("-hero ..."); the
    // game reads each word as an argument, so the words of the filled template are split apart.
    std::vector<std::wstring> args;
    // With the default template, a map of "camp -hero x" and port 7 give -tutorial, camp, -hero,
    // x, -lobbyport and 7. A map name containing a space would be split too.
    for (const std::wstring& filled : fillArgs(ini_.getString("game.tutorial_args", kDefaultTutorialArgs), values)) {
        std::wistringstream words(filled);
        std::wstring word;
        while (words >> word)
            args.push_back(word);
    }
    return args;
}

std::wstring CommonConfig::getTutorialParam(const std::wstring& map, int gameLinkPort) const
{
    return joinArgs(getTutorialArgs(map, gameLinkPort));
}

std::wstring CommonConfig::joinArgs(const std::vector<std::wstring>& args)
{
    std::wstring line;
    for (const std::wstring& arg : args) {
        // An empty first argument is written as a pair of quotes, so the line is no longer empty
        // and the next argument still gets its separating space.
        if (!line.empty())
            line += L' ';
        // Quoting keeps argument borders visible: a b becomes "a b", and a quote inside an
        // argument gets a backslash before it.
        if (arg.empty() || arg.find_first_of(L" \t\"") != std::wstring::npos) {
            line += L'"';
            for (wchar_t c : arg) {
                if (c == L'"')
                    line += L'\\';
                line += c;
            }
            line += L'"';
        } else {
            line += arg;
        }
    }
    return line;
}

} // namespace config
