/*
 * Gives entity names small numeric ids and finds their definitions through resource handles. Ids
 * start at 1 and index parallel tables at id - 1, so the tables must grow and be cleared together.
 * Type codes stored at registration let the hero and item lists filter entries before any
 * definition is fetched. An item's total cost goes back through the registry, from component name
 * to id to resource to definition.
 */
#include "worldlib/EntityRegistry.h"

#include "velcore/ResourceManager.h"
#include "worldlib/ItemDefinition.h"


CEntityRegistry g_EntityRegistry;

// Base-type codes: digit 1 = 2 hero, 3 tool; digit 3 = 1 ability, 2 item (digits as the registry reads them).
const uint32_t CHeroDefinition::s_uiBaseType = 2 * 2;
const uint32_t IToolDefinition::s_uiBaseType = 3 * 2;
const uint32_t CItemDefinition::s_uiBaseType = 3 * 2 + 2 * 308;

bool CEntityRegistry::IsKindOf(uint32_t code, uint32_t wanted)
{
    // Codes are compared digit by digit from the lowest, and a 0 digit in the wanted code matches
    // anything. Wanted 622 has digits 0, 3, 0, 2: an item coded 706 (0, 3, 3, 2) matches, an
    // ability coded 314 (0, 3, 0, 1) fails on the last digit.
    const uint32_t radix[] = {2, 14, 11, 5};
    for (uint32_t r : radix)
    {
        if (wanted % r != 0 && wanted % r != code % r)
            return false;
        wanted /= r;
        code /= r;
    }
    return wanted == 0 || wanted == code;
}

uint16_t CEntityRegistry::Register(const tstring& name, uint32_t baseType, ResHandle handle)
{
    // One look-up of the name; a new name takes the next id at the end of the id tables.
    const uint16_t next = static_cast<uint16_t>(m_mapIDs.size() + 1);
    // 0xFFFF marks "no entity", so 65534 is the highest id given out. With the tables full a new
    // name is refused, but a known name can still be registered again.
    if (next == INVALID_ENTITY_ID && m_mapIDs.find(name) == m_mapIDs.end())
        return INVALID_ENTITY_ID;
    const auto [it, added] = m_mapIDs.try_emplace(name, next);
    const uint16_t id = it->second;
    if (added)
    {
        m_vNames.push_back(&it->first); // a node's key stays where it is through rehashing
        m_vEntries.emplace_back();
        m_vPostProcessed.push_back(false);
    }
    // Registering a known name replaces its handle and type but keeps its id, and its
    // post-processed mark stays as it was.
    SEntityEntry& entry = m_vEntries[id - 1u];
    entry.hDefinition = handle;
    entry.bHasTypeInfo = true;
    entry.uiBaseType = baseType;
    return id;
}

// The names are pointers to keys of the id map, so the two must be emptied together. Numbering
// restarts at 1, and an id kept from before may then stand for another entity.
void CEntityRegistry::Clear()
{
    m_vEntries.clear();
    m_vNames.clear();
    m_vPostProcessed.clear();
    m_mapIDs.clear();
}

const IEntityDefinition* CEntityRegistry::definitionOf(uint16_t id) const
{
    const SEntityEntry* entry = GetEntry(id);
    if (entry == nullptr)
        return nullptr;
    const CEntityDefinitionResource* res = GetEntityDef(entry->hDefinition);
    return res == nullptr ? nullptr : res->GetBaseDefinition();
}

void CEntityRegistry::GetHeroList(const tstring& team, std::vector<uint16_t>& list, EAttribute attribute) const
{
    for (size_t i = 0; i < m_vEntries.size(); ++i)
    {
        // The stored code is tested first, so definitions are fetched for heroes only. Results are
        // appended; the list is not cleared.
        if (!IsKindOf(m_vEntries[i].uiBaseType, CHeroDefinition::s_uiBaseType))
            continue;
        const uint16_t id = static_cast<uint16_t>(i + 1);
        const auto* hero = dynamic_cast<const CHeroDefinition*>(definitionOf(id));
        if (hero != nullptr && hero->m_sTeam == team && hero->m_iPrimaryAttribute == attribute)
            list.push_back(id);
    }
}

