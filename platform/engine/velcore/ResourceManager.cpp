/*
 * Keeps loaded resources in a list and hands out their position plus one as the handle, which
 * leaves 0 to mean failure. Register looks the path up and calls registerPath only for a new one;
 * this loads by type, and each success ends in add. Entities pass through addEntity, which also
 * enters them in g_EntityRegistry. Single resources are not removed, so a handle holds until
 * Clear.
 */
#include "velcore/ResourceManager.h"

#include "velcore/FileManager.h"
#include "velcore/StringTable.h"
#include "velcore/StringUtils.h"
#include "velcore/System.h"
#include "worldlib/EntityLoader.h"
#include "worldlib/EntityRegistry.h"

#include <iostream>
#include <sstream>
#include <vector>

CResourceManager g_ResourceManager;

namespace
{
// Puts a string table behind IResource so that it can share the list with entities; GetStringTable
// gets it back with a cast.
class CStringTableResource : public IResource
{
public:
    CStringTable table;
};
} // namespace

CResourceManager::CResourceManager() = default;
CResourceManager::~CResourceManager() = default;

ResHandle CResourceManager::add(tstring path, std::unique_ptr<IResource> res)
{
    m_vResources.push_back(std::move(res));
    // Taken after the push, so the first resource gets handle 1.
    const ResHandle handle = static_cast<ResHandle>(m_vResources.size());
    m_mapPaths[std::move(path)] = handle;
    return handle;
}

ResHandle CResourceManager::Register(const tstring& path, uint32_t type, uint32_t)
{
    const auto known = m_mapPaths.find(path);
    if (known != m_mapPaths.end())
        return known->second;
    return registerPath(path, type);
}

// The path is moved from only when it is new; for a known one the caller's string stays as it was.
ResHandle CResourceManager::Register(tstring&& path, uint32_t type, uint32_t)
{
    const auto known = m_mapPaths.find(path);
    if (known != m_mapPaths.end())
        return known->second;
    return registerPath(std::move(path), type);
}

ResHandle CResourceManager::registerPath(tstring path, uint32_t type)
{
    const std::string file = VelSystem.ToSystemPath(path);
    if (type == RES_STRINGTABLE)
    {
        std::vector<char> text;
        const ReadResult read = ReadWholeFile(file, kMaxGameDataFileSize, text);
        if (read != ReadResult::Read)
        {
            std::cerr << "engine: cannot read string table " << file << ": " << ReadProblem(read, kMaxGameDataFileSize) << "\n";
            // Nothing is stored on failure, so registering the path again tries the file again.
            return 0;
        }
        std::istringstream in(std::string(text.begin(), text.end()));
        std::unique_ptr<CStringTableResource> res(new CStringTableResource);
        res->table.Load(in);
        return add(std::move(path), std::move(res));
    }
    if (type == RES_ENTITY)
    {
        std::unique_ptr<IEntityDefinition> def = LoadEntityFile(file);
        if (!def)
            return 0;
        return addEntity(std::move(path), std::move(def));
    }
    std::cerr << "engine: unknown resource type " << type << " for " << file << "\n";
    return 0;
}

// Does not look for a known path: a path used before now leads to the new handle, while the old
// handle still reaches the earlier definition.
ResHandle CResourceManager::AddEntity(const tstring& path, std::unique_ptr<IEntityDefinition> def)
{
    return addEntity(path, std::move(def));
}

ResHandle CResourceManager::addEntity(tstring path, std::unique_ptr<IEntityDefinition> def)
{
    // The registry needs the handle before the resource is stored, so it is worked out ahead;
    // nothing may be added to the list before the add below, or the two would differ.
    const ResHandle handle = static_cast<ResHandle>(m_vResources.size() + 1);
    def->m_unTypeID = g_EntityRegistry.Register(def->m_sName, def->m_uiBaseType, handle);
    return add(std::move(path), std::unique_ptr<IResource>(new CEntityDefinitionResource(std::move(def))));
}

CStringTable* CResourceManager::GetStringTable(ResHandle handle) const
{
    if (handle == 0 || handle > m_vResources.size())
        return nullptr;
    // The handle of an entity fails this cast and gives null.
    auto* res = dynamic_cast<CStringTableResource*>(m_vResources[handle - 1].get());
    return res == nullptr ? nullptr : &res->table;
}

const IResource* CResourceManager::Get(ResHandle handle) const
{
    if (handle == 0 || handle > m_vResources.size())
        return nullptr;
    return m_vResources[handle - 1].get();
}

// Numbering starts again at 1, so a handle kept from before may then name another resource, and
// pointers from Get or GetStringTable dangle.
void CResourceManager::Clear()
{
    m_vResources.clear();
    m_mapPaths.clear();
}
