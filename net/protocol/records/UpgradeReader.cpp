/*
 * Turns the parsed element of owned upgrades into a flat list of entries, picking a reader for
 * each item by its key. Hero and avatar keys are matched by pattern and append one new entry per
 * item, while card and server bonus keys go through entryOfKind, so several items can fill the
 * same entry. Items with any other key are skipped.
 */
#include "protocol/records/UpgradeReader.h"

#include <regex>

#include "protocol/records/ReaderHelpers.h"
#include "Utils/NumberText.h"

namespace Util {

namespace {

// Kinds 1 to 5 exist once per list: found from the front, or appended.
Data::DoubleIconFlag& entryOfKind(Data::DoubleIconFlagList& list, int32_t kind)
{
    for (const boost::shared_ptr<Data::DoubleIconFlag>& e : list) {
        if (e->kind == kind)
            return *e;
    }
    // The list holds a pointer to the entry, so the reference returned here stays good when later
    // calls append more.
    boost::shared_ptr<Data::DoubleIconFlag> e(new Data::DoubleIconFlag());
    e->kind = kind;
    list.push_back(e);
    return *e;
}

// Appends without looking for an existing entry, so a repeated key gives a second one. A field
// absent from the node becomes an empty text or 0.
void appendOwned(Data::DoubleIconFlagList& list, const utils::CPHPData& node, int32_t kind,
                 const std::string& name)
{
    boost::shared_ptr<Data::DoubleIconFlag> e(new Data::DoubleIconFlag());
    e->kind = kind;
    e->name = name;
    e->endTime = node.getString("end_time", std::string());
    e->startTime = node.getString("start_time", std::string());
    e->used = node.getInt("used");
    e->quantity = node.getInt("quantity");
    list.push_back(e);
}

// Leaves the win fields alone, as readWins leaves the times alone, so the _Days and _Wins items of
// one card share an entry in either order.
void readTimes(Data::DoubleIconFlag& e, const utils::CPHPData& node)
{
    e.startTime = node.getString("start_time", std::string());
    e.endTime = node.getString("end_time", std::string());
}

void readWins(Data::DoubleIconFlag& e, const utils::CPHPData& node)
{
    e.wins = node.getInt("game_wins");
    e.winQuantity = node.getInt("game_win_quantity");
}

void readServerBonuses(Data::DoubleIconFlagList& list, const utils::CPHPData& node)
{
    if (!node.isArray())
        return;
    for (const utils::CPHPData& bonus : node.children()) {
        const std::string type = bonus.getString("type", std::string());
        int32_t kind = 0;
        if (type == "exp")
            kind = Data::DoubleIconFlag::ExpBonus;
        else if (type == "coin")
            kind = Data::DoubleIconFlag::CoinBonus;
        else if (type == "proficiency")
            kind = Data::DoubleIconFlag::ProficiencyBonus;
        else
            continue;
        // Reached after the type is recognised, so an unknown type leaves no blank entry behind.
        // If a type occurs twice, the later bonus overwrites the earlier one.
        Data::DoubleIconFlag& e = entryOfKind(list, kind);
        e.endTime = bonus.getString("end_time", std::string());
        e.startTime = bonus.getString("start_time", std::string());
        // The float times a double 100.0: 0.29 stores 28, as the server's own figures do.
        e.percent = utils::truncToInt32(double(floatByKey(bonus, "percent")) * 100.0);
    }
}

} // namespace

void parseUpgradeEntries(const utils::CPHPData* node, Data::DoubleIconFlagList& list)
{
    // Cleared ahead of the null and array checks, so old entries do not survive an unusable
    // element.
    list.clear();
    if (!node)
        return;
    const std::regex heroPattern("h\\.(Hero_\\w+\\.Hero)");
    const std::regex avatarPattern("aa\\.Hero_\\w+\\.\\w+");
    if (!node->isArray())
        return;
    std::smatch m;
    for (const utils::CPHPData& item : node->children()) {
        // key() returns a new string, which this reference keeps alive for the iteration. The
        // match results in m hold iterators into it.
        const std::string& key = item.key();
        if (std::regex_match(key, m, heroPattern)) {
            // The capture drops the leading "h.", so h.Hero_X.Hero is stored as Hero_X.Hero; an
            // avatar below keeps its whole key, "aa." included.
            appendOwned(list, item, Data::DoubleIconFlag::Hero, m[1].str());
        } else if (std::regex_match(key, avatarPattern)) {
            appendOwned(list, item, Data::DoubleIconFlag::AltAvatar, key);
        } else if (key == "mul.Exp_2_Multi_Days") {
            readTimes(entryOfKind(list, Data::DoubleIconFlag::ExpCard), item);
        } else if (key == "mul.Exp_2_Multi_Wins") {
            readWins(entryOfKind(list, Data::DoubleIconFlag::ExpCard), item);
        } else if (key == "mul.MMPoint_2_Multi_Days") {
            readTimes(entryOfKind(list, Data::DoubleIconFlag::MatchPointCard), item);
        } else if (key == "mul.MMPoint_2_Multi_Wins") {
            readWins(entryOfKind(list, Data::DoubleIconFlag::MatchPointCard), item);
        } else if (key == "global_server_bonus") {
            readServerBonuses(list, item);
        }
    }
}

void parseUpgrades(const utils::CPHPData* node, Data::DoubleIconFlagList& list)
{
    parseUpgradeEntries(node, list);
}

} // namespace Util
