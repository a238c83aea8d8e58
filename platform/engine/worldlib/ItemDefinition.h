#pragma once
// Items: tools that are bought, with a cost, a recipe and shop categories.
#include "worldlib/ToolDefinition.h"

class CItemDefinition : public IToolDefinition
{
public:
    static const uint32_t s_uiBaseType;

    std::unique_ptr<IEntityDefinition> Clone() const override
    {
        return std::unique_ptr<IEntityDefinition>(new CItemDefinition(*this));
    }

    uint32_t GetCategoryIndex() const { return m_uiCategory; }
    uint32_t GetCost() const { return m_uiCost; }
    const PerLevel<tsvector>& GetComponents() const { return m_vComponents; }
    bool HasComponents() const { return !m_vComponents.empty(); }
    int GetLevelCount() const { return m_iLevelCount; }

    // Own cost plus the total cost of every level-0 component; a recipe cycle adds nothing again.
    uint32_t GetTotalCost(uint32_t level, bool upgrade, float multiplier) const;

    uint32_t m_uiCategory = 0;
    uint32_t m_uiCost = 0;
    PerLevel<tsvector> m_vComponents;
    int m_iLevelCount = 0;

    CItemDefinition() = default;

protected:
    CItemDefinition(const CItemDefinition&) = default;
};