void CEntityRegistry::GetEntityList(std::map<uint16_t, tstring>& out) const
{
    // Ids come in ascending order, so the end is the right hint when the map starts empty. An id
    // already in the map keeps its old name.
    for (size_t i = 0; i < m_vNames.size(); ++i)
        out.emplace_hint(out.end(), static_cast<uint16_t>(i + 1), *m_vNames[i]);
}

void CEntityRegistry::GetEntityIds(std::vector<uint16_t>& out) const
{
    out.reserve(out.size() + m_vNames.size());
    for (size_t i = 0; i < m_vNames.size(); ++i)
        out.push_back(static_cast<uint16_t>(i + 1));
}

void CEntityRegistry::PostProcess(uint16_t id)
{
    if (id != 0 && id <= m_vPostProcessed.size())
        m_vPostProcessed[id - 1u] = true;
}

bool CEntityRegistry::IsPostProcessed(uint16_t id) const
{
    return id != 0 && id <= m_vPostProcessed.size() && m_vPostProcessed[id - 1u];
}

void CEntityRegistry::GetItemList(std::vector<uint16_t>& list) const
{
    // The item code has 0 in its subtype digit, so items of all subtypes match.
    for (size_t i = 0; i < m_vEntries.size(); ++i)
        if (IsKindOf(m_vEntries[i].uiBaseType, CItemDefinition::s_uiBaseType))
            list.push_back(static_cast<uint16_t>(i + 1));
}

const tstring& CEntityRegistry::LookupName(uint16_t id) const
{
    return id != 0 && id <= m_vNames.size() ? *m_vNames[id - 1u] : TSNULL;
}

uint16_t CEntityRegistry::LookupID(const tstring& name) const
{
    const auto it = m_mapIDs.find(name);
    return it == m_mapIDs.end() ? INVALID_ENTITY_ID : it->second;
}

// The pointer leads into a vector, so registering a new name may invalidate it; use it at once.
const SEntityEntry* CEntityRegistry::GetEntry(uint16_t id) const
{
    return id != 0 && id <= m_vEntries.size() ? &m_vEntries[id - 1u] : nullptr;
}

const CEntityDefinitionResource* CEntityRegistry::GetEntityDef(ResHandle handle) const
{
    return dynamic_cast<const CEntityDefinitionResource*>(g_ResourceManager.Get(handle));
}

uint32_t CItemDefinition::GetTotalCost(uint32_t, bool, float) const
{
    // Depth-first over the level-0 recipe; an item already on the path adds nothing. A name leads to
    // one definition, so the path holds the definitions (a recipe is shallow: a short list beats a
    // tree of copied names).
    std::vector<const CItemDefinition*> path;
    struct Walker
    {
        std::vector<const CItemDefinition*>& path;
        uint32_t total(const CItemDefinition& item)
        {
            // The name is compared as well as the address because a modified variant is a separate
            // object with the same name. This check also ends a recipe that leads back to itself.
            for (const CItemDefinition* on : path)
                if (on == &item || on->m_sName == item.m_sName)
                    return 0;
            path.push_back(&item);
            uint32_t sum = item.m_uiCost;
            if (!item.m_vComponents.empty())
                for (const tstring& name : item.m_vComponents.front())
                {
                    // An unknown name gives the invalid id, which has no entry, so that component
                    // adds nothing to the sum.
                    const SEntityEntry* e = g_EntityRegistry.GetEntry(g_EntityRegistry.LookupID(name));
                    const CEntityDefinitionResource* r =
                        e == nullptr ? nullptr : g_EntityRegistry.GetEntityDef(e->hDefinition);
                    const auto* comp =
                        r == nullptr ? nullptr : dynamic_cast<const CItemDefinition*>(r->GetBaseDefinition());
                    if (comp != nullptr)
                        sum += total(*comp);
                }
            // Leaving the path lets the same item count again elsewhere: an item costing 100 with
            // two components of 50 each, both the same item, totals 200.
            path.pop_back();
            return sum;
        }
    } walker{path};
    return walker.total(*this);
}
