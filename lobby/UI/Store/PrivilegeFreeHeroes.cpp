/*
 * Gathers the keys of the heroes a player gets free into the caller's set, which keeps what it
 * held and drops keys repeated between lists.
 */
#include "UI/Store/PrivilegeFreeHeroes.h"

#include "Data/FreeHeroLists.h"
#include "Data/ZuIdentifier.h"

void collectPrivilegeFreeHeroes(const Data::ZuIdentifier& identity, const Data::FreeHeroLists& lists,
                                std::set<std::string>& heroKeys)
{
    const auto add = [&heroKeys](const std::vector<std::string>& keys) { heroKeys.insert(keys.begin(), keys.end()); };
    add(lists.free);
    if (identity.vipLevel >= 1 && identity.vipLevel <= 16)
        add(lists.vipFree);
    if (identity.blueLevel >= 1 && identity.blueLevel <= 18)
        add(lists.blueFree);
    // Exactly one netcafe list applies: level 2 adds the silver list, not the bronze one as well.
    switch (identity.netcafeLevel) {
    case 1:
        add(lists.netcafeGoldFree);
        break;
    case 2:
        add(lists.netcafeSilverFree);
        break;
    case 3:
        add(lists.netcafeBronzeFree);
        break;
    default:
        break;
    }
}
