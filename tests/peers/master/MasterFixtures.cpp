/*
 * Renders one set of fixture values as the PHP-serialized answers of a master server, keyed by
 * request path. bodies builds the complete map from the current fields, and install copies it into
 * a FakeMasterServer as fixed replies. purchase and useIcon change the fields, and their answer
 * methods render the result, so a stateful test can call them for each request. Values that appear
 * in several answers, such as points, owned products and free heroes, come from the same fields
 * and therefore agree within one rendering.
 */
#include "MasterFixtures.h"

#include "FakeMasterServer.h"
#include "net/protocol/records/PhpText.h"

#include <algorithm>
#include <cstdlib>

namespace peers {

using namespace phptext;

namespace {

// A PHP list of any serialized values.
std::string list(const std::vector<std::string>& values)
{
    // The count in the header has to match the entries that follow, and the keys run from 0: two
    // values start with "a:2:{" and get keys 0 and 1.
    std::string out = "a:" + std::to_string(values.size()) + ":{";
    for (std::size_t i = 0; i < values.size(); ++i)
        out += I(long(i)) + values[i];
    return out + "}";
}

// Puts the separator between items only, so an empty vector gives an empty text and a single item
// has no separator. The field function picks what is printed of an item.
template <class T, class F>
std::string joined(const std::vector<T>& items, const std::string& separator, F field)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? separator : std::string()) + field(items[i]);
    return out;
}

std::string commaList(const std::vector<std::string>& texts)
{
    return joined(texts, ",", [](const std::string& t) { return t; });
}

// Ten-character slots, as the user-data answers carry match ids and dates.
std::string slots(const std::vector<std::pair<std::string, std::string>>& matches, bool dates)
{
    std::string out;
    for (const auto& m : matches)
    {
        // Cut to ten first, so the padding length below cannot go negative. Ids are padded on the
        // left and dates on the right: "4711" gets six spaces in front, "2026-12-14 10:00" is cut
        // to "2026-12-14". Entry n therefore starts at character 10 * n in both texts.
        std::string field = (dates ? m.second : m.first).substr(0, 10);
        const std::string pad(10 - field.size(), ' ');
        out += dates ? field + pad : pad + field;
    }
    return out;
}

// Used by the free-hero, store and personal-info answers, so the three agree on who is free.
std::string freeHeroList(const MasterFixtures& f)
{
    return A({{"free", S(commaList(f.freeHeroes))}, {"dmvip_free", S(commaList(f.vipFreeHeroes))},
              {"dmblue_free", S(commaList(f.blueFreeHeroes))}, {"netcafe_gold_free", S(commaList(f.netcafeGoldFreeHeroes))},
              {"netcafe_silver_free", S(commaList(f.netcafeSilverFreeHeroes))},
              {"netcafe_bronze_free", S(commaList(f.netcafeBronzeFreeHeroes))}});
}

// The product columns are parallel texts joined with "|": position n in prices, premium costs,
// codes, owned flags and ids is the same product. Two products with only the first owned give
// "1|0". A "|" inside a field would shift that column against the others.
std::string storePage(const MasterFixtures& f)
{
    using P = MasterFixtures::Product;
    return A({{"errorCode", I(0)},
              {"productPrices", S(joined(f.products, "|", [](const P& p) { return p.price; }))},
              {"premium_mmp_cost", S(joined(f.products, "|", [](const P& p) { return p.premiumCost; }))},
              {"productCodes", S(joined(f.products, "|", [](const P& p) { return p.code; }))},
              {"productAlreadyOwned", S(joined(f.products, "|", [](const P& p) { return std::string(p.owned ? "1" : "0"); }))},
              {"productIDs", S(joined(f.products, "|", [](const P& p) { return p.id; }))},
              {"totalPoints", S(std::to_string(f.points))},
              {"totalMMPoints", S(std::to_string(f.mmpoints))},
              {"notPurchasableProductIDs", S(joined(f.notPurchasable, "|", [](const std::string& s) { return s; }))},
              {"freeHeroList", freeHeroList(f)}});
}

