#pragma once
// A registered entity file: the resource that holds one base definition.
#include "worldlib/EntityDefinition.h"

#include <memory>

class IResource
{
public:
    virtual ~IResource() = default;
};

// Owned by the resource manager.
class CEntityDefinitionResource : public IResource
{
public:
    explicit CEntityDefinitionResource(std::unique_ptr<IEntityDefinition> def) : m_pDefinition(std::move(def)) {}
    const IEntityDefinition* GetBaseDefinition() const { return m_pDefinition.get(); }

private:
    std::unique_ptr<IEntityDefinition> m_pDefinition;
};
