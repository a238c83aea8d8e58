/*
 * Builds two strings from the sample account: an enciphered token in hex and a PHP-serialized
 * login answer. The answer is joined from text by two small helpers, and the array counts in it
 * are mostly written by hand, so a count and the entries behind it have to change together. Both
 * strings are made afresh from the struct's fields at call time and change none of them, so a
 * field set before the call shows in the result.
 */
#include "SampleAccount.h"

#include "Utils/RijndaelCipher.h"

#include <vector>

namespace peers {

namespace {

// PHP's string form. The length counts bytes, not characters, and quotes in the value stay
// unescaped because a reader goes by the length: "level" becomes s:5:"level"; with the semicolon
// included.
std::string s(const std::string& v)
{
    return "s:" + std::to_string(v.size()) + ":\"" + v + "\";";
}

std::string i(int v)
{
    return "i:" + std::to_string(v) + ";";
}

} // namespace

std::string SampleAccount::authToken() const
{
    std::vector<unsigned char> plain;
    // The account's length goes first, two bytes with the low one leading, so a reader can tell
    // where the account ends and the game token starts. With the default values that is 0A 00,
    // then 10 and 20 bytes: 32 in all.
    plain.push_back(static_cast<unsigned char>(launcherAccount.size() & 0xFF));
    plain.push_back(static_cast<unsigned char>(launcherAccount.size() >> 8));
    plain.insert(plain.end(), launcherAccount.begin(), launcherAccount.end());
    plain.insert(plain.end(), gameToken.begin(), gameToken.end());
    std::string hex;
    // The key is passed as a bare pointer without a length, so launcherKey must stay as long as
    // the cipher expects.
    RijndaelCipher::encryptHex(plain.data(), static_cast<int>(plain.size()), &hex,
                               reinterpret_cast<const unsigned char*>(launcherKey.data()));
    return hex;
}

std::string SampleAccount::loginAnswer(unsigned short chatPort, const std::string& iconInUse, int experience) const
{
    // The account's record as the server keeps it: its level and experience (as the user data
    // says), its games and the public skill.
    const std::string infos = "a:1:{" + s(accountId) + "a:9:{" + s("level") +
                              s(std::to_string(MasterFixtures::levelOf(experience))) + s("level_exp") +
                              s(std::to_string(experience)) +
                              s("games_played") + s("34") + s("acc_pub_skill") + s("1500") + s("acc_wins") +
                              s("19") + s("acc_losses") + s("15") + s("acc_game_played") + s("34") +
                              s("accountrank") + s("1") + s("user_type") + s("0") + "}}";
    // Every mode open; the lobby asks /game_mode again ten seconds later.
    const std::string modes = "a:3:{" + s("success") + "b:1;" + s("next_refresh_time") + i(10) + s("status") + "a:1:{" +
                              s("ranked") + "a:2:{i:0;b:1;i:1;" + s("") + "}}}";
    const std::string netBar = "a:3:{" + s("netcafe_id") + i(netBarId) + s("netcafe_level") + i(netBarLevel) +
                               s("netcafe_name") + s(netBarName) + "}";
    // Key and value together, or nothing at all: the entry is left out when no icon is given, and
    // the outer count below has to follow the same test.
    const std::string icon = iconInUse.empty() ? std::string() : s("selected_upgrades") + "a:1:{" + i(0) + s(iconInUse) + "}";
    // 18 entries, or 19 with the icon; a new entry means raising both numbers.
    return "a:" + std::to_string(iconInUse.empty() ? 18 : 19) + ":{" + icon + s("buddy_list") + buddyList() + s("banned_list") + "a:0:{}" + s("evaluation") + "a:1:{" +
           s("liked_num") + i(5) + "}" + s("send_inventory_daily_count_left") + i(2) + s("current_courier_id") + i(0) + s("cookie") + s(cookie) + s("chat_url") + s("127.0.0.1") + s("chat_port") +
           s(std::to_string(chatPort)) + s("auth_hash") + s(authHash) + s("ip") + s("127.0.0.1") + s("account_id") +
           s(accountId) + s("nickname") + s(nickname) + s("account_type") + s("1") + s("punish_point") + i(0) +
           s("infos") + infos + s("netcafe_info") + netBar + s("hero_list") + "a:1:{" + s("free") + s("Hero_Ashwind,Hero_Grimtusk") + "}" +
           s("game_mode_status") + modes + "}";
}

// The friend list of the login answer: the player's account id to the array of buddy entries.
std::string SampleAccount::buddyList() const
{
    std::string entries;
    // The running index is the PHP key, so the list is numbered from 0 without gaps; with no
    // buddies the inner array is a:0:{}.
    for (size_t n = 0; n < buddies.size(); ++n)
        entries += i(int(n)) + "a:3:{" + s("buddy_id") + s(buddies[n].accountId) + s("group") + s("friend") +
                   s("nickname") + s(buddies[n].nickname) + "}";
    return "a:1:{" + s(accountId) + "a:" + std::to_string(buddies.size()) + ":{" + entries + "}}";
}

} // namespace peers