std::string matchAnswer(const MasterFixtures& f)
{
    std::vector<std::string> players;
    for (std::size_t i = 0; i < f.players.size(); ++i)
    {
        const MasterFixtures::Player& p = f.players[i];
        // The player's account level and experience are the player data's, what this match
        // earned included; the others' are theirs.
        const bool own = p.accountId == f.accountId;
        // The fixture's experience already includes this match, so the state before it is found by
        // subtraction: 500 with 120 earned gives 380, which levelOf puts at level 2, while 500
        // itself is level 3.
        const int before = f.experience - f.matchExperience;
        // position is the index in players, from 0. statsMarkup is appended to gold and level
        // alone; when it is empty these are plain numbers.
        players.push_back(A({{"account_id", S(p.accountId)}, {"match_id", S(std::to_string(f.matchId))},
                             {"nickname", S(p.nickname)}, {"cli_name", S(p.hero)}, {"team", S(p.team)},
                             {"position", I(long(i))}, {"herokills", S("4")}, {"deaths", S("2")},
                             {"heroassists", S("6")}, {"gold", S("1500" + f.statsMarkup)}, {"actions", S("1200")},
                             {"level", S("12" + f.statsMarkup)}, {"exp", S("9000")}, {"accountrank", S("3")}, {"liked_num", S("5")},
                             {"teamcreepkills", S("80")}, {"denies", S("7")}, {"ks3", S("1")},
                             {"hero_proficiency", A({{"level", S("3")}, {"proficiency", S("42")},
                                                     {"lower_bounds", S("20")}, {"upper_bounds", S("60")}})},
                             // What the reward page reads for the local player: gold, experience,
                             // bonuses and a dropped artifact.
                             {"perf_total_gc", S(std::to_string(f.matchGold))}, {"perf_cafe_coin_bonus", S("20")},
                             {"perf_product_bonus_gc", S("10")},
                             {"perf_old_level", S(own ? std::to_string(MasterFixtures::levelOf(before)) : "11")},
                             {"perf_new_level", S(own ? std::to_string(f.level()) : "12")},
                             {"perf_pre_match_exp", S(own ? std::to_string(before) : "800")},
                             {"perf_total_exp", S(own ? std::to_string(f.matchExperience) : "150")},
                             {"perf_new_level_upper", S(own ? std::to_string(MasterFixtures::levelFloor(f.level() + 1) - 1) : "1000")},
                             {"netcafe_point", I(30)},
                             {"droped_artifact", A({{"artifact_id", I(f.droppedArtifact.id)},
                                                    {"quantity", I(f.droppedArtifact.count)}})}}));
    }
    // The six item slots of each player, by match id and account id.
    std::vector<std::pair<std::string, std::string>> carried;
    for (const MasterFixtures::Player& p : f.players)
        carried.emplace_back(p.accountId, A({{"slot_1", S("Item_Blade")}, {"slot_2", S("Item_Boots")}, {"slot_3", S("")},
                                             {"slot_4", S("Item_Ward")}, {"slot_5", S("")}, {"slot_6", S("")}}));
    // Written out by hand because the keys are the players' account ids, where list would number
    // the entries from 0.
    std::string inventory = "a:" + std::to_string(carried.size()) + ":{";
    for (const auto& c : carried)
        inventory += S(c.first) + c.second;
    inventory += "}";
    std::vector<std::string> liked;
    for (const std::string& id : f.likedIds)
        liked.push_back(S(id));
    // The summary and the player stats are lists with one match in them, hence the doubled list
    // around players. The inventory is keyed by match id first and by account id inside.
    return A({{"match_summ", list({A({{"time_played", S("1800")}, {"class", S(std::to_string(f.matchClass))},
                                      {"winning_team", S("1")}, {"map", S("brackmoor")}, {"date", S(f.matchDate)}})})},
              {"match_player_stats", list({list(players)})},
              {"inventory", A({{std::to_string(f.matchId), inventory}})},
              {"like_history", list(liked)}});
}

