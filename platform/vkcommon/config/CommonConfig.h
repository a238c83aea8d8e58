#pragma once
// Lobby-wide settings of common.ini and the game client's command lines.
#include "config/IniFile.h"

#include <string>
#include <vector>

namespace config {

// Read once at first use; read-only afterwards, so any thread may call the getters.
class CommonConfig
{
public:
    static CommonConfig& getInstance();

    // Re-reads common.ini (tests; the program reads it once).
    void reload();

    std::string getAppSingletonMutex() const;
    std::string getDefaultLang() const;
    std::wstring getGameDefLang() const;
    std::string getPartnerNameFromReg() const;
    int getMaxRandomRange() const;
    int getMinLevelToShowMatchdetail() const;
    // Seconds, at most a day (a longer one is refused for the default).
    int getReconnectMaxTimeout() const;
    int getReconnectRetryInterval() const;
    int getHeroPickCountDown() const;
    int getHeroPickCountDownForSkin() const;
    int getHeroPickCountDownToReady() const;
    // How long the quit handshake waits for its two votes before the lobby closes anyway (ms, 1 to
    // 60000; another value gives the default).
    int getQuitVoteTimeoutMs() const;
    // The launcher component: shared library name and the code its entry point expects.
    std::string getLaunchProxyLibrary() const;
    int getLaunchProxyCode() const;
    // The operator's web browser that opens web links; empty: the desktop's browser.
    std::string getZuBrowserPath() const;
    // Host name of the maker's content server (avatars, hero and activity pages).
    std::string getContentServerHost() const;

    // The game client's arguments for a match (argument vector: the client is never started
    // through a shell). The words come from the "game_args" template; each placeholder
    // ({token} {ip} {port} {flag} {lang} {linkport} {cookie}) is replaced inside one argument, so a
    // value can never split into or add arguments.
    std::vector<std::wstring> getGameArgs(const std::wstring& token, const std::wstring& ip, int port,
        bool flag, const std::wstring& lang, int gameLinkPort, const std::wstring& cookie) const;
    // The same arguments as one line for logging: token and cookie masked.
    std::wstring getGameParam(const std::wstring& token, const std::wstring& ip, int port, bool flag,
        const std::wstring& lang, int gameLinkPort, const std::wstring& cookie) const;

    // Training-camp game; an empty map name means the standard tutorial ({map} {linkport}). The map
    // text may go on with the game's options: each of its blank-separated words is an argument.
    std::vector<std::wstring> getTutorialArgs(const std::wstring& map, int gameLinkPort) const;
    std::wstring getTutorialParam(const std::wstring& map, int gameLinkPort) const;

    // Joins arguments into one line, quoting those with blanks (logging only).
    static std::wstring joinArgs(const std::vector<std::wstring>& args);

private:
    CommonConfig();
    IniFile ini_;
};

} // namespace config
