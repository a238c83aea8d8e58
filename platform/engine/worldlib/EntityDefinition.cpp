/*
 * Looks up per-level values by name and builds variants of a definition with modifiers applied.
 * The value getters share one search that falls back to an empty list. A variant is a clone with
 * the matching modifiers' lists written over its own, kept in a cache inside the definition it
 * came from. That cache fills in a const method without a lock, so calls have to stay on one
 * thread.
 */
#include "worldlib/EntityDefinition.h"

namespace
{
template <class T>
const PerLevel<T>& findList(const std::map<std::string, PerLevel<T>>& map, const std::string& name)
{
    // One empty list per value type lives for the whole run, so an unknown name still yields a
    // valid reference. Callers must check the size before indexing a level.
    static const PerLevel<T> empty;
    const auto it = map.find(name);
    return it == map.end() ? empty : it->second;
}
} // namespace

// The variant cache is left out because its unique_ptr values cannot be copied; a copy starts with
// an empty cache. A new data member must be added to this list by hand, or variants lose it.
IEntityDefinition::IEntityDefinition(const IEntityDefinition& other)
    : m_sName(other.m_sName), m_unTypeID(other.m_unTypeID), m_uiBaseType(other.m_uiBaseType),
      m_uiDisplayName(other.m_uiDisplayName), m_unModifierKey(other.m_unModifierKey),
      m_mapModifiers(other.m_mapModifiers), m_mapStats(other.m_mapStats),
      m_mapStatsPerCharge(other.m_mapStatsPerCharge), m_mapFlags(other.m_mapFlags), m_mapWhole(other.m_mapWhole),
      m_sEffectDescription(other.m_sEffectDescription)
{
}

const PerLevel<float>& IEntityDefinition::GetStat(const std::string& name) const { return findList(m_mapStats, name); }

const PerLevel<float>& IEntityDefinition::GetStatPerCharge(const std::string& name) const
{
    return findList(m_mapStatsPerCharge, name);
}

const PerLevel<bool>& IEntityDefinition::GetFlag(const std::string& name) const { return findList(m_mapFlags, name); }

const PerLevel<uint32_t>& IEntityDefinition::GetWhole(const std::string& name) const
{
    return findList(m_mapWhole, name);
}

uint16_t IEntityDefinition::GetModifierBits(const std::vector<uint32_t>& modifierIds) const
{
    uint16_t bits = 0;
    for (const auto& entry : m_mapModifiers)
        for (uint32_t id : modifierIds)
            if (entry.second.uiModifierID == id)
                bits = static_cast<uint16_t>(bits | entry.first);
    return bits;
}

const IEntityDefinition* IEntityDefinition::GetModifiedDefinition(uint16_t bits) const
{
    // Bits already in this definition's key are dropped: with key 2, asking for 6 applies only 4,
    // and asking for 2 gives null.
    const uint16_t applied = static_cast<uint16_t>(bits & ~m_unModifierKey);
    if (applied == 0)
        return nullptr;
    auto cached = m_mapVariants.find(applied);
    if (cached != m_mapVariants.end())
        return cached->second.get();
    std::unique_ptr<IEntityDefinition> variant;
    for (const auto& entry : m_mapModifiers)
    {
        // One shared bit is enough for a modifier to apply. The map runs in ascending key order,
        // so where two modifiers set the same stat, the higher key's list replaces the lower's.
        if ((entry.first & applied) == 0)
            continue;
        if (!variant)
            variant = Clone();
        const SModifierEntry& mod = entry.second;
        for (const auto& stat : mod.mapStats)
            variant->m_mapStats[stat.first] = stat.second;
        for (const auto& flag : mod.mapFlags)
            variant->m_mapFlags[flag.first] = flag.second;
        for (const auto& whole : mod.mapWhole)
            variant->m_mapWhole[whole.first] = whole.second;
        if (mod.bOverridesEffect)
            variant->m_sEffectDescription = mod.sEffect;
    }
    if (!variant)
        return nullptr;
    // The variant carries the bits it was built from, so asking it for the same bits again gives
    // null instead of a second layer.
    variant->m_unModifierKey = static_cast<uint16_t>(m_unModifierKey | applied);
    // The raw pointer is taken before the move empties the unique_ptr. The variant belongs to this
    // definition and dies with it.
    const IEntityDefinition* result = variant.get();
    m_mapVariants[applied] = std::move(variant);
    return result;
}

const tstring& IEntityDefinition::GetEffectDescription(uint32_t script) const
{
    return script == 0 ? m_sEffectDescription : TSNULL;
}
