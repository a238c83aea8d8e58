/*
 * Builds the serialized PHP text of a match statistics answer. A test turns each Player into an
 * element with playerElement, makes the match part with summary, and passes both to answer, which
 * joins them with an optional inventory. Some of the text is assembled by hand, so the element
 * counts written there must agree with the pairs that follow.
 */
#pragma once
// A match statistics answer as the master server sends it, with knobs for the tests.
#include <string>
#include <vector>

#include "net/protocol/records/PhpText.h"

namespace matchfixture {

struct Player
{
    std::string accountId;
    int position;
    std::string team;
    std::string nickname;
    // Kept as text, like kills, so a test can also put in something that is not a number.
    std::string actions = "900";
    std::string kills = "3";
};

inline std::string playerElement(const Player& p, const std::string& extra = std::string())
{
    using namespace phptext;
    std::string body = A({{"account_id", S(p.accountId)},
                          {"match_id", S("9001")},
                          {"cli_name", S("Hero_" + p.nickname)},
                          {"nickname", S(p.nickname)},
                          {"team", S(p.team)},
                          {"position", I(p.position)},
                          {"level", S("12")},
                          {"herokills", S(p.kills)},
                          {"deaths", S("2")},
                          {"heroassists", S("5")},
                          {"gold", S("1000")},
                          {"actions", S(p.actions)},
                          {"liked_num", I(4)},
                          {"accountrank", S("17")},
                          {"hero_proficiency", A({{"level", S("3")}, {"proficiency", S("")}})},
                          {"privileges", A({{"netcafe", A({{"LEVEL", I(1)}})}})}});
    // `extra` is "<count>|<serialized key/value pairs>": added before the closing brace.
    if (!extra.empty()) {
        // The array text starts with "a:<count>:{", so the search begins at index 2, past the
        // first colon. With the 16 keys above, the second colon is at index 4 and the characters
        // between them give 16.
        std::size_t colon = body.find(':', 2);
        int count = std::stoi(body.substr(2, colon - 2));
        const int added = std::stoi(extra.substr(0, extra.find('|')));
        // Writes the new total, for example 16 + 1 = 17, then the old text from the colon up to
        // but not including its closing brace, then the extra pairs and a new brace. The count
        // before the bar must equal the number of pairs after it, or the header no longer fits the
        // contents.
        body = "a:" + std::to_string(count + added) + body.substr(colon, body.size() - colon - 1)
            + extra.substr(extra.find('|') + 1) + "}";
    }
    return body;
}

inline std::string answer(const std::string& summary, const std::vector<std::string>& players,
                          const std::string& inventory)
{
    using namespace phptext;
    std::string list = "a:" + std::to_string(players.size()) + ":{";
    // Each element is preceded by its index as an integer key, with no separator, as the
    // serialized form requires.
    for (std::size_t i = 0; i < players.size(); ++i)
        list += I(long(i)) + players[i];
    list += "}";
    // The count is 3 only if an inventory follows. An empty `inventory` omits the key altogether,
    // and a non-empty one must already be serialized.
    std::string out = "a:" + std::string(inventory.empty() ? "2" : "3") + ":{" + S("match_summ") + L({summary})
        + S("match_player_stats") + L({list});
    if (!inventory.empty())
        out += S("inventory") + inventory;
    return out + "}";
}

// Without a winner the "winning_team" key is missing entirely, not present with an empty value.
inline std::string summary(bool withWinner = true, const std::string& timePlayed = "1800")
{
    using namespace phptext;
    if (withWinner)
        return A({{"ap", S("ap1")}, {"time_played", S(timePlayed)}, {"class", S("2")}, {"winning_team", S("1")},
                  {"map", S("caldavar")}, {"date", S("2026-12-14")}});
    return A({{"ap", S("ap1")}, {"time_played", S(timePlayed)}, {"class", S("2")}, {"map", S("caldavar")},
              {"date", S("2026-12-14")}});
}

} // namespace matchfixture
