#pragma once
// The entity registry: every registered entity by id and name.
#include "worldlib/EntityDefinitionResource.h"
#include "worldlib/HeroDefinition.h"

#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

struct SEntityEntry
{
    ResHandle hDefinition = 0;
    bool bHasTypeInfo = false;
    uint32_t uiBaseType = 0;
};

// Owned by the engine thread.
class CEntityRegistry
{
public:
    // Adds an entity or points an existing name at its new resource; ids count from 1.
    uint16_t Register(const tstring& name, uint32_t baseType, ResHandle handle);
    void Clear();

    void GetHeroList(const tstring& team, std::vector<uint16_t>& list, EAttribute attribute) const;
    void GetEntityList(std::map<uint16_t, tstring>& out) const;
    // Every registered id, ascending (no names copied).
    void GetEntityIds(std::vector<uint16_t>& out) const;
    void PostProcess(uint16_t id);
    void GetItemList(std::vector<uint16_t>& list) const;
    const tstring& LookupName(uint16_t id) const;
    uint16_t LookupID(const tstring& name) const;

    // The id table: none for an id that is not registered.
    const SEntityEntry* GetEntry(uint16_t id) const;
    const CEntityDefinitionResource* GetEntityDef(ResHandle handle) const;
    bool IsPostProcessed(uint16_t id) const;

    // The engine's own kind test: every non-zero digit of the wanted code must match.
    static bool IsKindOf(uint32_t code, uint32_t wanted);

private:
    const IEntityDefinition* definitionOf(uint16_t id) const;

    // Ids count from 1 and are never taken back, so the per-id tables are dense, indexed by id - 1.
    // Deques keep every entry where it is as the tables grow (GetEntry's pointers stay valid), and
    // the names point at the keys of the name table instead of holding a second copy.
    std::deque<SEntityEntry> m_vEntries;
    std::deque<const tstring*> m_vNames;
    std::vector<bool> m_vPostProcessed;
    std::unordered_map<tstring, uint16_t> m_mapIDs;
};

extern CEntityRegistry g_EntityRegistry;
