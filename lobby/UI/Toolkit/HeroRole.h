#pragma once
// Hero roles as a bit mask: a hero matches a filter when they share at least one bit.
#include <QMetaType>

struct HeroRole
{
    enum Role
    {
        Melee = 1,
        Ranged = 2,
        Warrior = 4,
        Tank = 8,
        Mage = 16,
        Assassin = 32,
        DamageDealer = 64,
        Support = 128,
        All = 255
    };
};

Q_DECLARE_METATYPE(HeroRole::Role)
