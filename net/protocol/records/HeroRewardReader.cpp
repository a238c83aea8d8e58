/*
 * Turns reward and hero nodes of a server answer into plain records, copying what is needed out of
 * the node tree. The functions that fill a caller's list or set empty it before they look at the
 * node, so a null node leaves it empty and not stale. parseLevelRewardList hands each child to
 * parseLevelReward and keeps the non-null results, so the list ends up holding heap records that
 * its next call deletes.
 */
#include "protocol/records/HeroRewardReader.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include "Utils/NumberText.h"

namespace Util {

void parseFreeHeroes(const utils::CPHPData* node, Data::FreeHeroLists& lists)
{
    // The two arrays are paired by index: targets[i] receives the text of keys[i], so a new list
    // needs an entry at the same place in both and a larger loop bound.
    std::vector<std::string>* targets[] = {&lists.free,            &lists.vipFree,
                                           &lists.blueFree,        &lists.netcafeGoldFree,
                                           &lists.netcafeSilverFree, &lists.netcafeBronzeFree};
    static const char* const keys[] = {"free",              "dmvip_free",          "dmblue_free",
                                       "netcafe_gold_free", "netcafe_silver_free", "netcafe_bronze_free"};
    for (std::vector<std::string>* t : targets)
        t->clear();
    if (!node)
        return;
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string text = node->getString(keys[i], std::string());
        // Splitting an empty text yields one empty string, so an absent key leaves a list of size
        // 1, not 0.
        boost::split(*targets[i], text, boost::is_any_of(","));
    }
}

void parseHeroProficiency(const utils::CPHPData* node, Data::HeroProficiencyEntry& entry)
{
    if (!node)
        return;
    entry.level = node->getString("level", "1");
    entry.lowerBound = node->getString("lower_bounds", "0");
    entry.upperBound = node->getString("upper_bounds", "150");
    entry.proficiency = node->getString("proficiency", "0");
    // The default above is also "0", so an absent proficiency overrides whatever level was sent.
    if (entry.proficiency == "0")
        entry.level = "0";
}

Data::LevelRewards* parseLevelReward(const utils::CPHPData* node)
{
    if (!node)
        return nullptr;
    const int32_t level = node->getInt("level");
    // Tested before the allocation, so this return has nothing to free.
    if (level <= 0)
        return nullptr;
    Data::LevelRewards* rewards = new Data::LevelRewards(level);
    const int32_t artifacts = node->getInt("artifacts");
    if (artifacts > 0) {
        // A positive artifact count is the whole reward: the return below skips items and
        // mmpoints.
        rewards->items.push_back(new Data::LevelRewardItem{0, artifacts, Data::LevelRewardItem::Artifacts});
        return rewards;
    }
    const utils::CPHPData* items = node->find("items");
    if (items && items->isArray()) {
        for (const utils::CPHPData& item : items->children()) {
            int32_t quantity = item.getInt("quantity");
            if (quantity <= 0)
                quantity = 1;
            rewards->items.push_back(
                new Data::LevelRewardItem{item.getInt("product_id"), quantity, Data::LevelRewardItem::Item});
        }
    }
    const int32_t mmpoints = node->getInt("mmpoints");
    if (mmpoints > 0)
        rewards->items.push_back(new Data::LevelRewardItem{-1, mmpoints, Data::LevelRewardItem::MatchPoints});
    return rewards;
}

void parseLevelRewardList(const utils::CPHPData* node, std::vector<Data::LevelRewards*>& list)
{
    // The list holds raw pointers, so the records must go before clear() drops the addresses.
    for (Data::LevelRewards* r : list)
        delete r;
    list.clear();
    if (!node || !node->isArray())
        return;
    for (const utils::CPHPData& level : node->children()) {
        if (Data::LevelRewards* r = parseLevelReward(&level))
            list.push_back(r);
    }
}

void parseLikeHistory(const utils::CPHPData* root, std::set<int32_t>& liked)
{
    liked.clear();
    if (!root)
        return;
    const utils::CPHPData* history = root->find("like_history");
    if (!history || !history->isArray())
        return;
    for (const utils::CPHPData& id : history->children())
        liked.insert(utils::textToInt(id.toString()));
}

} // namespace Util
