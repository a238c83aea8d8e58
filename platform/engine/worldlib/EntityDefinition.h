#pragma once
// Entity definitions: the common part every kind of entity shares.
#include "velcore/VelTypes.h"

#include <map>
#include <memory>

template <class T>
using PerLevel = std::vector<T>;

// What one modifier of a definition changes, and how the engine flags it.
struct SModifierEntry
{
    uint32_t uiModifierID = 0;
    tstring sText;
    uint16_t unFlags = 0; // 2: applied automatically; 64: never applied automatically
    std::map<std::string, PerLevel<float>> mapStats;
    std::map<std::string, PerLevel<bool>> mapFlags;
    std::map<std::string, PerLevel<uint32_t>> mapWhole;
    bool bOverridesEffect = false;
    tstring sEffect;
};

// Owned by the engine thread; read only once registered.
class IEntityDefinition
{
public:
    virtual ~IEntityDefinition() = default;
    virtual std::unique_ptr<IEntityDefinition> Clone() const = 0;

    const tstring& GetName() const { return m_sName; }
    uint16_t GetTypeID() const { return m_unTypeID; }
    uint32_t GetBaseType() const { return m_uiBaseType; }
    uint32_t GetDisplayNameIndex() const { return m_uiDisplayName; }
    uint16_t GetModifierKey() const { return m_unModifierKey; }
    const std::map<uint16_t, SModifierEntry>& GetModifiers() const { return m_mapModifiers; }

    const PerLevel<float>& GetStat(const std::string& name) const;
    const PerLevel<float>& GetStatPerCharge(const std::string& name) const;
    const PerLevel<bool>& GetFlag(const std::string& name) const;
    const PerLevel<uint32_t>& GetWhole(const std::string& name) const;

    // Bits of the modifiers whose ids are listed.
    uint16_t GetModifierBits(const std::vector<uint32_t>& modifierIds) const;
    // This definition with the modifiers of `bits` applied (own modifier bits excepted), or none when
    // no modifier of the table is among them.
    const IEntityDefinition* GetModifiedDefinition(uint16_t bits) const;
    // Effect description template of an action script (only script 0 exists here).
    const tstring& GetEffectDescription(uint32_t script) const;

    tstring m_sName;
    uint16_t m_unTypeID = INVALID_ENTITY_ID;
    uint32_t m_uiBaseType = 0;
    uint32_t m_uiDisplayName = 0;
    uint16_t m_unModifierKey = 0;
    std::map<uint16_t, SModifierEntry> m_mapModifiers;
    std::map<std::string, PerLevel<float>> m_mapStats;
    std::map<std::string, PerLevel<float>> m_mapStatsPerCharge;
    std::map<std::string, PerLevel<bool>> m_mapFlags;
    std::map<std::string, PerLevel<uint32_t>> m_mapWhole;
    tstring m_sEffectDescription;

protected:
    IEntityDefinition() = default;
    IEntityDefinition(const IEntityDefinition& other);

private:
    mutable std::map<uint16_t, std::unique_ptr<IEntityDefinition>> m_mapVariants;
};
