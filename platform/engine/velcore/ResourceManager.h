#pragma once
// Registered resources by handle: string tables and entity files.
#include "velcore/VelTypes.h"
#include "worldlib/EntityDefinitionResource.h"

#include <map>
#include <unordered_map>
#include <memory>

class CStringTable;

// Owned by the engine thread.
class CResourceManager
{
public:
    CResourceManager();
    ~CResourceManager();

    // Loads and registers the file at an engine path; registering a path again gives its first handle.
    // 0 when the file cannot be read or parsed (reported on standard error with the file's name).
    ResHandle Register(const tstring& path, uint32_t type, uint32_t flags);
    // The same, keeping the given path as the table's own (no copy of it).
    ResHandle Register(tstring&& path, uint32_t type, uint32_t flags);
    // Registers a definition made in memory under a path of its own (and in the entity registry).
    ResHandle AddEntity(const tstring& path, std::unique_ptr<IEntityDefinition> def);

    CStringTable* GetStringTable(ResHandle handle) const;
    const IResource* Get(ResHandle handle) const;
    void Clear();

private:
    ResHandle registerPath(tstring path, uint32_t type);
    ResHandle addEntity(tstring path, std::unique_ptr<IEntityDefinition> def);
    ResHandle add(tstring path, std::unique_ptr<IResource> res);

    std::vector<std::unique_ptr<IResource>> m_vResources;
    std::unordered_map<tstring, ResHandle> m_mapPaths;
};

extern CResourceManager g_ResourceManager;
