/*
 * Adds per-level icon paths and two numeric indexes, both 0 until set, to the entity base for
 * derived classes such as CItemDefinition to share.
 */
#pragma once
// Tools: abilities and items, which share icons and texts.
#include "worldlib/EntityDefinition.h"

class IToolDefinition : public IEntityDefinition
{
public:
    static const uint32_t s_uiBaseType;

    // A derived class needs its own override, as CItemDefinition has; this one copies only the
    // IToolDefinition part.
    std::unique_ptr<IEntityDefinition> Clone() const override
    {
        return std::unique_ptr<IEntityDefinition>(new IToolDefinition(*this));
    }

    const PerLevel<tstring>& GetIconPath() const { return m_vIconPath; }
    uint32_t GetDescriptionIndex() const { return m_uiDescription; }
    uint32_t GetContentIndex() const { return m_uiContent; }

    PerLevel<tstring> m_vIconPath;
    uint32_t m_uiDescription = 0;
    uint32_t m_uiContent = 0;

    IToolDefinition() = default;

protected:
    IToolDefinition(const IToolDefinition&) = default;
};
