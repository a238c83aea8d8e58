/*
 * Treats a hero's kind number as a set of role bits, tests it against a mask and translates it
 * into display names through a table.
 */
#include "UI/Toolkit/Forms/HeroRoles.h"

#include "Products/IProduct.h"

namespace {

struct RoleName
{
    int bit;
    const wchar_t* name;
};

// The row order is the order of the names handed out, so under a maximum it decides which roles
// are kept.
const RoleName kRoleNames[] = {{HeroRole::Melee, L"近战"},    {HeroRole::Ranged, L"远程"},
                               {HeroRole::Warrior, L"战士"},  {HeroRole::Tank, L"坦克"},
                               {HeroRole::Mage, L"法师"},     {HeroRole::Assassin, L"刺客"},
                               {HeroRole::DamageDealer, L"输出"}, {HeroRole::Support, L"辅助"}};

} // namespace

bool heroHasRole(const IProduct* hero, HeroRole::Role mask)
{
    // A hero's kind number is its record's role bits.
    return hero && (hero->kindNumber() & static_cast<int32_t>(mask)) != 0;
}

void getHeroRoleNames(const IProduct* hero, std::vector<std::wstring>* names, unsigned maximum)
{
    if (!hero || !names)
        return;
    const int32_t roles = hero->kindNumber();
    for (const RoleName& row : kRoleNames) {
        if (roles & row.bit)
            names->push_back(row.name);
        // With an empty list and a maximum of 2, bits 1, 4 and 8 yield the names for 1 and 4, and
        // the walk ends there.
        if (maximum != unsigned(-1) && names->size() >= maximum)
            return;
    }
}