// Serves both forms of the player's record. The short one carries the match slots at the top
// level; the extended one adds the experience bounds and moves the slots into the second
// match_info entry. The extended form reads proficiencies[0], so that vector must not be empty.
std::string userData(const MasterFixtures& f, bool extended)
{
    const std::string ids = slots(f.matches, false);
    const std::string dates = slots(f.matches, true);
    if (!extended)
        return A({{"account_id", S(f.accountId)}, {"nickname", S(f.nickname)}, {"level", I(f.level())},
                  {"accountrank", I(f.accountRank)}, {"liked_num", I(f.likes)}, {"matchIds", S(ids)},
                  {"matchDates", S(dates)}, {"selected_upgrades", list({S(f.iconInUse)})}});
    // level_upper is the last experience value still inside the level, one below the next floor:
    // level 3 runs from 500 to 899. Losses are derived from played minus won, so the three classic
    // numbers add up.
    return A({{"account_id", S(f.accountId)}, {"nickname", S(f.nickname)}, {"level", I(f.level())},
              {"level_exp", S(std::to_string(f.experience))},
              {"level_lower", S(std::to_string(MasterFixtures::levelFloor(f.level())))},
              {"level_upper", S(std::to_string(MasterFixtures::levelFloor(f.level() + 1) - 1))},
              {"accountrank", I(f.accountRank)}, {"liked_num", I(f.likes)}, {"selected_upgrades", list({S(f.iconInUse)})},
              // The matches are classic ones (their records' class 2), so the classic entry lists them.
              {"match_info", list({A({{"duskhollow_games_played", I(10)}, {"duskhollow_wins", I(6)},
                                      {"duskhollow_losses", I(4)}, {"matchIds", S("")}, {"matchDates", S("")}}),
                                   A({{"cs_games_played", I(f.classicPlayed)}, {"cs_wins", I(f.classicWins)},
                                      {"cs_losses", I(f.classicPlayed - f.classicWins)},
                                      {"matchIds", S(ids)}, {"matchDates", S(dates)}})})},
              {"fav_heroes", list({A({{"hero_name", S(f.proficiencies[0].hero)}, {"hero_id", S("3")},
                                      {"proficiency", A({{"level", S(f.proficiencies[0].level)},
                                                         {"proficiency", S(f.proficiencies[0].proficiency)}})}})})}});
}

std::string proficiency(const MasterFixtures::Proficiency& p)
{
    return A({{"level", S(p.level)}, {"proficiency", S(p.proficiency)}, {"lower_bounds", S(p.lower)},
              {"upper_bounds", S(p.upper)}});
}

// Nests hero name to record under the account id. Both maps have keys known only at run time, so
// their headers are assembled by hand and the hero count must equal the entries appended.
std::string ownProficiency(const MasterFixtures& f)
{
    std::string heroes = "a:" + std::to_string(f.proficiencies.size()) + ":{";
    for (const auto& p : f.proficiencies)
        heroes += S(p.hero) + proficiency(p);
    heroes += "}";
    return "a:1:{" + S(f.accountId) + A({{"hero_proficiency", heroes}}) + "}";
}

// All tasks become subquests of one quest, in fixture order. The task name doubles as its
// description, and a task carries exactly one reward. With no tasks the quest is still sent, with
// an empty subquest list.
std::string dailyTasks(const MasterFixtures& f)
{
    std::vector<std::string> steps;
    for (const auto& t : f.tasks)
        steps.push_back(A({{"id", I(t.id)}, {"cur_value", I(t.current)}, {"threshold", I(t.threshold)},
                           {"name", S(t.name)}, {"description", S(t.name)},
                           {"rewards", list({A({{"id", I(t.rewardId)}, {"type", I(t.rewardType)},
                                                {"quantity", I(t.rewardQuantity)}})})}}));
    return A({{"errorCode", I(0)}, {"finished_daily_quest_num", I(1)}, {"max_receiveable_daily_quest_num", I(3)},
              {"quests", list({A({{"id", I(100)}, {"priority", I(1)}, {"type", I(1)}, {"start_time", S("1797206400")},
                                  {"end_time", S("1797292740")}, {"subquests", list(steps)}})})}});
}

