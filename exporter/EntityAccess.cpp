/*
 * Turns entity ids and names into typed definitions, and wraps the engine's text and number
 * formatting for the exporters. A name is first resolved to an id; the id then goes through
 * lookup, which compares the entry's base type code with the wanted class before a dynamic_cast
 * settles the C++ type. A failed check yields null, so callers test the pointer. The text helpers
 * read the current game and return TSNULL while there is none.
 */
#include "EntityAccess.h"

#include "velcore/StringUtils.h"
#include "worldlib/Game.h"

#include <cmath>

// Divides away the lower digits, then takes the remainder; digit 4 is what is left over, with no
// upper bound. Code 45 splits into 1, 8, 1, 0, 0: 45 % 2, then 22 % 14, then 1 % 11, then nothing
// remains.
uint32_t BaseTypeDigit(uint32_t code, int digit)
{
    static const uint32_t radix[] = {2, 14, 11, 5};
    for (int i = 0; i < digit && i < 4; ++i)
        code /= radix[i];
    return digit < 4 ? code % radix[digit] : code;
}

bool MatchesBaseType(uint32_t entityCode, uint32_t wantedCode)
{
    for (int digit = 0; digit <= 4; ++digit)
    {
        const uint32_t wanted = BaseTypeDigit(wantedCode, digit);
        if (wanted != 0 && wanted != BaseTypeDigit(entityCode, digit))
            return false;
    }
    return true;
}

namespace
{
const IEntityDefinition* lookup(const CEntityRegistry& registry, uint16_t id, uint32_t wanted)
{
    if (id == INVALID_ENTITY_ID)
        return nullptr;
    const SEntityEntry* entry = registry.GetEntry(id);
    if (entry == nullptr)
        return nullptr;
    // An entry without type info counts as code 0, which matches only a wanted code of 0.
    const uint32_t code = entry->bHasTypeInfo ? entry->uiBaseType : 0;
    if (!MatchesBaseType(code, wanted))
        return nullptr;
    const CEntityDefinitionResource* res = registry.GetEntityDef(entry->hDefinition);
    return res == nullptr ? nullptr : res->GetBaseDefinition();
}
} // namespace

const CHeroDefinition* LookupHeroDefinition(const CEntityRegistry& registry, uint16_t id)
{
    return dynamic_cast<const CHeroDefinition*>(lookup(registry, id, CHeroDefinition::s_uiBaseType));
}

const CItemDefinition* LookupItemDefinition(const CEntityRegistry& registry, uint16_t id)
{
    return dynamic_cast<const CItemDefinition*>(lookup(registry, id, CItemDefinition::s_uiBaseType));
}

const IToolDefinition* LookupToolDefinition(const CEntityRegistry& registry, uint16_t id)
{
    return dynamic_cast<const IToolDefinition*>(lookup(registry, id, IToolDefinition::s_uiBaseType));
}

const CItemDefinition* LookupItemDefinitionByName(const CEntityRegistry& registry, const tstring& name)
{
    return LookupItemDefinition(registry, registry.LookupID(name));
}

const IToolDefinition* LookupToolDefinitionByName(const CEntityRegistry& registry, const tstring& name)
{
    return LookupToolDefinition(registry, registry.LookupID(name));
}

const tstring& LookupGameText(uint32_t index)
{
    return IGame::s_pGame == nullptr ? TSNULL : IGame::s_pGame->GetText(index);
}

tstring EffectTypeText(uint32_t bits)
{
    if (IGame::s_pGame == nullptr || IGame::s_pGame->GetGameMechanics() == nullptr)
        return TSNULL;
    return IGame::s_pGame->GetGameMechanics()->GetEffectTypeString(bits);
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
float RoundToNearest(float x)
{
    const float sum = static_cast<float>(static_cast<double>(x) + 0.5);
    return std::floor(sum);
}

float FloorSingle(float x) { return std::floor(x); }

tstring FormatIntText(int32_t value, uint32_t a, uint32_t b, uint32_t c)
{
    // Widened before the sign is dropped, since -2147483648 has no positive int32_t counterpart.
    const uint64_t magnitude =
        value < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(value)) : static_cast<uint64_t>(value);
    return FormatInt(magnitude, a, b, c, value < 0 ? L'-' : 0);
}

tstring FormatFloatText(float value, uint32_t a, uint32_t b, uint32_t c)
{
    return FormatFloat(static_cast<double>(value), a, b, c, L' ');
}

tstring FormatFloatText(float value, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return FormatFloat(static_cast<double>(value), a, b, c, d, L' ');
}
