/*
 * Merges the hero lists that a player's membership levels open into one set, so a hero on several
 * lists appears once.
 */
#include "Products/PrivilegeFreeHeroes.h"

#include "Data/FreeHeroLists.h"
#include "Data/ZuIdentifier.h"

// The set is only added to, so entries already in it stay. The memberships are tested
// independently: VIP level 3, blue level 0 and net-cafe level 2 give the free, vipFree and
// netcafeSilverFree heroes.
void collectPrivilegeFreeHeroes(
    const Data::ZuIdentifier& identifier, const Data::FreeHeroLists& lists, std::set<std::string>& heroes)
{
    heroes.insert(lists.free.begin(), lists.free.end());
    if (identifier.vipLevel >= 1 && identifier.vipLevel <= 16)
        heroes.insert(lists.vipFree.begin(), lists.vipFree.end());
    if (identifier.blueLevel >= 1 && identifier.blueLevel <= 18)
        heroes.insert(lists.blueFree.begin(), lists.blueFree.end());
    switch (identifier.netcafeLevel) {
    case 1:
        heroes.insert(lists.netcafeGoldFree.begin(), lists.netcafeGoldFree.end());
        break;
    case 2:
        heroes.insert(lists.netcafeSilverFree.begin(), lists.netcafeSilverFree.end());
        break;
    case 3:
        heroes.insert(lists.netcafeBronzeFree.begin(), lists.netcafeBronzeFree.end());
        break;
    default:
        break;
    }
}