// Sends the player's current level next to the reward table. An entry holds one product and an
// mmpoints amount, in the order of levelRewards.
std::string levelRewardsAnswer(const MasterFixtures& f)
{
    std::vector<std::string> levels;
    for (const auto& r : f.levelRewards)
        levels.push_back(A({{"level", I(r.level)},
                            {"items", list({A({{"product_id", I(r.productId)}, {"quantity", I(r.quantity)}})})},
                            {"mmpoints", I(r.mmpoints)}}));
    return A({{"level", S(std::to_string(f.level()))}, {"level_rewards", list(levels)}});
}

// The inner array is serialized first and its text is passed through S as the value of content,
// where the other answers nest arrays directly. Keep that extra layer when adding fields to a
// notice.
std::string notifications(const MasterFixtures& f)
{
    std::vector<std::string> messages;
    for (const auto& n : f.notices)
        messages.push_back(A({{"content", S(A({{"type", S("gm_system")},
                                                 {"content", A({{"title", S(n.title)}, {"body", S(n.body)},
                                                                {"duration", I(n.duration)}})}}))}}));
    return A({{"success", B(true)}, {"messages", list(messages)}});
}

std::string trainingLevelsAnswer(const MasterFixtures& f)
{
    std::vector<std::string> levels;
    for (const auto& t : f.trainingLevels)
        levels.push_back(A({{"level_id", S(t.id)}, {"coin_bonus", S(t.coinBonus)}, {"exp_bonus", S(t.expBonus)},
                            {"played", B(t.played)}}));
    return A({{"training_level_status", list(levels)}});
}

} // namespace

// Experience at which a level begins: 0, 200, 500 and 900 for levels 1 to 4. The step from level n
// to n + 1 is 100 * (n + 1).
int MasterFixtures::levelFloor(int level)
{
    return 50 * (level - 1) * (level + 2);
}

// Climbs until the next floor is out of reach, so a floor value belongs to the level it opens: 499
// is level 2, 500 is level 3. Anything below 200, negative values included, is level 1.
int MasterFixtures::levelOf(int experience)
{
    int level = 1;
    while (experience >= levelFloor(level + 1))
        ++level;
    return level;
}

