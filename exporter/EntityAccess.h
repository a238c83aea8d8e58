#pragma once
// Typed access to the engine's entity definitions, and the per-level reading rule.
#include "worldlib/EntityRegistry.h"
#include "worldlib/HeroDefinition.h"
#include "worldlib/ItemDefinition.h"
#include "worldlib/ToolDefinition.h"

const CHeroDefinition* LookupHeroDefinition(const CEntityRegistry& registry, uint16_t id);
const CItemDefinition* LookupItemDefinition(const CEntityRegistry& registry, uint16_t id);
const IToolDefinition* LookupToolDefinition(const CEntityRegistry& registry, uint16_t id);
const CItemDefinition* LookupItemDefinitionByName(const CEntityRegistry& registry, const tstring& name);
const IToolDefinition* LookupToolDefinitionByName(const CEntityRegistry& registry, const tstring& name);

// Every non-zero digit (mixed radix 2, 14, 11, 5, rest) of the wanted code equals the entity's digit.
bool MatchesBaseType(uint32_t entityCode, uint32_t wantedCode);
uint32_t BaseTypeDigit(uint32_t code, int digit);

// The entry of that level; a level beyond the list reads the last entry, an empty list the default.
template <class T>
T PerLevelValue(const std::vector<T>& list, uint32_t level)
{
    if (list.empty())
        return T();
    return list[level < list.size() ? level : list.size() - 1];
}

const tstring& LookupGameText(uint32_t index);
tstring EffectTypeText(uint32_t bits);
float RoundToNearest(float x);
float FloorSingle(float x);
tstring FormatIntText(int32_t value, uint32_t a, uint32_t b, uint32_t c);
tstring FormatFloatText(float value, uint32_t a, uint32_t b, uint32_t c);
tstring FormatFloatText(float value, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
