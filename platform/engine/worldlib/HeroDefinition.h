/*
 * Describes a playable hero as plain data: per-level tables for combat values, icons and four
 * ability slots, and a base plus a growth value for each attribute. Clone goes through the
 * protected copy constructor, so outside code cannot copy a hero directly.
 */
#pragma once
// Heroes: the playable units, their base statistics and ability slots.
#include "worldlib/EntityDefinition.h"

enum EAttribute : int
{
    ATTRIBUTE_STRENGTH = 0,
    ATTRIBUTE_AGILITY = 1,
    ATTRIBUTE_INTELLIGENCE = 2,
};

class CHeroDefinition : public IEntityDefinition
{
public:
    static const uint32_t s_uiBaseType;

    std::unique_ptr<IEntityDefinition> Clone() const override
    {
        return std::unique_ptr<IEntityDefinition>(new CHeroDefinition(*this));
    }

    tstring m_sTeam;
    PerLevel<tstring> m_vIconPath;
    PerLevel<int> m_vType;
    PerLevel<float> m_vRange, m_vMoveSpeed, m_vArmor, m_vMagicArmor, m_vAttackDamageMin, m_vAttackDamageMax;
    PerLevel<uint32_t> m_vAttackCooldown;
    // The default 0 equals ATTRIBUTE_STRENGTH, so an unset value cannot be told from strength.
    int m_iPrimaryAttribute = 0;
    float m_fStrength = 0, m_fAgility = 0, m_fIntelligence = 0;
    float m_fStrengthPerLevel = 0, m_fAgilityPerLevel = 0, m_fIntelligencePerLevel = 0;
    PerLevel<tstring> m_vAbility[4];

    CHeroDefinition() = default;

protected:
    CHeroDefinition(const CHeroDefinition&) = default;
};