// Builds every body anew from the current fields, so a map taken earlier does not follow later
// purchases. products, players, proficiencies and levelRewards must each hold at least one entry,
// because their first or last elements are used below; goods, artifacts, tasks and notices may be
// empty.
std::map<std::string, std::string> MasterFixtures::bodies() const
{
    std::vector<std::string> goodsList;
    for (const Goods& g : goods)
        goodsList.push_back(A({{"store_type_id", S(g.storeTypeId)}, {"category", S(g.category)},
                               {"coin_base_price", I(g.coinBasePrice)}, {"coupon_base_price", I(g.couponBasePrice)}}));
    const Product& first = products.front();
    std::vector<std::string> held;
    for (const HeldArtifact& a : artifacts)
        held.push_back(A({{"item_type_id", I(a.id)}, {"quantity", I(a.count)}}));
    // The heroes, skins and icons the player owns, by product id, as the store marks them.
    std::vector<std::string> heroes, skins, icons;
    for (const Product& p : products)
    {
        if (!p.owned)
            continue;
        // Owned products count as one piece each, unlike artifacts, which carry their own count.
        // An id that does not start with a number would become 0.
        const std::string item = A({{"item_type_id", I(std::atol(p.id.c_str()))}, {"quantity", I(1)}});
        // The code decides the inventory group: "ai." in front is an icon, "aa." a skin, ".Hero"
        // at the end a hero. The size check on the last case keeps the subtraction from wrapping
        // on short codes. An owned product that fits none of them is left out of the inventory.
        if (p.code.compare(0, 3, "ai.") == 0)
            icons.push_back(item);
        else if (p.code.compare(0, 3, "aa.") == 0)
            skins.push_back(item);
        else if (p.code.size() > 5 && p.code.compare(p.code.size() - 5, 5, ".Hero") == 0)
            heroes.push_back(item);
    }
    std::map<std::string, std::string> out;
    out["/goods"] = A({{"qor_store", list(goodsList)}});
    out["/goods/buy"] = A({{"success", B(true)}, {"mmpoints", I(mmpoints)}, {"points", I(points)}});
    out["/exchange"] = A({{"success", B(true)}});
    out["/free_heroes"] = A({{"hero_list", freeHeroList(*this)}});
    out["/personal_info"] =
        A({{"account_rank", I(accountRank)}, {"level", I(level())}, {"liked_num", I(likes)}, {"points", I(points)},
           {"mmpoints", I(mmpoints)}, {"all_heroes", B(false)}, {"free_heroes", freeHeroList(*this)},
           {"disabled_types", list({I(10)})},
           {"player_inventory", A({{"Hero", list(heroes)}, {"Avatar", list(skins)}, {"Account Icon", list(icons)},
                                   {"Artifact", list(held)}})}});
    out["/banned/add"] = A({{"new_banned", S("OK")}, {"banned_name", S(players.back().nickname)},
                            {"banned_id", S(players.back().accountId)}});
    // Banning by name gives the same answer as banning by id, so this copy has to follow the entry
    // it is taken from. Both name the last player, whoever was asked for.
    out["/banned/add_by_name"] = out["/banned/add"];
    out["/register"] = A({{"pelago_auth", S("")}});
    out["/daily_tasks"] = dailyTasks(*this);
    out["/game_mode"] = A({{"success", B(true)}, {"next_refresh_time", I(3600)},
                           {"status", A({{gameModeName, list({B(true), S("20:00")})},
                                         {"casual", list({B(true), S("")})},
                                         {"duskhollow", list({B(false), S("1797796800")})}})}});
    out["/training_level/finish"] = A({{"training_level_bonus", A({{"exp", S("100")}, {"coin", S("50")}})}});
    out["/match_stats"] = matchAnswer(*this);
    out["/show_stat_ex"] = userData(*this, true);
    out["/show_stat"] = userData(*this, false);
    out["/level_rewards"] = levelRewardsAnswer(*this);
    out["/level_reward"] = A({{"success", B(true)},
                              {"level_rewards", A({{"level", I(levelRewards.front().level)},
                                                   {"mmpoints", I(levelRewards.front().mmpoints)}})}});
    out["/hero_proficiency"] = ownProficiency(*this);
    // The server prefers this entry over the plain path when the query contains "account_id=". It
    // describes the last player with a single proficiency record directly under hero_proficiency,
    // not a map by hero name as in the player's own answer.
    out["/hero_proficiency?account_id="] =
        "a:1:{" + S(players.back().accountId) + A({{"hero_proficiency", proficiency(proficiencies.back())}}) + "}";
    out["/identifier"] = A({{"privileges", A({{"zuvip", A({{"VIP", B(true)}, {"LEVEL", I(2)}})}})},
                            {"gifts", A({{"date", S("2026-12-14")}, {"zuvip", A({{"daily", B(true)}})}})}});
    out["/mmr_initial"] = A({{"success", B(true)}});
    out["/store"] = storePage(*this);
    // The same page as the store: a fixed reply buys nothing. purchaseAnswer is the one that
    // changes the balance and the owned flag.
    out["/purchase"] = storePage(*this);
    // Describes the first product whatever the request asks for, as does the gift answer below.
    out["/price"] = A({{"errorCode", I(0)},
                       {"productInfo", list({A({{"product_id", S(first.id)}, {"purchasable", B(true)}, {"in_store", B(true)},
                                                {"premium_mmp_cost", S(first.premiumCost)}, {"cost", S(first.price)}})})}});
    out["/send_artifact"] = A({{"success", B(true)}, {"send_count_left", I(sendsLeft)}});
    out["/use_icon"] = A({{"success", B(true)}});
    out["/remove_buddy"] = A({{"remove_buddy", S("OK")}});
    out["/banned/remove"] = A({{"remove_banned", S("OK")}});
    out["/privilege_gift"] = A({{"success", B(true)}, {"mmpoints", I(mmpoints)},
                                {"items", list({A({{"product_id", S(first.id)}, {"name", S(first.code)}, {"quantity", I(1)}})})}});
    out["/messages"] = notifications(*this);
    out["/training_level"] = trainingLevelsAnswer(*this);
    return out;
}

// Renders the fields as they are now, so balances and owned flags reflect purchases made before
// the call.
std::string MasterFixtures::storeAnswer() const
{
    return storePage(*this);
}

// Currency 1 pays premiumCost from mmpoints; any other value pays price from points. A refusal
// changes nothing, and success changes both the balance and the owned flag: 1000 points and a
// price of "350" leave 650.
bool MasterFixtures::purchase(const std::string& productId, int currency)
{
    if (std::find(notPurchasable.begin(), notPurchasable.end(), productId) != notPurchasable.end())
        return false;
    for (Product& p : products)
    {
        // Owned products are passed over, so buying the same one again runs off the end of the
        // loop and is refused without a charge.
        if (p.id != productId || p.owned)
            continue;
        int& balance = currency == 1 ? mmpoints : points;
        const int price = std::atoi((currency == 1 ? p.premiumCost : p.price).c_str());
        // atoi gives 0 for an empty or non-numeric price, so such a product cannot be had for
        // nothing. A price equal to the balance is accepted and leaves 0.
        if (price <= 0 || price > balance)
            return false;
        balance -= price;
        p.owned = true;
        return true;
    }
    return false;
}

std::string MasterFixtures::purchaseAnswer(const std::string& target)
{
    // Reads one query value as raw text, without percent-decoding: in
    // "/purchase?product=12&kind=1", product gives "12" and kind "1". The name has to follow "?"
    // or "&", so "subkind=1" alone yields an empty text for kind.
    auto field = [&target](const std::string& name) {
        const std::size_t at = target.find(name + "=");
        if (at == std::string::npos || (at > 0 && target[at - 1] != '?' && target[at - 1] != '&'))
            return std::string();
        const std::size_t start = at + name.size() + 1;
        // For the last field find returns npos; the count is then far larger than the rest, and
        // substr stops at the end of the target.
        return target.substr(start, target.find('&', start) - start);
    };
    // A missing kind reads as 0 and so pays with points. The page is rendered after the purchase
    // and already shows the new balance; a refusal sends only the error code.
    if (!purchase(field("product"), std::atoi(field("kind").c_str())))
        return A({{"errorCode", I(1)}});
    return storeAnswer();
}

// Takes the key without its "ai." prefix and accepts only an icon the player owns. The choice is
// kept with the prefix and appears in selected_upgrades of later user-data answers. An empty key,
// or a refused one, leaves the icon in use unchanged.
bool MasterFixtures::useIcon(const std::string& key)
{
    const std::string code = "ai." + key;
    for (const Product& p : products)
        if (!key.empty() && p.code == code && p.owned)
        {
            iconInUse = code;
            return true;
        }
    return false;
}

// The success body is taken from bodies, so it stays the same as the fixed reply for that path.
std::string MasterFixtures::useIconAnswer(const std::string& key)
{
    return useIcon(key) ? bodies().at("/use_icon") : A({{"success", B(false)}});
}

// Copies the answers as they are at this moment; after changing a field, install again or the
// server keeps sending the old text. Entries for the same paths are replaced, other paths keep
// their replies. The cookie goes into the encryption key, so it must equal the one the client
// decrypts with. The remaining reply settings keep their defaults: status 200, encrypted, no
// delay.
void MasterFixtures::install(FakeMasterServer& server, const std::string& cookie) const
{
    for (const auto& entry : bodies())
    {
        FakeMasterServer::Reply reply;
        reply.body = entry.second;
        reply.keyText = cookie;
        server.setReply(entry.first, reply);
    }
}

} // namespace peers
